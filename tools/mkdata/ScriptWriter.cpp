/*
 * Builds a script as text, together with the sprite sheets it loads. A SpriteSheet lays out
 * painted cells in rows, gathers their colours into one palette and encodes the result as a
 * bitmap; Pictures then turns its groups into script lines. The other ScriptWriter calls each
 * append to the list of one section and note mistakes in error_, where a later mistake replaces an
 * earlier one. Nothing stops at a mistake: Text, called last, makes the remaining checks and
 * either refuses the script or joins the lists in a fixed order.
 */
#include "mkdata/ScriptWriter.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace mkdata {

namespace {

constexpr int MAX_LABELS = 255;
// The leading star counts towards this length.
constexpr size_t MAX_LABEL_LENGTH = 15;
constexpr size_t MAX_ARGS = 16;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// The label a reference names, without its offset.
std::string ReferenceName(const std::string& ref) {
  // Searches backwards for the sign, skipping the first and the last character: "*LOOP+2" gives
  // "*LOOP". Any sign in between is taken for the start of an offset, so label names should hold
  // none.
  for (size_t p = ref.size() >= 2 ? ref.size() - 1 : 0; p-- > 1;)
    if (ref[p] == '+' || ref[p] == '-') return ref.substr(0, p);
  return ref;
}

bool IsNumber(const std::string& t) {
  // A lone "-" and an empty string both fail the length test below; a leading plus is not accepted
  // either.
  size_t i = t[0] == '-' ? 1 : 0;
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
  return true;
}

}  // namespace

// ---- SpriteSheet -------------------------------------------------------------------------

SpriteSheet::SpriteSheet(int width) : width_(width) { colours_.push_back(Rgb{255, 0, 255}); }

// Index 0 is the magenta key, so the search starts at 1 and a painted pure magenta is shifted
// slightly to stay visible. That leaves 255 colours; any further one is drawn as index 1 and sets
// the flag that Pictures reports.
uint8_t SpriteSheet::IndexOf(Rgb c) {
  if (c.r == 255 && c.g == 0 && c.b == 255) c.g = 8;  // never the key
  for (size_t i = 1; i < colours_.size(); ++i)
    if (colours_[i].r == c.r && colours_[i].g == c.g && colours_[i].b == c.b) return static_cast<uint8_t>(i);
  if (colours_.size() >= 256) {
    overflow_ = true;
    return 1;
  }
  colours_.push_back(c);
  return static_cast<uint8_t>(colours_.size() - 1);
}

// Coordinates are relative to the cell, and whatever falls outside it is dropped, so a painter
// cannot spill into its neighbours. A row of the sheet gets its storage, filled with the key
// index, when its first pixel is set.
void SpriteSheet::Painter::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  std::vector<uint8_t>& row = sheet_.rows_[y0_ + y];
  row.resize(static_cast<size_t>(sheet_.width_), 0);
  row[static_cast<size_t>(x0_ + x)] = sheet_.IndexOf(c);
}

