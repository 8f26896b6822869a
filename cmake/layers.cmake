# Each layer's library sees only its own headers and those of the layers
# below it that it links, so that an include that points up (draw including
# a game header, say) does not build. A layer's headers are reached through
# an include root of its own in the build tree, holding links to the
# headers of its folder only (not of its subfolders: platform/sdl and
# platform/web are layers of their own).
#
#   satranc_layer_headers(<target> <folder under src> <PUBLIC|PRIVATE|INTERFACE>)
#
# PRIVATE keeps a layer's headers to its own sources (the window backends:
# nothing above them includes them; they are reached through
# platform/window.h).
function(satranc_layer_headers target folder scope)
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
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
  target_include_directories(${target} ${scope} "${root}")
endfunction()
