# The Windows program: the same layers and the same SDL2 window, built with
# the cross toolchain in cmake/mingw-w64-x86_64.cmake (tools/dist/windows.sh).
# The Windows folders of the layers (platform/process/win32,
# platform/sdl/win32) take the place of the POSIX and Unix ones
# (cmake/layers.cmake picks them). The exe is a windowed program (no
# console of its own) carrying its icon, version information and a
# manifest.

if(NOT WIN32)
  return()
endif()

if(SATRANC_WITH_SDL)
  # main() is the program's own; SDL's header must not rename it.
  target_compile_definitions(satranc_sdl PUBLIC SDL_MAIN_HANDLED)

  enable_language(RC)
  set_target_properties(satranc PROPERTIES WIN32_EXECUTABLE ON)
  # The shipped exe carries no symbol table, and no time of linking: the
  # same sources give the same bytes, a relink too.
  target_link_options(satranc PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s> -Wl,--no-insert-timestamp)
  # The icon file is made with the desktop's icons (satranc-make-icons).
  set(SATRANC_ICO ${CMAKE_SOURCE_DIR}/cmake/windows/satranc.ico)
  configure_file(cmake/windows/satranc.rc.in ${CMAKE_BINARY_DIR}/satranc.rc @ONLY)
  configure_file(cmake/windows/satranc.manifest ${CMAKE_BINARY_DIR}/satranc.manifest COPYONLY)
  target_sources(satranc PRIVATE ${CMAKE_BINARY_DIR}/satranc.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/satranc.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/satranc.manifest;${SATRANC_ICO}")
endif()
