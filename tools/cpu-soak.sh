#!/bin/sh
# Battles of eight computer players of level 3 in four teams, with eight
# weapons and the floor items of knock-outs, on every generated stage, each
# run by qv-headless --battle --trace --until-results to its results, as many
# at once as there are cores (QV_JOBS). Each is checked for:
#   - its results within FRAMES frames and a run that ends by itself with
#     status 0 (a sanitizer build stops at its first report with an error);
#   - every fighter's action in range (0 to 255) and its height within the
#     stage (up to 1100 pixels above level 0);
#   - nobody below the floor for 60 steps: a fall into a pit is over in 15;
#   - nobody out of the map, but for a fighter blown off the screen (39),
#     which flies outside it until it comes back;
#   - nobody frozen: the same place, action and HP for 1200 steps;
#   - nobody pacing in place: walking or running without moving for 600
#     steps (against a wall; a computer player may lean on a pillar for a
#     few seconds while its target stays behind it), or walking half of 1200
#     steps without leaving a box of 16 by 16 pixels.
#
#   tools/cpu-soak.sh BUILD_DIR [FRAMES] [SEEDS]
#
# FRAMES (default 12000) bounds each battle, the 120 frames of the fight
# start included; SEEDS defaults to "1 2". Over 192 battles (seeds 1 to 16)
# the results came after 812 to 7198 frames, 3731 on average; the default
# (24 battles, 118000 frames) takes three to four minutes under the
# sanitizers on two cores.
set -eu

# One battle: tools/cpu-soak.sh --battle BUILD_DIR FRAMES STAGE SEED
if [ "${1:-}" = "--battle" ]; then
  BUILD="$2" FRAMES="$3" stage="$4" seed="$5"
  HEADLESS="$BUILD/qv-headless"
  DATA="${QV_SOAK_DATA:-$BUILD/data}"
  what="stage $stage seed $seed"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The map's size in cells, as the program loads it.
  if ! "$HEADLESS" --data "$DATA" --stage "$stage" "$work/stage.png" >"$work/size" 2>&1; then
    echo "cpu-soak: $what: the stage does not load"
    cat "$work/size"
    exit 1
  fi
  size=$(sed -n 's/^stage [0-9]*: \([0-9]*\)x\([0-9]*\) cells.*/\1 \2/p' "$work/size")
  {
    echo "stage $stage"
    echo "seed $seed"
    echo "items"
    echo "weapons 8"
    for i in 0 1 2 3 4 5 6 7; do echo "fighter $i $((i / 2)) cpu 3"; done
  } >"$work/battle.txt"
  status=0
  timeout $((FRAMES / 100 + 60)) "$HEADLESS" --data "$DATA" --battle "$work/battle.txt" \
    --frames "$FRAMES" --trace --until-results >"$work/trace" 2>"$work/err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "cpu-soak: $what: exit status $status (124: hang)"
    tail -20 "$work/err"
    exit 1
  fi
  awk -v what="$what" -v size="$size" '
    function fail(text) { printf "cpu-soak: %s: %s\n", what, text; bad = 1 }
    BEGIN { split(size, s, " "); width = s[1] * 800; depth = s[2] * 800 }
    /^frame / {
      frame = $2
      if ($4 == 12) { results = 1; exit }
      for (slot in seen) seen[slot] = 0
      for (i = 1; i <= NF; ++i) {
        if ($i !~ /^f[0-7]=/) continue
        slot = substr($i, 2, 1)
        state = substr($i, 4)
        split(state, v, ",")
        x = v[1]; y = v[2]; z = v[3]; a = v[4]
        if (!(slot in seen)) last[slot] = ""
        seen[slot] = 1
        if (a < 0 || a > 255 || (a != 39 && z < -110000)) fail($i " out of range at frame " frame)
        if (a != 39 && (x < 0 || y < 0 || x >= width || y >= depth)) fail($i " out of the map at frame " frame)
        under[slot] = z > 0 ? under[slot] + 1 : 0
        if (under[slot] == 60) fail("f" slot " below the floor at " x "," y " for 60 steps by frame " frame)
        still[slot] = state == last[slot] ? still[slot] + 1 : 0
        if (still[slot] == 1200) fail("f" slot " frozen at " state " for 1200 steps by frame " frame)
        walking = a == 6 || a == 10
        key = x "," y
        wall[slot] = walking && key == lastKey[slot] ? wall[slot] + 1 : 0
        if (wall[slot] == 600) fail("f" slot " walking against a wall at " key " for 600 steps by frame " frame)
        px = int(x / 100); py = int(y / 100)
        if (last[slot] == "" || px < bx[slot] - 8 || px > bx[slot] + 8 || py < by[slot] - 8 || py > by[slot] + 8) {
          bx[slot] = px; by[slot] = py; boxed[slot] = 0; walked[slot] = 0; told[slot] = 0
        }
        ++boxed[slot]
        if (walking) ++walked[slot]
        if (boxed[slot] >= 1200 && walked[slot] * 2 >= boxed[slot] && !told[slot]) {
          fail("f" slot " pacing in place around pixel " bx[slot] "," by[slot] " for " boxed[slot] " steps by frame " frame)
          told[slot] = 1
        }
        last[slot] = state; lastKey[slot] = key
      }
      # A fighter out of play starts afresh if it comes back.
      for (slot in seen) if (!seen[slot]) { delete seen[slot]; under[slot] = still[slot] = wall[slot] = 0 }
    }
    END {
      if (!results) fail("no results within " frame " frames")
      exit bad
    }' "$work/trace"
  exit
fi

BUILD="${1:?usage: tools/cpu-soak.sh BUILD_DIR [FRAMES] [SEEDS]}"
FRAMES="${2:-12000}"
SEEDS="${3:-1 2}"
JOBS="${QV_JOBS:-$(nproc)}"
stages=""
for map in "$BUILD"/data/Stage/Stage[0-9][0-9].dat; do
  [ -e "$map" ] || continue
  n=${map##*/Stage}
  n=${n%.dat}
  stages="$stages ${n#0}"
done
[ -n "$stages" ] || { echo "cpu-soak: no stages in $BUILD/data/Stage"; exit 1; }
# The battles run in a copy of the data: each writes "QV.ini" as it ends,
# and the tests of a later run read the generated one.
QV_SOAK_DATA=$(mktemp -d)
export QV_SOAK_DATA
trap 'rm -rf "$QV_SOAK_DATA"' EXIT
cp -R "$BUILD/data/." "$QV_SOAK_DATA"
start=$(date +%s)
failed=0
for stage in $stages; do
  for seed in $SEEDS; do echo "$stage $seed"; done
done | xargs -P "$JOBS" -n 2 "$0" --battle "$BUILD" "$FRAMES" || failed=1
if [ "$failed" -eq 0 ]; then
  echo "cpu-soak: every stage fought to its results clean, seeds $SEEDS, in $(($(date +%s) - start)) s"
fi
exit "$failed"
