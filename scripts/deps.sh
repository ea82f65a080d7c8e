# Shared by ./play and ./test: makes sure the Debian packages the project builds with are installed.
# Sourced, not run.

KORVANE_PACKAGES=(
  build-essential cmake ninja-build pkg-config lintian mold
  libbox2d-dev libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core
  nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  clang-14 libclang-rt-14-dev
  mono-mcs mono-runtime
  xvfb xauth xdotool xdg-utils
  iproute2
  libdbus-1-dev dbus-daemon
)
# The browser build and its test (./test, ./play --web): emcc, its optimizer's parser, the browser,
# apt-get source's unpacker, the page server, the clips' encoder.
KORVANE_WEB_PACKAGES=(emscripten node-acorn chromium dpkg-dev python3 vorbis-tools)

korvane_missing_packages() {
  local p missing=()
  for p in "${KORVANE_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
  done
  echo "${missing[@]}"
}

korvane_install_packages() {
  local missing
  missing=$(korvane_missing_packages)
  if [ -z "$missing" ]; then
    echo "==> Debian packages: all present"
    return 0
  fi
  echo "==> Installing missing Debian packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      sudo="sudo"
    else
      echo "Cannot install packages: not root and no sudo. Run this once, then try again:" >&2
      echo "  apt-get update && apt-get install -y --no-install-recommends $missing" >&2
      return 1
    fi
  fi
  # shellcheck disable=SC2086
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
}
