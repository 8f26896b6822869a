# The window's own Wayland side (src/platform/sdl/wayland/): libwayland-client,
# and the client code of the protocols it speaks beyond the core one, made by
# wayland-scanner from Debian's wayland-protocols at build time.
#
#   viewporter            a buffer of device pixels shown at the window's size
#   fractional-scale-v1   the scale the compositor prefers for the surface
#   xdg-output-unstable-v1  an output's logical size, for its scale where the
#                         compositor prefers no fractional scale
#   xdg-shell             the window's app_id, on the toplevel SDL made
#
# Only the wayland folder includes the generated headers; they are reached
# through an include folder of their own given to the window's library.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
if(NOT WAYLAND_PROTOCOLS_DIR)
  message(FATAL_ERROR "wayland-protocols not found (Debian: wayland-protocols)")
endif()
# The build machine's scanner, also when cross-building: it only writes C.
find_program(WAYLAND_SCANNER wayland-scanner REQUIRED)
enable_language(C)

set(protocols_out "${CMAKE_BINARY_DIR}/wayland-protocols")
file(MAKE_DIRECTORY "${protocols_out}")
set(protocol_sources "")
foreach(protocol IN ITEMS stable/viewporter/viewporter.xml
                          staging/fractional-scale/fractional-scale-v1.xml
                          unstable/xdg-output/xdg-output-unstable-v1.xml
                          stable/xdg-shell/xdg-shell.xml)
  get_filename_component(name "${protocol}" NAME_WE)
  set(xml "${WAYLAND_PROTOCOLS_DIR}/${protocol}")
  add_custom_command(
    OUTPUT "${protocols_out}/${name}-client-protocol.h" "${protocols_out}/${name}-protocol.c"
    COMMAND "${WAYLAND_SCANNER}" client-header "${xml}" "${protocols_out}/${name}-client-protocol.h"
    COMMAND "${WAYLAND_SCANNER}" private-code "${xml}" "${protocols_out}/${name}-protocol.c"
    DEPENDS "${xml}" VERBATIM)
  list(APPEND protocol_sources "${protocols_out}/${name}-protocol.c"
              "${protocols_out}/${name}-client-protocol.h")
endforeach()
add_library(satranc_wayland_protocols STATIC ${protocol_sources})
target_include_directories(satranc_wayland_protocols SYSTEM PUBLIC "${protocols_out}")
target_link_libraries(satranc_wayland_protocols PUBLIC PkgConfig::WAYLAND_CLIENT)

# The EGL that draws nothing (src/platform/sdl/wayland/egl_stand_in/): a
# library SDL 2 loads in place of the system's GL for the window's EGL
# surface. Beside the executable in a build, in lib/satranc/ under the
# prefix when installed; the program finds it relative to its own folder.
add_library(satranc-egl-stand-in MODULE src/platform/sdl/wayland/egl_stand_in/egl_stand_in.cpp)
set_target_properties(satranc-egl-stand-in PROPERTIES PREFIX "lib" CXX_VISIBILITY_PRESET hidden
                      LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# It calls nothing, so the linker would record no library at all, and such a
# library tells the loader nothing of what it was built against: the C
# library is named all the same.
target_link_libraries(satranc-egl-stand-in PRIVATE "-Wl,--no-as-needed" c)
# Debian keeps a program's private libraries in /usr/lib/<program>, the same
# folder for every architecture.
set(SATRANC_EGL_STAND_IN_DESTINATION lib/satranc)
add_dependencies(satranc_sdl satranc-egl-stand-in)
