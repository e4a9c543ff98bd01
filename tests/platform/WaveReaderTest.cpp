/*
 * Builds WAVE files byte by byte and checks what the reader makes of them, from the open to
 * converted samples. The calls have a fixed order: the open fills the file, the format and the
 * RIFF chunk's info, the search for the data needs that info, and reads and skips then count down
 * the bytes left in the data chunk's info. The later tests take the parsed format on to a sample
 * layout and convert whole frames to what a voice plays. Two tables of cases set malformed files
 * and unplayable formats beside good ones.
 */
#include "platform/WaveReader.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/SoundTestSupport.h"
#include "platform/WaveSamples.h"

using namespace soundtest;

namespace {

// One file and the result expected at each stage. A case whose open fails leaves out the later
// fields, since the test stops there; a case whose search fails leaves the data empty.
struct WaveCase {
  const char* name;
  Bytes file;
  uint32_t openResult;
  uint32_t findResult = 0;  // when the open succeeds
  Bytes data = {};          // what the data chunk gives when found
  // Also the expected number of extra bytes. It is 0 for PCM, whether or not the format chunk
  // carries the field.
  uint16_t cbSize = 0;
};

// The announced size and the bytes that follow are independent, so a case can promise more than it
// gives: NonPcmFmt(10, {1, 2, 3, 4}) makes a body of 22 bytes where 28 would be needed.
Bytes NonPcmFmt(uint16_t cbSize, const Bytes& extra) {
  Bytes b = FmtBody(1, 22050, 4, 2);
  Put16(b, cbSize);
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// An even count, so these data chunks carry no pad byte; odd sizes have cases of their own.
const Bytes DATA = {1, 2, 3, 4, 5, 6};

std::vector<WaveCase> Cases() {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 22050, 16));
  Bytes fmt14 = FmtBody(1, 22050, 16);
  // Losing the last two bytes takes away the bits per sample, so the chunk is too small even for
  // plain PCM.
  fmt14.resize(14);
  Bytes pcm18 = FmtBody(1, 22050, 16);
  // An extra size of 0 behind the PCM fields makes 18 bytes, which must read the same as 16.
  Put16(pcm18, 0);
  const Bytes truncatedData = Riff(Concat({fmt, Chunk("data", DATA, 1000)}));  // 1000 bytes claimed, 6 follow
  Bytes shortFmt = Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 16))}));
  // 12 bytes of RIFF header and form type, 8 of chunk header, then 10 of the format. The chunk
  // still claims 16, which sets it apart from the 14-byte chunk: this one gives
  // WAVEERR_FORMATSHORT, that one WAVEERR_NOTWAVE.
  shortFmt.resize(12 + 8 + 10);  // the file ends inside the 16 format bytes
  // The RIFF's size covers the format chunk alone, so the search has to stop there although the
  // file goes on.
  Bytes outside = Concat({Riff(fmt), Chunk("data", DATA)});  // "data" behind the RIFF's end
  // A bad or missing format fails the open, while a missing data chunk lets the open succeed and
  // shows up in the search. The junk chunk claiming 0x7FFFFFF0 bytes must end the search, not send
  // it to a position beyond the RIFF.
  return {
      {"pcm fmt of 16 bytes", PcmWave(1, 22050, 16, DATA), 0, 0, DATA, 0},
      {"pcm fmt of 18 bytes", Riff(Concat({Chunk("fmt ", pcm18), Chunk("data", DATA)})), 0, 0, DATA, 0},
      {"non-pcm fmt with extra bytes", Riff(Concat({Chunk("fmt ", NonPcmFmt(4, {9, 8, 7, 6})), Chunk("data", DATA)})),
       0, 0, DATA, 4},
      {"non-pcm fmt without its extra size", Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 4, 2)), Chunk("data", DATA)})),
       WAVEERR_FORMATSHORT},
      {"non-pcm extra bytes shorter than announced",
       Riff(Concat({Chunk("fmt ", NonPcmFmt(10, {1, 2, 3, 4})), Chunk("data", DATA)})), WAVEERR_NOTWAVE},
      {"fmt of 14 bytes", Riff(Concat({Chunk("fmt ", fmt14), Chunk("data", DATA)})), WAVEERR_NOTWAVE},
      {"form type WAVX", Riff(Concat({fmt, Chunk("data", DATA)}), "WAVX"), WAVEERR_NOTWAVE},
      {"first chunk not RIFF", Riff(Concat({fmt, Chunk("data", DATA)}), "WAVE", "RIFX"), WAVEERR_NOTWAVE},
      {"empty file", {}, CHUNKERR_NOTFOUND},
      {"no fmt chunk", Riff(Chunk("data", DATA)), CHUNKERR_NOTFOUND},
      {"file ends inside the format", shortFmt, WAVEERR_FORMATSHORT},
      {"odd chunks before fmt and data",
       Riff(Concat({Chunk("LIST", {'a', 'b', 'c'}), fmt, Chunk("junk", {1, 2, 3, 4, 5}), Chunk("cue ", {7}),
                    Chunk("data", DATA), Chunk("smpl", {1, 2, 3})})),
       0, 0, DATA},
      {"odd-sized data", PcmWave(1, 22050, 8, {10, 20, 30}), 0, 0, {10, 20, 30}},
      {"data larger than the file", truncatedData, 0, 0, DATA},
      {"no data chunk", Riff(Concat({fmt, Chunk("junk", {1, 2})})), 0, CHUNKERR_NOTFOUND},
      {"data chunk outside the RIFF", outside, 0, CHUNKERR_NOTFOUND},
      {"chunk size running past the RIFF", Riff(Concat({fmt, Chunk("junk", {1, 2}, 0x7FFFFFF0), Chunk("data", DATA)})),
       0, CHUNKERR_NOTFOUND},
      // As sox writes them: a "fact" chunk between the format and the data.
      {"extensible 24-bit pcm", WaveWithFmt(ExtensibleFmt(1, 8000, 24, 1, 0x4), DATA), 0, 0, DATA, 22},
      {"extensible float", WaveWithFmt(ExtensibleFmt(1, 8000, 32, 3, 0x4), DATA), 0, 0, DATA, 22},
      {"extensible four channels", WaveWithFmt(ExtensibleFmt(4, 8000, 16, 1, 0x33), DATA), 0, 0, DATA, 22},
      {"ieee float, cbSize 0", WaveWithFmt(FloatFmt(1, 8000, 32), DATA), 0, 0, DATA, 0},
  };
}

}  // namespace

