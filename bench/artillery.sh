#!/usr/bin/env bash
# Times an artillery table printed by the program against the same rows
# printed by a plain C program with printf, and shows that the program's
# memory does not grow with the number of rows.
#
# Usage: bench/artillery.sh [BUILD_DIR] [ROWS] [RUNS]
#   BUILD_DIR  holds the built skyquell (default: build/release)
#   ROWS       rows of the table (default: 1000000)
#   RUNS       timed runs of each; the best is kept (default: 5)
# Environment: CC (default cc), CFLAGS (default -O2).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build/release}"
rows="${2:-1000000}"
runs="${3:-5}"
program="$build/skyquell"
[[ -x "$program" ]] || { echo "no program at $program; build it first" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
baseline="$work/artillery_printf"
"${CC:-cc}" ${CFLAGS:--O2} -ffp-contract=off -o "$baseline" "$here/artillery_printf.c" -lm

# Main menu 2; angle 45, velocity 100, ROWS rows, vary the angle by 0.0001;
# then quit.
angle=45 velocity=100 option=1 step=0.0001
input() { printf '2\n%s\n%s\n%s\n%s\n%s\n6\n' "$angle" "$velocity" "$1" "$option" "$step"; }
input "$rows" >"$work/input"

# The program's rows must be the baseline's, byte for byte.
check=1000
input "$check" | "$program" | grep -E '^ *-?[0-9.]+ {8} *-?[0-9.]+$' >"$work/program.rows"
"$baseline" "$angle" "$velocity" "$check" "$option" "$step" >"$work/baseline.rows"
cmp -s "$work/program.rows" "$work/baseline.rows" ||
  { echo "the program's rows differ from printf's" >&2; exit 1; }

# Best wall-clock time of RUNS runs of a command, in seconds.
best() {
  local fastest="" t
  for ((i = 0; i < runs; ++i)); do
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    t=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f", b - a }')
    if [[ -z "$fastest" ]] || awk -v t="$t" -v f="$fastest" 'BEGIN { exit !(t < f) }'; then
      fastest=$t
    fi
  done
  echo "$fastest"
}
runProgram() { "$program" <"$work/input"; }
runBaseline() { "$baseline" "$angle" "$velocity" "$rows" "$option" "$step"; }

programTime=$(best runProgram)
baselineTime=$(best runBaseline)
printf 'rows: %s, best of %s runs, output to /dev/null\n' "$rows" "$runs"
printf 'skyquell:        %.3f s\n' "$programTime"
printf 'printf baseline: %.3f s\n' "$baselineTime"
printf 'ratio:           %.3f (target: at most 0.5)\n' \
  "$(awk -v p="$programTime" -v b="$baselineTime" 'BEGIN { print p / b }')"

# Peak resident memory of the program for a tenth of the rows and for all.
maxRss() {
  input "$1" >"$work/rss.input"
  /usr/bin/time -f '%M' "$program" <"$work/rss.input" 2>&1 >/dev/null | tail -n 1
}
if [[ -x /usr/bin/time ]]; then
  small=$((rows / 10))
  printf 'max RSS:         %s KiB at %s rows, %s KiB at %s rows\n' \
    "$(maxRss "$small")" "$small" "$(maxRss "$rows")" "$rows"
else
  echo "max RSS:         /usr/bin/time not found; skipped"
fi
