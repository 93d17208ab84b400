// How the scroll bar draws itself in its modes (the kinetic mode apart, in
// VScrollBarKinetic.cpp), and the auto-scroll that a held arrow drives while it paints.
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/widgets/VScrollBar.h"

// Callers hand over optional pictures unchecked, since a null image draws nothing. The source is
// the whole bitmap, measured with AbsHeight because a DIB may store a negative height, and it is
// stretched to whatever size the destination has.
void TPDAUIEngineElementVScrollBar::DrawImage(IDC& dc, TDibIG* image, const TRectIG& destination) {
  if (image == nullptr) return;
  TColorIG key = TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->keyColor
                                                              : TColoresIG::F_None;
  dc.StretchDIBits_Transparent(destination, TRectIG(0, 0, image->Width(), image->AbsHeight()), image, key);
}

// The position is brought into range before anything is drawn, so content that shrank since the
// last paint cannot leave the thumb past the end. Background and border go down first and the
// chosen mode paints over them.
void TPDAUIEngineElementVScrollBar::Paint(IDC& dc, int x, int y) {
  // With more page than content the range is empty and 0 wins.
  if (position > Limit()) position = Limit();
  if (position < 0) position = 0;
  PullFromLinkedList();
  TRectIG outer(x + left, y + top, x + left + width, y + top + height);
  background[StateNormal].Paint(dc, outer);
  border[StateNormal].Paint(dc, outer);
  TRectIG inner = InnerRect(outer);
  // Modes that show arrows advance the auto-scroll before painting, so the thumb drawn in this
  // pass already shows the new position. An unknown mode leaves just the background and border.
  switch (effectiveMode) {
    case ScrollModeDefault:
      AdvanceAutoScroll();
      PaintDefault(dc, inner);
      break;
    case ScrollModeSimple:
      PaintSimple(dc, inner);
      break;
    case ScrollModeSimpleUpDown:
      AdvanceAutoScroll();
      PaintSimpleUpDown(dc, inner);
      break;
    case ScrollModeIscroll:
      PaintKinetic(dc, outer, inner);
      break;
    case ScrollModeImages:
      AdvanceAutoScroll();
      PaintImages(dc, inner);
      break;
    case ScrollModeDefaultSimpleTrackBar:
      AdvanceAutoScroll();
      PaintDefaultSimpleTrackBar(dc, inner);
      break;
    default:
      break;
  }
}

// While an arrow is held, the position follows the time since the press; repainting the
// owner keeps the motion going.
void TPDAUIEngineElementVScrollBar::AdvanceAutoScroll() {
  if (!autoScroll || (!upPressed && !downPressed) || engine == nullptr) return;
  // The distance is counted from the press, not added up per frame, so late or uneven repaints do
  // not change the speed. Ticks are milliseconds: 200 pixels per second at scale 1.5, held for 500
  // ms, gives 200 * 1.5 * 500 * 0.001 = 150 pixels.
  double moved = autoScrollPixelsPerSecond * static_cast<double>(Scale()) *
                 static_cast<double>(engine->GetTickCount() - lastTick) * 0.001;
  // Up wins if both arrows are flagged as pressed. From a press at 100, the 150 pixels above give
  // -50, which stops at 0.
  if (upPressed) {
    position = static_cast<int>(positionAtPress - moved);
    if (position < 0) position = 0;
  } else {
    position = static_cast<int>(moved + positionAtPress);
    if (position > Limit()) position = Limit();
  }
  // The repaint is asked for even at either end of the range, so the cycle runs until the arrow is
  // released or autoScroll is switched off. The push comes last to hand on the bounded position.
  RepaintOwner();
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::PaintDefault(IDC& dc, const TRectIG& inner) {
  int innerWidth = inner.Width();
  int trackTop = inner.top + (upImage != nullptr ? width : 0);
  int trackBottom = inner.bottom - (downImage != nullptr ? width : 0);
  PaintTrack(dc, TRectIG(inner.left, trackTop, inner.right, trackBottom));
  // With nothing to scroll the bare track stays, without arrows or thumb. This return also
  // protects the division by Limit() below.
  if (contentSize <= 0 || Limit() <= 0) return;
  DrawImage(dc, Pick(upPressed, upPressedImage, upImage),
            TRectIG(inner.left, inner.top, inner.right, inner.top + innerWidth));
  DrawImage(dc, Pick(downPressed, downPressedImage, downImage),
            TRectIG(inner.left, inner.bottom - innerWidth, inner.right, inner.bottom));
  if (!scrollTrackVisible) return;
  int trackLength = trackBottom - trackTop;
  int thumbLength = ThumbLength(trackLength);
  // Whole percents make the thumb move in hundredths of its travel. Position 150 of 600 is 25;
  // with a track of 200 and a thumb of 50, the top lies 25 * 149 / 100 = 37 pixels down. The 1
  // taken off keeps the thumb's end one pixel short of the track's end at 100 percent.
  int percent = position * 100 / Limit();
  int thumbTop = trackTop + percent * (trackLength - thumbLength - 1) / 100;
  int thumbBottom = thumbTop + thumbLength;
  // Cutting the bottom edge shortens the thumb instead of moving it up, so its top still matches
  // the position.
  if (thumbBottom > inner.bottom - innerWidth) thumbBottom = inner.bottom - innerWidth;
  // Without an up arrow the thumb at the top lies in the arrow's room and is not drawn.
  if (thumbTop < inner.top + innerWidth) return;
  PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbBottom));
}

