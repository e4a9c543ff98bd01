#include "host/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace host {

namespace {

constexpr int CHUNK_FRAMES = 256;

void ReadFrame(const uint8_t* p, const PcmFormat& f, int32_t& left, int32_t& right) {
  if (f.bitsPerSample == 8) {
    left = (static_cast<int32_t>(p[0]) - 128) * 256;
    right = f.channels == 2 ? (static_cast<int32_t>(p[1]) - 128) * 256 : left;
  } else {
    left = static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
    right = f.channels == 2 ? static_cast<int16_t>(static_cast<uint16_t>(p[2] | p[3] << 8)) : left;
  }
}

// Linear interpolation between two frames, `frac` in 1/65536.
int32_t Lerp(int32_t a, int32_t b, uint32_t frac) {
  return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * frac) >> 16);
}

int32_t Scale(int32_t sample, uint32_t gain) {
  return static_cast<int32_t>((static_cast<int64_t>(sample) * gain) >> 16);
}

uint64_t StepFor(uint32_t frequency, int outputRate) {
  return (static_cast<uint64_t>(frequency) << 32) / static_cast<uint64_t>(outputRate);
}

uint8_t SilenceOf(const PcmFormat& f) { return f.bitsPerSample == 8 ? 0x80 : 0; }

// Adds to one output frame the sound between frames `index` and `next`, at
// the fraction of the 32.32 `position`, scaled by `gain`.
void AddFrame(const uint8_t* bytes, const PcmFormat& f, uint64_t index, uint64_t next, uint64_t position,
              uint32_t gain, int64_t* out) {
  const uint32_t align = f.BlockAlign();
  int32_t l0, r0, l1, r1;
  ReadFrame(bytes + index * align, f, l0, r0);
  ReadFrame(bytes + next * align, f, l1, r1);
  const uint32_t frac = static_cast<uint32_t>(position >> 16) & 0xFFFF;
  out[0] += Scale(Lerp(l0, l1, frac), gain);
  out[1] += Scale(Lerp(r0, r1, frac), gain);
}

}  // namespace

bool IsPlayableFormat(const PcmFormat& f) {
  return (f.channels == 1 || f.channels == 2) && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
         f.samplesPerSec >= MIN_FREQUENCY && f.samplesPerSec <= MAX_FREQUENCY;
}

uint32_t MillibelsToGain(int32_t millibels) {
  if (millibels <= SILENT_MILLIBELS) return 0;
  if (millibels >= 0) return 65536;
  return static_cast<uint32_t>(std::lround(std::pow(10.0, millibels / 2000.0) * 65536.0));
}

// ---- the music ring -----------------------------------------------------------

class Mixer::Stream final : public StreamBuffer {
 public:
  Stream(Mixer& mixer, const PcmFormat& format, uint32_t bytes)
      : mixer_(&mixer), format_(format), ring_(bytes, SilenceOf(format)) {}

  ~Stream() override {
    if (!mixer_) return;
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    auto& list = mixer_->streams_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }

  uint32_t Size() const override { return static_cast<uint32_t>(ring_.size()); }
  const PcmFormat& Format() const override { return format_; }

  uint32_t PlayCursor() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    return static_cast<uint32_t>(position_ >> 32) * format_.BlockAlign();
  }

  // The region is written into a staging copy and goes into the ring at
  // Unlock, under the mixer's lock: the device never reads a half-written byte,
  // even when a stalled refill lets it run round the ring.
  bool Lock(uint32_t offset, uint32_t bytes, StreamRegion& region) override {
    region = StreamRegion{};
    const uint32_t size = Size();
    if (locked_ || bytes == 0 || bytes > size || offset >= size) return false;
    staging_.resize(bytes);
    region.part[0] = staging_.data();
    region.bytes[0] = std::min(bytes, size - offset);
    region.bytes[1] = bytes - region.bytes[0];
    region.part[1] = region.bytes[1] ? staging_.data() + region.bytes[0] : nullptr;
    lockedOffset_ = offset;
    locked_ = true;
    return true;
  }

  void Unlock(const StreamRegion& region) override {
    if (!locked_) return;
    locked_ = false;
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    const uint32_t first = std::min<uint32_t>(region.bytes[0], Size() - lockedOffset_);
    std::memcpy(ring_.data() + lockedOffset_, staging_.data(), first);
    const uint32_t second = std::min<uint32_t>(region.bytes[1], lockedOffset_);
    if (second) std::memcpy(ring_.data(), staging_.data() + first, second);
  }

  void Play() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    playing_ = true;
  }
  void Stop() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    playing_ = false;
  }
  bool IsPlaying() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    return playing_;
  }
  AudioResult SetVolume(int32_t millibels) override {
    if (millibels > 0 || millibels < SILENT_MILLIBELS) return AudioResult::InvalidParam;
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    millibels_ = millibels;
    gain_ = MillibelsToGain(millibels);
    return AudioResult::Ok;
  }
  int32_t Volume() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    return millibels_;
  }

 private:
  friend class Mixer;
  Mixer* mixer_;
  const PcmFormat format_;
  std::vector<uint8_t> ring_;
  std::vector<uint8_t> staging_;
  uint32_t lockedOffset_ = 0;
  bool locked_ = false;
  bool playing_ = false;
  uint64_t position_ = 0;  // frames, 32.32 fixed point
  int32_t millibels_ = 0;
  uint32_t gain_ = 65536;
};

