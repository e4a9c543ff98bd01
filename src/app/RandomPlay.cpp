// Made-up play for qv-headless --random-input.
#include "app/RandomPlay.h"

#include "game/Game.h"
#include "host/VirtualKeys.h"

namespace {

// The generated "QV.ini" maps: player 1 on the left hand, player 2 on the
// right, in map order (up, down, left, right, A, B, C, the two extra
// buttons, select, start).
constexpr int PLAYER_KEYS[2][11] = {
    {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Z', 'X', 'Q', 'W'},
    {host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT, 'I', 'O', 'P', 'K', 'L', '8', '9'},
};
constexpr int SLOT_DOWN = 1, SLOT_A = 4;
constexpr int32_t MODE_COUNT = 5;

}  // namespace

RandomPlay::RandomPlay(uint32_t seed)
    : state_(seed * 2654435761u + 0x9E3779B9u), mode_(static_cast<int32_t>(seed % MODE_COUNT)) {
  if (state_ == 0) state_ = 1;
}

uint32_t RandomPlay::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

bool RandomPlay::Pressing() const { return !held_.empty() || frame_ < burstUntil_; }

void RandomPlay::Press(int vk, uint32_t until, std::vector<KeyChange>& out) {
  for (const Held& h : held_)
    if (h.vk == vk) return;
  held_.push_back({vk, until});
  out.push_back({vk, true});
}

void RandomPlay::Frame(const Game& g, uint32_t frame, std::vector<KeyChange>& out) {
  frame_ = frame;
  // Keys whose time is up are let go.
  for (size_t i = 0; i < held_.size();) {
    if (held_[i].until <= frame) {
      out.push_back({held_[i].vk, false});
      held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // On the mode list the run leans toward its mode: down until the cursor
  // is on it, then A; now and then a stray key, no bursts.
  const bool modeList = g.scene == SCENE_MODE_SELECT && g.menus.activePage == &g.menus.pages[1];
  if (modeList) {
    burstUntil_ = 0;
    if (held_.empty() && Next() % 8 == 0) {
      const bool there = g.menus.pages[1].GetCursor() == mode_;
      Press(PLAYER_KEYS[0][there ? SLOT_A : SLOT_DOWN], frame + 2, out);
    }
  }
  // A burst of A: a tap every four frames.
  if (frame < burstUntil_) {
    if (frame % 4 == 0) Press(burstKey_, frame + 2, out);
  } else if (!modeList && Next() % 400 == 0) {
    burstUntil_ = frame + 20 + Next() % 100;
    burstKey_ = PLAYER_KEYS[Next() % 2][SLOT_A];
  }
  // F3 (record the next battle) and F4 (play the replay) now and then.
  if (g.scene == SCENE_TITLE && Next() % 600 == 0) Press(Next() % 2 ? host::VK_F3 : host::VK_F4, frame + 2, out);
  // Any key of either player, held a few frames or a while.
  if (Next() % (modeList ? 40 : 6) == 0) {
    const int vk = PLAYER_KEYS[Next() % 2][Next() % 11];
    const uint32_t hold = Next() % 4 == 0 ? 10 + Next() % 50 : 1 + Next() % 6;
    Press(vk, frame + hold, out);
  }
}
