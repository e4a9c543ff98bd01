#include "host/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

std::shared_ptr<const host::PcmData> Sound(uint16_t channels, uint16_t bits, uint32_t rate, std::vector<uint8_t> bytes) {
  host::PcmFormat f;
  f.channels = channels;
  f.bitsPerSample = bits;
  f.samplesPerSec = rate;
  std::shared_ptr<const host::PcmData> pcm;
  EXPECT_EQ(host::Mixer::CreateSample(f, std::move(bytes), pcm), host::AudioResult::Ok);
  return pcm;
}

std::vector<uint8_t> Le16(const std::vector<int16_t>& v) {
  std::vector<uint8_t> b;
  for (int16_t s : v) {
    b.push_back(static_cast<uint8_t>(s));
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
  }
  return b;
}

std::vector<int16_t> MixFrames(host::Mixer& m, int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

// A music ring of mono 16-bit frames at 8000 Hz holding `frames`, playing.
std::unique_ptr<host::StreamBuffer> PlayingRing(host::Mixer& m, const std::vector<int16_t>& frames) {
  host::PcmFormat f;
  f.channels = 1;
  f.bitsPerSample = 16;
  f.samplesPerSec = 8000;
  host::AudioResult r;
  const uint32_t bytes = static_cast<uint32_t>(frames.size() * 2);
  std::unique_ptr<host::StreamBuffer> ring = m.CreateStream(f, bytes, r);
  host::StreamRegion region;
  if (!ring || !ring->Lock(0, bytes, region)) return nullptr;
  const std::vector<uint8_t> data = Le16(frames);
  std::copy(data.begin(), data.end(), region.part[0]);
  ring->Unlock(region);
  ring->Play();
  return ring;
}

// Output frames until the voice stops, at most `limit`.
int FramesUntilStopped(host::Mixer& m, int voice, int limit) {
  int n = 0;
  while (m.IsPlaying(voice) && n < limit) {
    MixFrames(m, 1);
    ++n;
  }
  return n;
}

}  // namespace

TEST(Mixer, DecodesEveryFormatAtItsOwnRate) {
  host::Mixer m(8000);
  // 8-bit is unsigned around 0x80, 16-bit signed; mono plays on both sides.
  ASSERT_EQ(m.Duplicate(0, Sound(1, 8, 8000, {0x80, 0xC0, 0x00})), host::AudioResult::Ok);
  m.Play(0);
  EXPECT_EQ(MixFrames(m, 3), (std::vector<int16_t>{0, 0, 64 * 256, 64 * 256, -128 * 256, -128 * 256}));
  ASSERT_EQ(m.Duplicate(1, Sound(2, 16, 8000, Le16({100, -200, 300, -400}))), host::AudioResult::Ok);
  m.Play(1);
  EXPECT_EQ(MixFrames(m, 2), (std::vector<int16_t>{100, -200, 300, -400}));
  EXPECT_FALSE(m.IsPlaying(0));
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{0, 0}));
  EXPECT_FALSE(m.IsPlaying(1));
}

