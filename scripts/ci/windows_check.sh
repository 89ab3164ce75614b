#!/usr/bin/env bash
# Builds the Windows program (the windows preset, Debian's mingw-w64) and
# compares its bytes under wine with this machine's own build: every
# transcript, seeded sessions through every feature, long Artillery Tables
# at the extremes and the command line's messages. Standard output,
# standard error and the exit status are compared each on its own.
#
# Usage: windows_check.sh [SESSIONS]
#   SESSIONS: how many seeded sessions to compare (default 100)
#
# Needs g++-mingw-w64-x86-64-posix and wine64. wine runs in a prefix of this
# run's own (build/windows-check/wine), with its notes off standard error
# (WINEDEBUG=-all); its server is stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

sessions=${1:-100}
wine=$(command -v /usr/lib/wine/wine64 || command -v wine64 || true)
wineserver=$(command -v /usr/lib/wine/wineserver64 || command -v wineserver || true)
if [ -z "$wine" ] || [ -z "$wineserver" ]; then
  echo "windows_check: needs wine64 (apt-get install --no-install-recommends wine64)" >&2
  exit 2
fi

work=$root/build/windows-check
mkdir -p "$work"
export WINEPREFIX=$work/wine WINEDEBUG=-all
trap '"$wineserver" -k 2>/dev/null || true' EXIT
started=$SECONDS
jobs=$(($(nproc) < 4 ? $(nproc) : 4))

echo "== windows: building with mingw-w64"
cmake --preset windows >"$work/configure.log"
cmake --build build/windows -j "$jobs" --target skyquell >"$work/build.log" ||
  { tail -40 "$work/build.log"; exit 1; }
cmake -S . -B "$root/build/cross/host" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSKYQUELL_TESTS=OFF >/dev/null
cmake --build "$root/build/cross/host" -j "$jobs" --target skyquell >/dev/null
native=$root/build/cross/host/skyquell
windows=$root/build/windows/skyquell.exe
# The server kept running until the end, so each start is quick; the
# prefix's first start makes it, and says so on standard error.
"$wineserver" -k 2>/dev/null || true
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1
"$wine" wineboot --init >"$work/wineboot.log" 2>&1
built=$SECONDS

compared=0
differ=0
bytes=0
# Runs one session through both programs, its input on standard input.
compare() {
  local name=$1 input=$2
  shift 2
  local status_native=0 status_windows=0
  "$native" "$@" <"$input" >"$work/native.out" 2>"$work/native.err" || status_native=$?
  "$wine" "$windows" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err" ||
    status_windows=$?
  compared=$((compared + 1))
  bytes=$((bytes + $(stat -c %s "$work/native.out") + $(stat -c %s "$work/native.err")))
  if ! cmp -s "$work/native.out" "$work/windows.out" || ! cmp -s "$work/native.err" "$work/windows.err" ||
     [ "$status_native" != "$status_windows" ]; then
    echo "DIFFERS $name (status $status_native here, $status_windows under wine)"
    diff "$work/native.out" "$work/windows.out" | head -10 || true
    diff "$work/native.err" "$work/windows.err" | head -10 || true
    differ=$((differ + 1))
  fi
}

echo "== windows: the same bytes as $(uname -m)"
. scripts/ci/compared_sessions.sh
compare_every_session "$sessions" "$work"

# The command line: the help, the version and each kind of complaint,
# with a word outside ASCII among them, which Windows hands over in UTF-16.
printf '6\n' >"$work/quit.in"
option_lists=(
  "--help" "-h" "--version" "--he" "--version=1" "--seed" "--seed=abc" "--seed 4294967296"
  "--foo" "--foo=bar" "-x" "-xh" "play" "-- --seed" "--seed 1 2" "--seed é" "é" "--é"
)
for words in "${option_lists[@]}"; do
  read -ra arguments <<<"$words"
  compare "options $words" "$work/quit.in" "${arguments[@]}"
done

echo "windows: $compared runs compared ($transcripts transcripts, $sessions seeded sessions," \
     "${#tables[@]} tables, ${#option_lists[@]} command lines), $bytes bytes each, $differ differ"
echo "windows: build $((built - started)) s, comparison $((SECONDS - built)) s"
[ "$differ" -eq 0 ]
