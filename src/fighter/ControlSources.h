// Where a fighter's steering comes from. A human plays on the pad of its
// slot, or, while a replay plays, on the slot's replay track; a computer
// fighter is steered by its brain. All three answer through InputSource, so
// the control derives its counters and presses the same way from each.
//
// The pad source is built here; the replay file installs its tracks while a
// replay plays (the fighter's slot picks its track), and the computer player
// installs the brains. A computer fighter without a brain gets a neutral
// stick and no buttons.
#pragma once

#include <cstdint>

class Fighter;

// Inputs by index: A (punch), B (kick), C (guard), the A+B key, the A+C key,
// Select (the combination call).
enum ControlInput : int {
  INPUT_A = 0,
  INPUT_B,
  INPUT_C,
  INPUT_AB,
  INPUT_AC,
  INPUT_SELECT,
  CONTROL_INPUT_COUNT,
};

// One step of steering. A human source sets down[] to whether each input is
// held; a brain sets down[] for A, B, C and Select to its button bytes, which
// the control takes as they are, and may name a special move.
struct ControlReading {
  int32_t stickX = 0;  // -1, 0 or 1; +1 right
  int32_t stickY = 0;  // -1, 0 or 1; +1 down the screen (larger depth)
  uint8_t down[CONTROL_INPUT_COUNT] = {};
  uint8_t specialRequest = 0;  // brains only: 0 none, 1 to 3
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills this step's reading for the fighter; called once per battle step.
  virtual void Read(Fighter& fighter, ControlReading& reading) = 0;
};

// The brain's side of a computer fighter: Read thinks and gives the stick and
// button requests; the control also hands it goals and asks it for a way out.
class CpuControlSource : public InputSource {
 public:
  virtual void SetGoal(Fighter& fighter, int32_t goal, int32_t frames, Fighter* target) = 0;
  // A direction 1 to 8 (1 up, clockwise) towards open ground far from danger.
  virtual int32_t PickOpenDirectionFar(Fighter& fighter) = 0;
  // What a teammate's brain is doing, as a combination call asks it: its mode
  // (6 to 8 while it answers or makes a call) and whom it is after.
  virtual uint8_t GetMode(const Fighter& fighter) = 0;
  virtual Fighter* GetTarget(const Fighter& fighter) = 0;
  // Answers call 1 or 2 of the caller (mode 6 or 7 for 600 frames), or
  // drops the caller for call 3.
  virtual void SetTarget(Fighter& fighter, Fighter& caller, int32_t call) = 0;
  // The fighter was hit by `attacker`: the brain may turn on it.
  virtual void ConsiderAttacker(Fighter& /*fighter*/, Fighter& /*attacker*/) {}
  // The fighter's stats changed (a transformation): the preferences are
  // derived again.
  virtual void ResetBrain(Fighter& /*fighter*/) {}
};

// The pad of the fighter's slot (g_Pads), polled once per call.
class PadInputSource final : public InputSource {
 public:
  void Read(Fighter& fighter, ControlReading& reading) override;
};

// Null puts the slot pads back (tests and tools install a scripted source).
void SetHumanInputSource(InputSource* source);
InputSource& GetHumanInputSource();
// The track of the replay that plays; null while no replay plays.
void SetReplayTrackSource(InputSource* source);
InputSource* GetReplayTrackSource();
// The computer players' brains; null while none is installed.
void SetCpuControlSource(CpuControlSource* source);
CpuControlSource* GetCpuControlSource();
