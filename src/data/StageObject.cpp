/*
 * Runs one stage object: its script commands, its movement, its reactions to contacts and its
 * drawing. Init stores the home values, and Reset puts the object back on them and at its home
 * label, so Init has to come first. A tick moves the object, then either fires the triggers that
 * were met or resumes the waiting program. These paths end in Execute, which counts nesting depth
 * and steps in the run state held by the stage. Positions and speeds are in 1/100 pixel, while
 * drawing offsets and ground heights are in whole pixels.
 */
#include "data/StageObject.h"

#include <algorithm>

#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/GraphicSets.h"
#include "data/ScriptVars.h"
#include "data/Stage.h"
#include "data/StageMap.h"
#include "data/StageScriptHost.h"
#include "data/SystemResources.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

namespace {

// Script values wrap as the 32-bit arithmetic they stand for, without the
// undefined behaviour of signed overflow.
int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Stands in while no host is installed, so GetStageScriptHost can return a reference without its
// callers testing for null.
class IdleScriptHost final : public StageScriptHost {};
IdleScriptHost g_idleHost;
StageScriptHost* g_scriptHost = nullptr;  // constant-initialised: the Game installs its own while it is built

}  // namespace

StageScriptHost& GetStageScriptHost() { return g_scriptHost ? *g_scriptHost : g_idleHost; }
// The pointer is not owned: a host must be taken out again with null before it is destroyed.
void SetStageScriptHost(StageScriptHost* host) { g_scriptHost = host; }

// ---- MoveCommand ---------------------------------------------------------------------

void MoveCommand::SetArg(int32_t i, int32_t value, uint8_t variable) {
  if (i < 0 || i >= MOVE_ARG_COUNT) return;
  // Only the low 16 bits are kept, so 70000 becomes 4464.
  args[i] = static_cast<int16_t>(static_cast<uint16_t>(value));
  varFlags[i] = variable;
}

int32_t MoveCommand::GetArg(int32_t i) const {
  if (i < 0 || i >= MOVE_ARG_COUNT) return 0;
  // A flagged argument is an index into ScriptVars, looked up at the time of the call, so it
  // follows later changes of the variable. An index out of range gives 0.
  if (varFlags[i]) return args[i] >= 0 && args[i] < SCRIPT_VAR_COUNT ? ScriptVars[args[i]] : 0;
  return args[i];
}

// ---- set-up ---------------------------------------------------------------------------------

void StageObject::Init(uint8_t type, int32_t x, int32_t y, int32_t z, int32_t homeLabel, int32_t offsetX,
                       int32_t offsetY, int32_t id, uint8_t palette) {
  type_ = type;
  homeX_ = x_ = Wrap(int64_t{x} * 100);
  homeY_ = y_ = Wrap(int64_t{y} * 100);
  homeZ_ = z_ = Wrap(int64_t{z} * 100);
  homeLabel_ = homeLabel;
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = az_ = 0;
  // Offsets stay in pixels, unlike the position, because ScreenPlace adds them after dividing by
  // 100.
  homeOffsetX_ = offsetX_ = offsetX;
  homeOffsetY_ = offsetY_ = offsetY;
  id_ = id;
  homePalette_ = palette;
  // A palette of 255 becomes -1 here, which DrawStageCharFrame takes as no colour table.
  palette_ = static_cast<int8_t>(palette);
  loopCount_ = 0;
  loopReturn_ = 0;
  facingLeft_ = 0;
  hidden_ = 0;
  frozen_ = 0;
}

