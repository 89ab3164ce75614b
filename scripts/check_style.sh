#!/usr/bin/env bash
# Checks that every C and C++ source is formatted as .clang-format says and
# is clean under the checks of .clang-tidy.
#
# Usage: check_style.sh [BUILD_DIR]   (a configured build with
#                                      compile_commands.json; default build/ci)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}

# The one list of what is checked: C and C++ files in these folders (the
# header filter in .clang-tidy, which editors use, must name the same folders).
folders=(shell ballistics calculations games tests fuzz bench)
patterns=()
for folder in "${folders[@]}"; do
  patterns+=("$folder/*.cpp" "$folder/*.h" "$folder/*.c")
done
folder_regex="/($(IFS='|'; echo "${folders[*]}"))/"

# Outside a checkout git fails, and a check of nothing must not pass.
if ! listing=$(git ls-files -- "${patterns[@]}"); then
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

# Only what the build compiles has the flags clang-tidy needs.
if [[ ! -f $build/compile_commands.json ]]; then
  echo "check_style: $build/compile_commands.json is missing; configure the build first" >&2
  exit 1
fi
run-clang-tidy -quiet -p "$build" -header-filter=".*$folder_regex.*" "$folder_regex" \
  >"$build/clang-tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2
  echo "clang-tidy found problems" >&2
  exit 1
}

echo "clang-tidy: clean"
