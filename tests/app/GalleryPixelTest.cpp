// What the gallery shows, checked on the painted screen at both scales: the button draws
// the skin's images, images are never stretched past their source, elements paint inside
// their own rectangles, rich-text runs stack inside their label, a marquee's text reaches
// its right edge, and rounded looks leave the page's colour at their corners.
#include <algorithm>
#include <string>

#include "GalleryFixture.h"
#include "platform/engine/DibIGformat.h"
#include "uiengine/widgets/ImageAnimatedBox.h"
#include "uiengine/widgets/ImageList.h"
#include "uiengine/widgets/SliderLabel.h"

namespace app_test {
namespace {

constexpr uint32_t kPageColour = 0xECEFF1;

class GalleryPixels : public GalleryTest {
 protected:
  // A pixel of one of the skin's images, 0x00RRGGBB.
  uint32_t SkinPixel(const char* image, int x, int y) {
    TDibIGformat picture;
    DString error;
    std::string path = std::string(LUMTRA_BINARY_DIR) + "/symbols/skins/default/" + image + ".png";
    EXPECT_TRUE(picture.Lee(path.c_str(), error)) << error.c_str();
    TColorIG c = picture.GetPixel(x, y);
    return (uint32_t(c.R()) << 16) | (uint32_t(c.G()) << 8) | c.B();
  }
  // The box around every pixel of `area` that differs between two paints, the second made
  // after `change`; empty when nothing differs.
  template <class Change>
  TRectIG Difference(const TRectIG& area, Change change) {
    session->PaintNow();
    std::vector<uint32_t> before;
    for (int y = area.top; y < area.bottom; y++)
      for (int x = area.left; x < area.right; x++) before.push_back(session->Pixel(x, y));
    change();
    session->PaintNow();
    TRectIG box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
    size_t i = 0;
    for (int y = area.top; y < area.bottom; y++)
      for (int x = area.left; x < area.right; x++)
        if (session->Pixel(x, y) != before[i++]) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box.left == INT32_MAX ? TRectIG() : box;
  }
  TRectIG Screen() const {
    return TRectIG(0, 0, session->Engine().skin.width, session->Engine().skin.height);
  }
};

TEST_P(GalleryPixels, TheButtonShowsTheSkinsImagesNormalAndPressed) {
  TPDAUIEngineElement* button = Element("btnGallery");
  Show(button);
  TRectIG r = Where(button);
  // Left of the caption, in the middle rows of the nine-slice: the face of the image.
  int x = r.left + 6, y = (r.top + r.bottom) / 2;
  session->PaintNow();
  EXPECT_EQ(session->Pixel(x, y), SkinPixel("buttonNormal", 6, 20));
  session->Down(x, y);
  session->PaintNow();
  EXPECT_EQ(session->Pixel(x, y), SkinPixel("buttonPressed", 6, 20));
  EXPECT_NE(SkinPixel("buttonPressed", 6, 20), SkinPixel("buttonNormal", 6, 20));
  session->Up(x, y);
}

// Each image element is painted once with its image and once without: what changed is
// the image, no wider or taller than its source at the layout scale.
TEST_P(GalleryPixels, ImagesAreNeverStretchedPastTheirSource) {
  const char* const ids[] = {"imgGallery", "imlGallery", "iabGallery"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    TPDAUIEngineElement* e = Element(id);
    Show(e);
    TDibIG* image = e->image;
    ASSERT_NE(image, nullptr);
    // Strips show one square cell.
    bool strip = dynamic_cast<TPDAUIEngineElementImageList*>(e) ||
                 dynamic_cast<TPDAUIEngineElementImageAnimatedBox*>(e);
    int w = strip ? image->AbsHeight() : image->Width();
    TRectIG drawn = Difference(Where(e), [&] { e->image = nullptr; });
    e->image = image;
    ASSERT_FALSE(drawn.IsEmpty());
    EXPECT_LE(drawn.Width(), static_cast<int>(w * Scale()) + 1);
    EXPECT_LE(drawn.Height(), static_cast<int>(image->AbsHeight() * Scale()) + 1);
  }
}

// Hiding an element takes away exactly what it painted: all of it lies in its rectangle,
// so the check box and the radio button under it cannot overlap.
TEST_P(GalleryPixels, CheckBoxAndRadioButtonPaintInsideTheirOwnRows) {
  TPDAUIEngineElement* check = Element("chkGallery");
  TPDAUIEngineElement* radio = Element("rdbGallery");
  Show(radio);
  for (TPDAUIEngineElement* e : {check, radio}) {
    SCOPED_TRACE(e->id.c_str());
    TRectIG painted = Difference(Screen(), [&] { e->visible = false; });
    e->visible = true;
    TRectIG own = Where(e);
    EXPECT_FALSE(painted.IsEmpty());
    EXPECT_TRUE(Within(painted, own))
        << "painted " << painted.top << ".." << painted.bottom << ", own " << own.top << ".." << own.bottom;
  }
  EXPECT_LE(Where(check).bottom, Where(radio).top);
}

TEST_P(GalleryPixels, RichTextRunsLieOnConsecutiveLinesInsideTheirLabel) {
  TPDAUIEngineElement* html = Element("htmGallery");
  Show(html);
  TRectIG box = Where(html), text = Where("lblRich"), link = Where("ancRich");
  EXPECT_TRUE(Within(text, box));
  EXPECT_TRUE(Within(link, box));
  EXPECT_EQ(text.top, box.top);
  EXPECT_GE(link.top, text.bottom) << "the link starts the next line";
  EXPECT_LE(link.top, text.bottom + html->padding.inner);
  TRectIG painted = Difference(Screen(), [&] { html->visible = false; });
  html->visible = true;
  EXPECT_TRUE(Within(painted, box));
}

// Scrolled to its end, the marquee's last letters stand at its right edge.
TEST_P(GalleryPixels, AMarqueeShowsTheEndOfItsTextAtItsRightEdge) {
  auto* marquee = dynamic_cast<TPDAUIEngineElementSliderLabel*>(Element("sllGallery"));
  ASSERT_NE(marquee, nullptr);
  session->PaintNow();
  session->Wait(marquee->sliderVelocity * 3 / 2 + 200);
  ASSERT_EQ(marquee->phase, SliderWaitingAtEnd);
  session->PaintNow();
  TRectIG r = Where(marquee);
  int rightmost = -1;
  for (int x = r.left; x < r.right; x++)
    for (int y = r.top; y < r.bottom; y++)
      if (session->Pixel(x, y) != kPageColour) rightmost = std::max(rightmost, x);
  EXPECT_GE(rightmost, r.right - static_cast<int>(4 * Scale())) << "the text ends at the right edge";
}

// Fields, rows and buttons are nine-sliced rounded images: their corner pixel is the
// page's own colour, their face is not.
TEST_P(GalleryPixels, RoundedLooksLeaveThePageColourAtTheirCorners) {
  const char* const ids[] = {"btnGallery", "txtGallery", "cmbGallery", "lstGallery", "rptGallery"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    TPDAUIEngineElement* e = Element(id);
    Show(e);
    // The scroll bar's strip and round buttons would lie over the content's right edge.
    bar->visible = false;
    session->PaintNow();
    bar->visible = true;
    TRectIG r = Where(e);
    ASSERT_TRUE(Within(r, Viewport()));
    for (TPointIG corner : {TPointIG(r.left, r.top), TPointIG(r.right - 1, r.top),
                            TPointIG(r.left, r.bottom - 1), TPointIG(r.right - 1, r.bottom - 1)})
      EXPECT_EQ(session->Pixel(corner.x, corner.y), kPageColour) << corner.x << "," << corner.y;
    EXPECT_NE(session->Pixel(r.left + 4, (r.top + r.bottom) / 2), kPageColour);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, GalleryPixels, testing::Values(Screen{240, 320, 96}, Screen{480, 800, 192}),
                         ScreenName);

}  // namespace
}  // namespace app_test
