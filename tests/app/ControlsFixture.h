// The map screen's gadgets and user controls in a page of the real skin, headless: field
// values a test chooses over the demo world's, skin pages written by the test or taken
// from tests/fixtures, and the screen painted and read back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/elements/Box.h"

namespace app_test {

// Answers the fields a test set; every other field comes from the world's drive.
class FieldOverrides : public TFieldSource {
 public:
  explicit FieldOverrides(TOrvaneEngineInterface& engine) : engine_(engine), world_(engine.FieldSource()) {
    engine.SetFieldSource(this);
  }
  ~FieldOverrides() override { engine_.SetFieldSource(world_); }

  TValCampo& Set(int field, double number, const char* text = "", int unit = 0, bool alarm = false) {
    TValCampo& value = values_[field];
    value.Clear();
    value.number = number;
    value.text = text;
    value.unit = unit;
    value.alarm = alarm;
    return value;
  }
  void Forget(int field) { values_.erase(field); }
  // The text a display read (both flags true) gets instead of the value's own, as an
  // engine whose number read and display text differ.
  void SetDisplayText(int field, const char* text) { displayTexts_[field] = text; }

  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    reads[field]++;
    auto found = values_.find(field);
    if (found == values_.end())
      return world_ != nullptr && world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value = found->second;
    auto display = displayTexts_.find(field);
    if (formatText && withUnit && display != displayTexts_.end()) value.text = display->second.c_str();
    return true;
  }

  std::map<int, int> reads;  // how often each field was read

 private:
  TOrvaneEngineInterface& engine_;
  TFieldSource* world_;
  std::map<int, TValCampo> values_;
  std::map<int, std::string> displayTexts_;
};

// A screen showing a skin page of the test's; it keeps the names of the events that
// reach it.
class ControlsScreen : public TLumtraScreen {
 public:
  ControlsScreen(TLumtraApp* owner, const char* pageName)
      : TLumtraScreen(owner, "TPageControls"), page_(pageName) {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadPage(uiEngine, this, parentElement, page_.c_str());
  }
  bool OnEvent(TPDAUIEngineCommand& command) override {
    events.push_back(command.name.c_str());
    if (onEvent) onEvent(command);
    return TLumtraScreen::OnEvent(command);
  }

  std::vector<std::string> events;
  std::function<void(TPDAUIEngineCommand&)> onEvent;

 private:
  std::string page_;
};

class ControlsTest : public AppTest {
 protected:
  explicit ControlsTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {}
  explicit ControlsTest(const AppSetup& setup) : AppTest(setup) {}

  // A file in the skin folder the UI engine reads.
  void SkinFile(const std::string& name, const std::string& text) {
    std::ofstream(temp / ("skins/default/" + name)) << text;
  }
  // A page of tests/fixtures copied into the skin folder.
  void FixturePage(const std::string& name) {
    std::filesystem::copy_file(std::string(LUMTRA_SOURCE_DIR) + "/tests/fixtures/" + name,
                               temp / ("skins/default/" + name),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Shows a page of the skin folder on top of the root and lays it out.
  ControlsScreen* ShowPage(const char* name) {
    screen = new ControlsScreen(app.get(), name);
    ui().ShowPage(screen, nullptr);
    Pump();
    return screen;
  }
  // A page holding one element in an absolute box: the skin text of its node.
  ControlsScreen* ShowElement(const std::string& node) {
    SkinFile("pageControlsTest.xml",
             "<page id=\"pageControlsTest\"><box id=\"holder\" layout=\"Absolute\" flex=\"1\">" + node +
                 "</box></page>");
    return ShowPage("pageControlsTest");
  }
  template <class Element = TPDAUIEngineElement>
  Element* Find(const char* elementId) {
    auto* found = dynamic_cast<Element*>(screen->FindElementById(elementId, false));
    EXPECT_NE(found, nullptr) << elementId;
    return found;
  }
  void Paint() { ui().Invalidate(1); }
  float Scale() { return ui().skin.scale; }
  int S(int n) { return static_cast<int>(static_cast<float>(n) * Scale()); }

  // 0x00RRGGBB of a screen pixel.
  uint32_t Pixel(int x, int y) { return display->Pixel(x, y); }
  // Pixels of the rectangle whose colour is near the given one (each channel within 40).
  int CountNear(const TRectIG& rect, uint32_t rgb, int tolerance = 40) {
    int n = 0;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++) n += Near(Pixel(x, y), rgb, tolerance);
    return n;
  }
  static bool Near(uint32_t a, uint32_t b, int tolerance = 40) {
    for (int shift : {0, 8, 16}) {
      int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > tolerance || d < -tolerance) return false;
    }
    return true;
  }

  FieldOverrides fields{app->engine};
  ControlsScreen* screen = nullptr;
};

}  // namespace app_test
