# The layers' rule (layers.cmake) made part of the build.
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
torvak_check_layer_table()
set(TORVAK_LAYER_TOOLS ${CMAKE_CURRENT_LIST_DIR})

# The rule's version is part of every compile's command, so that a changed table or check
# compiles (and checks) everything again.
set(rule "")
foreach(file layers.cmake check_includes.cmake compile_in_layer.sh)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TORVAK_LAYER_TOOLS}/${file})
  file(MD5 ${TORVAK_LAYER_TOOLS}/${file} hash)
  string(APPEND rule ${hash})
endforeach()
string(MD5 rule "${rule}")
string(SUBSTRING "${rule}" 0 12 TORVAK_LAYER_RULE_VERSION)

# Every C++ compile of the targets made after this, in this folder and below, checks what it
# included (check_includes.cmake); a launcher given on the command line still runs inside it.
macro(torvak_check_includes_when_compiling)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      sh ${TORVAK_LAYER_TOOLS}/compile_in_layer.sh ${CMAKE_COMMAND} ${PROJECT_SOURCE_DIR}
      rule-${TORVAK_LAYER_RULE_VERSION} -- ${CMAKE_CXX_COMPILER_LAUNCHER})
endmacro()

# The libraries made in `dir` and below it.
function(torvak_libraries_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(libraries "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
      list(APPEND libraries ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    torvak_libraries_below(${subdirectory} more)
    list(APPEND libraries ${more})
  endforeach()
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# The layer of a target of this project, from the folder it is made in; empty for others.
function(torvak_layer_of_target target out)
  set(layer "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    get_target_property(dir ${target} SOURCE_DIR)
    if(NOT imported AND dir)
      torvak_layer_of_file(${PROJECT_SOURCE_DIR} "${dir}/CMakeLists.txt" target)
      set(layer "${target_LAYER}")
    endif()
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# For each library of src/: its links keep to the layers, or the configuration fails; and a probe
# links the whole library with only what it links itself, so that a call to a layer it may not
# use fails the build with the linker naming the call.
function(torvak_enforce_layer_links)
  torvak_libraries_below(${PROJECT_SOURCE_DIR}/src libraries)
  if(NOT EMSCRIPTEN)
    set(probe_main ${CMAKE_BINARY_DIR}/layer_probes/probe_main.cpp)
    file(WRITE ${probe_main} "int main() { return 0; }\n")
    add_library(torvak_link_probe_main OBJECT ${probe_main})
  endif()
  foreach(library ${libraries})
    torvak_layer_of_target(${library} layer)
    if(NOT layer OR layer STREQUAL "?")
      message(FATAL_ERROR "${library} is made in a folder the layer table does not know.")
    endif()
    torvak_layer_allowed(${layer} FALSE allowed)
    get_target_property(links ${library} LINK_LIBRARIES)
    get_target_property(interface_links ${library} INTERFACE_LINK_LIBRARIES)
    foreach(linked ${links} ${interface_links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" linked "${linked}")
      torvak_layer_of_target("${linked}" linked_layer)
      if(linked_layer AND NOT linked_layer STREQUAL layer AND NOT linked_layer IN_LIST allowed)
        message(FATAL_ERROR "${library} (${layer}) links ${linked} (${linked_layer}); "
                            "${layer} may use ${allowed}.")
      endif()
    endforeach()
    get_target_property(type ${library} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT EMSCRIPTEN)
      add_executable(${library}_link_probe $<TARGET_OBJECTS:torvak_link_probe_main>)
      set_target_properties(${library}_link_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                                                             ${CMAKE_BINARY_DIR}/layer_probes)
      target_link_libraries(${library}_link_probe PRIVATE
        -Wl,--whole-archive $<TARGET_FILE:${library}> -Wl,--no-whole-archive ${library})
    endif()
  endforeach()
endfunction()

# The table, one layer a line ("layer level: used layers"), the sideways edges and what every test
# may use besides, for tools/include_graph.py.
function(torvak_write_layer_table file)
  set(lines "")
  foreach(layer ${TORVAK_LAYERS})
    list(JOIN TORVAK_LAYER_USES_${layer} " " uses)
    list(APPEND lines "${layer} ${TORVAK_LAYER_LEVEL_${layer}}: ${uses}")
  endforeach()
  list(JOIN TORVAK_SIDEWAYS_EDGES " " sideways)
  list(APPEND lines "sideways: ${sideways}")
  list(JOIN TORVAK_TEST_ALSO_USES " " test_uses)
  list(APPEND lines "tests: ${test_uses}")
  list(JOIN lines "\n" lines)
  file(WRITE ${file} "${lines}\n")
endfunction()