void StageObject::Reset() {
  // ResumeProgram reads -1 as run from pc_ at once. A positive value counts down and then steps
  // past the waiting command, and 0 rests.
  wait_ = -1;
  active_ = 1;
  pc_ = homeLabel_;
  pattern_ = -1;
  drawMode_ = 0;
  facingLeft_ = 0;
  mirror_ = 0;
  flip_ = 0;
  tileX_ = tileY_ = 0;
  parallax_ = 100;
  profile_ = 0;
  weaponKind_ = 0;
  palette_ = static_cast<int8_t>(homePalette_);
  frameSheet_ = -1;
  shadow_ = 0;
  hidden_ = 0;
  frozen_ = 0;
  x_ = homeX_;
  y_ = homeY_;
  z_ = homeZ_;
  vx_ = vy_ = vz_ = 0;
  ax_ = ay_ = az_ = 0;
  offsetX_ = homeOffsetX_;
  offsetY_ = homeOffsetY_;
  loopCount_ = 0;
  loopTimer_ = 0;
  loopReturn_ = 0;
  glideTicks_ = 0;
  ClearTriggers();
  trapLaunch_ = 0;
  trapRecord_ = TrapRecord{};
  hit_ = HitInfo{};
  std::fill(std::begin(hitCooldowns_), std::end(hitCooldowns_), uint8_t{0});
  defenceScale_ = 0;
  boxKind_ = 0;
  boxes_[0] = boxes_[1] = Rect{};
  depthNear_ = depthFar_ = 0;
}

void StageObject::ClearTriggers() {
  // -1 marks a trigger as unset, because 0 is a valid label.
  for (Trigger& t : triggers_) t.label = -1;
}

// ---- running programs -----------------------------------------------------------------------

void StageObject::Execute(const MoveCommand* block, int32_t count, int32_t blockIndex) {
  if (!stage_) return;
  ScriptRunState& run = stage_->GetRunState();
  // Programs start one another (jumps of groups, blocks, triggers) only so
  // deep; the step budget is shared by the whole nest, so that no script can
  // keep a tick from ending.
  if (run.depth >= MAX_RUN_DEPTH) return;
  // Outside a tick the outermost call gets a fresh budget. Inside one, Tick has set it, and a
  // refill here would let several triggers exceed it.
  if (run.depth == 0 && !run.inTick) run.stepsLeft = MOVE_STEP_CAP;
  ++run.depth;
  if (block) {
    for (int32_t i = 0; i < count; ++i) {
      if (run.stepsLeft <= 0) {
        Halt();
        break;
      }
      --run.stepsLeft;
      const Flow flow = Run(block[i], blockIndex + i, true);
      if (flow == Flow::JUMP) {
        RunProgram();
        break;
      }
      if (flow == Flow::STOP) break;
    }
  } else {
    RunProgram();
  }
  --run.depth;
}

// A stopping command leaves pc_ on itself, and ResumeProgram steps past it when the wait ends.
// After a jump pc_ already holds the target and must not be advanced.
void StageObject::RunProgram() {
  ScriptRunState& run = stage_->GetRunState();
  const MoveCommand* commands = stage_->GetCommands();
  while (pc_ >= 0 && pc_ < stage_->GetCommandCount()) {
    if (run.stepsLeft <= 0) {
      Halt();
      return;
    }
    --run.stepsLeft;
    const Flow flow = Run(commands[pc_], pc_, false);
    if (flow == Flow::STOP) return;
    if (flow == Flow::CONTINUE) ++pc_;
  }
}

// A loop without a stopping command: the object waits for good, unless a
// trigger, a jump from outside or the loop timer moves it again.
void StageObject::Halt() {
  wait_ = 0;
  stage_->NoteRunawayProgram();
}

void StageObject::JumpOrContinue(int32_t target, int32_t index, Flow& flow) {
  // Taken as a real jump, this would run the same command again until the step budget is gone.
  if (target == index) {
    flow = Flow::CONTINUE;  // a jump to itself goes on with the next command
    return;
  }
  pc_ = target;
  flow = Flow::JUMP;
}

void StageObject::JumpTo(int32_t label) {
  if (label < 0) return;
  pc_ = label;
  // Clearing the loop state keeps an old loop timer from pulling the object back to loopReturn_
  // later.
  loopCount_ = 0;
  loopTimer_ = 0;
  Execute();
}

