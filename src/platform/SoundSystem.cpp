// Sound effects and music. The mixer and the music stream come with the
// sound Parts; until then the system starts, accepts every call and is silent.
#include "platform/SoundSystem.h"

SoundSystem::~SoundSystem() { Shutdown(); }

int SoundSystem::Init(bool) {
  running_ = true;
  return 1;
}

void SoundSystem::Shutdown() { running_ = false; }
void SoundSystem::Update() {}
int32_t SoundSystem::LoadSample(const char*) { return -1; }
int32_t SoundSystem::PlaySample(int32_t, int32_t, int32_t, int32_t, int32_t) { return -1; }
void SoundSystem::FreeSamplesFrom(int32_t) {}
int SoundSystem::PlayBgm(const char*, int) { return 0; }
void SoundSystem::StopBgm() {}
void SoundSystem::PauseBgm() {}
void SoundSystem::ResumeBgm() {}
bool SoundSystem::IsBgmPlaying() const { return false; }
