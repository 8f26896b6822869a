# Each layer's library sees only its own headers and those of the layers
# below it that it links, so that an include that points up (draw including
# a game header, say) does not build. A layer's headers are reached through
# an include root of its own in the build tree, holding links to the
# headers of its folder only (not of its subfolders: each folder of the
# platform is a layer of its own).
#
#   satranc_layer_headers(<target> <folders under src> <PUBLIC|PRIVATE|INTERFACE>)
#
# PRIVATE keeps a layer's headers to its own sources (the window backends:
# nothing above them includes them; they are reached through
# platform/display/window.h).
#
# A folder whose code differs between operating systems keeps each
# system's files in a subfolder of its own, with the same file names in
# each (process/posix and process/win32, sdl/x11 and sdl/win32): the build
# takes the one for the system it builds for into the folder's library,
# and the folder's other files never ask which system they run on. A
# system may bring more than one subfolder: the window on Linux is sdl/x11
# with sdl/wayland beside it (the native Wayland side, which sdl/x11's
# window_system.cpp reaches for SDL's Wayland driver).
#
#   satranc_layer(<target> <folder under src> <PUBLIC|PRIVATE> [SYSTEM <subfolder>...])
#
# makes the static library of a folder (with SYSTEM: and of those subfolders).

# The subfolders of this system's files: SATRANC_SYSTEM for the process's
# code, SATRANC_WINDOW_SYSTEM for the window's.
if(WIN32)
  set(SATRANC_SYSTEM win32)
  set(SATRANC_WINDOW_SYSTEM win32)
else()
  set(SATRANC_SYSTEM posix)
  set(SATRANC_WINDOW_SYSTEM x11 wayland)
endif()

function(satranc_layer_headers target folders scope)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  foreach(folder IN LISTS folders)
    file(MAKE_DIRECTORY "${root}/${folder}")
    file(GLOB headers CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/src/${folder}/*.h" "${CMAKE_SOURCE_DIR}/src/${folder}/*.inc")
    foreach(header IN LISTS headers)
      get_filename_component(name "${header}" NAME)
      file(CREATE_LINK "${header}" "${root}/${folder}/${name}" RESULT failed SYMBOLIC)
      if(failed)
        # Where no links can be made: a header that only includes the real one.
        file(WRITE "${root}/${folder}/${name}" "#include \"${header}\"\n")
      endif()
    endforeach()
  endforeach()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

function(satranc_layer target folder scope)
  cmake_parse_arguments(PARSE_ARGV 3 layer "" "" "SYSTEM")
  set(folders ${folder})
  foreach(system IN LISTS layer_SYSTEM)
    list(APPEND folders ${folder}/${system})
  endforeach()
  set(sources "")
  foreach(each IN LISTS folders)
    file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${each}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  satranc_layer_headers(${target} "${folders}" ${scope})
endfunction()
