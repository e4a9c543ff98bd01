// The music under BGM\: short synthesised pieces for the title, the menus, the
// character select, the demos and the stages, each several seconds long and made to
// loop, with the loop point in a ".txt" file beside it. Every note dies away
// inside its own bar, so the end of a piece runs into its loop point without a
// click. The results' three pieces are written out note by note instead: each
// plays once and ends on a held chord that dies away.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"
#include "mkdata/Synth.h"
#include "platform/WaveWriter.h"

namespace mkdata {

namespace {

struct Piece {
  const char* name;  // the file's name under BGM\, without extension
  int rate, bits, channels;
  double bpm;
  int root;  // the key's note
  bool minor;
  int introBars;  // played once; the loop point follows them
  int loopBars;
  int progression;  // which chord sequence
  uint32_t seed;
};

const Piece PIECES[] = {
    {"Title", 22050, 16, 1, 120, 60, false, 1, 4, 0, 11},
    {"Menu", 22050, 8, 1, 128, 62, false, 0, 4, 1, 23},
    {"Opening", 22050, 16, 1, 104, 57, true, 1, 4, 3, 29},
    {"Story", 22050, 8, 1, 96, 64, false, 0, 4, 1, 31},
    {"CharSel", 22050, 8, 1, 140, 64, true, 0, 4, 2, 37},
    {"Stage00", 22050, 8, 1, 132, 57, true, 0, 4, 3, 41},
    {"Stage01", 22050, 8, 2, 136, 62, true, 0, 4, 2, 53},
    {"Stage02", 11025, 16, 1, 126, 65, false, 0, 4, 0, 67},
    {"Stage03", 22050, 8, 1, 144, 59, true, 0, 4, 1, 71},
    {"Stage04", 22050, 8, 1, 120, 55, false, 0, 4, 3, 83},
    {"Stage05", 22050, 8, 1, 150, 61, true, 0, 4, 0, 97},
    {"Stage06", 22050, 8, 1, 138, 58, false, 0, 4, 2, 101},
    {"Stage07", 22050, 8, 1, 128, 63, true, 0, 4, 1, 113},
    {"Stage08", 22050, 8, 1, 160, 56, true, 0, 4, 3, 127},
    {"Stage09", 22050, 8, 1, 134, 60, false, 0, 4, 1, 131},
    {"Stage10", 22050, 8, 1, 112, 62, true, 0, 4, 2, 137},
    {"Stage11", 22050, 8, 1, 124, 53, true, 0, 4, 0, 139},
    {"Stage12", 22050, 8, 1, 146, 64, false, 0, 4, 3, 149},
    {"undoukai_charsel", 22050, 8, 1, 152, 65, false, 1, 4, 1, 157},  // the tournament's bout entry
    {"CheerGirls", 22050, 8, 1, 160, 67, false, 0, 4, 0, 163},        // the bout ranking
    {"ZW_Result1", 22050, 8, 1, 120, 60, false, 2, 0, 1, 167},        // the awards' fanfare, played once
    {"ZW_Result2", 22050, 8, 1, 132, 62, false, 0, 4, 3, 173},        // the awards
    {"ZW_End", 22050, 8, 1, 100, 60, false, 1, 4, 2, 179},            // the tournament's ending
    {"Winner", 22050, 8, 1, 116, 65, false, 0, 4, 1, 181},            // the anteroom after a good match
    {"Loser", 22050, 8, 1, 84, 57, true, 0, 4, 3, 191},               // the anteroom after a bad one
    {"Boss02", 22050, 8, 1, 148, 55, true, 1, 4, 3, 193},             // the finals against the four
    {"Boss03", 22050, 8, 1, 156, 53, true, 1, 4, 2, 197},             // against the special character
    {"Pelgrath", 22050, 8, 1, 164, 52, true, 1, 4, 0, 199},           // against the special team
};

constexpr int MAJOR[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int MINOR[7] = {0, 2, 3, 5, 7, 8, 10};
// Chord roots as scale degrees, one chord per bar.
constexpr int PROGRESSIONS[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 5, 2, 6}, {0, 6, 5, 4}};

class Score {
 public:
  // A piece of its bars, or of `beats` beats when that is given.
  explicit Score(const Piece& p, double beats = 0) : piece_(p), scale_(p.minor ? MINOR : MAJOR) {
    barSamples_ = 4.0 * 60.0 / p.bpm * p.rate;
    const double bars = beats > 0 ? beats / 4.0 : p.introBars + p.loopBars;
    const size_t frames = static_cast<size_t>(std::lround(barSamples_ * bars));
    left_.assign(frames, 0.0);
    right_.assign(frames, 0.0);
  }