TEST(WaveReader, FilesAndTheirResults) {
  for (const WaveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<WaveFile> file;
    std::unique_ptr<WaveFormat> format;
    ChunkInfo riff;
    const uint32_t r = OpenWaveFromMemory(c.file.data(), c.file.size(), file, format, riff);
    ASSERT_EQ(r, c.openResult);
    if (r != 0) {
      // Nothing half-opened may be handed out with an error.
      EXPECT_FALSE(file);
      EXPECT_FALSE(format);
      continue;
    }
    ASSERT_TRUE(file && format);
    EXPECT_EQ(format->cbSize, c.cbSize);
    EXPECT_EQ(format->extra.size(), c.cbSize);
    ChunkInfo data;
    ASSERT_EQ(FindWaveData(file.get(), data, riff), c.findResult);
    if (c.findResult != 0) continue;
    // The search has already cut the size to what the file holds: the chunk claiming 1000 bytes
    // gives 6 here, so a buffer can be sized from it.
    ASSERT_EQ(data.cksize, c.data.size());
    // The read asks for 8 bytes more than the chunk has and must stop by itself. The odd chunk of
    // 3 bytes gives 3, without its pad byte.
    Bytes got(data.cksize + 8, 0);
    uint32_t read = 0;
    EXPECT_EQ(ReadWaveData(file.get(), static_cast<uint32_t>(got.size()), got.data(), data, read), 0u);
    got.resize(read);
    EXPECT_EQ(got, c.data);
    // Closing also clears both pointers, so neither can be used by mistake afterwards.
    EXPECT_EQ(CloseWaveRead(file, format), 0u);
    EXPECT_FALSE(file);
    EXPECT_FALSE(format);
  }
}

