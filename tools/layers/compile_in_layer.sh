#!/bin/sh
# The compiler launcher of src/ and tests/: runs the compile, then checks every file it included
# against the layers. Usage: compile_in_layer.sh CMAKE PROJECT_DIR RULE_VERSION -- COMPILER ARGS...
# (the rule's version only makes the command change with the rule).
cmake=$1
project=$2
shift 4
"$@" || exit
exec "$cmake" -DTORVAK_PROJECT_DIR="$project" -P "$(dirname "$0")/check_includes.cmake" -- "$@"