  // The note of scale degree d (any integer) above the key's root.
  int Degree(int d) const {
    const int octave = (d >= 0 ? d / 7 : (d - 6) / 7);
    return piece_.root + 12 * octave + scale_[d - 7 * octave];
  }

  enum class Voice { Bass, Pad, Lead, Kick, Snare, Hat, Brass, Strings, Crash, Timpani };

  // Adds one note of `beats` length from `startBeat` (beats from the start).
  void Note(Voice voice, double startBeat, double beats, int note, double level, double pan, Noise& noise) {
    const double beatSamples = barSamples_ / 4.0;
    const size_t start = static_cast<size_t>(std::lround(startBeat * beatSamples));
    const size_t length = static_cast<size_t>(beats * beatSamples);
    const double hz = NoteHz(note);
    const double rate = piece_.rate;
    double phase = 0;
    double filtered = 0;
    for (size_t i = 0; i < length && start + i < left_.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double u = static_cast<double>(i) / static_cast<double>(length);
      // Every voice rises in a few milliseconds and is silent at its end.
      const double edge = std::min(1.0, t / 0.004) * std::min(1.0, (1.0 - u) * 12.0);
      double v = 0;
      switch (voice) {
        case Voice::Bass:
          phase += hz / rate;
          v = Triangle(phase) * std::exp(-2.0 * u);
          break;
        case Voice::Pad:
          phase += hz / rate;
          v = Sine(phase) * std::min(1.0, t / 0.08) * (1.0 - 0.5 * u);
          break;
        case Voice::Lead:
          phase += hz * (1.0 + 0.004 * std::sin(2.0 * PI * 5.0 * t)) / rate;
          v = (0.5 * Square(phase) + 0.5 * Sine(phase)) * std::exp(-3.0 * u);
          break;
        case Voice::Kick:
          phase += (40.0 + 90.0 * std::exp(-t * 30.0)) / rate;
          v = Sine(phase) * std::exp(-5.0 * u);
          break;
        case Voice::Snare:
          phase += 190.0 / rate;
          v = (0.6 * noise.Next() + 0.4 * Sine(phase)) * std::exp(-6.0 * u);
          break;
        case Voice::Hat: {
          const double n = noise.Next();
          filtered += 0.5 * (n - filtered);
          v = (n - filtered) * std::exp(-8.0 * u);  // the high part of the noise
          break;
        }
        case Voice::Brass: {
          // A few harmonics of a sawtooth that open up in the attack and
          // close again as the note is held, as a horn's do.
          phase += hz * (1.0 + 0.003 * std::sin(2.0 * PI * 5.5 * t) * std::min(1.0, t / 0.3)) / rate;
          const double bright = 0.35 + 0.65 * std::exp(-t * 4.0);
          double saw = 0;
          for (int h = 1; h <= 6; ++h) saw += std::pow(bright, h - 1) * Sine(phase * h) / h;
          v = saw * std::min(1.0, t / 0.025) * (0.75 + 0.25 * std::exp(-t * 6.0)) * (1.0 - 0.6 * u);
          break;
        }
        case Voice::Strings:
          // Two sines a little apart, rising slowly and dying away slowly.
          phase += hz / rate;
          v = (Sine(phase) + 0.5 * Sine(phase * 1.003 + 0.25) + 0.2 * Sine(phase * 2.0)) *
              std::min(1.0, t / 0.12) * (1.0 - 0.7 * u * u);
          break;
        case Voice::Crash: {
          const double n = noise.Next();
          filtered += 0.3 * (n - filtered);
          v = (n - filtered) * std::exp(-4.0 * u);
          break;
        }
        case Voice::Timpani:
          phase += hz * (1.0 + 0.08 * std::exp(-t * 25.0)) / rate;
          v = (Sine(phase) + 0.3 * noise.Next() * std::exp(-t * 40.0)) * std::exp(-3.5 * u);
          break;
      }
      v *= level * edge;
      left_[start + i] += v * (1.0 - pan);
      right_[start + i] += v * (1.0 + pan);
    }
  }

