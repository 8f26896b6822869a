# Each layer's library sees only its own headers and those of the layers
# below it that it links, so that an include that points up (draw including
# a game header, say) does not build. Which layers a layer links is read
# from cmake/layers.txt, the one statement of the layers' arrows (the
# include checker, tools/check/check_layers.sh, reads it too): a layer's library
# links the libraries of the folders it builds on there. A layer's headers
# are reached through an include root of its own in the build tree, holding
# links to the headers of its folder only (not of its subfolders: each
# folder of the platform is a layer of its own).
#
#   satranc_layer_headers(<target> <folders under src> <PUBLIC|PRIVATE|INTERFACE>)
#
# also links the target to the layers below its first folder, and makes it
# the library of that folder for the layers above (the first target made
# for a folder is its library).
#
# PRIVATE keeps a layer's headers to its own sources (the window backends:
# nothing above them includes them; they are reached through
# platform/display/seam/make_display.h).
#
# A folder whose code differs between operating systems keeps each
# system's files in a subfolder of its own, with the same file names in
# each (process/posix and process/win32, sdl/unix and sdl/win32): the build
# takes the one for the system it builds for into the folder's library,
# and the folder's other files never ask which system they run on. A
# system may bring more than one subfolder: the window on Linux is sdl/unix
# (the window system's entry and what X11 and Wayland share there) with
# sdl/x11 and sdl/wayland beside it (X11's own code, and the native Wayland
# side), which sdl/unix's window_system.cpp picks between by SDL's driver.
#
#   satranc_layer(<target> <folder under src> <PUBLIC|PRIVATE> [SYSTEM <subfolder>...])
#
# makes the static library of a folder (with SYSTEM: and of those subfolders).

# The subfolders of this system's files: SATRANC_SYSTEM for the process's
# code, SATRANC_WINDOW_SYSTEM for the window's (on Unix the entry's folder
# and the two window systems it reaches).
if(WIN32)
  set(SATRANC_SYSTEM win32)
  set(SATRANC_WINDOW_SYSTEM win32)
else()
  set(SATRANC_SYSTEM posix)
  set(SATRANC_WINDOW_SYSTEM unix x11 wayland)
endif()

# The arrows: each line of cmake/layers.txt a folder and the folders it
# builds on directly.
set(SATRANC_LAYERS_FILE "${CMAKE_CURRENT_LIST_DIR}/layers.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${SATRANC_LAYERS_FILE}")
file(STRINGS "${SATRANC_LAYERS_FILE}" SATRANC_LAYER_LINES REGEX "^[^#]")

# The folders that `folder` builds on directly, into `out`.
function(satranc_layer_below folder out)
  foreach(line IN LISTS SATRANC_LAYER_LINES)
    string(REGEX MATCHALL "[^ \t]+" words "${line}")
    list(POP_FRONT words first)
    if(first STREQUAL folder)
      set(${out} "${words}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "src/${folder} is no layer of ${SATRANC_LAYERS_FILE}")
endfunction()

# Links `target`, made for `folder`, to the libraries of the folders below.
function(satranc_layer_link target folder scope)
  get_property(known GLOBAL PROPERTY satranc_layer_library_${folder})
  if(NOT known)
    set_property(GLOBAL PROPERTY satranc_layer_library_${folder} ${target})
  endif()
  if(scope STREQUAL INTERFACE)
    set(link INTERFACE)
  else()
    set(link PUBLIC)
  endif()
  satranc_layer_below(${folder} below)
  foreach(each IN LISTS below)
    get_property(library GLOBAL PROPERTY satranc_layer_library_${each})
    if(NOT library)
      message(FATAL_ERROR "src/${folder} builds on src/${each}, whose library is not made before it")
    endif()
    target_link_libraries(${target} ${link} ${library})
  endforeach()
endfunction()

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
  list(GET folders 0 folder)
  satranc_layer_link(${target} ${folder} ${scope})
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
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    # A folder of headers alone (an interface): nothing to compile.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  satranc_layer_headers(${target} "${folders}" ${scope})
endfunction()
