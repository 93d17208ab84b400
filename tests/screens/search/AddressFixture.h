// The address search on the real skin page, headless on the manual clock: pages made
// through the factory, keys of the page's own keyboard found by their character and
// tapped, and what the page shows read back.
#pragma once

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "app/ScreenRegistry.h"
#include "screens/search/PageChooseCountry.h"
#include "screens/search/PageMenuAddress.h"
#include "tests/screens/KeyboardKeys.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {

class AddressTest : public AppTest {
 protected:
  explicit AddressTest(platform::DisplayConfig screen = {240, 320, 96}) : AppTest(screen) {
    RegisterSearchScreens(app->screens);
  }

  // A page made through the factory and shown at the top, with the opener's reply name.
  TPageMenuAddress* Open(int purpose, const char* title = "", const char* reply = "pageMenuAddressEnd") {
    auto* page =
        dynamic_cast<TPageMenuAddress*>(app->CreateScreen("TPageMenuAddress", {DString(title), purpose}));
    EXPECT_NE(page, nullptr);
    if (page == nullptr) return nullptr;
    page->closeCommand.name = reply;
    ui().ShowPage(page, nullptr);
    RunFor(500);
    return page;
  }
  // The address page on top, when there is one.
  TPageMenuAddress* TopAddress() { return dynamic_cast<TPageMenuAddress*>(Top()); }

  // What the opener saw of the page's reply: name, result and the place read from the
  // closed page while the reply is handled.
  struct Reply {
    std::string name;
    int result = -1;
    TGeoCode place;
  };
  void WatchReplies() {
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      if (auto* page = dynamic_cast<TPageMenuAddress*>(command.sender))
        replies.push_back({command.name.c_str(), command.result, page->place});
      return false;
    };
  }
  std::vector<Reply> replies;

  // City, street and house number chosen by taps: the first matching row of each step.
  void WalkToHouseNumber(TPageMenuAddress* page, const std::string& city, const std::string& street,
                         const std::string& number) {
    Type(page, city);
    Tap(page->btnOk);
    Tick();
    ASSERT_EQ(page->step, Street);
    Type(page, street);
    Tap(page->btnOk);
    Tick();
    ASSERT_EQ(page->step, HouseNumber);
    Type(page, number);
  }

  // Taps the on-screen keys of the text, one UTF-8 character at a time; a blank is the
  // space key.
  void Type(TPageMenuAddress* page, const std::string& text) {
    DUString units(text.c_str(), -1, 65001);
    for (int i = 0; i < units.strlen(); i++) {
      char16_t unit = units.c_str()[i];
      TPDAUIEngineElement* key =
          unit == u' ' ? page->kbdKeyboardBox->spaceKey : KeyOf(page->kbdKeyboardBox, unit);
      ASSERT_NE(key, nullptr) << "no key for unit " << int(unit);
      ASSERT_TRUE(key->enabled) << "key " << int(unit) << " is disabled";
      Tap(key);
      Tick();
    }
  }
  void TapBack(TPageMenuAddress* page) {
    Tap(page->kbdKeyboardBox->backKey);
    Tick();
  }

  static std::string Value(TPageMenuAddress* page) { return page->txtValue->value.c_str(); }
  static std::vector<std::string> Rows(TPDAUIEngineElementListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->items.count; i++) rows.push_back(list->items[i].label.c_str());
    return rows;
  }
  static std::string Count(TPageMenuAddress* page) { return page->lblResultCount->label.c_str(); }
  // Taps the list's row (it must be on screen).
  void TapRow(TPDAUIEngineElementListBox* list, int row) {
    TRectIG rect = list->GetScreenRect();
    int pitch = list->itemHeight + list->padding.inner;
    int y = rect.top + list->padding.top + list->border[StateNormal].width + row * pitch + pitch / 2 -
            list->scrollBar.position;
    Tap(rect.left + rect.Width() / 3, y);
    Tick();
  }

  void Save(const std::string& name) {
    RunFor(400);
    SaveScreen(name);
  }
};

}  // namespace app_test
