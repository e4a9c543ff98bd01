// A figure placed by a #PUT line of a stage or demo script that moves by
// itself and runs a program of #MOVE commands: moving scenery, animated
// decorations, things that fall and bounce off walls, the actors of demos
// and stage traps that strike a fighter.
//
// Positions are in 1/100 pixel, z the height above the ground (upward
// positive). Types 0 and 1 are drawn with the back picture (their y in
// screen pixels of it; type 1 goes off when the breakable run under it
// breaks), type 2 are actors among the fighters in depth order, type 3 is
// fixed on the screen.
#pragma once

#include <cstdint>

#include "data/HitInfo.h"
#include "data/StageMap.h"
#include "platform/Surface.h"

class Stage;
struct DrawPatInfo;

constexpr int32_t MOVE_ARG_COUNT = 16;
constexpr int32_t STAGE_TRIGGER_COUNT = 7;
constexpr int32_t STAGE_OBJECT_HIT_SLOTS = 8;
// Commands one tick of an object (its triggers' programs and the programs it
// jumps included) may run before the object is halted: a script that loops
// without a stopping command would otherwise hang the game, or slow every
// tick it is started again. The generated stage and demo scripts run at most
// 21 commands in a tick.
constexpr int32_t MOVE_STEP_CAP = 1000;

// Trigger kinds.
enum StageTrigger : uint8_t {
  TRIGGER_X_EDGE = 1,
  TRIGGER_LANDING = 2,
  TRIGGER_HIT = 3,
  TRIGGER_Y_EDGE = 4,
  TRIGGER_X_WALL = 5,
  TRIGGER_Y_WALL = 6,
  TRIGGER_GUARDED = 7,
};

struct MoveCommand {
  uint8_t opcode = 0;
  int16_t args[MOVE_ARG_COUNT] = {};
  uint8_t varFlags[MOVE_ARG_COUNT] = {};

  // Keeps the low 16 bits; an index above 15 is ignored.
  void SetArg(int32_t i, int32_t value, uint8_t variable);
  // 0 above index 15; a variable argument reads ScriptVars (0 for a number
  // outside the eight).
  int32_t GetArg(int32_t i) const;
};

class StageObject {
 public:
  StageObject() = default;

  // The stage whose map, commands and camera the object uses.
  void AttachStage(Stage* stage) { stage_ = stage; }

  void Init(uint8_t type, int32_t x, int32_t y, int32_t z, int32_t homeLabel, int32_t offsetX, int32_t offsetY,
            int32_t id, uint8_t palette);
  void Reset();
  void ClearTriggers();
  // Runs the program from the program counter (block null), or the `count`
  // commands of `block` on this object, whose table index is `blockIndex`.
  void Execute(const MoveCommand* block = nullptr, int32_t count = 1, int32_t blockIndex = 0);
  void JumpTo(int32_t label);
  void Tick();
  void Draw(int32_t firstPattern);
  void OnHit(int32_t ignore, const HitInfo& contact);
  void DrawBoxes();

