// The address search driven by taps on the page's own keyboard keys: typing narrows the
// list and the allowed keys, hardware characters take the same road, the count, city to
// street to house number to "ok", going back with the text typed again, a new country,
// Enter, the placeholders and UTF-8 characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/WorldEngine.h"

namespace app_test {
namespace {

using Labels = std::vector<std::string>;

// Types, taps and presses keys on the address page, checking after each step its rows, count,
// keyboard and place, and at the end what the opener receives. The steps run from city to street
// to house number, with the intersection as a side branch, and "ok" takes the selected row or the
// typed number onwards. Replies are only collected when WatchReplies runs before the page closes.
// The expected names and counts come from the demo world, so a change to its data changes them
// too.
class AddressFlow : public AddressTest {
 protected:
  // Sends characters as a hardware keyboard would. Unlike Type it needs no on-screen key and
  // checks none for being enabled, so a case can also send a character the page refuses.
  void Hardware(const std::u16string& text) {
    platform::input::Text(text);
    Pump();
  }
  // The background a key shows now, at a point inside its rounded border.
  uint32_t KeyGround(TPDAUIEngineElement* key) {
    // Repaints before reading, as the pixel would otherwise show the key in its earlier state.
    ui().Invalidate(1);
    Pump();
    TRectIG r = key->GetScreenRect();
    return display->Pixel(r.left + 4, r.top + 4);
  }
  static uint32_t Rgb(TColorIG color) {
    // Swaps red and blue so the value can be compared with a display pixel: 0x00112233 becomes
    // 0x332211.
    uint32_t v = color.Value();  // 0x00BBGGRR
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
  }
  // The face colour of a state's background: its colour, or the middle of its image.
  static uint32_t Face(TPDAUIEngineElement* key, int state) {
    const TPDAUIEngineBackground& b = key->background[state];
    if (b.image == nullptr) return Rgb(b.color);
    // The height is made positive first because a bitmap's height can carry a sign: -20 still
    // gives row 10.
    return Rgb(b.image->GetPixel(b.image->Width() / 2, std::abs(b.image->Height()) / 2));
  }
};

TEST_F(AddressFlow, TypingACityNarrowsTheListAndEnablesOnlyTheNextCharacters) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  const struct {
    const char* key;
    const char* value;
    const char* enabled;  // the engine's next characters
  } steps[] = {{"H", "H", "A"},     {"A", "HA", "R"},     {"R", "HAR", "W"},   {"W", "HARW", "I"},
               {"I", "HARWI", "C"}, {"C", "HARWIC", "K"}, {"K", "HARWICK", ""}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.value);
    Type(page, s.key);
    EXPECT_EQ(Value(page), s.value);
    EXPECT_EQ(Rows(page->ltbResult), Labels{"Harwick (Harwick Shire)"});
    EXPECT_EQ(Count(page), "(1/1)");
    std::string enabled = EnabledKeys(page->kbdKeyboardBox);
    std::sort(enabled.begin(), enabled.end());
    EXPECT_EQ(enabled, s.enabled);
    EXPECT_TRUE(page->btnOk->enabled);
    EXPECT_TRUE(page->kbdKeyboardBox->backKey->enabled);
  }
  // A disabled key wears the skin's disabled look, an enabled one its normal look.
  TPDAUIEngineElement* disabled = KeyOf(page->kbdKeyboardBox, u'Q');
  ASSERT_FALSE(disabled->enabled);
  EXPECT_EQ(KeyGround(disabled), Face(disabled, StateDisabled));
  // Back from "HARWICK" to "HARWIC", which makes K the one letter allowed again and so an enabled
  // key to look at.
  TapBack(page);
  TPDAUIEngineElement* enabled = KeyOf(page->kbdKeyboardBox, u'K');
  ASSERT_TRUE(enabled->enabled);
  EXPECT_EQ(KeyGround(enabled), Face(enabled, StateNormal));
  // Were both faces the same colour, the two comparisons above would pass without proving that the
  // look changes.
  EXPECT_NE(Face(enabled, StateNormal), Face(enabled, StateDisabled));
}

