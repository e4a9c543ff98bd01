// The commands of the #MOVE programs: what each opcode does to the object
// that runs it, to the stage, and through the script host to the game.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "data/Roster.h"
#include "data/ScriptVars.h"
#include "data/Stage.h"
#include "data/StageObject.h"
#include "data/StageScriptHost.h"
#include "data/SystemResources.h"
#include "platform/ColorTable.h"
#include "platform/PixelFormat.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// The target changes of the motion command: 1 set, 2 scale by percent,
// 3 add, 4 multiply, 5 set against the facing for the x axis.
void ApplyMotion(int32_t& target, int32_t mode, int32_t value, bool negateWhenLeft, bool facingLeft) {
  switch (mode) {
    case 1:
      target = value;
      break;
    case 2:
      target = Wrap(int64_t{value} * target / 100);
      break;
    case 3:
      target = Wrap(int64_t{target} + value);
      break;
    case 4:
      target = Wrap(int64_t{value} * target);
      break;
    case 5:
      target = negateWhenLeft && facingLeft ? Wrap(-int64_t{value}) : value;
      break;
    default:
      break;
  }
}

// Mirror and flip: 0 keep, 1 toggle, 3 on, anything else off.
int32_t Switch(int32_t current, int32_t how) {
  if (how == 0) return current;
  if (how == 1) return current ? 0 : 1;
  return how == 3 ? 1 : 0;
}

// Tiling: 0 or less keep, 1 on, 3 toggle, anything else off.
int32_t TileSwitch(int32_t current, int32_t how) {
  if (how <= 0) return current;
  if (how == 1) return 1;
  if (how == 3) return current ? 0 : 1;
  return 0;
}

bool Compare(int32_t left, int32_t op, int32_t right) {
  switch (op & 0xFF) {
    case 0:
      return left == right;
    case 1:
      return left != right;
    case 2:
      return left < right;
    case 3:
      return left > right;
    case 4:
      return left <= right;
    case 5:
      return left >= right;
    default:
      return false;
  }
}

int32_t VariableOperation(int32_t current, int32_t op, int32_t value) {
  switch (op) {
    case 0:
      return value;
    case 1:
      return Wrap(int64_t{current} + value);
    case 2:
      return Wrap(int64_t{current} - value);
    case 3:
      return Wrap(int64_t{current} * value);
    case 4: {
      const int64_t d = value == 0 ? 1 : value;
      return Wrap(int64_t{current} / d);  // INT_MIN / -1 wraps back to INT_MIN
    }
    case 5: {
      const int64_t d = value == 0 ? 1 : value;
      return Wrap(int64_t{current} % d);
    }
    default:
      return current;
  }
}

// The arguments of one command, read by index as the command tables list them.
class CommandArgs {
 public:
  explicit CommandArgs(const MoveCommand& c) : c_(c) {}
  int32_t operator()(int32_t i) const { return c_.GetArg(i); }

 private:
  const MoveCommand& c_;
};

// Command 24: one arithmetic step on a script variable.
void ComputeVariable(const MoveCommand& c) {
  const CommandArgs a(c);
  const int32_t v = a(0) & 0xFF;
  if (v < SCRIPT_VAR_COUNT) ScriptVars[v] = VariableOperation(ScriptVars[v], a(1), a(2));
}

}  // namespace

