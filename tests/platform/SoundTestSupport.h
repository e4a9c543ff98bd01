// Helpers of the sound tests: WAVE images built byte by byte, a scratch
// directory, the headless host installed for a test, and a music ring whose
// play cursor the test moves by hand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "host/Mixer.h"

namespace soundtest {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk with its header; odd bodies get their pad byte. `declared` replaces
// the size field when given.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1) {
  Bytes b;
  PutId(b, id);
  Put32(b, declared >= 0 ? static_cast<uint32_t>(declared) : static_cast<uint32_t>(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (body.size() & 1) b.push_back(0);
  return b;
}

inline Bytes Riff(const Bytes& chunks, const char* form = "WAVE", const char* id = "RIFF") {
  Bytes body;
  PutId(body, form);
  body.insert(body.end(), chunks.begin(), chunks.end());
  return Chunk(id, body);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A format chunk body: the 16 bytes of a PCM one.
inline Bytes FmtBody(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
  Bytes b;
  const uint32_t align = channels * bits / 8u;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

// The body of a WAVE_FORMAT_EXTENSIBLE format chunk as sox writes it: the 16
// bytes, cbSize 22, the valid bits, the channel mask and the subformat GUID
// whose first two bytes are `subTag` (1 PCM, 3 float).
inline Bytes ExtensibleFmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subTag, uint32_t mask,
                           uint16_t validBits = 0) {
  Bytes b = FmtBody(channels, rate, bits, 0xFFFE);
  Put16(b, 22);
  Put16(b, validBits ? validBits : bits);
  Put32(b, mask);
  Put16(b, subTag);
  const Bytes tail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  b.insert(b.end(), tail.begin(), tail.end());
  return b;
}

// A file with the given format chunk body, a "fact" chunk as sox adds for
// formats other than plain PCM, and the data.
inline Bytes WaveWithFmt(const Bytes& fmtBody, const Bytes& data) {
  Bytes fact;
  Put32(fact, static_cast<uint32_t>(data.size()));
  return Riff(Concat({Chunk("fmt ", fmtBody), Chunk("fact", fact), Chunk("data", data)}));
}

// Format chunk bodies of IEEE float samples (tag 3) with cbSize 0.
inline Bytes FloatFmt(uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes b = FmtBody(channels, rate, bits, 3);
  Put16(b, 0);
  return b;
}

// Samples as little-endian bytes of 3 (24-bit), 4 (32-bit integer) bytes.
inline Bytes Pcm24Bytes(const std::vector<int32_t>& samples) {
  Bytes b;
  for (int32_t s : samples) {
    const uint32_t u = static_cast<uint32_t>(s);
    b.push_back(static_cast<uint8_t>(u));
    b.push_back(static_cast<uint8_t>(u >> 8));
    b.push_back(static_cast<uint8_t>(u >> 16));
  }
  return b;
}
inline Bytes Pcm32Bytes(const std::vector<int32_t>& samples) {
  Bytes b;
  for (int32_t s : samples) Put32(b, static_cast<uint32_t>(s));
  return b;
}
inline Bytes Float32Bytes(const std::vector<float>& samples) {
  Bytes b;
  for (float f : samples) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(b, u);
  }
  return b;
}
inline Bytes Float64Bytes(const std::vector<double>& samples) {
  Bytes b;
  for (double d : samples) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    Put32(b, static_cast<uint32_t>(u));
    Put32(b, static_cast<uint32_t>(u >> 32));
  }
  return b;
}

inline Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
  return Riff(Concat({Chunk("fmt ", FmtBody(channels, rate, bits)), Chunk("data", data)}));
}

