#!/usr/bin/env bash
# Builds the fuzz target (the fuzz preset: clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and fuzzes the whole
# program for SECONDS (default 60). Inputs that find new paths are kept in
# build/fuzz/fuzz/corpus and used again by the next run; an input that
# crashes, trips a sanitizer or hangs is written to build/fuzz/fuzz/artifacts/
# and the script fails. Further arguments go to libFuzzer (-jobs=8, ...).
#
# Usage: scripts/fuzz.sh [SECONDS] [LIBFUZZER-OPTION...]
# Replay one input: build/fuzz/skyquell_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

work=build/fuzz/fuzz
mkdir -p "$work/corpus" "$work/artifacts"
# A single input may take this long before it counts as a hang.
build/fuzz/skyquell_fuzz "$work/corpus" "$work/seeds" \
  -dict=fuzz/skyquell.dict \
  -max_total_time="$seconds" \
  -timeout=10 \
  -max_len=4096 \
  -artifact_prefix="$work/artifacts/" \
  -print_final_stats=1 \
  "$@"
