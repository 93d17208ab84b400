/*
 * A text is painted in a font size found on demand: Paint compares the label with the text last
 * fitted and calls FitFont when they differ. SetBounds clears that record, so a new rectangle also
 * leads to a new fit at the next paint. In the automatic line mode the text is measured as two
 * halves, and Paint itself may change the label's line breaks.
 */
#include "uiengine/widgets/AutoFitLabel.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

const int kUtf8CodePage = 65001;

// Where a line feed splits the text in halves: the middle byte, moved forward to the
// start of a character so that a UTF-8 sequence is never cut.
int MiddleBoundary(const DString& text) {
  int length = text.Length();
  // In UTF-8 "aéb" takes 4 bytes, so the middle is 2, the second byte of "é"; the loop moves on to
  // 3, before "b".
  int position = length / 2;
  if (text.GetCodepage() != kUtf8CodePage) return position;
  const char* bytes = text.c_str();
  while (position < length && (static_cast<unsigned char>(bytes[position]) & 0xC0) == 0x80) position++;
  return position;
}

void InsertMiddleLineFeed(DString& text) {
  text.Inserta("\n", MiddleBoundary(text));
}

}  // namespace

TPDAUIEngineElementAutoFitLabel::TPDAUIEngineElementAutoFitLabel()
    : minimumFontSize(10), maximumFontSize(999), maxLines(-1), autoCalculateMaxLines(false) {
  tag = "autofitlabel";
  pack = AlignCenter;
  align = AlignCenter;
}

TPDAUIEngineElementAutoFitLabel::~TPDAUIEngineElementAutoFitLabel() = default;

void TPDAUIEngineElementAutoFitLabel::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                           TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                           TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    // The order is that of SaveCompiled, and the sizes are taken as stored, without the layout
    // scale used for XML.
    int minimum = 0, maximum = 0, lines = 0;
    *stream >> minimum >> maximum >> lines >> autoCalculateMaxLines;
    minimumFontSize = minimum;
    maximumFontSize = maximum;
    maxLines = lines;
  } else if (node != nullptr) {
    float scale = CurrentLayoutScale();
    minimumFontSize = node->GetAttributeInt("minimumFontSize", minimumFontSize, scale);
    maximumFontSize = node->GetAttributeInt("maximumFontSize", maximumFontSize, scale);
    // A line count is no length, so it is read with scale 1.
    maxLines = node->GetAttributeInt("maxLines", maxLines, 1.0f);
    autoCalculateMaxLines = node->GetAttributeBool("autoCalculateMaxLines", autoCalculateMaxLines);
  }
}

void TPDAUIEngineElementAutoFitLabel::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElement::SetBounds(x, y, w, h);
  fittedText = "";
}

void TPDAUIEngineElementAutoFitLabel::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, StateNormal, outer, false);
  TRectIG inner = widgets::InnerRect(*this, outer);
  int flags = align == AlignCenter ? TextCenter : align == AlignEnd ? TextRight : 0;
  int lines = -1;
  if (autoCalculateMaxLines) {
    // Old breaks become blanks so that word break alone decides the lines.
    label.Sustituye('\r', ' ');
    label.Sustituye('\n', ' ');
    flags |= TextWordBreak | TextVCenter;
  } else {
    // A '\r' asks for two lines, however many there are, and maxLines can only lower that. Two
    // lines replace the flags, so the text is centred whatever align says.
    lines = label.strchr('\r') >= 0 ? 2 : 1;
    if (maxLines != -1 && maxLines < lines) lines = maxLines;
    if (lines == 1)
      flags |= widgets::VerticalTextFlags(pack == AlignCenter || pack == AlignEnd ? pack : AlignStart);
    else if (lines > 1)
      flags = TextCenter | TextWordBreak;
  }
  // Empty and "--" labels show just the decoration and leave the fitted size alone.
  if (label.Length() == 0 || label.Strcmp("--") == 0) return;
  if (label.Strcmp(fittedText.c_str()) != 0) FitFont(dc, inner, flags);
  TRectIG textRect = inner;
  if (lines > 1 && pack == AlignCenter) {
    int h = widgets::TextHeight(*this, label, lines, inner.Width());
    // A block 40 high in a rectangle of 100 moves down by 50 - 20 = 30; one that is too high
    // starts at the top.
    if (h < inner.Height()) textRect.Offset(0, inner.Height() / 2 - h / 2);
  }
  PrepareFont();
  widgets::DrawText(dc, *this, foreground[StateNormal], label, textRect, flags, lines);
}

void TPDAUIEngineElementAutoFitLabel::FitFont(IDC& dc, const TRectIG& inner, int flags) {
  // Nothing is recorded here, so a later paint tries again.
  if (engine == nullptr) return;
  // The trial line feed goes into a copy, so measuring leaves the label as it is.
  DString fitted = label;
  if (autoCalculateMaxLines) InsertMiddleLineFeed(fitted);
  int size = engine->FitFontSize(font, fitted, inner, flags, maxLines);
  // The limits win over the fitted size, so text may still overflow at the minimum. The size is
  // set before the stock font is created.
  font.size = widgets::Clamp(size, minimumFontSize, maximumFontSize);
  font.CreateStockFont(&dc);
  // This is recorded before the split below. "ABCD" is split into "AB\nCD", the next paint makes
  // it "AB CD" and fits once more, and the blank then prevents another split.
  fittedText = label;
  // A single word is split once into two lines; word break keeps it so afterwards.
  if (autoCalculateMaxLines && label.strchr(' ') < 0 && label.strchr('\n') < 0 && label.strchr('\r') < 0)
    InsertMiddleLineFeed(label);
}

void TPDAUIEngineElementAutoFitLabel::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementAutoFitLabel*>(other);
  if (source == nullptr) return;
  minimumFontSize = source->minimumFontSize;
  maximumFontSize = source->maximumFontSize;
  maxLines = source->maxLines;
}

void TPDAUIEngineElementAutoFitLabel::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << static_cast<int>(minimumFontSize) << static_cast<int>(maximumFontSize)
         << static_cast<int>(maxLines) << autoCalculateMaxLines;
}
