// The one sound object: sound effects on 16 channels and the streamed music.
#pragma once

#include <cstdint>

class SoundSystem {
 public:
  SoundSystem() = default;
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  int Init(bool hasWindow);
  void Shutdown();
  void Update();  // once per drawn update: lowers the retrigger guards

  int32_t LoadSample(const char* file);
  int32_t PlaySample(int32_t sample, int32_t channel, int32_t frequency, int32_t volume, int32_t reuse);
  void FreeSamplesFrom(int32_t n);

  int PlayBgm(const char* file, int loop);
  void StopBgm();
  void PauseBgm();
  void ResumeBgm();
  bool IsBgmPlaying() const;

 private:
  bool running_ = false;
};

extern SoundSystem g_Sound;
