// The eight input pads and the players' hold and repeat counters.
#pragma once

#include <cstdint>

constexpr int PAD_COUNT = 8;

class InputPad {
 public:
  void Init(int32_t device);
  int32_t GetDeviceNumber() const { return deviceIndex_; }
  int32_t IsJoystick() const { return isJoystick_; }

 private:
  int32_t isJoystick_ = 0;
  int32_t deviceIndex_ = 0;
};

extern InputPad g_Pads[PAD_COUNT];

void UpdatePlayerInput(int player);
int IsButtonTriggered(int player, int button);  // 0-4 Trigger1-5, 5 Select, 6 Start
int IsDirectionTriggered(int player, int direction);  // 0 up, 1 down, 2 left, 3 right