void StageObject::EditCellProperty(MapCell& cell, int32_t property, int32_t relative, int32_t value) {
  const bool add = relative == 1;
  auto sum = [&](int32_t current) { return Wrap(int64_t{value} + (add ? current : 0)); };
  switch (property) {
    case 1:
      cell.SetKind(static_cast<uint8_t>(sum(cell.GetKind())));
      break;
    case 2:
      cell.SetHeight(static_cast<uint8_t>(sum(cell.GetHeight())));
      break;
    case 3:
      cell.SetSlope(static_cast<uint8_t>(sum(cell.GetSlope())));
      break;
    case 4:
      cell.SetPushX(static_cast<int16_t>(sum(cell.GetPushX())));
      break;
    case 5:
      cell.SetPushY(static_cast<int16_t>(sum(cell.GetPushY())));
      break;
    case 6:
      cell.SetSinkPixels(static_cast<uint8_t>(sum(cell.GetSinkPixels())));
      break;
    case 7:
      cell.SetFlatShadow(sum(cell.HasFlatShadow() ? 1 : 0) != 0);
      break;
    case 8:
      cell.SetSkid(static_cast<uint8_t>(sum(cell.GetSkid())));
      break;
    case 9:
      cell.SetGrip(static_cast<uint8_t>(sum(cell.GetGrip())));
      break;
    case 10:
      cell.SetTrapNo(static_cast<uint16_t>(sum(cell.GetTrapNo())));
      break;
    case 11: {
      const int32_t units = value % 10, tens = value / 10;
      if (add) {
        const int32_t mode = cell.GetShadowMode() + units;
        cell.SetShadowMode(static_cast<uint8_t>(((mode % 3) + 3) % 3));
        cell.SetDeepFlag(cell.HasDeepFlag() ? tens == 0 : tens != 0);
      } else {
        cell.SetShadowMode(static_cast<uint8_t>(((units % 3) + 3) % 3));
        cell.SetDeepFlag(tens != 0);
      }
      break;
    }
    default:
      break;
  }
}


StageObject::Flow StageObject::Run(const MoveCommand& c, int32_t index, bool inBlock) {
  StageScriptHost& host = GetStageScriptHost();
  const CommandArgs a(c);
  switch (c.opcode) {
    // Where the program goes next.
    case 1: return ShowPatternAndWait(c);
    case 4: ArmTriggers(c); break;
    case 11: return StartLoop(c, index);
    case 17: return GoTo(a(0), index);
    case 23: return GoToWhen(c, index);
    case 33: RunBlockOnObjects(c, index, inBlock); break;
    case 253:
      if (const char* name = stage_->GetString(a(0))) host.SetNextDemoFileName(name);
      return EndDemo();
    case 254: return EndDemo();
    case 255: return EndLoop();

    // Where the object is and how it moves.
    case 3: SetMotion(c); break;
    case 13: PlaceAt(c); break;
    case 30: GlideTowards(c); break;

    // How the object is drawn.
    case 12: SetOffsetAndFacing(c); break;
    case 21: drawMode_ = static_cast<uint8_t>(a(0)); break;
    case 28: shadow_ = a(0); break;
    case 29: ChoosePalette(c); break;
    case 31: TurnMirrorFlip(c); break;
    case 32: SetColorTableEntry(c); break;
    case 35:
      tileX_ = TileSwitch(tileX_, a(0));
      tileY_ = TileSwitch(tileY_, a(1));
      break;
    case 36: if (a(0) != 0) parallax_ = static_cast<int16_t>(a(1)); break;
    case 37: weaponKind_ = static_cast<uint8_t>(a(0)); break;
    case 38: profile_ = a(0); break;

    // The object's attack, and the map's traps.
    case 42: DefineAttack(c); break;
    case 43: EditTrap(c); break;

    // The stage: its back picture, camera and map, and the other objects.
    case 2: host.SetMapCell(a(0), a(1), a(2), a(3), a(4)); break;
    case 8: FillBackRect(c); break;
    case 10: if (const char* name = stage_->GetString(a(0))) stage_->LoadBackBmp(name); break;
    case 18: ShowOrHideObjects(c); break;
    case 25: stage_->JumpObjects(a(0), a(1), a(2)); break;
    case 26: stage_->MoveObjectsTo(a(0), *this); break;
    case 34: MoveCamera(c); break;
    case 40: EditMapCells(c); break;
    case 41: stage_->SetCellRegion(CellRect{a(0), a(1), a(2), a(3)}); break;

    // The message window, music, sounds, fades and effects.
    case 9: PlayMusic(c); break;
    case 14: return ShowMessage(c);
    case 15: host.SetMessageWindowShown(a(0)); break;
    case 16: PlayCommandSound(c); break;
    case 19:
      host.ClearMessageSurface();
      host.ResetMessageWindow();
      break;
    case 20:
      // Any colour but black fades to white: the fade draws only those two.
      host.SetFade(static_cast<uint8_t>(a(0) + 1), a(1) == -1 ? 8 : a(1), a(2) != 0 ? 1 : 0);
      break;
    case 27: StartEffect(c); break;
    case 39: host.StartBgmFade(static_cast<uint8_t>(a(0) + 1), a(1)); break;

    // The script variables.
    case 22: ReadIntoVariable(c); break;
    case 24: ComputeVariable(c); break;

    default: break;  // empty slots and opcodes without a meaning
  }
  return Flow::CONTINUE;
}

