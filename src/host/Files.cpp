#include "host/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <exception>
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

std::atomic<uint64_t> g_directoryListings{0};

// The atomic write's temporary files: this prefix, then mkstemp's six letters
// or digits.
constexpr std::string_view TEMPORARY_PREFIX = ".qvtmp-";
constexpr size_t TEMPORARY_UNIQUE = 6;

bool IsTemporaryName(std::string_view name) {
  if (name.size() != TEMPORARY_PREFIX.size() + TEMPORARY_UNIQUE || !name.starts_with(TEMPORARY_PREFIX)) return false;
  for (const char c : name.substr(TEMPORARY_PREFIX.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

fs::path Join(const fs::path& dir, const std::string& name) { return dir.empty() ? fs::path(name) : dir / name; }

// The entries of dir that match component in another spelling than its own.
// Reading a directory is the costly part of a lookup: it is done only once the
// exact spelling has led nowhere.
std::vector<fs::path> OtherSpellings(const fs::path& dir, const std::string& component) {
  std::vector<fs::path> found;
  std::error_code ec;
  g_directoryListings.fetch_add(1, std::memory_order_relaxed);
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name != component && SameNameNoCase(name, component)) found.push_back(Join(dir, name));
  }
  return found;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Walks the components from `at`: the exact spelling first, then, where that
// leads nowhere, every other spelling in turn (a "Stage" and a "stage"
// directory may both exist).
std::optional<fs::path> Walk(const fs::path& at, const std::vector<std::string>& parts, size_t i) {
  if (i == parts.size()) return at;
  const std::string& part = parts[i];
  if (part == ".") return Walk(at, parts, i + 1);
  if (part == "..") return Walk(at.empty() ? fs::path("..") : at / "..", parts, i + 1);
  const fs::path exact = Join(at, part);
  if (Exists(exact)) {
    if (std::optional<fs::path> found = Walk(exact, parts, i + 1)) return found;
  }
  for (const fs::path& candidate : OtherSpellings(at, part)) {
    if (std::optional<fs::path> found = Walk(candidate, parts, i + 1)) return found;
  }
  return std::nullopt;
}

bool IsNativeAbsolute(std::string_view path) { return !path.empty() && path[0] == '/'; }

// A game path split into the native directory it starts from and the game's
// components after it.
struct AnchoredPath {
  fs::path base;
  std::vector<std::string> parts;
};

// The ways to read a path, to be tried in turn. An absolute one holds a
// native directory up to a backslash whose prefix is an existing directory:
// normally the first backslash, a later one where a native name holds a
// backslash of its own. A path without a backslash is native up to its last
// slash, and only its file name is matched without regard to case.
std::vector<AnchoredPath> Anchors(std::string_view path) {
  std::vector<AnchoredPath> anchors;
  if (!IsNativeAbsolute(path)) {
    anchors.push_back({fs::path(), SplitGamePath(path)});
    return anchors;
  }
  for (size_t cut = path.find('\\'); cut != std::string_view::npos; cut = path.find('\\', cut + 1)) {
    fs::path base(path.substr(0, cut));
    if (IsDirectory(base)) anchors.push_back({std::move(base), SplitGamePath(path.substr(cut + 1))});
  }
  const size_t first = path.find('\\');
  if (anchors.empty() && first != std::string_view::npos) {
    // No such directory: the path leads nowhere, and a write there fails.
    anchors.push_back({fs::path(path.substr(0, first)), SplitGamePath(path.substr(first + 1))});
  }
  if (first == std::string_view::npos) {
    const size_t slash = path.rfind('/');
    anchors.push_back({fs::path(slash == 0 ? std::string_view("/") : path.substr(0, slash)),
                       SplitGamePath(path.substr(slash + 1))});
  }
  return anchors;
}

}  // namespace

uint64_t DirectoryListings() { return g_directoryListings.load(std::memory_order_relaxed); }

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
  for (const AnchoredPath& a : Anchors(path)) {
    if (a.parts.empty()) continue;
    if (std::optional<fs::path> found = Walk(a.base, a.parts, 0)) return found;
  }
  // A native path with a backslash in a name of its own.
  if (IsNativeAbsolute(path) && Exists(fs::path(path))) return fs::path(path);
  return std::nullopt;
}

bool HoldsAnyOf(std::string_view dir, const std::vector<std::string>& names) {
  const std::optional<fs::path> found = ResolveExisting(dir);
  if (!found || !IsDirectory(*found)) return false;
  g_directoryListings.fetch_add(1, std::memory_order_relaxed);
  std::error_code ec;
  for (fs::directory_iterator it(*found, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string& wanted : names)
      if (SameNameNoCase(name, wanted)) return true;
  }
  return false;
}

const char* WhyNotOpened(std::string_view path) { return ResolveExisting(path) ? "cannot be read" : "missing"; }

fs::path ResolveForWrite(std::string_view path) {
  const AnchoredPath a = Anchors(path).front();
  if (a.parts.empty()) return a.base;
  // The directory as it exists (in any spelling), then the file's existing
  // case variant, else the name as given.
  const std::vector<std::string> dirParts(a.parts.begin(), a.parts.end() - 1);
  fs::path dir = a.base;
  if (!dirParts.empty()) {
    if (std::optional<fs::path> found = Walk(a.base, dirParts, 0)) {
      dir = *found;
    } else {
      for (const std::string& part : dirParts) dir = Join(dir, part);
    }
  }
  const fs::path exact = Join(dir, a.parts.back());
  if (Exists(exact)) return exact;
  std::vector<fs::path> others = OtherSpellings(dir, a.parts.back());
  return others.empty() ? exact : others.front();
}

bool ReadWholeFile(std::string_view path, std::vector<uint8_t>& out) {
  out.clear();
  File f;
  if (!f.Open(path) || f.Size() > MAX_WHOLE_FILE_BYTES) return false;
  try {
    out.resize(static_cast<size_t>(f.Size()));
  } catch (const std::exception&) {  // no memory for it
    out = std::vector<uint8_t>();
    return false;
  }
  if (out.empty() || f.Read(out.data(), out.size()) == out.size()) return true;
  out.clear();
  return false;
}

bool WriteFileAtomic(std::string_view path, const void* data, size_t size) {
  fs::path target = ResolveForWrite(path);
  fs::path dir = target.parent_path();
  std::string tmpl = (dir.empty() ? std::string("./") : dir.string() + "/") + std::string(TEMPORARY_PREFIX) +
                     std::string(TEMPORARY_UNIQUE, 'X');
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // Held until the file has its real name, so that a start of the game in the
  // same directory never takes this write for one that was killed.
  ::flock(fd, LOCK_EX);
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
  // mkstemp makes the file private: a replaced file keeps the old one's
  // permissions, a new one is an ordinary file.
  struct stat old {};
  const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  if (ok && ::fchmod(fd, mode) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (ok && ::rename(name.data(), target.c_str()) != 0) ok = false;
  // After the sync nothing waits in the file to be written, so its closing
  // cannot lose what the rename put in place.
  ::close(fd);
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  // The rename itself lasts only once the directory is on the disk. A file
  // system that cannot sync a directory has still replaced the file.
  const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

int RemoveLeftoverTemporaries(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec))
    if (IsTemporaryName(it->path().filename().string())) found.push_back(it->path());
  int removed = 0;
  for (const fs::path& path : found) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;  // a link, or gone meanwhile
    // A plain file that no write holds, and still the one under that name:
    // a write that finished meanwhile has renamed it to its real name.
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino &&
        ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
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
  if (size_ < 0 || std::fseek(f_, 0, SEEK_SET) != 0) {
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
