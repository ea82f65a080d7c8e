#!/usr/bin/env bash
# The page's clips: every WAV of a desktop build's audio folder as Ogg Vorbis (the engine's page build
# decodes it), and the clip table pointing at them. A tenth of the bytes to download, music included.
#   scripts/web/compress-clips.sh IN-FOLDER OUT-FOLDER
set -euo pipefail
in=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
for f in "$in"/*.wav; do
  # Quality 3: about 110 kbit/s for the stereo music.
  oggenc -Q -q 3 -o "$out/$(basename "${f%.wav}").ogg" "$f"
done
sed 's/\.wav"/.ogg"/g' "$in/clips.json" >"$out/clips.json"
