// Stage and demo scripts as the generator writes them, and the sprite sheet
// their objects are cut from. The writer keeps the files well formed: the
// pictures are cut before any character graphic set is loaded (so that the
// objects' pattern numbers and the actors' agree), every label is defined
// once and short enough, every reference names a label, and no command has
// more arguments than a command holds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mkdata/BmpWriter.h"

namespace mkdata {

// Cells of one size in row bands of one 8-bit picture; palette index 0 is the
// colour key.
class SpriteSheet {
 public:
  // Paints one cell: Set (x, y, colour) inside the cell.
  class Painter {
   public:
    Painter(SpriteSheet& sheet, int x0, int y0, int w, int h) : sheet_(sheet), x0_(x0), y0_(y0), w_(w), h_(h) {}
    void Set(int x, int y, Rgb c);
    void Rect(int x, int y, int w, int h, Rgb c);
    void Disc(double cx, double cy, double r, Rgb c);
    int W() const { return w_; }
    int H() const { return h_; }

   private:
    SpriteSheet& sheet_;
    int x0_, y0_, w_, h_;
  };
  struct Group {
    int firstPattern, x, y, w, h, count, key;
  };

  explicit SpriteSheet(int width);
  // count cells of w x h, keyed on index 0 or opaque; `paint` draws cell i.
  // The pattern number of the first cell, counted from the sheet's first.
  int Add(int w, int h, int count, bool keyed, const std::function<void(int, Painter&)>& paint);
  const std::vector<Group>& Groups() const { return groups_; }
  std::vector<uint8_t> Bmp() const;
  bool Overflowed() const { return overflow_; }

 private:
  uint8_t IndexOf(Rgb c);

  int width_;
  int height_ = 0;
  int patterns_ = 0;
  std::vector<Group> groups_;
  std::map<int, std::vector<uint8_t>> rows_;  // y -> row of indices
  std::vector<Rgb> colours_;
  bool overflow_ = false;
};

class ScriptWriter {
 public:
  // ---- #INIT ---------------------------------------------------------------------------
  // The sheet's file and cuts: every EntryPat goes before any other command.
  void Pictures(const std::string& file, const SpriteSheet& sheet);
  // head -1 and palette -1 leave those arguments out; a palette copies the
  // sheet's colours into that colour table, which the figure is drawn through.
  void LoadCharGraphic(int slot, const std::string& bmp, const std::string& tp, const std::string& cg, int head = -1,
                       int palette = -1);
  // Colour table dst = a copy of src, after the graphic sets have filled theirs.
  void CopyPalettes(int src, int dst);
  void Init(const std::string& line);  // StartPos, StartLine, BgmFileName and the like

  // ---- tables ----------------------------------------------------------------------------
  void String(int id, const std::string& text);
  void Sound(int id, const std::string& file);

  // ---- #MOVE --------------------------------------------------------------------------------
  // The label names the next command.
  void Label(const std::string& name);
  // An opcode with its arguments: numbers, "vN" or label references.
  void Command(const std::string& line);

  // ---- #PUT and #ETCDATA ----------------------------------------------------------------------
  void Put(int type, int x, int y, int z, const std::string& label, int offsetX = 0, int offsetY = 0, int id = 0,
           int palette = 255);
  void Entrance(int column, int row, int exit);
  void Exit(int x, int y, int z, int arrival, int facing);

  // The file's text, or false with the reason.
  bool Text(std::string& out, std::string& error) const;

 private:
  std::vector<std::string> pictures_, charGraphics_, init_, strings_, sounds_, moves_, puts_, warps_;
  std::map<std::string, int> labels_;  // upper-cased name -> line
  std::vector<std::string> pendingLabels_;
  std::vector<std::string> references_;
  std::string error_;
};

}  // namespace mkdata
