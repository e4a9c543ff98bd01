// The 60 system sounds under Sound\: short synthesised effects, each of its
// own kind and pitch, under the names and in the order of the system sound table.
#include <cmath>

#include "data/SystemResources.h"
#include "mkdata/Generators.h"
#include "mkdata/Synth.h"
#include "platform/WaveWriter.h"

namespace mkdata {

namespace {

constexpr int RATE = 22050;

enum class Kind { Blip, Sweep, Whoosh, Hit, Thud, Ring, Arp, Boom, Crowd, Warble };

struct Recipe {
  Kind kind;
  double f0, f1;  // start and end pitch, or filter cut-off for the noisy kinds
  int ms;
  int steps = 0;  // notes of an arpeggio
  int bits = 16;
  int channels = 1;
};

// One recipe per entry of the system sound table, in its order.
const Recipe RECIPES[SYSTEM_SOUND_COUNT] = {
    {Kind::Blip, 880, 880, 40},               // Cursour
    {Kind::Blip, 1320, 1100, 70},             // Click
    {Kind::Sweep, 300, 900, 150},             // Jump
    {Kind::Whoosh, 2000, 600, 130},           // Karaburi
    {Kind::Hit, 180, 60, 120},                // Hit01
    {Kind::Hit, 150, 50, 160},                // Hit02
    {Kind::Thud, 90, 40, 300},                // Down01
    {Kind::Whoosh, 800, 500, 400},            // Sliding
    {Kind::Arp, 440, 660, 120, 2},            // Tsukami
    {Kind::Hit, 220, 70, 140},                // Hit03
    {Kind::Hit, 120, 35, 250},                // Tsukitobasi
    {Kind::Ring, 1200, 1730, 200},            // Guard01
    {Kind::Thud, 70, 30, 350},                // Down03
    {Kind::Arp, 880, 220, 500, 5},            // GoodBy
    {Kind::Boom, 3000, 200, 700},             // Explosion01
    {Kind::Sweep, 400, 1600, 200},            // Special01
    {Kind::Sweep, 1600, 400, 250},            // Special02
    {Kind::Warble, 600, 700, 300},            // Special03
    {Kind::Sweep, 200, 2000, 350},            // Special04
    {Kind::Thud, 80, 35, 320},                // Down02
    {Kind::Boom, 1500, 120, 600},             // Taihou
    {Kind::Warble, 900, 800, 250},            // Special05
    {Kind::Sweep, 500, 2500, 300},            // Special06
    {Kind::Ring, 700, 1050, 300},             // Special07
    {Kind::Hit, 250, 90, 120},                // Hit04
    {Kind::Sweep, 3000, 300, 400},            // Special08
    {Kind::Hit, 130, 45, 200},                // Hit05
    {Kind::Warble, 450, 600, 350},            // Special09
    {Kind::Arp, 330, 990, 300, 3},            // Special10
    {Kind::Sweep, 1000, 1200, 200},           // Special11
    {Kind::Arp, 660, 1320, 250, 3},           // WeaponGet
    {Kind::Thud, 160, 80, 150, 0, 8},         // Bound01
    {Kind::Thud, 140, 70, 160, 0, 8},         // Bound02
    {Kind::Thud, 180, 90, 130, 0, 8},         // Bound03
    {Kind::Thud, 120, 60, 180, 0, 8},         // Bound04
    {Kind::Whoosh, 2500, 800, 160},           // Karaburi2
    {Kind::Thud, 200, 100, 120, 0, 8},        // Bound05
    {Kind::Warble, 1200, 1500, 300},          // Special12
    {Kind::Sweep, 150, 600, 450},             // Special13
    {Kind::Ring, 500, 790, 400},              // Special14
    {Kind::Arp, 262, 1047, 400, 4},           // Special15
    {Kind::Sweep, 2200, 900, 220},            // Special16
    {Kind::Warble, 300, 250, 500},            // Special17
    {Kind::Boom, 5000, 800, 350},             // Special18
    {Kind::Ring, 1500, 2380, 250},            // Special19
    {Kind::Sweep, 700, 3500, 500},            // Special20
    {Kind::Arp, 523, 784, 200, 3},            // Command01
    {Kind::Warble, 2000, 1000, 400},          // Special21
    {Kind::Hit, 200, 60, 150},                // Hit06
    {Kind::Hit, 170, 55, 170},                // Hit07
    {Kind::Boom, 2500, 100, 900},             // Explosion02
    {Kind::Whoosh, 1200, 400, 180},           // Dash
    {Kind::Thud, 100, 50, 200, 0, 8},         // Bound06
    {Kind::Whoosh, 600, 200, 250},            // Throw01
    {Kind::Arp, 523, 1046, 500, 4},           // LvUp!!
    {Kind::Crowd, 1500, 900, 1000, 0, 16, 2}, // Cheer
    {Kind::Hit, 260, 80, 110},                // Hit08
    {Kind::Arp, 392, 1568, 600, 6},           // SuperCombo
    {Kind::Whoosh, 3000, 300, 500},           // SplashDown
    {Kind::Warble, 1500, 2500, 400},          // Teleport
};

// One-pole low-pass filter with a moving cut-off.
class LowPass {
 public:
  double Step(double in, double cutoffHz) {
    const double a = 1.0 - std::exp(-2.0 * PI * cutoffHz / RATE);
    y_ += a * (in - y_);
    return y_;
  }