TEST(Mixer, ConvertsTheRate) {
  host::Mixer m(44100);
  auto pcm = Sound(1, 16, 22050, std::vector<uint8_t>(2 * 441, 0));
  struct Case {
    uint32_t frequency;  // 0: the sound's own
    int frames;          // output frames it lasts
  } cases[] = {{0, 882}, {44100, 441}, {11025, 1764}, {200000, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    m.Duplicate(0, pcm);
    ASSERT_EQ(m.SetFrequency(0, c.frequency), host::AudioResult::Ok);
    m.Play(0);
    EXPECT_NEAR(FramesUntilStopped(m, 0, 10000), c.frames, 1);
  }
  uint32_t f = 0;
  m.Duplicate(0, pcm);
  EXPECT_EQ(m.GetFrequency(0, f), host::AudioResult::Ok);
  EXPECT_EQ(f, 22050u);
  EXPECT_EQ(m.SetFrequency(0, 99), host::AudioResult::InvalidParam);
  EXPECT_EQ(m.SetFrequency(0, 200001), host::AudioResult::InvalidParam);
  EXPECT_EQ(m.SetFrequency(3, 22050), host::AudioResult::ControlUnavail);  // no sound on voice 3
}

// Between two frames the output lies on the straight line joining them: a
// ramp at a fraction of the output rate gives every step exactly. The last
// frame of a sound has no neighbour after it and holds.
TEST(Mixer, InterpolatesBetweenNeighbouringFrames) {
  struct Case {
    uint32_t frequency;  // the voice's rate on a 16000 Hz output
    std::vector<int16_t> left, right;
  } cases[] = {
      // Half the output rate: every second output frame lies halfway.
      {8000, {0, 500, 1000, 1500, 2000, 2500, 3000, 3000}, {-400, -300, -200, -100, 0, 100, 200, 200}},
      // Three quarters: the fractions run 0, 3/4, 1/2, 1/4.
      {12000, {0, 750, 1500, 2250, 3000, 3000}, {-400, -250, -100, 50, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    host::Mixer m(16000);
    // Stereo, so that each side is interpolated on its own.
    m.Duplicate(0, Sound(2, 16, 8000, Le16({0, -400, 1000, -200, 2000, 0, 3000, 200})));
    ASSERT_EQ(m.SetFrequency(0, c.frequency), host::AudioResult::Ok);
    m.Play(0);
    const std::vector<int16_t> out = MixFrames(m, static_cast<int>(c.left.size()));
    std::vector<int16_t> left, right;
    for (size_t i = 0; i < out.size(); i += 2) {
      left.push_back(out[i]);
      right.push_back(out[i + 1]);
    }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(right, c.right);
    EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{0, 0}));  // played to its end
    EXPECT_FALSE(m.IsPlaying(0));
  }
  // 8-bit frames are centred before they are joined.
  host::Mixer m(16000);
  m.Duplicate(0, Sound(1, 8, 8000, {0x80, 0xC0, 0x40}));
  m.Play(0);
  EXPECT_EQ(MixFrames(m, 6),
            (std::vector<int16_t>{0, 0, 32 * 256, 32 * 256, 64 * 256, 64 * 256, 0, 0, -64 * 256, -64 * 256,
                                  -64 * 256, -64 * 256}));
}

TEST(Mixer, VolumeIsLogarithmic) {
  host::Mixer m(8000);
  auto pcm = Sound(1, 16, 8000, Le16({20000, 20000, 20000, 20000}));
  struct Case {
    int32_t mB;
    double amplitude;
  } cases[] = {{0, 1.0}, {-301, 0.7070}, {-602, 0.4998}, {-2000, 0.1}, {-10000, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mB);
    m.Duplicate(0, pcm);
    ASSERT_EQ(m.SetVolume(0, c.mB), host::AudioResult::Ok);
    EXPECT_EQ(m.Volume(0), c.mB);
    m.Play(0);
    std::vector<int16_t> out = MixFrames(m, 1);
    EXPECT_NEAR(out[0] / 20000.0, c.amplitude, 0.001);
  }
  EXPECT_EQ(m.SetVolume(0, 1), host::AudioResult::InvalidParam);
  EXPECT_EQ(m.SetVolume(0, -10001), host::AudioResult::InvalidParam);
}

// Whatever plays adds up first and the sum is then held at full scale at
// either end: never wrapped round to the other sign, however many sources
// add to it, and sources of opposite signs still cancel before it is held.
TEST(Mixer, SaturatesAtBothEndsInsteadOfWrapping) {
  struct Case {
    const char* what;
    std::vector<std::vector<int16_t>> voices;  // the frames of each voice, mono
    std::vector<int16_t> expected;             // each output frame, both sides alike
  } cases[] = {
      {"two loud voices", {{30000, -30000}, {30000, -30000}}, {32767, -32768}},
      {"just past full scale", {{20000, -20000}, {12768, -12769}}, {32767, -32768}},
      {"exactly full scale", {{20000, -20000}, {12767, -12768}}, {32767, -32768}},
      {"opposite signs cancel before the sum is held",
       {{30000, -30000}, {30000, -30000}, {-30000, 30000}},
       {30000, -30000}},
      {"all sixteen voices at full scale", std::vector<std::vector<int16_t>>(16, {32767, -32768}), {32767, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::Mixer m(8000);
    for (size_t v = 0; v < c.voices.size(); ++v) {
      ASSERT_EQ(m.Duplicate(static_cast<int>(v), Sound(1, 16, 8000, Le16(c.voices[v]))), host::AudioResult::Ok);
      m.Play(static_cast<int>(v));
    }
    const std::vector<int16_t> out = MixFrames(m, static_cast<int>(c.expected.size()));
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(out[2 * i], c.expected[i]) << "frame " << i;
      EXPECT_EQ(out[2 * i + 1], c.expected[i]) << "frame " << i;
    }
  }
}

// Each loaded sound may play on a buffer of its own besides the sixteen
// voices, and the music ring on top: so many full-scale sources that their
// sum leaves 32 bits still come out held at full scale, not wrapped.
TEST(Mixer, ManySourcesAtFullScaleStayHeldAtFullScale) {
  host::Mixer m(8000);
  auto pcm = Sound(1, 8, 8000, {0xFF, 0x00});  // 8-bit: 32512, then -32768
  std::unique_ptr<host::StreamBuffer> ring = PlayingRing(m, {32767, -32768});
  ASSERT_TRUE(ring);
  for (int v = 0; v < host::Mixer::VOICE_COUNT; ++v) {
    m.Duplicate(v, pcm);
    m.Play(v);
  }
  // 70000 x 32512 and 70000 x -32768 lie past what 32 bits hold.
  std::vector<std::unique_ptr<host::SoundBuffer>> buffers(70000);
  for (auto& b : buffers) {
    b = m.CreateBuffer(pcm);
    ASSERT_TRUE(b);
    b->Play();
  }
  EXPECT_EQ(MixFrames(m, 2), (std::vector<int16_t>{32767, 32767, -32768, -32768}));
  buffers.clear();
  ring.reset();
}

// Buffers let go of in any order leave the others playing, each once.
TEST(Mixer, TheBuffersLeftPlayOnWhicheverGoesFirst) {
  host::Mixer m(8000);
  std::vector<std::unique_ptr<host::SoundBuffer>> b;
  for (int16_t v : {1, 10, 100, 1000, 10000}) {
    b.push_back(m.CreateBuffer(Sound(1, 16, 8000, Le16({v, v, v, v}))));
    ASSERT_TRUE(b.back());
    b.back()->Play();
  }
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{11111, 11111}));
  b[1].reset();  // from the middle
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{11101, 11101}));
  b[4].reset();  // the last
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{1101, 1101}));
  b[0].reset();  // the first
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{1100, 1100}));
  b[3].reset();
  b[2].reset();
  EXPECT_EQ(MixFrames(m, 0), (std::vector<int16_t>{}));
  auto again = m.CreateBuffer(Sound(1, 16, 8000, Le16({5})));
  ASSERT_TRUE(again);
  again->Play();
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{5, 5}));
}

