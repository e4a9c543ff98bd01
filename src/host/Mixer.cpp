#include "host/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace host {

namespace {

constexpr int CHUNK_FRAMES = 1024;
// Each source adds at most full scale to a sample, so this many of them sum
// inside 32 bits.
constexpr int SOURCES_PER_SUM = 65535;

// A sample of a frame as a signed 16-bit value: 8-bit sound is unsigned.
template <int Bits>
int32_t SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) return (static_cast<int32_t>(p[0]) - 128) * 256;
  else return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
}

// Linear interpolation between two samples, `frac` in 1/65536, rounded
// toward minus infinity. 8-bit samples are multiples of 256, and their
// difference times the fraction fits in 32 bits once the 256 is taken out.
template <int Bits>
int32_t Lerp(int32_t a, int32_t b, uint32_t frac) {
  if constexpr (Bits == 8) return a + (((b - a) >> 8) * static_cast<int32_t>(frac) >> 8);
  else return a + static_cast<int32_t>((static_cast<int64_t>(b - a) * frac) >> 16);
}

uint64_t StepFor(uint32_t frequency, int outputRate) {
  return (static_cast<uint64_t>(frequency) << 32) / static_cast<uint64_t>(outputRate);
}

uint8_t SilenceOf(const PcmFormat& f) { return f.bitsPerSample == 8 ? 0x80 : 0; }

// The sums of the output frames, a row for each channel: every source adds
// to them in plain loops over contiguous rows, which the compiler turns into
// vector code, and they are interleaved only as they go out.
struct Rows {
  int32_t* left;
  int32_t* right;
  Rows operator+(int frames) const { return {left + frames, right + frames}; }
};

// Where a source reads next and how it moves: `position` in frames, 32.32
// fixed point, `step` a frame of the output further. A sound played once
// ends at its last frame (`next` of the last frame is itself); the ring
// loops, the frame after its last being its first.
template <bool Ring>
struct Reader {
  uint64_t position, step, total;
  uint64_t Next(uint64_t index) const {
    if constexpr (Ring) return index + 1 == total ? 0 : index + 1;
    else return index + 1 < total ? index + 1 : index;
  }
  void Advance() {
    position += step;
    if constexpr (Ring) {
      // A step may be longer than a short ring: it goes round as often as it takes.
      if ((position >> 32) >= total) position %= total << 32;
    }
  }
};

// Adds `frames` output frames of one source to the rows, each the sound
// between frames `index` and `next` at the fraction of the position, scaled
// by `gain` (1/65536, at most 1): a scaled sample stays inside 16 bits, and
// so does its product with the gain inside 32.
template <int Bits, int Channels, bool Ring>
void AddFrames(const uint8_t* bytes, Reader<Ring>& r, uint32_t gain, Rows acc, int frames) {
  constexpr uint32_t ALIGN = Channels * Bits / 8;
  const int32_t g = static_cast<int32_t>(gain);
  for (int i = 0; i < frames; ++i) {
    const uint64_t index = r.position >> 32, next = r.Next(index);
    const uint32_t frac = static_cast<uint32_t>(r.position >> 16) & 0xFFFF;
    const uint8_t* const p0 = bytes + index * ALIGN;
    const uint8_t* const p1 = bytes + next * ALIGN;
    const int32_t left = Lerp<Bits>(SampleAt<Bits>(p0), SampleAt<Bits>(p1), frac) * g >> 16;
    const int32_t right =
        Channels == 2 ? Lerp<Bits>(SampleAt<Bits>(p0 + Bits / 8), SampleAt<Bits>(p1 + Bits / 8), frac) * g >> 16
                      : left;
    acc.left[i] += left;
    acc.right[i] += right;
    r.Advance();
  }
}

// `count` frames of a sound from frame `first` on, one row of signed 16-bit
// samples for each of its channels.
template <int Bits, int Channels>
void Decode(const uint8_t* __restrict bytes, uint64_t first, int count, int32_t* __restrict left,
            int32_t* __restrict right) {
  constexpr int ALIGN = Channels * Bits / 8;
  const uint8_t* const p = bytes + first * ALIGN;
  for (int j = 0; j < count; ++j) {
    left[j] = SampleAt<Bits>(p + j * ALIGN);
    if constexpr (Channels == 2) right[j] = SampleAt<Bits>(p + j * ALIGN + Bits / 8);
  }
}

