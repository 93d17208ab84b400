// The place chooser, the favourites pages and the itinerary on the real skin pages,
// headless on the manual clock, with the engine stand-in's favourites and itinerary. The
// rename box is a stand-in that answers with the text the test chooses.
#pragma once

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WholeFile.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/MessageBox.h"
#include "screens/AnsweringInputBox.h"
#include "screens/search/PageChooseLocation.h"
#include "screens/search/PageMenuItinerary.h"
#include "screens/search/PageMenuMyDestinations.h"
#include "uiengine/elements/Repeater.h"
#include "uiengine/widgets/ListBox.h"

namespace app_test {

// A place of the test's own.
inline TGeoCode Place(const char* name, const char* city, const char* street, int number, double lat = 45.03,
                      double lon = 6.06) {
  TGeoCode p;
  p.kind = kGeoFavorito;
  p.name = name;
  p.ciudad = city;
  p.calle = street;
  p.numero = number;
  p.SetCoord(TPuntoCoord(lat, lon));
  return p;
}

class DestinationsTest : public AppTest {
 protected:
  explicit DestinationsTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {
    app->screens.Register("TPageInputBox", [this](TLumtraApp* owner, const TScreenArguments& arguments) {
      fakes.made.push_back(std::make_unique<MadeScreen>());
      MadeScreen* made = fakes.made.back().get();
      made->className = "TPageInputBox";
      made->arguments = arguments;
      return new AnsweringInputBox(owner, arguments, inputBoxResult, inputBoxText);
    });
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      Reply r{command.name.c_str(), command.result, TGeoCode()};
      if (auto* chooser = dynamic_cast<TPageChooseLocation*>(command.sender)) r.place = chooser->chosenPlace;
      if (auto* favourites = dynamic_cast<TPageMenuMyDestinations*>(command.sender))
        r.place = favourites->chosenPlace;
      replies.push_back(r);
      return false;
    };
    platform::ResetMessageBoxes();
    engine_test::ClearRecorded();
  }

  TListaGeoCodes& Favourites() { return *app->engine.GetMyDestinations(0); }
  TListaGeoCodes& Itinerary() { return *app->engine.GetMyDestinations(1); }
  // The list as its file holds it, read as a fresh start of the engine reads it.
  TListaGeoCodes& Stored(const char* file) {
    stored.Vacia();
    std::string bytes, error;
    std::string folder = platform::HostPath(TStringNomFitx::DocumentsFolder().c_str());
    EXPECT_TRUE(whole_file::Read(folder + "/" + file, bytes)) << file;
    EXPECT_TRUE(world::ReadPlaces(bytes, stored, error)) << error;
    return stored;
  }
  std::string StoredBytes(const char* file) {
    std::string bytes;
    whole_file::Read(platform::HostPath(TStringNomFitx::DocumentsFolder().c_str()) + "/" + file, bytes);
    return bytes;
  }
  void SetList(TListaGeoCodes& list, const std::vector<TGeoCode>& places) {
    list.Vacia();
    for (const TGeoCode& p : places) list.Anyade(p);
  }

  // A screen from the factory shown at the top with the opener's reply name.
  template <class T>
  T* Open(const char* className, const TScreenArguments& arguments, const char* reply = "openedEnd") {
    auto* page = dynamic_cast<T*>(app->CreateScreen(className, arguments));
    EXPECT_NE(page, nullptr) << className;
    if (page == nullptr) return nullptr;
    page->closeCommand.name = reply;
    ui().ShowPage(page, nullptr);
    RunFor(300);
    return page;
  }
  template <class T>
  T* TopAs() {
    return dynamic_cast<T*>(Top());
  }
  static std::vector<std::string> Labels(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> labels;
    for (int i = 0; i < list->items.count; i++) labels.push_back(list->items[i].label.c_str());
    return labels;
  }
  // The row selected as a tap selects it, the list's command raised on its page.
  void Select(TPDAUIEngineElementListBox* list, int row) {
    list->selectedIndex = row;
    if (list->onSelectedIndexChangedCommand.Length() > 0)
      list->RaiseCommand(list->onSelectedIndexChangedCommand, 0, 0, false);
    Tick();
  }
  void Raise(TLumtraScreen* page, const char* name) {
    TPDAUIEngineCommand command(page, name);
    page->OnEvent(command);
    Tick();
  }
  // The result of the last reply of that name after the clock ran on, -1 without one. A page
  // that closes while a screen it opened answers is freed in the same beat: its reply is
  // read instead of the page.
  int ReplyResult(const char* name) {
    RunFor(300);
    for (auto r = replies.rbegin(); r != replies.rend(); ++r)
      if (r->name == name) return r->result;
    return -1;
  }
  // The page's result once it closed, then the clock runs on so that it leaves the stack
  // (and is freed) before the test goes on.
  int Closed(TPDAUIEngineElementPage* page) {
    const int result = ResultWhenClosed(page, 500);
    RunFor(300);
    return result;
  }
  int SystemBoxes() { return static_cast<int>(platform::MessageBoxLog().size()); }

  struct Reply {
    std::string name;
    int result = -1;
    TGeoCode place;
  };
  std::vector<Reply> replies;
  int inputBoxResult = 1;
  std::string inputBoxText;
  TListaGeoCodes stored;
};

}  // namespace app_test
