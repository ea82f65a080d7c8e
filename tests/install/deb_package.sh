#!/usr/bin/env bash
# deb_package.sh BUILD
# Builds the .deb of BUILD with cpack into a temporary folder, looks into it with dpkg-deb (files,
# dependencies), has lintian report no error, and starts the game unpacked from it.
set -euo pipefail
build=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/korvane-deb-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/korvane_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || fail "cpack made no korvane_*.deb"

dpkg-deb -c "$deb" >"$tmp/listing"
awk '{print $6}' "$tmp/listing" >"$tmp/files"
for f in ./usr/games/korvane ./usr/games/korvane-save ./usr/games/korvane-levels \
         ./usr/share/korvane/levels/000.json ./usr/share/korvane/scene/game.json \
         ./usr/share/korvane/audio/clips.json ./usr/share/korvane/audio/Background.wav \
         ./usr/share/applications/korvane.desktop \
         ./usr/share/icons/hicolor/48x48/apps/korvane.png ./usr/share/icons/hicolor/scalable/apps/korvane.svg \
         ./usr/share/man/man6/korvane.6.gz ./usr/share/doc/korvane/copyright ./usr/share/doc/korvane/changelog.gz; do
  grep -qxF "$f" "$tmp/files" || fail "$f is not in the package"
done
# Debian keeps games in /usr/games; /usr/bin links to them, for root's PATH.
for p in korvane korvane-save korvane-levels; do
  grep -qxF "./usr/bin/$p -> ../games/$p" <(awk '{print $6, $7, $8}' "$tmp/listing") || fail "/usr/bin/$p is no link to ../games/$p"
done

dpkg-deb -I "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libcurl4 fonts-dejavu-core; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

# lintian exits 1 on error tags (warnings are shown, not failed on), 2 when it cannot run.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1; then
  cat "$tmp/lintian.log"
  fail "lintian reports errors or could not run"
fi
grep -v 'root privileges' "$tmp/lintian.log" || true

# Unpacked as dpkg would, the game takes its data from /usr/share/korvane beside /usr/games.
dpkg-deb -x "$deb" "$tmp/root"
out=$("$tmp/root/usr/games/korvane" --headless --frames 60 --loopback-services --data-dir "$tmp/save" 2>&1) || { echo "$out"; fail "the packaged game failed"; }
grep -qF "Game data: $tmp/root/usr/share/korvane (beside the program)" <<<"$out" || { echo "$out"; fail "the packaged game did not find its data"; }
echo "package $(basename "$deb") is complete"
