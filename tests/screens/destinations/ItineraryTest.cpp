// The itinerary page: rows with their legs, the buttons, moves, deletes, adding, errors
// from the engine, the 2000 ms refill, "zoom" and "go".
#include <gtest/gtest.h>

#include "DestinationsFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"
#include "platform/engine/WorldTest.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageMenuItinerary.h"
#include "support/WriteLimit.h"
#include "uiengine/elements/Repeater.h"
#include "uiengine/widgets/VScrollBar.h"

namespace app_test {
namespace {

// Drives the itinerary page by taps, direct commands and elapsed time, then compares three views
// of the same list: the rows in the page's repeater, the engine's list from Itinerary() and the
// copy read back with Stored(). A test that needs its own stops sets them with SetList before it
// opens the page; the others work on Town Hall, Old Mill and Harbour View. The page rebuilds its
// rows while it is open, so the helpers look up a row's elements by index at each use. After a tap
// they let time run, so that the page has reacted before anything is checked.
class ItineraryTest : public DestinationsTest {
 protected:
  TPageMenuItinerary* OpenItinerary() {
    return Open<TPageMenuItinerary>("TPageMenuItinerary", {1}, "itineraryEnd");
  }
  // The same ids occur in each row, so the search starts at the row's own box and not at the page.
  // Null means that the child is no box or has no such element; the row index itself is not
  // checked and must be below children.count.
  static TPDAUIEngineElement* InRow(TPageMenuItinerary* page, int row, const char* id) {
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(page->rptRepeater->children[row]);
    return box != nullptr ? box->FindElementById(id, false) : nullptr;
  }
  // Gives one text per row, in row order. The result of InRow is used unchecked, so the id must
  // exist in each row.
  static std::vector<std::string> Texts(TPageMenuItinerary* page, const char* id) {
    std::vector<std::string> texts;
    for (int i = 0; i < page->rptRepeater->children.count; i++)
      texts.push_back(InRow(page, i, id)->label.c_str());
    return texts;
  }
  // A tap on the row's texts, as the user selects it.
  void SelectRow(TPageMenuItinerary* page, int row) {
    Tap(InRow(page, row, "lblElementTitle"));
    RunFor(100);
  }
  // Takes the id of the button, "btnMoveUp" or "btnMoveDown", and the index the row has before the
  // move.
  void Move(TPageMenuItinerary* page, int row, const char* which) {
    Tap(InRow(page, row, which));
    RunFor(300);
  }
  // Presses the remove button, which needs a selected row, and answers the question that appears.
  // Null means that no message box came up. The box has been closed by the time it is returned, so
  // callers only compare the pointer with null.
  TPageMessageBox* AnswerDelete(TPageMenuItinerary* page, int answer) {
    Tap(page->btnRemove);
    RunFor(300);
    auto* box = TopAs<TPageMessageBox>();
    if (box == nullptr) return nullptr;
    // The answer goes both into the box's field and into the result it closes with, so that the
    // two agree whichever the page reads.
    box->answer = answer;
    box->Close(static_cast<uint8_t>(answer));
    RunFor(300);
    return box;
  }
  // Copies the names out, so a result stays valid when the list changes afterwards.
  static std::vector<std::string> Names(const TListaGeoCodes& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count; i++) names.push_back(list[i]->name.c_str());
    return names;
  }
};

TEST_F(ItineraryTest, RowsShowTheLegOfEachState) {
  // State 0 is a leg that was worked out: it shows distance and time as hours and minutes. 77
  // seconds hold one full minute, hence "0:01".
  TGeoCode reached = Place("Town Hall", "Lindmoor", "Market Square", 1);
  reached.estadoTramo = 0;
  reached.distancia = 850;
  reached.segundosTramo = 77;
  // House number -1 adds no number, and with an empty street the second line falls back to
  // nombrePunto, "Lighthouse". State -1 shows the distance behind "No road", 1234 rounded to 1.2
  // km, and no time.
  TGeoCode unreachable = Place("Island", "", "", -1);
  unreachable.nombrePunto = "Lighthouse";
  unreachable.estadoTramo = -1;
  unreachable.distancia = 1234;
  // State -2 is a leg not worked out yet, so neither distance nor time is shown. House number 0 is
  // left out too: "Quay", not "Quay, 0".
  TGeoCode pending = Place("Harbour View", "Lindmoor", "Quay", 0);
  pending.estadoTramo = -2;
  TGeoCode home = Place("Somewhere", "Lindmoor", "Mill Road", 46);
  // A place of this kind is titled "Home", without its position or its own name, and carries an
  // image. Its 3720 seconds are 62 minutes, shown as 1:02.
  home.kind = kGeoCasa;
  home.estadoTramo = 0;
  home.distancia = 12400;
  home.segundosTramo = 3720;
  SetList(Itinerary(), {reached, unreachable, pending, home});
  TPageMenuItinerary* page = OpenItinerary();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Texts(page, "lblElementTitle"), (std::vector<std::string>{"1 Town Hall Lindmoor", "2 Island",
                                                                      "3 Harbour View Lindmoor", "Home"}));
  EXPECT_EQ(Texts(page, "lblElementDescription"),
            (std::vector<std::string>{"Market Square, 1", "Lighthouse", "Quay", "Mill Road, 46"}));
  EXPECT_EQ(
      Texts(page, "lblElementDistance"),
      (std::vector<std::string>{"850 m, 0:01", "No road: 1.2 km", "Not worked out yet", "12.4 km, 1:02"}));
  EXPECT_NE(InRow(page, 3, "lblElementTitle")->image, nullptr);
}

