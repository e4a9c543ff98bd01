// A frame's mixing (1/60 s at the output rate) with what a battle plays at
// once: the stage's music from its ring and three effects, all 22050 Hz 8-bit
// mono as the generated sounds are, one of them at a changed rate; and the
// same with the music faded out to silence.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "host/Mixer.h"

namespace {

constexpr int OUTPUT_RATE = 44100;
constexpr int FRAMES_PER_FRAME = OUTPUT_RATE / 60;

std::vector<uint8_t> NoiseBytes(size_t n, uint32_t seed) {
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) {
    seed = seed * 1103515245u + 12345u;
    b = static_cast<uint8_t>(seed >> 16);
  }
  return bytes;
}

void MixBattleSounds(benchmark::State& state, bool musicHeard) {
  host::Mixer mixer(OUTPUT_RATE);
  const host::PcmFormat format{1, 8, 22050};
  host::AudioResult result;
  std::unique_ptr<host::StreamBuffer> music = mixer.CreateStream(format, 2 * 22050, result);
  host::StreamRegion region;
  if (music && music->Lock(0, music->Size(), region)) {
    const std::vector<uint8_t> bytes = NoiseBytes(music->Size(), 7);
    std::copy(bytes.begin(), bytes.begin() + region.bytes[0], region.part[0]);
    music->Unlock(region);
  }
  if (!music) {
    state.SkipWithError("no music ring");
    return;
  }
  music->SetVolume(musicHeard ? -300 : host::SILENT_MILLIBELS);
  music->Play();
  std::shared_ptr<const host::PcmData> sound;
  host::Mixer::CreateSample(format, NoiseBytes(22050, 3), sound);
  for (int voice = 0; voice < 3; ++voice) mixer.Duplicate(voice, sound);
  mixer.SetFrequency(2, 26000);
  mixer.SetVolume(1, -600);
  std::vector<int16_t> out(2 * FRAMES_PER_FRAME);
  for (auto _ : state) {
    // The effects start again before they end, as a battle's keep coming.
    for (int voice = 0; voice < 3; ++voice) {
      if (!mixer.IsPlaying(voice)) {
        mixer.Rewind(voice);
        mixer.Play(voice);
      }
    }
    mixer.Mix(out.data(), FRAMES_PER_FRAME);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_Mixer(benchmark::State& state) { MixBattleSounds(state, true); }
void BM_MixerSilentMusic(benchmark::State& state) { MixBattleSounds(state, false); }
BENCHMARK(BM_Mixer);
BENCHMARK(BM_MixerSilentMusic);

}  // namespace
