#!/usr/bin/env bash
# The long run of the hypotenuse's test against MPFR: the same families of
# arguments as in CI, with many more draws, in eight shards side by side.
# Prints each family's count of arguments checked and of those where the C
# library's hypot is not the correctly rounded one; fails on any misrounded.
#
# Usage: scripts/proofs/hypotenuse_proof.sh [BUILD_DIR] [DRAWS] [JOBS]
#   BUILD_DIR  holds the built hypotenuse_test (default: build/release)
#   DRAWS      draws of each family in each shard (default: 11500000; each
#              draw checks two arguments: 8 shards x 6 families x 2 x 1.15e7,
#              a few rejected, is over 10^9 arguments; minutes)
#   JOBS       shards run at once (default: 4)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../../build/release}"
draws="${2:-11500000}"
jobs="${3:-4}"
test="$build/hypotenuse_test"
[[ -x "$test" ]] || { echo "no test program at $test; build it first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$EPOCHREALTIME
seq 0 7 | SKYQUELL_HYPOTENUSE_DRAWS="$draws" xargs -P "$jobs" -I{} sh -c \
  '"$0" --gtest_filter="Hypotenuse/HypotenuseShard.RoundsAsMpfrDoes/{}" >"$1/{}.log" 2>&1 ||
   { echo "shard {} failed:"; tail -n 20 "$1/{}.log"; exit 1; }' "$test" "$work"
# Sum each family's counts over the shards.
grep -h ' checked, ' "$work"/*.log | awk -F': ' '
  { split($2, n, " "); checked[$1] += n[1]; split($2, d, ", "); split(d[2], m, " ");
    differs[$1] += m[1]; if (!($1 in order)) { order[$1] = ++count; names[count] = $1 } }
  END { for (i = 1; i <= count; ++i) { total += checked[names[i]]
          printf "%s: %d checked, 0 misrounded, %d where the C library differs\n",
                 names[i], checked[names[i]], differs[names[i]] }
        printf "in all: %d arguments, 0 misrounded\n", total }'
awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f s\n", b - a }'
