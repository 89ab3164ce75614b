#!/usr/bin/env bash
# Cost per call of the model's sine, cosine and arc tangent against glibc's,
# built with the project's number flags, optimised.
#
# Usage: bench/trigonometry.sh [COUNT] [ROUNDS]
#   COUNT   arguments of each kind (default: 1000000)
#   ROUNDS  alternating rounds of each; medians are shown (default: 7)
# Environment: CXX (default c++), CXXFLAGS (default -O2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 ${CXXFLAGS:--O2} -ffp-contract=off -Wall -Wextra -Wpedantic \
  -I"$root/ballistics" -o "$work/trigonometry" "$here/trigonometry.cpp" \
  "$root/ballistics/trigonometry.cpp"
"$work/trigonometry" "${1:-1000000}" "${2:-7}"
