#!/usr/bin/env bash
# Checks that every C and C++ source is formatted as .clang-format says and
# is clean under the checks of .clang-tidy.
#
# Usage: check_style.sh [BUILD_DIR]   (a configured build with
#                                      compile_commands.json; default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}

mapfile -t sources < <(git ls-files '*.cpp' '*.h' '*.c')
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

# Only what the build compiles has the flags clang-tidy needs.
run-clang-tidy -quiet -p "$build" '/(shell|ballistics|calculations|games|tests)/' >"$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2
  echo "clang-tidy found problems" >&2
  exit 1
}
echo "clang-tidy: clean"