// A text longer than its row ends within its own box: nothing of it is drawn between the
// box and the move buttons beside it.
TEST_F(ItineraryTest, LongTextsStopShortOfTheMoveButtons) {
  TGeoCode stop = Place("Harbour View Lookout and Parking", "Lindmoor", "Quay of the Old Harbour", 120);
  stop.estadoTramo = 0;
  stop.distancia = 2200;
  stop.segundosTramo = 190;
  SetList(Itinerary(), {stop, stop});
  TPageMenuItinerary* page = OpenItinerary();
  ASSERT_NE(page, nullptr);
  // Forces a full repaint, so the pixels read below come from the rows as they are laid out now.
  ui().Invalidate(1);
  Pump();
  for (int row = 0; row < 2; row++) {
    TRectIG texts = InRow(page, row, "boxElementTexts")->GetScreenRect();
    TRectIG button = InRow(page, row, "btnMoveUp")->GetScreenRect();
    // There must be a gap between the two boxes. Without one the loop below would visit no pixel
    // and the count would be 0 whatever was drawn.
    ASSERT_GT(button.left, texts.right) << row;
    // The background is sampled inside the gap, so the check depends on no particular skin colour.
    // Each pixel of the gap that differs from it counts as ink.
    const uint32_t ground = display->Pixel(texts.right, button.top);
    int inked = 0;
    for (int y = texts.top; y < texts.bottom; y++)
      for (int x = texts.right; x < button.left; x++) inked += display->Pixel(x, y) != ground;
    EXPECT_EQ(inked, 0) << "row " << row;
  }
}

TEST_F(ItineraryTest, ButtonsFollowTheRowsAndTheSelection) {
  // With no stops there is nothing to follow, delete or zoom to, so of these four buttons only
  // "add" is enabled.
  Itinerary().Vacia();
  TPageMenuItinerary* page = OpenItinerary();
  EXPECT_TRUE(page->btnAdd->enabled);
  EXPECT_FALSE(page->btnGo->enabled);
  EXPECT_FALSE(page->btnRemove->enabled);
  EXPECT_FALSE(page->btnZoom->enabled);
  Tap(page->btnCancel);
  EXPECT_EQ(Closed(page), 0);

  // Go and zoom need only some rows, while remove also needs a selected one and stays disabled
  // until SelectRow.
  SetList(Itinerary(), {Place("A", "", "", -1), Place("B", "", "", -1), Place("C", "", "", -1)});
  page = OpenItinerary();
  EXPECT_TRUE(page->btnGo->enabled);
  EXPECT_TRUE(page->btnZoom->enabled);
  EXPECT_FALSE(page->btnRemove->enabled);
  SelectRow(page, 1);
  EXPECT_TRUE(page->btnRemove->enabled);
  // The first row has no neighbour above and the last none below; the middle row can go both ways.
  const bool up[] = {false, true, true}, down[] = {true, true, false};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(InRow(page, i, "btnMoveUp")->enabled, up[i]) << i;
    EXPECT_EQ(InRow(page, i, "btnMoveDown")->enabled, down[i]) << i;
  }
}

