#!/bin/sh
# Battles of eight computer players in four teams on every generated stage,
# run by qv-headless --battle with --trace, each checked for:
#   - the run ending on its own within a time limit (no hang) and with
#     status 0 (a sanitizer build stops at its first report with an error);
#   - every fighter's state in range (action 0 to 255, position not negative,
#     height within the stage);
#   - no fighter stuck: walking or running without moving for 300 steps
#     (against a wall), or below the floor for 120 steps (in a pit).
#
#   tools/cpu-soak.sh BUILD_DIR [FRAMES_PER_STAGE] [SEEDS]
#
# The defaults (1200 frames, seeds 1 and 2) take a few minutes under the
# sanitizers. One simulated hour per stage is 212000 frames:
#   tools/cpu-soak.sh build 212000 1
set -eu
BUILD="${1:?usage: tools/cpu-soak.sh BUILD_DIR [FRAMES] [SEEDS]}"
FRAMES="${2:-1200}"
SEEDS="${3:-1 2}"
HEADLESS="$BUILD/qv-headless"
DATA="$BUILD/data"
LIMIT=$((FRAMES / 100 + 60))  # seconds, generous for a sanitizer build
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
stages=$(ls "$DATA/Stage" | sed -n 's/^Stage\([0-9][0-9]\)\.dat$/\1/p')
[ -n "$stages" ] || { echo "cpu-soak: no stages in $DATA/Stage"; exit 1; }
for stage in $stages; do
  for seed in $SEEDS; do
    file="$work/s$stage-$seed.txt"
    {
      echo "stage $(expr "$stage" + 0)"
      echo "seed $seed"
      for i in 0 1 2 3 4 5 6 7; do echo "fighter $i $((i / 2)) cpu 1"; done
    } >"$file"
    status=0
    timeout "$LIMIT" "$HEADLESS" --data "$DATA" --battle "$file" --frames "$FRAMES" --trace \
      >"$work/trace" 2>"$work/err" || status=$?
    if [ "$status" -ne 0 ]; then
      echo "cpu-soak: stage $stage seed $seed: exit status $status (124: hang)"
      tail -20 "$work/err"
      failed=1
      continue
    fi
    if ! awk -v what="stage $stage seed $seed" '
      /^frame / {
        for (i = 1; i <= NF; ++i) {
          if ($i !~ /^f[0-7]=/) continue
          slot = substr($i, 2, 1)
          split(substr($i, 4), v, ",")
          x = v[1]; y = v[2]; z = v[3]; a = v[4]
          if (a < 0 || a > 255 || x < 0 || y < 0 || z < -110000 || z > 110000) {
            printf "cpu-soak: %s: %s out of range at %s\n", what, $i, $2; bad = 1
          }
          key = x "," y
          if ((a == 6 || a == 10) && key == last[slot]) still[slot]++; else still[slot] = 0
          last[slot] = key
          if (still[slot] == 300) { printf "cpu-soak: %s: f%s stuck against a wall at %s from frame %d\n", what, slot, key, $2 - 300; bad = 1 }
          if (z > 0) under[slot]++; else under[slot] = 0
          if (under[slot] == 120) { printf "cpu-soak: %s: f%s below the floor at %s from frame %d\n", what, slot, key, $2 - 120; bad = 1 }
        }
      }
      END { exit bad }' "$work/trace"; then
      failed=1
    fi
  done
done
[ "$failed" -eq 0 ] && echo "cpu-soak: every stage ran clean for $FRAMES frames per seed ($SEEDS)"
exit "$failed"
