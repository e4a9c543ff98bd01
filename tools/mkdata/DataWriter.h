// Where the generator writes: game paths ("Graphic\Font00.bmp") under the
// output directory, with the directories made as needed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

class DataWriter {
 public:
  explicit DataWriter(std::filesystem::path root) : root_(std::move(root)) {}

  // Writes the bytes to the game path; false (with a message on stderr) on failure.
  bool Write(std::string_view gamePath, const std::vector<uint8_t>& bytes);
  bool WriteText(std::string_view gamePath, std::string_view text);  // as given: CRLF is the caller's
  std::filesystem::path PathOf(std::string_view gamePath) const;
  // A generator that cannot make its file says why; the run then fails.
  void ReportFailure(std::string_view message);
  int Failures() const { return failures_; }

 private:
  std::filesystem::path root_;
  int failures_ = 0;
};

// Little-endian byte sinks for the binary formats.
inline void PutU8(std::vector<uint8_t>& out, uint32_t v) { out.push_back(static_cast<uint8_t>(v)); }
inline void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
inline void PutBytes(std::vector<uint8_t>& out, const void* data, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + n);
}

}  // namespace mkdata
