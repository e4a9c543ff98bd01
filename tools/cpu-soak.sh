#!/bin/sh
# Battles of eight computer players in four teams (at level 1, as a battle starts everyone), with eight
# weapons and the floor items of knock-outs, on every generated stage, each
# run by qv-headless --battle --fast --trace --until-results to its results,
# as many at once as there are cores (QV_JOBS). The line-up turns with the
# seed: odd seeds field the special character (kind 1) in a team of its
# own, the special team (kinds 2 and 3) and five ordinary fighters; even
# seeds eight ordinary ones. Every other ordinary fighter gets three skills
# drawn from the seed and the stage (any of the move skills 0 to 72), the
# rest keep their characters' own. Each battle is checked for:
#   - its results within FRAMES frames and a run that ends by itself with
#     status 0 (a sanitizer build stops at its first report with an error);
#   - what tools/battle-check.awk flags: an action out of range or a height
#     beyond the stage, below the floor, out of the map, frozen, stuck in
#     one action (standing still, walking in place or hanging in the air)
#     for 1200 steps, against a wall or pacing in place (a computer player
#     standing in the view while it evades is at its safe spot, not stuck).
#
#   tools/cpu-soak.sh [--pits out|back] BUILD_DIR [FRAMES] [SEEDS]
#
# --pits sets the battles' pit rule ("BlackHoleType"): out (0, the default)
# takes a fighter that falls into a pit out of the battle, back (1) drops it
# back in from above at a random spot of the view, as the settings' own
# default does. FRAMES (default 12000) bounds each battle, the 120 frames of the fight
# start included; SEEDS defaults to "1 2 3 4". The battles draw nothing
# (--fast): under the sanitizers three seeds (36 battles, both line-ups on
# every stage) take the processor time that two seeds took drawn, about
# 90 s on two cores.
set -eu
CHECK="$(cd "$(dirname "$0")" && pwd)/battle-check.awk"
USAGE="usage: tools/cpu-soak.sh [--pits out|back] BUILD_DIR [FRAMES] [SEEDS]"

PITS=out
if [ "${1:-}" = "--pits" ]; then
  [ $# -ge 2 ] || { echo "$USAGE"; exit 2; }
  PITS="$2"
  shift 2
fi
case "$PITS" in
  out) PIT_RULE=0 ;;
  back) PIT_RULE=1 ;;
  *) echo "cpu-soak: --pits takes out or back, not \"$PITS\""; echo "$USAGE"; exit 2 ;;
esac

# One battle: tools/cpu-soak.sh [--pits out|back] --battle BUILD_DIR FRAMES STAGE SEED
if [ "${1:-}" = "--battle" ]; then
  BUILD="$2" FRAMES="$3" stage="$4" seed="$5"
  HEADLESS="$BUILD/qv-headless"
  what="stage $stage seed $seed pits $PITS"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # A battle writes "QV.ini" as it ends: one fought alone does so in a
  # copy, leaving the generated one that the tests read as it was.
  DATA="${QV_SOAK_DATA:-}"
  if [ -z "$DATA" ]; then
    DATA="$work/data"
    cp -R "$BUILD/data" "$DATA"
  fi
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
    echo "terrain 0 $PIT_RULE"
    awk -v stage="$stage" -v seed="$seed" 'BEGIN {
      srand(seed * 100 + stage)
      for (i = 0; i < 8; ++i) {
        kind = ""
        if (seed % 2 == 1 && i == 0) kind = " kind=1"
        if (seed % 2 == 1 && (i == 1 || i == 2)) kind = " kind=" (i + 1)
        skills = ""
        if (kind == "" && i % 2 == 1)
          skills = sprintf(" skills=%d,%d,%d", int(rand() * 73), int(rand() * 73), int(rand() * 73))
        # The special character stands alone: the special team is team 1.
        team = seed % 2 == 1 ? (i == 0 ? 0 : i < 3 ? 1 : 2 + (i - 3) % 2) : int(i / 2)
        printf "fighter %d %d cpu 3%s%s\n", i, team, kind, skills
      }
    }'
  } >"$work/battle.txt"
  status=0
  timeout $((FRAMES / 100 + 60)) "$HEADLESS" --data "$DATA" --battle "$work/battle.txt" \
    --frames "$FRAMES" --fast --trace --until-results >"$work/trace" 2>"$work/err" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "cpu-soak: $what: exit status $status (124: hang)"
    tail -20 "$work/err"
    exit 1
  fi
  set -- $size
  if ! awk -v what="cpu-soak: $what" -v width=$(($1 * 800)) -v depth=$(($2 * 800)) -v results=1 \
      -f "$CHECK" "$work/trace"; then
    echo "cpu-soak: $what: the line-up:"
    sed -n 's/^fighter/  fighter/p' "$work/battle.txt"
    exit 1
  fi
  exit
fi

BUILD="${1:?$USAGE}"
FRAMES="${2:-12000}"
SEEDS="${3:-1 2 3 4}"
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
done | xargs -P "$JOBS" -n 2 "$0" --pits "$PITS" --battle "$BUILD" "$FRAMES" || failed=1
if [ "$failed" -eq 0 ]; then
  echo "cpu-soak: every stage fought to its results clean, pits $PITS, seeds $SEEDS, in $(($(date +%s) - start)) s"
fi
exit "$failed"
