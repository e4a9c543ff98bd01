/*
 * Turns game paths into files under the root directory; text takes the same byte path as binary
 * data. A failed write is printed and counted in failures_.
 */
#include "mkdata/DataWriter.h"

#include <cstdio>
#include <fstream>

namespace mkdata {

std::filesystem::path DataWriter::PathOf(std::string_view gamePath) const {
  std::filesystem::path p = root_;
  std::string part;
  for (char c : gamePath) {
    // Either slash ends a part and empty parts are dropped, so a leading slash cannot make the
    // append replace root_.
    if (c == '\\' || c == '/') {
      if (!part.empty()) p /= part;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) p /= part;
  return p;
}

bool DataWriter::Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) {
  std::filesystem::path p = PathOf(gamePath);
  std::error_code ec;
  // With ec this does not throw; if the directory is still missing, the open fails and the stream
  // test below reports it.
  std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "qv-mkdata: cannot write %s\n", p.c_str());
    ++failures_;
    return false;
  }
  return true;
}

void DataWriter::ReportFailure(std::string_view message) {
  std::fprintf(stderr, "qv-mkdata: %.*s\n", static_cast<int>(message.size()), message.data());
  ++failures_;
}

bool DataWriter::WriteText(std::string_view gamePath, std::string_view text) {
  return Write(gamePath, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace mkdata
