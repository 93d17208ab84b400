// The next-manoeuvre panel headless on the manual clock, with synthetic taps, checked on its
// children's states: the three modes, lines needed and shown, the refresh throttle, the
// more/less taps and the text viewer at the line limit, the attachments button, the
// embedded form, and the two cases that would divide by zero.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ControlsFixture.h"
#include "app/UserControlMapInfoNext.h"
#include "app/UserControlPolivalentDataItem.h"
#include "app/UserControlSignpost.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EngineTest.h"
#include "uiengine/widgets/Label.h"

namespace app_test {
namespace {

const char kLongPlain[] =
    ":Keep to the left lane and turn left onto Harbour Road, then follow the signs for the old town "
    "centre and the market square until the second roundabout";
const char kTwoLinePlain[] = ":Turn left onto Harbour Road towards the market";
const char kLongSign[] =
    "#B12|#E45|Lindmoor Old Town Centre|Harbour and Ferry Terminal|Market Square|Station";

class MapInfoNext : public ControlsTest {
 protected:
  MapInfoNext() {
    fakes.Register(app->screens, "TPageTextViewer");
    SkinFile("pageInfoTest.xml",
             "<page id=\"pageInfoTest\"><box id=\"column\" layout=\"Vertical\" flex=\"1\">"
             "<usercontrol type=\"usercontrolMapInfoNext\" id=\"next\"/><box flex=\"1\"/></box></page>");
    ShowPage("pageInfoTest");
    next = Find<TUserControlMapInfoNext>("next");
    RunFor(1100);
  }
  // A paint more than a second after the last refresh: the panel refreshes.
  void Refresh() {
    RunFor(1001);
    Paint();
    Pump();
    Paint();
  }
  TUserControlMapInfoNext* next = nullptr;
};

TEST_F(MapInfoNext, ModesFollowTheInstructionAndTheRoadAhead) {
  const struct {
    const char* instruction;
    const char* road;
    int mode;
    bool labelShown, signShown;
    const char* labelText;
  } cases[] = {
      {"", "", TUserControlMapInfoNext::NoText, true, false, ""},
      {"", "Harbour Road", TUserControlMapInfoNext::RoadName, true, false, "Harbour Road"},
      {":Turn left", "Harbour Road", TUserControlMapInfoNext::Instruction, true, false, "Turn left"},
      {"#B12|Centre", "", TUserControlMapInfoNext::Instruction, false, true, "#B12|Centre"},
      {"", "", TUserControlMapInfoNext::NoText, true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.instruction << "' '" << c.road << "'");
    fields.Set(kCampoInstruccion, 0, c.instruction);
    fields.Set(kCampoCalleSiguiente, 0, c.road);
    Refresh();
    EXPECT_EQ(next->mode, c.mode);
    EXPECT_EQ(next->textLabel->visible, c.labelShown);
    EXPECT_EQ(next->sign->visible, c.signShown);
    EXPECT_STREQ(next->textLabel->label.c_str(), c.labelText);
    EXPECT_STREQ(next->viewerTitle.c_str(), "text");
  }
  EXPECT_FALSE(next->moreButton->visible);
  EXPECT_FALSE(next->lessButton->visible);
  EXPECT_FALSE(next->moreLessBox->visible);
}

TEST_F(MapInfoNext, ARoadNameThatDoesNotFitTakesASecondLineOnATap) {
  fields.Set(kCampoCalleSiguiente, 0, "Harbour Road");
  Refresh();
  EXPECT_EQ(next->neededLines, 1);
  EXPECT_FALSE(next->moreButton->visible);

  fields.Set(kCampoCalleSiguiente, 0, "Lindmoor Old Town Harbour and Ferry Terminal Approach Road");
  Refresh();
  EXPECT_EQ(next->neededLines, 2);
  EXPECT_EQ(next->shownLines, 1);
  EXPECT_EQ(next->textLabel->maxLines, 1);
  EXPECT_TRUE(next->moreButton->visible);
  int oneLine = next->height;
  Tap(next);
  EXPECT_EQ(next->shownLines, 2);
  EXPECT_EQ(next->textLabel->maxLines, 2);
  EXPECT_FALSE(next->moreButton->visible);
  EXPECT_GT(next->height, oneLine) << "the panel grew for the second line";
  Tap(next);
  EXPECT_EQ(next->shownLines, 1) << "a tap at the limit collapses";
}

// The refresh runs at most once a second of paint time; a tap refreshes at once.
TEST_F(MapInfoNext, RefreshesAtMostOnceASecondButATapRefreshesAtOnce) {
  fields.Set(kCampoCalleSiguiente, 0, "Harbour Road");
  Refresh();
  ASSERT_STREQ(next->textLabel->label.c_str(), "Harbour Road");
  fields.Set(kCampoCalleSiguiente, 0, "Mill Lane");
  RunFor(500);
  Paint();
  EXPECT_STREQ(next->textLabel->label.c_str(), "Harbour Road");
  RunFor(501);
  Paint();
  EXPECT_STREQ(next->textLabel->label.c_str(), "Mill Lane");
  fields.Set(kCampoCalleSiguiente, 0, "Station Street");
  Tap(next);
  EXPECT_STREQ(next->textLabel->label.c_str(), "Station Street");
}

// Entering the instruction mode shows the line limit (3) when needed; beyond the limit a tap
// opens the whole text in the viewer and collapses the panel; the next tap shows the
// limit again.
TEST_F(MapInfoNext, AtTheLimitATapOpensTheTextViewerAndCollapses) {
  ASSERT_EQ(next->configuredLines, 3);
  fields.Set(kCampoInstruccion, 0, kLongPlain);
  Refresh();
  EXPECT_EQ(next->lineLimit, 3);
  EXPECT_GT(next->neededLines, 3);
  EXPECT_EQ(next->shownLines, 3);
  EXPECT_TRUE(next->moreButton->visible);
  Tap(next);
  ASSERT_EQ(fakes.Count("TPageTextViewer"), 1);
  EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{DString("text"), DString(kLongPlain + 1), false}));
  EXPECT_EQ(next->shownLines, 1);
  EXPECT_FALSE(next->expanded);
  fakes.Last()->screen->Close(1);
  RunFor(1000);
  ASSERT_EQ(Top(), screen);
  Tap(next);
  EXPECT_EQ(next->shownLines, 3);
  EXPECT_TRUE(next->expanded);
  EXPECT_EQ(fakes.Count("TPageTextViewer"), 1);
}

