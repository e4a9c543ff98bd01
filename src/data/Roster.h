// The roster of ready-made characters, read at start.
#pragma once

#include <cstdint>
#include <memory>

class CharProfile {
 public:
  virtual ~CharProfile() = default;

  uint16_t GetFace() const { return face_; }
  uint8_t GetHead() const { return head_; }
  uint8_t GetSkinIndex() const { return skinIndex_; }

 private:
  uint16_t face_ = 0;
  uint8_t head_ = 0;
  uint8_t skinIndex_ = 0;
};

extern std::unique_ptr<CharProfile[]> g_Roster;
extern int32_t g_RosterCount;

// Reads the roster; 0 fails the start.
int32_t LoadRoster();
void FreeRoster();