// `count` frames of the source from frame `first` (one it plays) on into
// rows: the ring's round its end as often as it takes, a sound played once
// holds its last frame after its end.
template <int Bits, int Channels, bool Ring>
void DecodeFrom(const uint8_t* bytes, const Reader<Ring>& r, uint64_t first, int count, int32_t* left,
                int32_t* right) {
  if constexpr (Ring) {
    uint64_t k = first;
    for (int done = 0; done < count;) {
      const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count - done), r.total - k));
      Decode<Bits, Channels>(bytes, k, n, left + done, right + done);
      done += n;
      k += static_cast<uint64_t>(n);
      if (k == r.total) k = 0;
    }
  } else {
    const int n = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count), r.total - first));
    Decode<Bits, Channels>(bytes, first, n, left, right);
    for (int j = n; j < count; ++j) {
      left[j] = left[n - 1];
      right[j] = right[n - 1];
    }
  }
}

// Adds a row of `count` source frames (and the one after them) read at
// 1/2^Shift of the output rate to one or two rows of the sums: output frame
// p of the 2^Shift that source frame j makes is the frame plus the
// difference to the next times p, shifted, as the interpolation at the
// fraction p/2^Shift is. A full gain leaves the samples as they are.
template <int Shift, bool Full, bool Both>
void AddRow(const int32_t* __restrict x, int count, int32_t gain, int32_t* __restrict acc,
            int32_t* __restrict also) {
  constexpr int M = 1 << Shift;
  const auto add = [&](int at, int32_t v) {
    const int32_t w = Full ? v : v * gain >> 16;
    acc[at] += w;
    if constexpr (Both) also[at] += w;
  };
  // The frames of each source frame written out one by one: the vectoriser
  // takes a loop of plain statements where it leaves a loop inside a loop.
  for (int j = 0; j < count; ++j) {
    const int32_t a = x[j], d = x[j + 1] - a;
    add(M * j, a);
    if constexpr (M >= 2) add(M * j + 1, a + (d >> Shift));
    if constexpr (M == 4) {
      add(M * j + 2, a + (d * 2 >> Shift));
      add(M * j + 3, a + (d * 3 >> Shift));
    }
  }
}

// The same as AddFrames for a source read at 1, 1/2 or 1/4 of the output
// rate (2^Shift output frames to each of its own, as the 44100, 22050 and
// 11025 Hz sounds are) from the start of one of its frames, for a whole
// number of its frames: the frames are decoded into rows first, with the one
// after the last for the interpolation, and the rows are added in vector code.
template <int Bits, int Channels, bool Ring, int Shift, bool Full>
void AddWholeFrames(const uint8_t* bytes, Reader<Ring>& r, int32_t gain, Rows acc, int frames) {
  const int count = frames >> Shift;
  int32_t x[Channels][CHUNK_FRAMES + 1];
  int32_t* const right = x[Channels - 1];
  const uint64_t k = r.position >> 32;
  DecodeFrom<Bits, Channels>(bytes, r, k, count + 1, x[0], right);
  if constexpr (Channels == 2) {
    AddRow<Shift, Full, false>(x[0], count, gain, acc.left, nullptr);
    AddRow<Shift, Full, false>(x[1], count, gain, acc.right, nullptr);
  } else {
    AddRow<Shift, Full, true>(x[0], count, gain, acc.left, acc.right);
  }
  const uint64_t next = k + static_cast<uint64_t>(count);
  r.position = (Ring ? next % r.total : next) << 32;
}

