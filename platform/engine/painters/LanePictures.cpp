/*
 * Draws the small pictures for the characters of a lane text and hands them out by character code.
 * The first call of LanePicture builds the whole store: HasPicture decides which codes get a
 * picture, and MakePicture sends each to the bracket, the lane line or the arrow. Later calls are
 * plain array reads, and the store keeps ownership of what they return.
 */
#include "platform/engine/painters/LanePictures.h"

#include <cctype>
#include <memory>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/painters/ArrowPath.h"
#include "platform/engine/painters/CoverageCanvas.h"

namespace {

const TColorIG kPlainArrow = TColorIG::FromRGB(0xB0, 0xBB, 0xC1);
const TColorIG kMarkedArrow = TColorIG::FromRGB(0xFF, 0xFF, 0xFF);
const TColorIG kMarkedTile = TColorIG::FromRGB(0x19, 0x76, 0xD2);
const TColorIG kHalo = TColorIG::FromRGB(0x1C, 0x25, 0x2B);
const TColorIG kMarking = TColorIG::FromRGB(0xF5, 0xF5, 0xF5);
constexpr int kHaloOpacity = 210;

constexpr float kStem = 4.0f, kHeadLength = 8.0f, kHeadWidth = 12.0f, kHalo1 = 1.1f;

// The arrow of a letter; side -1 bends left, +1 right.
ArrowPath LaneArrow(char letter) {
  float side = (letter >= 'e' && letter <= 'g') || letter == 'j' ? 1.0f : -1.0f;
  // Offsets are mirrored by the side, so one recipe serves both directions. The letter 'h' has
  // side -1, so its offset of -4 starts it at x = 20, and the half circle of radius 5 brings it
  // back down at x = 10.
  auto at = [side](float dx, float y) { return PointF{16.0f + side * dx, y}; };
  switch (letter) {
    case 'b':
    case 'e':
      return ArrowPath(at(0, 31), 0).Forward(9).Turn(side * 45, 8).Forward(3);
    case 'c':
    case 'f':
      return ArrowPath(at(0, 31), 0).Forward(8).Turn(side * 90, 6).Forward(1.5f);
    case 'd':
    case 'g':
      return ArrowPath(at(1, 31), 0).Forward(7).Turn(side * 135, 5.5f).Forward(1.5f);
    case 'h':
      return ArrowPath(at(-4, 31), 0).Forward(13).Turn(-180, 5).Forward(1);
    case 'i':
    case 'j':
      // Two opposite turns leave the arrow pointing straight up again but shifted sideways: 'i'
      // starts at x = 21 and ends near 14.5.
      return ArrowPath(at(-5, 31), 0).Forward(5).Turn(side * 40, 7).Forward(5).Turn(-side * 40, 7).Forward(1);
    default:  // 'a'
      return ArrowPath(at(0, 31), 0).Forward(21);
  }
}

void DrawArrow(CoverageCanvas& canvas, char letter, bool marked) {
  if (marked) {
    VectorPath tile;
    tile.AddRoundRect(1.0f, 0.5f, 31.0f, 31.5f, 4.0f);
    canvas.Fill(tile, kMarkedTile);
  }
  // An 'n' has no arrow: the capital gives the blue tile alone, the small letter a fully clear
  // picture.
  if (letter == 'n') return;
  ArrowPath arrow = LaneArrow(letter);
  VectorPath halo, body;
  AddArrow(halo, arrow, kStem, kHeadLength, kHeadWidth, kHalo1);
  AddArrow(body, arrow, kStem, kHeadLength, kHeadWidth);
  canvas.Fill(halo, kHalo, kHaloOpacity);
  canvas.Fill(body, marked ? kMarkedArrow : kPlainArrow);
}

// A lane line down the piece: dashed, solid or double.
void DrawLaneLine(CoverageCanvas& canvas, char kind) {
  VectorPath halo, line;
  if (kind == '2' || kind == '3') {
    halo.AddRect(0.0f, 0.0f, 4.0f, 32.0f);
    if (kind == '2') {
      line.AddRect(1.0f, 0.0f, 3.0f, 32.0f);
    } else {
      line.AddRect(0.0f, 0.0f, 1.3f, 32.0f);
      line.AddRect(2.7f, 0.0f, 4.0f, 32.0f);
    }
  } else {
    // Dashes start at 2, 12 and 22, six pixels long with gaps of four; the halo reaches one pixel
    // past both ends.
    for (float y = 2.0f; y < 32.0f; y += 10.0f) {
      halo.AddRect(0.0f, y - 1.0f, 4.0f, y + 7.0f);
      line.AddRect(1.0f, y, 3.0f, y + 6.0f);
    }
  }
  canvas.Fill(halo, kHalo, 150);
  canvas.Fill(line, kMarking);
}

// A bracket bulging away from the lanes: more lanes lie beyond, left out.
void DrawBracket(CoverageCanvas& canvas, bool left) {
  VectorPath::Contour arc;
  // The circle's centre lies far right of the strip, so just its left edge shows: x from 1 at the
  // middle to about 3.5 at the ends, y from 8 to 24.
  AppendArc(arc, {15.05f, 16.0f}, 14.05f, 3.14159265f - 0.606f, 3.14159265f + 0.606f);
  if (!left)
    for (PointF& p : arc) p.x = 4.0f - p.x;
  VectorPath halo, line;
  halo.AddStroke(arc, 3.4f);
  line.AddStroke(arc, 1.6f);
  canvas.Fill(halo, kHalo, 150);
  canvas.Fill(line, kMarking);
}

std::unique_ptr<TDibIG> MakePicture(char c) {
  auto dib = std::make_unique<TDibIG>();
  // The digits '4' to '9' count as separators too, and are drawn below as the dashed line of '1'.
  bool separator = (c >= '1' && c <= '9') || c == '(' || c == ')';
  CoverageCanvas::MakeTransparent(*dib, separator ? kLaneSeparatorWidth : kLanePictureSize,
                                  -kLanePictureSize);
  CoverageCanvas canvas(*dib);
  if (c == '(' || c == ')')
    DrawBracket(canvas, c == '(');
  else if (separator)
    DrawLaneLine(canvas, c >= '4' ? '1' : c);
  else
    DrawArrow(canvas, char(std::tolower(static_cast<unsigned char>(c))),
              std::isupper(static_cast<unsigned char>(c)));
  return dib;
}

// Must agree with MakePicture, which draws whatever is not a separator as an arrow: another letter
// let through here would come out as the straight arrow.
bool HasPicture(int c) {
  if (c >= '1' && c <= '9') return true;
  if (c == '(' || c == ')') return true;
  int lower = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
  return (lower >= 'a' && lower <= 'j') || lower == 'n';
}

struct LanePictureStore {
  std::unique_ptr<TDibIG> pictures[128];
  LanePictureStore() {
    for (int c = 0; c < 128; ++c)
      if (HasPicture(c)) pictures[c] = MakePicture(char(c));
  }
};

}  // namespace

TDibIG* LanePicture(int character) {
  // A function's static is built once even when threads arrive together, and is not changed
  // afterwards, so reads need no lock.
  static const LanePictureStore store;
  return character >= 0 && character < 128 ? store.pictures[character].get() : nullptr;
}

TDibIG* TOrvaneEngineInterface::GetDibLaneInfoChar(int32_t character) {
  return LanePicture(character);
}
