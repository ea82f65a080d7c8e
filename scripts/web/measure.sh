#!/usr/bin/env bash
# Sizes and boot time of the browser build in build/web/app (scripts/web/build.sh makes it): what a
# server sends (gzip -6, as scripts/web/serve.py does) and the time from opening the page to the home
# screen in headless Chromium, three runs on a fresh profile each (so nothing comes from a cache).
set -euo pipefail
cd "$(dirname "$0")/../.."
app=build/web/app
total=0
for f in index.html korvane.js korvane.worker.js korvane.wasm korvane.data; do
  raw=$(stat -c %s "$app/$f")
  gz=$(gzip -6 -c "$app/$f" | wc -c)
  total=$((total + gz))
  printf '%-18s %10d bytes, %10d gzip\n' "$f" "$raw" "$gz"
done
printf '%-18s %10s        %10d gzip (%.1f MB)\n' "download" "" "$total" "$(awk "BEGIN { print $total / 1048576 }")"
out=$(mktemp -d)
for run in 1 2 3; do
  node tests/web/drive.mjs --app "$app" --out "$out/$run" --measure 1 >/dev/null || { cat "$out/$run/log.txt"; exit 1; }
  grep -o 'home screen after .*' "$out/$run/log.txt"
done
rm -rf "$out"