  // ---- what the battle step, the computer players and the tournament read ----------
  int32_t GetId() const { return id_; }
  uint8_t GetType() const { return type_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetZ() const { return z_; }
  int32_t GetPixelX() const { return x_ / 100; }
  int32_t GetDepthPx() const { return y_ / 100; }
  int32_t GetFacing() const { return facingLeft_; }
  uint8_t GetBoxKind() const { return boxKind_; }
  Rect GetBox(int32_t facing) const { return boxes_[facing ? 1 : 0]; }
  void GetDepthRange(int32_t& nearDepth, int32_t& farDepth) const {
    nearDepth = depthNear_;
    farDepth = depthFar_;
  }
  uint8_t GetTrapLaunch() const { return trapLaunch_; }
  const TrapRecord& GetTrapRecord() const { return trapRecord_; }
  const HitInfo& GetHit() const { return hit_; }
  uint16_t GetDefenceScale() const { return defenceScale_; }
  uint8_t GetHitCooldown(int32_t i) const {
    return i >= 0 && i < STAGE_OBJECT_HIT_SLOTS ? hitCooldowns_[i] : 0;
  }

  // ---- the rest of the state, for the stage, the scenes and tests ---------------------
  int16_t GetWait() const { return wait_; }
  uint8_t IsActive() const { return active_; }
  int32_t GetProgramCounter() const { return pc_; }
  int32_t GetHomeLabel() const { return homeLabel_; }
  int32_t GetPattern() const { return pattern_; }
  uint8_t GetDrawMode() const { return drawMode_; }
  int32_t GetMirror() const { return mirror_; }
  int32_t GetFlip() const { return flip_; }
  int32_t GetTileX() const { return tileX_; }
  int32_t GetTileY() const { return tileY_; }
  int16_t GetParallax() const { return parallax_; }
  int32_t GetProfile() const { return profile_; }
  uint8_t GetWeaponKind() const { return weaponKind_; }
  int8_t GetPalette() const { return palette_; }
  int32_t GetFrameSheet() const { return frameSheet_; }
  int32_t GetShadow() const { return shadow_; }
  int32_t IsHidden() const { return hidden_; }
  int32_t IsFrozen() const { return frozen_; }
  int32_t GetVelocityX() const { return vx_; }
  int32_t GetVelocityY() const { return vy_; }
  int32_t GetVelocityZ() const { return vz_; }
  int32_t GetAccelerationX() const { return ax_; }
  int32_t GetAccelerationY() const { return ay_; }
  int32_t GetAccelerationZ() const { return az_; }
  int32_t GetOffsetX() const { return offsetX_; }
  int32_t GetOffsetY() const { return offsetY_; }
  uint8_t GetLoopCount() const { return loopCount_; }
  int32_t GetLoopTimer() const { return loopTimer_; }
  int32_t GetGlideTicks() const { return glideTicks_; }
  int32_t GetTriggerLabel(int32_t kind) const {
    return kind >= 1 && kind <= STAGE_TRIGGER_COUNT ? triggers_[kind - 1].label : -1;
  }

  void SetActive(uint8_t on) { active_ = on; }
  void SetHidden(int32_t on) { hidden_ = on; }
  void SetFrozen(int32_t on) { frozen_ = on; }
  void SetPosition(int32_t x, int32_t y, int32_t z) {
    x_ = x;
    y_ = y;
    z_ = z;
  }
  void SetVelocity(int32_t vx, int32_t vy, int32_t vz) {
    vx_ = vx;
    vy_ = vy;
    vz_ = vz;
  }
  void SetWait(int16_t wait) { wait_ = wait; }
  void SetProgramCounter(int32_t pc) { pc_ = pc; }
  void SetProfile(int32_t profile) { profile_ = profile; }
  void SetOffsetX(int32_t v) { offsetX_ = v; }
  void SetPalette(int8_t palette) { palette_ = palette; }
  void SetFramePattern(int32_t sheet) { frameSheet_ = sheet; }

 private:
  enum class Flow { CONTINUE, STOP, JUMP };
  struct Trigger {
    uint8_t kind = 0;
    int32_t label = -1;
  };

  // One command at table index `index` (`inBlock` when it runs as part of a
  // block on this object); JUMP leaves the program counter at the target to
  // run from.
  Flow Run(const MoveCommand& c, int32_t index, bool inBlock);
  // The commands Run hands on (MoveCommands.cpp), in its groups. Where the
  // program goes next:
  Flow ShowPatternAndWait(const MoveCommand& c);
  void ArmTriggers(const MoveCommand& c);
  Flow StartLoop(const MoveCommand& c, int32_t index);
  Flow GoTo(int32_t target, int32_t index);
  Flow GoToWhen(const MoveCommand& c, int32_t index);
  void RunBlockOnObjects(const MoveCommand& c, int32_t index, bool inBlock);
  Flow EndDemo();
  Flow EndLoop();
  // Where the object is and how it moves:
  void SetMotion(const MoveCommand& c);
  void PlaceAt(const MoveCommand& c);
  void GlideTowards(const MoveCommand& c);
  // How it is drawn:
  void SetOffsetAndFacing(const MoveCommand& c);
  void ChoosePalette(const MoveCommand& c);
  void TurnMirrorFlip(const MoveCommand& c);
  void SetColorTableEntry(const MoveCommand& c);
  // Its attack, and the map's traps:
  void DefineAttack(const MoveCommand& c);
  void EditTrap(const MoveCommand& c);
  // The stage and the other objects:
  void FillBackRect(const MoveCommand& c);
  void ShowOrHideObjects(const MoveCommand& c);
  void MoveCamera(const MoveCommand& c);
  void EditMapCells(const MoveCommand& c);
  // The message window, music, sounds and effects:
  void PlayMusic(const MoveCommand& c);
  Flow ShowMessage(const MoveCommand& c);
  void PlayCommandSound(const MoveCommand& c);
  void StartEffect(const MoveCommand& c);
  // The script variables:
  void ReadIntoVariable(const MoveCommand& c);
  void RunProgram();
  void Halt();
  void Fire(int32_t kind);
  void JumpOrContinue(int32_t target, int32_t index, Flow& flow);
  void DrawTiled(int32_t slot, DrawPatInfo& info);
  // Tick's steps, in the order it runs them. What the move ran into: the
  // map's edges (its size in 1/100 pixel) and walls, and the speed after
  // the move.
  struct MoveContacts {
    int32_t mapWidth = 0, mapHeight = 0;
    bool xEdge = false, yEdge = false, xWall = false, yWall = false, cornerWall = false;
    int32_t vx = 0, vy = 0;
  };
  void CountDownHitSlots();
  MoveContacts Move();
  // The edge, wall and landing triggers the move met fire, each leaving the
  // object where it stops it; true when one fired, which ends the tick.
  bool FireMoveTriggers(const MoveContacts& m);
  bool MeetsTrigger(int32_t kind, const MoveContacts& m);
  // The program goes on once its loop's time or its wait is over.
  void ResumeProgram();
  // Draw's steps: the screen place, the shadow on the ground below, and the
  // figure by its draw mode (tiled patterns, the stage's character frames,
  // or the frames the script host holds).
  void ScreenPlace(int32_t& sx, int32_t& sy) const;
  void DrawShadow(int32_t sx) const;
  void DrawFigure(DrawPatInfo& info, int32_t firstPattern);
  void DrawStageCharFrame(DrawPatInfo& info) const;
  void DrawScriptCharFrame(DrawPatInfo& info) const;
  // The op 40 property edit of one cell.
  static void EditCellProperty(MapCell& cell, int32_t property, int32_t relative, int32_t value);

  Stage* stage_ = nullptr;

  int32_t id_ = 0;
  uint8_t type_ = 0;
  int16_t wait_ = -1;
  uint8_t active_ = 1;
  int32_t homeLabel_ = 0;
  int32_t homeX_ = 0, homeY_ = 0, homeZ_ = 0;
  int32_t homeOffsetX_ = 0, homeOffsetY_ = 0;
  int32_t pc_ = 0;
  int32_t pattern_ = -1;
  uint8_t drawMode_ = 0;
  int32_t facingLeft_ = 0;
  int32_t mirror_ = 0;
  int32_t flip_ = 0;
  int32_t tileX_ = 0, tileY_ = 0;
  int16_t parallax_ = 100;
  int32_t profile_ = 0;
  uint8_t weaponKind_ = 0;
  uint8_t homePalette_ = 255;
  int8_t palette_ = -1;
  int32_t frameSheet_ = -1;
  int32_t shadow_ = 0;
  int32_t hidden_ = 0;
  int32_t frozen_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
  int32_t vx_ = 0, vy_ = 0, vz_ = 0;
  int32_t ax_ = 0, ay_ = 0, az_ = 0;
  int32_t offsetX_ = 0, offsetY_ = 0;
  uint8_t loopCount_ = 0;
  int32_t loopTimer_ = 0;
  int32_t loopReturn_ = 0;
  int32_t loopStart_ = 0;
  int32_t glideTicks_ = 0;
  Trigger triggers_[STAGE_TRIGGER_COUNT];
  uint8_t trapLaunch_ = 0;
  TrapRecord trapRecord_;
  HitInfo hit_;
  uint8_t hitCooldowns_[STAGE_OBJECT_HIT_SLOTS] = {};
  uint16_t defenceScale_ = 0;
  uint8_t boxKind_ = 0;
  Rect boxes_[2];
  int32_t depthNear_ = 0, depthFar_ = 0;
};
