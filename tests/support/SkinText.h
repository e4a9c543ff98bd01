// Skin colour sets read from a text held by the test, as the loader reads
// "Graphic\SkinColor.txt".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "data/SkinColor.h"
#include "platform/TextReader.h"

namespace qvtest {

inline void LoadSkinText(const std::string& text) {
  TextReader r;
  ASSERT_EQ(r.OpenMemory(text.data(), text.size()), 1);
  ASSERT_EQ(LoadSkinColorsFrom(r), 1);
}

}  // namespace qvtest
