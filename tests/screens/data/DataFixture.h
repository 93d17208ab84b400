// The data screens on the real skin pages, headless on the manual clock: the application
// with the data screens registered, fakes for the screens they open (the real input box,
// answered at once with a text the test chooses), and a small tree of elements inside the
// engine's data set:
//
//   Fixture
//     Alpha / Beta / Gamma / Delta (a waypoint three folders down)
//     MILL LANE (an active waypoint with a photo and a nameless text)
//     Hidden spring (hidden in the tree)
//     Ridge walk (an inactive track)
//     Locked (a waypoint that cannot be activated)
#pragma once

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "platform/engine/DataCommands.h"
#include "screens/AnsweringInputBox.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/data/PageListas.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {

class DataTest : public AppTest {
 protected:
  explicit DataTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {
    RegisterDataScreens(app->screens);
    for (const char* name : {"TPageShowInMap", "TPageProperties", "TPageTrackGraph"})
      fakes.Register(app->screens, name);
    app->screens.Register("TPageInputBox", [this](TLumtraApp* owner, const TScreenArguments& arguments) {
      fakes.made.push_back(std::make_unique<MadeScreen>());
      MadeScreen* made = fakes.made.back().get();
      made->className = "TPageInputBox";
      made->arguments = arguments;
      return new AnsweringInputBox(owner, arguments, inputBoxResult, inputBoxText);
    });
    viewer = app->engine.viewer;
    BuildFixture();
    engine_test::ClearRecorded();
  }

  void BuildFixture() {
    fixture = viewer->datos.raiz->AddChild(new TElementoGPS(teLista, "Fixture"));
    alpha = fixture->AddChild(new TElementoGPS(teLista, "Alpha"));
    beta = alpha->AddChild(new TElementoGPS(teLista, "Beta"));
    gamma = beta->AddChild(new TElementoGPS(teLista, "Gamma"));
    delta = gamma->AddChild(new TBaliza("Delta", TPuntoCoord(52.0, 13.0)));
    mill = fixture->AddChild(new TBaliza("MILL LANE", TPuntoCoord(52.1, 13.1)));
    mill->flags |= kElementoActivo;
    photo = mill->AddChild(new TAdjunto(TAdjunto::kFoto, "mill.png"));
    note = mill->AddChild(new TAdjunto(TAdjunto::kTexto, "Open on Sundays"));
    hidden = fixture->AddChild(new TBaliza("Hidden spring", TPuntoCoord(52.2, 13.2)));
    hidden->ocultoEnArbol = true;
    auto* track = new TTrackRutaBase(teTrack, "Ridge walk");
    track->Anyade(TPuntoCoord(52.0, 13.0));
    track->Anyade(TPuntoCoord(52.0, 13.02));
    ridge = fixture->AddChild(track);
    locked = fixture->AddChild(new TBaliza("Locked", TPuntoCoord(52.3, 13.3)));
    locked->noActivable = true;
  }

  // A data tree from the factory with the opener's arguments, shown and loaded.
  TPageArbolDeDatos* OpenTree(TElementoGPS* from, int mode = 0, const int32_t* types = nullptr,
                              bool showOk = false, const char* title = "", bool rootRow = false,
                              int menuFlags = 2, bool include = true) {
    auto* tree = dynamic_cast<TPageArbolDeDatos*>(app->CreateScreen(
        "TPageArbolDeDatos", {from, mode, types, showOk, DString(title), rootRow, menuFlags, include}));
    EXPECT_NE(tree, nullptr);
    ui().ShowPage(tree, nullptr);
    Tick();
    return tree;
  }
  TPageListas* OpenLists(TElementoGPS* parent, int kind, int flags) {
    auto* lists = dynamic_cast<TPageListas*>(app->CreateScreen("TPageListas", {parent, kind, flags}));
    EXPECT_NE(lists, nullptr);
    ui().ShowPage(lists, nullptr);
    Tick();
    return lists;
  }

