// Playback: the file is parsed and checked whole into a pending load, which
// reaches the setup in force, the Game, the fighters and the tracks only when
// nothing in it is wrong. A file that ends before the entries its size table
// announces, or before the terrain rules its version holds, is refused like
// any other damaged file.
#include <algorithm>
#include <cstring>
#include <string>

#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/ByteStream.h"
#include "data/Palette.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/AsciiCase.h"
#include "host/Files.h"
#include "host/Host.h"

namespace {

constexpr char MAGIC[REPLAY_MAGIC_BYTES] = "QV_Replay_File";
constexpr uint8_t NO_SLOT = 0xFF;

struct PendingLoad {
  uint8_t version = 0;
  BattleSetup setup;  // the setup in force with the file's fields over it
  int32_t playMode = 0;
  uint8_t rateCount = 0;
  uint8_t colours[8] = {};
  uint8_t teamSizes[8] = {};
  FighterRecord records[REPLAY_TRACKS];
  uint32_t counts[REPLAY_TRACKS][REPLAY_CHANNELS] = {};
  std::string refusal;  // why a file that reads whole cannot be played; empty when it can
};

bool MagicMatches(const uint8_t* m) {
  return host::EqualsNoCase({reinterpret_cast<const char*>(m), sizeof MAGIC}, {MAGIC, sizeof MAGIC});
}

bool ReadHeader(ByteReader& in, PendingLoad& p) {
  uint8_t magic[REPLAY_MAGIC_BYTES];
  BattleSetup& s = p.setup;
  if (!in.Bytes(magic, sizeof magic) || !MagicMatches(magic) || !in.U8(p.version)) return false;
  int32_t seed = 0;
  uint8_t fighters = 0, humans = 0;
  if (!in.I32(seed) || !in.U8(fighters) || !in.U8(humans)) return false;
  if (fighters < 1 || fighters > REPLAY_TRACKS || humans > fighters) return false;
  s.randomSeed = static_cast<uint32_t>(seed);
  s.fighterCount = fighters;
  s.humanCount = humans;
  s.cpuCount = static_cast<uint8_t>(fighters - humans);
  if (!in.Bytes(s.participantOrder, humans)) return false;
  uint8_t playMode = 0, special = 0, rateCount = 0;
  if (!in.U8(s.teamCount) || !in.U8(playMode)) return false;
  if (p.version >= 2 && !in.U8(special)) return false;
  if (!in.U8(s.survivalDifficulty) || !in.U8(s.stage) || !in.U8(s.weaponCount)) return false;
  if (s.teamCount < 1 || s.teamCount > FIGHTER_RECORD_TEAMS || playMode > REPLAY_MAX_PLAY_MODE ||
      special > REPLAY_MAX_SPECIAL_TYPE || s.survivalDifficulty > REPLAY_MAX_SURVIVAL_DIFFICULTY ||
      s.weaponCount > REPLAY_TRACKS)
    return false;
  s.specialBattleType = special;
  p.playMode = playMode;
  if (!in.Bytes(s.carriedWeapon, sizeof s.carriedWeapon) ||
      !in.Bytes(s.carriedWeaponPower, sizeof s.carriedWeaponPower) || !in.U8(rateCount))
    return false;
  if (rateCount > WEAPON_KIND_COUNT) return false;
  // A kind that no weapon has is carried as no weapon.
  for (uint8_t& k : s.carriedWeapon)
    if (k > WEAPON_KIND_COUNT) k = 0;
  p.rateCount = rateCount;
  for (int i = 0; i < rateCount; ++i)
    if (!in.U16(s.weaponRates[i])) return false;
  for (uint8_t* o : {&s.UseCombineMove, &s.HitStop, &s.AttackButtonGuard, &s.UseItem, &s.HitSameTeam, &s.SameChar})
    if (!in.U8(*o)) return false;
  if (p.version >= 1 && !in.Bytes(p.colours, sizeof p.colours)) return false;
  return true;
}

// The file keeps the first H places of the participant order. The teams
// follow one another in the order, so the team of every later place is known
// from the team sizes the records give; each such place takes the lowest slot
// of that team not placed yet. Every order the front end builds comes back.
bool RestoreOrder(PendingLoad& p) {
  BattleSetup& s = p.setup;
  const int fighters = s.fighterCount;
  uint8_t teamOfPlace[REPLAY_TRACKS] = {};
  for (int slot = 0; slot < fighters; ++slot) {
    if (p.records[slot].team >= s.teamCount) return false;
    ++p.teamSizes[p.records[slot].team];
  }
  for (int t = 0, place = 0; t < s.teamCount; ++t)
    for (int i = 0; i < p.teamSizes[t]; ++i) teamOfPlace[place++] = static_cast<uint8_t>(t);
  bool placed[REPLAY_TRACKS] = {};
  for (int k = 0; k < fighters; ++k) {
    uint8_t slot = NO_SLOT;
    if (k < s.humanCount) {
      slot = s.participantOrder[k];
    } else {
      for (int c = 0; c < fighters && slot == NO_SLOT; ++c)
        if (!placed[c] && p.records[c].team == teamOfPlace[k]) slot = static_cast<uint8_t>(c);
    }
    if (slot >= fighters || placed[slot] || p.records[slot].team != teamOfPlace[k]) return false;
    placed[slot] = true;
    s.participantOrder[k] = slot;
  }
  return true;
}

bool ReadTracks(ByteReader& in, PendingLoad& p, ReplayTrack (&tracks)[REPLAY_TRACKS]) {
  const int humans = p.setup.humanCount;
  uint64_t total = 0;
  for (int t = 0; t < humans; ++t)
    for (uint32_t& n : p.counts[t]) {
      int32_t stored = 0;
      if (!in.I32(stored)) return false;
      n = static_cast<uint32_t>(stored);
      if (n % REPLAY_BLOCK != 0) return false;
      total += n;
    }
  // Every 16 entries take a block of at least 17 bytes: a table announcing
  // more than the file holds is refused before anything is allocated.
  if (total / REPLAY_BLOCK * (1 + REPLAY_BLOCK) > in.Remaining()) return false;
  for (int t = 0; t < humans; ++t)
    for (int c = 0; c < REPLAY_CHANNELS; ++c)
      if (!tracks[t].AllocStream(c, p.counts[t][c])) return false;
  uint32_t next[REPLAY_TRACKS][REPLAY_CHANNELS] = {};
  uint64_t read = 0;
  while (humans != 0 && read < total) {
    uint8_t header = 0;
    if (!in.U8(header)) return false;
    const int t = header & 0x0F, c = header >> 4;
    if (t >= REPLAY_TRACKS || c >= REPLAY_CHANNELS) return false;
    for (int e = 0; e < REPLAY_BLOCK; ++e) {
      uint32_t& i = next[t][c];
      if (c == 0) {
        uint8_t code = 0, run = 0;
        if (!in.U8(code) || !in.U8(run)) return false;
        tracks[t].SetDirEntry(i, code, run);
      } else {
        uint8_t v = 0;
        if (!in.U8(v)) return false;
        tracks[t].SetButtonEntry(c - 1, i, v);
      }
      ++i;
      ++read;
    }
  }
  return true;
}

// The terrain rules follow the last block from the version that has them;
// an older file keeps those of the setup in force. What a later version
// appends after them is not this reader's.
bool ReadTerrainRules(ByteReader& in, PendingLoad& p) {
  if (p.version < REPLAY_TERRAIN_VERSION) return true;
  return in.U8(p.setup.GroundDamage) && in.U8(p.setup.BlackHoleType);
}

// The colours a recording made on the loaded data can hold. A participant's
// colour is one the story or the team edit chose among the data's palettes,
// or its team's own number where none was chosen, below the eight teams
// whatever the data holds; a body wears palette file colour + 1 or its
// team + 1. A value beyond them is no recording's, and the file is refused
// with it named. One within them whose palette the data lacks is what the
// game itself records on such data: the replay plays as its fight did, the
// body in its picture's own colours, and the palette is named with the
// replay as the bodies load.
bool ColoursARecordingHolds(PendingLoad& p) {
  const int32_t colours = std::max<int32_t>(FIGHTER_RECORD_TEAMS, g_PaletteFileCount);
  // A file of version 0 has no colours: those in force stay. The slots past
  // the fighters are not the battle's: the line-up keeps its own there.
  for (int slot = 0; slot < p.setup.fighterCount && p.version >= 1; ++slot)
    if (p.colours[slot] >= colours) {
      p.refusal = "participant " + std::to_string(slot) + "'s colour " + std::to_string(p.colours[slot]) +
                  " is beyond those a recording holds (0 to " + std::to_string(colours - 1) + ")";
      return false;
    }
  // The special fighters wear pictures of their own, and survival's
  // opponents theirs from the sheets of the whole roster, whatever their
  // records hold.
  const bool survival = p.playMode == PLAY_MODE_SURVIVAL;
  for (int slot = 0; slot < p.setup.fighterCount; ++slot) {
    const FighterRecord& r = p.records[slot];
    if (r.kind != KIND_NORMAL || (survival && slot >= p.setup.humanCount)) continue;
    if (r.paletteFile < 1 || r.paletteFile > colours) {
      p.refusal = "fighter " + std::to_string(slot) + " wears palette " + std::to_string(r.paletteFile) +
                  ", beyond those a recording names (1 to " + std::to_string(colours) + ")";
      return false;
    }
  }
  return true;
}

}  // namespace

