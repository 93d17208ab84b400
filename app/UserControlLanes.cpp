/*
 * Turns a string of lane characters into a row of pictures while the next manoeuvre is within
 * range. Paint checks the setting, the distance and the text, shortens the text with Shown, sizes
 * the background with RowWidth and lets PaintPictures draw over it. The places of the pictures are
 * collected in `drawn`, and `showing` carries the result of the last range and text checks to
 * HitTest.
 */
#include "app/UserControlLanes.h"

#include "app/ControlSettings.h"
#include "app/LumtraApp.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/IDC.h"

namespace {

// Both ends belong to the range: 1000 still shows lanes, while 0 does not.
constexpr double kNearest = 0.0001;
constexpr double kFarthest = 1000.0;
// Texts longer than this are cut around the lanes to take.
constexpr size_t kLongText = 10;
// A text cut at its end keeps at least this many characters before the ')'.
constexpr size_t kShortestHead = 7;
constexpr size_t kKeptBeforeMarked = 3;

enum class Kind { None, Separator, Lane };

// The brackets count as separators so that the cut marks take a narrow place. Whatever is not
// listed, '0' included, counts as part of a lane.
Kind KindOf(char c) {
  return (c >= '1' && c <= '9') || c == '(' || c == ')' ? Kind::Separator : Kind::Lane;
}

bool IsDigit(char c) {
  return c >= '1' && c <= '9';
}

}  // namespace

TUserControlLanes::TUserControlLanes(TLumtraApp* owner) : TLumtraUserControl(owner, "usercontrolLanes") {}

TUserControlLanes::~TUserControlLanes() = default;

// Cuts one side at most, the one with more characters beyond the lanes to take. "A1b2c3d4e5f" has
// its marked lane at 0, so index 7 becomes ')' and the result is "A1b2c3d)". In "a1b2c3d4e5F" it
// is at 10, so index 7 becomes '(' and "(e5F" is left.
std::string TUserControlLanes::Shown(std::string lanes) {
  if (!lanes.empty() && lanes[0] == '#') lanes.erase(0, 1);
  size_t n = lanes.size();
  if (n <= kLongText) return lanes;
  // A lane to take opens with a capital letter: at the start or after a separator digit.
  size_t first = std::string::npos, last = 0;
  for (size_t i = 0; i < n; i++) {
    char c = lanes[i];
    if (c < 'A' || c > 'Z' || (i > 0 && !IsDigit(lanes[i - 1]))) continue;
    if (first == std::string::npos) first = i;
    last = i;
  }
  // With no lane to take there is nothing to cut around, so the text stays whole however long it
  // is.
  if (first == std::string::npos) return lanes;
  if (first < n - last) {
    size_t k = std::max(last + 1, kShortestHead);
    if (k < n) {
      lanes[k] = ')';
      lanes.resize(k + 1);
    }
  } else if (first > kKeptBeforeMarked) {
    size_t k = first - kKeptBeforeMarked;
    lanes[k] = '(';
    lanes.erase(0, k);
  }
  return lanes;
}

// Adds a nominal width per run of one kind, not per character: "Ab1c" gives Scaled(32) + Scaled(4)
// + Scaled(32), because A and b share a place.
int TUserControlLanes::RowWidth(const std::string& lanes) const {
  int big = Scaled(32), small = Scaled(4);
  int width = 0;
  Kind previous = Kind::None;
  for (char c : lanes) {
    Kind kind = KindOf(c);
    if (kind != previous) width += kind == Kind::Lane ? big : small;
    previous = kind;
  }
  return width;
}

void TUserControlLanes::Paint(IDC& dc, int x, int y) {
  // Cleared before the early returns, so a paint without lanes leaves no old places behind.
  drawn.clear();
  if (!SettingValue(application->engine.config.showLaneGuidance)) return;
  TValCampo distance, text;
  application->engine.Retorna_Val_Campo_Global(kCampoDistManiobra, distance, true, false);
  if (distance.number < kNearest || distance.number > kFarthest) {
    showing = false;
    return;
  }
  ReadField(kCampoCarriles, text);
  if (text.text.Length() == 0) {
    showing = false;
    return;
  }
  // The control sizes itself: tall enough for the pictures and their margin, then the
  // pictures' own height for the layout.
  if (height < Scaled(40)) height = Scaled(40);
  // Taken before the height drops to the pictures' own, or the background would lose its margin.
  // At scale 1 a stored 32 is raised to 40, painted as 40 and stored as 32 again.
  int backgroundHeight = height;
  std::string lanes = Shown(text.text.c_str());
  int rowWidth = RowWidth(lanes);
  height = Scaled(32);

  int left = x + this->left, top = y + this->top;
  TRectIG outer(left, top, static_cast<int>(static_cast<float>(left + rowWidth) + 8.0f * SkinScale()),
                top + backgroundHeight);
  TRectIG inner = outer;
  TPDAUIEngineBackground::InsetForBorder(inner, border[StateNormal]);
  background[StateNormal].Paint(dc, inner);
  border[StateNormal].Paint(dc, outer);
  PaintPictures(dc, lanes, x, y);
  showing = true;
}

// Characters of one kind in a row share their x: the letters of a lane are drawn over each
// other. A character without a picture takes no room.
void TUserControlLanes::PaintPictures(IDC& dc, const std::string& lanes, int x, int y) {
  const int b = border[StateNormal].width;
  int left = x + this->left + b + padding.left;
  int top = static_cast<int>(4.0f * SkinScale() + static_cast<float>(y + this->top + b + padding.top));
  int previousWidth = 0;
  Kind previous = Kind::None;
  for (char c : lanes) {
    TDibIG* picture = application->engine.GetDibLaneInfoChar(static_cast<unsigned char>(c));
    if (picture == nullptr) continue;
    int w = static_cast<int>(static_cast<float>(picture->Width()) * SkinScale());
    int h = static_cast<int>(static_cast<float>(picture->AbsHeight()) * SkinScale());
    Kind kind = KindOf(c);
    // The step is the width of the last picture drawn, and it is made when the kind changes. The
    // first picture moves by 0.
    if (kind != previous) left += previousWidth;
    TRectIG destination(left, top, left + w, top + h);
    dc.StretchDIBits_Transparent(destination, TRectIG(0, 0, picture->Width(), picture->AbsHeight()), picture,
                                 TColoresIG::F_None);
    drawn.push_back({c, destination});
    previousWidth = w;
    previous = kind;
  }
}

TPDAUIEngineElement* TUserControlLanes::HitTest(int x, int y) {
  return showing ? TLumtraUserControl::HitTest(x, y) : nullptr;
}