// The same as AddFrames for a source read at any other rate: the frames the
// output frames lie between are decoded into rows first, as long as they fit.
template <int Bits, int Channels, bool Ring>
void AddSteppedFrames(const uint8_t* bytes, Reader<Ring>& r, uint32_t gain, Rows acc, int frames) {
  constexpr int ROW = 2 * CHUNK_FRAMES + 2;
  const uint64_t first = r.position >> 32;
  uint64_t at = r.position & 0xFFFFFFFFu;  // from the start of frame `first`
  const uint64_t span = ((at + static_cast<uint64_t>(frames - 1) * r.step) >> 32) + 2;
  if (frames <= 0 || span > ROW || r.total >= (uint64_t{1} << 30))
    return AddFrames<Bits, Channels>(bytes, r, gain, acc, frames);
  int32_t x[Channels][ROW];
  int32_t* const right = x[Channels - 1];
  DecodeFrom<Bits, Channels>(bytes, r, first, static_cast<int>(span), x[0], right);
  const int32_t g = static_cast<int32_t>(gain);
  for (int i = 0; i < frames; ++i) {
    const size_t j = static_cast<size_t>(at >> 32);
    const uint32_t frac = static_cast<uint32_t>(at >> 16) & 0xFFFF;
    const int32_t left = Lerp<Bits>(x[0][j], x[0][j + 1], frac) * g >> 16;
    acc.left[i] += left;
    acc.right[i] += Channels == 2 ? Lerp<Bits>(right[j], right[j + 1], frac) * g >> 16 : left;
    at += r.step;
  }
  const uint64_t moved = r.position + static_cast<uint64_t>(frames) * r.step;
  r.position = Ring ? moved % (r.total << 32) : moved;
}

template <int Bits, int Channels, bool Ring>
void AddFramesOf(const uint8_t* bytes, Reader<Ring>& r, uint32_t gain, Rows acc, int frames) {
  constexpr uint64_t FRAME = uint64_t{1} << 32;
  const int shift = r.step == FRAME ? 0 : r.step == FRAME / 2 ? 1 : r.step == FRAME / 4 ? 2 : -1;
  if (shift < 0) return AddSteppedFrames<Bits, Channels>(bytes, r, gain, acc, frames);
  // Output frames one by one up to the first that starts a frame of the
  // source, whole frames of the source, then the output frames left over.
  int i = 0;
  for (; i < frames && (r.position & (FRAME - 1)) != 0; ++i) AddFrames<Bits, Channels>(bytes, r, gain, acc + i, 1);
  const int whole = (frames - i) >> shift << shift;
  if (whole == 0) return AddFrames<Bits, Channels>(bytes, r, gain, acc + i, frames - i);
  const bool full = gain == 65536;
  const int32_t g = static_cast<int32_t>(gain);
  const Rows at = acc + i;
  switch (shift * 2 + (full ? 1 : 0)) {
    case 0: AddWholeFrames<Bits, Channels, Ring, 0, false>(bytes, r, g, at, whole); break;
    case 1: AddWholeFrames<Bits, Channels, Ring, 0, true>(bytes, r, g, at, whole); break;
    case 2: AddWholeFrames<Bits, Channels, Ring, 1, false>(bytes, r, g, at, whole); break;
    case 3: AddWholeFrames<Bits, Channels, Ring, 1, true>(bytes, r, g, at, whole); break;
    case 4: AddWholeFrames<Bits, Channels, Ring, 2, false>(bytes, r, g, at, whole); break;
    default: AddWholeFrames<Bits, Channels, Ring, 2, true>(bytes, r, g, at, whole); break;
  }
  i += whole;
  AddFrames<Bits, Channels>(bytes, r, gain, acc + i, frames - i);
}

template <bool Ring>
void AddSource(const uint8_t* bytes, const PcmFormat& f, Reader<Ring>& r, uint32_t gain, Rows acc, int frames) {
  const bool stereo = f.channels == 2;
  if (f.bitsPerSample == 8) {
    if (stereo) AddFramesOf<8, 2>(bytes, r, gain, acc, frames);
    else AddFramesOf<8, 1>(bytes, r, gain, acc, frames);
  } else {
    if (stereo) AddFramesOf<16, 2>(bytes, r, gain, acc, frames);
    else AddFramesOf<16, 1>(bytes, r, gain, acc, frames);
  }
}

// Full scale is the most a sum is held at; the rows go out interleaved.
template <typename Sum>
void HoldAtFullScale(const Sum* __restrict left, const Sum* __restrict right, int16_t* __restrict out, int frames) {
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = static_cast<int16_t>(std::clamp<Sum>(left[i], -32768, 32767));
    out[2 * i + 1] = static_cast<int16_t>(std::clamp<Sum>(right[i], -32768, 32767));
  }
}

