#!/bin/sh
# Runs of the whole program on made-up keys: qv-headless --random-input SEED
# presses both players' keys at random, with bursts of A, leaning toward the
# mode of the mode select that the seed picks (story, battle, survival,
# tournament and configuration in turn for seeds 5k, 5k + 1, ...), with F3
# and F4 on the title now and then. Each run, in a copy of the data, fails
# on:
#   - a run that does not end by itself with status 0 within its time (a
#     sanitizer build stops at its first report with an error);
#   - anything on stderr: a message box the game would show, a report, or
#     a save the game does not load at the end of the run;
#   - a fighter frozen or stuck in one action in a fight, as
#     tools/battle-check.awk flags it (the human fighters whose players
#     press no keys may stand);
#   - a screen other than the fight, the profile entry and the team edit
#     (which wait for the keys that spell a name or a line-up) showing the
#     same picture for 20000 frames while keys are pressed.
#
#   tools/random-play.sh BUILD_DIR [FRAMES] [SEEDS]
#
# FRAMES (default 24000) per run; SEEDS defaults to "1 2 3". The runs go
# side by side, as many at once as there are cores (QV_JOBS).
set -eu
CHECK="$(cd "$(dirname "$0")" && pwd)/battle-check.awk"

# One run: tools/random-play.sh --run BUILD_DIR FRAMES SEED
if [ "${1:-}" = "--run" ]; then
  BUILD="$2" FRAMES="$3" seed="$4"
  what="random-play: seed $seed"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/data"
  cp -R "$BUILD/data/." "$work/data"
  status=0
  timeout $((FRAMES / 40 + 120)) "$BUILD/qv-headless" --data "$work/data" --random-input "$seed" \
    --frames "$FRAMES" --trace >"$work/trace" 2>"$work/err" || status=$?
  bad=0
  if [ "$status" -ne 0 ]; then
    echo "$what: exit status $status (124: hang)"
    bad=1
  fi
  if [ -s "$work/err" ]; then
    echo "$what: on stderr:"
    head -20 "$work/err" | sed 's/^/  /'
    bad=1
  fi
  awk -v what="$what" -v scenes="10 11" -v keyless=1 -f "$CHECK" "$work/trace" || bad=1
  awk -v what="$what" '
    /^frame / {
      scene = $4; picture = ""
      for (i = NF; i > 4; --i) if ($i ~ /^picture=/) { picture = substr($i, 9); break }
      seen[scene] = 1
      if (scene == 11 || scene == 13 || scene == 22 || picture != last || scene != lastScene) {
        same = 0
      } else if ($NF == "keys" && ++same == 20000) {
        printf "%s: scene %d shows the same picture for 20000 frames of keys by frame %d\n", what, scene, $2
        bad = 1
      }
      last = picture; lastScene = scene
    }
    END {
      n = 0
      for (s in seen) list[++n] = s + 0
      for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (list[j] < list[i]) { t = list[i]; list[i] = list[j]; list[j] = t }
      text = ""
      for (i = 1; i <= n; ++i) text = text " " list[i]
      printf "scenes%s\n", text >"/dev/stderr"
      exit bad
    }' "$work/trace" 2>"$work/scenes" || bad=1
  [ "$bad" -ne 0 ] || echo "$what: clean over $FRAMES frames, $(cat "$work/scenes")"
  exit "$bad"
fi

BUILD="${1:?usage: tools/random-play.sh BUILD_DIR [FRAMES] [SEEDS]}"
FRAMES="${2:-24000}"
SEEDS="${3:-1 2 3}"
JOBS="${QV_JOBS:-$(nproc)}"
start=$(date +%s)
failed=0
for seed in $SEEDS; do echo "$seed"; done | xargs -P "$JOBS" -n 1 "$0" --run "$BUILD" "$FRAMES" || failed=1
if [ "$failed" -eq 0 ]; then
  echo "random-play: every run clean, seeds $SEEDS, $FRAMES frames each, in $(($(date +%s) - start)) s"
fi
exit "$failed"
