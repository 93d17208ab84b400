/*
 * Turns a sign's text into measured pieces, shares them over lines and draws them in two layers.
 * NewSignPost has to come first: it leaves the pieces, their widths and the scaled gaps in
 * members, which the other public methods read. Pinta gets its lines from Rows, then paints plate
 * and shields through a bitmap, and letters and image straight on the drawing context. Both layers
 * step along a line with the same widths and Glue gaps, so a change of spacing in one must be made
 * in the other.
 */
#include "platform/engine/painters/SignPostPaint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/painters/CoverageCanvas.h"
#include "platform/engine/painters/PainterText.h"

using namespace painter_text;

namespace {

constexpr const char* kEllipsis = "...";

const TColorIG kPlate = TColorIG::FromRGB(0x1A, 0x5C, 0xB0);
const TColorIG kWhite = TColorIG::FromRGB(0xFF, 0xFF, 0xFF);
const TColorIG kBlack = TColorIG::FromRGB(0x10, 0x10, 0x10);

struct ShieldStyle {
  TColorIG fill, border, text;
};

// Only the first byte decides, and in capitals: "A6" is blue, "a6" falls through to yellow, as
// does an empty number.
ShieldStyle StyleOf(const std::string& number) {
  char c = number.empty() ? ' ' : number[0];
  if (c == 'A' || c == 'M') return {TColorIG::FromRGB(0x15, 0x65, 0xC0), kWhite, kWhite};
  if (c == 'E') return {TColorIG::FromRGB(0x2E, 0x7D, 0x32), kWhite, kWhite};
  return {TColorIG::FromRGB(0xFF, 0xD2, 0x00), kBlack, kBlack};
}

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

int CharCount(const std::string& s) {
  return int(std::count_if(s.begin(), s.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The byte length of the first n characters of UTF-8 text.
size_t PrefixBytes(const std::string& s, int n) {
  size_t i = 0;
  // Each round takes a lead byte and the continuation bytes behind it, so a cut never falls inside
  // a character; an n beyond the end gives the whole length.
  for (int k = 0; k < n && i < s.size(); ++k) do
      ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80);
  return i;
}

int Round(float v) {
  return int(std::lround(v));
}

}  // namespace

// The sign's two fonts, made from the font the caller selected; the caller's font comes
// back when the sign is done.
struct TSignPostPaint::Fonts {
  Fonts(IDC& dc, int size, bool bold) : idc(dc), previous(dc.GetFont()) {
    // The selected font's own size wins; `size` counts only without a font or with one of size 0
    // or less, and is then raised to at least 1.
    pixels = previous && previous->Size() > 0 ? previous->Size() : std::max(size, 1);
    std::string name = previous ? previous->Name() : std::string();
    regular = dc.GetStockFont(dc.CreateStockFont(name.c_str(), pixels, 0, bold, 1.0f));
    shield = dc.GetStockFont(dc.CreateStockFont(name.c_str(), pixels, 0, true, 1.0f));
  }
  // Extent and PaintText leave one of the two fonts selected, so the way back belongs in the
  // destructor, which runs on each return of the callers.
  ~Fonts() { idc.SetFont(previous); }

  TSizeIG Extent(TFontIG* font, const std::string& text) {
    idc.SetFont(font);
    return painter_text::Extent(idc, text);
  }

  IDC& idc;
  TFontIG* previous;
  TFontIG* regular = nullptr;
  TFontIG* shield = nullptr;
  int pixels = 1;
};

void TSignPostPaint::Parse(const std::string& text, TDibIG* image) {
  pieces_.clear();
  if (image && image->Width() > 0 && image->AbsHeight() > 0) pieces_.push_back({PieceKind::Image, "", -1, 0});
  size_t start = 0;
  // `item` counts every part between bars, empty ones and shields included, so words with the same
  // number come from one destination: "#B12|New Town" gives shield B12 with item 0 and the words
  // New and Town with item 1.
  for (int item = 0; start <= text.size(); ++item) {
    size_t bar = text.find('|', start);
    std::string part = Trim(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    start = bar == std::string::npos ? text.size() + 1 : bar + 1;
    if (!part.empty() && part[0] == '#') {
      std::string number = Trim(part.substr(1));
      if (!number.empty()) pieces_.push_back({PieceKind::Shield, number, item, 0});
      continue;
    }
    for (size_t at = 0; at < part.size();) {
      size_t end = part.find_first_of(" \t", at);
      if (end == std::string::npos) end = part.size();
      if (end > at) pieces_.push_back({PieceKind::Word, part.substr(at, end - at), item, 0});
      at = end + 1;
    }
  }
}

void TSignPostPaint::Measure(Fonts& fonts, int maxWidth) {
  lineHeight_ = std::max(1, fonts.Extent(fonts.regular, "Ag").cy);
  space_ = std::max(1, fonts.Extent(fonts.regular, "a a").cx - fonts.Extent(fonts.regular, "aa").cx);
  int room = std::max(1, maxWidth - 2 * margin_);
  int shieldPad = Round(4.0f * scale_), edge = Round(scale_);
  for (Piece& p : pieces_) {
    if (p.kind == PieceKind::Image) {
      // The height is that of PieceBox, so the picture keeps its proportions: with lines of 20
      // pixels and an edge of 1, a 64 x 32 image becomes 36 x 18.
      int h = std::max(1, lineHeight_ - 2 * edge);
      p.width = std::max(1, image_->Width() * h / image_->AbsHeight());
      continue;
    }
    TFontIG* font = p.kind == PieceKind::Shield ? fonts.shield : fonts.regular;
    int extra = p.kind == PieceKind::Shield ? 2 * shieldPad : 0;
    p.width = fonts.Extent(font, p.text).cx + extra;
    if (p.width <= room) continue;
    // Too wide for any line: cut it to the longest start that fits with the ellipsis.
    int lo = 0, hi = CharCount(p.text);
    // Binary search for the number of characters kept. Mid is rounded up: with lo 3 and hi 4 it
    // tries 4, where rounding down would try 3 again and never end. If nothing fits, the ellipsis
    // stands alone.
    while (lo < hi) {
      int mid = (lo + hi + 1) / 2;
      std::string cut = p.text.substr(0, PrefixBytes(p.text, mid)) + kEllipsis;
      if (fonts.Extent(font, cut).cx + extra <= room)
        lo = mid;
      else
        hi = mid - 1;
    }
    p.text = p.text.substr(0, PrefixBytes(p.text, lo)) + kEllipsis;
    p.width = fonts.Extent(font, p.text).cx + extra;
  }
}

bool TSignPostPaint::NewSignPost(IDC& idc, const DString& text, TDibIG* image, int size, bool bold, TColorIG,
                                 int maxWidth, int innerPadding) {
  Fonts fonts(idc, size, bold);
  std::string source = text.c_str();
  // The key joins the text with the sizes, the font and the image's address, so a repaint with the
  // same input keeps the pieces and skips measuring. The colour is left out because it does not
  // touch the layout.
  std::string key = source + '\x1f' + std::to_string(size) + (bold ? "b" : "r") + std::to_string(maxWidth) +
                    "/" + std::to_string(innerPadding) + "/" + std::to_string(fonts.pixels) +
                    fonts.regular->Name() + std::to_string(reinterpret_cast<uintptr_t>(image));
  if (key == laidOut_) return !pieces_.empty();
  laidOut_ = key;
  // A 30 pixel font for size 20 gives scale 1.5, so a gap of 4 becomes 6. Scale, then margin, then
  // Measure is the needed order, as each uses the one before.
  scale_ = size > 0 ? float(fonts.pixels) / float(size) : 1.0f;
  padding_ = std::max(0, innerPadding);
  margin_ = padding_ + Round(4.0f * scale_);
  image_ = image;
  Parse(source, image);
  Measure(fonts, maxWidth);
  ancho = 0;
  if (pieces_.empty()) return false;
  ancho = 2 * margin_;
  for (size_t i = 0; i < pieces_.size(); ++i) ancho += pieces_[i].width + Glue(i);
  return true;
}

// The gap before piece i on its line: a blank inside a destination, a narrow gap between
// shields, a wide one between items.
int TSignPostPaint::Glue(size_t before) const {
  if (before == 0) return 0;
  const Piece& a = pieces_[before - 1];
  const Piece& b = pieces_[before];
  if (a.kind == PieceKind::Word && b.kind == PieceKind::Word && a.item == b.item) return space_;
  // An image counts like a shield here. At scale 1 a shield after an image stands 4 pixels off, a
  // word after a shield 10.
  if (a.kind != PieceKind::Word && b.kind != PieceKind::Word) return Round(4.0f * scale_);
  return Round(10.0f * scale_);
}

std::vector<TSignPostPaint::Row> TSignPostPaint::Pack(int limit) const {
  std::vector<Row> rows;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    int glue = Glue(i);
    // A line's first piece is taken without a test and without its gap, so a piece wider than the
    // limit gets a line of its own. Widths 50, 30 and 40 with gaps of 10 and limit 90 pack as 90
    // and 40.
    if (!rows.empty() && rows.back().width + glue + pieces_[i].width <= limit) {
      rows.back().end = i + 1;
      rows.back().width += glue + pieces_[i].width;
    } else {
      rows.push_back({i, i + 1, pieces_[i].width});
    }
  }
  return rows;
}

// The sharing into at most `lines` lines whose widest line is narrowest.
std::vector<TSignPostPaint::Row> TSignPostPaint::Rows(int lines) const {
  if (pieces_.empty() || lines < 1) return {};
  // hi is the width of everything on one line; lo is raised to the widest piece. A wider limit
  // never needs more lines, so halving the range finds the smallest that will do: widths 50, 30
  // and 40 with gaps of 10 on two lines end at limit 80, packed as 50 and 80.
  int lo = 0, hi = ancho - 2 * margin_;
  for (const Piece& p : pieces_) lo = std::max(lo, p.width);
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (int(Pack(mid).size()) <= lines)
      hi = mid;
    else
      lo = mid + 1;
  }
  return Pack(lo);
}

int TSignPostPaint::Alto(int lines) const {
  return pieces_.empty() || lines < 1 ? 0 : lines * lineHeight_ + padding_;
}

int TSignPostPaint::FilasUsadas(int lines) const {
  return int(Rows(lines).size());
}

TRectIG TSignPostPaint::PieceBox(int x, int rowTop, const Piece& p) const {
  int edge = p.kind == PieceKind::Word ? 0 : Round(scale_);
  return TRectIG(x, rowTop + edge, x + p.width, rowTop + lineHeight_ - edge);
}

// The plate and the shields, drawn smooth into a bitmap of the part of the sign that lies
// on the surface (a sign can be far wider than the screen), kept while the sign stays.
void TSignPostPaint::PaintPlate(IDC& idc, const TRectIG& sign, const std::vector<Row>& rows, int top,
                                bool opaque) {
  TRectIG surface;
  idc.GetClientRect(surface);
  TRectIG shown = sign.Intersect(surface);
  if (shown.IsEmpty()) return;
  // Offsets are zero or negative: a sign starting 30 pixels left of the surface gives ox = -30,
  // and the shapes are placed from there, partly outside the bitmap.
  float ox = float(sign.left - shown.left), oy = float(sign.top - shown.top);
  std::string key = std::to_string(sign.Width()) + "x" + std::to_string(sign.Height()) +
                    (opaque ? "o" : "c") + std::to_string(top - sign.top) + "@" + std::to_string(ox) + "," +
                    std::to_string(oy) + "/" + std::to_string(shown.Width()) + "x" +
                    std::to_string(shown.Height());
  for (const Row& r : rows) key += "," + std::to_string(r.first) + "-" + std::to_string(r.end);
  if (key != plateKey_) {
    plateKey_ = key;
    CoverageCanvas::MakeTransparent(plate_, shown.Width(), -shown.Height());
    CoverageCanvas canvas(plate_);
    float w = float(sign.Width()), h = float(sign.Height()), s = scale_;
    if (opaque) {
      VectorPath plate, rim;
      plate.AddRoundRect(ox, oy, ox + w, oy + h, 3.5f * s);
      rim.AddRoundRect(ox + 1.2f * s, oy + 1.2f * s, ox + w - 1.2f * s, oy + h - 1.2f * s, 2.5f * s);
      // The inner outline is added as a hole, which leaves a ring from 1.2 to 2.2, one scaled
      // pixel wide.
      rim.AddRoundRect(ox + 2.2f * s, oy + 2.2f * s, ox + w - 2.2f * s, oy + h - 2.2f * s, 1.8f * s, true);
      canvas.Fill(plate, kPlate);
      canvas.Fill(rim, kWhite);
    }
    int rowTop = top - sign.top;
    for (const Row& r : rows) {
      int x = margin_;
      for (size_t i = r.first; i < r.end; ++i) {
        if (i > r.first) x += Glue(i);
        const Piece& p = pieces_[i];
        if (p.kind == PieceKind::Shield) {
          TRectIG box = PieceBox(x, rowTop, p);
          ShieldStyle st = StyleOf(p.text);
          float l = ox + box.left, t = oy + box.top, rr = ox + box.right, b = oy + box.bottom;
          VectorPath border, fill;
          border.AddRoundRect(l, t, rr, b, 3.0f * s);
          fill.AddRoundRect(l + s, t + s, rr - s, b - s, 2.2f * s);
          canvas.Fill(border, st.border);
          canvas.Fill(fill, st.fill);
        }
        x += p.width;
      }
      rowTop += lineHeight_;
    }
  }
  idc.StretchDIBits_Transparent(shown, TRectIG(0, 0, shown.Width(), shown.Height()), &plate_,
                                TColoresIG::F_None);
}

void TSignPostPaint::PaintText(IDC& idc, Fonts& fonts, const TRectIG& sign, const std::vector<Row>& rows,
                               int top, bool opaque, TColorIG color) {
  TColorIG ink = opaque ? kWhite : color;
  int rowTop = top;
  for (const Row& r : rows) {
    int x = sign.left + margin_;
    for (size_t i = r.first; i < r.end; ++i) {
      int glue = i > r.first ? Glue(i) : 0;
      const Piece& p = pieces_[i];
      // Words of one destination are exactly space_ apart, so only a gap wider than that can lie
      // between two destinations.
      if (glue > space_ && pieces_[i - 1].kind == PieceKind::Word && p.kind == PieceKind::Word) {
        // A divider between two destinations on one line.
        idc.SetBrush(ink, 0);
        int mid = x + glue / 2, half = std::max(1, Round(scale_ * 0.5f));
        idc.Rectangle(mid - half / 2, rowTop + lineHeight_ / 4, mid - half / 2 + half,
                      rowTop + lineHeight_ * 3 / 4);
      }
      x += glue;
      TRectIG box = PieceBox(x, rowTop, p);
      if (p.kind == PieceKind::Image) {
        idc.StretchDIBits_Transparent(box, TRectIG(0, 0, image_->Width(), image_->AbsHeight()), image_,
                                      TColorIG(0xFF00FF));
      } else {
        bool shield = p.kind == PieceKind::Shield;
        idc.SetFont(shield ? fonts.shield : fonts.regular);
        Draw(idc, p.text, box, kVCenter | (shield ? kCenter : 0), shield ? StyleOf(p.text).text : ink);
      }
      x += p.width;
    }
    rowTop += lineHeight_;
  }
}

void TSignPostPaint::Pinta(IDC& idc, const TPointIG& at, bool opaque, bool, int size, bool bold,
                           TColorIG color, int lines, int) {
  std::vector<Row> rows = Rows(lines);
  if (rows.empty()) return;
  // The piece widths come from the last NewSignPost, so size, bold and the selected font have to
  // be the same as there.
  Fonts fonts(idc, size, bold);
  int widest = 0;
  for (const Row& r : rows) widest = std::max(widest, r.width);
  TRectIG sign(at.x, at.y, at.x + widest + 2 * margin_, at.y + Alto(lines));
  // Unused lines are split above and below: with y 100, padding 4, lines of 20 and one row in
  // three, the text starts at 122, in the middle of a sign 64 high.
  int top = at.y + padding_ / 2 + (lines - int(rows.size())) * lineHeight_ / 2;
  PaintPlate(idc, sign, rows, top, opaque);
  PaintText(idc, fonts, sign, rows, top, opaque, color);
}
