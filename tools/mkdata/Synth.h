// Small building blocks of the synthesised sounds and music: a seeded noise
// source, oscillators, note pitches and the conversion to PCM.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mkdata {

constexpr double PI = 3.14159265358979323846;

// Deterministic noise, the same on every build.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {  // -1..1
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
  }
  uint32_t NextInt(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 16) % n;
  }

 private:
  uint32_t state_;
};

// The pitch of a note, 69 = A 440 Hz.
inline double NoteHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

inline double Square(double phase) { return std::fmod(phase, 1.0) < 0.5 ? 1.0 : -1.0; }
inline double Triangle(double phase) {
  const double p = std::fmod(phase, 1.0);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}
inline double Sine(double phase) { return std::sin(2.0 * PI * phase); }

// The peaks the generated music and effects are scaled to, as fractions of
// full scale. The game plays both at full volume and the mixer adds them, so
// the levels leave room for a piece of music and three effects all at their
// peaks at once; the music keeps its place a little under the effects, and a
// busy battle still peaks a few decibels below full scale.
constexpr double MUSIC_PEAK = 0.22;   // -13.2 dBFS
constexpr double EFFECT_PEAK = 0.25;  // -12.0 dBFS
static_assert(MUSIC_PEAK + 3 * EFFECT_PEAK < 1.0, "music and three effects at once must stay below full scale");

// Scales the samples so that the loudest reaches `peak` (0..1).
inline void Normalise(std::vector<double>& s, double peak) {
  double top = 0;
  for (double v : s) top = std::max(top, std::fabs(v));
  if (top <= 0) return;
  for (double& v : s) v *= peak / top;
}

inline std::vector<int16_t> ToPcm16(const std::vector<double>& s) {
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767.0));
  return out;
}

inline std::vector<uint8_t> ToPcm8(const std::vector<double>& s) {
  std::vector<uint8_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<uint8_t>(std::lround(128.0 + std::clamp(s[i], -1.0, 1.0) * 127.0));
  return out;
}

}  // namespace mkdata