  void Compose() {
    Noise noise(piece_.seed);
    const int bars = piece_.introBars + piece_.loopBars;
    for (int bar = 0; bar < bars; ++bar) {
      const bool intro = bar < piece_.introBars;
      const int chord = PROGRESSIONS[piece_.progression][(bar - piece_.introBars + 4) % 4];
      const double b0 = bar * 4.0;
      // The chord, held through the bar.
      for (int k = 0; k < 3; ++k) Note(Voice::Pad, b0, 4.0, Degree(chord + 2 * k) - 12, intro ? 0.22 : 0.12, 0.0, noise);
      // A lead line of eighths over the chord's tones and its neighbours.
      for (int e = 0; e < 8; ++e) {
        if (noise.NextInt(5) == 0) continue;  // a rest
        const int step = static_cast<int>(noise.NextInt(7)) - 1;
        const int degree = chord + (step % 2 == 0 ? step : step + 1);
        Note(Voice::Lead, b0 + e * 0.5, e % 2 ? 0.45 : 0.9, Degree(degree) + 12, 0.28, -0.3, noise);
      }
      if (intro) continue;
      for (int beat = 0; beat < 4; ++beat) {
        Note(Voice::Bass, b0 + beat, 0.9, Degree(chord) - 24 + (beat == 3 ? 7 : 0), 0.45, 0.0, noise);
        Note(beat % 2 == 0 ? Voice::Kick : Voice::Snare, b0 + beat, 0.5, 0, 0.5, 0.0, noise);
        Note(Voice::Hat, b0 + beat + 0.5, 0.25, 0, 0.15, 0.4, noise);
      }
    }
  }

  std::vector<uint8_t> Encode() {
    std::vector<double> mixed;
    if (piece_.channels == 2) {
      mixed.resize(left_.size() * 2);
      for (size_t i = 0; i < left_.size(); ++i) {
        mixed[2 * i] = left_[i];
        mixed[2 * i + 1] = right_[i];
      }
    } else {
      mixed.resize(left_.size());
      for (size_t i = 0; i < left_.size(); ++i) mixed[i] = 0.5 * (left_[i] + right_[i]);
    }
    Normalise(mixed, MUSIC_PEAK);
    return piece_.bits == 8 ? EncodeWave8(ToPcm8(mixed), piece_.channels, piece_.rate)
                            : EncodeWave16(ToPcm16(mixed), piece_.channels, piece_.rate);
  }

  int Root() const { return piece_.root; }

  int LoopPointMs() const {
    return static_cast<int>(std::lround(piece_.introBars * barSamples_ * 1000.0 / piece_.rate));
  }

