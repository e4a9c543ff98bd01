# Installs the Debian packages a command needs, when any is missing.
# Sourced by tools/play and tools/test.

# What building and playing the game needs.
QV_PLAY_PACKAGES="build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libfreetype-dev fonts-misaki"
# What the tests add: GoogleTest, Google Benchmark, clang for the fuzzers, ccache.
QV_TEST_PACKAGES="ccache libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev"
# What the test command's run of qv in an X window adds (tools/xvfb-check.sh):
# the X server, window lookup, screenshots, window properties, and Xlib's
# headers for the close-request helper it builds.
QV_XVFB_PACKAGES="xvfb xdotool imagemagick x11-utils libx11-dev"

qv_install_packages() {
  local missing=""
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing
  fi
}
