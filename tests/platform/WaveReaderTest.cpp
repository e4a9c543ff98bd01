#include "platform/WaveReader.h"

#include <gtest/gtest.h>

#include "platform/SoundTestSupport.h"

using namespace soundtest;

namespace {

struct WaveCase {
  const char* name;
  Bytes file;
  uint32_t openResult;
  uint32_t findResult = 0;  // when the open succeeds
  Bytes data = {};          // what the data chunk gives when found
  uint16_t cbSize = 0;
};

Bytes NonPcmFmt(uint16_t cbSize, const Bytes& extra) {
  Bytes b = FmtBody(1, 22050, 4, 2);
  Put16(b, cbSize);
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

const Bytes kData = {1, 2, 3, 4, 5, 6};

std::vector<WaveCase> Cases() {
  const Bytes fmt = Chunk("fmt ", FmtBody(1, 22050, 16));
  Bytes fmt14 = FmtBody(1, 22050, 16);
  fmt14.resize(14);
  Bytes pcm18 = FmtBody(1, 22050, 16);
  Put16(pcm18, 0);
  const Bytes truncatedData = Riff(Concat({fmt, Chunk("data", kData, 1000)}));  // 1000 bytes claimed, 6 follow
  Bytes shortFmt = Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 16))}));
  shortFmt.resize(12 + 8 + 10);  // the file ends inside the 16 format bytes
  Bytes outside = Concat({Riff(fmt), Chunk("data", kData)});  // "data" behind the RIFF's end
  return {
      {"pcm fmt of 16 bytes", PcmWave(1, 22050, 16, kData), 0, 0, kData, 0},
      {"pcm fmt of 18 bytes", Riff(Concat({Chunk("fmt ", pcm18), Chunk("data", kData)})), 0, 0, kData, 0},
      {"non-pcm fmt with extra bytes", Riff(Concat({Chunk("fmt ", NonPcmFmt(4, {9, 8, 7, 6})), Chunk("data", kData)})),
       0, 0, kData, 4},
      {"non-pcm fmt without its extra size", Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 4, 2)), Chunk("data", kData)})),
       WAVEERR_FORMATSHORT},
      {"non-pcm extra bytes shorter than announced",
       Riff(Concat({Chunk("fmt ", NonPcmFmt(10, {1, 2, 3, 4})), Chunk("data", kData)})), WAVEERR_NOTWAVE},
      {"fmt of 14 bytes", Riff(Concat({Chunk("fmt ", fmt14), Chunk("data", kData)})), WAVEERR_NOTWAVE},
      {"form type WAVX", Riff(Concat({fmt, Chunk("data", kData)}), "WAVX"), WAVEERR_NOTWAVE},
      {"first chunk not RIFF", Riff(Concat({fmt, Chunk("data", kData)}), "WAVE", "RIFX"), WAVEERR_NOTWAVE},
      {"empty file", {}, CHUNKERR_NOTFOUND},
      {"no fmt chunk", Riff(Chunk("data", kData)), CHUNKERR_NOTFOUND},
      {"file ends inside the format", shortFmt, WAVEERR_FORMATSHORT},
      {"odd chunks before fmt and data",
       Riff(Concat({Chunk("LIST", {'a', 'b', 'c'}), fmt, Chunk("junk", {1, 2, 3, 4, 5}), Chunk("cue ", {7}),
                    Chunk("data", kData), Chunk("smpl", {1, 2, 3})})),
       0, 0, kData},
      {"odd-sized data", PcmWave(1, 22050, 8, {10, 20, 30}), 0, 0, {10, 20, 30}},
      {"data larger than the file", truncatedData, 0, 0, kData},
      {"no data chunk", Riff(Concat({fmt, Chunk("junk", {1, 2})})), 0, CHUNKERR_NOTFOUND},
      {"data chunk outside the RIFF", outside, 0, CHUNKERR_NOTFOUND},
      {"chunk size running past the RIFF", Riff(Concat({fmt, Chunk("junk", {1, 2}, 0x7FFFFFF0), Chunk("data", kData)})),
       0, CHUNKERR_NOTFOUND},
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
    ASSERT_EQ(data.cksize, c.data.size());
    Bytes got(data.cksize + 8, 0);
    uint32_t read = 0;
    EXPECT_EQ(ReadWaveData(file.get(), static_cast<uint32_t>(got.size()), got.data(), data, read), 0u);
    got.resize(read);
    EXPECT_EQ(got, c.data);
    EXPECT_EQ(CloseWaveRead(file, format), 0u);
    EXPECT_FALSE(file);
    EXPECT_FALSE(format);
  }
}

TEST(WaveReader, NonPcmFormatKeepsItsExtraBytes) {
  const Bytes f = Riff(Concat({Chunk("fmt ", NonPcmFmt(3, {9, 8, 7})), Chunk("data", kData)}));
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo riff;
  ASSERT_EQ(OpenWaveFromMemory(f.data(), f.size(), file, format, riff), 0u);
  EXPECT_EQ(format->formatTag, 2);
  EXPECT_EQ(format->extra, (Bytes{9, 8, 7}));
  // The odd format chunk's pad byte is skipped on the way to the data.
  ChunkInfo data;
  EXPECT_EQ(FindWaveData(file.get(), data, riff), 0u);
  EXPECT_EQ(data.cksize, kData.size());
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
  EXPECT_EQ(SkipWaveData(file.get(), 3, data, n), 0u);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(ReadWaveData(file.get(), 16, buf, data, n), 0u);
  EXPECT_EQ(n, 7u);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[6], 10);
  EXPECT_EQ(ReadWaveData(file.get(), 16, buf, data, n), 0u);
  EXPECT_EQ(n, 0u);
  // Finding the data again gives the whole chunk back.
  ASSERT_EQ(FindWaveData(file.get(), data, riff), 0u);
  EXPECT_EQ(ReadWaveData(file.get(), 2, buf, data, n), 0u);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(data.cksize, 8u);
}

TEST(WaveReader, WithoutAFileEveryReadFails) {
  ChunkInfo data;
  data.cksize = 10;
  uint32_t n = 5;
  uint8_t buf[4];
  EXPECT_EQ(ReadWaveData(nullptr, 4, buf, data, n), WAVEERR_NOFILE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(SkipWaveData(nullptr, 4, data, n), WAVEERR_NOFILE);
  EXPECT_EQ(FindWaveData(nullptr, data, ChunkInfo{}), WAVEERR_NOFILE);
  std::unique_ptr<WaveFile> file;
  std::unique_ptr<WaveFormat> format;
  EXPECT_EQ(CloseWaveRead(file, format), 0u);
}

TEST(WaveReader, OpensFromDiskAndReportsAMissingFile) {
  TempDir dir;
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
  EXPECT_EQ(OpenWaveForRead((dir.Path() / "missing.wav").string(), file, format, riff), WAVEERR_CANNOTOPEN);
  EXPECT_FALSE(file);
  EXPECT_FALSE(format);
}
