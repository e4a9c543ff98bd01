/*
 * Loads an 8-bit BMP whole into memory, checks its header and sizes, then copies the palette and
 * the rows, turned top-down, into a Sheet.
 */
#include "mkdata/SheetReader.h"

#include <fstream>
#include <iterator>

namespace qvtest {

namespace {
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
}  // namespace

Sheet ReadSheet(const std::string& file) {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/Graphic/" + file, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Sheet s;
  if (b.size() < 54 + 1024 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 8) return s;
  s.width = static_cast<int>(U32(b, 18));
  s.height = static_cast<int>(U32(b, 22));
  // s already holds the bad sizes, so a fresh Sheet is returned; a negative height ends here too.
  if (s.width <= 0 || s.height <= 0 || s.width > 4096 || s.height > 4096) return Sheet{};
  const uint32_t offBits = U32(b, 10);
  // Stored rows are padded to four bytes: width 30 gives 32.
  const size_t stride = (static_cast<size_t>(s.width) + 3) & ~size_t{3};
  if (b.size() < offBits + stride * s.height) return Sheet{};
  s.palette.assign(b.begin() + 54, b.begin() + 54 + 1024);
  for (int y = 0; y < s.height; ++y) {
    // Rows are stored bottom-up, so y 0 is the last one.
    const size_t row = offBits + stride * (s.height - 1 - y);
    s.indices.insert(s.indices.end(), b.begin() + row, b.begin() + row + s.width);
  }
  return s;
}

}  // namespace qvtest
