#!/bin/sh
# Builds the fuzz targets with clang and runs each one over its seed corpus
# for a short while: SECONDS per target (default 30).
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQV_FUZZ=ON >/dev/null
ninja -C build-fuzz -j4
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  work=$(mktemp -d)
  cp fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  ./build-fuzz/"$name" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 "$work"
  rm -rf "$work"
done
