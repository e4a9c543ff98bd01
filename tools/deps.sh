# Installs the Debian packages the build needs, when any is missing.
# Sourced by tools/play and tools/test.
qv_install_deps() {
  local packages="build-essential cmake ninja-build ccache pkg-config libsdl2-dev libpng-dev
    libfreetype-dev fonts-misaki libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev"
  local missing=""
  for p in $packages; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing
  fi
}
