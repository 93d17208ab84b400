// The property sheet on the real skin page, headless on the manual clock: the demo world's
// sample element (a field of every kind), its waypoints and the settings groups; a fake for
// the text viewer (the file and folder choosers are the real pages). The application counts its theme
// reloads.
#pragma once

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "platform/engine/PropertyFields.h"
#include "screens/data/PageProperties.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ComboBox.h"

namespace app_test {

class ThemeCountingApp : public TLumtraApp {
 public:
  bool LoadSkinTheme() override {
    ++themeReloads;
    return TLumtraApp::LoadSkinTheme();
  }
  int themeReloads = 0;
};

inline AppSetup CountingSetup(platform::DisplayConfig screen) {
  AppSetup setup;
  setup.screen = screen;
  setup.makeApp = [] { return std::make_unique<ThemeCountingApp>(); };
  return setup;
}

class PropertiesTest : public AppTest {
 protected:
  explicit PropertiesTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(CountingSetup(screen)) {
    fakes.Register(app->screens, "TPageTextViewer");
    viewer = app->engine.viewer;
    sample = FindSample();
    engine_test::ClearRecorded();
  }

  ThemeCountingApp& App() { return static_cast<ThemeCountingApp&>(*app); }

  TElementoMuestra* FindSample() {
    VectorP<TElementoGPS> listed(0, 8, false);
    viewer->datos.raiz->GetChildren(listed);
    for (int i = 0; i < listed.count; ++i)
      if (listed[i]->tipo == teMuestra) return static_cast<TElementoMuestra*>(listed[i]);
    return nullptr;
  }
  TElementoGPS* Group(const char* name, int id = 0) {
    DString error;
    return viewer->GetConfigManager(error, id, name);
  }

  // A sheet from the factory, shown and loaded.
  TPageProperties* Open(TElementoGPS* element, int mode = 0) {
    auto* sheet = dynamic_cast<TPageProperties*>(app->CreateScreen("TPageProperties", {element, mode}));
    EXPECT_NE(sheet, nullptr);
    ui().ShowPage(sheet, nullptr);
    Tick();
    return sheet;
  }

  // The control of a field's row, null when the field has none.
  static TPDAUIEngineElement* Control(TPageProperties* sheet, int field) {
    for (int i = 0; i < sheet->boxFields->children.count; ++i) {
      auto* row = static_cast<TPDAUIEngineElementBox*>(sheet->boxFields->children[i]);
      for (int j = 0; j < row->children.count; ++j) {
        auto* valueBox = dynamic_cast<TPDAUIEngineElementBox*>(row->children[j]);
        if (valueBox == nullptr) continue;
        for (int k = 0; k < valueBox->children.count; ++k)
          if (valueBox->children[k]->userValue == field) return valueBox->children[k];
      }
    }
    return nullptr;
  }
  static TPDAUIEngineElementBox* RowOf(TPDAUIEngineElement* control) {
    return control == nullptr ? nullptr : static_cast<TPDAUIEngineElementBox*>(control->parent->parent);
  }
  // The row's label of the given index among the row's labels (0 the title, 1 the units).
  static TPDAUIEngineElement* RowLabel(TPDAUIEngineElement* control, int which) {
    TPDAUIEngineElementBox* row = RowOf(control);
    int seen = 0;
    for (int i = 0; i < row->children.count; ++i)
      if (row->children[i]->tag.Strcmp("label") == 0 && seen++ == which) return row->children[i];
    return nullptr;
  }
  static TPDAUIEngineElement* RowRemove(TPDAUIEngineElement* control) {
    TPDAUIEngineElementBox* row = RowOf(control);
    for (int i = 0; i < row->children.count; ++i)
      if (row->children[i]->tag.Strcmp("button") == 0) return row->children[i];
    return nullptr;
  }

  // Raises a control's own command as the control does after a user's change.
  void Raise(TPDAUIEngineElement* control, const char* name) {
    ASSERT_NE(control, nullptr);
    control->RaiseCommand(name, 0, 0, false);
  }
  void SendEvent(TPDAUIEngineElementPage* page, const char* name) {
    TPDAUIEngineCommand command(nullptr, name);
    page->OnEvent(command);
  }

  std::vector<std::string> Ends() {
    std::vector<std::string> ends;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      ends.push_back(call.name + " " + call.arguments);
    return ends;
  }
  static int CallsNamed(const char* name) {
    int n = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call)) n += call.name == name;
    return n;
  }
  std::vector<std::string> Executed() {
    std::vector<std::string> lines;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Execute))
      lines.push_back(call.arguments);
    return lines;
  }

  TVisor_OrvanePocket* viewer = nullptr;
  TElementoMuestra* sample = nullptr;
};

}  // namespace app_test
