// The WAVE writer: the chunks it writes byte for byte, the sample count in
// the "fact" chunk, files that cannot be created, the copy of a source's
// extra chunks, and whole files loaded back through the reader.
#include "platform/WaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/SoundTestSupport.h"

using namespace soundtest;

namespace {

// Derives the block and the byte rate so that a format agrees with itself: two 16-bit channels at
// 11025 give 2 * 16 / 8 = 4 and 44100.
WaveFormat Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, Bytes extra = {}) {
  WaveFormat f;
  f.formatTag = tag;
  f.channels = channels;
  f.samplesPerSec = rate;
  f.blockAlign = static_cast<uint16_t>(channels * bits / 8);
  f.avgBytesPerSec = rate * f.blockAlign;
  f.bitsPerSample = bits;
  // Has to be taken before the move below, after which the size of extra can no longer be relied
  // on.
  f.cbSize = static_cast<uint16_t>(extra.size());
  f.extra = std::move(extra);
  return f;
}

Bytes FactBody(uint32_t samples) {
  Bytes b;
  Put32(b, samples);
  return b;
}

// A file that cannot be opened gives an empty result, so a missing file shows up as a mismatch
// with the expected bytes.
Bytes FileBytes(const std::string& path) {
  Bytes b;
  // Binary mode keeps line-end translation from changing sample bytes on Windows.
  std::ifstream in(path, std::ios::binary);
  b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return b;
}

}  // namespace

TEST(WaveWriter, APcmFileChunkByChunk) {
  TempDir dir;
  const std::string path = (dir.Path() / "out.wav").string();
  const WaveFormat f = Format(1, 2, 11025, 16);
  const Bytes data = Pcm16Bytes({1, -1, 300, -300, 7, 8});
  // The sample count is one per frame, not per channel: 12 bytes / 4 = 3.
  ASSERT_EQ(SaveWaveFile(path, static_cast<uint32_t>(data.size()), 3, f, data.data()), 0u);
  // A 16-byte "fmt " chunk for PCM, the "fact" chunk with the sample count, the data.
  EXPECT_EQ(FileBytes(path),
            Riff(Concat({Chunk("fmt ", FmtBody(2, 11025, 16)), Chunk("fact", FactBody(3)), Chunk("data", data)})));

  uint32_t size = 0;
  std::unique_ptr<WaveFormat> back;
  Bytes loaded;
  ASSERT_EQ(LoadWaveFile(path, size, back, loaded), 0u);
  EXPECT_EQ(size, data.size());
  EXPECT_EQ(loaded, data);
  EXPECT_EQ(back->formatTag, 1);
  EXPECT_EQ(back->channels, 2);
  EXPECT_EQ(back->samplesPerSec, 11025u);
  EXPECT_EQ(back->blockAlign, 4);
}

// The generator's sounds and music and the sound qv-headless captures are
// whole PCM files of plain samples: the "fmt " and "data" chunks, no "fact".
TEST(WaveWriter, WholePcmFilesOfSamples) {
  const std::vector<int16_t> stereo = {1, -1, 300, -300, 32767, -32768};
  EXPECT_EQ(EncodeWave16(stereo, 2, 44100),
            Riff(Concat({Chunk("fmt ", FmtBody(2, 44100, 16)), Chunk("data", Pcm16Bytes(stereo))})));
  // Unsigned 8-bit samples; the odd data chunk is padded, its size is not.
  const Bytes mono8 = {0, 128, 255};
  EXPECT_EQ(EncodeWave8(mono8, 1, 22050), Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 8)), Chunk("data", mono8)})));
  // No samples still make a whole file, with a data chunk of size 0.
  EXPECT_EQ(EncodeWave8({}, 1, 22050), Riff(Concat({Chunk("fmt ", FmtBody(1, 22050, 8)), Chunk("data", {})})));

  TempDir dir;
  const std::string path = (dir.Path() / "captured.wav").string();
  ASSERT_TRUE(SaveWave16(path, stereo, 2, 44100));
  EXPECT_EQ(FileBytes(path), EncodeWave16(stereo, 2, 44100));
  // The save does not create missing directories; it reports failure.
  EXPECT_FALSE(SaveWave16((dir.Path() / "missing" / "captured.wav").string(), stereo, 2, 44100));
}