TEST(WaveReader, NonPcmFormatKeepsItsExtraBytes) {
  // 16 format bytes, the 2-byte extra size and 3 extra bytes make an odd 21, so the next chunk
  // starts one byte later than the size alone says.
  const Bytes f = Riff(Concat({Chunk("fmt ", NonPcmFmt(3, {9, 8, 7})), Chunk("data", DATA)}));
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff;
  ASSERT_EQ(OpenWaveFromMemory(f.data(), f.size(), file, format, riff), 0u);
  EXPECT_EQ(format->formatTag, 2);
  EXPECT_EQ(format->extra, (Bytes{9, 8, 7}));
  // The odd format chunk's pad byte is skipped on the way to the data.
  ChunkInfo data;
  EXPECT_EQ(FindWaveData(file.get(), data, riff), 0u);
  EXPECT_EQ(data.cksize, DATA.size());
}

TEST(WaveReader, ReadsAndSkipsNeverPassTheBytesLeft) {
  const Bytes f = PcmWave(1, 8000, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff, data;
  ASSERT_EQ(OpenWaveFromMemory(f.data(), f.size(), file, format, riff), 0u);
  ASSERT_EQ(FindWaveData(file.get(), data, riff), 0u);
  uint32_t n = 0;
  uint8_t buf[16] = {};
  // Skips and reads share the count in data: of 10 bytes the skip takes 3, so the read asking for
  // 16 gets the remaining 7, from value 4 to value 10.
  EXPECT_EQ(SkipWaveData(file.get(), 3, data, n), 0u);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(ReadWaveData(file.get(), 16, buf, data, n), 0u);
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[6], 10);
  // At the end of the data a read still succeeds, with a count of 0. A caller has to look at the
  // count, not the result, to know that it is done.
  EXPECT_EQ(ReadWaveData(file.get(), 16, buf, data, n), 0u);
  EXPECT_EQ(n, 0u);
  // Finding the data again gives the whole chunk back.
  ASSERT_EQ(FindWaveData(file.get(), data, riff), 0u);
  EXPECT_EQ(ReadWaveData(file.get(), 2, buf, data, n), 0u);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(buf[0], 1);
  // The size is what is left to read, not the chunk's length: 10 - 2 = 8. Code that needs the full
  // length must keep it before the first read.
  EXPECT_EQ(data.cksize, 8u);
}

TEST(WaveReader, WithoutAFileEveryReadFails) {
  ChunkInfo data;
  data.cksize = 10;
  // Starts at something other than 0 to show that a failing read clears the count.
  uint32_t n = 5;
  uint8_t buf[4];
  EXPECT_EQ(ReadWaveData(nullptr, 4, buf, data, n), WAVEERR_NOFILE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SkipWaveData(nullptr, 4, data, n), WAVEERR_NOFILE);
  EXPECT_EQ(FindWaveData(nullptr, data, ChunkInfo{}), WAVEERR_NOFILE);
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  // Closing what was never opened succeeds, so cleanup needs no check first.
  EXPECT_EQ(CloseWaveRead(file, format), 0u);
}

