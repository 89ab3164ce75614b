#!/usr/bin/env bash
# Formats a manual page with every warning on; fails if groff says anything.
# Usage: check_manual_page.sh GROFF PAGE
set -euo pipefail
groff=$1
page=$2
warnings=$("$groff" -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
  printf '%s\n' "$warnings" >&2
  exit 1
fi
