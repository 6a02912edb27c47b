# The web build's libraries, built for WebAssembly by tools/web/deps.sh into REEL_WEB_PREFIX,
# under the same target names the desktop build finds on the machine, so that the libraries
# of the game are declared once for both platforms.
set(REEL_WEB_PREFIX "" CACHE PATH "Where tools/web/deps.sh installed the web build's libraries")
if(NOT REEL_WEB_PREFIX OR NOT EXISTS "${REEL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "The web build needs its libraries: build it with ./reel web (REEL_WEB_PREFIX=${REEL_WEB_PREFIX})")
endif()
set(REEL_WEB_HOST_INCLUDE "${REEL_WEB_PREFIX}/../host-include")

# The compatibility headers come first: they stand in for what the web C++ library lacks.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)

function(reel_web_library name)
    cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}" INTERFACE_COMPILE_OPTIONS "${ARG_OPTIONS}")
endfunction()

reel_web_library(SDL2::SDL2 INCLUDES "${REEL_WEB_PREFIX}/include;${REEL_WEB_PREFIX}/include/SDL2"
    LIBS "${REEL_WEB_PREFIX}/lib/libSDL2.a")
# SDL's browser sound calls page functions of emscripten's from its own JavaScript.
# Emscripten's SDL port would ask for them; an SDL built from source must name them itself,
# or opening the sound device throws out of main on a name the page lacks, before the first
# frame. (Listed in a file: a "$" on the command line would meet the shell.)
set_property(TARGET SDL2::SDL2 PROPERTY INTERFACE_LINK_OPTIONS
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/SdlPageFunctions.txt")
reel_web_library(glm::glm INCLUDES "${REEL_WEB_HOST_INCLUDE}")
reel_web_library(nlohmann_json::nlohmann_json INCLUDES "${REEL_WEB_HOST_INCLUDE}")
reel_web_library(PkgConfig::STB INCLUDES "${REEL_WEB_HOST_INCLUDE}/stb")
reel_web_library(SQLite::SQLite3 INCLUDES "${REEL_WEB_PREFIX}/include" LIBS "${REEL_WEB_PREFIX}/lib/libsqlite3.a")
# The cipher's AES and Base64 come from mbedtls here (engine/platform/web/MbedTlsCipher.cpp).
reel_web_library(OpenSSL::Crypto INCLUDES "${REEL_WEB_PREFIX}/include" LIBS "${REEL_WEB_PREFIX}/lib/libmbedcrypto.a")
reel_web_library(OpenGL::EGL INCLUDES "${REEL_WEB_HOST_INCLUDE}")
# The C library converts EUC-KR itself.
reel_web_library(Iconv::Iconv)
set(BULLET_INCLUDE_DIRS "${REEL_WEB_PREFIX}/include/bullet")
set(BULLET_LIBRARIES "${REEL_WEB_PREFIX}/lib/libBulletDynamics.a;${REEL_WEB_PREFIX}/lib/libBulletCollision.a;${REEL_WEB_PREFIX}/lib/libLinearMath.a")
