// Initialisation files ("QV.ini") in the Windows profile format:
//
//   [Section]
//   Key = value
//
// Section and key names match without regard to ASCII case. Lines may end in
// CR LF or LF; written files always use CR LF. Lines the reader does not
// understand are kept as they are, so a rewrite never loses them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class IniFile {
 public:
  void Parse(std::string_view text);
  // Reads the file at a game path; false (and an empty file) when it is
  // missing or cannot be read.
  bool Load(std::string_view path);

  // The value of a key as GetPrivateProfileStringA gives it: trimmed, one pair
  // of enclosing quotes removed. False when the section or key is missing.
  bool GetString(std::string_view section, std::string_view key, std::string& value) const;
  // GetPrivateProfileIntA: a missing section or key, or an empty value, gives
  // the default; otherwise an optional sign and the decimal digits that
  // follow (none: 0), wrapping in 32 bits.
  int32_t GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const;

  // WritePrivateProfileSectionA: the section's lines become `entries`, each
  // written as given; a missing section is added at the end. Every other
  // section and line stays.
  void ReplaceSection(std::string_view section, const std::vector<std::string>& entries);

  std::string Serialize() const;  // CR LF after every line
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  // Index of the section's header line, or -1.
  long FindSection(std::string_view section) const;
  std::vector<std::string> lines_;
};

// Reads the integer under [section] key from the file at `path`.
int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             std::string_view path);

// Replaces [section] of the file at `path` (created when missing) with the
// entries of a block of NUL-ended "key = value" strings closed by an empty
// one. The file is replaced atomically: on failure the old file stays whole.
// False when the old file exists but cannot be read, or the write fails.
bool WritePrivateProfileSection(std::string_view section, std::string_view entryBlock, std::string_view path);

// One section's new text for WritePrivateProfileSections.
struct ProfileSection {
  std::string name;
  std::string entryBlock;  // NUL-ended "key = value" strings closed by an empty one
};

// WritePrivateProfileSection for several sections in turn, with the file read
// once and replaced once: either every section is written or none is.
bool WritePrivateProfileSections(const std::vector<ProfileSection>& sections, std::string_view path);

// Splits a NUL-separated entry block at its first empty entry.
std::vector<std::string> SplitEntryBlock(std::string_view entryBlock);

}  // namespace host