TEST(Mixer, AVoiceKeepsItsSoundAfterEveryoneElseLetGo) {
  host::Mixer m(8000);
  auto pcm = Sound(1, 16, 8000, Le16({7, 8, 9}));
  std::weak_ptr<const host::PcmData> watch = pcm;
  m.Duplicate(2, pcm);
  m.Play(2);
  pcm.reset();  // the sample table forgets it
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(MixFrames(m, 3), (std::vector<int16_t>{7, 7, 8, 8, 9, 9}));
  m.Release(2);
  EXPECT_TRUE(watch.expired());
}

TEST(Mixer, StopKeepsThePlaceAndRewindGoesBack) {
  host::Mixer m(8000);
  m.Duplicate(0, Sound(1, 16, 8000, Le16({1, 2, 3, 4})));
  m.Play(0);
  MixFrames(m, 2);
  m.Stop(0);
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{0, 0}));
  m.Play(0);
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{3, 3}));
  m.Rewind(0);
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{1, 1}));
}

TEST(Mixer, TheMusicRingLoopsAndReportsItsCursor) {
  host::Mixer m(8000);
  host::PcmFormat f;
  f.channels = 1;
  f.bitsPerSample = 16;
  f.samplesPerSec = 8000;
  host::AudioResult r;
  std::unique_ptr<host::StreamBuffer> ring = m.CreateStream(f, 8, r);
  ASSERT_TRUE(ring);
  EXPECT_EQ(MixFrames(m, 1), (std::vector<int16_t>{0, 0}));  // stopped
  host::StreamRegion region;
  // A region past the end comes in two parts.
  ASSERT_TRUE(ring->Lock(6, 8, region));
  ASSERT_EQ(region.bytes[0], 2u);
  ASSERT_EQ(region.bytes[1], 6u);
  const std::vector<uint8_t> tail = Le16({40}), head = Le16({10, 20, 30});
  std::copy(tail.begin(), tail.end(), region.part[0]);
  std::copy(head.begin(), head.end(), region.part[1]);
  ring->Unlock(region);
  ring->Play();
  std::vector<int16_t> out = MixFrames(m, 6);
  EXPECT_EQ(out, (std::vector<int16_t>{10, 10, 20, 20, 30, 30, 40, 40, 10, 10, 20, 20}));
  EXPECT_EQ(ring->PlayCursor(), 4u);
  ring->Stop();
  MixFrames(m, 3);
  EXPECT_EQ(ring->PlayCursor(), 4u);
  EXPECT_EQ(ring->SetVolume(-301), host::AudioResult::Ok);
  ring->Play();
  EXPECT_NEAR(MixFrames(m, 1)[0], 30 * 0.708, 1.0);
  EXPECT_FALSE(m.CreateStream(f, 7, r));  // not whole frames
  EXPECT_EQ(r, host::AudioResult::InvalidParam);
  f.bitsPerSample = 24;
  EXPECT_FALSE(m.CreateStream(f, 6, r));
  EXPECT_EQ(r, host::AudioResult::BadFormat);
}