TEST_F(MapInfoNext, ATextWithinTheLimitTogglesBetweenOneLineAndAll) {
  fields.Set(kCampoInstruccion, 0, kTwoLinePlain);
  Refresh();
  ASSERT_EQ(next->neededLines, 2);
  EXPECT_EQ(next->shownLines, 2) << "the limit, held to what is needed";
  EXPECT_FALSE(next->moreButton->visible);
  Tap(next);
  EXPECT_EQ(next->shownLines, 1);
  EXPECT_TRUE(next->moreButton->visible);
  Tap(next);
  EXPECT_EQ(next->shownLines, 2);
  EXPECT_EQ(fakes.Count("TPageTextViewer"), 0);
}

TEST_F(MapInfoNext, ASignNeedsLinesByItsWidthAndOpensInTheViewerAsASign) {
  fields.Set(kCampoCalleSiguiente, 0, "Harbour Road");
  Refresh();  // the label gets its width
  fields.Set(kCampoInstruccion, 0, kLongSign);
  Refresh();
  ASSERT_TRUE(next->sign->visible);
  int available = next->textLabel->width - next->textLabel->padding.left - next->textLabel->padding.right;
  ASSERT_GT(available, 0);
  int ancho = next->sign->painter.ancho;
  EXPECT_EQ(next->neededLines, (ancho + available - 1) / available);
  EXPECT_EQ(next->sign->lineCount, next->shownLines);
  if (next->neededLines > next->lineLimit) {
    Tap(next);
    ASSERT_EQ(fakes.Count("TPageTextViewer"), 1);
    EXPECT_EQ(fakes.Last()->arguments, (TScreenArguments{DString("text"), DString(kLongSign), true}));
  }
}

TEST_F(MapInfoNext, TheAttachmentsButtonFollowsTheNextRoutePointAndTheSetting) {
  TBaliza withPhoto("Harbour", TPuntoCoord());
  withPhoto.AddChild(new TAdjunto(TAdjunto::kFoto, "harbour.jpg"));
  TBaliza plain("Mill", TPuntoCoord());
  fields.Set(kCampoInstruccion, 0, ":Turn left");
  const struct {
    TElementoGPS* point;
    bool hidden;
    bool shown;
  } cases[] = {
      {&withPhoto, false, true}, {&withPhoto, true, false}, {&plain, false, false}, {nullptr, false, false}};
  for (const auto& c : cases) {
    fields.Set(kCampoPuntoRuta, 0).element = c.point;
    app->engine.config.hideAttachmentsButton = c.hidden;
    Refresh();
    EXPECT_EQ(next->attachmentsButton->visible, c.shown)
        << (c.point ? c.point->name.c_str() : "none") << " hidden " << c.hidden;
  }
}

