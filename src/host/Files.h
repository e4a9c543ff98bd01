// File access for the game. Paths are the game's own: backslash-separated,
// relative to the start directory (or with the start directory in front), in
// any letter case. The resolver finds each component without regard to ASCII
// case, never splitting inside a Shift-JIS double-byte character, whose second
// byte may be 0x5C.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Splits a game path into its components (on '\' and '/').
std::vector<std::string> SplitGamePath(std::string_view path);

// True for a name that a data file may hand us: not absolute, no drive letter,
// no ".." component. Names that fail are treated as missing files.
bool IsSafeDataName(std::string_view name);

// The existing file or directory the game path names, or nothing.
std::optional<std::filesystem::path> ResolveExisting(std::string_view path);

// Where to write the game path: existing directories and an existing case
// variant of the file are reused; missing parts keep the spelling given.
std::filesystem::path ResolveForWrite(std::string_view path);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out);

// Writes through a temporary file in the same directory, flushed, synced and
// renamed over the old one, so a failed write never destroys the old file.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size);

// A file opened for reading, for the readers that stream (CreateFileA/ReadFile).
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  bool Open(std::string_view path);
  void Close();
  bool IsOpen() const { return f_ != nullptr; }
  // Reads up to n bytes; returns the count read (0 at the end or on error).
  size_t Read(void* buffer, size_t n);
  bool Seek(int64_t offset);  // from the start
  int64_t Tell() const;
  int64_t Size() const { return size_; }

 private:
  std::FILE* f_ = nullptr;
  int64_t size_ = 0;
};

// True when a file can be written at the game path: its directory exists and
// the name is not a directory's.
bool CanCreateFile(std::string_view path);

}  // namespace host