// ---- where the program goes next -------------------------------------------------------------

// Command 1: the pattern shown until the wait runs out.
StageObject::Flow StageObject::ShowPatternAndWait(const MoveCommand& c) {
  const CommandArgs a(c);
  pattern_ = a(0);
  wait_ = static_cast<int16_t>(a(1));
  return Flow::STOP;
}

// Command 4: the labels the object jumps to when something happens to it.
void StageObject::ArmTriggers(const MoveCommand& c) {
  const CommandArgs a(c);
  if (a(0) == 0 && a(1) == 0) {
    ClearTriggers();
    return;
  }
  for (int32_t pair = 0; pair < 8; ++pair) {
    const int32_t kind = a(2 * pair);
    if (kind < 1 || kind > STAGE_TRIGGER_COUNT) continue;
    triggers_[kind - 1].kind = static_cast<uint8_t>(kind);
    triggers_[kind - 1].label = a(2 * pair + 1);
  }
}

// Command 11: the program runs from the loop's start, coming back here.
StageObject::Flow StageObject::StartLoop(const MoveCommand& c, int32_t index) {
  const CommandArgs a(c);
  loopReturn_ = index;
  pc_ = loopStart_ = a(0);
  loopCount_ = static_cast<uint8_t>(a(1));
  loopTimer_ = a(2);
  return Flow::JUMP;
}

// Command 17, and command 23 when its comparison holds.
StageObject::Flow StageObject::GoTo(int32_t target, int32_t index) {
  Flow flow = Flow::CONTINUE;
  JumpOrContinue(target, index, flow);
  return flow;
}

// Command 23: a jump when two values compare as asked.
StageObject::Flow StageObject::GoToWhen(const MoveCommand& c, int32_t index) {
  const CommandArgs a(c);
  if (Compare(a(0), a(1), a(2))) return GoTo(a(3), index);
  return Flow::CONTINUE;
}

// Command 33: the commands after this one run on other objects first.
void StageObject::RunBlockOnObjects(const MoveCommand& c, int32_t index, bool inBlock) {
  const CommandArgs a(c);
  const int32_t next = index + 1;
  const int32_t count = stage_->GetCommandCount();
  if (next < count) {
    const int32_t n = std::min(a(2) <= 0 ? 1 : a(2), count - next);
    stage_->RunCommandsOn(a(0), a(1), stage_->GetCommands() + next, n, next);
    // Past the block's first command; the later ones run here as well.
    if (!inBlock) pc_ = next;
  }
}

// Commands 253 and 254: the demo ends and the object goes off.
StageObject::Flow StageObject::EndDemo() {
  GetStageScriptHost().RequestDemoEnd();
  active_ = 0;
  return Flow::STOP;
}

// Command 255: the loop goes round again, on after its start, or the
// program goes home.
StageObject::Flow StageObject::EndLoop() {
  if (loopCount_ > 0) {
    if (loopCount_ != 255) --loopCount_;
    pc_ = loopCount_ > 0 ? loopStart_ : loopReturn_ + 1;
  } else {
    pc_ = homeLabel_;
  }
  return Flow::JUMP;
}

// ---- where the object is and how it moves ----------------------------------------------------

// Command 3: velocity and acceleration, axis by axis.
void StageObject::SetMotion(const MoveCommand& c) {
  const CommandArgs a(c);
  int32_t* targets[6] = {&vx_, &vy_, &vz_, &ax_, &ay_, &az_};
  for (int32_t t = 0; t < 6; ++t)
    ApplyMotion(*targets[t], a(2 * t), a(2 * t + 1), t == 0 || t == 3, facingLeft_ != 0);
}