 private:
  const Piece& piece_;
  const int* scale_;
  double barSamples_ = 0;
  std::vector<double> left_, right_;
};

// ---- the results' pieces, played once ---------------------------------------------------

using Voice = Score::Voice;

// One note of a written-out piece: from `beat` for `beats` beats, `step`
// semitones above the piece's root.
struct Tone {
  double beat, beats;
  int step;
  Voice voice;
  double level, pan;
};

// A chord held under the tune: its tones as steps above the root.
struct Chord {
  double beat, beats;
  int steps[4];  // 99 ends a chord of fewer tones
};

struct Written {
  Piece piece;
  double beats;  // the whole length, the last chord's dying away included
  std::vector<Tone> tones;
  std::vector<Chord> chords;
  Voice chordVoice;
  double chordLevel;
};

constexpr int NONE = 99;

// The win: a horn call on the tonic, answered through the subdominant and the
// dominant, a snare roll into the top note held over the tonic chord, and a
// last short stab of the whole band.
Written WinFanfare() {
  Written w{{"Win", 22050, 16, 1, 150, 60, false, 0, 0, 0, 211}, 14.0, {}, {}, Voice::Strings, 0.10};
  const double third = 1.0 / 3.0;
  w.tones = {
      // The tune.
      {0, third, 7, Voice::Brass, 0.30, -0.1}, {third, third, 7, Voice::Brass, 0.30, -0.1},
      {2 * third, third, 7, Voice::Brass, 0.30, -0.1}, {1, 1, 12, Voice::Brass, 0.32, -0.1},
      {2, 0.5, 7, Voice::Brass, 0.28, -0.1}, {2.5, 0.5, 12, Voice::Brass, 0.28, -0.1},
      {3, 1, 16, Voice::Brass, 0.32, -0.1},
      {4, 0.5, 14, Voice::Brass, 0.28, -0.1}, {4.5, 0.5, 12, Voice::Brass, 0.26, -0.1},
      {5, 0.5, 14, Voice::Brass, 0.28, -0.1}, {5.5, 0.5, 16, Voice::Brass, 0.28, -0.1},
      {6, 1, 17, Voice::Brass, 0.32, -0.1}, {7, 0.5, 16, Voice::Brass, 0.28, -0.1},
      {7.5, 0.5, 14, Voice::Brass, 0.28, -0.1},
      {8, third, 19, Voice::Brass, 0.30, -0.1}, {8 + third, third, 19, Voice::Brass, 0.30, -0.1},
      {8 + 2 * third, third, 19, Voice::Brass, 0.30, -0.1}, {9, 2.75, 24, Voice::Brass, 0.34, -0.1},
      {12, 1.2, 24, Voice::Brass, 0.34, -0.1},
      // The second and third horns, a third and a sixth under the tune.
      {1, 1, 4, Voice::Brass, 0.20, 0.3}, {2, 0.5, 4, Voice::Brass, 0.18, 0.3}, {2.5, 0.5, 7, Voice::Brass, 0.18, 0.3},
      {3, 1, 12, Voice::Brass, 0.20, 0.3}, {4, 1, 9, Voice::Brass, 0.18, 0.3}, {5, 1, 9, Voice::Brass, 0.18, 0.3},
      {6, 1, 11, Voice::Brass, 0.20, 0.3}, {7, 1, 11, Voice::Brass, 0.18, 0.3}, {8, 1, 14, Voice::Brass, 0.18, 0.3},
      {9, 2.75, 16, Voice::Brass, 0.22, 0.3}, {12, 1.2, 16, Voice::Brass, 0.22, 0.3},
      {3, 1, 7, Voice::Brass, 0.14, -0.4}, {6, 1, 14, Voice::Brass, 0.14, -0.4}, {9, 2.75, 19, Voice::Brass, 0.18, -0.4},
      {12, 1.2, 19, Voice::Brass, 0.14, -0.4}, {12, 1.2, 12, Voice::Brass, 0.12, 0.0},
      // The bass: tonic, subdominant, dominant, tonic.
      {0, 1, -24, Voice::Bass, 0.45, 0}, {1, 1, -24, Voice::Bass, 0.40, 0}, {2, 1, -17, Voice::Bass, 0.40, 0},
      {3, 1, -24, Voice::Bass, 0.40, 0}, {4, 1, -19, Voice::Bass, 0.45, 0}, {5, 1, -19, Voice::Bass, 0.40, 0},
      {6, 1, -17, Voice::Bass, 0.45, 0}, {7, 1, -17, Voice::Bass, 0.40, 0}, {8, 1, -17, Voice::Bass, 0.40, 0},
      {9, 2.75, -24, Voice::Bass, 0.40, 0}, {12, 1.5, -24, Voice::Bass, 0.36, 0},
      // Drums: kettle drums on the calls, the roll, the cymbals on the top note and on the end.
      {0, 1, -24, Voice::Timpani, 0.30, 0}, {1, 1, -24, Voice::Timpani, 0.24, 0}, {4, 1, -19, Voice::Timpani, 0.24, 0},
      {6, 1, -17, Voice::Timpani, 0.24, 0}, {9, 2.5, -24, Voice::Timpani, 0.32, 0},
      {9, 3, 0, Voice::Crash, 0.10, 0.2}, {9, 1, 0, Voice::Kick, 0.22, 0},
      {12, 2, -24, Voice::Timpani, 0.22, 0}, {12, 2, 0, Voice::Crash, 0.10, -0.2}, {12, 1, 0, Voice::Kick, 0.20, 0},
  };
  for (int k = 0; k < 6; ++k) w.tones.push_back({8 + k / 6.0, 1 / 6.0, 0, Voice::Snare, 0.08 + 0.02 * k, 0.1});
  w.chords = {{0, 4, {0, 4, 7, NONE}},     {4, 2, {5, 9, 12, NONE}}, {6, 3, {7, 11, 14, NONE}},
              {9, 2.75, {0, 4, 7, 12}}, {12, 2, {0, 4, 7, 12}}};
  return w;
}

// The loss: a falling line over a bass that goes down by half steps, A, G
// sharp, F, E, to the tonic; `special` is the variant for the battles of the
// special character, slower and darker, turning through the flat second and
// the diminished seventh before the tonic, over a drum that beats like a heart.
Written LossTheme(bool special) {
  Written w{special ? Piece{"Lose_norube", 22050, 16, 1, 92, 52, true, 0, 0, 0, 223}
                    : Piece{"Lose", 22050, 16, 1, 104, 57, true, 0, 0, 0, 227},
            12.5, {}, {}, Voice::Strings, 0.12};
  const Voice lead = special ? Voice::Brass : Voice::Lead;
  const double l = special ? 0.24 : 0.30;
  w.tones = {
      {0, 1, 19, lead, l, -0.1},   {1, 0.5, 17, lead, l, -0.1}, {1.5, 0.5, 15, lead, l, -0.1},
      {2, 1.5, 14, lead, l, -0.1}, {3.5, 0.5, 12, lead, l, -0.1}, {4, 1, 17, lead, l, -0.1},
      {5, 0.5, 15, lead, l, -0.1}, {5.5, 0.5, 14, lead, l, -0.1},
      {6, 1, special ? 13 : 12, lead, l, -0.1}, {7, 1, 11, lead, l, -0.1}, {8, 4.5, 12, lead, l * 1.1, -0.1},
      {0, 2, -12, Voice::Bass, 0.45, 0},  {2, 2, -13, Voice::Bass, 0.45, 0}, {4, 2, -16, Voice::Bass, 0.45, 0},
      {6, 1, special ? -11 : -17, Voice::Bass, 0.45, 0}, {7, 1, -17, Voice::Bass, 0.45, 0},
      {8, 4.5, -24, Voice::Bass, 0.50, 0},
      {8, 4.5, -24, Voice::Timpani, 0.45, 0},
  };
  w.chords = {{0, 2, {0, 3, 7, NONE}}, {2, 2, {-1, 2, 7, NONE}}, {4, 2, {5, 8, 12, NONE}}};
  if (special) {
    w.chords.push_back({6, 1, {1, 5, 8, NONE}});   // the flat second
    w.chords.push_back({7, 1, {-1, 2, 5, 8}});     // the diminished seventh on the leading note
    for (int beat = 0; beat < 8; ++beat) w.tones.push_back({beat * 1.0, 0.9, -24, Voice::Timpani, 0.30, 0});
    w.tones.push_back({8, 3, 0, Voice::Crash, 0.18, 0.2});
    w.tones.push_back({11.5, 1, -24, Voice::Timpani, 0.40, 0});
  } else {
    w.chords.push_back({6, 1, {3, 7, 12, NONE}});
    w.chords.push_back({7, 1, {-1, 2, 7, 11}});
  }
  w.chords.push_back({8, 4.5, {0, 3, 7, 12}});
  return w;
}

Score Perform(const Written& w) {
  Score score(w.piece, w.beats);
  Noise noise(w.piece.seed);
  const int root = score.Root();
  for (const Chord& c : w.chords)
    for (int step : c.steps)
      if (step != NONE) score.Note(w.chordVoice, c.beat, c.beats, root + step, w.chordLevel, 0.0, noise);
  for (const Tone& t : w.tones) score.Note(t.voice, t.beat, t.beats, root + t.step, t.level, t.pan, noise);
  return score;
}

}  // namespace

void WriteMusic(DataWriter& out) {
  for (const Piece& p : PIECES) {
    Score score(p);
    score.Compose();
    const std::string base = std::string("BGM\\") + p.name;
    out.Write(base + ".wav", score.Encode());
    char line[32];
    std::snprintf(line, sizeof line, "#LOOPPOS %d", score.LoopPointMs());
    SjisText loop;
    loop.Line("/ where the piece goes on after its end, in milliseconds").Line(line);
    out.WriteText(base + ".txt", loop.Str());
  }
  // Played once: no loop point.
  for (const Written& w : {WinFanfare(), LossTheme(false), LossTheme(true)})
    out.Write(std::string("BGM\\") + w.piece.name + ".wav", Perform(w).Encode());
}

}  // namespace mkdata