// ---- a sound's own buffer ------------------------------------------------------------

class Mixer::OwnBuffer final : public SoundBuffer {
 public:
  OwnBuffer(Mixer& mixer, std::shared_ptr<const PcmData> pcm) : mixer_(&mixer) { voice_.pcm = std::move(pcm); }

  ~OwnBuffer() override {
    if (!mixer_) return;
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    // The last buffer takes this one's place: the mix adds them up in any
    // order, and a program letting go of many buffers at once pays no
    // search for each.
    auto& list = mixer_->buffers_;
    OwnBuffer* const last = list.back();
    list[place_] = last;
    last->place_ = place_;
    list.pop_back();
  }

  void Play() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    voice_.playing = true;
  }
  void Stop() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    voice_.playing = false;
  }
  void Rewind() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    voice_.position = 0;
  }
  bool IsPlaying() override {
    std::lock_guard<std::mutex> lock(mixer_->mutex_);
    return voice_.playing;
  }

 private:
  friend class Mixer;
  Mixer* mixer_;
  size_t place_ = 0;  // in the mixer's list of buffers
  Voice voice_;
};

// ---- the mixer -------------------------------------------------------------------

Mixer::Mixer(int outputRate) : outputRate_(std::max(1, outputRate)) {}

Mixer::~Mixer() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Stream* s : streams_) s->mixer_ = nullptr;
  streams_.clear();
  for (OwnBuffer* b : buffers_) b->mixer_ = nullptr;
  buffers_.clear();
}

void Mixer::Callback(void* user, int16_t* out, int frames) { static_cast<Mixer*>(user)->Mix(out, frames); }

