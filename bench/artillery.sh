#!/usr/bin/env bash
# Times the artillery tables printed by the program against the same rows
# printed by a plain C program with printf, by awk, and by a floor program
# that makes them as fast as this machine allows (the program's own row
# formatter, no dialogue), both tables (the elevation varied and the
# velocity varied), and shows that the program's memory does not grow with
# the number of rows.
#
# Usage: bench/artillery.sh [BUILD_DIR] [ROWS] [RUNS]
#   BUILD_DIR  holds the built skyquell (default: build/release)
#   ROWS       rows of each timed table (default: 1000000)
#   RUNS       paired runs: each runs the three one after the other, and the
#              ratios are the medians of the runs' own ratios (default: 7)
# Environment: CC (default cc), CFLAGS (default -O2), AWK (default: mawk if
# installed, else gawk, else awk).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build/release}"
rows="${2:-1000000}"
runs="${3:-7}"
program="$build/skyquell"
[[ -x "$program" ]] || { echo "no program at $program; build it first" >&2; exit 2; }
awk="${AWK:-$(command -v mawk || command -v gawk || command -v awk)}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
baseline="$work/artillery_printf"
"${CC:-cc}" ${CFLAGS:--O2} -ffp-contract=off -o "$baseline" "$here/artillery_printf.c" -lm
floor="$work/artillery_floor"
"${CXX:-c++}" -std=c++20 ${CFLAGS:--O2} -ffp-contract=off -I"$here/../calculations" -o "$floor" \
  "$here/artillery_floor.cpp" "$here/../calculations/row_format.cpp"

# Angle 45, velocity 100, the varied one grows by 0.0001 a row.
angle=45 velocity=100 step=0.0001

# Main menu 2, the five answers, then quit.
input() { printf '2\n%s\n%s\n%s\n%s\n%s\n6\n' "$angle" "$velocity" "$1" "$2" "$step"; }

# The same table in awk, with the program's formula in its grouping.
awkTable() {
  "$awk" -v angle="$angle" -v velocity="$velocity" -v rows="$1" -v option="$2" -v step="$step" '
    BEGIN {
      pi = 3.14159; gravity = 32.172
      for (row = 0; row < rows; ++row) {
        radians = (angle * pi) / 180
        feetPerSecond = (velocity * 5280) / 3600
        square = feetPerSecond * feetPerSecond
        printf "%7.3f        %10.3f\n", option == 1 ? angle : velocity, (square * sin(2 * radians)) / gravity
        if (option == 1) angle += step; else velocity += step
      }
    }'
}

# All three must print the same rows, byte for byte.
check=100000
for option in 1 2; do
  input "$check" "$option" | "$program" | grep -E '^ *-?[0-9.]+ {8} *-?[0-9.]+$' >"$work/program.rows"
  "$baseline" "$angle" "$velocity" "$check" "$option" "$step" >"$work/baseline.rows"
  awkTable "$check" "$option" >"$work/awk.rows"
  "$floor" "$angle" "$velocity" "$check" "$option" "$step" >"$work/floor.rows"
  cmp -s "$work/program.rows" "$work/baseline.rows" ||
    { echo "the program's rows differ from printf's (option $option)" >&2; exit 1; }
  cmp -s "$work/floor.rows" "$work/baseline.rows" ||
    { echo "the floor's rows differ from printf's (option $option)" >&2; exit 1; }
  cmp -s "$work/awk.rows" "$work/baseline.rows" ||
    { echo "awk's rows differ from printf's (option $option)" >&2; exit 1; }
done

# Wall-clock seconds of one run of a command, output to /dev/null.
seconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null
  "$awk" -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { sort -g | "$awk" '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

runProgram() { "$program" <"$work/input"; }
runBaseline() { "$baseline" "$angle" "$velocity" "$rows" "$option" "$step"; }
runAwk() { awkTable "$rows" "$option"; }
runFloor() { "$floor" "$angle" "$velocity" "$rows" "$option" "$step"; }

printf 'rows: %s, %s paired runs, output to /dev/null; awk is %s\n' "$rows" "$runs" "$awk"
printf '%-9s %10s %10s %10s %10s %12s %12s %12s\n' table skyquell printf awk floor 'sky/printf' \
  'sky/awk' 'sky/floor'
for option in 1 2; do
  input "$rows" "$option" >"$work/input"
  : >"$work/times"
  for ((i = 0; i < runs; ++i)); do
    p=$(seconds runProgram) b=$(seconds runBaseline) a=$(seconds runAwk) f=$(seconds runFloor)
    echo "$p $b $a $f" >>"$work/times"
  done
  column() { "$awk" -v c="$1" '{ print $c }' "$work/times" | median; }
  ratio() { "$awk" -v c="$1" '{ print $1 / $c }' "$work/times" | median; }
  name=$([[ $option == 1 ]] && echo angle || echo velocity)
  printf '%-9s %9.3fs %9.3fs %9.3fs %9.3fs %12.3f %12.3f %12.3f\n' "$name" "$(column 1)" \
    "$(column 2)" "$(column 3)" "$(column 4)" "$(ratio 2)" "$(ratio 3)" "$(ratio 4)"
  best[option]=$("$awk" 'NR == 1 || $1 < p { p = $1 } NR == 1 || $4 < f { f = $4 }
    END { printf "%.3fs, the floor %.3fs: %.3f", p, f, p / f }' "$work/times")
done
echo "(times and ratios are medians; targets: skyquell at most 0.15 of printf, at most 1.6 times"
echo " the floor, and the velocity table faster than the angle table)"
# The best run of each is the least a loaded machine added to it.
echo "best of $runs: angle table ${best[1]}; velocity table ${best[2]}"

# Peak resident memory of the program at three table sizes.
if [[ -x /usr/bin/time ]]; then
  for option in 1 2; do
    name=$([[ $option == 1 ]] && echo angle || echo velocity)
    line="max RSS, $name table:"
    for size in 10000 1000000 10000000; do
      input "$size" "$option" >"$work/rss.input"
      kib=$(/usr/bin/time -f '%M' "$program" <"$work/rss.input" 2>&1 >/dev/null | tail -n 1)
      line+=" $kib KiB at $size rows,"
    done
    echo "${line%,}"
  done
else
  echo "max RSS: /usr/bin/time not found; skipped"
fi
