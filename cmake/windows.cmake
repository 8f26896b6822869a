# The Windows program: the same layers and the same SDL2 window, built with
# the cross toolchain in cmake/mingw-w64-x86_64.cmake (tools/windows.sh).
# The Windows folders of the layers (platform/process/win32,
# platform/sdl/win32) take the place of the POSIX and X11 ones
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
  # The shipped exe carries no symbol table.
  target_link_options(satranc PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
  # The icon is the desktop's drawing, at the sizes Windows picks from; the
  # largest is kept as PNG inside the icon file, as Windows allows.
  set(SATRANC_ICON_PNGS "")
  set(SATRANC_ICON_ARGS "")
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CMAKE_SOURCE_DIR}/data/icons/hicolor/${size}x${size}/apps/satranc.png)
    if(EXISTS ${png})
      list(APPEND SATRANC_ICON_PNGS ${png})
      if(size EQUAL 256)
        list(APPEND SATRANC_ICON_ARGS -r)
      endif()
      list(APPEND SATRANC_ICON_ARGS ${png})
    endif()
  endforeach()
  find_program(ICOTOOL icotool)
  set(SATRANC_RC_ICON "")
  if(SATRANC_ICON_PNGS AND ICOTOOL)
    set(ico ${CMAKE_BINARY_DIR}/satranc.ico)
    add_custom_command(OUTPUT ${ico} COMMAND ${ICOTOOL} -c -o ${ico} ${SATRANC_ICON_ARGS}
                       DEPENDS ${SATRANC_ICON_PNGS} VERBATIM)
    set(SATRANC_RC_ICON "1 ICON \"satranc.ico\"")
  endif()
  configure_file(cmake/windows/satranc.rc.in ${CMAKE_BINARY_DIR}/satranc.rc @ONLY)
  configure_file(cmake/windows/satranc.manifest ${CMAKE_BINARY_DIR}/satranc.manifest COPYONLY)
  target_sources(satranc PRIVATE ${CMAKE_BINARY_DIR}/satranc.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/satranc.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/satranc.manifest;${ico}")
endif()
