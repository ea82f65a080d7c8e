# Shared by ./play --web and ./test: builds the browser versions of the libraries the game links,
# from Debian's own source packages at the versions the desktop build uses, with emcc.
# Sourced, not run. Results are cached outside the source tree, keyed by version, so a second run
# builds nothing: $KORVANE_WEB_CACHE (default ~/.cache/korvane-web).

KORVANE_WEB_CACHE=${KORVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/korvane-web}
# Configure answers known in advance (probes/NAME-VERSION-emcc-EMCC.cmake), kept beside this file.
KORVANE_WEB_PROBES=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/probes

# Debian source package and the desktop -dev package whose installed version it must match.
KORVANE_WEB_SOURCES=(
  "libsdl2:libsdl2-dev"
  "freetype:libfreetype-dev"
  "libsdl2-ttf:libsdl2-ttf-dev"
  "box2d:libbox2d-dev"
)

korvane_web_suite_sources() {
  # apt-get source needs deb-src lines for the suites the binaries came from.
  local list=/etc/apt/sources.list.d/korvane-deb-src.sources
  if apt-get source --print-uris libsdl2 >/dev/null 2>&1; then return 0; fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "==> Adding deb-src entries for $codename to $list"
  $sudo tee "$list" >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
}

korvane_web_installed_version() {
  dpkg-query -W -f='${Version}' "$1" 2>/dev/null
}

# Fetches one source package at the given version and unpacks it; prints the unpacked folder.
korvane_web_fetch() {
  local src=$1 version=$2 dir="$KORVANE_WEB_CACHE/src/$1-$2"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q --download-only "$src=$version" >&2 &&
      dpkg-source -x ./*.dsc tree >&2) || return 1
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

# Writes what a configured build found (its check results) as a CMake initial cache: with it a later
# configure of the same library and emcc skips those checks, each of which is a compile and link.
korvane_web_write_probes() {
  # build-dir out-file
  { echo "# What this library's configure finds with this emcc, so a fresh build skips its checks (one compile"
    echo "# and link each): scripts/web/deps.sh passes it with -C for this version and emcc only. Written by"
    echo "# korvane_web_write_probes (scripts/web/deps.sh) from a configure without it."
    grep -E '^(HAVE_|LIBC_|STDC_HEADERS)[A-Za-z0-9_]*:INTERNAL=' "$1/CMakeCache.txt" |
      sed -E 's/^([A-Za-z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$2"
}

korvane_web_cmake_lib() {
  # name version source-dir prefix [cmake args...]
  local name=$1 version=$2 srcdir=$3 prefix=$4
  shift 4
  local build="$KORVANE_WEB_CACHE/build/$name-$version"
  local probes="$KORVANE_WEB_PROBES/$name-$version-emcc-$(emcc -dumpversion 2>/dev/null).cmake" seed=()
  [ -f "$probes" ] && seed=(-C "$probes")
  echo "==> Building $name $version for the browser" >&2
  rm -rf "$build" && mkdir -p "$build"
  # The game is built with threads and exceptions; every object it links must be too.
  emcmake cmake "${seed[@]}" -S "$srcdir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-pthread -fexceptions" -DCMAKE_CXX_FLAGS="-pthread -fexceptions" "$@" >"$build/../$name.log" 2>&1 &&
    { [ -n "${seed[*]}" ] || [ -z "${KORVANE_WEB_WRITE_PROBES-}" ] || korvane_web_write_probes "$build" "$probes"; } &&
    cmake --build "$build" -j "${KORVANE_WEB_JOBS:-2}" >>"$build/../$name.log" 2>&1 &&
    cmake --install "$build" >>"$build/../$name.log" 2>&1 || { echo "see $build/../$name.log" >&2; tail -30 "$build/../$name.log" >&2; return 1; }
  rm -rf "$build"
}

# Builds what is missing; prints the prefix holding include/ and lib/ for all four.
korvane_web_build_deps() {
  local key="" entry src dev v
  for entry in "${KORVANE_WEB_SOURCES[@]}"; do
    src=${entry%%:*} dev=${entry#*:}
    v=$(korvane_web_installed_version "$dev")
    [ -n "$v" ] || { echo "$dev is not installed" >&2; return 1; }
    key+="$src-$v;"
  done
  key+="emcc-$(emcc -dumpversion 2>/dev/null);threads-exceptions-1"
  local prefix="$KORVANE_WEB_CACHE/prefix-$(echo "$key" | sha1sum | cut -c1-12)"
  if [ -f "$prefix/.complete" ]; then echo "$prefix"; return 0; fi
  korvane_web_suite_sources >&2 || return 1
  mkdir -p "$prefix"
  local tree
  for entry in "${KORVANE_WEB_SOURCES[@]}"; do
    src=${entry%%:*} dev=${entry#*:}
    v=$(korvane_web_installed_version "$dev")
    [ -f "$prefix/.done-$src" ] && continue
    tree=$(korvane_web_fetch "$src" "$v") || return 1
    case $src in
      libsdl2)
        korvane_web_cmake_lib "$src" "$v" "$tree" "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
          -DSDL_PTHREADS=ON -DSDL_THREADS=ON -DSDL_TESTS=OFF || return 1 ;;
      freetype)
        korvane_web_cmake_lib "$src" "$v" "$tree" "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
          -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1 ;;
      libsdl2-ttf)
        korvane_web_cmake_lib "$src" "$v" "$tree" "$prefix" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
          -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_INSTALL=ON || return 1 ;;
      box2d)
        korvane_web_cmake_lib "$src" "$v" "$tree" "$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF \
          -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF || return 1 ;;
    esac
    touch "$prefix/.done-$src"
  done
  # Header-only libraries, copied so the browser build never sees the host's /usr/include.
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann /usr/include/stb "$prefix/include/"
  touch "$prefix/.complete"
  echo "$prefix"
}
