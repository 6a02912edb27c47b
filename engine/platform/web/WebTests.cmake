# A few of the desktop's own test files, compiled for WebAssembly and run under node: they
# check what the web build does differently (the cipher library, the C++ library's number
# texts and coroutines) against the same expectations as the desktop. GoogleTest is built
# from the sources Debian's libgtest-dev ships.
set(REEL_WEB_GTEST_SOURCE /usr/src/googletest/googletest)
if(NOT EXISTS ${REEL_WEB_GTEST_SOURCE}/src/gtest-all.cc)
    message(STATUS "No GoogleTest sources in ${REEL_WEB_GTEST_SOURCE}: the web build's unit tests are left out")
    return()
endif()
add_library(web_gtest STATIC ${REEL_WEB_GTEST_SOURCE}/src/gtest-all.cc ${REEL_WEB_GTEST_SOURCE}/src/gtest_main.cc)
target_include_directories(web_gtest SYSTEM PUBLIC ${REEL_WEB_GTEST_SOURCE}/include PRIVATE ${REEL_WEB_GTEST_SOURCE})
target_compile_definitions(web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
target_compile_options(web_gtest PRIVATE -w)

add_executable(web_unit_tests
    ${CMAKE_SOURCE_DIR}/tests/game/save/CipherTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/game/save/RecordJsonTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/game/data/CSVReaderTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/engine/scene/LifecycleTest.cpp)
set_target_properties(web_unit_tests PROPERTIES SUFFIX ".js")
target_link_libraries(web_unit_tests PRIVATE game web_gtest)
target_compile_definitions(web_unit_tests PRIVATE
    REEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" REEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
# The machine's files as they are (the tests read the source tree's tables).
target_link_options(web_unit_tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