// The track background is the inner image as a nine-slice with the default corners.
void TPDAUIEngineElementVScrollBar::PaintTrack(IDC& dc, const TRectIG& rect) {
  if (innerImage == nullptr) return;
  TPDAUIEngineBackground track;
  track.kind = BackgroundNineSlice;
  track.image = innerImage;
  track.sourceWidth = track.sourceHeight = 16;
  track.Paint(dc, rect);
}

// The rectangle is a copy that shrinks as the end pieces are drawn, so the body fills just what
// they leave. A thumb from 100 to 160 with end pieces 8 high has its body from 108 to 152.
void TPDAUIEngineElementVScrollBar::PaintThumb(IDC& dc, TRectIG rect) {
  if (trackHeaderImage != nullptr) {
    int h = ImageHeight(trackHeaderImage);
    DrawImage(dc, trackHeaderImage, TRectIG(rect.left, rect.top, rect.right, rect.top + h));
    rect.top += h;
  }
  if (trackFooterImage != nullptr) {
    int h = ImageHeight(trackFooterImage);
    DrawImage(dc, trackFooterImage, TRectIG(rect.left, rect.bottom - h, rect.right, rect.bottom));
    rect.bottom -= h;
  }
  DrawImage(dc, trackBackImage, rect);
  // Without a grip picture the body is finished with the dc's own rectangles, and there is nothing
  // to centre.
  if (trackImage == nullptr) {
    dc.Rectangle(rect);
    dc.Rectangle_Vacio(rect);
    return;
  }
  float scale = Scale();
  // The grip is scaled, unlike the end pieces, and centred in the body. An 8 by 10 picture at
  // scale 1.5 becomes 12 by 15; in a body 20 wide starting at 100, its left edge is 10 - 6 + 100 =
  // 104.
  float w = ImageWidth(trackImage) * scale, h = ImageHeight(trackImage) * scale;
  int gripLeft = static_cast<int>(rect.Width() / 2 - w * 0.5f + rect.left);
  int gripTop = static_cast<int>(rect.Height() / 2 - h * 0.5f + rect.top);
  DrawImage(dc, trackImage,
            TRectIG(gripLeft, gripTop, gripLeft + static_cast<int>(w), gripTop + static_cast<int>(h)));
}

// There are no arrows here, so the thumb travels the full inner height. Content that fits the page
// still gets a thumb, resting at the top, because the percent is then 0 and Limit() is not used as
// a divisor.
void TPDAUIEngineElementVScrollBar::PaintSimple(IDC& dc, const TRectIG& inner) {
  if (contentSize > 0) {
    int trackLength = inner.Height();
    int thumbLength = ThumbLength(trackLength);
    int percent = contentSize > pageSize ? position * 100 / Limit() : 0;
    int thumbTop = inner.top + percent * (trackLength - thumbLength - 1) / 100;
    PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbTop + thumbLength));
  }
  // Drawn last so that the focus border lies over the thumb.
  if (IsFocused()) border[StateFocus].Paint(dc, inner);
}