void StageObject::Fire(int32_t kind) {
  Trigger& t = triggers_[kind - 1];
  pc_ = t.label;
  // The trigger is cleared before its program runs, so it fires once per setting and the program
  // can set it again.
  t.label = -1;
  loopCount_ = 0;
  loopTimer_ = 0;
  Execute();
}

// ---- one tick -----------------------------------------------------------------------------------

void StageObject::Tick() {
  if (!active_ || frozen_ || !stage_) return;
  // Everything this tick runs, its triggers' programs included, shares one
  // budget of commands.
  struct TickBudget {
    ScriptRunState& run;
    explicit TickBudget(ScriptRunState& r) : run(r) {
      run.stepsLeft = MOVE_STEP_CAP;
      run.inTick = true;
    }
    // The destructor clears the flag on both ways out of the tick.
    ~TickBudget() { run.inTick = false; }
  } budget(stage_->GetRunState());
  CountDownHitSlots();
  const MoveContacts contacts = Move();
  // A fired trigger takes the place of the resume; otherwise a wait its program has just started
  // would lose a tick at once.
  if (FireMoveTriggers(contacts)) return;
  ResumeProgram();
}

void StageObject::CountDownHitSlots() {
  const int32_t participants = std::min<int32_t>(g_BattleSetup.fighterCount, STAGE_OBJECT_HIT_SLOTS);
  for (int32_t i = 0; i < participants; ++i)
    if (hitCooldowns_[i] > 0) --hitCooldowns_[i];
}

// Moves by the old speed and accelerates afterwards: speed 100 with acceleration 30 gives steps of
// 100, then 130. The contacts are judged by the new speed.
StageObject::MoveContacts StageObject::Move() {
  const int32_t h0 = stage_->GetGroundHeight(x_ / 100, y_ / 100);
  const int32_t oldX = x_, oldY = y_;
  x_ = Wrap(int64_t{x_} + vx_);
  y_ = Wrap(int64_t{y_} + vy_);
  z_ = Wrap(int64_t{z_} + vz_);
  vx_ = Wrap(int64_t{vx_} + ax_);
  vy_ = Wrap(int64_t{vy_} + ay_);
  vz_ = Wrap(int64_t{vz_} + az_);
  // The last gliding step is still made, then the speed is cleared, so this tick reports no edge
  // or wall.
  if (glideTicks_ > 0 && --glideTicks_ == 0) vx_ = vy_ = vz_ = 0;

  const int32_t h1 = stage_->GetGroundHeight(x_ / 100, y_ / 100);
  // The ground is also sampled with just one axis moved, which tells whether x or y ran into the
  // rise.
  const int32_t hx = stage_->GetGroundHeight(x_ / 100, oldY / 100);
  const int32_t hy = stage_->GetGroundHeight(oldX / 100, y_ / 100);
  MoveContacts m;
  // The width counts as pixels here, the rows as cells: 22 rows give 17600.
  m.mapWidth = stage_->GetWidth() * 100;
  m.mapHeight = stage_->GetRowCount() * WORLD_CELL;
  m.xEdge = (x_ <= 0 && vx_ < 0) || (x_ >= m.mapWidth && vx_ > 0);
  m.yEdge = (y_ <= 0 && vy_ < 0) || (y_ >= m.mapHeight && vy_ > 0);
  const bool underTop = int64_t{z_} <= int64_t{h1} * 100;
  // A rise of 8 pixels or more is a wall, a smaller one a step. An object above the new ground
  // passes over it.
  m.xWall = vx_ != 0 && hx - h0 >= 8 && underTop;
  m.yWall = vy_ != 0 && hy - h0 >= 8 && underTop;
  // Catches a diagonal step into a raised cell that neither axis alone would have entered.
  m.cornerWall = !m.xWall && !m.yWall && vx_ != 0 && vy_ != 0 && h1 - h0 >= 8 && underTop;
  m.vx = vx_;
  m.vy = vy_;
  return m;
}