TEST(WaveWriter, OtherFormatsKeepTheirExtraBytesAndOddDataIsPadded) {
  const Bytes fmt = ExtensibleFmt(1, 8000, 24, 1, 0x4);
  // The extra bytes start behind the 16 format bytes and the 2-byte extra size, which leaves 22 of
  // the 40.
  const WaveFormat f = Format(0xFFFE, 1, 8000, 24, Bytes(fmt.begin() + 18, fmt.end()));
  ASSERT_EQ(f.cbSize, 22);
  Bytes out;
  std::unique_ptr<WaveWriteFile> file;
  ChunkInfo riff, data;
  ASSERT_EQ(CreateWaveInMemory(out, file, f, riff), 0u);
  ASSERT_EQ(BeginWaveData(file.get(), data), 0u);
  // The refusal must also leave the file usable, since the writes below go on with it.
  EXPECT_EQ(BeginWaveData(file.get(), data), WAVEERR_CANNOTWRITE) << "one data chunk to a file";
  // Written in pieces, as a recorder would.
  const Bytes samples = Pcm24Bytes({0x123456, -1, 0x7FFFFF});
  uint32_t written = 0;
  // The 9 bytes go out as 4, 4 and 1, so pieces end in the middle of a 3-byte sample and the
  // writer may not depend on whole ones.
  for (size_t at = 0; at < samples.size(); at += 4) {
    const uint32_t n = static_cast<uint32_t>(std::min<size_t>(4, samples.size() - at));
    ASSERT_EQ(WriteWaveData(file.get(), n, samples.data() + at, data, written), 0u);
    EXPECT_EQ(written, n);
  }
  // While writing, the size grows with the bytes written; the pad byte is not counted.
  EXPECT_EQ(data.cksize, 9u);
  // The sample count arrives only here, yet its "fact" chunk stands ahead of the data, so the
  // close has to put it in place behind the writer's back position.
  ASSERT_EQ(CloseWaveWrite(file, riff, data, 3), 0u);
  EXPECT_FALSE(file);
  EXPECT_EQ(out, Riff(Concat({Chunk("fmt ", fmt), Chunk("fact", FactBody(3)), Chunk("data", samples)})))
      << "18 + 22 format bytes, a pad byte";
  // The RIFF's size leaves out its own 8 bytes of id and size but includes the pad byte: 82 + 8 =
  // 90.
  EXPECT_EQ(riff.cksize + 8, out.size());

  // The reader takes it back, extra bytes and all.
  std::unique_ptr<WaveFile> in;
  std::unique_ptr<WaveFormat> back;
  ChunkInfo inRiff;
  ASSERT_EQ(OpenWaveFromMemory(out.data(), out.size(), in, back, inRiff), 0u);
  EXPECT_EQ(back->extra, f.extra);
}

TEST(WaveWriter, WithoutAFileOrWithNothingToWrite) {
  ChunkInfo riff, data;
  // A value other than 0 shows that the failing write clears the count.
  uint32_t written = 9;
  std::unique_ptr<WaveWriteFile> none;
  EXPECT_EQ(BeginWaveData(nullptr, data), WAVEERR_NOFILE);
  EXPECT_EQ(WriteWaveData(nullptr, 4, nullptr, data, written), WAVEERR_NOFILE);
  EXPECT_EQ(written, 0u);
  // Unlike CloseWaveRead, closing a writer that was never opened is an error.
  EXPECT_EQ(CloseWaveWrite(none, riff, data, 0), WAVEERR_NOFILE);
  Bytes out;
  std::unique_ptr<WaveWriteFile> file;
  ASSERT_EQ(CreateWaveInMemory(out, file, Format(1, 1, 8000, 8), riff), 0u);
  ASSERT_EQ(BeginWaveData(file.get(), data), 0u);
  // A null buffer is refused when bytes are asked for and accepted for a count of 0. The file
  // compared at the end shows that the refused write left nothing in it.
  EXPECT_EQ(WriteWaveData(file.get(), 4, nullptr, data, written), WAVEERR_CANNOTWRITE);
  EXPECT_EQ(WriteWaveData(file.get(), 0, nullptr, data, written), 0u);
  ASSERT_EQ(CloseWaveWrite(file, riff, data, 0), 0u);
  EXPECT_EQ(out, Riff(Concat({Chunk("fmt ", FmtBody(1, 8000, 8)), Chunk("fact", FactBody(0)), Chunk("data", {})})));
}

