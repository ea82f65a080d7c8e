#!/usr/bin/env bash
# play_installed.sh BUILD SOURCE_DATA BUILD_AUDIO
# Installs BUILD into a temporary prefix, checks what landed there, then, in a mount namespace where
# SOURCE_DATA and BUILD_AUDIO are empty, plays level 0 with the bot from the installed copy, run from
# outside the checkout. Exit 77 (skipped) when no mount namespace can be made here.
set -euo pipefail
build=$1 source_data=$2 build_audio=$3
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korvane-install-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/korvane bin/korvane-save bin/korvane-levels \
         share/korvane/levels/000.json share/korvane/scene/game.json share/korvane/skeletons/hero.json \
         share/korvane/art/icons.json share/korvane/audio/clips.json \
         share/applications/korvane.desktop share/icons/hicolor/scalable/apps/korvane.svg \
         share/man/man6/korvane.6.gz share/man/man6/korvane-save.6.gz share/man/man6/korvane-levels.6.gz \
         share/doc/korvane/copyright; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for n in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${n}x$n/apps/korvane.png
  [ -s "$png" ] || fail "no ${n}x$n icon"
  # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
  size=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$size" = "${n}x$n" ] || fail "the ${n}x$n icon is $size"
done
# Every clip the table names was made by the build and installed; the recipes stay in the source.
clips=$(grep -o '"[A-Za-z0-9_]*\.wav"' "$prefix/share/korvane/audio/clips.json" | tr -d '"' | sort -u)
[ -n "$clips" ] || fail "the installed clip table names no clip"
for clip in $clips; do
  [ -s "$prefix/share/korvane/audio/$clip" ] || fail "clip $clip is not installed"
done
[ ! -e "$prefix/share/korvane/audio/recipes" ] || fail "the clip recipes are installed"
grep -qx 'Exec=korvane' "$prefix/share/applications/korvane.desktop" || fail "the menu entry does not start korvane"
grep -qx 'Icon=korvane' "$prefix/share/applications/korvane.desktop" || fail "the menu entry has not the icon"

# A mount namespace directly (root), else inside a user namespace (anyone, where the kernel allows).
ns=()
for try in "unshare --mount" "unshare --mount --map-root-user"; do
  if $try sh -c "mount -t tmpfs none '$tmp/prefix/share/doc'" 2>/dev/null; then read -ra ns <<<"$try"; break; fi
done
if [ ${#ns[@]} -eq 0 ]; then
  echo "SKIP: no mount namespace here to hide $source_data"
  exit 77
fi
export tmp prefix source_data build_audio
"${ns[@]}" bash -euo pipefail -c '
  mount -t tmpfs none "$source_data"
  mount -t tmpfs none "$build_audio"
  [ -z "$(ls -A "$source_data")" ] || { echo "FAIL: $source_data is still visible" >&2; exit 1; }
  mkdir -p "$tmp/home" "$tmp/elsewhere"
  cd "$tmp/elsewhere"
  # The save goes where XDG says, not into the prefix or the checkout.
  set +e
  HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg "$prefix/bin/korvane" --headless --level 0 --autoplay --seed 1 --loopback-services \
    >"$tmp/run.log" 2>&1
  code=$?
  set -e
  cat "$tmp/run.log"
  [ "$code" -eq 0 ] || { echo "FAIL: the installed game exited $code" >&2; exit 1; }
  grep -qF "Game data: $prefix/share/korvane (beside the program)" "$tmp/run.log" ||
    { echo "FAIL: the installed game did not take its data from beside itself" >&2; exit 1; }
  grep -q "^Autoplay level 0: win" "$tmp/run.log" || { echo "FAIL: the bot did not win level 0" >&2; exit 1; }
  [ -s "$tmp/xdg/korvane/GameData.bin" ] || { echo "FAIL: no save file in \$XDG_DATA_HOME/korvane" >&2; exit 1; }
  "$prefix/bin/korvane-levels" check | tail -n 1 | grep -q "checked: ok" ||
    { echo "FAIL: the installed levels do not check" >&2; exit 1; }
'
echo "installed game played level 0 from $prefix"