// A met trigger also puts the object back at the point of contact, so this is to be called just
// for triggers that are set. The speeds come from the snapshot, because a program fired earlier in
// the tick may have changed the object's own.
bool StageObject::MeetsTrigger(int32_t kind, const MoveContacts& m) {
  const int32_t W = m.mapWidth, H = m.mapHeight, vx = m.vx, vy = m.vy;
  switch (kind) {
    case TRIGGER_X_EDGE:
      if (!m.xEdge) return false;
      x_ = x_ > 0 ? W : 0;
      return true;
    case TRIGGER_LANDING: {
      const bool outside = x_ <= 0 || x_ >= W || y_ <= 0 || y_ >= H;
      // On or beyond the border the landing height is 0, not the wall height that lies outside the
      // map.
      const int32_t g = outside ? 0 : stage_->GetGroundHeight(x_ / 100, y_ / 100);
      if (!(vz_ < 0 && int64_t{z_} <= int64_t{g} * 100)) return false;
      z_ = g * 100;
      return true;
    }
    case TRIGGER_Y_EDGE:
      if (!m.yEdge) return false;
      // The largest y stays one unit inside: 17599 / 800 is row 21, while 17600 / 800 would be row
      // 22, outside a map of 22 rows.
      y_ = y_ > 0 ? H - 1 : 0;
      return true;
    case TRIGGER_X_WALL:
      if (!(m.xWall || m.cornerWall) || m.xEdge) return false;
      // x_ is already inside the wall's cell and is moved out against its direction. At 1650, in
      // the cell from 1600 to 2399, moving right gives 1599 and moving left gives 2400.
      x_ = (x_ / WORLD_CELL) * WORLD_CELL + (vx < 0 ? WORLD_CELL : vx > 0 ? -1 : 0);
      return true;
    case TRIGGER_Y_WALL:
      if (!(m.yWall || m.cornerWall) || m.yEdge) return false;
      y_ = (y_ / WORLD_CELL) * WORLD_CELL + (vy < 0 ? WORLD_CELL : vy > 0 ? -1 : 0);
      return true;
    default:
      return false;  // contacts fire from OnHit
  }
}

// Several triggers can fire in one tick, in order of their numbers. The labels are read afresh, so
// a program can set or clear those that come after its own.
bool StageObject::FireMoveTriggers(const MoveContacts& m) {
  bool fired = false;
  for (int32_t kind = 1; kind <= STAGE_TRIGGER_COUNT; ++kind) {
    if (triggers_[kind - 1].label < 0) continue;
    if (!MeetsTrigger(kind, m)) continue;
    Fire(kind);
    fired = true;
  }
  return fired;
}

void StageObject::ResumeProgram() {
  // The loop timer goes before the wait: when it runs out, the program continues behind
  // loopReturn_, whatever the object was waiting for.
  if (loopTimer_ > 0 && --loopTimer_ == 0) {
    loopCount_ = 0;
    pc_ = loopReturn_ + 1;
    Execute();
    return;
  }
  if (wait_ != 0) {
    if (wait_ > 0) --wait_;
    // A wait of 3 resumes on the third tick, as the tick that brings it to 0 also runs the next
    // command.
    if (wait_ <= 0) {
      if (wait_ == 0) ++pc_;
      // A program that has run off the end starts again at its home label.
      if (pc_ >= stage_->GetCommandCount()) pc_ = homeLabel_;
      Execute();
    }
  }
}

void StageObject::OnHit(int32_t ignore, const HitInfo& contact) {
  if (ignore) return;
  // The interval comes from the object's own hit data, not from the contact, and CountDownHitSlots
  // lowers it tick by tick.
  if (contact.victimIndex < STAGE_OBJECT_HIT_SLOTS) hitCooldowns_[contact.victimIndex] = hit_.reHitInterval;
  const int32_t kind = contact.guarded ? TRIGGER_GUARDED : TRIGGER_HIT;
  if (triggers_[kind - 1].label >= 0) Fire(kind);
}

// ---- drawing --------------------------------------------------------------------------------------

