// The file and folder choosers on the real skin pages, headless on the manual clock, over a
// folder tree the test makes below the device root; the engine's requests reach the
// application through its real callbacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/EngineStart.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/Visor.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/dialogs/PageFileOpen.h"
#include "screens/dialogs/PageFolderOpen.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {

class FileChooserTest : public AppTest {
 protected:
  explicit FileChooserTest(platform::DisplayConfig screen = {240, 320, 96})
      : AppTest(AppSetup{screen, nullptr, nullptr}) {
    RegisterEngineCallbacks(*app);
    engine_test::ClearRecorded();
  }

  // A file (with a small text) or, for a name ending in '/', a folder below the device root.
  void Make(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
      std::filesystem::path host = temp / path;
      if (!path.empty() && path.back() == '/') {
        std::filesystem::create_directories(host);
      } else {
        std::filesystem::create_directories(host.parent_path());
        std::ofstream(host) << "x";
      }
    }
  }

  TPageFileOpen* OpenFile(const TOpenFileNameOrva& request) {
    auto* page = dynamic_cast<TPageFileOpen*>(app->CreateScreen("TPageFileOpen", {&request}));
    EXPECT_NE(page, nullptr);
    ui().ShowPage(page, nullptr);
    Pump();
    return page;
  }
  TPageFolderOpen* OpenFolder(const char* start) {
    auto* page = dynamic_cast<TPageFolderOpen*>(app->CreateScreen("TPageFolderOpen", {DString(start)}));
    EXPECT_NE(page, nullptr);
    ui().ShowPage(page, nullptr);
    Pump();
    return page;
  }

  static std::vector<std::string> Labels(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> labels;
    for (int i = 0; i < list->items.count; ++i) labels.push_back(list->items[i].label.c_str());
    return labels;
  }
  static int RowOf(TPDAUIEngineElementListBox* list, const std::string& label) {
    for (int i = 0; i < list->items.count; ++i)
      if (label == list->items[i].label.c_str()) return i;
    return -1;
  }
  // A tap on the middle of a row as the list shows it now, long after the last tap.
  void TapRow(TPDAUIEngineElementListBox* list, int row) {
    ASSERT_GE(row, 0);
    RunFor(500);
    list->ScrollToItem(row);
    TRectIG rect = list->GetScreenRect();
    const int pitch = list->itemHeight + list->padding.inner;
    const int y = rect.top + list->border[0].GetTopWidth() + list->padding.top + row * pitch -
                  list->scrollBar.position + list->itemHeight / 2;
    Tap((rect.left + rect.right) / 2, y);
  }
  void TapRow(TPDAUIEngineElementListBox* list, const std::string& label) {
    TapRow(list, RowOf(list, label));
  }

  std::vector<std::string> Ends() {
    std::vector<std::string> ends;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      ends.push_back(call.name + " " + call.arguments);
    return ends;
  }
  // The message box on top (the chooser's warning or question), or null.
  TPageMessageBox* Box() { return dynamic_cast<TPageMessageBox*>(Top()); }

  bool AnythingOutside(const std::filesystem::path& outside) {
    return std::filesystem::exists(outside) && !std::filesystem::is_empty(outside);
  }
};

}  // namespace app_test
