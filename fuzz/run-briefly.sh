#!/bin/sh
# Builds the fuzz targets with clang and runs each one over its seed corpus
# for a short while: SECONDS per target (default 30). Fails on the first
# target that finds a crash, a leak or undefined behaviour.
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-30}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQV_FUZZ=ON >/dev/null
ninja -C build-fuzz
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  work=$(mktemp -d)
  cp fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
  echo "fuzzing $name for ${seconds}s"
  status=0
  ./build-fuzz/"$name" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/$name-" "$work" >"build-fuzz/$name.log" 2>&1 || status=$?
  tail -n 2 "build-fuzz/$name.log"
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    echo "$name failed (status $status); see build-fuzz/$name.log"
    exit 1
  fi
done
