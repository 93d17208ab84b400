// What the element, box and layout tests share: an engine on the manual clock, a page
// that records the commands reaching it, leaves of a fixed size, XML nodes from text and
// compiled records written to and read back from a file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/win32/Clock.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/TestEngine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"

namespace elements_test {

// A page without a page file that records the commands reaching it.
class RecordingPage : public TPDAUIEngineElementPage {
 public:
  explicit RecordingPage(TPDAUIEngine* owner) : TPDAUIEngineElementPage(owner) {
    id = "page";
    width = 240;
    height = 320;
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    commands.push_back(command.name.c_str());
    last = command;
    command.result = result;
    return true;
  }

  std::vector<std::string> commands;
  TPDAUIEngineCommand last;
  uint8_t result = 0;
};

// An XML element parsed from text; the document owns it.
class XmlText {
 public:
  explicit XmlText(const std::string& text) {
    buffer_ = text;
    EXPECT_TRUE(document_.Parse(&buffer_[0])) << text;
  }
  TPDAUIEngineXml* node() { return &document_; }

 private:
  std::string buffer_;
  TPDAUIEngineXml document_;
};

class ElementsTest : public ::testing::Test {
 protected:
  ElementsTest() : engine(*clock), page(&engine) { page.Load(&engine, nullptr, nullptr, nullptr, nullptr); }

  // A box loaded into the page with the given layout, holding nothing yet.
  TPDAUIEngineElementBox* NewBox(int layout, TPDAUIEngineElementBox* into = nullptr) {
    auto* box = new TPDAUIEngineElementBox();
    box->layout = layout;
    (into != nullptr ? into : &page)->AddChild(box, nullptr, nullptr);
    box->padding = TPDAUIEnginePadding();
    return box;
  }

  // A leaf whose preferred size is exactly w x h.
  TPDAUIEngineElement* Leaf(TPDAUIEngineElementBox* box, int w, int h) {
    auto* leaf = new TPDAUIEngineElement();
    leaf->minimumWidth = leaf->maximumWidth = w;
    leaf->minimumHeight = leaf->maximumHeight = h;
    box->AddChild(leaf, nullptr, nullptr);
    return leaf;
  }

  // Loads an element from an XML fragment into the page.
  template <class T>
  T* LoadXml(const std::string& text, TPDAUIEngineElementBox* into = nullptr) {
    XmlText xml(text);
    auto* element = new T();
    (into != nullptr ? into : &page)->AddChild(element, xml.node(), nullptr);
    return element;
  }

  // The element's compiled record, as SaveCompiled writes it.
  std::string Compile(TPDAUIEngineElement* element) {
    DString error;
    TFicheroKDX out;
    EXPECT_TRUE(out.Abre((temp / "record.bin").c_str(), KDX_BINARY_WRITE, error));
    element->SaveCompiled(out);
    out.CierraEx();
    return temp.Read("record.bin");
  }

  // Reads a record, as a box reads its children (marker and tag first), into `into`
  // added to the page; answers whether the stream failed or ran out, and in atEnd
  // whether every byte was read.
  bool ReadInto(const std::string& bytes, TPDAUIEngineElement* into, bool* atEnd = nullptr) {
    TFicheroKDXdatos in(KDX_BINARY_READ, bytes.data(), static_cast<int>(bytes.size()));
    char marker = 0;
    DString tag;
    in >> marker >> tag;
    EXPECT_EQ(marker, '*');
    page.AddChild(into, nullptr, &in);
    if (atEnd != nullptr) *atEnd = in.EsFinal();
    return in.Error();
  }

  // Writes the record and reads it back, into `into` or else a new element of the
  // factory; the layout scale can differ between writing and reading.
  TPDAUIEngineElement* RoundTrip(TPDAUIEngineElement* element, float readScale = 1.0f,
                                 TPDAUIEngineElement* into = nullptr) {
    std::string bytes = Compile(element);
    float saved = engine.skin.scale;
    engine.skin.scale = readScale;
    TPDAUIEngineElement* copy = into != nullptr ? into : engine.CreateElement(element->tag);
    bool atEnd = false;
    EXPECT_FALSE(ReadInto(bytes, copy, &atEnd));
    EXPECT_TRUE(atEnd);
    engine.skin.scale = saved;
    return copy;
  }

  static TRectIG Rect(const TPDAUIEngineElement* e) {
    return TRectIG(e->left, e->top, e->left + e->width, e->top + e->height);
  }

  platform::ScopedManualClock clock;
  testing_support::TempDir temp;
  uiengine_test::TestEngine engine;
  RecordingPage page;
};

}  // namespace elements_test

// Rectangles print as (left, top, right, bottom) in failures.
inline void PrintTo(const TRectIG& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