// The ring loops: the frame after its last is its first, so the step between
// them is interpolated towards the ring's start.
TEST(Mixer, TheMusicRingInterpolatesAcrossItsWrap) {
  host::Mixer m(16000);
  std::unique_ptr<host::StreamBuffer> ring = PlayingRing(m, {1000, 2000, 3000, 5000});
  ASSERT_TRUE(ring);
  const std::vector<int16_t> out = MixFrames(m, 10);
  std::vector<int16_t> left;
  for (size_t i = 0; i < out.size(); i += 2) {
    EXPECT_EQ(out[i], out[i + 1]) << i / 2;
    left.push_back(out[i]);
  }
  EXPECT_EQ(left, (std::vector<int16_t>{1000, 1500, 2000, 2500, 3000, 4000, 5000, 3000, 1000, 1500}));
  EXPECT_EQ(ring->PlayCursor(), 2u);  // one frame into the second round
}

TEST(Mixer, RefusesSoundsItCannotPlay) {
  host::PcmFormat f;
  std::shared_ptr<const host::PcmData> pcm;
  f.bitsPerSample = 12;
  EXPECT_EQ(host::Mixer::CreateSample(f, {1, 2}, pcm), host::AudioResult::BadFormat);
  f.bitsPerSample = 16;
  f.channels = 3;
  EXPECT_EQ(host::Mixer::CreateSample(f, {1, 2, 3, 4, 5, 6}, pcm), host::AudioResult::BadFormat);
  f.channels = 1;
  f.samplesPerSec = 50;
  EXPECT_EQ(host::Mixer::CreateSample(f, {1, 2}, pcm), host::AudioResult::BadFormat);
  f.samplesPerSec = 22050;
  EXPECT_EQ(host::Mixer::CreateSample(f, {1}, pcm), host::AudioResult::InvalidParam);
  EXPECT_FALSE(pcm);
}

namespace {

// The mixing rules played out one output frame at a time, in 64-bit
// arithmetic: a source at `position` (frames, 32.32 fixed point) gives the
// straight line between its frame there and the next at the fraction
// (position >> 16) & 0xFFFF, rounded toward minus infinity, times its gain
// in 1/65536, rounded the same way, then steps on by its rate over the
// output rate. A sound played once holds its last frame as the next one and
// stops, back at its start, at the first output frame past its end; the
// ring's next after its last frame is its first. The sums are held at full
// scale.
struct PlainSource {
  host::PcmFormat format;
  std::vector<uint8_t> bytes;
  bool ring = false;
  bool playing = false;
  uint64_t position = 0;
  uint32_t frequency = 0;  // 0: the format's own
  uint32_t gain = 65536;

