// The one sound object: sound effects played by index on 16 channels, and the
// background music streamed from a WAVE file through a two-second ring that a
// worker thread refills.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/Mixer.h"
#include "platform/WaveReader.h"
#include "platform/WaveSamples.h"

namespace host {
class Host;
class WorkerTimer;
class ClockTicker;
}  // namespace host

constexpr int SOUND_CHANNEL_COUNT = 16;
constexpr int SAMPLES_PER_BLOCK = 64;
constexpr uint8_t SAMPLE_GUARD_FRAMES = 3;  // presented frames before a sample may start again
constexpr uint32_t BGM_TICK_MS = 16;
constexpr int32_t BGM_REFILL_TICKS = 60;
constexpr int SOUND_OUTPUT_RATE = 44100;

// The level of an effect's volume percentage in hundredths of a decibel: held
// to 1..1000; 100 and above play as recorded, below 1000·log10(p/100) cut
// toward zero (50 → -301, 10 → -1000, 1 → -2000).
int32_t EffectVolumeToMillibels(int32_t percent);
// The music's: held to 0..100; 0 is silent (-10000).
int32_t BgmVolumeToMillibels(int32_t percent);
// The name under which a result of the sound device is reported, such as
// "DSERR_BADFORMAT"; "Unknown HRESULT" for a result without one.
const char* GetDsErrorName(host::AudioResult result);

// One loaded effect.
struct SoundSample {
  std::shared_ptr<const host::PcmData> buffer;  // the whole sound; null = empty entry
  uint8_t loaded = 0;
  uint8_t guard = 0;  // retrigger guard: presented frames before the sample may start again
  host::Mixer* mixer = nullptr;               // plays the sample's own buffer
  std::unique_ptr<host::SoundBuffer> own;     // made at its first Play

  // Loads the WAVE file; 0 (after its message) when it cannot. `mixer` is the
  // one that plays the sample's own buffer.
  int Load(const char* path, host::Mixer* mixer = nullptr);
  // Plays the sample once on its own buffer, outside the 16 channels: from
  // its start again when it still plays. 0 for an empty entry.
  int Play();
  void Release();
  const std::shared_ptr<const host::PcmData>& GetBuffer() const { return buffer; }
  uint8_t GetGuard() const { return guard; }
  void SetGuard(uint8_t g) { guard = g; }
  void AddGuard(int d) { guard = static_cast<uint8_t>(guard + d); }
};

struct SampleBlock {
  SoundSample entries[SAMPLES_PER_BLOCK];
  int32_t count = 0;
  SampleBlock* previous = nullptr;
  SampleBlock* next = nullptr;

  ~SampleBlock() { ReleaseSamples(); }
  void ReleaseSamples();
  // Releases the entries from n (held to 0..64) to the last; count = n.
  void ReleaseSamplesFrom(int32_t n);
};

class SoundSystem {
 public:
  SoundSystem();
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // ---- effects ------------------------------------------------------------------
  // Starts the device on the host's sound output (without one, the mixer runs
  // unheard) and the music worker. 1 started, 0 failed.
  int Init(bool hasWindow);
  // The same with a mixer of the caller's (tests).
  int Init(bool hasWindow, std::unique_ptr<host::Mixer> mixer);
  // Ends the worker and releases everything; a second call does nothing.
  void Shutdown();
  bool IsReady() const { return mixer_ != nullptr; }
  int32_t GetSampleCount() const { return sampleCount_; }
  // Once per presented frame: lowers the retrigger guards.
  void Update();

  int32_t LoadSample(const char* file);
  int32_t PlaySample(int32_t sample, int32_t channel, int32_t frequency, int32_t volume, int32_t reuse);
  void FreeSamplesFrom(int32_t first);
  SoundSample* GetSample(int32_t index, int grow);
  int AddSampleBlock();
  int32_t FindFreeChannel();
  int32_t CountPlaying();
  int IsChannelPlaying(int32_t channel);
  int32_t GetChannelSample(int32_t channel) const {
    return channel >= 0 && channel < SOUND_CHANNEL_COUNT ? channelSample_[channel] : -1;
  }
  host::Mixer* GetMixer() { return mixer_.get(); }

  // ---- music --------------------------------------------------------------------
  void SetLoopPos(uint32_t milliseconds);  // for the next PlayBgm
  int PlayBgm(const char* path, int loop);
  void PauseBgm();
  void ResumeBgm();
  bool IsBgmPlaying() const { return playing_.load() != 0; }
  void StartBgmFade(uint8_t kind, int32_t length);
  void SetBgmVolume(int32_t percent);
  void StepBgmFade();
  int FillBgm(int first);

 private:
  static void BgmThreadEntry(SoundSystem* self);
  void BgmThreadLoop();
  // One wake-up of the music's work, after each of its sleeps and once at
  // the start; false once the work is over.
  bool BgmWakeUp();
  // Under bgmMutex_:
  int FillBgmLocked(int first);
  // Reads music from the file into `left` bytes of the ring at dst; the ring
  // bytes it filled, at least one while the data chunk has bytes left.
  uint32_t StreamBgmLocked(uint8_t* dst, uint32_t left, uint8_t silence);
  bool WrapBgmLocked();
  void CloseBgmLocked();
  void SetBgmVolumeLocked(int32_t percent);
  void StepBgmFadeLocked();
  void AdvanceNullOutput();

  // Effects (main thread only).
  std::unique_ptr<host::Mixer> mixer_;  // the device: null until Init and again after Shutdown
  SampleBlock* firstBlock_ = nullptr;
  int32_t channelSample_[SOUND_CHANNEL_COUNT];
  int32_t sampleCount_ = 0;
  int32_t capacity_ = 0;
  host::Host* host_ = nullptr;
  bool nullOutput_ = false;  // no device opened: the mixer is advanced by the clock
  uint32_t nullOutputMillis_ = 0;

  // Music. The worker's refill and fade step and the main thread's pause,
  // replacement and shutdown of the music exclude each other through bgmMutex_.
  std::mutex bgmMutex_;
  uint32_t lastPlayPos_ = 0;
  std::atomic<int32_t> run_{1};
  std::atomic<int32_t> playing_{0};
  int32_t loop_ = 0;
  int32_t endCountdown_ = -1;
  uint32_t lastFillPos_ = 0;
  uint32_t loopPosMs_ = 0;     // as set by SetLoopPos
  uint32_t loopPosBytes_ = 0;  // the playing music's, a whole block inside its data
  std::thread thread_;
  std::unique_ptr<host::WorkerTimer> timer_;
  std::unique_ptr<host::ClockTicker> ticker_;  // instead of the thread, on a clock the host moves
  // Where the music's work stands: started, asleep with no music playing, or
  // asleep for a tick of the playing music.
  enum class BgmWake : uint8_t { Start, Idle, AfterTick };
  BgmWake bgmWake_ = BgmWake::Start;
  int32_t bgmTick_ = 0;
  std::unique_ptr<host::StreamBuffer> bgmBuffer_;
  std::unique_ptr<WaveFile> bgmFile_;
  std::unique_ptr<WaveFormat> bgmFormat_;
  WaveSampleLayout bgmLayout_;
  std::vector<uint8_t> bgmScratch_;  // file bytes on their way to conversion
  ChunkInfo dataChunk_;
  ChunkInfo riffChunk_;
  uint8_t fadeKind_ = 0;
  int32_t fadeLength_ = 0;
  int32_t fadeTick_ = 0;
};

extern SoundSystem g_Sound;