TEST(WaveWriter, AFileThatCannotBeCreated) {
  TempDir dir;
  const WaveFormat f = Format(1, 1, 8000, 8);
  const uint8_t data[2] = {1, 2};
  std::unique_ptr<WaveWriteFile> file;
  ChunkInfo riff;
  EXPECT_EQ(CreateWaveFile((dir.Path() / "no" / "such.wav").string(), file, f, riff), WAVEERR_CANNOTWRITE);
  EXPECT_FALSE(file);
  EXPECT_EQ(CreateWaveFile(dir.Path().string(), file, f, riff), WAVEERR_CANNOTWRITE) << "a directory";
  EXPECT_EQ(CreateWaveFile("", file, f, riff), WAVEERR_CANNOTWRITE);
  EXPECT_EQ(SaveWaveFile((dir.Path() / "no" / "such.wav").string(), 2, 2, f, data), WAVEERR_CANNOTWRITE);
  // A save that fails before the close leaves an old file as it was.
  const std::string old = dir.Write("old.wav", PcmWave(1, 8000, 8, {9, 9}));
  // The null samples make the save fail after the path itself has proved usable, which is the
  // moment an existing file could be lost.
  EXPECT_EQ(SaveWaveFile(old, 2, 2, f, nullptr), WAVEERR_CANNOTWRITE);
  EXPECT_EQ(FileBytes(old), PcmWave(1, 8000, 8, {9, 9}));
  // Counts the directory's entries: old.wav alone may remain after the failed attempts above.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST(WaveWriter, ExtraChunksOfTheSourceAreCopied) {
  // Seven bytes, so the copy has to add the pad byte again.
  const Bytes disp = {1, 0, 0, 0, 'h', 'i', '!'};
  const Bytes plst = {1, 0, 0, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Extra chunks stand before the format, between format and data, and behind the data, so the
  // copy has to search the whole RIFF. Of these, DISP and the complete plst are expected in the
  // output; LIST and junk are not.
  const Bytes source = Riff(Concat({Chunk("DISP", disp), Chunk("fmt ", FmtBody(1, 8000, 8)), Chunk("LIST", {'I', 'N', 'F', 'O'}),
                                    Chunk("junk", {1, 2, 3}), Chunk("data", {1, 2, 3, 4}), Chunk("plst", plst),
                                    Chunk("plst", {1, 2, 3, 4}, 400)}));  // the last runs past the file
  std::unique_ptr<WaveFile> in;
  std::unique_ptr<WaveFormat> format;
  ChunkInfo inRiff;
  ASSERT_EQ(OpenWaveFromMemory(source.data(), source.size(), in, format, inRiff), 0u);
  Bytes out;
  std::unique_ptr<WaveWriteFile> file;
  ChunkInfo riff, data;
  ASSERT_EQ(CreateWaveInMemory(out, file, *format, riff), 0u);
  // Comes between creating the file and beginning the data, which puts the copies behind "fact"
  // and ahead of "data". The plst chunk that runs past the end is left out without making the call
  // fail.
  ASSERT_EQ(CopyExtraChunks(in.get(), inRiff, file.get()), 0u);
  ASSERT_EQ(BeginWaveData(file.get(), data), 0u);
  ASSERT_EQ(CloseWaveWrite(file, riff, data, 0), 0u);
  EXPECT_EQ(out, Riff(Concat({Chunk("fmt ", FmtBody(1, 8000, 8)), Chunk("fact", FactBody(0)), Chunk("DISP", disp),
                              Chunk("plst", plst), Chunk("data", {})})));

  // One chunk the source does not hold whole is not copied at all.
  ChunkInfo past;
  past.ckid = MakeFourCC("plst");
  // Four bytes are left in the source from here, against the 400 claimed.
  past.dataOffset = static_cast<uint32_t>(source.size() - 4);
  past.cksize = 400;
  ASSERT_EQ(CreateWaveInMemory(out, file, *format, riff), 0u);
  const size_t before = file->Size();
  EXPECT_EQ(CopyChunk(in.get(), past, file.get()), WAVEERR_ENDOFFILE);
  // The size is unchanged, so not even a chunk header was written before the shortage was noticed.
  EXPECT_EQ(file->Size(), before);
  EXPECT_EQ(CopyExtraChunks(nullptr, inRiff, file.get()), WAVEERR_NOFILE);
}

TEST(WaveWriter, LoadingAFileThatFailsLeavesNothing) {
  TempDir dir;
  // The size and the data start with old contents, to show that a failed load clears them.
  uint32_t size = 5;
  std::unique_ptr<WaveFormat> format;
  Bytes data = {1};
  EXPECT_EQ(LoadWaveFile((dir.Path() / "missing.wav").string(), size, format, data), WAVEERR_CANNOTOPEN);
  EXPECT_FALSE(format);
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(size, 0u);
  const std::string noData = dir.Write("nodata.wav", Riff(Chunk("fmt ", FmtBody(1, 8000, 8))));
  EXPECT_EQ(LoadWaveFile(noData, size, format, data), CHUNKERR_NOTFOUND);
  // The format chunk itself was good, but without data the load hands out no format either.
  EXPECT_FALSE(format);
  // A data chunk claiming more than the file holds loads what is there.
  const std::string cut = dir.Write("cut.wav", Riff(Concat({Chunk("fmt ", FmtBody(1, 8000, 8)), Chunk("data", {4, 5, 6}, 999)})));
  // Success despite the claimed 999 bytes: the size is cut to the 3 samples and the pad byte
  // behind them.
  ASSERT_EQ(LoadWaveFile(cut, size, format, data), 0u);
  EXPECT_EQ(size, 4u) << "the pad byte is all the file has behind the data";
  EXPECT_EQ(data, (Bytes{4, 5, 6, 0}));
}
