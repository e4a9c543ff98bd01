// File access for the game. Paths are the game's own: backslash-separated,
// relative to the start directory (or with the start directory in front), in
// any letter case. The resolver finds each component without regard to ASCII
// case, never splitting inside a Shift-JIS double-byte character, whose second
// byte may be 0x5C.
//
// The start directory in front of a game path is a native path: its names are
// UTF-8 and are taken byte for byte, never split as Shift-JIS (the last byte
// of "あ" is a lead byte that would swallow the backslash after it).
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
// Why a file the game could not open was not had, for naming it: "missing"
// when the game path names nothing, else "cannot be read".
const char* WhyNotOpened(std::string_view path);

// True when the game directory holds an entry of one of the names, in any
// letter case; one read of the directory, however many the names.
bool HoldsAnyOf(std::string_view dir, const std::vector<std::string>& names);

// Where to write the game path: existing directories and an existing case
// variant of the file are reused; missing parts keep the spelling given.
std::filesystem::path ResolveForWrite(std::string_view path);

// Reads a whole file; false (and `out` empty) when it cannot be opened or
// read, or is too large to hold in memory.
bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out);
// Files above this size are never read whole.
constexpr int64_t MAX_WHOLE_FILE_BYTES = int64_t{1} << 30;

// How many directories the resolver has read so far: a name found in its
// exact spelling reads none.
uint64_t DirectoryListings();

// Writes through a temporary file in the same directory, flushed, synced and
// renamed over the old one, so a failed write never destroys the old file.
bool WriteFileAtomic(std::string_view path, const void* data, size_t size);

// Removes from the directory `dir` (a native path) the temporary files that
// writes through WriteFileAtomic left when the program was killed half-way.
// Only plain files under the write's own temporary name go, and never one that
// a running write still holds; returns how many went.
int RemoveLeftoverTemporaries(const std::filesystem::path& dir);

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
