#!/usr/bin/env bash
# Builds the browser version into build/web/app (index.html, korvane.js, .wasm, .data, .worker.js).
# The libraries come from scripts/web/deps.sh's cache; the clips from the desktop build named by
# $KORVANE_WEB_CLIPS_FROM (default build/release), whose korvane_audio_assets target is built first.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/web/deps.sh
# Debian's emcc runs its optimizer with the system's node; acorn comes from Debian's node-acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
desktop=${KORVANE_WEB_CLIPS_FROM:-build/release}
if [ ! -f "$desktop/build.ninja" ]; then
  cmake -S . -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$desktop" --target korvane_audio_assets >/dev/null
prefix=$(korvane_web_build_deps)
echo "==> Building (browser) in build/web"
emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKORVANE_WEB_PREFIX="$prefix" -DKORVANE_WEB_AUDIO="$(cd "$desktop" && pwd)/audio" >/dev/null
cmake --build build/web --target korvane -j "${KORVANE_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}"