  uint64_t Frames() const { return bytes.size() / format.BlockAlign(); }
  int64_t Sample(uint64_t frame, int channel) const {
    const uint8_t* p = bytes.data() + frame * format.BlockAlign() + channel * (format.bitsPerSample / 8);
    if (format.bitsPerSample == 8) return (int64_t{p[0]} - 128) * 256;
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8));
  }
  // Adds the next output frame, or stops at the end of a sound played once.
  void AddTo(int64_t sum[2], int outputRate) {
    const uint64_t total = Frames();
    if (!ring && position >= total << 32) {
      playing = false;
      position = 0;
      return;
    }
    const uint64_t index = position >> 32;
    const uint64_t next = ring ? (index + 1) % total : std::min(index + 1, total - 1);
    const int64_t frac = static_cast<int64_t>((position >> 16) & 0xFFFF);
    for (int c = 0; c < 2; ++c) {
      const int channel = format.channels == 2 ? c : 0;
      const int64_t a = Sample(index, channel), b = Sample(next, channel);
      const int64_t v = a + ((b - a) * frac >> 16);
      sum[c] += v * gain >> 16;
    }
    const uint32_t rate = frequency ? frequency : format.samplesPerSec;
    position += (uint64_t{rate} << 32) / static_cast<uint64_t>(outputRate);
    if (ring) position %= total << 32;
  }
};

std::vector<int16_t> PlainMix(std::vector<PlainSource>& sources, int outputRate, int frames) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    int64_t sum[2] = {0, 0};
    for (PlainSource& s : sources)
      if (s.playing) s.AddTo(sum, outputRate);
    for (const int64_t v : sum) out.push_back(static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)));
  }
  return out;
}

}  // namespace

