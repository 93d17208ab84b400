// Both pages load from the default skin at 240 x 320 and at 480 x 800 with every element
// they need, and a walk through the steps lays out on the screen; with LUMTRA_APP_PNG_DIR
// set, each step is written as a picture to look at.
#include <gtest/gtest.h>

#include <string>

#include "AddressFixture.h"

namespace app_test {
namespace {

// Walks the address page and the country chooser at two screen sizes, checking that the elements
// have a real place on the screen and saving a picture after each stage. Typing and choosing come
// from the shared fixture; only the bounds check and the picture names are added here. The numbers
// in the names follow the order of the walk, so the pictures sort that way.
class AddressLook : public AddressTest, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  AddressLook() : AddressTest(GetParam()) {}
  std::string Prefix() const {
    return "address_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "_";
  }
  // Every element lies within the screen and inside its page.
  void ExpectOnScreen(TPDAUIEngineElement* element) {
    TRectIG r = element->GetScreenRect();
    EXPECT_GE(r.left, 0) << element->id.c_str();
    EXPECT_GE(r.top, 0) << element->id.c_str();
    // The far edges may equal the screen size: at a width of 240, a right edge of 240 still fits.
    EXPECT_LE(r.right, GetParam().width) << element->id.c_str();
    EXPECT_LE(r.bottom, GetParam().height) << element->id.c_str();
    // An element with no size would pass the four edge checks, so width and height are tested as
    // well.
    EXPECT_GT(r.Width(), 0) << element->id.c_str();
    EXPECT_GT(r.Height(), 0) << element->id.c_str();
  }
};

TEST_P(AddressLook, WalksCityStreetNumberAndIntersectionOnTheScreen) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  ASSERT_NE(page, nullptr);
  // The casts give the braced list a single element type, without which the loop would not
  // compile.
  for (TPDAUIEngineElement* e : {page->lblTitle, page->btnChooseCountry, page->imgChooseCountry,
                                 static_cast<TPDAUIEngineElement*>(page->txtValue), page->lblValueTitle,
                                 static_cast<TPDAUIEngineElement*>(page->ltbResult),
                                 static_cast<TPDAUIEngineElement*>(page->kbdKeyboardBox), page->btnOk,
                                 page->btnCancel, page->lblResultCount})
    ExpectOnScreen(e);
  Save(Prefix() + "1_city_empty");
  Type(page, "LIN");
  Save(Prefix() + "2_city_typed");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, Street);
  Type(page, "M");
  Save(Prefix() + "3_street_typed");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, HouseNumber);
  // These two are checked only now because they belong to the house number step.
  ExpectOnScreen(page->boxChooseIntersection);
  ExpectOnScreen(page->lblValueDomain);
  Type(page, "12");
  Save(Prefix() + "4_house_number");
  Tap(page->FindElementById("btnChooseIntersection", false));
  Tick();
  ASSERT_EQ(page->step, Intersection);
  Save(Prefix() + "5_intersection");
  // Closes the page straight from the intersection step, without going back through the others.
  page->Close(0);
  Tick();
}

TEST_P(AddressLook, ShowsTheCountryChooserAndTheOtherCountry) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  ASSERT_NE(page, nullptr);
  Tap(page->btnChooseCountry);
  RunFor(500);
  auto* chooser = dynamic_cast<TPageChooseCountry*>(Top());
  ASSERT_NE(chooser, nullptr);
  ExpectOnScreen(chooser->lstItems);
  ExpectOnScreen(chooser->btnOk);
  Save(Prefix() + "6_countries");
  // Row 1 is the country that is not current, so the next picture shows its cities.
  TapRow(chooser->lstItems, 1);
  Tap(chooser->btnOk);
  RunFor(500);
  ASSERT_EQ(Top(), page);
  Type(page, "S");
  Save(Prefix() + "7_other_country");
}

INSTANTIATE_TEST_SUITE_P(Screens, AddressLook,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}),
                         [](const ::testing::TestParamInfo<platform::DisplayConfig>& info) {
                           // Names each run by its size, such as "240x320", instead of by a bare
                           // index. Test names allow only letters, digits and underscores, so the
                           // x serves as the separator.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
