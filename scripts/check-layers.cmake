# Fails when a source file of the application includes a header of a higher layer.
#   cmake -DSOURCE_DIR=<repo>/Lumo_Dorudu -P scripts/check-layers.cmake
# Layers, lowest first (the first matching prefix decides; a folder not listed is a feature):
#   0 platform  1 core  2 catalogue  3 screen kit  4 features  5 composition  6 main
# A file may include headers of its own layer and of the layers below it.
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR (the Lumo_Dorudu folder) is not set")
endif()

set(layer_prefixes
  "platform/=0" "core/=1" "catalogue/=2"
  "shell/base/=3" "shell/theme/=3" "shell/widgets/=3" "shell/helpers/=3"
  "shell/launch/=5" "shell/root/=5" "shell/router/=5" "shell/sidemenu/=5"
  "shell/=4" "browse/=4" "details/=4" "playback/=4" "downloads/=4" "account/=4" "social/=4"
  "requests/=4" "main.cpp=6")
set(layer_names platform core catalogue "screen kit" features composition main)

# Sets `out` to the layer of the path (relative to SOURCE_DIR), or -1 outside the application.
function(layer_of path out)
  foreach(entry IN LISTS layer_prefixes)
    string(REPLACE "=" ";" pair "${entry}")
    list(GET pair 0 prefix)
    list(GET pair 1 level)
    string(LENGTH "${prefix}" length)
    string(SUBSTRING "${path}" 0 ${length} head)
    if(head STREQUAL prefix)
      set(${out} ${level} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(violations 0)
foreach(file IN LISTS files)
  layer_of("${file}" own)
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("${header}" target)
    if(target GREATER own)
      list(GET layer_names ${own} from)
      list(GET layer_names ${target} to)
      message(SEND_ERROR "${file}: includes ${header} (${from} -> ${to}, a higher layer)")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) reach up the layers")
endif()
message(STATUS "Layers respected by ${count} files")