// Random scenes of voices, buffers of their own and music rings in every
// format, at the rates a sound is read at whole (1, 1/2, 1/4 of the output)
// and at any other, loud enough to pass full scale, played, stopped, rewound
// and changed between mixes of any length: the mixer gives the bytes of the
// plain mix of the rules.
TEST(Mixer, EveryMixIsThePlainMixOfTheRules) {
  std::mt19937 random(55);
  const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  const int outputRates[] = {44100, 22050, 48000, 16000};
  for (int scene = 0; scene < 400; ++scene) {
    SCOPED_TRACE(scene);
    const int outputRate = outputRates[pick(0, 3)];
    const auto rateOf = [&]() -> uint32_t {
      switch (pick(0, 4)) {
        case 0: return static_cast<uint32_t>(outputRate);
        case 1: return static_cast<uint32_t>(outputRate / 2);
        case 2: return static_cast<uint32_t>(outputRate / 4);
        case 3: return static_cast<uint32_t>(pick(host::MIN_FREQUENCY, 60000));
        default: return static_cast<uint32_t>(pick(host::MIN_FREQUENCY, host::MAX_FREQUENCY));
      }
    };
    const auto volumeOf = [&]() { return pick(0, 3) == 0 ? 0 : pick(0, 5) == 0 ? host::SILENT_MILLIBELS : -pick(0, 3000); };
    const auto formatOf = [&]() {
      host::PcmFormat f;
      f.channels = static_cast<uint16_t>(pick(1, 2));
      f.bitsPerSample = pick(0, 2) ? 8 : 16;
      f.samplesPerSec = rateOf();
      return f;
    };
    // Short sounds and rings too, which end or wrap within a mix.
    const auto lengthOf = [&]() { return pick(0, 1) ? pick(1, 3000) : pick(1, 40); };
    const auto bytesOf = [&](const host::PcmFormat& f, int frames) {
      std::vector<uint8_t> b(static_cast<size_t>(frames) * f.BlockAlign());
      for (uint8_t& x : b) x = static_cast<uint8_t>(random());
      return b;
    };
    host::Mixer m(outputRate);
    // The plain sources: the 16 voices, then the own buffers, then the ring.
    std::vector<PlainSource> plain(host::Mixer::VOICE_COUNT);
    std::vector<std::unique_ptr<host::SoundBuffer>> buffers;
    const int voices = pick(1, 5);
    for (int v = 0; v < voices; ++v) {
      PlainSource& p = plain[static_cast<size_t>(v)];
      p.format = formatOf();
      p.bytes = bytesOf(p.format, lengthOf());
      std::shared_ptr<const host::PcmData> pcm;
      ASSERT_EQ(host::Mixer::CreateSample(p.format, p.bytes, pcm), host::AudioResult::Ok);
      ASSERT_EQ(m.Duplicate(v, pcm), host::AudioResult::Ok);
    }
    for (int b = pick(0, 2); b > 0; --b) {
      PlainSource p;
      p.format = formatOf();
      p.bytes = bytesOf(p.format, lengthOf());
      std::shared_ptr<const host::PcmData> pcm;
      ASSERT_EQ(host::Mixer::CreateSample(p.format, p.bytes, pcm), host::AudioResult::Ok);
      buffers.push_back(m.CreateBuffer(pcm));
      plain.push_back(p);
    }
    std::unique_ptr<host::StreamBuffer> ring;
    if (pick(0, 3)) {
      PlainSource p;
      p.format = formatOf();
      p.ring = true;
      p.bytes = bytesOf(p.format, lengthOf());
      host::AudioResult result;
      ring = m.CreateStream(p.format, static_cast<uint32_t>(p.bytes.size()), result);
      ASSERT_TRUE(ring);
      host::StreamRegion region;
      ASSERT_TRUE(ring->Lock(0, ring->Size(), region));
      std::copy(p.bytes.begin(), p.bytes.end(), region.part[0]);
      ring->Unlock(region);
      plain.push_back(p);
    }
    const size_t ringAt = plain.size() - 1;
    for (int mix = 0; mix < 6; ++mix) {
      // A change or two to one source or another, then a mix.
      for (int change = pick(0, 3); change > 0; --change) {
        const int v = pick(0, voices + static_cast<int>(buffers.size()) + (ring ? 1 : 0) - 1);
        const int what = pick(0, 4);
        if (v < voices) {
          PlainSource& p = plain[static_cast<size_t>(v)];
          if (what == 0) {
            m.Play(v);
            p.playing = true;
          }
          if (what == 1) {
            m.Stop(v);
            p.playing = false;
          }
          if (what == 2) {
            m.Rewind(v);
            p.position = 0;
          }
          if (what == 3) {
            const int32_t mb = volumeOf();
            ASSERT_EQ(m.SetVolume(v, mb), host::AudioResult::Ok);
            p.gain = host::MillibelsToGain(mb);
          }
          if (what == 4) {
            p.frequency = pick(0, 2) ? rateOf() : 0;
            ASSERT_EQ(m.SetFrequency(v, p.frequency), host::AudioResult::Ok);
          }
        } else if (v < voices + static_cast<int>(buffers.size())) {
          host::SoundBuffer& b = *buffers[static_cast<size_t>(v - voices)];
          PlainSource& p = plain[static_cast<size_t>(host::Mixer::VOICE_COUNT + v - voices)];
          if (what <= 1) {
            b.Play();
            p.playing = true;
          }
          if (what == 2) {
            b.Stop();
            p.playing = false;
          }
          if (what >= 3) {
            b.Rewind();
            p.position = 0;
          }
        } else {
          PlainSource& p = plain[ringAt];
          if (what <= 1) {
            ring->Play();
            p.playing = true;
          }
          if (what == 2) {
            ring->Stop();
            p.playing = false;
          }
          if (what >= 3) {
            const int32_t mb = volumeOf();
            ASSERT_EQ(ring->SetVolume(mb), host::AudioResult::Ok);
            p.gain = host::MillibelsToGain(mb);
          }
        }
      }
      const int frames = pick(0, 3) ? pick(1, 2500) : pick(1, 8);
      ASSERT_EQ(MixFrames(m, frames), PlainMix(plain, outputRate, frames)) << "mix " << mix;
    }
  }
}
