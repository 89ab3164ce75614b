#!/usr/bin/env bash
# Checks that every C and C++ source is formatted as .clang-format says and
# is clean under the checks of .clang-tidy.
#
# Usage: check_style.sh [BUILD_DIR]   (a configured build with
#                                      compile_commands.json; default build/ci)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/ci}

# The one pattern of what is checked: every C and C++ source of the
# checkout, by these endings, for both tools.
endings=(cpp h c)
pathspecs=("${endings[@]/#/*.}")
source_regex="^$PWD/.*\.($(
  IFS='|'
  echo "${endings[*]}"
))\$"

# Outside a checkout git fails, and a check of nothing must not pass.
if ! listing=$(git ls-files -- "${pathspecs[@]}"); then
  echo "check_style: git cannot list the sources (is this a checkout?)" >&2
  exit 1
fi
if [[ -z $listing ]]; then
  echo "check_style: no sources found" >&2
  exit 1
fi
mapfile -t sources <<<"$listing"
clang-format --dry-run --Werror "${sources[@]}"
echo "clang-format: ${#sources[@]} files formatted"

if [[ ! -f $build/compile_commands.json ]]; then
  echo "check_style: $build/compile_commands.json is missing; configure the build first" >&2
  exit 1
fi
# Only what the build compiles has the flags clang-tidy needs; the headers
# checked with them are the checkout's own.
run-clang-tidy -quiet -p "$build" -header-filter="^$PWD/" "$source_regex" \
  >"$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2
  echo "clang-tidy found problems" >&2
  exit 1
}
checked=$(grep -c "^clang-tidy" "$build/clang-tidy.log" || true)
if ((checked == 0)); then
  echo "check_style: clang-tidy found no sources of this checkout in $build" >&2
  exit 1
fi
echo "clang-tidy: $checked files clean"