  // Rows as "  label" indented two blanks per level, with "+" for an expanded node, "[x]"
  // or "[ ]" for a check box and "(hidden)" for a row that does not show.
  static std::vector<std::string> Rows(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->items.count; ++i) {
      const auto& row = list->items[i];
      std::string text(static_cast<size_t>(2 * row.indent), ' ');
      if (row.showCheckBox) text += row.checked ? "[x] " : "[ ] ";
      text += row.label.c_str();
      if (row.spareFlag) text += " +";
      if (!row.visible) text += " (hidden)";
      rows.push_back(text);
    }
    return rows;
  }
  static int RowOf(TPDAUIEngineElementListBox* list, const char* label) {
    for (int i = 0; i < list->items.count; ++i)
      if (list->items[i].label.Strcmp(label) == 0) return i;
    return -1;
  }

  // Where a row is on the screen, as the list lays it out now.
  static TRectIG RowOnScreen(TPDAUIEngineElementListBox* list, int index) {
    TRectIG screen = list->GetScreenRect();
    int v = list->GetVisiblePosition(index);
    int top = screen.top + list->border[StateNormal].GetTopWidth() + list->padding.top +
              list->itemMargin.top + v * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
    return TRectIG(screen.left + list->padding.left, top, screen.right - list->padding.right,
                   top + list->itemHeight - list->itemMargin.top - list->itemMargin.bottom);
  }
  void TapRow(TPDAUIEngineElementListBox* list, int index) {
    TRectIG row = RowOnScreen(list, index);
    Tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  }
  // A tap on the row's check box, at the left of the row after its indentation.
  void TapCheck(TPDAUIEngineElementListBox* list, int index) {
    TRectIG row = RowOnScreen(list, index);
    int x = row.left + list->itemPadding.left + list->items[index].indent * list->indentStep + 4;
    Tap(x, (row.top + row.bottom) / 2);
  }
  void LongPress(int x, int y) {
    platform::input::MouseMove(x, y);
    platform::input::MouseButton(x, y, 0, true);
    Pump();
    RunFor(static_cast<uint32_t>(ui().longPressTime) + 200);
    platform::input::MouseButton(x, y, 0, false);
    Pump();
  }
  void LongPressRow(TPDAUIEngineElementListBox* list, int index) {
    TRectIG row = RowOnScreen(list, index);
    LongPress((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  }

  // Whether the menu is up as a pop-up of its page.
  static bool MenuShown(TPDAUIEngineElementPage* page, TPDAUIEngineElement* menu) {
    for (int i = 0; i < page->popups.count; ++i)
      if (page->popups[i] == menu) return true;
    return false;
  }

  std::vector<std::string> Ends() {
    std::vector<std::string> ends;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      ends.push_back(call.name + " " + call.arguments + (call.ignored ? " ignored" : ""));
    return ends;
  }
  std::vector<std::string> Executed() {
    std::vector<std::string> lines;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Execute))
      lines.push_back(call.arguments);
    return lines;
  }
  void SendEvent(TPDAUIEngineElementPage* page, const char* name) {
    TPDAUIEngineCommand command(nullptr, name);
    page->OnEvent(command);
  }

  TVisor_OrvanePocket* viewer = nullptr;
  TElementoGPS* fixture = nullptr;
  TElementoGPS* alpha = nullptr;
  TElementoGPS* beta = nullptr;
  TElementoGPS* gamma = nullptr;
  TElementoGPS* delta = nullptr;
  TElementoGPS* mill = nullptr;
  TElementoGPS* photo = nullptr;
  TElementoGPS* note = nullptr;
  TElementoGPS* hidden = nullptr;
  TElementoGPS* ridge = nullptr;
  TElementoGPS* locked = nullptr;
  int inputBoxResult = 1;
  std::string inputBoxText;
};

}  // namespace app_test
