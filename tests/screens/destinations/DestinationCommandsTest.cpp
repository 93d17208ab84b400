// The commands that open the favourites and itinerary pages through the factory.
#include <gtest/gtest.h>

#include "DestinationsFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/PageMenuMyDestinationsManager.h"
#include "screens/search/PageMenuMyDestinationsManagerNew.h"

namespace app_test {
namespace {

class DestinationCommands : public DestinationsTest {
 protected:
  TLumtraScreen* FindScreen(const char* className) {
    for (int i = ui().pages.count - 1; i >= 0; i--)
      if (TLumtraScreen* screen = AsScreen(ui().pages[i], className)) return screen;
    return nullptr;
  }
};

TEST_F(DestinationCommands, EachCommandOpensItsPage) {
  struct Case {
    int id;
    const char* className;
    int mode;  // the manager's mode, else -1
    const char* top;
  } cases[] = {
      {274, "TPageMenuMyDestinations", -1, "TPageMenuMyDestinations"},
      {2519, "TPageMenuMyDestinationsManager", 0, "TPageMenuMyDestinationsManager"},
      {367, "TPageMenuMyDestinationsManager", 1, "TPageChooseLocation"},  // home is asked for at once
      {2465, "TPageMenuItinerary", -1, "TPageMenuItinerary"},
  };
  for (const Case& c : cases) {
    app->ExecuteCommand(c.id, nullptr, -1);
    RunFor(300);
    TLumtraScreen* page = FindScreen(c.className);
    ASSERT_NE(page, nullptr) << c.id;
    if (c.mode >= 0) {
      EXPECT_EQ(static_cast<TPageMenuMyDestinationsManager*>(page)->mode, c.mode);
    }
    EXPECT_TRUE(IsScreen(Top(), c.top)) << c.id;
    ui().CloseAllPagesToRoot();
    RunFor(300);
  }
}

TEST_F(DestinationCommands, NewDestinationHereNeedsAPaintedMap) {
  app->ExecuteCommand(cmdNewDestinationHere, nullptr, -1);
  RunFor(300);
  EXPECT_EQ(Top(), root);  // no point under the pointer before the map was drawn
}

}  // namespace
}  // namespace app_test