 private:
  double y_ = 0;
};

double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double ExpSweep(double a, double b, double t) { return a * std::pow(b / a, t); }

// A short fade at both ends, so that no sound starts or stops with a click.
double Edges(int i, int n) {
  const int edge = RATE / 500;  // 2 ms
  if (i < edge) return static_cast<double>(i) / edge;
  if (n - 1 - i < edge) return static_cast<double>(n - 1 - i) / edge;
  return 1.0;
}

std::vector<double> Synthesise(const Recipe& r, uint32_t seed, int channel) {
  const int n = RATE * r.ms / 1000;
  std::vector<double> s(static_cast<size_t>(n));
  Noise noise(seed * 7 + static_cast<uint32_t>(channel) + 1);
  LowPass lp, lp2;
  double phase = 0, phase2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double sec = static_cast<double>(i) / RATE;
    double v = 0;
    switch (r.kind) {
      case Kind::Blip:
        phase += Lerp(r.f0, r.f1, t) / RATE;
        v = Square(phase) * std::exp(-5.0 * t);
        break;
      case Kind::Sweep:
        phase += ExpSweep(r.f0, r.f1, t) / RATE;
        v = (0.7 * Sine(phase) + 0.3 * Square(phase)) * (1.0 - t);
        break;
      case Kind::Whoosh:
        v = lp.Step(noise.Next(), ExpSweep(r.f0, r.f1, t)) * 3.0 * std::sin(PI * t);
        break;
      case Kind::Hit:
        phase += ExpSweep(r.f0, r.f1, t) / RATE;
        v = Sine(phase) * std::exp(-6.0 * t) + (sec < 0.03 ? noise.Next() * (1.0 - sec / 0.03) : 0.0);
        break;
      case Kind::Thud:
        phase += ExpSweep(r.f0, r.f1, t) / RATE;
        v = Sine(phase) * std::exp(-4.0 * t) + (sec < 0.01 ? 0.3 * noise.Next() : 0.0);
        break;
      case Kind::Ring:
        phase += r.f0 / RATE;
        phase2 += r.f1 / RATE;
        v = (Sine(phase) + 0.6 * Sine(phase2)) * std::exp(-3.5 * t);
        break;
      case Kind::Arp: {
        const int steps = std::max(1, r.steps);
        const int note = std::min(steps - 1, static_cast<int>(t * steps));
        const double within = t * steps - note;
        phase += ExpSweep(r.f0, r.f1, steps > 1 ? static_cast<double>(note) / (steps - 1) : 0.0) / RATE;
        v = (0.6 * Square(phase) + 0.4 * Sine(phase)) * std::exp(-3.0 * within) * std::min(1.0, (1.0 - within) * 20.0);
        break;
      }
      case Kind::Boom:
        phase += 50.0 / RATE;
        v = lp.Step(noise.Next(), ExpSweep(r.f0, r.f1, t)) * 4.0 * std::exp(-3.0 * t) + 0.5 * Sine(phase) * std::exp(-5.0 * t);
        break;
      case Kind::Crowd: {
        // Voices swelling at their own pace, each ear its own crowd.
        const double swell = 0.6 + 0.4 * std::sin(2.0 * PI * (3.0 + channel) * sec);
        v = (lp.Step(noise.Next(), r.f0) - lp2.Step(noise.Next(), r.f1) * 0.5) * 3.0 * swell * std::sin(PI * t);
        break;
      }
      case Kind::Warble:
        phase += ExpSweep(r.f0, r.f1, t) * (1.0 + 0.3 * std::sin(2.0 * PI * 12.0 * sec)) / RATE;
        v = Sine(phase) * (1.0 - t * 0.8);
        break;
    }
    s[static_cast<size_t>(i)] = v * Edges(i, n);
  }
  Normalise(s, EFFECT_PEAK);
  return s;
}

// The awards' "Sound\\Cheer&Whistle.wav": a crowd roaring up and two shrill
// blasts of a referee's whistle over it.
void WriteCheerAndWhistle(DataWriter& out) {
  const Recipe crowd{Kind::Crowd, 1800, 1000, 1400, 0, 16, 1};
  std::vector<double> s = Synthesise(crowd, 77, 0);
  const int blast = RATE * 22 / 100, gap = RATE * 8 / 100;
  double phase = 0;
  for (int b = 0; b < 2; ++b) {
    const int start = RATE / 10 + b * (blast + gap);
    for (int i = 0; i < blast && start + i < static_cast<int>(s.size()); ++i) {
      const double t = static_cast<double>(i) / RATE;
      // A whistle's pea makes its pitch warble quickly.
      phase += (2900.0 + 160.0 * std::sin(2.0 * PI * 38.0 * t)) / RATE;
      s[static_cast<size_t>(start + i)] += 0.6 * Sine(phase) * Edges(i, blast);
    }
  }
  Normalise(s, EFFECT_PEAK);
  out.Write("Sound\\Cheer&Whistle.wav", EncodeWave16(ToPcm16(s), 1, RATE));
}

}  // namespace

void WriteSystemSounds(DataWriter& out) {
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) {
    const Recipe& r = RECIPES[i];
    std::vector<double> left = Synthesise(r, static_cast<uint32_t>(i), 0);
    std::vector<double> mixed;
    if (r.channels == 2) {
      std::vector<double> right = Synthesise(r, static_cast<uint32_t>(i), 1);
      mixed.resize(left.size() * 2);
      for (size_t k = 0; k < left.size(); ++k) {
        mixed[2 * k] = left[k];
        mixed[2 * k + 1] = right[k];
      }
    } else {
      mixed = std::move(left);
    }
    out.Write(SYSTEM_SOUND_FILES[i], r.bits == 8 ? EncodeWave8(ToPcm8(mixed), r.channels, RATE)
                                                : EncodeWave16(ToPcm16(mixed), r.channels, RATE));
  }
  WriteCheerAndWhistle(out);
}

}  // namespace mkdata