void ReplayFile::TrackSource::Read(Fighter& fighter, ControlReading& reading) {
  const ReplayTrack& t = file_.GetTrack(fighter.GetPlayerSlot());
  reading.stickX = t.GetStickX();
  reading.stickY = t.GetStickY();
  reading.down[INPUT_A] = t.GetButton(0);
  reading.down[INPUT_B] = t.GetButton(1);
  reading.down[INPUT_C] = t.GetButton(2);
  reading.down[INPUT_SELECT] = t.GetButton(3);
  reading.down[INPUT_AB] = reading.down[INPUT_AC] = 0;
  reading.specialRequest = 0;
}

ReplayFile::ReplayFile() = default;

ReplayFile::~ReplayFile() {
  if (recordingFor_) StopRecord(*recordingFor_);
  EndPlayback();
}

void ReplayFile::BeginPlayback() { SetReplayTrackSource(&source_); }

void ReplayFile::EndPlayback() {
  if (GetReplayTrackSource() == &source_) SetReplayTrackSource(nullptr);
}

int32_t ReplayFile::Load(Game& g, const char* name) {
  std::vector<uint8_t> bytes;
  if (!name || !host::ReadWholeFile(name, bytes)) return 0;
  std::string refusal;
  const int32_t loaded = LoadBytes(g, bytes.data(), bytes.size(), &refusal);
  if (!refusal.empty()) host::ReportFileProblem(name, refusal + "; the replay is not played");
  return loaded;
}

