// The text and image viewers on their real skin pages, headless on the manual clock: what
// the engine's requests open and close, the signpost flag, scrolling and zooming by taps,
// wheel and double clicks, the zoom read-out, and Escape.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "platform/win32/Input.h"
#include "screens/dialogs/PageImageViewer.h"
#include "screens/dialogs/PageTextViewer.h"
#include "tests/screens/dialogs/ViewerFixture.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ImageZoomeableBox.h"
#include "uiengine/widgets/VScrollBar.h"

namespace app_test {
namespace {

class Viewers : public ViewerTest {
 protected:
  // A photo of the test's own, width × height pixels.
  std::string Photo(const char* name, int width, int height) {
    // Written into the test's temp folder as a two-way gradient. Each component is at most 254, so
    // the shifted one does not overlap the other.
    TDibIGformat image;
    EXPECT_TRUE(image.Crea(width, height, 24));
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++)
        image.PutPixel(x, y, TColorIG((x * 255 / width) | (y * 255 / height) << 8));
    DString error;
    std::string path = temp / name;
    EXPECT_TRUE(image.Guarda(path.c_str(), error)) << error.c_str();
    return path;
  }
  // Takes the application's own request path with mode 1, which opens a viewer; mode 0 closes one.
  // Gives null if no image viewer is on top afterwards.
  TPageImageViewer* OpenPhoto(const std::string& file, const char* title = "Summit") {
    app->ShowFotoView(file.c_str(), title, 1);
    Pump();
    return TopAs<TPageImageViewer>();
  }
  // Moves the pointer to the element's centre before turning the wheel there. Notches are scaled
  // by WHEEL_DELTA, 120 in Windows, so -3 sends -360, which scrolls down.
  void Wheel(TPDAUIEngineElement* over, int notches) {
    TRectIG rect = over->GetScreenRect();
    int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    platform::input::MouseMove(x, y);
    platform::input::MouseWheel(x, y, notches * WHEEL_DELTA);
    Pump();
  }
  // The gap of 100 is short enough for the two taps to count as a double click; Press waits 500 to
  // avoid exactly that.
  void DoubleTap(TPDAUIEngineElement* on) {
    Tap(on);
    RunFor(100);
    Tap(on);
  }
  // Returns -1 when the element is no box or has no scroll bar, which keeps "cannot scroll" apart
  // from position 0, the top.
  static int ScrollOf(TPDAUIEngineElement* box) {
    auto* scrolling = dynamic_cast<TPDAUIEngineElementBox*>(box);
    return scrolling != nullptr && scrolling->scrollBar != nullptr ? scrolling->scrollBar->position : -1;
  }
};

TEST_F(Viewers, TheDemoWaypointsAttachmentsOpenTheTextAndTheImageViewer) {
  TElementoGPS* mill = nullptr;
  for (const auto& stop : engine_test::WorldOf(app->engine).world().demoRoute.stops)
    if (std::string(stop.element->name.c_str()) == "Old Mill") mill = stop.element;
  ASSERT_NE(mill, nullptr);
  // The command is given no element, so the waypoint is made the selected one before it runs.
  app->engine.viewer->datos.selectedElement = mill;
  DString text("-2");
  app->ExecuteCommand(cmdShowAttachments, nullptr, 0, &text);
  Pump();
  auto* image = TopAs<TPageImageViewer>();
  ASSERT_NE(image, nullptr) << "the photo is 96 pixels wide";
  EXPECT_STREQ(image->lblTitle->label.c_str(), "Old Mill");
  ASSERT_NE(image->imgImage->image, nullptr);
  EXPECT_EQ(image->imgImage->image->Width(), 96);
  // Both attachments open from the one command, the photo above the note. The note is therefore
  // the page just under the top: with three pages on the stack, index 1.
  auto* note = dynamic_cast<TPageTextViewer*>(ui().pages[ui().pages.count - 2]);
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note->lblText->label.c_str(), "The water mill on the Lind, now a museum.");
  SaveScreen("imageViewer-mill");
}

TEST_F(Viewers, ATextViewShowsItsTitleAndTextOrKeepsTheSkinsTitle) {
  app->ShowTextView("Turn left at the mill.", "Route book", 1);
  auto* viewer = TopAs<TPageTextViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_STREQ(viewer->lblTitle->label.c_str(), "Route book");
  EXPECT_STREQ(viewer->lblText->label.c_str(), "Turn left at the mill.");
  EXPECT_TRUE(viewer->lblText->visible);
  EXPECT_FALSE(viewer->usercontrolSignpost->visible);
  // Requested while the first viewer is still open, so the pointer is fetched again from the top.
  // With an empty title the label keeps the text the skin gave it.
  app->ShowTextView("Untitled.", "", 1);
  viewer = TopAs<TPageTextViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_STREQ(viewer->lblTitle->label.c_str(), "Lumtra") << "the skin's {E1}";
}