TEST_F(AddressFlow, StreetsNarrowKeyByKey) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  // Part of the name is enough: the only row is already selected, so OK takes Harwick.
  Type(page, "HARW");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, Street);
  EXPECT_STREQ(page->lblSubTitle->label.c_str(), "Harwick");
  EXPECT_FALSE(page->lblTitle->visible);
  EXPECT_EQ(Value(page), "");
  Type(page, "B");
  EXPECT_EQ(Rows(page->ltbResult), (Labels{"Badger Street", "Barley Street", "Beacon Street", "Beech Street",
                                           "Birch Street", "Bramble Street", "Brook Street"}));
  std::string enabled = EnabledKeys(page->kbdKeyboardBox);
  std::sort(enabled.begin(), enabled.end());
  EXPECT_EQ(enabled, "AEIR");
  Type(page, "R");
  EXPECT_EQ(Rows(page->ltbResult), (Labels{"Bramble Street", "Brook Street"}));
  EXPECT_EQ(Count(page), "(2/2)");
  // The first row is selected without a tap and already copied into the place, so OK alone would
  // take Bramble Street.
  EXPECT_EQ(page->ltbResult->selectedIndex, 0);
  EXPECT_STREQ(page->place.calle.c_str(), "Bramble Street") << "the first row is the place so far";
}

TEST_F(AddressFlow, AHardwareCharacterOutsideTheSetChangesNothing) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "LIN");
  Labels before = Rows(page->ltbResult);
  // Only D can follow "LIN" here, so X is refused: text and rows stay as they were, and only the
  // count is emptied.
  Hardware(u"X");
  EXPECT_EQ(Value(page), "LIN");
  EXPECT_EQ(Rows(page->ltbResult), before);
  EXPECT_EQ(Count(page), "") << "the refused query still cleared the count";
  Hardware(u"d");
  EXPECT_EQ(Value(page), "LIND") << "an allowed character is typed in capitals";
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Lindmoor (Lind Valley)"});
  platform::input::Key(VK_BACK, true);
  Pump();
  platform::input::Key(VK_BACK, false);
  Pump();
  EXPECT_EQ(Value(page), "LIN") << "Backspace in the text box searches again";
  // D alone being enabled again shows that the allowed keys were worked out anew for the shorter
  // text.
  EXPECT_EQ(EnabledKeys(page->kbdKeyboardBox), "D");
}

TEST_F(AddressFlow, AllStreetsOfATownReadTenOfFiftySeven) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "HA");
  Tap(page->btnOk);
  Tick();
  // A letter is typed first so that there is something to delete; the full list is then reached by
  // a backspace to nothing.
  Type(page, "A");
  EXPECT_EQ(Count(page), "(5/5)");
  TapBack(page);
  EXPECT_EQ(Value(page), "");
  // The first number is the rows listed, the second the streets found: 57 match the empty text,
  // but the list holds ten.
  EXPECT_EQ(Count(page), "(10/57)");
  EXPECT_EQ(page->ltbResult->items.count, 10);
  EXPECT_EQ(page->results.count, 10);
  EXPECT_EQ(page->kbdKeyboardBox->allowedChars.Strcmp("*"), 0) << "every key after a backspace to nothing";
  // The back key is disabled as soon as the text is empty, while OK stays enabled because the list
  // still offers rows.
  EXPECT_FALSE(page->kbdKeyboardBox->backKey->enabled);
  EXPECT_TRUE(page->btnOk->enabled);
}

TEST_F(AddressFlow, CityStreetAndHouseNumberReachTheOpenerOnOk) {
  WatchReplies();
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "HAR");
  Tap(page->btnOk);
  Tick();
  Type(page, "BR");
  // Row 1 is Brook Street, not the Bramble Street selected by itself. The tap both chooses it and
  // moves on to the house number, without OK.
  TapRow(page->ltbResult, 1);
  ASSERT_EQ(page->step, HouseNumber);
  EXPECT_STREQ(page->lblSubTitle->label.c_str(), "Harwick / Brook Street");
  EXPECT_FALSE(page->ltbResult->visible);
  EXPECT_TRUE(page->boxChooseIntersection->visible);
  EXPECT_TRUE(page->lblValueDomain->visible);
  // Built from the place itself, so the case holds for whatever highest number the street has; the
  // check for more than 100 makes sure a real range was found.
  DString domain("[1..");
  domain << page->place.numeroHasta << "]";
  EXPECT_STREQ(page->lblValueDomain->label.c_str(), domain.c_str());
  EXPECT_GT(page->place.numeroHasta, 100);
  EXPECT_STREQ(page->lblValueTitle->label.c_str(), "Number:");
  EXPECT_TRUE(page->txtValue->onlyAcceptKeyCharNumbers);
  Type(page, "12");
  // Tapped directly because Type insists on an enabled key, and this case only asks that the text
  // stays "12".
  Tap(KeyOf(page->kbdKeyboardBox, u'-'));
  EXPECT_EQ(Value(page), "12") << "only digits are typed";
  // The number is in the place while typing, before OK is pressed.
  EXPECT_EQ(page->place.numero, 12);
  Tap(page->btnOk);
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].name, "pageMenuAddressEnd");
  EXPECT_EQ(replies[0].result, 1);
  // Taken from the copy made while the reply was handled, as the page itself is closed by now.
  const TGeoCode& chosen = replies[0].place;
  EXPECT_EQ(chosen.kind, kGeoDireccion);
  EXPECT_STREQ(chosen.area.c_str(), "Marendia");
  EXPECT_STREQ(chosen.ciudad.c_str(), "Harwick");
  EXPECT_STREQ(chosen.calle.c_str(), "Brook Street");
  EXPECT_EQ(chosen.numero, 12);
  EXPECT_TRUE(engine_test::RecordedLines(engine_test::CallKind::End).empty()) << "purpose 3 answers nobody";
}