void StageObject::DrawTiled(int32_t slot, DrawPatInfo& info) {
  const Pattern* pattern = slot >= 0 && slot < MAX_PA_NUM ? g_Screen.GetPattern(slot) : nullptr;
  // An empty slot or a zero-sized pattern has nothing to repeat.
  if (!pattern || pattern->GetWidth() == 0 || pattern->GetHeight() == 0) return;
  if (!pattern->GetSurface() && !pattern->IsSoftware()) return;
  info.PatNum = slot;
  // Finds the first tile at or before the screen's edge and how many cover it. With size 100 and
  // screen 320, start 30 gives first -70 and count 5; start -30 gives first -30, since the
  // remainder keeps its sign.
  auto span = [](int32_t start, int32_t size, int32_t screen, int32_t& first, int32_t& count) {
    count = screen / size + (screen % size ? 1 : 0);
    const int32_t r = start % size;
    first = 0;
    if (r != 0) {
      first = start > 0 ? r - size : r;
      ++count;
    }
  };
  int32_t firstX = info.x, columns = 1, firstY = info.y, rows = 1;
  if (tileX_) span(info.x, pattern->GetWidth(), SCREEN_WIDTH, firstX, columns);
  if (tileY_) span(info.y, pattern->GetHeight(), SCREEN_HEIGHT, firstY, rows);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      DrawPatInfo one = info;
      one.x = firstX + c * pattern->GetWidth();
      one.y = firstY + r * pattern->GetHeight();
      g_Screen.DrawPat(one);
    }
}

void StageObject::Draw(int32_t firstPattern) {
  if (!active_ || !stage_) return;
  if (pattern_ == -1 || hidden_ || type_ > 3) {
    DrawBoxes();
    return;
  }
  int32_t sx = 0, sy = 0;
  ScreenPlace(sx, sy);
  if (shadow_ && g_ShadowPat >= 0) DrawShadow(sx);
  DrawPatInfo info;
  info.x = sx;
  info.y = sy;
  // Facing left and the mirror setting cancel each other out.
  info.mirrorX = (facingLeft_ != 0) != (mirror_ != 0) ? 1 : 0;
  info.mirrorY = flip_ ? 1 : 0;
  DrawFigure(info, firstPattern);
  DrawBoxes();
}

// Types 0 and 1 ignore the vertical scroll, type 2 follows it, and the others stay fixed on the
// screen, without height. A parallax of 50 turns a scroll of 200 into 100.
void StageObject::ScreenPlace(int32_t& sx, int32_t& sy) const {
  const int32_t scrollX = stage_->GetScrollX(), scrollY = stage_->GetScrollY();
  const int32_t p = Wrap(int64_t{scrollX} * parallax_ / 100);
  switch (type_) {
    case 0:
    case 1:
      sx = x_ / 100 - p + offsetX_;
      sy = y_ / 100 - z_ / 100 + offsetY_;
      break;
    case 2:
      sx = x_ / 100 - p + offsetX_;
      sy = y_ / 100 - z_ / 100 + scrollY + offsetY_;
      break;
    default:
      sx = x_ / 100 + offsetX_;
      sy = y_ / 100 + offsetY_;
      break;
  }
}

void StageObject::DrawShadow(int32_t sx) const {
  const int32_t scrollY = stage_->GetScrollY();
  const MapCell* cell = stage_->GetCell(x_ / WORLD_CELL, y_ / WORLD_CELL);
  // A flat-shadow cell gives its stored height, 4 pixels a unit, in place of the ground height at
  // the exact point.
  const int32_t g = cell && cell->HasFlatShadow() ? cell->GetHeight() * 4
                                                  : stage_->GetGroundHeight(x_ / 100, y_ / 100);
  if (int64_t{g} * 100 < z_) {
    DrawPatInfo shadow;
    shadow.PatNum = g_ShadowPat;
    // The drawing offset is taken out again, so the shadow lies under the object's position, not
    // under its shifted picture.
    shadow.x = sx - offsetX_ - 8;
    shadow.y = y_ / 100 - g + scrollY - 2;
    if (cell && cell->GetKind() == 11) {
      // Water: the shadow flickers on the surface the figure sinks into.
      if (g_FrameCount % 2 == 0) {
        shadow.y -= cell->GetSinkPixels();
        g_Screen.DrawPat(shadow);
      }
    } else if (!cell || cell->GetSinkPixels() == 0) {
      // Ground other than kind 11 that figures sink into shows no shadow.
      g_Screen.DrawPat(shadow);
    }
  }
}