// The same for the sums of 32 bits: most chunks lie inside 16 bits all
// through, and theirs go out as they are, with no comparison each.
void GoOut(const int32_t* __restrict left, const int32_t* __restrict right, int16_t* __restrict out, int frames) {
  uint32_t outside = 0;
  for (int i = 0; i < frames; ++i)
    outside |= (static_cast<uint32_t>(left[i]) + 32768u) | (static_cast<uint32_t>(right[i]) + 32768u);
  if (outside >> 16 != 0) return HoldAtFullScale(left, right, out, frames);
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = static_cast<int16_t>(left[i]);
    out[2 * i + 1] = static_cast<int16_t>(right[i]);
  }
}

// The output frames a sound played once has left from `position` before it
// ends, at most `frames`.
int FramesLeft(uint64_t position, uint64_t step, uint64_t total, int frames) {
  const uint64_t end = total << 32;
  if (position >= end) return 0;
  const uint64_t left = (end - position - 1) / step + 1;
  return left < static_cast<uint64_t>(frames) ? static_cast<int>(left) : frames;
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
  // The sum of a sample is held in 32 bits while it cannot wrap there; a
  // sample of more sources than that (each loaded sound may play on a buffer
  // of its own) moves its sum into 64 bits every SOURCES_PER_SUM sources.
  // Whatever lies past full scale is held there.
  int32_t sums[2][CHUNK_FRAMES];
  int64_t wide[2][CHUNK_FRAMES];
  const Rows acc{sums[0], sums[1]};
  while (frames > 0) {
    const int n = std::min(frames, CHUNK_FRAMES);
    std::fill(acc.left, acc.left + n, 0);
    std::fill(acc.right, acc.right + n, 0);
    int summed = 0;
    bool widened = false;
    const auto added = [&] {
      if (++summed < SOURCES_PER_SUM) return;
      if (!widened)
        for (int64_t* row : wide) std::fill(row, row + n, int64_t{0});
      widened = true;
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < n; ++i) wide[c][i] += sums[c][i];
        std::fill(sums[c], sums[c] + n, 0);
      }
      summed = 0;
    };
    for (Voice& v : voices_)
      if (v.playing && v.pcm && MixVoice(v, acc.left, acc.right, n)) added();
    for (OwnBuffer* b : buffers_)
      if (b->voice_.playing && MixVoice(b->voice_, acc.left, acc.right, n)) added();
    for (Stream* s : streams_)
      if (s->playing_ && MixStream(*s, acc.left, acc.right, n)) added();
    if (widened) {
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i) wide[c][i] += sums[c][i];
      HoldAtFullScale(wide[0], wide[1], out, n);
    } else {
      GoOut(acc.left, acc.right, out, n);
    }
    out += 2 * n;
    frames -= n;
  }
}

bool Mixer::MixVoice(Voice& v, int32_t* left, int32_t* right, int frames) {
  const PcmData& d = *v.pcm;
  Reader<false> r{v.position, StepFor(v.frequency ? v.frequency : d.format.samplesPerSec, outputRate_), d.Frames()};
  const int playing = FramesLeft(r.position, r.step, r.total, frames);
  // A silent voice adds nothing: it only moves on.
  const bool heard = v.gain != 0 && playing > 0;
  if (heard) AddSource(d.bytes.data(), d.format, r, v.gain, Rows{left, right}, playing);
  else r.position += static_cast<uint64_t>(playing) * r.step;
  if (playing < frames) {
    // A sound that played to its end stops there, as a buffer played once does.
    v.playing = false;
    v.position = 0;
  } else {
    v.position = r.position;
  }
  return heard;
}

bool Mixer::MixStream(Stream& s, int32_t* left, int32_t* right, int frames) {
  const uint64_t total = s.ring_.size() / s.format_.BlockAlign();
  if (total == 0) return false;
  Reader<true> r{s.position_, StepFor(s.format_.samplesPerSec, outputRate_), total};
  if (s.gain_ != 0) {
    AddSource(s.ring_.data(), s.format_, r, s.gain_, Rows{left, right}, frames);
    s.position_ = r.position;
    return true;
  }
  // Silent, the ring only moves on: a step no longer than the ring leaves
  // the position inside it after taking the ring off once.
  const uint64_t end = total << 32;
  if (r.step <= end && end < (uint64_t{1} << 62)) {
    s.position_ = (r.position + static_cast<uint64_t>(frames) * r.step) % end;
  } else {
    for (int i = 0; i < frames; ++i) r.Advance();
    s.position_ = r.position;
  }
  return false;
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