// Each step's cancel (the button, or Escape) goes back one step; city and street are
// typed again as they were.
TEST_F(AddressFlow, CancelAndEscapeGoBackOneStepRetypingTheText) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "cancel button");
    // Without this, the second pass would also see the answer recorded at the end of the first.
    engine_test::ClearRecorded();
    TPageMenuAddress* page = Open(AddressKeepForOpener);
    auto back = [&] {
      if (escape)
        Key(VK_ESCAPE);
      else
        Tap(page->btnCancel);
      Tick();
    };
    WalkToHouseNumber(page, "HAR", "BR", "7");
    Tap(page->FindElementById("btnChooseIntersection", false));
    Tick();
    ASSERT_EQ(page->step, Intersection);
    // The intersection was entered from the house number but goes back to the street, passing over
    // the number step.
    back();
    EXPECT_EQ(page->step, Street);
    EXPECT_EQ(Value(page), "BR");
    EXPECT_EQ(Rows(page->ltbResult), (Labels{"Bramble Street", "Brook Street"}));
    // OK takes Bramble Street, the first row, to reach the house number again and try the way back
    // from there too.
    Tap(page->btnOk);
    Tick();
    ASSERT_EQ(page->step, HouseNumber);
    back();
    EXPECT_EQ(page->step, Street);
    EXPECT_EQ(Value(page), "BR");
    EXPECT_EQ(page->typedStreet.Strcmp("BR"), 0);
    back();
    EXPECT_EQ(page->step, City);
    EXPECT_EQ(Value(page), "HAR");
    EXPECT_EQ(Rows(page->ltbResult), Labels{"Harwick (Harwick Shire)"}) << "searched afresh";
    EXPECT_TRUE(page->lblTitle->visible);
    // Back in the city step the place has lost its street, so an old street cannot be joined to a
    // new city.
    EXPECT_EQ(page->place.calle.Length(), 0);
    // There is no step before the city, so this one closes the page and the engine gets the answer
    // 0.
    back();
    RunFor(500);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_EQ(engine_test::RecordedLines(engine_test::CallKind::End),
              std::vector<std::string>{"EndAskGeoCode 0"})
        << "answered although no request waits";
  }
}

TEST_F(AddressFlow, ACurrentCountryOutsideTheEnginesListCountsAsTheFirst) {
  // Set before the page opens, because the page takes its country from the engine while it loads.
  engine_test::WorldOf(app->engine).world().Addresses().defaultCountry = 7;
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  EXPECT_STREQ(page->place.area.c_str(), "Marendia");
  EXPECT_STREQ(page->btnChooseCountry->label.c_str(), "Marendia");
}

TEST_F(AddressFlow, ANewCountryReturnsToTheCityStepWithCityAndStreetEmptied) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  WalkToHouseNumber(page, "HAR", "BI", "3");
  // The country can only be chosen in the city step; the step's event reaches the page
  // as the chooser would deliver it.
  ASSERT_FALSE(page->btnChooseCountry->enabled);
  auto* chooser = dynamic_cast<TPageChooseCountry*>(app->CreateScreen("TPageChooseCountry", {}));
  // The address page knows the chooser's reply by this name, so a chooser opened by hand has to
  // carry it.
  chooser->closeCommand.name = "chooseCountryEnd";
  ui().ShowPage(chooser, nullptr);
  RunFor(300);
  // Row 0 is Marendia and row 1 Valmérie, so this is a real change of country.
  TapRow(chooser->lstItems, 1);
  Tap(chooser->btnOk);
  RunFor(500);
  ASSERT_EQ(Top(), page);
  EXPECT_EQ(page->step, City);
  EXPECT_EQ(Value(page), "");
  // Lengths are not negative, so a sum of 0 means both remembered texts are empty.
  EXPECT_EQ(page->typedCity.Length() + page->typedStreet.Length(), 0);
  EXPECT_STREQ(page->btnChooseCountry->label.c_str(), "Valmérie");
  EXPECT_TRUE(page->btnChooseCountry->enabled);
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Harwick (Harwick Shire)"}) << "the recent cities again";
  EXPECT_STREQ(page->place.ciudad.c_str(), "Harwick") << "the first recent city is copied into the place";
  // -1 stands for no house number; the 3 typed before is gone.
  EXPECT_EQ(page->place.numero, -1);
  Type(page, "S");
  // Neither name starts with S: both rows are found by the Saint Éloi in their brackets.
  EXPECT_EQ(Rows(page->ltbResult),
            (Labels{"Le Port (Saint Éloi, Côte Claire)", "Ville Haute (Saint Éloi, Côte Claire)"}));
  // A cancelled chooser changes nothing.
  Tap(page->btnChooseCountry);
  RunFor(300);
  ASSERT_NE(dynamic_cast<TPageChooseCountry*>(Top()), nullptr);
  Key(VK_ESCAPE);
  RunFor(300);
  EXPECT_EQ(Value(page), "S");
}

