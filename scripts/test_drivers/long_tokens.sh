#!/usr/bin/env bash
# Feeds PROGRAM one long token at each kind of read (an integer at the main
# menu, a real at a coordinate, one character at Target Practice's "again?")
# and prints the peak memory of each run, for a short token and for a long
# one: the figures must be flat. Fails on a wrong exit status or output.
#
# Usage: long_tokens.sh PROGRAM [LENGTH]
#   LENGTH  characters of the long token (default 1000000000)
set -euo pipefail

program=$1
long=${2:-1000000000}
short=1000

# kind, what comes before the token, the character the token repeats, its
# last character, what follows it, a text the output must hold. The real is
# 0.000...3: the standard extraction kept every digit after the point.
kinds=(
  "integer||0|6|\n|You have chosen to quit."
  "real|1\n1\n0.|0|3| 0 0 4\n5\n6\n|The distance between the two points is 4 feet."
  "character|3\n3\n90 45 1\n|n|n|\n4\n6\n|You missed the target 1 times."
)

# Peak resident memory in KiB of one run with a token of `length` characters.
run() {
  local before=$1 fill=$2 last=$3 after=$4 expected=$5 length=$6
  local output status=0
  output=$(mktemp)
  {
    printf '%b' "$before"
    head -c $((length - 1)) /dev/zero | tr '\0' "$fill"
    printf '%b' "$last$after"
  } | /usr/bin/time -f '%M' -o "$output.peak" "$program" >"$output" || status=$?
  if ((status != 0)) || ! grep -qF "$expected" "$output"; then
    echo "exit status $status; output lacks \"$expected\"" >&2
    rm -f "$output" "$output.peak"
    exit 1
  fi
  cat "$output.peak"
  rm -f "$output" "$output.peak"
}

printf '%-10s %14s %14s\n' read "$short chars" "$long chars"
for kind in "${kinds[@]}"; do
  IFS='|' read -r name before fill last after expected <<<"$kind"
  small=$(run "$before" "$fill" "$last" "$after" "$expected" "$short")
  large=$(run "$before" "$fill" "$last" "$after" "$expected" "$long")
  printf '%-10s %11s KiB %11s KiB\n' "$name" "$small" "$large"
done
