// The mixer behind the sound device: 16 voices that play loaded sounds once
// and the looping music ring, mixed into interleaved signed 16-bit stereo at
// the output rate; a sum past full scale is held at full scale, never
// wrapped. Plain C++: the SDL host feeds its device from it, the
// headless host pulls it in virtual time, and without a device it runs with
// nothing listening.
//
// Volumes are in hundredths of a decibel (0 = as recorded, -10000 = silent),
// turned into the amplitude 10^(mB/2000). Frequencies are frames per second.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace host {

// The results of the sound device, named as the game has always reported
// them. The mixer gives the first five; the others are the device's that the
// game names when it reports a result.
enum class AudioResult : uint8_t {
  Ok,
  InvalidParam,
  BadFormat,
  OutOfMemory,
  ControlUnavail,
  Unsupported,
  Generic,
  NoAggregation,
  Allocated,
  InvalidCall,
  PrioLevelNeeded,
  NoDriver,
  AlreadyInitialized,
  BufferLost,
  OtherAppHasPrio,
  Uninitialized,
};

struct PcmFormat {
  uint16_t channels = 1;         // 1 or 2
  uint16_t bitsPerSample = 16;   // 8 (unsigned) or 16 (signed, little-endian)
  uint32_t samplesPerSec = 22050;
  uint32_t BlockAlign() const { return static_cast<uint32_t>(channels) * bitsPerSample / 8; }
  uint32_t BytesPerSec() const { return samplesPerSec * BlockAlign(); }
};

// The rates a voice plays at.
constexpr uint32_t MIN_FREQUENCY = 100;
constexpr uint32_t MAX_FREQUENCY = 200000;
constexpr int32_t SILENT_MILLIBELS = -10000;

bool IsPlayableFormat(const PcmFormat& format);
// 10^(mB/2000) in 1/65536, 0 at -10000 and below.
uint32_t MillibelsToGain(int32_t millibels);

// A loaded sound. It never changes once made, and every voice that plays it
// holds it, so it lives on until the last of them lets go.
struct PcmData {
  PcmFormat format;
  std::vector<uint8_t> bytes;
  uint32_t Frames() const { return format.BlockAlign() ? static_cast<uint32_t>(bytes.size() / format.BlockAlign()) : 0; }
};

// A region of the music ring handed out for writing: one part, or two when it
// wraps past the end of the ring.
struct StreamRegion {
  uint8_t* part[2] = {nullptr, nullptr};
  uint32_t bytes[2] = {0, 0};
};

// The music ring: a looping buffer in the music file's own format that the
// device reads on and on and the music worker refills in place.
class StreamBuffer {
 public:
  virtual ~StreamBuffer() = default;
  virtual uint32_t Size() const = 0;
  virtual const PcmFormat& Format() const = 0;
  // The byte offset the device reads next, always a whole block.
  virtual uint32_t PlayCursor() = 0;
  virtual bool Lock(uint32_t offset, uint32_t bytes, StreamRegion& region) = 0;
  virtual void Unlock(const StreamRegion& region) = 0;
  virtual void Play() = 0;  // looping, from where it stands
  virtual void Stop() = 0;  // keeps the position
  virtual bool IsPlaying() = 0;
  virtual AudioResult SetVolume(int32_t millibels) = 0;
  virtual int32_t Volume() = 0;
};

// A sound's own buffer, which plays outside the 16 voices: once, from where
// it stands, until it ends or is stopped. It must be released before its mixer.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;  // keeps the position
  virtual void Rewind() = 0;
  virtual bool IsPlaying() = 0;
};

class Mixer {
 public:
  static constexpr int VOICE_COUNT = 16;

  explicit Mixer(int outputRate);
  virtual ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  int OutputRate() const { return outputRate_; }

  // The device callback: `user` is the mixer.
  static void Callback(void* user, int16_t* out, int frames);
  void Mix(int16_t* out, int frames);

  // Makes a sound of the given bytes: BadFormat for a format no voice plays,
  // InvalidParam when there are no whole frames.
  static AudioResult CreateSample(const PcmFormat& format, std::vector<uint8_t> bytes,
                                  std::shared_ptr<const PcmData>& out);

  // ---- voices, 0 to 15 ------------------------------------------------------
  // The voice takes the sound, stopped at its start, at full volume and its own rate.
  AudioResult Duplicate(int voice, std::shared_ptr<const PcmData> pcm);
  void Release(int voice);
  bool HasSound(int voice);
  bool IsPlaying(int voice);
  void Play(int voice);  // once, not looping
  void Stop(int voice);
  void Rewind(int voice);
  AudioResult SetVolume(int voice, int32_t millibels);  // -10000..0
  int32_t Volume(int voice);
  AudioResult SetFrequency(int voice, uint32_t frequency);  // 0: the sound's own rate
  AudioResult GetFrequency(int voice, uint32_t& frequency);

  // A buffer of its own for the sound, stopped at its start; null for no sound.
  std::unique_ptr<SoundBuffer> CreateBuffer(std::shared_ptr<const PcmData> pcm);

  // ---- the music ring -------------------------------------------------------
  // A ring of `bytes` in `format`, silent and stopped; it must be released
  // before its mixer. Virtual so that tests can hand the music a ring of their own.
  virtual std::unique_ptr<StreamBuffer> CreateStream(const PcmFormat& format, uint32_t bytes, AudioResult& result);

 private:
  class Stream;
  class OwnBuffer;
  struct Voice {
    std::shared_ptr<const PcmData> pcm;
    bool playing = false;
    uint64_t position = 0;  // frames, 32.32 fixed point
    uint32_t frequency = 0;  // 0: the sound's own rate
    int32_t millibels = 0;
    uint32_t gain = 65536;
  };

  bool ValidVoice(int voice) const { return voice >= 0 && voice < VOICE_COUNT; }
  // Each adds the source's next frames to the sums of the left and right
  // channels; true when it added any.
  bool MixVoice(Voice& v, int32_t* left, int32_t* right, int frames);
  bool MixStream(Stream& s, int32_t* left, int32_t* right, int frames);

  const int outputRate_;
  std::mutex mutex_;  // excludes the device callback from every change
  Voice voices_[VOICE_COUNT];
  std::vector<Stream*> streams_;
  std::vector<OwnBuffer*> buffers_;
};

}  // namespace host