TEST_F(AddressFlow, EnterChoosesTheFirstRowOrAcceptsTheHouseNumber) {
  WatchReplies();
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "LI");
  page->SetFocus(nullptr, true);  // a focus that leaves Enter to the page
  Key(VK_RETURN);
  Tick();
  EXPECT_EQ(page->step, Street);
  Type(page, "M");
  // Row 1 rather than the first row tells the two ways apart: Enter on the page takes the first
  // row, Enter in the list takes the list's own selection.
  page->ltbResult->selectedIndex = 1;
  page->SetFocus(page->ltbResult, true);
  Key(VK_RETURN);
  Tick();
  ASSERT_EQ(page->step, HouseNumber) << "the list chose its own selected row";
  EXPECT_STREQ(page->place.calle.c_str(), "Mill Road");
  Type(page, "4");
  // Takes the focus away from the list again, so that Enter reaches the page and accepts the
  // number.
  page->SetFocus(nullptr, true);
  Key(VK_RETURN);
  RunFor(500);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].place.numero, 4);
}

TEST_F(AddressFlow, PlaceholderRowsCannotBeChosen) {
  // Every city of the demo data has streets: one more far from every road has none.
  world::AddressBook& book = engine_test::WorldOf(app->engine).world().Addresses();
  // A copy of an existing city keeps the remaining fields valid. The name and its capitals change
  // together, and the number and centre set it apart from the city it was copied from.
  world::City bare = book.cities[2];
  bare.name = "Bare Hill";
  bare.upper = "BARE HILL";
  bare.number = 104;
  bare.centre = TPuntoCoord(44.0, 5.0);
  book.cities.push_back(bare);
  // Has to follow the insertion, so that no search result kept from before leaves the new city
  // out.
  book.ClearCache();
  WatchReplies();
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "BAR");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, Street);
  Type(page, "K");
  // A street search that finds no name still shows one row, "...", which OK must not take as a
  // street.
  EXPECT_EQ(Rows(page->ltbResult), Labels{"..."});
  Tap(page->btnOk);
  Tick();
  EXPECT_EQ(page->step, Street) << "a street the engine cannot name";
  // Nothing typed: "ok" takes the city.
  TapBack(page);
  // With no text and no row selected, OK has no street to take and answers with the city alone;
  // the kind is still that of an address.
  page->ltbResult->selectedIndex = -1;
  Tap(page->btnOk);
  RunFor(500);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_STREQ(replies[0].place.ciudad.c_str(), "Bare Hill");
  EXPECT_EQ(replies[0].place.kind, kGeoDireccion);
}

TEST_F(AddressFlow, TheHamletOffersItsStreets) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  Type(page, "ASH");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, Street);
  for (const char* key : {"C", "G", "W"}) {
    Type(page, key);
    EXPECT_EQ(Rows(page->ltbResult).size(), 1u) << key;
    // One row alone would not be enough, since the "..." placeholder is also a single row.
    EXPECT_NE(Rows(page->ltbResult), Labels{"..."}) << key;
    // Empties the text, so that each letter starts a search of its own.
    TapBack(page);
  }
  Type(page, "W");
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Well Lane"});
}

