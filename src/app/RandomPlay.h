// Made-up play for qv-headless --random-input: both players' keys pressed
// at random from a seed, with bursts of A, a lean toward one mode of the
// mode select (the seed's, in turn: story, battle, survival, tournament,
// configuration) and now and then F3 or F4 on the title. Its numbers come
// from a generator of its own: the game's one generator draws as it would
// under any other keys.
#pragma once

#include <cstdint>
#include <vector>

class Game;

struct KeyChange {
  int vk = 0;
  bool down = false;
};

class RandomPlay {
 public:
  explicit RandomPlay(uint32_t seed);
  // The keys to press or release before the next frame, from the scene the
  // game is in after frame `frame`.
  void Frame(const Game& g, uint32_t frame, std::vector<KeyChange>& out);
  // The mode this run leans toward (the mode list's entry).
  int32_t Mode() const { return mode_; }
  // Whether any key is held: the run is pressing keys.
  bool Pressing() const;

 private:
  uint32_t Next();
  void Press(int vk, uint32_t until, std::vector<KeyChange>& out);

  struct Held {
    int vk;
    uint32_t until;
  };
  uint32_t state_;
  int32_t mode_;
  std::vector<Held> held_;
  uint32_t burstUntil_ = 0;  // a burst of A goes on until this frame
  int burstKey_ = 0;
  uint32_t frame_ = 0;
};