void StageObject::DrawFigure(DrawPatInfo& info, int32_t firstPattern) {
  switch (drawMode_) {
    case 0:
      // Without an EntryPat the numbers would name the system's own pictures.
      if (firstPattern >= 0) DrawTiled(firstPattern + pattern_, info);
      break;
    case 1:
      DrawStageCharFrame(info);
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      DrawScriptCharFrame(info);
      break;
    default:
      break;  // no such draw mode
  }
}

void StageObject::DrawStageCharFrame(DrawPatInfo& info) const {
  const CharGraphicSet* set = stage_->GetCharGraphic(0);
  // A negative palette leaves the colour table unset and still draws; 8 or more draws nothing.
  if (palette_ >= 8) return;  // no such colour table
  if (palette_ >= 0) info.colorTable = &g_PlayerColorTables[palette_];
  if (frameSheet_ >= 0)
    set->DrawFrameWith(info, pattern_, frameSheet_, profile_);
  else
    set->DrawFrame(info, pattern_, profile_);
}

void StageObject::DrawScriptCharFrame(DrawPatInfo& info) const {
  StageScriptHost& host = GetStageScriptHost();
  // Modes 2 to 5 use frame sets 1 to 4, but modes 4 and 5 share the surfaces of sets 1 and 2. Face
  // and head icon alternate: 0 for modes 2 and 4, 1 for modes 3 and 5.
  const int32_t set = drawMode_ - 1;
  const GraphicFrame* frame = host.GetScriptFrames(set, pattern_);
  const TilePat* tiles = host.GetScriptTiles(set);
  if (!frame || !tiles) return;
  info.PatNum = host.GetScriptSurface(drawMode_ >= 4 ? set - 2 : set);
  const int32_t c = (drawMode_ - 2) % 2;
  DrawCharFrame(info, *frame, tiles, host.GetStoryFace(c), host.GetStoryHeadIcon(c), weaponKind_);
}

void StageObject::DrawBoxes() {
  if (!g_ShowHitBoxes || boxKind_ == 0 || !stage_ || g_BoxMarkPat < 0) return;
  Rect b = boxes_[facingLeft_ ? 1 : 0];
  if (b.left == 0 && b.top == 0 && b.right == 0 && b.bottom == 0) return;
  // The edges are put in order first, as the corner marks are set inwards from right and bottom.
  if (b.left > b.right) std::swap(b.left, b.right);
  if (b.top > b.bottom) std::swap(b.top, b.bottom);
  const int32_t p = Wrap(int64_t{stage_->GetScrollX()} * parallax_ / 100);
  int32_t ox = -p, oy = stage_->GetScrollY();
  // A box of kind 1 is placed in the stage and moves with the scroll alone; the other kinds are
  // relative to the object.
  if (boxKind_ != 1) {
    ox = x_ / 100 - p;
    oy = y_ / 100 - z_ / 100 + stage_->GetScrollY();
  }
  // Right and bottom marks sit 8 pixels inside the edge: a box from 0 to 40 has them at 0 and 32.
  // The order of the corners must match the four mark patterns from g_BoxMarkPat + 4 on.
  const int32_t corners[4][2] = {
      {b.left, b.top}, {b.right - 8, b.top}, {b.left, b.bottom - 8}, {b.right - 8, b.bottom - 8}};
  for (int32_t k = 0; k < 4; ++k) {
    DrawPatInfo mark;
    mark.PatNum = g_BoxMarkPat + 4 + k;
    mark.x = ox + corners[k][0];
    mark.y = oy + corners[k][1];
    g_Screen.DrawPat(mark);
  }
}