void SpriteSheet::Painter::Rect(int x, int y, int w, int h, Rgb c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void SpriteSheet::Painter::Disc(double cx, double cy, double r, Rgb c) {
  // Distances run from whole pixel coordinates, not pixel centres: radius 1 around (2, 2) sets a
  // plus of five pixels.
  for (int j = static_cast<int>(cy - r); j <= cy + r; ++j)
    for (int i = static_cast<int>(cx - r); i <= cx + r; ++i)
      if ((i - cx) * (i - cx) + (j - cy) * (j - cy) <= r * r) Set(i, j, c);
}

// Cells fill from left to right, and each group starts on a fresh row below the last. On a sheet
// 128 wide, five cells of width 32 go four to a row and take two rows. The result is the number of
// the group's first pattern, counted over the whole sheet.
int SpriteSheet::Add(int w, int h, int count, bool keyed, const std::function<void(int, Painter&)>& paint) {
  const int perRow = std::max(1, width_ / w);
  const int rows = (count + perRow - 1) / perRow;
  Group g{patterns_, 0, height_, w, h, count, keyed ? 0 : -1};
  for (int i = 0; i < count; ++i) {
    Painter p(*this, (i % perRow) * w, height_ + (i / perRow) * h, w, h);
    paint(i, p);
  }
  groups_.push_back(g);
  height_ += rows * h;
  patterns_ += count;
  return g.firstPattern;
}

std::vector<uint8_t> SpriteSheet::Bmp() const {
  // A sheet with no groups still yields a picture one row high.
  IndexedImage img(width_, std::max(height_, 1));
  for (const auto& [y, row] : rows_)
    for (int x = 0; x < width_ && x < static_cast<int>(row.size()); ++x) img.Set(x, y, row[static_cast<size_t>(x)]);
  for (size_t i = 0; i < colours_.size(); ++i) img.palette[i] = colours_[i];
  return EncodeBmp8(img);
}

// ---- ScriptWriter -----------------------------------------------------------------------------

void ScriptWriter::Pictures(const std::string& file, const SpriteSheet& sheet) {
  // EntryPat carries no pattern number, so the lines must keep the order of the Add calls. Call
  // this after the last Add, since groups and overflow are read here once.
  pictures_.push_back("LoadBmp " + file);
  for (const SpriteSheet::Group& g : sheet.Groups())
    pictures_.push_back("EntryPat " + std::to_string(g.x) + " " + std::to_string(g.y) + " " + std::to_string(g.w) + " " +
                        std::to_string(g.h) + " " + std::to_string(g.key) + " " + std::to_string(g.count));
  if (sheet.Overflowed()) error_ = "the sprite sheet has more than 255 colours";
}

void ScriptWriter::LoadCharGraphic(int slot, const std::string& bmp, const std::string& tp, const std::string& cg,
                                   int head, int palette) {
  std::string line = "LoadCharGraphic " + std::to_string(slot) + " " + bmp + " " + tp + " " + cg;
  // The arguments go by position, so a palette without a head needs a filler: head -1 and palette
  // 3 end the line with "255 3".
  if (head >= 0 || palette >= 0) line += " " + std::to_string(head < 0 ? 255 : head);
  if (palette >= 0) line += " " + std::to_string(palette);
  charGraphics_.push_back(line);
}

void ScriptWriter::CopyPalettes(int src, int dst) {
  // Shares the list of LoadCharGraphic, which keeps the two kinds of line in the order they were
  // called.
  charGraphics_.push_back("CopyPalettes " + std::to_string(src) + " " + std::to_string(dst));
}

void ScriptWriter::Init(const std::string& line) { init_.push_back(line); }

void ScriptWriter::String(int id, const std::string& text) {
  if (text.find_first_of(" \t,/") != std::string::npos) error_ = "a text holds a separator: " + text;
  strings_.push_back(std::to_string(id) + " " + text);
}

void ScriptWriter::Sound(int id, const std::string& file) { sounds_.push_back(std::to_string(id) + " " + file); }

// The label waits in pendingLabels_ until the next Command gives it its final line; the position
// stored here is provisional. Names are compared in upper case, so "*Run" and "*RUN" clash, while
// the script keeps the spelling given.
void ScriptWriter::Label(const std::string& name) {
  if (name.size() < 2 || name[0] != '*' || name.size() > MAX_LABEL_LENGTH) error_ = "a bad label: " + name;
  if (!labels_.emplace(Upper(name), static_cast<int>(moves_.size())).second) error_ = "a label twice: " + name;
  if (labels_.size() > MAX_LABELS) error_ = "more labels than a script holds";
  pendingLabels_.push_back(name);
}

void ScriptWriter::Command(const std::string& line) {
  const std::vector<std::string> t = Tokens(line);
  if (t.empty() || !IsNumber(t[0]) || std::stoi(t[0]) < 0 || std::stoi(t[0]) > 255) {
    error_ = "a command without its opcode: " + line;
    return;
  }
  if (t.size() - 1 > MAX_ARGS) error_ = "more than sixteen arguments: " + line;
  for (size_t i = 1; i < t.size(); ++i) {
    const std::string& a = t[i];
    if (a[0] == '*') {
      // Only noted here and looked up in Text, so a command may refer to a label that comes later.
      // *THIS needs no label of its own.
      if (Upper(ReferenceName(a)) != "*THIS") references_.push_back(ReferenceName(a));
    } else if (a[0] == 'v') {
      if (a.size() != 2 || a[1] < '0' || a[1] > '7') error_ = "no such variable: " + a;
    } else if (!IsNumber(a)) {
      error_ = "an argument that is no number: " + a;
    } else if (std::stol(a) < -32768 || std::stol(a) > 32767) {
      error_ = "an argument beyond 16 bits: " + a;
    }
  }
  // Only one label can stand before a command on its line; the others take
  // lines of their own.
  std::string text;
  for (size_t i = 0; i + 1 < pendingLabels_.size(); ++i) {
    labels_[Upper(pendingLabels_[i])] = static_cast<int>(moves_.size());
    moves_.push_back(pendingLabels_[i]);
  }
  if (!pendingLabels_.empty()) {
    labels_[Upper(pendingLabels_.back())] = static_cast<int>(moves_.size());
    text = pendingLabels_.back() + " ";
  }
  pendingLabels_.clear();
  moves_.push_back(text + line);
}

void ScriptWriter::Put(int type, int x, int y, int z, const std::string& label, int offsetX, int offsetY, int id,
                       int palette) {
  // *THIS is refused here, although Command accepts it as an argument.
  if (label.empty() || label[0] != '*' || Upper(label) == "*THIS") error_ = "an object without a home label";
  references_.push_back(ReferenceName(label));
  puts_.push_back(std::to_string(type) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) +
                  " " + label + " " + std::to_string(offsetX) + " " + std::to_string(offsetY) + " " +
                  std::to_string(id) + " " + std::to_string(palette));
}

