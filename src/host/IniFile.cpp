/*
 * Keeps an initialisation file as a plain list of lines and searches that list afresh on each
 * query, so no index has to be kept in step when a section is rewritten. A read finds the
 * section's header, then walks the lines below it up to the next header. A write loads the old
 * lines, swaps the bodies of the named sections in memory and hands the whole text to
 * WriteFileAtomic. The helpers pass views into those lines or the caller's text, valid only while
 * that text stays unchanged.
 */
#include "host/IniFile.h"

#include "host/AsciiCase.h"
#include "host/Files.h"

namespace host {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The name of a section header line, or false when the line is none.
bool HeaderName(std::string_view line, std::string_view& name) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return false;
  line.remove_prefix(1);
  // A header lacking its closing bracket still counts, its name then running to the end of the
  // line; whatever follows a bracket is ignored.
  size_t close = line.find(']');
  name = Trim(close == std::string_view::npos ? line : line.substr(0, close));
  return true;
}

// Splits "key = value"; false for a line without "=".
bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
  // Only the first "=" splits, so "a = b=c" gives the key "a" and the value "b=c".
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

}  // namespace

void IniFile::Parse(std::string_view text) {
  lines_.clear();
  while (!text.empty()) {
    size_t lf = text.find('\n');
    std::string_view line = lf == std::string_view::npos ? text : text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    // A last line without LF is kept, while a text that ends in LF gets no extra empty line.
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
}

bool IniFile::Load(std::string_view path) {
  lines_.clear();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

long IniFile::FindSection(std::string_view section) const {
  std::string_view wanted = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    // Where two sections share a name, the first one is both read and replaced.
    if (HeaderName(lines_[i], name) && EqualsNoCase(name, wanted)) return static_cast<long>(i);
  }
  return -1;
}

bool IniFile::GetString(std::string_view section, std::string_view key, std::string& value) const {
  long header = FindSection(section);
  if (header < 0) return false;
  std::string_view wantedKey = Trim(key);
  for (size_t i = static_cast<size_t>(header) + 1; i < lines_.size(); ++i) {
    std::string_view name;
    if (HeaderName(lines_[i], name)) break;
    std::string_view k, v;
    if (!SplitEntry(lines_[i], k, v) || !EqualsNoCase(k, wantedKey)) continue;
    // Trimming came first, so blanks inside the quotes survive. The size test keeps a lone quote,
    // which is front and back at once, from passing as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    value.assign(v);
    return true;
  }
  return false;
}

int32_t IniFile::GetInt(std::string_view section, std::string_view key, int32_t defaultValue) const {
  std::string text;
  if (!GetString(section, key, text) || text.empty()) return defaultValue;
  // Blanks that stood inside quotes are still there and would stop the digit loop at once.
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  uint32_t result = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    // Unsigned arithmetic makes overflow wrap instead of being undefined: "4294967295" comes out
    // as -1.
    result = result * 10u + static_cast<uint32_t>(c - '0');
  }
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}

void IniFile::ReplaceSection(std::string_view section, const std::vector<std::string>& entries) {
  long header = FindSection(section);
  if (header < 0) {
    // A new section goes at the end, set off from what comes before it.
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + std::string(Trim(section)) + "]");
    lines_.insert(lines_.end(), entries.begin(), entries.end());
    return;
  }
  size_t bodyStart = static_cast<size_t>(header) + 1;
  size_t bodyEnd = bodyStart;
  std::string_view name;
  while (bodyEnd < lines_.size() && !HeaderName(lines_[bodyEnd], name)) ++bodyEnd;
  // Blank lines that part this section from the next one stay.
  size_t keepFrom = bodyEnd;
  while (keepFrom > bodyStart && Trim(lines_[keepFrom - 1]).empty()) --keepFrom;
  lines_.erase(lines_.begin() + static_cast<long>(bodyStart), lines_.begin() + static_cast<long>(keepFrom));
  lines_.insert(lines_.begin() + static_cast<long>(bodyStart), entries.begin(), entries.end());
}

std::string IniFile::Serialize() const {
  std::string out;
  size_t total = 0;
  for (const std::string& line : lines_) total += line.size() + 2;
  out.reserve(total);
  for (const std::string& line : lines_) {
    out += line;
    out += "\r\n";
  }
  return out;
}

int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue,
                             std::string_view path) {
  IniFile ini;
  // The result can be ignored: a failed load leaves no lines, so GetInt returns the default.
  ini.Load(path);
  return ini.GetInt(section, key, defaultValue);
}

std::vector<std::string> SplitEntryBlock(std::string_view entryBlock) {
  std::vector<std::string> entries;
  while (!entryBlock.empty()) {
    size_t nul = entryBlock.find('\0');
    std::string_view entry = nul == std::string_view::npos ? entryBlock : entryBlock.substr(0, nul);
    // An empty entry closes the block even if more text follows; a block that simply ends without
    // its closing NULs is accepted too.
    if (entry.empty()) break;
    entries.emplace_back(entry);
    if (nul == std::string_view::npos) break;
    entryBlock.remove_prefix(nul + 1);
  }
  return entries;
}

bool WritePrivateProfileSections(const std::vector<ProfileSection>& sections, std::string_view path) {
  IniFile ini;
  // An old file that exists but cannot be read must not be replaced by one
  // holding these sections alone.
  if (ResolveExisting(path) && !ini.Load(path)) return false;
  // Sections are applied in order, so a name given twice ends up with the later entries.
  for (const ProfileSection& s : sections) ini.ReplaceSection(s.name, SplitEntryBlock(s.entryBlock));
  const std::string text = ini.Serialize();
  return WriteFileAtomic(path, text.data(), text.size());
}

bool WritePrivateProfileSection(std::string_view section, std::string_view entryBlock, std::string_view path) {
  return WritePrivateProfileSections({ProfileSection{std::string(section), std::string(entryBlock)}}, path);
}

}  // namespace host
