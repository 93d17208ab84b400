// The road sign of the next junction, as the map's information panel and the text viewer
// show it.
//
// Sign text: the sign's items separated by '|', in the order they stand on the sign. An
// item opening with '#' is a route-number shield ("#B12"): yellow with black letters, blue
// for the motorways ('A', 'M'), green for the European routes ('E'). Any other item is a
// destination, broken between its words when the sign needs more lines. Blanks around
// items are dropped, empty items ignored. Example: "#B12|Centre|Market".
//
// NewSignPost measures the pieces and lays the sign out in one line; `ancho` is then that
// line's width. Pinta draws the sign in a given number of lines: the pieces are shared out
// so that the widest line is as narrow as can be, and the sign is as tall as that many
// lines of its text plus the inner padding, whatever number of them the pieces fill. A
// word wider than NewSignPost's maximum width is cut short with "...".
//
// Text goes through the drawing context's text callbacks in the font selected into it:
// the caller's font at the screen's scale, whose size at scale 1 is `size`; their ratio
// scales the sign's frames and gaps. With no font selected, `size` is taken as it is.
// An opaque sign is a blue plate with a white rim and white letters; a clear one has only
// its shields and its letters in the caller's colour.
#pragma once

#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"

class TSignPostPaint {
 public:
  // Answers whether the sign has anything to show.
  bool NewSignPost(IDC& idc, const DString& text, TDibIG* image, int size, bool bold, TColorIG color,
                   int maxWidth, int innerPadding);
  // Draws the sign with its top-left corner at `at`. `reserved` is passed false by every
  // caller and changes nothing.
  void Pinta(IDC& idc, const TPointIG& at, bool opaque, bool reserved, int size, bool bold, TColorIG color,
             int lines, int innerPadding);

  // The sign's height in that many lines, and the number of them its pieces fill.
  int Alto(int lines) const;
  int FilasUsadas(int lines) const;

  int ancho = 0;  // the laid-out sign's width in one line, pixels

 private:
  enum class PieceKind { Image, Shield, Word };
  struct Piece {
    PieceKind kind;
    std::string text;
    int item;
    int width;
  };
  struct Row {
    size_t first, end;
    int width;
  };
  struct Fonts;

  void Parse(const std::string& text, TDibIG* image);
  void Measure(Fonts& fonts, int maxWidth);
  int Glue(size_t before) const;
  std::vector<Row> Pack(int limit) const;
  std::vector<Row> Rows(int lines) const;
  void PaintPlate(IDC& idc, const TRectIG& sign, const std::vector<Row>& rows, int top, bool opaque);
  void PaintText(IDC& idc, Fonts& fonts, const TRectIG& sign, const std::vector<Row>& rows, int top,
                 bool opaque, TColorIG color);
  TRectIG PieceBox(int x, int rowTop, const Piece& p) const;

  std::vector<Piece> pieces_;
  TDibIG* image_ = nullptr;
  std::string laidOut_;  // what the current layout was made from
  float scale_ = 1.0f;
  int lineHeight_ = 0;
  int padding_ = 0;  // inner padding of the last layout
  int margin_ = 0;   // from the sign's side to its first piece
  int space_ = 0;
  TDibIG plate_;  // the last plate drawn, and what it was drawn for
  std::string plateKey_;
};
