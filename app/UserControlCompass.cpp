/*
 * Draws a compass turned by the heading field, as a rose, a dial or a sliding strip. Load fetches
 * the pictures and starts the timer, and each Paint chooses among them by the control's size and
 * by which pictures were found. Paint also stores the heading and zeroes the tick count; OnTimer
 * works from those two to decide when to ask for the next paint. The rose alone adds letters and
 * an arrow for the target bearing.
 */
#include "app/UserControlCompass.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPiFloat = 3.14159265f;
// Below this bearing there is no target.
constexpr double kNoTarget = -360.0;
constexpr int kTimerMs = 50;
constexpr int kMovedDegrees = 5;
constexpr uint32_t kRepaintAfterMs = 750;
constexpr uint32_t kNorthOutline = 0xFFFFFF;
constexpr uint32_t kNorthRed = 0x0000FF;
// The strip picture: one turn in 360 columns of 32 lines.
constexpr int kStripColumns = 360;
constexpr int kStripLines = 32;
// A rose with a smaller radius takes a smaller font, its letters further out.
constexpr int kSmallRoseRadius = 25;
constexpr int kSmallRoseFontCut = 6;
constexpr int kSmallRoseLetterShift = 4;

// Corrects by one turn at most, which is enough for inputs within three half turns of zero: a
// heading of 270 arrives as -4.71 and leaves as 1.57.
float Wrap(float angle) {
  if (angle < -kPiFloat) angle += 2 * kPiFloat;
  if (angle > kPiFloat) angle -= 2 * kPiFloat;
  return angle;
}

TRectIG WholePicture(const TDibIG* picture) {
  return TRectIG(0, 0, picture->Width(), picture->AbsHeight());
}

// A rectangle of the size with its top-left corner at the centre of `around`, less half.
TRectIG CentredIn(const TRectIG& around, int width, int height) {
  // A size larger than `around` is not cut; it sticks out about equally on both sides.
  int x = around.left + around.Width() / 2 - width / 2;
  int y = around.top + around.Height() / 2 - height / 2;
  return TRectIG(x, y, x + width, y + height);
}

}  // namespace

TUserControlCompass::TUserControlCompass(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolCompass") {
  font.size = 18;
  font.bold = true;
  timerInterval = kTimerMs;
}

TUserControlCompass::~TUserControlCompass() = default;

void TUserControlCompass::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                               TFicheroKDX* stream) {
  TLumtraUserControl::Load(owner, pageArgument, parentElement, node, stream);
  stripImage = Image("commonCompas2Background");
  stripForeground = Image("commonCompas2Foreground");
  wideStripForeground = Image("commonCompas2Foreground2");
  arrowImage = Image("commonCompasArrow1");
  dialBackground = Image("commonCompas3Background");
  dialNeedle = Image("commonCompas3Foreground");
  image = Image("commonCompas");
  StartTimer();
}

// The engine's cache is asked only when there is no page. A null result is kept and later steers
// Choice or skips the part that needs the picture.
TDibIG* TUserControlCompass::Image(const char* name) {
  if (page != nullptr) return page->resources.GetImage(name, false, false);
  return engine != nullptr ? engine->imageCache.GetImage(name, false, false) : nullptr;
}

// At scale 1, a height of 65 gives the rose, 40 the dial, and 30 the strip, unless the width is
// under 100, which gives the dial again. A missing picture moves the choice on to the next kind.
// The painters use their main pictures without a null test, so they rely on the tests made here.
TUserControlCompass::Picture TUserControlCompass::Choice() const {
  float s = SkinScale();
  if (static_cast<float>(height) > 64.0f * s && image != nullptr) return Picture::Rose;
  if (dialBackground != nullptr && dialNeedle != nullptr &&
      (static_cast<float>(height) > 37.0f * s || static_cast<float>(width) < 100.0f * s))
    return Picture::Dial;
  return stripImage != nullptr ? Picture::Strip : Picture::None;
}

void TUserControlCompass::Paint(IDC& dc, int x, int y) {
  TPDAUIEngineElementBox::Paint(dc, x, y);
  TValCampo heading;
  ReadField(kCampoRumbo, heading);
  storedHeading = static_cast<int32_t>(heading.number);
  // Restarts the wait for the timed repaint, whatever caused this paint.
  tickCount = 0;
  // Negative because the picture turns against the heading, which keeps the current course at the
  // top.
  auto angle = static_cast<float>(-(heading.number * kPi / 180.0));
  TRectIG outer = OuterRect(*this, x, y);
  TRectIG content = ContentRect(*this, x, y);
  switch (Choice()) {
    case Picture::Rose:
      PaintRose(dc, outer, content, angle);
      break;
    case Picture::Dial:
      PaintDial(dc, content, angle);
      break;
    case Picture::Strip:
      PaintStrip(dc, content, angle);
      break;
    case Picture::None:
      break;
  }
}

