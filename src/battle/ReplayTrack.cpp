/*
 * Turns a player's input into run-length entries and back. While recording, AddFrame extends the
 * run at a channel's ring position or opens the next entry, and WriteBlocks moves a finished half
 * ring to the output; it has to follow AddFrame step by step, with one flushing call at the end.
 * For playback, AllocStream sizes the streams, the Set functions fill them, StartPlay loads the
 * first entries and PlayFrame counts them down. Both directions share counts_, as entries recorded
 * or as stream length.
 */
#include "battle/ReplayTrack.h"
#include "platform/IntOps.h"

#include <algorithm>
#include <new>

namespace {

constexpr uint8_t CODES[3][3] = {
    // sy = -1, 0, +1
    {9, 8, 7},  // sx = -1
    {2, 1, 6},  // sx = 0
    {3, 4, 5},  // sx = +1
};

}  // namespace

// The signs are shifted from -1..1 to 0..2 to index the table: stick (5, -3) reads CODES[2][0],
// which is 3. A centred stick gives 1, so 0 stays free to mark an empty entry.
uint8_t EncodeDirection(int32_t stickX, int32_t stickY) { return CODES[Sign(stickX) + 1][Sign(stickY) + 1]; }

int32_t DirectionStickX(uint8_t code) {
  if (code >= 3 && code <= 5) return 1;
  if (code >= 7 && code <= 9) return -1;
  return 0;
}

int32_t DirectionStickY(uint8_t code) {
  if (code >= 5 && code <= 7) return 1;
  if (code == 2 || code == 3 || code == 9) return -1;
  return 0;
}

void ReplayTrack::Clear() {
  std::fill(std::begin(counts_), std::end(counts_), 0);
  std::fill(std::begin(ringPos_), std::end(ringPos_), 0);
  std::fill(std::begin(dirRing_), std::end(dirRing_), ReplayDirEntry{});
  for (auto& ring : buttonRings_) std::fill(std::begin(ring), std::end(ring), 0);
  std::fill(std::begin(playPos_), std::end(playPos_), 0);
  std::fill(std::begin(countdown_), std::end(countdown_), 0);
  stickX_ = stickY_ = 0;
  std::fill(std::begin(buttons_), std::end(buttons_), 0);
}

// A direction held for 300 steps becomes two entries of 255 and 45, since a full run opens a new
// entry just as a changed code does. The code must not be 0, which marks a free slot.
void ReplayTrack::AddFrame(uint8_t code, uint8_t buttonBits) {
  ReplayDirEntry* e = &dirRing_[ringPos_[0]];
  if (e->code == 0) {
    e->code = code;
    counts_[0] = std::max(counts_[0], 1);
  }
  if (e->code == code && e->run < REPLAY_DIR_RUN_MAX) {
    ++e->run;
  } else {
    ringPos_[0] = static_cast<uint8_t>((ringPos_[0] + 1) % REPLAY_RING);
    dirRing_[ringPos_[0]] = {code, 1};
    ++counts_[0];
  }
  for (int b = 0; b < REPLAY_BUTTONS; ++b) {
    const uint8_t pressed = (buttonBits >> b) & 1 ? REPLAY_PRESSED : 0;
    const int c = b + 1;
    uint8_t* ring = buttonRings_[b];
    uint8_t& v = ring[ringPos_[c]];
    if ((v & 0x7F) == 0) {
      v = pressed;
      counts_[c] = std::max(counts_[c], 1);
    }
    if ((v & REPLAY_PRESSED) == pressed && (v & 0x7F) < REPLAY_BUTTON_RUN_MAX) {
      // The run sits in the low seven bits, so the limit of 127 keeps this increment from carrying
      // into the pressed bit. A press of two steps goes 0x81, 0x82.
      ++v;
    } else {
      ringPos_[c] = static_cast<uint8_t>((ringPos_[c] + 1) % REPLAY_RING);
      ring[ringPos_[c]] = static_cast<uint8_t>(pressed | 1);
      ++counts_[c];
    }
  }
}

