#!/usr/bin/env bash
# The long proof that the table's rows are snprintf's, byte for byte: builds
# the proof program with the project's own number flags and runs it.
#
# Usage: scripts/proofs/row_format_proof.sh [COUNT] [SEED]
#   COUNT  random values per family (default: 20000000, a few minutes)
#   SEED   of the random draws (default: 20261222)
# Environment: CXX (default c++).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -Wpedantic \
  -I"$root/calculations" -I"$root/tests/calculations" \
  -o "$work/row_format_proof" "$here/row_format_proof.cpp" "$root/calculations/row_format.cpp"
start=$EPOCHREALTIME
"$work/row_format_proof" "${1:-20000000}" "${2:-20261222}"
awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f s\n", b - a }'