// Command 13: a place in pixels, or a step from where the object is.
void StageObject::PlaceAt(const MoveCommand& c) {
  const CommandArgs a(c);
  if (a(3)) {
    x_ = Wrap(int64_t{x_} + int64_t{a(0)} * 100);
    y_ = Wrap(int64_t{y_} + int64_t{a(1)} * 100);
    z_ = Wrap(int64_t{z_} + int64_t{a(2)} * 100);
  } else {
    x_ = Wrap(int64_t{a(0)} * 100);
    y_ = Wrap(int64_t{a(1)} * 100);
    z_ = Wrap(int64_t{a(2)} * 100);
  }
}

// Command 30: the velocity that reaches a place in so many ticks.
void StageObject::GlideTowards(const MoveCommand& c) {
  const CommandArgs a(c);
  const int32_t t = a(6) == 0 ? 1 : a(6);
  if (a(0)) vx_ = Wrap((int64_t{a(1)} * 100 - x_) / t);
  if (a(2)) vy_ = Wrap((int64_t{a(3)} * 100 - y_) / t);
  if (a(4)) vz_ = Wrap((int64_t{a(5)} * 100 - z_) / t);
  if (a(7)) glideTicks_ = std::abs(t);
}

// ---- how the object is drawn -----------------------------------------------------------------

// Command 12: the drawing offsets, and which way the object faces.
void StageObject::SetOffsetAndFacing(const MoveCommand& c) {
  const CommandArgs a(c);
  offsetX_ = a(0);
  offsetY_ = a(1);
  if (a(2) == 1) facingLeft_ = facingLeft_ ? 0 : 1;
  else if (a(2) == 2) facingLeft_ = 0;
  else if (a(2) == 3) facingLeft_ = 1;
}

// Command 29: one of the eight player colour tables, or none.
void StageObject::ChoosePalette(const MoveCommand& c) {
  const int32_t palette = c.GetArg(0) & 0xFF;
  if (palette < 8 || palette == 255) palette_ = static_cast<int8_t>(palette);
}

// Command 31: the facing, the mirror and the flip.
void StageObject::TurnMirrorFlip(const MoveCommand& c) {
  const CommandArgs a(c);
  if (a(0) == 2) facingLeft_ = facingLeft_ ? 0 : 1;
  else if (a(0) == 1) facingLeft_ = 1;
  else if (a(0) != 3) facingLeft_ = 0;
  mirror_ = Switch(mirror_, a(1));
  flip_ = Switch(flip_, a(2));
}

// Command 32: one colour of a player colour table, this object's by default.
void StageObject::SetColorTableEntry(const MoveCommand& c) {
  const CommandArgs a(c);
  int32_t table = a(0);
  if (table < 0) table = palette_;
  const int32_t entry = a(1);
  if (table < 0 || table >= 8 || entry < 0 || entry > 255) return;
  g_PlayerColorTables[table].SetColor(entry, static_cast<uint8_t>(a(2)), static_cast<uint8_t>(a(3)),
                                      static_cast<uint8_t>(a(4)));
}

// ---- the object's attack, and the map's traps ------------------------------------------------

// Command 42: the attack's box, its hit, the motion it gives and its damage, part by part.
void StageObject::DefineAttack(const MoveCommand& c) {
  const CommandArgs a(c);
  switch (a(0)) {
    case 0:
      boxKind_ = static_cast<uint8_t>(a(1));
      boxes_[0] = Rect{a(2), a(3), a(4), a(5)};
      depthNear_ = a(6);
      depthFar_ = a(7);
      boxes_[1] = boxKind_ == 2 ? Rect{-a(4), a(3), -a(2), a(5)} : boxes_[0];
      break;
    case 1:
      trapLaunch_ = static_cast<uint8_t>(a(1));
      trapRecord_.reactionKind = static_cast<uint8_t>(a(2));
      hit_.guardable = a(3);
      defenceScale_ = static_cast<uint16_t>(a(4));
      hit_.reHitInterval = static_cast<uint8_t>(a(5));
      trapRecord_.soundBank = static_cast<uint8_t>(a(6));
      trapRecord_.soundIndex = static_cast<uint16_t>(a(7));
      break;
    case 2:
      for (int32_t axis = 0; axis < TRAP_AXES; ++axis) {
        trapRecord_.axisModes[axis] = static_cast<uint8_t>(a(1 + 2 * axis));
        trapRecord_.axisValues[axis] = a(2 + 2 * axis);
      }
      trapRecord_.xCap = a(13);
      trapRecord_.yCap = a(14);
      break;
    case 3: {
      const int64_t divisor = a(3) == 0 ? 1 : a(3);
      hit_.damage = Wrap(a(1) + int64_t{a(2)} * GetStageScriptHost().GetMeanLevel() / divisor);
      break;
    }
    case 4:
      if (a(1) == 1) std::fill(std::begin(hitCooldowns_), std::end(hitCooldowns_), uint8_t{0});
      break;
    default:
      break;
  }
}

