#!/usr/bin/env bash
# Builds the fuzz target (the fuzz preset: clang with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and fuzzes the whole
# program for SECONDS (default 60). Inputs that find new paths are kept in
# build/fuzz/fuzz/corpus and used again by the next run; an input that
# crashes, trips a sanitizer or hangs is written to build/fuzz/fuzz/artifacts/
# and the script fails. Further arguments go to libFuzzer (-jobs=8, ...);
# the logs of parallel jobs go to build/fuzz/fuzz/fuzz-N.log.
#
# Usage: scripts/ci/fuzz.sh [SECONDS] [LIBFUZZER-OPTION...]
# Replay one input: build/fuzz/skyquell_fuzz FILE
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-60}
shift || true

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

source=$PWD
# Run inside the build so that the logs of -jobs land there too.
cd build/fuzz/fuzz
mkdir -p corpus artifacts
# -timeout: a single input that runs this many seconds is a hang.
# -max_len: twice the console's 64 KiB input buffer, so that inputs grow
# past a refill of it (a seed of the corpus is already longer).
../skyquell_fuzz corpus seeds \
  -dict="$source/fuzz/skyquell.dict" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -max_len=131072 \
  -artifact_prefix=artifacts/ \
  -print_final_stats=1 \
  "$@"
