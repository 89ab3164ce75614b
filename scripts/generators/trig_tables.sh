#!/usr/bin/env bash
# Writes ballistics/trigonometry_tables.inc, the constants of the model's
# sine, cosine and arc tangent, from MPFR (apt-get install libmpfr-dev).
set -euo pipefail
cd "$(dirname "$0")/../.."
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"${CC:-cc}" -O1 -o "$work/trig_tables" scripts/generators/trig_tables.c -lmpfr -lgmp
"$work/trig_tables" >"$work/tables.inc"
clang-format "$work/tables.inc" --assume-filename=ballistics/trigonometry_tables.cpp >ballistics/trigonometry_tables.inc