void TUserControlCompass::PaintRose(IDC& dc, const TRectIG& outer, const TRectIG& content, float angle) {
  float s = SkinScale();
  int side = Scaled(2);
  TRectIG room = content;
  room.Inflate(-side, -side);
  int w = static_cast<int>(image->Width() * s);
  int h = static_cast<int>(image->AbsHeight() * s);
  // Each limit sets both sides to one length, so a shrunk rose is square. The second test sees the
  // width already cut: a 100 by 100 picture in a room 80 wide and 60 high ends at 60.
  if (room.Height() < h) w = h = room.Height();
  if (room.Width() < w) w = h = room.Width();
  TRectIG rose = CentredIn(outer, w, h);
  angle = Wrap(angle);
  DrawRotated(dc, rose, image, angle, true);
  PaintLetters(dc, rose, angle);
  PaintTargetArrow(dc, outer, room);
}

void TUserControlCompass::PaintLetters(IDC& dc, const TRectIG& rose, float angle) {
  int cx = (rose.left + rose.right) / 2;
  int cy = (rose.top + rose.bottom) / 2;
  int f = font.size;
  // Half a letter is taken off so that the letters stay within the rose: 100 pixels with font size
  // 18 give 50 - 9 = 41.
  int r = std::min(rose.Width(), rose.Height()) / 2 - f / 2;
  // A rose of 60 pixels gives 30 - 9 = 21, so f drops from 18 to 12 and r grows to 25.
  if (r < kSmallRoseRadius) {
    // The drawing font is made smaller and stays so; the descriptor keeps its size.
    font.size = f - kSmallRoseFontCut;
    font.CreateStockFont(&dc);
    font.size = f;
    f -= kSmallRoseFontCut;
    r += kSmallRoseLetterShift;
    smallFont_ = true;
  } else {
    cy += 1;
  }
  struct Letter {
    const char* text;
    float turn;
  };
  // Screen y grows downward, so minus a quarter turn is the top. At heading 90 the angle is also
  // minus a quarter turn, which puts N on the left and E at the top.
  const Letter letters[] = {{"N", -kPiFloat / 2}, {"W", -kPiFloat}, {"E", 0.0f}, {"S", kPiFloat / 2}};
  int descriptorSize = font.size;
  // smallFont_ is not cleared here, so text is measured at the cut size on later paints too, in
  // step with the drawing font.
  if (smallFont_) font.size = descriptorSize - kSmallRoseFontCut;
  for (const Letter& letter : letters) {
    double theta = static_cast<double>(angle + letter.turn);
    int x = static_cast<int>(cx + r * std::cos(theta));
    int y = static_cast<int>(cy + r * std::sin(theta));
    TSizeIG size = engine->MeasureText(font, letter.text, 0, 0);
    TRectIG box(x - size.cx / 2, y - f / 2, x - size.cx / 2 + size.cx, y - f / 2 + size.cy);
    // N is drawn twice, a bordered white one below and a plain red one on top. It comes first in
    // the table and leaves bordered on, so W, E and S are bordered as well.
    if (letter.text[0] == 'N') {
      font.bordered = true;
      engine->DrawText(dc, font, TColorIG(kNorthOutline), nullptr, letter.text, box, 0, -1);
      font.bordered = false;
      engine->DrawText(dc, font, TColorIG(kNorthRed), nullptr, letter.text, box, 0, -1);
      font.bordered = true;
    } else {
      engine->DrawText(dc, font, foreground[StateNormal], nullptr, letter.text, box, 0, -1);
    }
  }
  // Without this the next paint would start from the cut size and cut it again.
  font.size = descriptorSize;
}

void TUserControlCompass::PaintTargetArrow(IDC& dc, const TRectIG& outer, const TRectIG& room) {
  if (arrowImage == nullptr) return;
  float s = SkinScale();
  int w = static_cast<int>(arrowImage->Width() * s);
  int h = static_cast<int>(arrowImage->AbsHeight() * s);
  if (room.Height() < h) w = h = room.Height();
  TValCampo bearing;
  ReadField(kCampoRumboObjetivo, bearing);
  auto b = static_cast<float>(bearing.number);
  // Written as a negation so that a bearing that is not a number is refused too; exactly -360
  // still draws.
  if (!(b >= kNoTarget)) return;
  DrawRotated(dc, CentredIn(outer, w, h), arrowImage, static_cast<float>(b * kPi / 180.0), false);
}

void TUserControlCompass::PaintDial(IDC& dc, const TRectIG& content, float angle) {
  float s = SkinScale();
  int w = static_cast<int>(dialBackground->Width() * s);
  int h = static_cast<int>(dialBackground->AbsHeight() * s);
  // Background and needle share this rectangle, so shrinking it keeps the needle on its dial.
  TRectIG dial = CentredIn(content, w, h);
  if (content.Height() < h) {
    int d = h - content.Height();
    dial.Inflate(-d, -d);
  }
  DrawPlain(dc, dial, WholePicture(dialBackground), dialBackground);
  DrawRotated(dc, dial, dialNeedle, angle, true);
}

