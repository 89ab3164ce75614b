# The sessions that another build of the program must print byte for byte
# as this machine's own: every transcript, seeded sessions through every
# feature and long Artillery Tables at the extremes. Sourced by the checks
# that compare builds (cross_check.sh, windows_check.sh); each defines
#   compare NAME INPUT [ARGUMENT...]
# to run one session through both programs, and keeps its own tally.
#
# Usage: compare_every_session SESSIONS WORK
#   SESSIONS: how many seeded sessions; WORK: a folder for the inputs.
# Sets transcripts (how many there are) and tables (their list).

compare_every_session() {
  local sessions=$1 work=$2 input name seed table elevation velocity varied step
  local -a arguments
  transcripts=0
  for input in tests/transcripts/*.in; do
    name=${input%.in}
    arguments=()
    [ -f "$name.args" ] && read -ra arguments <"$name.args"
    compare "transcript ${name##*/}" "$input" "${arguments[@]}"
    transcripts=$((transcripts + 1))
  done

  # Each seed draws other targets, aliens and creatures for the same answers.
  for ((seed = 1; seed <= sessions; seed++)); do
    scripts/test_drivers/long_session.sh 1 basic artillery target alien monster >"$work/session.in"
    compare "session --seed $seed" "$work/session.in" --seed "$seed"
  done

  # Tables of 100,000 rows from the smallest steps and velocities to the
  # largest: option 2, the elevation, the velocity, the rows, what varies
  # (1 the elevation, 2 the velocity) and its step, then the end of input.
  tables=(
    "0.0137 700 1 0.0137"
    "0.5 1e-200 1 0.0001"
    "1 1e303 1 1e-10"
    "89.99 1e150 1 0.0137"
    "45 1e-200 2 0.0137"
    "30 1 2 1e300"
    "60 1e303 2 1e298"
    "89.999 0.0137 2 0.0137"
  )
  for table in "${tables[@]}"; do
    read -r elevation velocity varied step <<<"$table"
    printf '2\n%s\n%s\n100000\n%s\n%s\n' "$elevation" "$velocity" "$varied" "$step" >"$work/table.in"
    compare "table $table" "$work/table.in"
  done
}
