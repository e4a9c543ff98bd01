// 16-bit pixel values indexed by an 8-bit palette index.
#pragma once

#include <cstdint>

class ColorTable {
 public:
  ColorTable() = default;
  ~ColorTable() { Free(); }
  ColorTable(const ColorTable&) = delete;
  ColorTable& operator=(const ColorTable&) = delete;

  void Free() {
    delete[] entries_;
    entries_ = nullptr;
    count_ = 0;
  }
  const uint16_t* GetEntries() const { return entries_; }
  uint16_t GetCount() const { return count_; }

 private:
  uint16_t* entries_ = nullptr;
  uint16_t count_ = 0;
};

extern ColorTable g_PlayerColorTables[8];
extern ColorTable g_PanelColorTables[8];
