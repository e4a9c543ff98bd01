#include "host/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace host {

namespace {

bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Compares two names folding ASCII letters only; the bytes of double-byte
// characters are compared exactly.
bool SameNameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (IsSjisLead(x)) {
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The entries of dir whose names match component, the exact spelling first.
std::vector<fs::path> FindEntries(const fs::path& dir, const std::string& component) {
  std::vector<fs::path> found;
  std::error_code ec;
  fs::path exact = dir / component;
  if (fs::exists(exact, ec)) found.push_back(exact);
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != component && SameNameNoCase(name, component)) found.push_back(dir / name);
  }
  return found;
}

// Walks the components from `at`; where several spellings of a directory
// exist ("Stage" and "stage"), each is tried in turn.
std::optional<fs::path> Walk(const fs::path& at, const std::vector<std::string>& parts, size_t i) {
  if (i == parts.size()) return at;
  const std::string& part = parts[i];
  if (part == ".") return Walk(at, parts, i + 1);
  if (part == "..") return Walk(at.empty() ? fs::path("..") : at / "..", parts, i + 1);
  for (const fs::path& candidate : FindEntries(at, part)) {
    if (std::optional<fs::path> found = Walk(candidate, parts, i + 1)) return found;
  }
  return std::nullopt;
}

bool IsNativeAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }

}  // namespace

std::vector<std::string> SplitGamePath(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsSjisLead(c) && i + 1 < path.size()) {
      current += path[i];
      current += path[i + 1];
      ++i;
      continue;
    }
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
      continue;
    }
    current += path[i];
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool IsSafeDataName(std::string_view name) {
  if (name.empty()) return true;
  if (name[0] == '\\' || name[0] == '/') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  for (const std::string& part : SplitGamePath(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> ResolveExisting(std::string_view path) {
  std::vector<std::string> parts = SplitGamePath(path);
  if (parts.empty()) return std::nullopt;
  return Walk(IsNativeAbsolute(path) ? fs::path("/") : fs::path(), parts, 0);
}

fs::path ResolveForWrite(std::string_view path) {
  std::vector<std::string> parts = SplitGamePath(path);
  if (parts.empty()) return fs::path();
  // The directory as it exists (in any spelling), then the file's existing
  // case variant, else the name as given.
  std::vector<std::string> dirParts(parts.begin(), parts.end() - 1);
  const fs::path root = IsNativeAbsolute(path) ? fs::path("/") : fs::path();
  fs::path dir = root;
  if (!dirParts.empty()) {
    std::optional<fs::path> found = Walk(root, dirParts, 0);
    if (found) {
      dir = *found;
    } else {
      for (const std::string& part : dirParts) dir = dir.empty() ? fs::path(part) : dir / part;
    }
  }
  std::vector<fs::path> existing = FindEntries(dir, parts.back());
  if (!existing.empty()) return existing.front();
  return dir.empty() ? fs::path(parts.back()) : dir / parts.back();
}

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out) {
  File f;
  if (!f.Open(path)) return false;
  out.resize(static_cast<size_t>(f.Size()));
  return out.empty() || f.Read(out.data(), out.size()) == out.size();
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
  fs::path target = ResolveForWrite(path);
  fs::path dir = target.parent_path();
  std::string tmpl = (dir.empty() ? std::string("./") : dir.string() + "/") + ".qvtmp-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  const char* p = static_cast<const char*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // mkstemp makes the file private; a settings or save file is an ordinary one.
  if (ok) ::fchmod(fd, 0644);
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(name.data(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(name.data());
  return ok;
}

File::~File() { Close(); }

File::File(File&& other) noexcept : f_(other.f_), size_(other.size_) { other.f_ = nullptr; }

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    Close();
    f_ = other.f_;
    size_ = other.size_;
    other.f_ = nullptr;
  }
  return *this;
}

bool File::Open(std::string_view path) {
  Close();
  std::optional<fs::path> found = ResolveExisting(path);
  if (!found) return false;
  std::error_code ec;
  if (!fs::is_regular_file(*found, ec)) return false;
  f_ = std::fopen(found->c_str(), "rb");
  if (!f_) return false;
  if (std::fseek(f_, 0, SEEK_END) != 0) {
    Close();
    return false;
  }
  size_ = std::ftell(f_);
  std::fseek(f_, 0, SEEK_SET);
  if (size_ < 0) {
    Close();
    return false;
  }
  return true;
}

void File::Close() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  size_ = 0;
}

size_t File::Read(void* buffer, size_t n) {
  if (!f_ || n == 0) return 0;
  return std::fread(buffer, 1, n, f_);
}

bool File::Seek(int64_t offset) { return f_ && offset >= 0 && std::fseek(f_, offset, SEEK_SET) == 0; }

int64_t File::Tell() const { return f_ ? std::ftell(f_) : -1; }

bool CanCreateFile(std::string_view path) {
  if (path.empty()) return false;
  const fs::path target = ResolveForWrite(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  return fs::is_directory(dir, ec) && !fs::is_directory(target, ec) && ::access(dir.c_str(), W_OK) == 0;
}

}  // namespace host
