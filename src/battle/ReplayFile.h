// The replay recorder and player ("Replay.bin"). The file holds the battle's
// setup with its random seed, every participant's record and, per human
// player, a track of stick and buttons per battle step. Played back, the
// battle is set up from the file, the random generator restarts from the seed
// and each human is steered by its track, so everything else repeats.
//
// A recording is kept in memory and written in one go, through a temporary
// file, when it is finished: a recording that fails never replaces the
// replay there was. A load parses everything first and changes the setup,
// the Game and the fighters only when the whole file is good.
//
// From version 4 the battle's terrain rules, "GroundDamage" and
// "BlackHoleType", follow the last block. A reader of version 3 stops once it
// has read the entries its size table announces and takes a higher version
// as its own, so it still plays such a file, under the rules in force; a
// file of version 3 or older plays under them here too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/ReplayTrack.h"
#include "fighter/ControlSources.h"
#include "fighter/ParticipantRecord.h"
#include "game/PlayMode.h"

class Game;

class Fighter;

extern int32_t g_ReplayRecording;
extern int32_t g_ReplayPlayback;

constexpr uint8_t REPLAY_VERSION = 4;
// The first version that holds the terrain rules.
constexpr uint8_t REPLAY_TERRAIN_VERSION = 4;
constexpr int REPLAY_MAGIC_BYTES = 15;
constexpr int REPLAY_TRACKS = 8;
constexpr int REPLAY_OPTIONS = 6;
constexpr uint8_t REPLAY_MAX_PLAY_MODE = PLAY_MODE_TOURNAMENT;
constexpr uint8_t REPLAY_MAX_SURVIVAL_DIFFICULTY = 4;
constexpr uint8_t REPLAY_MAX_SPECIAL_TYPE = 4;
inline constexpr char REPLAY_FILE_NAME[] = "Replay.bin";

class ReplayFile {
 public:
  ReplayFile();
  ~ReplayFile();
  ReplayFile(const ReplayFile&) = delete;
  ReplayFile& operator=(const ReplayFile&) = delete;

  // ---- recording --------------------------------------------------------------------
  // Starts a recording of the battle in force (the setup, the Game's play
  // mode and colours, fighters 0 to F - 1), finishing any open one first.
  int32_t StartRecord(Game& g, const char* name);
  // One step of a human fighter, after its control step.
  void RecordFrame(Fighter* f);
  // The same for a slot's direction code and button bits (bit i: button i).
  void RecordInput(int32_t slot, uint8_t code, uint8_t buttonBits);
  // Finishes the open recording and writes it; nothing when none is open.
  // A write that fails keeps the old file and says so on the notice line.
  void StopRecord(Game& g);
  bool IsRecording() const { return recording_; }

  // ---- playback ---------------------------------------------------------------------
  // Reads the file into the setup in force, the Game and the fighters and
  // starts every human track; 0 (nothing changed) when it cannot be read.
  int32_t Load(Game& g, const char* name);
  // The same from bytes in memory. A file that reads whole but cannot be
  // played with the loaded data says why in `refusal` (Load names the file).
  int32_t LoadBytes(Game& g, const uint8_t* data, size_t size, std::string* refusal = nullptr);
  PlayMode GetPlayMode() const { return static_cast<PlayMode>(playMode_); }
  uint8_t GetRateCount() const { return rateCount_; }
  // Steers the humans from their tracks until EndPlayback.
  void BeginPlayback();
  void EndPlayback();

  ReplayTrack& GetTrack(int32_t slot) { return tracks_[static_cast<uint32_t>(slot) % REPLAY_TRACKS]; }

 private:
  // The control's view of the tracks: the fighter's slot picks its track.
  class TrackSource final : public InputSource {
   public:
    explicit TrackSource(ReplayFile& file) : file_(file) {}
    void Read(Fighter& fighter, ControlReading& reading) override;

   private:
    ReplayFile& file_;
  };

  std::vector<uint8_t> image_;  // the file being recorded
  std::string name_;
  bool recording_ = false;
  Game* recordingFor_ = nullptr;  // whose notice line a recording finished at exit reports on
  uint8_t humanCount_ = 0;
  uint32_t sizeTablePos_ = 0;
  // The terrain rules of the battle being recorded, written after its blocks.
  uint8_t groundDamage_ = 0;
  uint8_t blackHoleType_ = 0;
  ReplayTrack tracks_[REPLAY_TRACKS];
  int32_t playMode_ = 0;
  uint8_t rateCount_ = 0;
  TrackSource source_{*this};
};
