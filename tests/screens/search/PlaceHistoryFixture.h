// The history, POIs-near and route simulator pages on their real skin pages, headless on
// the manual clock. Choosers not built yet in this tree stand in as fakes that hand back
// the place the test gives them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/EngineTest.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/PageMenuHistoric.h"
#include "screens/search/PageMenuPOIS.h"
#include "screens/search/PageRouteSimulator.h"
#include "screens/search/PlaceReply.h"

namespace app_test {

// A chooser that gives a place: it stays open until the test answers through it.
class PlaceChooserFake : public TLumtraScreen, public TPlaceReply {
 public:
  PlaceChooserFake(TLumtraApp* owner, const char* className, const TScreenArguments& made)
      : TLumtraScreen(owner, className), arguments(made) {
    id = className;
  }
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    TPDAUIEngineElementPage::Load(uiEngine, this, parentElement, nullptr, nullptr);
  }
  const TGeoCode& RepliedPlace() const override { return place; }

  TScreenArguments arguments;
  TGeoCode place;
};

class PlaceHistoryTest : public AddressTest {
 protected:
  explicit PlaceHistoryTest(platform::DisplayConfig screen = {240, 320, 96}) : AddressTest(screen) {
    RegisterDataScreens(app->screens);
    RegisterPoiNameScreens(app->screens);
    RegisterMapViewScreens(app->screens);
    RegisterPlaceHistoryScreens(app->screens);
    for (const char* name : {"TPageChooseLocation", "TPageMenuMyDestinations"}) {
      app->screens.Register(name, [this, name](TLumtraApp* owner, const TScreenArguments& arguments) {
        auto* chooser = new PlaceChooserFake(owner, name, arguments);
        choosers.push_back(chooser);
        return chooser;
      });
    }
    fakes.Register(app->screens, "TPageShowInMap");
    fakes.Register(app->screens, "TPageMenuPOIDetail");
    app->engine.SetCallbackAskGeoCode(
        [](void* user, const DString& title, int32_t flags, const DString& mapFile) {
          return static_cast<TLumtraApp*>(user)->AskGeoCode(title.c_str(), flags, mapFile.c_str());
        },
        app.get());
  }

  // The chooser of that class on top, when there is one.
  PlaceChooserFake* TopChooser(const char* className) {
    auto* chooser = dynamic_cast<PlaceChooserFake*>(Top());
    return chooser != nullptr && chooser->ClassName().Strcmp(className) == 0 ? chooser : nullptr;
  }
  // Answers the chooser on top with the place, or cancels it with null.
  void Answer(const char* className, const TGeoCode* place) {
    PlaceChooserFake* chooser = TopChooser(className);
    ASSERT_NE(chooser, nullptr) << className << " is not on top";
    if (place != nullptr) chooser->place = *place;
    chooser->Close(place != nullptr ? 1 : 0);
    RunFor(200);
  }
  TPageArbolDeDatos* TopTree() { return dynamic_cast<TPageArbolDeDatos*>(Top()); }
  void AnswerTree(TElementoGPS* chosen) {
    TPageArbolDeDatos* tree = TopTree();
    ASSERT_NE(tree, nullptr) << "no data tree on top";
    tree->chosenElement = chosen;
    tree->Close(chosen != nullptr ? 1 : 0);
    RunFor(200);
  }

  template <class Page>
  Page* OpenPage(const char* className, const TScreenArguments& arguments, const char* reply = "pageEnd") {
    auto* page = dynamic_cast<Page*>(app->CreateScreen(className, arguments));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    page->closeCommand.name = reply;
    ui().ShowPage(page, nullptr);
    RunFor(300);
    return page;
  }

  static std::vector<std::string> Calls(const char* name) {
    std::vector<std::string> found;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name == name) found.push_back(call.arguments);
    return found;
  }
  static std::vector<std::string> Ends() {
    std::vector<std::string> ends;
    for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::End))
      if (line.rfind("EndAskGeoCode", 0) == 0) ends.push_back(line);
    return ends;
  }
  static std::vector<std::string> Descriptions(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->items.count; i++) rows.push_back(list->items[i].description.c_str());
    return rows;
  }
  TListaGeoCodes& History() { return *app->engine.GetListaBalizasHistorics(); }
  // Places of the demo town's POI file.
  static TGeoCode PlaceAt(double lat, double lon, int kind, const char* city = "") {
    TGeoCode place;
    place.kind = kind;
    place.SetCoord(TPuntoCoord(lat, lon));
    place.ciudad = city;
    return place;
  }

  std::vector<PlaceChooserFake*> choosers;  // freed by the UI engine
};

}  // namespace app_test
