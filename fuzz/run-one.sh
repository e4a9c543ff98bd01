#!/bin/sh
# Runs one built fuzz target over a copy of its seed corpus for SECONDS.
# Usage: fuzz/run-one.sh BUILD_DIR SECONDS NAME. Prints one line, or the end
# of the target's log when it found something.
set -eu
build=$1 seconds=$2 name=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/"$name"/* "$work"/ 2>/dev/null || true
status=0
"$build/$name" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=2048 \
  -artifact_prefix="$build/$name-" "$work" >"$build/$name.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "$name failed (status $status); see $build/$name.log"
  tail -n 30 "$build/$name.log"
  exit 1
fi
echo "$name: $(tail -n 1 "$build/$name.log")"