int32_t ReplayFile::LoadBytes(Game& g, const uint8_t* data, size_t size, std::string* refusal) {
  ByteReader in(data, size);
  PendingLoad p;
  p.setup = g_BattleSetup;
  std::memcpy(p.colours, g.lineUp.colours, sizeof p.colours);
  if (!ReadHeader(in, p)) return 0;
  const FighterRecordLimits limits = FighterRecordLimits::FromLoadedData();
  for (int slot = 0; slot < p.setup.fighterCount; ++slot)
    if (!ReadFighterRecord(in, p.version, p.records[slot], limits)) return 0;
  if (!RestoreOrder(p)) return 0;
  ReplayTrack loaded[REPLAY_TRACKS];
  if (!ReadTracks(in, p, loaded) || !ReadTerrainRules(in, p)) return 0;
  if (!ColoursARecordingHolds(p)) {
    if (refusal) *refusal = p.refusal;
    return 0;
  }

  // Everything read is good: it takes over.
  StopRecord(g);
  g_BattleSetup = p.setup;
  playMode_ = p.playMode;
  rateCount_ = p.rateCount;
  std::memcpy(g.lineUp.colours, p.colours, p.setup.fighterCount);
  std::memcpy(g.lineUp.teamSizes, p.teamSizes, sizeof p.teamSizes);
  for (int slot = 0; slot < p.setup.fighterCount; ++slot) ApplyFighterRecord(p.records[slot], g_Fighters[slot]);
  for (int t = 0; t < REPLAY_TRACKS; ++t) {
    tracks_[t] = std::move(loaded[t]);
    if (t < p.setup.humanCount) tracks_[t].StartPlay();
  }
  return 1;
}
