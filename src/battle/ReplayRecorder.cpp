// Recording: the header and the participants when the battle starts, then
// per human and step one frame of its track, the blocks appended as the ring
// halves fill; the size table, the terrain rules and the file when the
// battle is over.
#include <cstring>

#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/ByteStream.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/Files.h"

namespace {

constexpr char MAGIC[REPLAY_MAGIC_BYTES] = "QV_Replay_File";
// A long battle of several humans fits without growing while recording.
constexpr size_t IMAGE_RESERVE = 256 * 1024;

void PutU32At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

int32_t ReplayFile::StartRecord(Game& g, const char* name) {
  StopRecord(g);
  for (ReplayTrack& t : tracks_) {
    t.FreeStreams();
    t.Clear();
  }
  if (!name || !host::CanCreateFile(name)) {
    g.ShowSystemMessage("リプレイデータを　ほぞんできませんでした$1", 120);
    return 0;
  }
  const BattleSetup& s = g_BattleSetup;
  const uint8_t fighters = s.fighterCount > REPLAY_TRACKS ? REPLAY_TRACKS : s.fighterCount;
  const uint8_t humans = s.humanCount > fighters ? fighters : s.humanCount;
  ByteWriter w;
  w.Bytes(MAGIC, sizeof MAGIC);
  w.U8(REPLAY_VERSION);
  w.I32(static_cast<int32_t>(s.randomSeed));
  w.U8(fighters);
  w.U8(humans);
  w.Bytes(s.participantOrder, humans);
  w.U8(s.teamCount);
  w.U8(static_cast<uint32_t>(g.playMode));
  w.U8(s.specialBattleType);
  w.U8(s.survivalDifficulty);
  w.U8(s.stage);
  w.U8(s.weaponCount);
  w.Bytes(s.carriedWeapon, sizeof s.carriedWeapon);
  w.Bytes(s.carriedWeaponPower, sizeof s.carriedWeaponPower);
  w.U8(WEAPON_KIND_COUNT);
  for (uint16_t r : s.weaponRates) w.U16(r);
  for (uint8_t o : {s.UseCombineMove, s.HitStop, s.AttackButtonGuard, s.UseItem, s.HitSameTeam, s.SameChar})
    w.U8(o);
  w.Bytes(g.lineUp.colours, sizeof g.lineUp.colours);
  for (int slot = 0; slot < fighters; ++slot) WriteFighterRecord(w, MakeFighterRecord(g_Fighters[slot]));
  image_ = w.Take();
  image_.reserve(IMAGE_RESERVE);
  sizeTablePos_ = static_cast<uint32_t>(image_.size());
  image_.resize(image_.size() + static_cast<size_t>(humans) * REPLAY_CHANNELS * 4, 0);
  // Kept from the start: the battle that follows may change them before
  // this recording is finished.
  groundDamage_ = s.GroundDamage;
  blackHoleType_ = s.BlackHoleType;
  name_ = name;
  humanCount_ = humans;
  recording_ = true;
  recordingFor_ = &g;
  return 1;
}

void ReplayFile::RecordFrame(Fighter* f) {
  if (!f) return;
  uint8_t bits = 0;
  for (int b = 0; b < REPLAY_BUTTONS; ++b)
    if (f->IsInputHeld(b)) bits = static_cast<uint8_t>(bits | (1 << b));
  RecordInput(f->GetPlayerSlot(), EncodeDirection(f->GetStickXRepeat(), f->GetStickYRepeat()), bits);
}

void ReplayFile::RecordInput(int32_t slot, uint8_t code, uint8_t buttonBits) {
  const auto t = static_cast<uint8_t>(static_cast<uint32_t>(slot) % REPLAY_TRACKS);
  tracks_[t].AddFrame(code, buttonBits);
  // Only the human tracks have a place in the size table.
  if (recording_ && t < humanCount_) tracks_[t].WriteBlocks(image_, t, false);
}

void ReplayFile::StopRecord(Game& g) {
  if (!recording_) return;
  recording_ = false;
  for (uint8_t t = 0; t < humanCount_; ++t) {
    tracks_[t].WriteBlocks(image_, t, true);
    for (int c = 0; c < REPLAY_CHANNELS; ++c)
      PutU32At(image_, sizeTablePos_ + (static_cast<size_t>(t) * REPLAY_CHANNELS + static_cast<size_t>(c)) * 4,
               tracks_[t].GetStoredEntryCount(c));
  }
  // After the last block, where a reader of the versions without them has
  // stopped reading.
  image_.push_back(groundDamage_);
  image_.push_back(blackHoleType_);
  if (!host::WriteFileAtomic(name_, image_.data(), image_.size()))
    g.ShowSystemMessage("リプレイデータを　ほぞんできませんでした$1", 120);
  image_ = {};
  name_.clear();
}
