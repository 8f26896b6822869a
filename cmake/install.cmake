# What `cmake --install` puts in place, and so what tools/dist/package.sh makes
# the Debian package of: the executable, its desktop entry, icons,
# AppStream data, manual page and documents. Nothing of the tests, tools or probes is installed.
include(GNUInstallDirs)

set(SATRANC_APP_ID io.github.satranc.satranc)
set(SATRANC_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING
    "Where the executable goes, relative to the prefix (the package uses games)")
option(SATRANC_DEBIAN_PACKAGE
       "Install as the Debian package wants it: Debian's changelog, the binary stripped" OFF)

# The manual page and the changelogs, compressed as Debian wants them: at
# the highest level, with no name or time stamp, so every build gives the
# same bytes.
set(SATRANC_GZIPPED)
foreach(pair "data/satranc.6:satranc.6.gz" "data/changelog:changelog.gz"
             "data/debian/changelog:changelog.Debian.gz")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/gz/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/gz
                     COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/${source} > ${PROJECT_BINARY_DIR}/gz/${target}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND SATRANC_GZIPPED ${PROJECT_BINARY_DIR}/gz/${target})
endforeach()
add_custom_target(satranc_gzipped ALL DEPENDS ${SATRANC_GZIPPED})

install(TARGETS satranc RUNTIME DESTINATION ${SATRANC_INSTALL_BINDIR})
if(SATRANC_DEBIAN_PACKAGE)
  # Stripped as Debian's own packages are: symbols, and the sections that
  # only say which compiler made it.
  install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
    --remove-section=.note --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SATRANC_INSTALL_BINDIR}/satranc\"
    COMMAND_ERROR_IS_FATAL ANY)")
endif()

# The EGL that draws nothing, which SDL 2's Wayland driver loads in place of
# the system's GL (cmake/wayland.cmake); the program finds it relative to
# its own folder, so that the installed tree may move.
if(TARGET satranc-egl-stand-in)
  install(TARGETS satranc-egl-stand-in LIBRARY DESTINATION ${SATRANC_EGL_STAND_IN_DESTINATION})
  if(SATRANC_DEBIAN_PACKAGE)
    install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
      --remove-section=.note --strip-unneeded
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SATRANC_EGL_STAND_IN_DESTINATION}/libsatranc-egl-stand-in.so\"
      COMMAND_ERROR_IS_FATAL ANY)")
  endif()
  file(RELATIVE_PATH egl_from_bindir ${CMAKE_INSTALL_PREFIX}/${SATRANC_INSTALL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${SATRANC_EGL_STAND_IN_DESTINATION}/libsatranc-egl-stand-in.so)
  set_property(SOURCE src/platform/sdl/wayland/egl_stand_in_setup.cpp APPEND PROPERTY
               COMPILE_DEFINITIONS SATRANC_EGL_STAND_IN="${egl_from_bindir}")
endif()
install(FILES data/${SATRANC_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${SATRANC_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_BINARY_DIR}/gz/satranc.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES data/debian/copyright ${PROJECT_BINARY_DIR}/gz/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(SATRANC_DEBIAN_PACKAGE)
  install(FILES ${PROJECT_BINARY_DIR}/gz/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