TEST_F(AddressFlow, IntersectionsListTheCrossingsAndOkOnAPlaceholderKeepsTheStreet) {
  WatchReplies();
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  // The empty number types nothing: the walk only stops at the house number step, where the
  // intersection button is.
  WalkToHouseNumber(page, "HAR", "ACO", "");
  Tap(page->FindElementById("btnChooseIntersection", false));
  Tick();
  ASSERT_EQ(page->step, Intersection);
  EXPECT_STREQ(page->lblValueTitle->label.c_str(), "Intersection:");
  // On entering the step the crossing is "*", not a name, until one is chosen.
  EXPECT_STREQ(page->place.cruce.c_str(), "*");
  Labels rows = Rows(page->ltbResult);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], "...");
  EXPECT_EQ(Count(page), "(10/29)");
  EXPECT_EQ(page->ltbResult->selectedIndex, -1) << "no crossing is chosen for the user";
  // OK is disabled while nothing has been typed or chosen; the backspace further down brings the
  // full list back with OK enabled.
  EXPECT_FALSE(page->btnOk->enabled);
  EXPECT_FALSE(page->kbdKeyboardBox->backKey->enabled);
  Type(page, "G");
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Granary Road"});
  TapBack(page);  // every crossing again, and OK with them
  EXPECT_TRUE(page->btnOk->enabled);
  TapRow(page->ltbResult, 0);
  EXPECT_EQ(Top(), page) << "the unnamed crossing is no choice";
  // Unlike the tap on the same row, OK does close the page, and the answer is the street without a
  // named crossing.
  Tap(page->btnOk);
  RunFor(500);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_STREQ(replies[0].place.calle.c_str(), "Acorn Street") << "the street chosen before";
}

TEST_F(AddressFlow, ACrossingChosenByItsNameGoesToTheJunction) {
  WatchReplies();
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  WalkToHouseNumber(page, "LIN", "MILL", "");
  Tap(page->FindElementById("btnChooseIntersection", false));
  Tick();
  Type(page, "R");
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Ring Road"});
  EXPECT_TRUE(page->btnOk->enabled);
  TapBack(page);  // back to nothing: every crossing again
  EXPECT_EQ(Rows(page->ltbResult).size(), 4u);
  Type(page, "H");
  // Tapping a named crossing ends the search at once, with no OK needed.
  TapRow(page->ltbResult, 0);
  RunFor(500);
  ASSERT_EQ(replies.size(), 1u);
  const TGeoCode& junction = replies[0].place;
  // The names change places: the crossing just chosen becomes the street, and the street chosen
  // earlier becomes the crossing.
  EXPECT_STREQ(junction.calle.c_str(), "High Street");
  EXPECT_STREQ(junction.cruce.c_str(), "Mill Road");
  EXPECT_TRUE(junction.TieneCoord());
}

// The other country's letters are two bytes each in UTF-8: backspace and the text typed
// again take them whole.
TEST_F(AddressFlow, AccentedLettersAreWholeCharactersOfTheText) {
  ASSERT_TRUE(app->engine.SetDefaultCountry("Valmérie"));
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  EXPECT_EQ(KeyOf(page->kbdKeyboardBox, u'É'), nullptr) << "the standard letter view first";
  // Steps through the keyboard's views until one has the letter, so the test does not depend on
  // how many views there are, only on one of them holding É.
  while (KeyOf(page->kbdKeyboardBox, u'É') == nullptr) {
    Tap(page->kbdKeyboardBox->changeViewKey);
    Tick();
  }
  Type(page, "É");
  EXPECT_EQ(Value(page), "É");
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Écluse (Val de Lone)"});
  // Comes from the hardware so that C need not be on the view now shown.
  Hardware(u"c");
  EXPECT_EQ(Value(page), "ÉC");
  TapBack(page);
  EXPECT_EQ(Value(page), "É");
  Tap(page->btnOk);
  Tick();
  ASSERT_EQ(page->step, Street);
  Tap(page->btnCancel);
  Tick();
  EXPECT_EQ(Value(page), "É") << "typed again as one character";
  EXPECT_EQ(Rows(page->ltbResult), Labels{"Écluse (Val de Lone)"});
  // Removing only the last byte would leave half a letter behind, and the text would not be empty.
  TapBack(page);
  EXPECT_EQ(Value(page), "");
  Hardware(u"é");
  EXPECT_EQ(Value(page), "É") << "a typed lower-case letter is searched in capitals";
}

// Covers characters of one, two and three bytes: "R", "É" and "€". Cutting at the last byte would
// pass only the first of these. An empty text gives an empty result.
TEST(LastCharacter, IsAWholeUtf8Character) {
  EXPECT_STREQ(LastCharacterOf("LINDMOOR").c_str(), "R");
  EXPECT_STREQ(LastCharacterOf("SAINT É").c_str(), "É");
  EXPECT_STREQ(LastCharacterOf("€").c_str(), "€");
  EXPECT_STREQ(LastCharacterOf("").c_str(), "");
}

}  // namespace
}  // namespace app_test
