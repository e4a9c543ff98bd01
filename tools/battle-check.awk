# Checks the fighters of a qv-headless --trace: every line of a battle scene
# carries "step=N", one group "fN=x,y,z,action,hp" per fighter in play,
# "fN=x,y,z,action,hp,mode" for a computer player (mode 2: evading), and
# "view=X", the view's left edge in pixels.
# The counts go by battle steps, not by lines: a frame that runs no step
# (the pause, a results banner) does not age anything, and one that runs
# several traces each on its own line. Flagged, each once per fighter and
# battle:
#   - an action out of range (0 to 255) or a height beyond the stage (over
#     1100 pixels above level 0);
#   - below the floor for 60 steps: a fall into a pit is over in 15; but a
#     hit there lifts the fighter again (the reactions in the air), and
#     hits that keep catching it hold it in the pit for as long as they
#     come, so the count starts again with every hit that takes HP; and
#     the joint move (85), once landed, steers its height by its homing
#     alone with nothing pulling it down, so that a target on the floor
#     beyond a pit may hold it a few pixels under level 0 against the pit's
#     wall, climbing back at a few units a step, until the move ends by
#     itself on its 300th frame: its steps below the floor count apart,
#     flagged at 600 (the move's frames, with room for the hit-stops of its
#     strikes), and the plain count starts when it leaves the move;
#   - out of the map, but for a fighter blown off the screen (39), which
#     flies outside it until it comes back;
#   - frozen: the same place, action and HP for 1200 steps;
#   - stuck in one action, on the ground or in the air: the same action for
#     1200 steps without leaving a box of 16 pixels a side (standing still,
#     walking in place, a body hanging where it stopped); the victory pose
#     waits for the others and is left out, and so does a computer player
#     standing in the view while it evades: it keeps to its safe spot for as
#     long as it goes on choosing to evade (its target out of reach of harm,
#     or the one-in-five draw won again), and the counts start when it stops;
#     beyond the view an evader would not steer at all, and stands flagged;
#   - walking or running without moving for 600 steps (against a wall; a
#     computer player may lean on a pillar for a few seconds while its
#     target stays behind it), or walking half of 1200 steps without leaving
#     a box of 16 pixels a side.
#
# Variables: what (named in each failure), width and depth (the map in
# 1/100 pixel; 0 skips the map test), scenes (the scenes whose lines are
# checked, e.g. "10 11"; empty: every line with fighter groups), results
# (1: the run must reach the results scene 12, and the check ends there),
# keyless (1: the front end's "fight setup ... humans H" lines are read, and
# the human fighters past the first two, whose players press nothing, may
# stand still for good).
# The exit status is 1 when anything was flagged.
function fail(text) { printf "%s: %s\n", what, text; bad = 1 }
function forget(slot) {
  delete last[slot]; delete still[slot]; delete under[slot]; delete hp[slot]; delete wall[slot]; delete lastKey[slot]
  delete bx[slot]; delete by[slot]; delete boxed[slot]; delete walked[slot]; delete told[slot]
  delete act[slot]; delete ax[slot]; delete ay[slot]; delete az[slot]; delete held[slot]; delete stuck[slot]
  delete jointUnder[slot]
}
function near(a, b) { return a - b <= 1600 && b - a <= 1600 }
BEGIN {
  split(scenes, list, " ")
  for (k in list) checked[list[k]] = 1
}
keyless && /^fight setup / {
  for (i = 1; i < NF; ++i) if ($i == "humans") humans = $(i + 1)
  next
}
/^frame / {
  frame = $2
  if (results && $4 == 12) { reached = 1; exit }
  if (scenes != "" && !($4 in checked)) {
    # Out of the battle: the next one starts afresh.
    for (slot in last) forget(slot)
    lastStep = ""
    next
  }
  step = ""; view = ""
  for (i = 5; i <= NF; ++i) if ($i ~ /^step=/) { step = substr($i, 6); break }
  for (i = NF; i > 5; --i) if ($i ~ /^view=/) { view = substr($i, 6) + 0; break }
  if (step == "" || step == lastStep) next
  if (lastStep != "" && step + 0 < lastStep + 0) for (slot in last) forget(slot)
  lastStep = step
  for (slot in last) seen[slot] = 0
  for (i = 1; i <= NF; ++i) {
    if ($i !~ /^f[0-7]=/) continue
    slot = substr($i, 2, 1)
    n = split(substr($i, 4), v, ",")
    x = v[1]; y = v[2]; z = v[3]; a = v[4]
    state = x "," y "," z "," a "," v[5]
    inView = view == "" || (int(x / 100) >= view && int(x / 100) < view + 320)
    evading = n >= 6 && v[6] == 2 && (a == 3 || a == 4 || a == 5) && inView
    seen[slot] = 1
    if (a < 0 || a > 255 || (a != 39 && z < -110000)) fail($i " out of range at frame " frame)
    if (width > 0 && a != 39 && (x < 0 || y < 0 || x >= width || y >= depth))
      fail($i " out of the map at frame " frame)
    hit = (slot in hp) && v[5] + 0 < hp[slot]
    joint = a == 85
    under[slot] = z > 0 && !hit && !joint ? under[slot] + 1 : 0
    if (under[slot] == 60) fail("f" slot " below the floor at " x "," y " for 60 steps by frame " frame)
    jointUnder[slot] = z > 0 && joint ? jointUnder[slot] + 1 : 0
    if (jointUnder[slot] == 600)
      fail("f" slot " below the floor in the joint move at " x "," y " for 600 steps by frame " frame)
    still[slot] = (slot in last) && state == last[slot] && !evading ? still[slot] + 1 : 0
    idle = keyless && slot >= 2 && slot < humans && (a == 3 || a == 4 || a == 5)
    if (still[slot] == 1200 && !idle) {
      fail("f" slot " frozen at " state " for 1200 steps by frame " frame)
      stuck[slot] = 1
    }
    if ((slot in act) && a == act[slot] && near(x, ax[slot]) && near(y, ay[slot]) && near(z, az[slot]) && !evading) {
      ++held[slot]
    } else {
      act[slot] = a; ax[slot] = x; ay[slot] = y; az[slot] = z; held[slot] = 0
      if (still[slot] == 0) stuck[slot] = 0
    }
    if (held[slot] >= 1200 && a != 81 && !idle && !stuck[slot]) {
      fail("f" slot " stuck in action " a " around " ax[slot] "," ay[slot] "," az[slot] " for 1200 steps by frame " frame)
      stuck[slot] = 1
    }
    walking = a == 6 || a == 10
    key = x "," y
    wall[slot] = walking && key == lastKey[slot] ? wall[slot] + 1 : 0
    if (wall[slot] == 600) fail("f" slot " walking against a wall at " key " for 600 steps by frame " frame)
    px = int(x / 100); py = int(y / 100)
    if (!(slot in last) || px < bx[slot] - 8 || px > bx[slot] + 8 || py < by[slot] - 8 || py > by[slot] + 8) {
      bx[slot] = px; by[slot] = py; boxed[slot] = 0; walked[slot] = 0; told[slot] = 0
    }
    ++boxed[slot]
    if (walking) ++walked[slot]
    if (boxed[slot] >= 1200 && walked[slot] * 2 >= boxed[slot] && !told[slot]) {
      fail("f" slot " pacing in place around pixel " bx[slot] "," by[slot] " for " boxed[slot] " steps by frame " frame)
      told[slot] = 1
    }
    last[slot] = state; lastKey[slot] = key; hp[slot] = v[5] + 0
  }
  # A fighter out of play starts afresh if it comes back.
  for (slot in seen) if (!seen[slot]) { forget(slot); delete seen[slot] }
}
END {
  if (results && !reached) fail("no results within " frame " frames")
  exit bad
}
