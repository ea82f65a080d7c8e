#!/usr/bin/env bash
# help_matches_readme.sh KORVANE README
# The switches `korvane --help` prints and those of the README's "Command line" block are the same set,
# so the manual page (made from --help) and the README tell a player the same.
set -euo pipefail
help=$("$1" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
readme=$(awk '/^## Command line/{on=1; next} on && /^```/{n++; if (n==2) exit; next} on && n==1' "$2" |
         grep -o -- '--[a-z][a-z-]*' | sort -u)
if [ "$help" != "$readme" ]; then
  echo "--help and the README's command line differ (< only in --help, > only in the README):"
  diff <(echo "$help") <(echo "$readme") || true
  exit 1
fi
echo "$(echo "$help" | wc -l) switches, the same in both"
