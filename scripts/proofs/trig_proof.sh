#!/usr/bin/env bash
# The long proof of the model's sine, cosine and arc tangent: the MPFR test
# of tests/ballistics/trigonometry_test.cpp on COUNT arguments per function instead of CI's ten
# million, drawn the same way, with THREADS threads. Not part of the tests;
# at 10^9 it takes hours of processor time.
#
# Usage: scripts/proofs/trig_proof.sh [BUILD_DIR] [COUNT] [THREADS]
#   BUILD_DIR  a build with its tests and MPFR (default: build/release)
#   COUNT      arguments per function (default: 1000000000)
#   THREADS    threads (default: 4)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
count=${2:-1000000000}
threads=${3:-4}
test="$build/trigonometry_test"
[[ -x $test ]] || {
  echo "no $test: build the tests first, with libmpfr-dev installed" >&2
  exit 2
}
SKYQUELL_TRIG_ARGUMENTS=$count SKYQUELL_TRIG_THREADS=$threads \
  "$test" --gtest_filter='Trigonometry/EveryFunction.*'