TEST(WaveReader, OpensFromDiskAndReportsAMissingFile) {
  TempDir dir;
  // Two frames of two 16-bit samples: a block of 2 * 16 / 8 = 4 bytes and 8 bytes of data.
  const std::string path = dir.Write("Sound/Beep.wav", PcmWave(2, 11025, 16, Pcm16Bytes({1, -1, 2, -2})));
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff;
  ASSERT_EQ(OpenWaveForRead(path, file, format, riff), 0u);
  EXPECT_EQ(format->channels, 2);
  EXPECT_EQ(format->samplesPerSec, 11025u);
  EXPECT_EQ(format->blockAlign, 4);
  ChunkInfo data;
  EXPECT_EQ(FindWaveData(file.get(), data, riff), 0u);
  EXPECT_EQ(data.cksize, 8u);
  // Both pointers still hold the sound opened above. The failing open must clear them, or a caller
  // could go on reading the previous file.
  EXPECT_EQ(OpenWaveForRead((dir.Path() / "missing.wav").string(), file, format, riff), WAVEERR_CANNOTOPEN);
  EXPECT_FALSE(file);
  EXPECT_FALSE(format);
}

// ---- sample layouts and their conversion ------------------------------------------

namespace {

// A format with samples and what the conversion should make of them. Unplayable cases stop after
// the playable flag, and identity cases leave out empty because their output is compared with the
// data itself.
struct SampleCase {
  const char* name;
  Bytes fmt;      // the format chunk's body
  Bytes data;     // the file's samples
  bool playable;  // a voice plays the format
  uint16_t outChannels = 0, outBits = 0;
  bool identity = false;
  std::vector<int16_t> out = {};  // the converted samples (16-bit ones)
};

const uint32_t QUAD_MASK = 0x33;      // front left, front right, back left, back right
// Adds front centre and low frequencies between the front and back pairs. Samples in a frame
// follow the order of the mask's bits, so the fourth of six is the low frequencies.
const uint32_t FIVE_POINT_ONE_MASK = 0x3F;

// 8-bit WAVE samples are unsigned with silence at 128, so -128 to 127 map to 0 to 255; a value
// outside that range would wrap in the cast.
Bytes Pcm8Bytes(std::initializer_list<int> centred) {
  Bytes b;
  for (int v : centred) b.push_back(static_cast<uint8_t>(128 + v));
  return b;
}

std::vector<SampleCase> SampleCases() {
  // NaN has to come out as 0, while the infinities hold at the limits like other values out of
  // range.
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Bytes wrongGuid = ExtensibleFmt(1, 8000, 16, 1, 0);
  // Changes the last byte of the sub-format GUID. The leading bytes still hold tag 1, so a check
  // of those alone would accept it.
  wrongGuid.back() ^= 1;
  Bytes shortExtra = FmtBody(1, 8000, 16, 0xFFFE);
  // The extensible tag calls for 22 extra bytes; this body announces and holds 10. It is
  // consistent in itself, so the file opens and the layout has to refuse it.
  Put16(shortExtra, 10);
  shortExtra.resize(shortExtra.size() + 10, 0);
  Bytes badAlign = FmtBody(2, 8000, 24);
  // Byte 12 is the low byte of the block size, which was 2 * 24 / 8 = 6.
  badAlign[12] = 4;  // a block of 4 bytes for two 24-bit samples
  Bytes badRate = FmtBody(1, 8000, 32, 3);
  // Tag 3 is not PCM, so without an extra size the open would already fail with
  // WAVEERR_FORMATSHORT and the byte rate would go untested.
  Put16(badRate, 0);
  // Byte 8 is the low byte of the byte rate: 8000 * 4 = 32000 becomes 32001.
  badRate[8] ^= 1;  // a byte rate that disagrees with the blocks
  // Narrowing integers rounds down: 24-bit -257 becomes -2. A folded mean drops its fraction
  // towards zero instead: -3 and 0 give -1. In 5.1 the left side is (100 + 300 + 400) / 3 = 266.
  // Without a mask the third channel counts on both sides and the fourth on neither, so 1, 2, 3, 4
  // give 2 and 2. A channel the mask does not name counts on both: (10 + 90) / 2 = 50. With no
  // channel on the right, both sides get the left's mean.
  return {
      // 8- and 16-bit PCM in one or two channels plays as it is.
      {"16-bit stereo", FmtBody(2, 8000, 16), Pcm16Bytes({1, -2, 3, -4}), true, 2, 16, true},
      {"8-bit mono", FmtBody(1, 8000, 8), Pcm8Bytes({-128, 0, 127}), true, 1, 8, true},
      {"extensible 16-bit stereo", ExtensibleFmt(2, 8000, 16, 1, 0x3), Pcm16Bytes({5, 6}), true, 2, 16, true},
      // A 24-bit ramp keeps its top 16 bits: each step of 256 is one step.
      {"24-bit ramp",
       ExtensibleFmt(1, 8000, 24, 1, 0x4),
       Pcm24Bytes({0, 255, 256, 511, 512, 0x7FFFFF, -0x800000, -1, -256, -257, 0x123456, -0x123456}),
       true, 1, 16, false,
       {0, 0, 1, 1, 2, 32767, -32768, -1, -1, -2, 0x1234, -0x1235}},
      {"24-bit stereo, plain tag 1", FmtBody(2, 8000, 24), Pcm24Bytes({0x10000, -0x10000, 0x7FFF00, 0x100}), true, 2,
       16, false, {0x100, -0x100, 0x7FFF, 1}},
      {"20 valid bits in 24", ExtensibleFmt(1, 8000, 24, 1, 0x4, 20), Pcm24Bytes({0x123450, -0x100}), true, 1, 16,
       false, {0x1234, -1}},
      {"32-bit integers", ExtensibleFmt(1, 8000, 32, 1, 0x4),
       Pcm32Bytes({0x7FFFFFFF, static_cast<int32_t>(0x80000000u), 0x10000, 0xFFFF, -1, 0x12345678}), true, 1, 16,
       false, {32767, -32768, 1, 0, -1, 0x1234}},
      // Floats scale by 32768: +1.0 and beyond hold at 32767, -1.0 is -32768.
      {"32-bit float", FloatFmt(1, 8000, 32),
       Float32Bytes({1.0f, -1.0f, 0.5f, -0.5f, 2.0f, -3.0f, 0.0f, nan, inf, -inf, 1.0f / 65536, 0.99999f}), true, 1,
       16, false, {32767, -32768, 16384, -16384, 32767, -32768, 0, 0, 32767, -32768, 1, 32767}},
      {"extensible float stereo", ExtensibleFmt(2, 8000, 32, 3, 0x3), Float32Bytes({0.25f, -0.25f, -1.5f, 1.0f}),
       true, 2, 16, false, {8192, -8192, -32768, 32767}},
      {"64-bit float", FloatFmt(1, 8000, 64), Float64Bytes({1.0, -1.0, 0.125, -1e300}), true, 1, 16, false,
       {32767, -32768, 4096, -32768}},
      // More than two channels fold to stereo: each side the mean of its channels.
      {"four channels", ExtensibleFmt(4, 8000, 16, 1, QUAD_MASK), Pcm16Bytes({1000, 2000, 3000, 4000, -3, 0, 0, 4}), true,
       2, 16, false, {2000, 3000, -1, 2}},
      {"5.1: the centre on both sides, the low frequencies on neither", ExtensibleFmt(6, 8000, 16, 1, FIVE_POINT_ONE_MASK),
       Pcm16Bytes({100, 200, 300, 30000, 400, 500}), true, 2, 16, false, {266, 333}},
      {"three 8-bit channels without a mask", ExtensibleFmt(3, 8000, 8, 1, 0), Pcm8Bytes({10, 20, 30}), true, 2, 16,
       false, {5120, 6400}},
      {"three channels all on the left", ExtensibleFmt(3, 8000, 16, 1, 0x211), Pcm16Bytes({30, 60, 90}), true, 2, 16,
       false, {60, 60}},
      {"more channels than the mask names", ExtensibleFmt(3, 8000, 16, 1, 0x3), Pcm16Bytes({10, 20, 90}), true, 2, 16,
       false, {50, 55}},
      {"four 24-bit channels, plain tag 1", FmtBody(4, 8000, 24), Pcm24Bytes({0x100, 0x200, 0x300, 0x400}), true, 2,
       16, false, {2, 2}},
      // Formats no voice plays.
      {"12-bit pcm", FmtBody(1, 8000, 12), Bytes(4, 0), false},
      {"16-bit float", FloatFmt(1, 8000, 16), Bytes(4, 0), false},
      {"adpcm", NonPcmFmt(0, {}), Bytes(4, 0), false},
      {"extensible adpcm subformat", ExtensibleFmt(1, 8000, 16, 2, 0), Bytes(4, 0), false},
      {"extensible with a foreign guid", wrongGuid, Bytes(4, 0), false},
      {"extensible with 10 extra bytes", shortExtra, Bytes(4, 0), false},
      {"more valid bits than the container", ExtensibleFmt(1, 8000, 16, 1, 0, 24), Bytes(4, 0), false},
      {"33 channels", FmtBody(33, 8000, 16), Bytes(66, 0), false},
      {"a block that is not the frame", badAlign, Bytes(8, 0), false},
      {"a byte rate that is not the blocks'", badRate, Bytes(8, 0), false},
      {"a rate no voice plays", FmtBody(1, 50, 24), Bytes(6, 0), false},
  };
}

}  // namespace