void TPDAUIEngineElementVScrollBar::PaintSimpleUpDown(IDC& dc, const TRectIG& inner) {
  // The buttons and the strip are placed by the strip image.
  if (trackSimpleImage == nullptr) return;
  int stripWidth = ImageWidth(trackSimpleImage);
  // The buttons share the space right of the strip, one half each. An odd height gives the spare
  // pixel to the lower one: 101 splits into 50 and 51.
  int middle = inner.top + inner.Height() / 2;
  if (upLargeImage != nullptr)
    DrawImage(dc, Pick(upPressed, upLargePressedImage, upLargeImage),
              TRectIG(inner.left + stripWidth, inner.top, inner.right, middle));
  if (downLargeImage != nullptr)
    DrawImage(dc, Pick(downPressed, downLargePressedImage, downLargeImage),
              TRectIG(inner.left + stripWidth, middle, inner.right, inner.bottom));
  if (contentSize <= 0) return;
  int trackLength = inner.Height();
  int thumbLength = ThumbLength(trackLength);
  int percent = contentSize > pageSize ? position * 100 / Limit() : 0;
  int thumbTop = inner.top + percent * (trackLength - thumbLength - 1) / 100;
  // The strip picture is itself the thumb, stretched to the computed length in the left column.
  DrawImage(dc, trackSimpleImage,
            TRectIG(inner.left, thumbTop, inner.left + stripWidth, thumbTop + thumbLength));
}

// This mode shows two buttons and no track or thumb, so the position has no visible mark here.
void TPDAUIEngineElementVScrollBar::PaintImages(IDC& dc, const TRectIG& inner) {
  // Both buttons take the size of the up image.
  if (upLargeImage == nullptr) return;
  float scale = Scale();
  int w = static_cast<int>(ImageWidth(upLargeImage) * scale);
  int h = static_cast<int>(ImageHeight(upLargeImage) * scale);
  DrawImage(dc, Pick(upPressed, upLargePressedImage, upLargeImage),
            TRectIG(inner.left, inner.top, inner.left + w, inner.top + h));
  // The down button is anchored to the bottom edge. If the bar is lower than two buttons they
  // overlap, and this one, drawn later, covers the other.
  if (downLargeImage != nullptr)
    DrawImage(dc, Pick(downPressed, downLargePressedImage, downLargeImage),
              TRectIG(inner.left, inner.bottom - h, inner.left + w, inner.bottom));
}

void TPDAUIEngineElementVScrollBar::PaintDefaultSimpleTrackBar(IDC& dc, const TRectIG& inner) {
  int innerWidth = inner.Width();
  int upHeight = ImageHeight(upImage);
  int trackTop = inner.top + upHeight;
  // The down arrow's room is measured with the up image.
  int trackBottom = inner.bottom - (downImage != nullptr ? upHeight : 0);
  PaintTrack(dc, TRectIG(inner.left, trackTop, inner.right, trackBottom));
  if (contentSize <= 0 || Limit() <= 0) return;
  DrawImage(dc, Pick(upPressed, upPressedImage, upImage),
            TRectIG(inner.left, inner.top, inner.right, inner.top + upHeight));
  DrawImage(dc, Pick(downPressed, downPressedImage, downImage),
            TRectIG(inner.left, inner.bottom - ImageHeight(downImage), inner.right, inner.bottom));
  if (!scrollTrackVisible || trackImage == nullptr || trackBackImage == nullptr) return;
  int trackLength = trackBottom - trackTop;
  // The thumb has a fixed length taken from its back picture, not one in proportion to the page as
  // ThumbLength would suggest for other modes.
  int thumbLength = static_cast<int>(ImageHeight(trackBackImage) * Scale());
  // A thumb that would fill the track is left out, which also keeps the travel below from going
  // negative.
  if (thumbLength >= trackLength) return;
  int percent = position * 100 / Limit();
  // Position 300 of 600 is 50 percent; with a track of 300 and a thumb of 40, the top lies 50 *
  // 259 / 100 = 129 pixels below the track's start.
  int thumbTop = trackTop + percent * (trackLength - thumbLength - 1) / 100;
  int thumbBottom = thumbTop + thumbLength;
  // Both edges are held above a square of the inner width at the bottom, so a thumb reaching into
  // it is cut short.
  int lowest = inner.bottom - innerWidth;
  if (thumbTop > lowest) thumbTop = lowest;
  if (thumbBottom > lowest) thumbBottom = lowest;
  if (thumbTop < inner.top + innerWidth) return;
  PaintThumb(dc, TRectIG(inner.left, thumbTop, inner.right, thumbBottom));
}
