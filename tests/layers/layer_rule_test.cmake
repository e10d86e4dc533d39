# The layers' rule itself: a scratch project of the program's shape, checked by the rule in
# tools/layers/, builds as it is, and each use of a layer that may not be used below makes its
# build fail with a message that names the use.
#   cmake -DTOOLS=tools/layers -DWORK=DIR -DGENERATOR=Ninja -DCXX=c++ -P layer_rule_test.cmake
cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE ${WORK})

# The scratch tree: console core with two front ends, frame on the console, game on the frame,
# and a test of frame. Contents go through arguments, never lists: C++ is full of semicolons.
function(scratch_file path content)
  file(WRITE ${WORK}/${path} "${content}")
endfunction()

scratch_file(CMakeLists.txt "cmake_minimum_required(VERSION 3.21)
project(scratch CXX)
set(CMAKE_CXX_STANDARD 20)
include(${TOOLS}/layer_rule.cmake)
add_subdirectory(src)
add_subdirectory(tests)
")
scratch_file(src/CMakeLists.txt "torvak_check_includes_when_compiling()
add_subdirectory(console)
add_subdirectory(frame)
add_subdirectory(game)
torvak_enforce_layer_links()
")
scratch_file(src/console/CMakeLists.txt "add_library(torvak_console STATIC core.cpp)
target_include_directories(torvak_console PUBLIC \${PROJECT_SOURCE_DIR}/src)
add_subdirectory(terminal)
add_subdirectory(window)
")
scratch_file(src/console/core.h "int core();\n")
scratch_file(src/console/core.cpp "#include \"console/core.h\"\nint core() { return 1; }\n")
foreach(front_end terminal window)
  scratch_file(src/console/${front_end}/CMakeLists.txt "add_library(torvak_${front_end} STATIC ${front_end}.cpp)
target_link_libraries(torvak_${front_end} PUBLIC torvak_console)
")
  scratch_file(src/console/${front_end}/${front_end}.h "int ${front_end}();\n")
  scratch_file(src/console/${front_end}/${front_end}.cpp "#include \"console/${front_end}/${front_end}.h\"
#include \"console/core.h\"
int ${front_end}() { return core(); }
")
endforeach()
scratch_file(src/frame/CMakeLists.txt "add_library(torvak_frame STATIC frame.cpp)
target_link_libraries(torvak_frame PUBLIC torvak_console)
")
scratch_file(src/frame/frame.h "int frame();\n")
scratch_file(src/frame/for_the_game.h "inline int forTheGame() { return 2; }\n")
scratch_file(src/frame/frame.cpp "#include \"frame/frame.h\"
#include \"console/core.h\"
int frame() { return core(); }
")
scratch_file(src/game/CMakeLists.txt "add_library(torvak_game STATIC game.cpp)
target_link_libraries(torvak_game PUBLIC torvak_frame)
")
scratch_file(src/game/game.h "int game();\n")
scratch_file(src/game/game.cpp "#include \"game/game.h\"
#include \"frame/for_the_game.h\"
#include \"frame/frame.h\"
int game() { return frame() + forTheGame(); }
")
scratch_file(tests/CMakeLists.txt "torvak_check_includes_when_compiling()
add_executable(frame_test frame/frame_test.cpp)
target_link_libraries(frame_test PRIVATE torvak_frame)
")
scratch_file(tests/frame/frame_test.cpp "#include \"frame/frame.h\"
int main() { return frame() == 1 ? 0 : 1; }
")

function(build what expect_success expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build RESULT_VARIABLE failed
                  OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expect_success AND failed)
    message(FATAL_ERROR "${what}: the build failed:\n${output}")
  elseif(NOT expect_success AND NOT failed)
    message(FATAL_ERROR "${what}: the build passed")
  elseif(NOT expect_success AND NOT output MATCHES "${expected}")
    message(FATAL_ERROR "${what}: the build failed without naming the use "
                        "(\"${expected}\"):\n${output}")
  endif()
  message(STATUS "${what}: ok")
endfunction()

# The file changed to `content` must fail the build with `expected` in its output. The file the
# case before changed is put back at the same time; the last build shows them all mended.
set(changed "")
function(expect_refused what path content expected)
  if(changed)
    scratch_file(${changed} "${changed_original}")
  endif()
  file(READ ${WORK}/${path} original)
  set(changed ${path} PARENT_SCOPE)
  set(changed_original "${original}" PARENT_SCOPE)
  scratch_file(${path} "${content}")
  build("${what}" FALSE "${expected}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${CXX}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "the scratch project does not configure:\n${output}")
endif()
build("the scratch project as it is" TRUE "")

expect_refused("frame includes game in brackets" src/frame/frame.cpp
  "#include <game/game.h>\nint frame() { return game(); }\n"
  "src/frame/frame.cpp:1: error: frame may not use src/game/game.h \\(game\\)")
expect_refused("frame calls game with a declaration of its own" src/frame/frame.cpp
  "int game();\nint frame() { return game(); }\n"
  "undefined reference to `game\\(\\)'")
expect_refused("a frame header that only the game reads includes game" src/frame/for_the_game.h
  "#include \"game/game.h\"\ninline int forTheGame() { return 2; }\n"
  "src/frame/for_the_game.h:1: error: frame may not use src/game/game.h")
expect_refused("console core includes a front end from its own folder" src/console/core.cpp
  "#include \"terminal/terminal.h\"\nint core() { return 1; }\n"
  "src/console/core.cpp:1: error: console may not use src/console/terminal/terminal.h")
expect_refused("a front end includes another through .." src/console/terminal/terminal.cpp
  "#include \"../window/window.h\"\nint terminal() { return window(); }\n"
  "error: console/terminal may not use src/console/window/window.h")
expect_refused("a test of frame includes game" tests/frame/frame_test.cpp
  "#include \"game/game.h\"\nint main() { return game(); }\n"
  "tests/frame/frame_test.cpp:1: error: a test of frame may not use src/game/game.h")
expect_refused("frame links game" src/frame/CMakeLists.txt
  "add_library(torvak_frame STATIC frame.cpp)
target_link_libraries(torvak_frame PUBLIC torvak_console torvak_game)
"
  "torvak_frame \\(frame\\) links torvak_game \\(game\\)")
scratch_file(${changed} "${changed_original}")
build("all mended" TRUE "")