// Command 43: the motion, the reaction and sound, or the damage of one of the map's traps.
void StageObject::EditTrap(const MoveCommand& c) {
  const CommandArgs a(c);
  TrapRecord* trap = a(0) >= 1 ? stage_->GetMap().GetTrap(a(0) - 1) : nullptr;
  if (!trap) return;
  if (a(1) == 0) {
    for (int32_t axis = 0; axis < TRAP_AXES; ++axis) {
      trap->axisModes[axis] = static_cast<uint8_t>(a(2 + 2 * axis));
      trap->axisValues[axis] = a(3 + 2 * axis);
    }
    trap->xCap = a(14);
    trap->yCap = a(15);
  } else if (a(1) == 1) {
    trap->reactionKind = static_cast<uint8_t>(a(2));
    trap->soundBank = static_cast<uint8_t>(a(3));
    trap->soundIndex = static_cast<uint16_t>(a(4));
    trap->flags = static_cast<uint8_t>(a(5));
  } else if (a(1) == 3) {
    trap->baseDamage = static_cast<int16_t>(a(2));
    trap->levelDamage = static_cast<int16_t>(a(3));
    trap->levelDivisor = static_cast<int16_t>(a(4));
  }
}

// ---- the stage: its back picture, camera and map, and the other objects ----------------------

// Command 8: a rectangle of the back picture in one colour.
void StageObject::FillBackRect(const MoveCommand& c) {
  const CommandArgs a(c);
  const int32_t back = stage_->GetBackPattern();
  const Pattern* pattern = back >= 0 && back < MAX_PA_NUM ? g_Screen.GetPattern(back) : nullptr;
  if (!pattern) return;
  Rect r{a(3), a(4), a(5), a(6)};
  if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
    r = Rect{0, 0, pattern->GetWidth(), pattern->GetHeight()};
  // A rectangle reaching outside the picture fills the part inside it.
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min<int32_t>(r.right, pattern->GetWidth());
  r.bottom = std::min<int32_t>(r.bottom, pattern->GetHeight());
  if (r.left < r.right && r.top < r.bottom)
    g_Screen.FillRectTo(&r, RGB16(static_cast<uint8_t>(a(0)), static_cast<uint8_t>(a(1)), static_cast<uint8_t>(a(2))),
                        back);
}

// Command 18: other objects shown and running, shown but frozen, or hidden.
void StageObject::ShowOrHideObjects(const MoveCommand& c) {
  const CommandArgs a(c);
  if (a(0) != 0)
    stage_->SetObjectsHidden(0, 0, a(2), a(3));
  else if (a(1) == 2)
    stage_->SetObjectsHidden(0, 1, a(2), a(3));
  else
    stage_->SetObjectsHidden(1, 1, a(2), a(3));
}

// Command 34: the camera centred on a place or moved along, not held inside the map.
void StageObject::MoveCamera(const MoveCommand& c) {
  const CommandArgs a(c);
  if (a(0) == 1) stage_->SetScroll(a(1), 0);
  else if (a(0) == 2) stage_->SetScroll(Wrap(int64_t{stage_->GetScrollX()} + a(1) + 160), 0);
}