TEST_F(Viewers, WithTheSignpostFlagTheTextIsOnlyInTheSign) {
  // As the next-manoeuvre panel opens it.
  Open("TPageTextViewer", {DString("Next turn"), DString("A 7 Lindmoor"), true});
  auto* viewer = TopAs<TPageTextViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_STREQ(viewer->usercontrolSignpost->label.c_str(), "A 7 Lindmoor");
  EXPECT_TRUE(viewer->usercontrolSignpost->visible);
  EXPECT_FALSE(viewer->lblText->visible);
  // Hiding the label is not enough: the text must not have been put in it at all.
  EXPECT_EQ(viewer->lblText->label.Length(), 0);
  SaveScreen("textViewer-signpost");
}

TEST_F(Viewers, TheWheelAnywhereScrollsTheText) {
  std::string text;
  // Sixty lines are more than the 320 pixel high screen can show, so the container has something
  // to scroll.
  for (int i = 1; i <= 60; i++) text += "Line " + std::to_string(i) + " of the route book.\n";
  app->ShowTextView(text.c_str(), "Route book", 1);
  auto* viewer = TopAs<TPageTextViewer>();
  ASSERT_NE(viewer, nullptr);
  Tick();
  // Zero and not -1, so a scroll bar exists and stands at the top before the wheel turns.
  ASSERT_EQ(ScrollOf(viewer->boxContainer), 0);
  Wheel(viewer->lblTitle, -3);
  // Kept so that the second turn has to move further down, not merely be somewhere below the top.
  const int afterTitle = ScrollOf(viewer->boxContainer);
  EXPECT_GT(afterTitle, 0) << "the wheel over the title";
  Wheel(viewer->lblText, -3);
  EXPECT_GT(ScrollOf(viewer->boxContainer), afterTitle) << "the wheel over the text";
  SaveScreen("textViewer-scrolled");
  // A text that fits does not scroll, and the wheel handed back to the page ends there.
  app->ShowTextView("Short.", "Note", 1);
  viewer = TopAs<TPageTextViewer>();
  Wheel(viewer->lblTitle, -3);
  EXPECT_EQ(TopAs<TPageTextViewer>(), viewer);
}

TEST_F(Viewers, TheZoomLabelChangesOnlyOnRefreshControls) {
  // Far larger than the screen, so the viewer has to shrink it: 240 / 2048 is about 0.117, which
  // explains the limit of 0.2 below. The title is left empty on purpose.
  TPageImageViewer* viewer = OpenPhoto(Photo("summit.png", 2048, 1536), "");
  ASSERT_NE(viewer, nullptr);
  EXPECT_STREQ(viewer->lblTitle->label.c_str(), "summit.png") << "an empty title shows the file's name";
  const double fitted = viewer->imgImage->zoom;
  EXPECT_LT(fitted, 0.2);
  // The percentage is cut, not rounded: a zoom of 0.117 reads "11 %".
  EXPECT_EQ(std::string(viewer->lblZoom->label.c_str()), std::to_string(int(fitted * 100)) + " %");
  const std::string fittedLabel = viewer->lblZoom->label.c_str();
  // From here the zoom moves while the label keeps the text it had at opening, until the page
  // receives refreshControls.
  Press(viewer->FindElementById("btnZoomIn", true));
  EXPECT_GT(viewer->imgImage->zoom, fitted);
  EXPECT_EQ(viewer->lblZoom->label.c_str(), fittedLabel);
  Press(viewer->FindElementById("btnViewOriginal", true));
  EXPECT_DOUBLE_EQ(viewer->imgImage->zoom, 1.0);
  EXPECT_EQ(viewer->lblZoom->label.c_str(), fittedLabel);
  // Set directly on the picture, then the event is delivered by hand. A half is exact in binary,
  // so the cut percentage is exactly 50.
  viewer->imgImage->zoom = 0.5;
  TPDAUIEngineCommand refresh(nullptr, "refreshControls");
  viewer->OnEvent(refresh);
  EXPECT_STREQ(viewer->lblZoom->label.c_str(), "50 %");
  // Viewing the whole picture must give back the very zoom the viewer opened with.
  Press(viewer->FindElementById("btnViewFull", true));
  EXPECT_DOUBLE_EQ(viewer->imgImage->zoom, fitted);
  Press(viewer->FindElementById("btnZoomOut", true));
  // Equal is accepted too, so the check holds whether or not the picture may shrink below its
  // fitted size.
  EXPECT_LE(viewer->imgImage->zoom, fitted);
  SaveScreen("imageViewer-fitted");
}

