# The program's compose table (src/platform/sdl/unix/compose_choice.h): made
# from Xlib's table for the en_US.UTF-8 locale, which Debian's UTF-8 locales
# share, by tools/generate/make_compose_table.cpp; put beside the executable for a
# run from the build, and installed into the data folder. Where the build
# has no Xlib locale folder there is no table, and the program reads the
# locale's own as before.
if(WIN32)
  return()
endif()
set(SATRANC_X11_LOCALE_DIR /usr/share/X11/locale CACHE PATH
    "Xlib's locale folder (Debian: libx11-data), whose compose table the program's is made from")
set(SATRANC_COMPOSE_DESTINATION ${CMAKE_INSTALL_DATADIR}/satranc)

# Where the installed program looks: relative to its own folder, so that
# the installed tree may move.
foreach(dir BINDIR DESTINATION)
  set(path ${SATRANC_INSTALL_${dir}})
  if(dir STREQUAL DESTINATION)
    set(path ${SATRANC_COMPOSE_DESTINATION})
  endif()
  if(NOT IS_ABSOLUTE ${path})
    set(path ${CMAKE_INSTALL_PREFIX}/${path})
  endif()
  set(full_${dir} ${path})
endforeach()
file(RELATIVE_PATH SATRANC_COMPOSE_FROM_BINDIR ${full_BINDIR} ${full_DESTINATION}/compose)
set_property(SOURCE src/platform/sdl/unix/compose_setup.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             SATRANC_COMPOSE_TABLE="${SATRANC_COMPOSE_FROM_BINDIR}")

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  # The tool is built for the other architecture; without an emulator to
  # run it here there is no table, and the program reads the locale's own.
  message(STATUS "Cross-built without an emulator: the program gets no compose table of its own")
  return()
elseif(NOT EXISTS ${SATRANC_X11_LOCALE_DIR}/compose.dir)
  message(STATUS "No ${SATRANC_X11_LOCALE_DIR}/compose.dir: the program gets no compose table of its own")
  return()
endif()
# The window's face for the tool (src/platform/sdl/unix/compose_tool.h):
# the one header of the window the tool sees, in an include root of its own
# (the rest of the window's headers stay its own), so that the table and the
# program's choice of it agree by construction. Its code is in the window's
# library, which brings SDL.
set(face ${CMAKE_BINARY_DIR}/include/satranc_compose_face)
set(header platform/sdl/unix/compose_tool.h)
file(REMOVE_RECURSE ${face})
get_filename_component(folder ${header} DIRECTORY)
file(MAKE_DIRECTORY ${face}/${folder})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${header} ${face}/${header} COPY_ON_ERROR SYMBOLIC)
add_library(satranc_compose_face INTERFACE)
target_include_directories(satranc_compose_face INTERFACE ${face})
target_link_libraries(satranc_compose_face INTERFACE satranc_sdl SDL2::SDL2)

add_executable(satranc-make-compose-table tools/generate/make_compose_table.cpp)
target_link_libraries(satranc-make-compose-table PRIVATE satranc_compose_face)
set(SATRANC_COMPOSE_TABLE_FILE ${PROJECT_BINARY_DIR}/satranc.compose)
add_custom_command(
  OUTPUT ${SATRANC_COMPOSE_TABLE_FILE}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:satranc-make-compose-table> ${SATRANC_X11_LOCALE_DIR} en_US.UTF-8 ${SATRANC_COMPOSE_TABLE_FILE}
  DEPENDS satranc-make-compose-table ${SATRANC_X11_LOCALE_DIR}/compose.dir
          ${SATRANC_X11_LOCALE_DIR}/locale.alias ${SATRANC_X11_LOCALE_DIR}/en_US.UTF-8/Compose
  VERBATIM)
add_custom_target(satranc_compose_table ALL DEPENDS ${SATRANC_COMPOSE_TABLE_FILE})
add_dependencies(satranc satranc_compose_table)
install(FILES ${SATRANC_COMPOSE_TABLE_FILE} DESTINATION ${SATRANC_COMPOSE_DESTINATION} RENAME compose)