TEST_F(ItineraryTest, MovesSwapSaveAndSelectTheMovedRow) {
  TPageMenuItinerary* page = OpenItinerary();
  ASSERT_EQ(Names(Itinerary()), (std::vector<std::string>{"Town Hall", "Old Mill", "Harbour View"}));
  // Swaps rows 0 and 1. The selection follows the moved stop, so Town Hall is selected at its new
  // index 1.
  Move(page, 0, "btnMoveDown");
  EXPECT_EQ(Names(Itinerary()), (std::vector<std::string>{"Old Mill", "Town Hall", "Harbour View"}));
  EXPECT_EQ(page->rptRepeater->GetSelectedIndex(), 1);
  // Town Hall has moved to index 1, so moving row 2 up swaps it with Harbour View and leaves
  // Harbour View selected at index 1.
  Move(page, 2, "btnMoveUp");
  EXPECT_EQ(Names(Itinerary()), (std::vector<std::string>{"Old Mill", "Harbour View", "Town Hall"}));
  // The file must hold the new order already while the page is still open, not only once it
  // closes.
  EXPECT_EQ(Names(Stored(world::kItineraryFile)), Names(Itinerary()));
  EXPECT_EQ(page->rptRepeater->GetSelectedIndex(), 1);
  EXPECT_NE(Itinerary()[0]->estadoTramo, -2);  // worked out again after the edit
}

TEST_F(ItineraryTest, StaleTagMovesNothing) {
  TPageMenuItinerary* page = OpenItinerary();
  // The stored bytes are compared as well as the names, so a save that altered anything else in
  // the file would show.
  const std::string before = StoredBytes(world::kItineraryFile);
  TPDAUIEngineElement* button = InRow(page, 0, "btnMoveUp");
  // With three rows, 7 and -1 lie outside the list and 3 is the first index past its end. 0 is a
  // valid row, but "moveUp" has no row above it to swap with.
  for (int tag : {7, -1, 3, 0}) {
    for (const char* event : {"moveUp", "moveDown"}) {
      if (tag == 0 && std::string(event) == "moveDown") continue;  // a real move
      // The row to move is taken from the sender's userValue. The commands go straight to OnEvent,
      // so one button can carry any tag and send either event, whether or not a tap on it would do
      // so.
      button->userValue = tag;
      TPDAUIEngineCommand command(button, event);
      page->OnEvent(command);
    }
  }
  Tick();
  EXPECT_EQ(Names(Itinerary()), (std::vector<std::string>{"Town Hall", "Old Mill", "Harbour View"}));
  EXPECT_EQ(StoredBytes(world::kItineraryFile), before);
}

TEST_F(ItineraryTest, DeleteAnsweredNoChangesNothingAndYesRemovesTheRow) {
  TPageMenuItinerary* page = OpenItinerary();
  SelectRow(page, 1);
  ASSERT_NE(AnswerDelete(page, MessageBoxAnswerNo), nullptr);
  EXPECT_EQ(Itinerary().count, 3);
  EXPECT_EQ(page->rptRepeater->children.count, 3);
  // Selects the row again, since the remove button works only with a selection and this step
  // should not rest on what the "no" answer left.
  SelectRow(page, 1);
  ASSERT_NE(AnswerDelete(page, MessageBoxAnswerYes), nullptr);
  EXPECT_EQ(Names(Itinerary()), (std::vector<std::string>{"Town Hall", "Harbour View"}));
  EXPECT_EQ(Names(Stored(world::kItineraryFile)), Names(Itinerary()));
  EXPECT_EQ(page->rptRepeater->children.count, 2);
  // Index 1 stays selected and now means Harbour View, which moved up into the place of the
  // removed Old Mill.
  EXPECT_EQ(page->rptRepeater->GetSelectedIndex(), 1);
}