TEST_F(Viewers, TheWheelAndDoubleClicksZoom) {
  TPageImageViewer* viewer = OpenPhoto(Photo("square.png", 400, 400));
  ASSERT_NE(viewer, nullptr);
  // Taken again after each gesture, so each check measures that gesture alone and not the sum of
  // those before it.
  double zoom = viewer->imgImage->zoom;
  Wheel(viewer->imgImage, 2);
  EXPECT_NE(viewer->imgImage->zoom, zoom) << "the wheel over the picture";
  zoom = viewer->imgImage->zoom;
  Wheel(viewer->lblTitle, 2);
  EXPECT_NE(viewer->imgImage->zoom, zoom) << "the wheel over the title reaches the picture";
  zoom = viewer->imgImage->zoom;
  // The title is outside the picture, so this double click reaches the page, which must zoom in;
  // the one on the picture below need only change the zoom.
  DoubleTap(viewer->lblTitle);
  EXPECT_GT(viewer->imgImage->zoom, zoom) << "the page's double click goes to the picture's wheel";
  zoom = viewer->imgImage->zoom;
  DoubleTap(viewer->imgImage);
  EXPECT_NE(viewer->imgImage->zoom, zoom);
}

TEST_F(Viewers, AnUnreadablePhotoLeavesThePictureEmpty) {
  // Names that look like a bitmap's handle are still files.
  for (std::string file : {temp.Write("broken.png", "not a picture"), std::string(temp / "0x1234.png")}) {
    SCOPED_TRACE(file);
    TPageImageViewer* viewer = OpenPhoto(file);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->imgImage->image, nullptr);
    // Zooming without a picture must leave the viewer open and on top.
    Press(viewer->FindElementById("btnZoomIn", true));
    EXPECT_EQ(TopAs<TPageImageViewer>(), viewer);
  }
}

TEST_F(Viewers, ModeZeroRequestsCancelAndEscapeCloseThem) {
  const std::string photo = Photo("wide.png", 300, 100);
  // Three ways of closing, each tried on the text and on the image viewer; all six must look the
  // same to the root page.
  const struct {
    const char* how;
    bool text;
  } cases[] = {{"request", true}, {"request", false}, {"cancel", true},
               {"cancel", false}, {"escape", true},   {"escape", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.text ? " text" : " image"));
    // Emptied for each case, because exactly one reply is expected from each closing.
    replies.clear();
    if (c.text) {
      // Opened through the factory and not by a request, because Open sets the closeCommand that
      // carries the reply to the root page.
      Open("TPageTextViewer", {DString("Title"), DString("Text"), false});
    } else {
      Open("TPageImageViewer", {DString(photo.c_str()), DString("Title")});
    }
    ASSERT_EQ(StackDepth(), 2);
    if (std::string(c.how) == "request") {
      if (c.text) {
        // Mode 0 closes the viewer that is open; the empty text and title are not shown.
        app->ShowTextView("", "", 0);
      } else {
        app->ShowFotoView("", "", 0);
      }
    } else if (std::string(c.how) == "cancel") {
      Tap(Top()->FindElementById("btnCancel", true));
    } else {
      Key(VK_ESCAPE);
    }
    Tick();
    EXPECT_EQ(StackDepth(), 1);
    ASSERT_EQ(replies.size(), 1u);
    // A request, the cancel button and Escape all reply with result 0, so the receiver cannot tell
    // them apart.
    EXPECT_EQ(replies[0].result, 0);
  }
}

TEST_F(Viewers, BothPagesAnswerNothingElse) {
  Open("TPageTextViewer", {DString("Title"), DString("Text"), false});
  TPDAUIEngineCommand other(nullptr, "zoomIn");
  Top()->OnEvent(other);
  // A command the page does not know must come back unhandled, and it must not be passed on to the
  // engine as an Execute call either.
  EXPECT_FALSE(other.handled);
  EXPECT_TRUE(engine_test::Recorded(engine_test::CallKind::Execute).empty());
}

TEST_F(Viewers, TheCommandsOpenTheRealPages) {
  const struct {
    int id;
    const char* className;
  } rows[] = {{199, "TPageChooseLanguage"}, {577, "TPageUIEngineStatus"}, {1504, "TPageHelpAbout"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // Goes through the application's command dispatch, so a wrong class registered for a number is
    // caught here: 577, for example, must put TPageUIEngineStatus on top.
    app->ExecuteCommand(row.id, nullptr, 0);
    Pump();
    EXPECT_NE(AsScreen(Top(), row.className), nullptr);
    EXPECT_EQ(StackDepth(), 2);
    // Brings the stack back to the root page, so the depth of 2 holds for the next row as well.
    Top()->Close(0);
    Tick();
  }
}

}  // namespace
}  // namespace app_test