void ReplayTrack::WriteBlocks(std::vector<uint8_t>& out, uint8_t trackNumber, bool flush) {
  for (int c = 0; c < REPLAY_CHANNELS; ++c) {
    const int pos = ringPos_[c];
    // Position 16 has just entered the second half, so entries 0 to 15 are due; position 0 after a
    // wrap makes 16 to 31 due. In mid-half nothing is due, so the call must not be skipped while
    // the position stands on a multiple of 16.
    if (!flush && pos % REPLAY_BLOCK != 0) continue;
    const int holding = pos / REPLAY_BLOCK;
    const int first = (flush ? holding : 1 - holding) * REPLAY_BLOCK;
    // Channel 2 of track 1 gives 0x21; the track number has to fit in the low four bits.
    const uint8_t header = static_cast<uint8_t>(trackNumber | (c << 4));
    if (c == 0) {
      // A half already given is empty, which stops it from going out again while the position
      // rests on a multiple of 16.
      if (dirRing_[first].run == 0) continue;
      out.push_back(header);
      for (int i = first; i < first + REPLAY_BLOCK; ++i) {
        out.push_back(dirRing_[i].code);
        out.push_back(dirRing_[i].run);
        dirRing_[i] = {};
      }
    } else {
      uint8_t* ring = buttonRings_[c - 1];
      if ((ring[first] & 0x7F) == 0) continue;
      out.push_back(header);
      out.insert(out.end(), ring + first, ring + first + REPLAY_BLOCK);
      std::fill(ring + first, ring + first + REPLAY_BLOCK, 0);
    }
  }
}

int32_t ReplayTrack::GetEntryCount(int channel) const {
  return channel >= 0 && channel < REPLAY_CHANNELS ? counts_[channel] : 0;
}

uint32_t ReplayTrack::GetStoredEntryCount(int channel) const {
  const auto n = static_cast<uint32_t>(GetEntryCount(channel));
  // 17 entries give 32, 16 give 16 and none gives 0.
  return (n + REPLAY_BLOCK - 1) / REPLAY_BLOCK * REPLAY_BLOCK;
}

void ReplayTrack::FreeStreams() {
  dirStream_ = {};
  for (auto& s : buttonStreams_) s = {};
  std::fill(std::begin(counts_), std::end(counts_), 0);
}

int32_t ReplayTrack::AllocStream(int channel, uint32_t n) {
  if (channel < 0 || channel >= REPLAY_CHANNELS) return 0;
  try {
    if (channel == 0)
      dirStream_.assign(n, ReplayDirEntry{});
    else
      buttonStreams_[channel - 1].assign(n, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  counts_[channel] = static_cast<int32_t>(n);
  return 1;
}

bool ReplayTrack::SetDirEntry(uint32_t i, uint8_t code, uint8_t run) {
  if (i >= dirStream_.size()) return false;
  dirStream_[i] = {code, run};
  return true;
}

bool ReplayTrack::SetButtonEntry(int button, uint32_t i, uint8_t value) {
  if (button < 0 || button >= REPLAY_BUTTONS || i >= buttonStreams_[button].size()) return false;
  buttonStreams_[button][i] = value;
  return true;
}

void ReplayTrack::TakeDirEntry() {
  const ReplayDirEntry e = dirStream_[playPos_[0]];
  countdown_[0] = e.run;
  stickX_ = DirectionStickX(e.code);
  stickY_ = DirectionStickY(e.code);
}

void ReplayTrack::TakeButtonEntry(int b) {
  const uint8_t v = buttonStreams_[b][playPos_[b + 1]];
  countdown_[b + 1] = v & 0x7F;
  buttons_[b] = (v & REPLAY_PRESSED) ? 1 : 0;
}

void ReplayTrack::StartPlay() {
  std::fill(std::begin(playPos_), std::end(playPos_), 0);
  std::fill(std::begin(countdown_), std::end(countdown_), 0);
  stickX_ = stickY_ = 0;
  std::fill(std::begin(buttons_), std::end(buttons_), 0);
  if (!dirStream_.empty()) TakeDirEntry();
  for (int b = 0; b < REPLAY_BUTTONS; ++b)
    if (!buttonStreams_[b].empty()) TakeButtonEntry(b);
}

// An entry of run 2 is put out by StartPlay, survives one call and is replaced in the second, so
// it covers two steps. After the last entry the position stays put and the outputs are neutral.
void ReplayTrack::PlayFrame() {
  if (countdown_[0] > 0) --countdown_[0];
  if (countdown_[0] == 0) {
    stickX_ = stickY_ = 0;
    if (playPos_[0] + 1 < dirStream_.size()) {
      ++playPos_[0];
      TakeDirEntry();
    }
  }
  for (int b = 0; b < REPLAY_BUTTONS; ++b) {
    const int c = b + 1;
    if (countdown_[c] > 0) --countdown_[c];
    if (countdown_[c] != 0) continue;
    buttons_[b] = 0;
    if (playPos_[c] + 1 < buttonStreams_[b].size()) {
      ++playPos_[c];
      TakeButtonEntry(b);
    }
  }
}
