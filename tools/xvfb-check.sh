#!/bin/sh
# The real qv in a real X window: started under Xvfb on SDL's x11 driver,
# photographed from outside the program, compared with the headless host's
# picture of the title at the zoom "QV.ini" sets, then closed as a window
# manager closes a window (WM_DELETE_WINDOW), which must end it with status 0.
#
#   tools/xvfb-check.sh [BUILD_DIR]     (default: build)
#
# Needs Xvfb, xdotool, ImageMagick, xprop and xwininfo, a C compiler and
# Xlib's headers (tools/deps.sh: QV_XVFB_PACKAGES). The last screenshot is
# kept as BUILD_DIR/xvfb-shot.png.
set -eu
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)
tools=$(pwd)/tools
TIMEOUT="${QV_XVFB_TIMEOUT:-30}"  # seconds for each wait

work=$(mktemp -d)
xvfb_pid=""
qv_pid=""
cleanup() {
  if [ -n "$qv_pid" ] && kill -0 "$qv_pid" 2>/dev/null; then kill -KILL "$qv_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "xvfb check: $*" >&2
  if [ -s "$work/qv.log" ]; then
    echo "-- qv's output:" >&2
    cat "$work/qv.log" >&2
  fi
  exit 1
}

# Waits until the command succeeds, polling; false after TIMEOUT seconds.
wait_for() {
  tries=$((TIMEOUT * 10))
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}
qv_runs() { kill -0 "$qv_pid" 2>/dev/null; }
qv_ready() { [ -e "$work/ready" ] || ! qv_runs; }
qv_gone() { ! qv_runs; }
display_up() { [ -s "$work/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

cc -O2 -o "$work/x11-close-request" "$tools/x11-close-request.c" -lX11

# Two copies of the data: qv and qv-headless each write "QV.ini" as they end.
cp -R "$build/data" "$work/data"
cp -R "$build/data" "$work/reference-data"
zoom=$(sed -n 's/^Zoom *= *\([0-9][0-9]*\).*/\1/p' "$work/data/QV.ini" | head -n 1)
[ -n "$zoom" ] || fail "no Zoom in the generated QV.ini"
want_w=$((320 * zoom))
want_h=$((240 * zoom))

# The title as the headless host draws it, long after the opening demo and
# the wipe into the title have ended, scaled as the window scales it.
"$build/qv-headless" --data "$work/reference-data" --frames 900 --shot "$work/headless.png" >/dev/null
convert "$work/headless.png" -sample "${want_w}x${want_h}!" "$work/reference.png"

# A screen large enough for the zoom, on the first free display number.
Xvfb -displayfd 3 -screen 0 "$((want_w + 256))x$((want_h + 192))x24" -nolisten tcp \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for display_up || fail "Xvfb did not start"
[ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY

touch "$work/started"
(
  cd "$work/data"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy QV_READY_FILE="$work/ready" exec "$build/qv"
) >"$work/qv.log" 2>&1 &
qv_pid=$!

# The frame loop runs once qv has presented its first frames.
wait_for qv_ready || fail "qv presented no frames within ${TIMEOUT}s"
qv_runs || fail "qv ended before it presented any frame"

window=$(xdotool search --onlyvisible --pid "$qv_pid" | head -n 1)
[ -n "$window" ] || fail "qv runs but shows no window"
geometry=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$geometry" = "${want_w}x${want_h}" ] ||
  fail "the window is $geometry, not ${want_w}x${want_h} (Zoom $zoom)"

# The icon the window carries: 32x32 from the data, its corner see-through
# and its face opaque (_NET_WM_ICON holds width, height, then ARGB pixels).
icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON |
  awk -F' = ' '{ n = split($2, v, ", "); opaque = 0
                 for (i = 3; i <= n; ++i) if (v[i] + 0 >= 4278190080) ++opaque
                 print v[1] "x" v[2], (v[3] + 0 < 16777216 ? "clear" : "solid"), opaque }')
case "$icon" in
  "32x32 clear "*) [ "${icon##* }" -gt 256 ] || fail "the window icon is nearly empty ($icon)" ;;
  *) fail "the window has no icon from Graphic\\Icon.bmp (_NET_WM_ICON: $icon)" ;;
esac

# The picture, taken from outside, until it shows the title as the headless
# host draws it (the title opens after the opening demo and a wipe).
lit_fraction() {
  convert "$1" -channel RGB -separate -evaluate-sequence Max -threshold 12.5% -format '%[fx:mean]' info:
}
differing() {
  compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 || true
}
shows_title() {
  qv_runs || return 0
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  size=$(identify -format '%wx%h' "$work/shot.png")
  [ "$size" = "${want_w}x${want_h}" ] || return 1
  diff=$(differing "$work/shot.png" "$work/reference.png")
  awk -v d="$diff" -v n="$((want_w * want_h))" 'BEGIN { exit !(d ~ /^[0-9.e+]+$/ && d <= n / 1000) }'
}
reference_lit=$(lit_fraction "$work/reference.png")
awk -v l="$reference_lit" 'BEGIN { exit !(l >= 0.5) }' ||
  fail "the headless title is dark ($reference_lit lit): nothing to compare with"
shown=0
wait_for shows_title && shown=1
[ -e "$work/shot.png" ] && cp "$work/shot.png" "$build/xvfb-shot.png"
qv_runs || fail "qv ended while showing the title"
[ "$shown" = 1 ] || fail "after ${TIMEOUT}s the window (${size:-no picture}) still differs from the headless title in ${diff:-all} pixels; see $build/xvfb-shot.png"
lit=$(lit_fraction "$work/shot.png")
awk -v l="$lit" 'BEGIN { exit !(l >= 0.5) }' || fail "the window is dark ($lit lit)"

# Closed as a window manager closes it; qv must end by itself, cleanly.
"$work/x11-close-request" "$window"
wait_for qv_gone || fail "qv still runs ${TIMEOUT}s after its window was asked to close"
status=0
wait "$qv_pid" || status=$?
qv_pid=""
[ "$status" -eq 0 ] || fail "qv exited with $status after its window was asked to close"
[ -n "$(find "$work/data" -name QV.ini -newer "$work/started")" ] || fail "qv ended without writing QV.ini"
echo "xvfb check: window ${geometry} at Zoom ${zoom}, ${lit} lit, the headless title to ${diff} pixels;" \
  "icon ${icon%% *}; closed on request with status 0"