TEST_F(MapInfoNext, ShowAttachmentsRunsCommand150OnTheElement) {
  TBaliza withPhoto("Harbour", TPuntoCoord());
  withPhoto.AddChild(new TAdjunto(TAdjunto::kFoto, "harbour.jpg"));
  fields.Set(kCampoInstruccion, 0, ":Turn left");
  fields.Set(kCampoPuntoRuta, 0).element = &withPhoto;
  Refresh();
  ASSERT_TRUE(next->attachmentsButton->visible);
  engine_test::ClearRecorded();
  Tap(next->attachmentsButton);
  auto calls = engine_test::Recorded(engine_test::CallKind::Execute);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, "150 \"-2\" -1");
  EXPECT_EQ(app->engine.viewer->datos.selectedElement, &withPhoto);

  TBaliza plain("Mill", TPuntoCoord());
  fields.Set(kCampoPuntoRuta, 0).element = &plain;
  engine_test::ClearRecorded();
  TPDAUIEngineCommand command(next->attachmentsButton, "showAttachments", 0, 0);
  next->OnEvent(command);
  EXPECT_TRUE(engine_test::Recorded(engine_test::CallKind::Execute).empty()) << "nothing to show";
  app->engine.viewer->datos.selectedElement = nullptr;
}

// In a data item the panel shows every line it needs, no buttons, and takes no taps.
TEST_F(MapInfoNext, TheEmbeddedPanelShowsEveryLineAndIgnoresTaps) {
  ShowElement(
      "<usercontrol type=\"usercontrolPolivalentDataItem\" campo=\"318\" id=\"item\" width=\"220\" "
      "height=\"120\"/>");
  auto* item = Find<TUserControlPolivalentDataItem>("item");
  ASSERT_EQ(item->children.count, 1);
  auto* panel = dynamic_cast<TUserControlMapInfoNext*>(item->children[0]);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->embedded);
  EXPECT_EQ(panel->background[StateNormal].kind, BackgroundColor);
  EXPECT_EQ(panel->background[StateNormal].alpha, 1);
  fields.Set(kCampoInstruccion, 0, kLongPlain);
  Refresh();
  EXPECT_GT(panel->neededLines, 3);
  EXPECT_EQ(panel->shownLines, panel->neededLines);
  EXPECT_FALSE(panel->moreButton->visible);
  Tap(panel);
  EXPECT_EQ(panel->shownLines, panel->neededLines);
  EXPECT_EQ(fakes.Count("TPageTextViewer"), 0);
}

// FIX: a font no renderer has measures lines of no height; a label without width leaves a
// sign no room. Each gives one line instead of a division by zero.
TEST_F(MapInfoNext, AFontWithoutRendererOrALabelWithoutWidthGiveOneLine) {
  DString fontName = next->textLabel->font.name;
  next->textLabel->font.name = "NoSuchFontAnywhere";
  fields.Set(kCampoInstruccion, 0, kLongPlain);
  Refresh();
  EXPECT_EQ(next->neededLines, 1);

  next->textLabel->font.name = fontName;
  fields.Set(kCampoInstruccion, 0, kLongSign);
  next->textLabel->width = 0;
  next->Refresh(&ui().dc);
  EXPECT_EQ(next->neededLines, 1);
  EXPECT_TRUE(next->sign->visible);
}

// FIX: a plain instruction followed by a sign keeps the mode and the lines; the sign that
// takes the label's place must still get its room.
TEST_F(MapInfoNext, ASignAfterAPlainInstructionIsLaidOut) {
  fields.Set(kCampoInstruccion, 0, ":Turn left onto Harbour Road");
  Refresh();
  ASSERT_TRUE(next->textLabel->visible);
  fields.Set(kCampoInstruccion, 0, "#B12|Centre");
  Refresh();
  ASSERT_TRUE(next->sign->visible);
  EXPECT_GT(next->sign->width, 0);
  EXPECT_GT(next->sign->height, 0);
}

TEST_F(MapInfoNext, TheLineLimitIsReadOnceWhenThePanelIsMade) {
  app->engine.config.infoPanelMaxLines = 5;
  TUserControlMapInfoNext later(app.get());
  EXPECT_EQ(later.configuredLines, 5);
  EXPECT_EQ(next->configuredLines, 3);
}

}  // namespace
}  // namespace app_test