// Command 40: up to four properties of one map cell, or of every cell of the
// region command 41 set.
void StageObject::EditMapCells(const MoveCommand& c) {
  const CommandArgs a(c);
  StageScriptHost& host = GetStageScriptHost();
  StageMap& map = stage_->GetMap();
  int32_t left = a(0), top = a(1), right = a(0), bottom = a(1);
  if (a(0) == -1 && a(1) == -1) {
    const CellRect& region = stage_->GetCellRegion();
    left = region.left;
    top = region.top;
    right = region.right;
    bottom = region.bottom;
  }
  // Only the cells the map holds, however wide the region.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min<int32_t>(right, map.GetWidth() - 1);
  bottom = std::min<int32_t>(bottom, map.GetRowCount() - 1);
  for (int32_t t = 0; t < 4; ++t) {
    const int32_t property = a(2 + 3 * t);
    if (property == 0) continue;
    host.SetStageChanged();
    for (int32_t row = top; row <= bottom; ++row)
      for (int32_t column = left; column <= right; ++column) {
        MapCell* cell = map.GetCell(column, row);
        if (!cell) continue;
        map.MarkChanged(column, row, 1);
        EditCellProperty(*cell, property, a(3 + 3 * t), a(4 + 3 * t));
      }
  }
}

// ---- the message window, music, sounds and effects -------------------------------------------

// Command 9: a music by its name, or the music paused.
void StageObject::PlayMusic(const MoveCommand& c) {
  const CommandArgs a(c);
  StageScriptHost& host = GetStageScriptHost();
  if (a(0) == -1) {
    host.PauseBgm();
  } else if (const char* name = stage_->GetString(a(0))) {
    host.PlayBgm(name, a(1));
  }
}

// Command 14: a text typed into the message window, or the window cleared,
// and a wait while it is read.
StageObject::Flow StageObject::ShowMessage(const MoveCommand& c) {
  const CommandArgs a(c);
  StageScriptHost& host = GetStageScriptHost();
  if (a(0) < 0) {
    host.ClearMessageSurface();
  } else {
    const char* text = stage_->GetString(a(0));
    host.SetMessageText(text ? text : "", 4);
  }
  if (a(1) >= 1) {
    wait_ = static_cast<int16_t>(a(1));
    return Flow::STOP;
  }
  return Flow::CONTINUE;
}

// Command 16: a system sound, or one of the stage's own.
void StageObject::PlayCommandSound(const MoveCommand& c) {
  const CommandArgs a(c);
  const int32_t sound = std::clamp(a(1), 0, SYSTEM_SOUND_COUNT - 1);
  const int32_t frequency = a(2) == 0 ? 100 : a(2);
  const int32_t volume = a(3) == 0 ? 100 : a(3);
  const int32_t reuse = a(4) == 1 ? 1 : 0;
  if (a(0) == 0)
    g_Sound.PlaySample(g_SystemSounds[sound], -1, frequency, volume, reuse);
  else
    stage_->PlaySound(sound, frequency, volume, reuse);
}

// Command 27: an effect on the screen, or where the object is.
void StageObject::StartEffect(const MoveCommand& c) {
  const CommandArgs a(c);
  StageScriptHost& host = GetStageScriptHost();
  if (a(1))
    host.SpawnEffect(static_cast<uint8_t>(a(0)), a(2), a(3));
  else
    host.SpawnEffect(static_cast<uint8_t>(a(0)), Wrap(int64_t{x_ / 100} + a(2)), Wrap(int64_t{y_ / 100} + a(3)));
}

// ---- the script variables --------------------------------------------------------------------

// Command 22: a story value, a random number or a character's roster place
// into a script variable.
void StageObject::ReadIntoVariable(const MoveCommand& c) {
  const CommandArgs a(c);
  const int32_t v = a(0), source = a(1);
  if (v < 0 || v >= SCRIPT_VAR_COUNT) return;
  if (source <= 6) {
    GetStageScriptHost().GetStoryValue(v, source);
  } else if (source == 7) {
    // No range, no draw: replays repeat the random numbers of a battle.
    if (a(2) >= 1) ScriptVars[v] = Random() % a(2);
  } else if (source == 8) {
    const char* name = stage_->GetString(a(2));
    ScriptVars[v] = name ? FindRosterIndex(name) : -1;
  }
}