void ScriptWriter::Entrance(int column, int row, int exit) {
  // The leading 0 marks an entrance and the 1 in Exit an exit; Text counts the two kinds by that
  // character.
  warps_.push_back("0 " + std::to_string(column) + " " + std::to_string(row) + " " + std::to_string(exit));
}

void ScriptWriter::Exit(int x, int y, int z, int arrival, int facing) {
  warps_.push_back("1 " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(z) + " " +
                   std::to_string(arrival) + " " + std::to_string(facing));
}

// Reports one error, the one in error_ before any found here. On failure out is left untouched; on
// success error is empty.
bool ScriptWriter::Text(std::string& out, std::string& error) const {
  error = error_;
  if (error.empty() && !pendingLabels_.empty()) error = "a label names no command: " + pendingLabels_.front();
  for (const std::string& r : references_)
    if (error.empty() && !labels_.count(Upper(r))) error = "a reference to no label: " + r;
  if (error.empty()) {
    size_t entrances = 0, exits = 0;
    for (const std::string& w : warps_) (w[0] == '0' ? entrances : exits)++;
    if (entrances > 8 || exits > 8) error = "more than eight warps of a kind";
  }
  if (!error.empty()) return false;
  out.clear();
  auto section = [&out](const char* tag, const std::vector<std::string>& lines) {
    // A section without lines is left out altogether, tags included.
    if (lines.empty()) return;
    out += std::string("#") + tag + "\r\n";
    for (const std::string& l : lines) out += l + "\r\n";
    out += std::string("#") + tag + "END\r\n";
  };
  // Pictures come first and character graphics last, whatever the order of the calls.
  std::vector<std::string> init = pictures_;
  init.insert(init.end(), init_.begin(), init_.end());
  init.insert(init.end(), charGraphics_.begin(), charGraphics_.end());
  section("INIT", init);
  section("STRING", strings_);
  section("SOUND", sounds_);
  section("MOVE", moves_);
  section("PUT", puts_);
  section("ETCDATA", warps_);
  return true;
}

}  // namespace mkdata