TEST_F(ItineraryTest, SaveAndRefreshErrorsAreShownAndTheRowsStay) {
  TPageMenuItinerary* page = OpenItinerary();
  const std::vector<std::string> rows = Texts(page, "lblElementTitle");
  {
    // Makes the save that follows the move fail. The limit ends with this block, so it covers the
    // move and nothing after it.
    testing_support::ScopedWriteLimit full(16);
    Move(page, 0, "btnMoveDown");
  }
  auto* box = TopAs<TPageMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(std::string(box->text.c_str()).find("itinerary.txt"), std::string::npos) << box->text.c_str();
  EXPECT_STREQ(box->caption.c_str(), "Itinerary");
  // The failed save must leave the shown order as it was before the move.
  EXPECT_EQ(Texts(page, "lblElementTitle"), rows);
  box->Close(1);
  RunFor(300);

  // Here the refresh after the delete is what fails: the engine has no map to work out the legs
  // on.
  engine_test::SetRoutableMap(app->engine, false);
  SelectRow(page, 0);
  ASSERT_NE(AnswerDelete(page, MessageBoxAnswerYes), nullptr);
  box = TopAs<TPageMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->text.c_str(), "No routable map is loaded");
  // Although the delete was confirmed, the page still shows all its former rows, the removed one
  // included.
  EXPECT_EQ(Texts(page, "lblElementTitle"), rows);
  engine_test::SetRoutableMap(app->engine, true);
}

// The page saves nothing on an add; the engine writes the changed itinerary when it is
// refreshed, so the stop is kept for the next start.
TEST_F(ItineraryTest, AddAppendsTheChosenPlaceAndTheEngineKeepsIt) {
  TPageMenuItinerary* page = OpenItinerary();
  Tap(page->btnAdd);
  RunFor(300);
  auto* chooser = TopAs<TPageChooseLocation>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->hideCurrentEntries, 1);
  EXPECT_EQ(chooser->purpose, 0);
  // The chooser is not operated; the test fills in its result and closes it with 1, as a finished
  // choice would. The coordinates matter, because the engine works out a leg to this stop
  // afterwards.
  chooser->chosenPlace = Place("Gym", "Lindmoor", "Bridge Street", 24, 45.0250537, 6.0699891);
  chooser->Close(1);
  RunFor(300);
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(Names(Itinerary()).back(), "Gym");
  // The new stop comes after the three existing ones, so it has index 3, and the page selects it.
  EXPECT_EQ(page->rptRepeater->GetSelectedIndex(), 3);
  // State 0 means that the leg to the new stop was worked out as part of adding it.
  EXPECT_EQ(Itinerary()[3]->estadoTramo, 0);
  for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
    EXPECT_NE(call.name, "SaveMyDestinations");
  EXPECT_EQ(Names(Stored(world::kItineraryFile)).back(), "Gym");
}

