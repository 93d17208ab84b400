// Shared pieces of the font tests: skin settings of their own, font files copied into a
// temporary folder, compiled fonts made by the compiler, and painting into a bitmap.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/IDC.h"
#include "support/TempDir.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Decorations.h"

namespace font_test {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// The drawn area of a picture: pixels that differ from the background.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
  int Width() const { return Empty() ? 0 : right - left; }
};

inline Ink InkOf(const TDibIG& picture, uint32_t background = 0) {
  Ink ink;
  for (int y = 0; y < picture.AbsHeight(); y++) {
    for (int x = 0; x < picture.Width(); x++) {
      if ((picture.GetPixel(x, y).Value() & 0xFFFFFF) == background) continue;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

inline bool HasColor(const TDibIG& picture, uint32_t color) {
  for (int y = 0; y < picture.AbsHeight(); y++)
    for (int x = 0; x < picture.Width(); x++)
      if ((picture.GetPixel(x, y).Value() & 0xFFFFFF) == color) return true;
  return false;
}

class FontTest : public ::testing::Test {
 protected:
  FontTest() {
    previous_ = TPDAUIEngineSkinSettings::Current;
    TPDAUIEngineSkinSettings::Current = &settings;
  }
  ~FontTest() override { TPDAUIEngineSkinSettings::Current = previous_; }

  // Copies a DejaVu font into the temporary folder under another name.
  std::string CopyFont(const std::string& dejaVuFile, const std::string& as) {
    std::filesystem::copy_file(std::string(kDejaVu) + dejaVuFile, dir / as,
                               std::filesystem::copy_options::overwrite_existing);
    return dir / as;
  }

  // Compiles DejaVuSans into a ".cfont" with the given compiler arguments.
  std::string CompileFont(const std::string& as, const std::string& arguments) {
    std::string out = dir / as;
    std::string command =
        std::string(CFONTC_PATH) + " " + arguments + " " + kDejaVu + "DejaVuSans.ttf '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  TPDAUIEngineFontDescriptor Font(const char* name, int size) {
    TPDAUIEngineFontDescriptor font;
    font.name = name;
    font.size = size;
    return font;
  }

  // Runs the drawing into a black bitmap and answers what was painted.
  template <class F>
  TDibIG Paint(int width, int height, F draw) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, 0, 0);
    draw(dc);
    TDibIG picture;
    dc.EndPaintDib(&picture);
    return picture;
  }

  TPDAUIEngineSkinSettings settings;
  testing_support::TempDir dir;

 private:
  TPDAUIEngineSkinSettings* previous_;
};

}  // namespace font_test
