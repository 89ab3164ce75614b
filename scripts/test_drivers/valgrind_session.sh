#!/usr/bin/env bash
# Runs a long scripted session (scripts/test_drivers/long_session.sh) through PROGRAM
# under valgrind's memcheck, from the known seed of the seeded transcript
# that opens it, so that it hits, feeds, kills and loots; fails on any
# memcheck error, on a definite or indirect leak, on an exit status other
# than 0, on a session that went out of step with its script (it printed
# the farewell) and on one that no longer hits, feeds, kills or loots.
#
# Usage: valgrind_session.sh [--terminal] [--sanitized] PROGRAM [ROUNDS]
#   --terminal   types the session at a pseudo-terminal (through script(1),
#                TERM=xterm), so that every answer goes through the line editor
#   --sanitized  PROGRAM is built with AddressSanitizer and
#                UndefinedBehaviorSanitizer, which check it instead of memcheck
#                (they end it with a status other than 0 on an error or a leak)
#   ROUNDS       passes through every feature (default 10)
set -euo pipefail

terminal=false
sanitized=false
while [[ ${1:-} == --* ]]; do
  case $1 in
    --terminal) terminal=true ;;
    --sanitized) sanitized=true ;;
    *) echo "valgrind_session: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
program=$1
rounds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

session=$work/session.in
"$here/long_session.sh" "$rounds" seeded basic artillery target alien monster >"$session"
read -ra arguments <"$here/../../tests/transcripts/games_seeded.args"
# The main menu's own checks, so the session is never empty.
for ((round = 0; round < rounds; round++)); do
  echo "0 7 -3 x 99999999999 abc" >>"$session"
done
# Every value is a word of its own, taken by exactly one read.
reads=$(wc -w <"$session")
echo "reads: $reads"

memcheck=(valgrind --error-exitcode=101 --leak-check=full --errors-for-leak-kinds=definite,indirect
          --log-file="$work/memcheck.log")
if $sanitized; then
  memcheck=()
fi
run=("${memcheck[@]}" "$program" "${arguments[@]}")
status=0
if $terminal; then
  # script(1) gives the command a new terminal, types its own standard input
  # there, and ends it with the terminal's end of input; standard error
  # shows on the terminal with the rest.
  TERM=xterm script --quiet --return --flush --command "${run[*]@Q}" /dev/null \
    <"$session" >"$work/output" 2>"$work/errors" || status=$?
  cp "$work/output" "$work/errors"
else
  "${run[@]}" <"$session" >"$work/output" 2>"$work/errors" || status=$?
fi
if ! $sanitized; then
  grep -E "ERROR SUMMARY|definitely lost|indirectly lost|in use at exit|All heap blocks" \
    "$work/memcheck.log" | sed 's/^==[0-9]*== */memcheck: /'
fi

if ((status == 101)); then
  cat "$work/memcheck.log" >&2
  echo "memcheck found errors" >&2
  exit 1
fi
if ((status != 0)); then
  echo "exit status $status" >&2
  cat "$work/errors" >&2
  exit 1
fi
if grep -qF "You have chosen to quit.  Goodbye" "$work/output"; then
  echo "the session went out of step with its script and quit early" >&2
  exit 1
fi
for played in "You have hit the target." "The alien gobbles up the marshmallow" \
              "He is dead." "You have found"; do
  if ! grep -qF "$played" "$work/output"; then
    echo "the session never printed \"$played\": its seed no longer plays as scripted" >&2
    exit 1
  fi
done
echo "output: $(wc -l <"$work/output") lines"
