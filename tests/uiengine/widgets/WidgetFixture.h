// What the widget tests share: an engine on the manual clock whose text has fixed metrics
// (6 pixels a byte, 10 pixels a line) and records what is drawn, a page that logs the
// commands reaching it beside the sounds played, XML fragments, compiled round trips,
// solid images and a bitmap to paint into.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "platform/win32/Clock.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/TestEngine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"

namespace widgets_test {

using Log = std::vector<std::string>;

const int kCharWidth = 6;
const int kLineHeight = 10;

struct DrawnText {
  std::string text;
  TRectIG rect;
  int flags;
  int maxLines;
  TColorIG color;
  int fontSize;
  bool underline;
};

class TextEngine : public uiengine_test::TestEngine {
 public:
  TextEngine(platform::ManualClock& clock, Log& log) : TestEngine(clock), log_(log) {
    skin.soundButton = "soundButton";
    skin.soundClick = "soundClick";
  }

  // Lines are the text's own lines, each wrapped at maxWidth when word break is asked.
  static TSizeIG Metrics(const DString& text, int maxWidth, int flags) {
    std::string s = text.c_str();
    int widest = 0, lines = 0;
    size_t start = 0;
    while (true) {
      size_t end = s.find('\n', start);
      int w = kCharWidth * static_cast<int>((end == std::string::npos ? s.size() : end) - start);
      widest = std::max(widest, w);
      lines += (flags & 0x10) && maxWidth > 0 && w > maxWidth ? (w + maxWidth - 1) / maxWidth : 1;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (s.empty()) lines = 1, widest = 0;
    return TSizeIG(widest, kLineHeight * lines);
  }

  TSizeIG MeasureText(TPDAUIEngineFontDescriptor&, const DString& text, int maxWidth, int flags) override {
    measured.push_back(text.c_str());
    measuredWidths.push_back(maxWidth);
    return Metrics(text, maxWidth, flags);
  }
  int GetTextHeight(TPDAUIEngineFontDescriptor&, const DString& text, int maxLines, int maxWidth) override {
    int lines = Metrics(text, maxWidth, 0x10).cy / kLineHeight;
    if (maxLines >= 0) lines = std::min(lines, maxLines);
    return lines * kLineHeight;
  }
  int FitFontSize(TPDAUIEngineFontDescriptor&, const DString& text, const TRectIG&, int flags, int) override {
    fitted.push_back(text.c_str());
    fitFlags = flags;
    return fitResult;
  }
  int DrawText(IDC&, TPDAUIEngineFontDescriptor& font, TColorIG color, const TColorIG*, const DString& text,
               TRectIG& rect, int flags, int maxLines) override {
    drawn.push_back({text.c_str(), rect, flags, maxLines, color, font.size, font.underline});
    return 0;
  }
  int PrepareFont(TPDAUIEngineFontDescriptor&, TPDAUIEngineElement*) override { return 0; }
  void PlaySound(const DString& name, bool, int) override {
    log_.push_back("sound " + std::string(name.c_str()));
  }
  void CopyToClipboard(const DString& text) override { clipboard = text.c_str(); }
  DString GetClipboardText() override { return DString(clipboard.c_str()); }
  bool HasHardwareKeyboard() override { return hardwareKeyboard; }

  std::vector<std::string> measured;
  std::vector<int> measuredWidths;
  std::vector<std::string> fitted;
  int fitFlags = 0;
  int fitResult = 20;
  std::vector<DrawnText> drawn;
  std::string clipboard;
  bool hardwareKeyboard = false;

 private:
  Log& log_;
};

// A page without a page file that logs the commands reaching it.
class RecordingPage : public TPDAUIEngineElementPage {
 public:
  RecordingPage(TPDAUIEngine* owner, Log& log) : TPDAUIEngineElementPage(owner), log_(log) {
    id = "page";
    width = 240;
    height = 320;
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    log_.push_back(command.name.c_str());
    last = command;
    return true;
  }

  TPDAUIEngineCommand last;

