// One human player's input track in a replay: the stick direction and the
// buttons A, B, C and Select, each a channel of run-length entries. While
// recording the entries go into 32-entry rings, and each half that fills is
// handed to the file as one block of 16 while the other half fills. While
// playing the track steps through the streams read from the file.
#pragma once

#include <cstdint>
#include <vector>

constexpr int REPLAY_CHANNELS = 5;      // 0 the direction, 1 to 4 the buttons A, B, C, Select
constexpr int REPLAY_BUTTONS = 4;
constexpr int REPLAY_RING = 32;
constexpr int REPLAY_BLOCK = 16;         // entries per block, half a ring
constexpr uint8_t REPLAY_DIR_RUN_MAX = 255;
constexpr uint8_t REPLAY_BUTTON_RUN_MAX = 127;
constexpr uint8_t REPLAY_PRESSED = 0x80;

// The direction code of the stick's signs (x +1 right, y +1 down), 1 to 9.
uint8_t EncodeDirection(int32_t stickX, int32_t stickY);
// The stick signs of a code; 0 and unknown codes are neutral.
int32_t DirectionStickX(uint8_t code);
int32_t DirectionStickY(uint8_t code);

struct ReplayDirEntry {
  uint8_t code = 0;
  uint8_t run = 0;
};

class ReplayTrack {
 public:
  ReplayTrack() { Clear(); }

  // Everything back to zero: counters, positions, rings, outputs.
  void Clear();

  // ---- recording --------------------------------------------------------------------
  // One step: the direction code and the button bits (bit i: button i down).
  void AddFrame(uint8_t code, uint8_t buttonBits);
  // Appends the blocks due to the file image: each ring whose position has
  // just entered a half gives the half before it; flushing gives the half
  // holding the position. A half is given once, then cleared.
  void WriteBlocks(std::vector<uint8_t>& out, uint8_t trackNumber, bool flush);
  // Entries made on a channel since the track was cleared.
  int32_t GetEntryCount(int channel) const;
  int32_t GetButtonEntryCount(int button) const { return GetEntryCount(button + 1); }
  // Entries a finished recording holds in the file for the channel: the count
  // rounded up to whole blocks.
  uint32_t GetStoredEntryCount(int channel) const;

  // ---- playback ---------------------------------------------------------------------
  void FreeStreams();
  // Room for n entries on the channel (n 0 gives an empty stream); 0 for a
  // channel that does not exist.
  int32_t AllocStream(int channel, uint32_t n);
  // Store one entry; false (the entry dropped) beyond the stream.
  bool SetDirEntry(uint32_t i, uint8_t code, uint8_t run);
  bool SetButtonEntry(int button, uint32_t i, uint8_t value);
  // The outputs of the first step.
  void StartPlay();
  // After the control has read this step's outputs: the outputs of the next.
  void PlayFrame();

  int32_t GetStickX() const { return stickX_; }
  int32_t GetStickY() const { return stickY_; }
  uint8_t GetButton(int button) const { return button >= 0 && button < REPLAY_BUTTONS ? buttons_[button] : 0; }

 private:
  void TakeDirEntry();
  void TakeButtonEntry(int button);

  int32_t counts_[REPLAY_CHANNELS] = {};
  uint8_t ringPos_[REPLAY_CHANNELS] = {};
  ReplayDirEntry dirRing_[REPLAY_RING] = {};
  uint8_t buttonRings_[REPLAY_BUTTONS][REPLAY_RING] = {};

  std::vector<ReplayDirEntry> dirStream_;
  std::vector<uint8_t> buttonStreams_[REPLAY_BUTTONS];
  uint32_t playPos_[REPLAY_CHANNELS] = {};

  uint8_t countdown_[REPLAY_CHANNELS] = {};
  int32_t stickX_ = 0, stickY_ = 0;
  uint8_t buttons_[REPLAY_BUTTONS] = {};
};