void Mixer::Mix(int16_t* out, int frames) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Every source adds at most full scale, but their count has no bound (each
  // loaded sound may play on a buffer of its own), so the sum is kept wide
  // enough never to wrap; whatever lies past full scale is held there.
  int64_t acc[2 * CHUNK_FRAMES];
  while (frames > 0) {
    const int n = std::min(frames, CHUNK_FRAMES);
    std::fill(acc, acc + 2 * n, int64_t{0});
    for (Voice& v : voices_)
      if (v.playing && v.pcm) MixVoice(v, acc, n);
    for (OwnBuffer* b : buffers_)
      if (b->voice_.playing) MixVoice(b->voice_, acc, n);
    for (Stream* s : streams_)
      if (s->playing_) MixStream(*s, acc, n);
    for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<int16_t>(std::clamp<int64_t>(acc[i], -32768, 32767));
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::MixVoice(Voice& v, int64_t* acc, int frames) {
  const PcmData& d = *v.pcm;
  const uint32_t total = d.Frames();
  const uint64_t step = StepFor(v.frequency ? v.frequency : d.format.samplesPerSec, outputRate_);
  for (int i = 0; i < frames; ++i) {
    const uint64_t index = v.position >> 32;
    if (index >= total) {
      // A sound that played to its end stops there, as a buffer played once does.
      v.playing = false;
      v.position = 0;
      return;
    }
    const uint64_t next = index + 1 < total ? index + 1 : index;
    AddFrame(d.bytes.data(), d.format, index, next, v.position, v.gain, acc + 2 * i);
    v.position += step;
  }
}

void Mixer::MixStream(Stream& s, int64_t* acc, int frames) {
  const uint32_t align = s.format_.BlockAlign();
  const uint64_t total = s.ring_.size() / align;
  if (total == 0) return;
  const uint64_t step = StepFor(s.format_.samplesPerSec, outputRate_);
  for (int i = 0; i < frames; ++i) {
    const uint64_t index = s.position_ >> 32;
    const uint64_t next = index + 1 < total ? index + 1 : 0;
    AddFrame(s.ring_.data(), s.format_, index, next, s.position_, s.gain_, acc + 2 * i);
    // The ring loops: past its end the device reads on from its start.
    s.position_ += step;
    if ((s.position_ >> 32) >= total) s.position_ -= total << 32;
  }
}

AudioResult Mixer::CreateSample(const PcmFormat& format, std::vector<uint8_t> bytes,
                                std::shared_ptr<const PcmData>& out) {
  out.reset();
  if (!IsPlayableFormat(format)) return AudioResult::BadFormat;
  if (bytes.size() < format.BlockAlign()) return AudioResult::InvalidParam;
  try {
    auto pcm = std::make_shared<PcmData>();
    pcm->format = format;
    pcm->bytes = std::move(bytes);
    out = std::move(pcm);
  } catch (const std::bad_alloc&) {
    return AudioResult::OutOfMemory;
  }
  return AudioResult::Ok;
}

AudioResult Mixer::Duplicate(int voice, std::shared_ptr<const PcmData> pcm) {
  if (!ValidVoice(voice) || !pcm || pcm->Frames() == 0) return AudioResult::InvalidParam;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice& v = voices_[voice];
  v = Voice{};
  v.pcm = std::move(pcm);
  return AudioResult::Ok;
}

void Mixer::Release(int voice) {
  if (!ValidVoice(voice)) return;
  std::shared_ptr<const PcmData> last;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    last = std::move(voices_[voice].pcm);  // freed outside the lock
    voices_[voice] = Voice{};
  }
}

bool Mixer::HasSound(int voice) {
  if (!ValidVoice(voice)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_[voice].pcm != nullptr;
}

bool Mixer::IsPlaying(int voice) {
  if (!ValidVoice(voice)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_[voice].pcm && voices_[voice].playing;
}

void Mixer::Play(int voice) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (voices_[voice].pcm) voices_[voice].playing = true;
}

void Mixer::Stop(int voice) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_[voice].playing = false;
}

void Mixer::Rewind(int voice) {
  if (!ValidVoice(voice)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  voices_[voice].position = 0;
}

AudioResult Mixer::SetVolume(int voice, int32_t millibels) {
  if (!ValidVoice(voice)) return AudioResult::InvalidParam;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice& v = voices_[voice];
  if (!v.pcm) return AudioResult::ControlUnavail;
  if (millibels > 0 || millibels < SILENT_MILLIBELS) return AudioResult::InvalidParam;
  v.millibels = millibels;
  v.gain = MillibelsToGain(millibels);
  return AudioResult::Ok;
}

int32_t Mixer::Volume(int voice) {
  if (!ValidVoice(voice)) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  return voices_[voice].millibels;
}

AudioResult Mixer::SetFrequency(int voice, uint32_t frequency) {
  if (!ValidVoice(voice)) return AudioResult::InvalidParam;
  std::lock_guard<std::mutex> lock(mutex_);
  Voice& v = voices_[voice];
  if (!v.pcm) return AudioResult::ControlUnavail;
  if (frequency != 0 && (frequency < MIN_FREQUENCY || frequency > MAX_FREQUENCY)) return AudioResult::InvalidParam;
  v.frequency = frequency;
  return AudioResult::Ok;
}

AudioResult Mixer::GetFrequency(int voice, uint32_t& frequency) {
  frequency = 0;
  if (!ValidVoice(voice)) return AudioResult::InvalidParam;
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice& v = voices_[voice];
  if (!v.pcm) return AudioResult::ControlUnavail;
  frequency = v.frequency ? v.frequency : v.pcm->format.samplesPerSec;
  return AudioResult::Ok;
}

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(std::shared_ptr<const PcmData> pcm) {
  if (!pcm || pcm->Frames() == 0) return nullptr;
  std::unique_ptr<OwnBuffer> b;
  try {
    b = std::make_unique<OwnBuffer>(*this, std::move(pcm));
    std::lock_guard<std::mutex> lock(mutex_);
    b->place_ = buffers_.size();
    buffers_.push_back(b.get());
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return b;
}

std::unique_ptr<StreamBuffer> Mixer::CreateStream(const PcmFormat& format, uint32_t bytes, AudioResult& result) {
  if (!IsPlayableFormat(format)) {
    result = AudioResult::BadFormat;
    return nullptr;
  }
  if (bytes == 0 || bytes % format.BlockAlign() != 0) {
    result = AudioResult::InvalidParam;
    return nullptr;
  }
  std::unique_ptr<Stream> s;
  try {
    s = std::make_unique<Stream>(*this, format, bytes);
  } catch (const std::bad_alloc&) {
    result = AudioResult::OutOfMemory;
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    streams_.push_back(s.get());
  }
  result = AudioResult::Ok;
  return s;
}

}  // namespace host
