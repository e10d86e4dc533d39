# The layers of src/ and what each may use. tests/ follows the same folders: a test in
# tests/<folder> keeps to the rule of src/<folder>. A folder that does not exist is simply absent.
#
# A layer may use the layers it names and, through them, whatever those may use; nothing else.
# Each stands on a level: it uses layers of lower levels, and those of its own level only by the
# sideways edges listed here.
set(TORVAK_LAYER_LEVELS
  # The floor of the floor: the text machine, the POSIX file helper, translations.
  "console files lang"
  # The VGA picture of the text screen; what every screen of the game stands on.
  "console/vga frame"
  # The front ends, which never use one another; the features, side by side.
  "console/terminal console/window console/web console/audio console/headless console/net \
input help scores game"
  "savegame"
  "app")

set(TORVAK_LAYER_USES_console "")
set(TORVAK_LAYER_USES_files "")
set(TORVAK_LAYER_USES_lang "")
set(TORVAK_LAYER_USES_console/vga console)
foreach(front_end terminal window web audio headless net)
  set(TORVAK_LAYER_USES_console/${front_end} console console/vga)
endforeach()
set(TORVAK_LAYER_USES_frame console files lang)
set(TORVAK_LAYER_USES_input frame)
set(TORVAK_LAYER_USES_help frame)
set(TORVAK_LAYER_USES_scores frame files)
set(TORVAK_LAYER_USES_game frame scores input)
set(TORVAK_LAYER_USES_savegame game scores frame files)
set(TORVAK_LAYER_USES_app
  savegame game scores input help frame
  console/terminal console/window console/web console/audio console/net)

# The game enters its scores in the high-score table and takes the names with the line editor.
set(TORVAK_SIDEWAYS_EDGES game->scores game->input)

set(TORVAK_LAYERS "")
set(level 0)
foreach(layers ${TORVAK_LAYER_LEVELS})
  string(REPLACE " " ";" layers "${layers}")
  foreach(layer ${layers})
    list(APPEND TORVAK_LAYERS ${layer})
    set(TORVAK_LAYER_LEVEL_${layer} ${level})
  endforeach()
  math(EXPR level "${level} + 1")
endforeach()
unset(level)

# Folders of tests/ that belong to no layer of src/: the whole-program scenarios and their harness,
# and the browser page's reference pictures. They stand on top, with app/.
set(TORVAK_TEST_FOLDERS_ON_TOP scenarios support web)
# Every test may also drive the program on the headless front end, the machine tests run on.
set(TORVAK_TEST_ALSO_USES console/headless)

# Everything `layer` may use, itself left out.
function(torvak_layer_reach layer out)
  set(reach "")
  set(pending ${TORVAK_LAYER_USES_${layer}})
  while(pending)
    list(POP_FRONT pending next)
    if(NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND pending ${TORVAK_LAYER_USES_${next}})
    endif()
  endwhile()
  set(${out} "${reach}" PARENT_SCOPE)
endfunction()

# The layer of a file below `root` (the project's folder): its folder in src/ or tests/. Sets
# <prefix>_LAYER (empty outside src/ and tests/, "?" for a folder the table does not know),
# <prefix>_TEST (whether it is in tests/) and <prefix>_PATH (relative to `root`).
function(torvak_layer_of_file root file prefix)
  file(REAL_PATH "${file}" path)
  file(REAL_PATH "${root}" root)
  set(layer "")
  set(test FALSE)
  set(relative "${path}")
  foreach(top src tests)
    string(LENGTH "${root}/${top}/" prefix_length)
    string(SUBSTRING "${path}" 0 ${prefix_length} start)
    if(start STREQUAL "${root}/${top}/")
      file(RELATIVE_PATH relative "${root}" "${path}")
      string(SUBSTRING "${path}" ${prefix_length} -1 inside)
      string(REPLACE "/" ";" parts "${inside}")
      list(LENGTH parts depth)
      list(GET parts 0 folder)
      if(depth LESS 2)
        set(layer "")
      elseif(folder STREQUAL "console" AND depth GREATER 2)
        list(GET parts 1 sub)
        set(layer "console/${sub}")
      elseif(top STREQUAL "tests" AND folder IN_LIST TORVAK_TEST_FOLDERS_ON_TOP)
        set(layer app)
      else()
        set(layer "${folder}")
      endif()
      if(layer AND NOT layer IN_LIST TORVAK_LAYERS)
        set(layer "?")
      endif()
      if(top STREQUAL "tests")
        set(test TRUE)
      endif()
      break()
    endif()
  endforeach()
  set(${prefix}_LAYER "${layer}" PARENT_SCOPE)
  set(${prefix}_TEST ${test} PARENT_SCOPE)
  set(${prefix}_PATH "${relative}" PARENT_SCOPE)
endfunction()

# What a file of `layer` may use (tests get the headless front end besides), bottom first.
function(torvak_layer_allowed layer test out)
  torvak_layer_reach(${layer} reach)
  if(test)
    foreach(extra ${TORVAK_TEST_ALSO_USES})
      torvak_layer_reach(${extra} extra_reach)
      list(APPEND reach ${extra} ${extra_reach})
    endforeach()
  endif()
  set(ordered "")
  foreach(candidate ${TORVAK_LAYERS})
    if(candidate IN_LIST reach)
      list(APPEND ordered ${candidate})
    endif()
  endforeach()
  set(${out} "${ordered}" PARENT_SCOPE)
endfunction()

# Each use goes down a level, or sideways by a listed edge; the table is wrong otherwise.
function(torvak_check_layer_table)
  foreach(layer ${TORVAK_LAYERS})
    foreach(used ${TORVAK_LAYER_USES_${layer}})
      if(NOT used IN_LIST TORVAK_LAYERS)
        message(FATAL_ERROR "Layer ${layer} uses ${used}, which is no layer.")
      endif()
      if(TORVAK_LAYER_LEVEL_${used} GREATER TORVAK_LAYER_LEVEL_${layer})
        message(FATAL_ERROR "Layer ${layer} uses ${used}, which stands above it.")
      endif()
      if(TORVAK_LAYER_LEVEL_${used} EQUAL TORVAK_LAYER_LEVEL_${layer} AND
         NOT "${layer}->${used}" IN_LIST TORVAK_SIDEWAYS_EDGES)
        message(FATAL_ERROR "Layer ${layer} uses ${used} beside it; list ${layer}->${used} "
                            "among the sideways edges.")
      endif()
    endforeach()
    torvak_layer_reach(${layer} reach)
    if(layer IN_LIST reach)
      message(FATAL_ERROR "Layer ${layer} reaches itself through the sideways edges.")
    endif()
  endforeach()
endfunction()
