#!/bin/sh
# Replay playback side by side in one run: the battle engine's speed, the
# recorded battle of qv-bench's BM_ReplayPlayback stepped undrawn, and the
# whole program's, the same recording played by qv-headless --replay FILE
# --fast (the frame loop, the host's clock and the music's work included).
# Each figure is the median of the runs, in battle steps per second; the
# program's is aimed at 0.8 of the engine's or more. The bench counts the CPU
# time its steps take and the program the wall-clock time of its frames, so
# the engine's wall-clock figure is printed too: on a machine busy with other
# work the two clocks part.
#
#   bench/replay-speed.sh BUILD_DIR [RUNS]
#
# RUNS (default 5) is the bench's repetitions and the program's runs.
set -eu

BUILD=$(cd "$1" && pwd)
RUNS="${2:-5}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cp -r "$BUILD/data" "$work/data"

QV_BENCH_DATA="$work/data" QV_BENCH_REPLAY_OUT="$work/Replay.bin" "$BUILD/qv-bench" \
  --benchmark_filter='^BM_ReplayPlayback$' --benchmark_repetitions="$RUNS" \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json >"$work/bench.log" 2>&1
median() {
  sed -n "/\"name\": \"BM_ReplayPlayback_median\"/,/}/s/.*\"$1\": \([0-9.e+]*\).*/\1/p" "$work/bench.json"
}
engine=$(median steps_per_second)
engineWall=$(median real_time)  # microseconds a step
[ -n "$engine" ] && [ -n "$engineWall" ] && [ -s "$work/Replay.bin" ] ||
  { cat "$work/bench.log" >&2; echo "replay-speed: the bench gave no figure" >&2; exit 1; }

# The recording holds 3000 steps; the program plays them after the fight's
# start and returns to the title when they run out.
i=0
while [ "$i" -lt "$RUNS" ]; do
  "$BUILD/qv-headless" --data "$work/data" --replay "$work/Replay.bin" --fast --frames 3300 2>/dev/null |
    sed -n 's/^fast: .* \([0-9][0-9]*\) steps per second$/\1/p' >>"$work/program.txt"
  i=$((i + 1))
done
program=$(sort -n "$work/program.txt" | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }')
[ -n "$program" ] || { echo "replay-speed: qv-headless gave no figure" >&2; exit 1; }

awk -v e="$engine" -v w="$engineWall" -v p="$program" 'BEGIN {
  printf "%-48s %10s\n", "replay playback", "steps/s"
  printf "%-48s %10.0f   aim 100000\n", "engine (qv-bench BM_ReplayPlayback, CPU time)", e
  printf "%-48s %10.0f\n", "engine (the same, wall-clock time)", 1e6 / w
  printf "%-48s %10.0f   %.2f of the engine, aim 0.80 (%.2f of its wall-clock figure)\n",
    "program (qv-headless --replay --fast, wall-clock)", p, p / e, p * w / 1e6
}'
