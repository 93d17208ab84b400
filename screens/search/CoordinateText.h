// The texts of one coordinate axis as the coordinates page edits them: the format told by
// its marks, its number words, how the page's fields take them, and the text rebuilt
// from the fields with its validation error.
//
// Texts are bytes: the degree mark is the byte 0xBA, alone in code page 1252 or the second
// byte of its UTF-8 form, so recognition and splitting read both alike.
#pragma once

#include <array>
#include <string>
#include <vector>

enum TCoordinateFormat {
  DecimalDegrees = 0,
  DegreesDecimalMinutes = 1,
  DegreesMinutesSeconds = 2,
  PlainNumber = 3,
};

namespace coordinate_text {

constexpr int kFields = 4;

TCoordinateFormat Recognise(const std::string& text);
// The words between blanks, apostrophes, full stops and double quotes; every byte of
// 0x80 or more counts as a blank.
std::vector<std::string> Split(const std::string& text);
// Rows "N" and "S" when the text holds either letter, else "E" and "W".
std::array<const char*, 2> HemisphereRows(const std::string& text);
// 0 for "N" or "E", 1 for "S" or "W", -1 for anything else.
int HemisphereRow(const std::string& word);

// What the layout does to one field and its unit label.
struct FieldLayout {
  bool setText = false;
  std::string text;
  int maxLength = -1;  // -1 keeps the skin's
  int minWidth = -1;   // unscaled pixels; -1 keeps the skin's
  bool hide = false;   // field and unit hidden
  bool empty = false;  // field and unit emptied as well
  enum { kKeepUnit, kAppendUnit, kSetUnit } unit = kKeepUnit;
  std::string unitText;
};

struct Layout {
  bool applies = false;  // the word count is the format's
  std::array<FieldLayout, kFields> fields;
  bool hasHemisphere = false;
  std::string hemisphere;
  bool hideCombo = false;
};

Layout LayoutFor(TCoordinateFormat format, const std::vector<std::string>& words,
                 const std::string& degreeMark);

// A field cut to its maximum length and padded with leading zeros; in the first field a
// minus sign stays the first character ("-3" at 7 is "-000003").
std::string CutAndPad(const std::string& field, int maxLength, bool first);

struct Rebuilt {
  std::string text;
  std::string error;  // empty when valid; the last failing check wins
};

// Fields A to D and the hemisphere H shown by the combo box.
Rebuilt Rebuild(TCoordinateFormat format, const std::array<std::string, kFields>& fields,
                const std::string& hemisphere, const std::string& degreeMark);

}  // namespace coordinate_text
