# The game as a web page: reelharbor.js, .wasm and .data (the assets folder) beside the page.
set_target_properties(reelharbor PROPERTIES SUFFIX ".js")
target_link_options(reelharbor PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
    # The page's read-only questions to the game (app/BrowserHooks.cpp).
    "-sEXPORTED_FUNCTIONS=['_main','_reel_state','_reel_element']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # The fonts where the game looks for them on Debian.
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    -sENVIRONMENT=web)
# Copied at configure time: a changed page file re-runs the configuration, which copies it again.
foreach(page_file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/engine/platform/web/page/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
