# The Windows program: the same layers and the same SDL2 window, built with
# the cross toolchain in cmake/mingw-w64-x86_64.cmake (tools/windows.sh).
# The Windows files of a layer (win32_*.cpp) take the place of the X11
# parts of the window, its signal-aware wait, the POSIX look-up of a code
# address and the POSIX standard streams; elsewhere they are left out. The
# exe is a windowed program (no console of its own) carrying its icon,
# version information and a manifest.

# Leaves out the sources of `target` that match `pattern`.
function(satranc_drop_sources target pattern)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "${pattern}")
  set_property(TARGET ${target} PROPERTY SOURCES ${sources})
endfunction()

set(SATRANC_WIN32_FILES "/win32_[^/]*\\.cpp$")
if(NOT WIN32)
  satranc_drop_sources(satranc_platform ${SATRANC_WIN32_FILES})
  satranc_drop_sources(satranc_sdl ${SATRANC_WIN32_FILES})
  return()
endif()

satranc_drop_sources(satranc_platform "/code_offset\\.cpp$|/standard_streams\\.cpp$")

if(SATRANC_WITH_SDL)
  satranc_drop_sources(satranc_sdl "/x11_[^/]*\\.cpp$|/sdl_wait\\.cpp$")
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