TEST(WaveSamples, EachFormatAndItsConvertedSamples) {
  for (const SampleCase& c : SampleCases()) {
    SCOPED_TRACE(c.name);
    const Bytes file = WaveWithFmt(c.fmt, c.data);
    std::unique_ptr<WaveFile> f;
    std::unique_ptr<WaveFormat> format;
    ChunkInfo riff;
    ASSERT_EQ(OpenWaveFromMemory(file.data(), file.size(), f, format, riff), 0u);
    WaveSampleLayout layout;
    // Unplayable formats have opened without error by now, so the refusal belongs to the layout.
    // ToPcmFormat must agree with it for the same format.
    ASSERT_EQ(GetWaveSampleLayout(*format, layout), c.playable);
    host::PcmFormat pcm;
    EXPECT_EQ(ToPcmFormat(*format, pcm), c.playable);
    if (!c.playable) continue;
    EXPECT_EQ(layout.out.channels, c.outChannels);
    EXPECT_EQ(layout.out.bitsPerSample, c.outBits);
    EXPECT_EQ(layout.identity, c.identity);
    EXPECT_EQ(pcm.channels, c.outChannels);
    const uint32_t frames = static_cast<uint32_t>(c.data.size() / layout.blockAlign);
    // Catches a case whose data is not a whole number of frames, as the division above would
    // silently drop the rest.
    ASSERT_EQ(frames * layout.blockAlign, c.data.size());
    // The 0xEE filling makes output bytes that were never written show up in the comparison. The
    // size follows the output block, not the input's: a 5.1 frame goes from 12 bytes to 4.
    Bytes out(frames * layout.out.BlockAlign(), 0xEE);
    ConvertWaveFrames(layout, c.data.data(), frames, out.data());
    if (c.identity) {
      EXPECT_EQ(out, c.data);
      continue;
    }
    EXPECT_EQ(out, Pcm16Bytes(c.out));
  }
}

// A data chunk with no whole frame converts nothing, even from empty buffers.
TEST(WaveSamples, NoFramesConvertsNothing) {
  WaveFormat format;
  format.formatTag = 1;
  format.channels = 1;
  format.samplesPerSec = 8000;
  // Must equal the rate times the block, 8000 * 1, or the layout is refused.
  format.avgBytesPerSec = 8000;
  format.blockAlign = 1;
  format.bitsPerSample = 8;
  WaveSampleLayout layout;
  ASSERT_TRUE(GetWaveSampleLayout(format, layout));
  ASSERT_TRUE(layout.identity);
  ConvertWaveFrames(layout, nullptr, 0, nullptr);  // under the sanitizers: no null copy
}
