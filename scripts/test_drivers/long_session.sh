#!/usr/bin/env bash
# Writes a long scripted session to standard output: ROUNDS passes through
# each named feature, then, when the monster adventure is among them, one
# last hunt that may run to the end of input. The session never quits: it
# ends at the end of input, so a run that prints the farewell has gone out
# of step with its script.
#
# Usage: long_session.sh ROUNDS FEATURE...
#   FEATURE: seeded basic artillery target alien monster
#
# `seeded` is the whole-session transcript games_seeded without its quit:
# with the seed of its .args file (skyquell --seed N) it hits targets, feeds
# aliens, kills monsters and picks up their loot, then returns to the main
# menu. It only plays so while it comes first, before any other draw.
#
# The other blocks are written to consume the same values whatever is
# drawn, so they play the same after it and under any seed: no shot can hit (the
# marshmallows fly at 2 mph while every alien is far away; the monster shots
# go along 180 degrees, away from every creature), and where a random turn
# could leave values over (a hit at target practice, a creature killed at
# once by the wrong weapon) those values are ones the next menu rejects.
# A new block must keep to that: after a fight or target that may end early,
# only values the following menu turns down.
set -euo pipefail

say() { printf '%s\n' "$*"; }

transcripts=$(cd "$(dirname "$0")/../../tests/transcripts" && pwd)

seeded() {
  sed '$d' "$transcripts/games_seeded.in"
}

basic() {
  say 1
  say 1 0 0 3 4                      # distance between two points
  say 2 0 0 -1 -1                    # horizontal angle, below the axis to the left
  say 2 5 5 5 5                      # the same point twice
  say 3 0 90 45 -1 0 60              # distance travelled, after rejected values
  say 4 400 -0.5 90 0 -3 10 0 0      # destination point, after rejected values
  say 1 abc 1 ? 2 - 3 inf 4          # coordinates after words that are not numbers
  say 0 7 -3 x 99999999999           # rejected choices
  say 5
}

artillery() {
  say 2 45 60 3 2 10                 # velocity varied
  say 2 80 100 5 1 5                 # angle varied past 90
  say 2 0 90 45 0 -5 100 0 -1 4 3 0 x 1 0 -2 2.5   # every prompt rejects first
  say 2 45 1000 3 2 500              # rows wider than their fields
  say 2 10 50 120 1 0.75             # a longer table
}

target() {
  say 3
  say 1 90 45 100 n                              # easy: one shot
  say 2 400 90 0 45 0 100 y 180 30 200 y 45 60 150 n   # medium: three shots
  say 3 abc 45 x 10 ? 50 Y 270 89 300 N          # hard: bad words, then Y and N
  say 0 5 x                                      # rejected difficulties
  say 4
}

# One game of the alien defence at Easy: a first alien that sees every kind
# of turn, eight more let go after a radar look and a flash, then a quit.
alienEasy() {
  say 1
  say 2                              # radar
  say 3 1 20 3 2 20                  # left 20, right 20
  say 3 3 0 1 0 30 29.9 3 2 29.9     # rejected direction and shifts
  say 4 29 4 29 4 -30 30 -29.9       # elevation up to the limit, then down
  say 4 -29.9 4 -29.9 4 0            # down to the lower limit
  say 1 1 100                        # flash grenade at full velocity
  say 1 2 1                          # marshmallow at 2 mph
  say 1 0 3 2 0 101 -5 1             # rejected projectile and percentages
  say 0 7 -3 x                       # rejected turns: the alien does not move
  say 5                              # let go
  for _ in 1 2 3 4 5 6 7 8; do
    say 2 1 1 100 5
  done
  say 6                              # quit, with the tenth alien on its way
}

# One game at Hard: three radar looks (the third fails), then turns until
# the first alien gets past on its seventeenth move (its step is still 300),
# then nine aliens let go, which loses the game.
alienHard() {
  say 3
  say 2 2 2
  for _ in 1 2 3 4 5 6 7; do
    say 4 5 3 1 5
  done
  for _ in 1 2 3 4 5 6 7 8 9; do
    say 5
  done
}

alien() {
  say 4
  alienEasy
  alienHard
  say 2 6                            # a game at Medium, quit at once
  say 0 5 x                          # rejected difficulties
  say 4
}

# A hunt that chooses the stake: the vampire takes three missed throws and
# the player dies of the empty stake bag; any other creature kills at once,
# and the main menu then turns down the throws left over.
monsterStake() {
  say 5 abc 5.5 3
  say x 180 0 90 45 90 0 30         # bad words and values at every prompt
  say 180 45 30 180 45 30
  say x                              # the key of the death screen
}

# A hunt that chooses the gun: a werewolf or a zombie takes 25 missed shots.
monsterGun() {
  say 5 0                            # a height of 0
  say 0 4 2                          # rejected weapons, then the gun
  say x
  for _ in $(seq 25); do
    say 180 45 30
  done
  say x
}

# The last hunt: the knife. A ghost takes throws to the end of input.
monsterKnife() {
  say 5 -2 7 x 1
  say x                              # the key of the death screen, if not a ghost
  for _ in $(seq 20); do
    say 180 45 30
  done
}

rounds=$1
shift
for ((round = 0; round < rounds; round++)); do
  for feature in "$@"; do
    case $feature in
      seeded) ((round == 0)) && seeded ;;
      basic) basic ;;
      artillery) artillery ;;
      target) target ;;
      alien) alien ;;
      monster) monsterStake; monsterGun ;;
      *) echo "unknown feature: $feature" >&2; exit 2 ;;
    esac
  done
done
for feature in "$@"; do
  [[ $feature == monster ]] && monsterKnife
done
exit 0