void TUserControlCompass::PaintStrip(IDC& dc, const TRectIG& content, float angle) {
  float s = SkinScale();
  TRectIG source(0, 0, kStripColumns, kStripLines);
  int w = Scaled(kStripColumns);
  int h = Scaled(kStripLines);
  int top = content.top +
            static_cast<int>((static_cast<float>(content.Height()) - stripImage->AbsHeight() * s) * 0.5f);
  int left = content.left + content.Width() / 2 - w / 2;
  TRectIG strip(left, top, left + w, top + h);
  // The part of the unturned strip that fits the content. It is fixed before the shift, so the
  // clipping and filling below work against a frame that does not move.
  TRectIG window(std::max(strip.left, content.left), top, std::min(strip.right, content.right), strip.bottom);
  angle = Wrap(angle);
  // The factor is 1 / (2 * pi), so a full turn equals the strip's width: heading 90 at scale 1
  // shifts it about 90 pixels left. The wrapped angle keeps the shift within half a strip.
  strip.Offset(static_cast<int>(static_cast<float>(w) * angle * 0.15915494f), 0);
  if (strip.left < window.left) {
    // Screen pixels are divided by the scale to get picture columns: at scale 2, cutting 40 pixels
    // drops 20 columns.
    source.left = static_cast<int>(source.left + (window.left - strip.left) / s);
    strip.left = window.left;
  }
  if (strip.right > window.right) {
    source.right = static_cast<int>(source.right - (strip.right - window.right) / s);
    strip.right = window.right;
  }
  DrawPlain(dc, strip, source, stripImage);
  // The other end of the picture fills the gap the turn left, so the strip has no end.
  if (strip.right < window.right)
    DrawPlain(dc, TRectIG(strip.right, strip.top, window.right, strip.bottom),
              TRectIG(0, 0, static_cast<int>((window.right - strip.right) / s), kStripLines), stripImage);
  // The shift goes one way, so at most one of the two fills draws. With room for the whole strip
  // at scale 1, heading 270 moves it about 90 pixels right and columns 270 to 360 fill the left.
  if (strip.left > window.left)
    DrawPlain(dc, TRectIG(window.left, strip.top, strip.left, strip.bottom),
              TRectIG(static_cast<int>(kStripColumns - (strip.left - window.left) / s), 0, kStripColumns,
                      kStripLines),
              stripImage);
  PaintStripForegrounds(dc, content, window, top);
}

void TUserControlCompass::PaintStripForegrounds(IDC& dc, const TRectIG& content, const TRectIG& window,
                                                int top) {
  float s = SkinScale();
  TRectIG source(0, 0, kStripColumns, kStripLines);
  int w = Scaled(kStripColumns);
  if (stripForeground != nullptr) {
    // 180 is half the strip's columns, which puts the middle of the overlay on the middle of the
    // window.
    int left = static_cast<int>(window.left + window.Width() / 2 - 180.0f * s);
    DrawPlain(dc, TRectIG(left, window.top, left + w, window.top + Scaled(kStripLines)), source,
              stripForeground);
  }
  if (wideStripForeground != nullptr && content.Width() > w) {
    int left = static_cast<int>(content.left + content.Width() / 2 - 180.0f * s);
    DrawPlain(dc, TRectIG(left, top + 1, left + w, top + 1 + (content.bottom - top)), source,
              wideStripForeground);
  }
}

void TUserControlCompass::DrawRotated(IDC& dc, const TRectIG& destination, TDibIG* picture, float angle,
                                      bool convert) {
  // The conversion changes the loaded picture itself, so one that is already at 16 bits is left
  // alone on later paints.
  if (convert && picture->BitsPerPixel() != 16) picture->ConvertDIB_16xAlpha(true);
  TRectIG source = WholePicture(picture);
  TMatriz3RodAdv matrix(destination, source, angle);
  TAdvStetchDIBitsData data;
  data.flags = TAdvStetchDIBitsData::MODE_ROTATE | TAdvStetchDIBitsData::MODE_ALPHA;
  data.alpha = 255;
  // data keeps only the address, so matrix has to live until the drawing call returns.
  data.matrix = &matrix;
  dc.StretchDIBits_Adv(destination, source, picture, data);
}

void TUserControlCompass::DrawPlain(IDC& dc, const TRectIG& destination, const TRectIG& source,
                                    TDibIG* picture) {
  dc.StretchDIBits_Transparent(destination, source, picture, engine->skin.keyColor);
}

void TUserControlCompass::OnTimer() {
  // Under another page the compass neither reads the field nor counts ticks.
  if (page == nullptr || !page->IsTopPage()) return;
  TValCampo heading;
  ReadField(kCampoRumbo, heading);
  auto n = static_cast<int32_t>(heading.number);
  tickCount++;
  // A jump must exceed 5 degrees, so 6 is the least that counts; passing north from 359 to 1
  // counts as 358. Otherwise the sixteenth tick of 50 ms, at 800, is the first past the limit.
  if (std::abs(n - storedHeading) > kMovedDegrees ||
      static_cast<uint32_t>(tickCount) * static_cast<uint32_t>(timerInterval) > kRepaintAfterMs)
    Invalidate();
  // Replaced on every tick, so the comparison is with the previous tick and not the last paint; a
  // slow turn is redrawn by the time limit.
  storedHeading = n;
}