TEST_F(ItineraryTest, TimerRefillKeepsSelectionAndScroll) {
  std::vector<TGeoCode> many;
  // Enough rows to overflow the page, so that it has a scroll bar with room to move.
  for (int i = 0; i < 14; i++)
    many.push_back(Place(("Stop " + std::to_string(i)).c_str(), "Lindmoor", "Ring Road", i));
  SetList(Itinerary(), many);
  TPageMenuItinerary* page = OpenItinerary();
  TPDAUIEngineElementVScrollBar* bar = page->rptRepeater->scrollBar;
  ASSERT_NE(bar, nullptr);
  // The row is selected before the bar is moved, so the scroll position kept below is the one set
  // last.
  page->rptRepeater->SetSelectedIndex(9);
  bar->SetScrollPosition(bar->position + 120);
  const int scroll = bar->position;
  ASSERT_GT(scroll, 0);
  // Kept only to compare addresses; the refill replaces the row, so the pointer must not be
  // followed afterwards.
  TPDAUIEngineElement* firstRow = page->rptRepeater->children[0];
  // The engine's place is changed behind the page's back. Only a refill can bring the new name
  // onto the screen.
  Itinerary()[0]->name = "Renamed meanwhile";
  // Slightly more than the 2000 ms period, so the timer comes due once.
  RunFor(2100);
  EXPECT_NE(page->rptRepeater->children[0], firstRow);  // filled again
  EXPECT_STREQ(InRow(page, 0, "lblElementTitle")->label.c_str(), "1 Renamed meanwhile Lindmoor");
  EXPECT_EQ(page->rptRepeater->GetSelectedIndex(), 9);
  EXPECT_EQ(page->rptRepeater->scrollBar->position, scroll);
}

TEST_F(ItineraryTest, ZoomShowsACopyThatNothingPointsAtOnceClosed) {
  TPageMenuItinerary* page = OpenItinerary();
  SelectRow(page, 1);
  Tap(page->btnZoom);
  RunFor(300);
  // The viewer holds a plain pointer to what it highlights, so whoever deletes that element has to
  // clear the pointer too.
  TElementoGPS* selected = app->engine.viewer->datos.selectedElement;
  ASSERT_NE(selected, nullptr);
  EXPECT_NE(selected, Itinerary()[1]);  // a copy
  EXPECT_STREQ(selected->GetName().c_str(), "Old Mill");
  RunFor(500);  // the show-in-map page paints the copy
  ui().CloseAllPagesToRoot();
  RunFor(500);
  EXPECT_EQ(Top(), root);
  // With the pages gone the copy has no further use, and a pointer left here would be followed at
  // the next paint.
  EXPECT_EQ(app->engine.viewer->datos.selectedElement, nullptr);
}

TEST_F(ItineraryTest, CommandOpensThePreparedItineraryAndGoFollowsIt) {
  app->ExecuteCommand(cmdShowItinerary, nullptr, -1);
  RunFor(300);
  TPageMenuItinerary* page = nullptr;
  // The itinerary page may lie anywhere in the stack, so the pages are searched from the bottom;
  // the top page is only the fallback.
  for (int i = 0; i < ui().pages.count && page == nullptr; i++)
    page = dynamic_cast<TPageMenuItinerary*>(ui().pages[i]);
  if (page == nullptr) page = TopAs<TPageMenuItinerary>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->listType, 1);
  EXPECT_NE(Itinerary()[0]->estadoTramo, -2);  // prepared before it opened
  EXPECT_EQ(Texts(page, "lblElementDistance")[0].find("Not worked out"), std::string::npos);
  Tap(page->btnGo);
  RunFor(500);
  EXPECT_EQ(Top(), root);
  // Following the itinerary is checked twice: by the call the engine recorded, and by the route
  // the simulated drive is on at this moment.
  auto calls = engine_test::RecordedLines(engine_test::CallKind::Call);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Moving_Map_Goto_Itinerary"), calls.end());
  world::DriveState s = app->engine.Mundo().motor.drive().At(GetTickCountAdv());
  ASSERT_NE(s.route, nullptr);
  EXPECT_EQ(s.route->name, "Itinerary");
  // The route must run through to the last stop, index 2, and not end at the first. The tolerance
  // is there because its last point need not fall exactly on the place.
  EXPECT_LT(s.route->v.back().coord.Distancia(Itinerary()[2]->coord), 60.0);
}

// Without the map the legs cannot be prepared, so the command ends in a message box.
TEST_F(ItineraryTest, WithoutTheRoutableMapTheCommandWarnsInstead) {
  engine_test::SetRoutableMap(app->engine, false);
  app->ExecuteCommand(cmdShowItinerary, nullptr, -1);
  RunFor(300);
  EXPECT_NE(TopAs<TPageMessageBox>(), nullptr);
  engine_test::SetRoutableMap(app->engine, true);
}

}  // namespace
}  // namespace app_test
