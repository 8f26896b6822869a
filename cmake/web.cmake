# The browser's platform backend, beside the SDL window: the same program
# compiled to WebAssembly (emcmake), showing its picture in a web page.
# Only src/platform/web/ knows the browser.
#
# What a key event means to the program is plain C++ and is built in every
# build, so that the native tests cover it. Its headers are open to what
# links it (the web backend, the tests); nothing above the platform
# includes them.
add_library(satranc_web_keys STATIC src/platform/web/web_keys.cpp)
satranc_layer_headers(satranc_web_keys platform/web PUBLIC)

if(EMSCRIPTEN)
  set(SATRANC_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/web)
  # The program ends by throwing (platform::Halt), so every layer is built
  # with exceptions; small over fast, the whole program optimised as one.
  string(APPEND CMAKE_CXX_FLAGS " -fexceptions -flto")
  set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

  # Reached only through platform/display/seam/make_display.h, like the SDL window.
  add_library(satranc_web STATIC ${SATRANC_WEB_DIR}/web_display.cpp)
  satranc_layer_headers(satranc_web platform/web PRIVATE)
  target_link_libraries(satranc_web PRIVATE satranc_web_keys)

  add_executable(satranc src/app/main_web.cpp)
  target_link_libraries(satranc PRIVATE satranc_app satranc_web)
  set_target_properties(satranc PROPERTIES SUFFIX .js
    LINK_DEPENDS "${SATRANC_WEB_DIR}/web_library.js;${SATRANC_WEB_DIR}/web_page.js")
  # Waiting for a key is an Asyncify sleep: the program stays sequential.
  # The wait is reached through a virtual call (Display::ReadInput), so
  # indirect calls must stay instrumented.
  target_link_options(satranc PRIVATE
    -Oz -flto -fexceptions
    -sASYNCIFY "-sASYNCIFY_IMPORTS=['satranc_web_wait']"
    -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc
    -sINITIAL_MEMORY=4194304 -sTOTAL_STACK=65536 -sASYNCIFY_STACK_SIZE=16384
    --js-library ${SATRANC_WEB_DIR}/web_library.js
    --pre-js ${SATRANC_WEB_DIR}/web_page.js)

  # The desktop files' icons, where they are: the tab's (32x32 and 64x64,
  # one and two device pixels a CSS pixel) and the web app manifest's.
  set(SATRANC_WEB_ICONS "")
  foreach(size 32x32 48x48 64x64 128x128 256x256)
    set(icon ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/hicolor/${size}/apps/satranc.png)
    if(EXISTS ${icon})
      list(APPEND SATRANC_WEB_ICONS ${icon})
    endif()
  endforeach()
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/data/icons/hicolor/scalable/apps/satranc.svg)
  if(EXISTS ${icon})
    list(APPEND SATRANC_WEB_ICONS ${icon})
  endif()
  find_program(SATRANC_NODE NAMES node nodejs REQUIRED)
  set(SATRANC_WEB_OUT ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(
    OUTPUT ${SATRANC_WEB_OUT}/index.html ${SATRANC_WEB_OUT}/satranc.html
           ${SATRANC_WEB_OUT}/manifest.webmanifest ${SATRANC_WEB_OUT}/sw.js ${SATRANC_WEB_OUT}/README.txt
    COMMAND ${SATRANC_NODE} ${SATRANC_WEB_DIR}/make_web_pages.mjs
            ${SATRANC_WEB_OUT}/satranc.js ${SATRANC_WEB_OUT}/satranc.wasm ${SATRANC_WEB_OUT}
            ${SATRANC_WEB_ICONS}
    DEPENDS satranc ${SATRANC_WEB_DIR}/make_web_pages.mjs ${SATRANC_WEB_DIR}/web_page.html
            ${SATRANC_WEB_DIR}/web_shell.js ${SATRANC_WEB_DIR}/web_worker.js
            ${SATRANC_WEB_DIR}/web_readme.txt ${SATRANC_WEB_ICONS}
            ${SATRANC_WEB_DIR}/licences.mjs ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/fonts/OFL-Terminus.txt
    COMMENT "Writing index.html, satranc.html, the named script and module, the manifest, the service worker and README.txt"
    VERBATIM)
  add_custom_target(satranc_pages ALL
    DEPENDS ${SATRANC_WEB_OUT}/index.html ${SATRANC_WEB_OUT}/satranc.html)
endif()