inline Bytes Pcm16Bytes(const std::vector<int16_t>& samples) {
  Bytes b;
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

// A scratch directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qv-sound-XXXXXX").string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    path_ = ::mkdtemp(name.data()) ? std::filesystem::path(name.data()) : std::filesystem::path();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& Path() const { return path_; }
  std::string Write(const std::string& relative, const Bytes& bytes) const {
    std::filesystem::path p = path_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  std::string Write(const std::string& relative, const std::string& text) const {
    return Write(relative, Bytes(text.begin(), text.end()));
  }

 private:
  std::filesystem::path path_;
};

// The headless host, installed for the length of one test.
class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless.SetEchoMessages(false);
    host::Install(&headless);
  }
  void TearDown() override { host::Install(nullptr); }

  host::HeadlessHost headless;
};

// A music ring in plain memory: the test sets the play cursor, reads what was
// written, can make a lock fail, and can hold a lock open until released.
class FakeRing final : public host::StreamBuffer {
 public:
  FakeRing(const host::PcmFormat& format, uint32_t bytes) : format_(format), ring(bytes, 0xEE) {}

  uint32_t Size() const override { return static_cast<uint32_t>(ring.size()); }
  const host::PcmFormat& Format() const override { return format_; }
  uint32_t PlayCursor() override { return cursor; }
  bool Lock(uint32_t offset, uint32_t bytes, host::StreamRegion& region) override {
    {
      std::unique_lock<std::mutex> lock(gateMutex_);
      inLock_ = true;
      gateCv_.notify_all();
      gateCv_.wait(lock, [this] { return !holdLocks_; });
    }
    ++locks;
    if (failLocks || bytes == 0 || bytes > Size() || offset >= Size()) return false;
    region.part[0] = ring.data() + offset;
    region.bytes[0] = std::min(bytes, Size() - offset);
    region.bytes[1] = bytes - region.bytes[0];
    region.part[1] = region.bytes[1] ? ring.data() : nullptr;
    lastLockOffset = offset;
    lastLockBytes = bytes;
    return true;
  }
  void Unlock(const host::StreamRegion&) override { events.push_back("unlock"); }
  void Play() override {
    playing = true;
    events.push_back("play");
  }
  void Stop() override {
    playing = false;
    events.push_back("stop");
  }
  bool IsPlaying() override { return playing; }
  host::AudioResult SetVolume(int32_t mB) override {
    volume = mB;
    volumes.push_back(mB);
    return host::AudioResult::Ok;
  }
  int32_t Volume() override { return volume; }

  // Holding: the next Lock waits until Release.
  void Hold() {
    std::lock_guard<std::mutex> lock(gateMutex_);
    holdLocks_ = true;
    inLock_ = false;
  }
  void WaitUntilInLock() {
    std::unique_lock<std::mutex> lock(gateMutex_);
    gateCv_.wait(lock, [this] { return inLock_; });
  }
  void Release() {
    std::lock_guard<std::mutex> lock(gateMutex_);
    holdLocks_ = false;
    gateCv_.notify_all();
  }

  host::PcmFormat format_;
  std::vector<uint8_t> ring;
  uint32_t cursor = 0;
  bool failLocks = false;
  bool playing = false;
  int locks = 0;
  uint32_t lastLockOffset = 0, lastLockBytes = 0;
  int32_t volume = 0;
  std::vector<int32_t> volumes;
  std::vector<std::string> events;

 private:
  std::mutex gateMutex_;
  std::condition_variable gateCv_;
  bool holdLocks_ = false;
  bool inLock_ = false;
};

// A mixer whose music rings are FakeRings; the last one made is `ring`.
class FakeRingMixer final : public host::Mixer {
 public:
  FakeRingMixer() : host::Mixer(44100) {}
  std::unique_ptr<host::StreamBuffer> CreateStream(const host::PcmFormat& format, uint32_t bytes,
                                                   host::AudioResult& result) override {
    auto r = std::make_unique<FakeRing>(format, bytes);
    *ring = r.get();
    ++*made;
    result = host::AudioResult::Ok;
    return r;
  }
  // Shared with the test, which outlives the mixer's rings.
  std::shared_ptr<FakeRing*> ring = std::make_shared<FakeRing*>(nullptr);
  std::shared_ptr<int> made = std::make_shared<int>(0);  // rings made so far
};

}  // namespace soundtest