 private:
  Log& log_;
};

// A solid 32-bit image, top-down.
inline std::unique_ptr<TDibIG> SolidImage(int w, int h, TColorIG color) {
  auto image = std::make_unique<TDibIG>();
  image->Crea(w, -h, 32);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) image->PutPixel(x, y, color);
  return image;
}

// A bitmap painted through a drawing context; black where nothing was drawn.
class Canvas {
 public:
  Canvas(int w, int h) { dc.BeginPaintDib(TRectIG(0, 0, w, h), nullptr, 0, 0); }
  const TDibIG& Finish() {
    if (dc.IsPainting()) dc.EndPaintDib(&pixels);
    return pixels;
  }
  TColorIG At(int x, int y) { return Finish().GetPixel(x, y); }
  // Pixels of the colour in row y, left to right.
  int CountInRow(int y, TColorIG color) {
    int n = 0;
    for (int x = 0; x < Finish().Width(); x++) n += At(x, y) == color;
    return n;
  }
  int CountInColumn(int x, TColorIG color) {
    int n = 0;
    for (int y = 0; y < Finish().AbsHeight(); y++) n += At(x, y) == color;
    return n;
  }

  IDC dc;
  TDibIG pixels;
};

class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() : engine(*clock, log), page(&engine, log) {
    page.Load(&engine, nullptr, nullptr, nullptr, nullptr);
    engine.pages.Inserta(&page);
  }
  ~WidgetTest() override {
    // Children go while the page can still stop their timers.
    page.RemoveAllChildren();
    engine.pages.Vacia(false);
    for (TDibIG* image : registered_) TPDAUIEngineResourceCache::UnregisterImage(image);
  }

  // An element of the factory loaded from an XML fragment into the page (or a box).
  template <class T>
  T* LoadXml(const std::string& text, TPDAUIEngineElementBox* into = nullptr) {
    std::string buffer = text;
    TPDAUIEngineXml xml;
    EXPECT_TRUE(xml.Parse(&buffer[0])) << text;
    TPDAUIEngineElement* created = engine.CreateElement(xml.tag);
    T* element = dynamic_cast<T*>(created);
    EXPECT_NE(element, nullptr) << xml.tag.c_str();
    if (element == nullptr) {
      delete created;
      return nullptr;
    }
    (into != nullptr ? into : &page)->AddChild(element, &xml, nullptr);
    return element;
  }

  // The compiled record written and read back by a new element of the same tag.
  template <class T>
  T* RoundTrip(TPDAUIEngineElement* element) {
    std::string path = temp / "record.bin";
    DString error;
    {
      TFicheroKDX out;
      EXPECT_TRUE(out.Abre(path.c_str(), KDX_BINARY_WRITE, error));
      element->SaveCompiled(out);
      out.CierraEx();
    }
    TFicheroKDX in;
    EXPECT_TRUE(in.Abre(path.c_str(), KDX_BINARY_READ, error));
    char marker = 0;
    DString tag;
    in >> marker >> tag;
    TPDAUIEngineElement* copy = engine.CreateElement(tag);
    page.AddChild(copy, nullptr, &in);
    EXPECT_FALSE(in.Error());
    EXPECT_TRUE(in.EsFinal());
    return dynamic_cast<T*>(copy);
  }

  // A name under which the page's image cache answers the image.
  std::string ImageName(TDibIG* image) {
    registered_.push_back(image);
    return TPDAUIEngineResourceCache::RegisterImage(image).c_str();
  }

  // A tap with the pen released at (x, y), both in the element's own coordinates.
  bool Tap(TPDAUIEngineElement* element, int x = 1, int y = 1, int releaseX = -1, int releaseY = -1) {
    element->OnMouseDown(x, y, 0, 0, 0);
    bool handled = false;
    return element->OnMouseUp(releaseX < 0 ? x : releaseX, releaseY < 0 ? y : releaseY, 0, &handled);
  }
  void Key(TPDAUIEngineElement* element, int key, bool* handledDown = nullptr, bool* handledUp = nullptr) {
    bool down = false, suppress = false, up = false;
    element->OnKeyDown(key, &down, &suppress);
    element->OnKeyUp(key, &up, 0);
    if (handledDown != nullptr) *handledDown = down;
    if (handledUp != nullptr) *handledUp = up;
  }

  // Paints as the engine does: the paint tick is stamped first.
  void PaintAt(TPDAUIEngineElement* element, IDC& dc) {
    engine.lastPaintTick = engine.GetTickCount();
    element->Paint(dc, 0, 0);
  }

  const DrawnText& LastText() {
    static const DrawnText none{};
    return engine.drawn.empty() ? none : engine.drawn.back();
  }

  platform::ScopedManualClock clock;
  testing_support::TempDir temp;
  Log log;
  TextEngine engine;
  RecordingPage page;

 private:
  std::vector<TDibIG*> registered_;
};

}  // namespace widgets_test

inline void PrintTo(const TRectIG& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
