#!/bin/sh
# Runs each fuzz target over its seed corpus for a short while: SECONDS per
# target (default 30), JOBS targets at a time (default: the core count).
# Fails when any target finds a crash, a leak or undefined behaviour.
#
# With QV_FUZZ_BUILD set to a build tree configured with -DQV_FUZZ=ON (the test
# command's sanitizer tree), the targets are built there; otherwise a tree of
# its own, build-fuzz, is configured with clang for the fuzz targets alone.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${QV_JOBS:-$(nproc)}"
names=$(for src in fuzz/*.cpp; do basename "$src" .cpp; done)
if [ -n "${QV_FUZZ_BUILD:-}" ]; then
  build="$QV_FUZZ_BUILD"
else
  build=build-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQV_FUZZ=ON -DQV_TESTS=OFF -DQV_BENCH=OFF -DQV_SDL=OFF >/dev/null
fi
# shellcheck disable=SC2086
ninja -C "$build" -j "$jobs" $names
echo "$names" | xargs -P "$jobs" -n 1 fuzz/run-one.sh "$build" "$seconds" || { echo "a fuzz target failed"; exit 1; }
