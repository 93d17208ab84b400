/*
 * Turns the text of one coordinate axis into editing fields and back. Recognise tells the format
 * from the marks, Split cuts out the words, and LayoutFor spreads them over the fields with their
 * unit labels. After editing, CutAndPad brings a field to its length, and Rebuild joins the fields
 * and checks their ranges. The functions keep no state, so the caller carries the format from one
 * step to the next.
 */
#include "screens/search/CoordinateText.h"

#include <algorithm>
#include <cstdlib>

namespace coordinate_text {

namespace {

constexpr char kDegree = static_cast<char>(0xBA);

bool Has(const std::string& text, char c) {
  return text.find(c) != std::string::npos;
}

bool IsSeparator(char c) {
  return c == ' ' || c == '\'' || c == '.' || c == '"';
}

// atoi gives 0 for a text that does not start with a number, so an empty field passes the range
// checks as 0.
int IntegerOf(const std::string& text) {
  return std::atoi(text.c_str());
}

// An index past the end gives an empty string, so a text without words still lays out as an empty
// plain number.
std::string Word(const std::vector<std::string>& words, size_t i) {
  return i < words.size() ? words[i] : std::string();
}

FieldLayout Field(const std::string& text, int maxLength, int minWidth = -1) {
  FieldLayout f;
  f.setText = true;
  f.text = text;
  f.maxLength = maxLength;
  f.minWidth = minWidth;
  return f;
}

FieldLayout Unit(FieldLayout f, decltype(FieldLayout::unit) change, const std::string& text) {
  f.unit = change;
  f.unitText = text;
  return f;
}

FieldLayout Hidden(bool emptied) {
  FieldLayout f;
  f.hide = true;
  f.empty = emptied;
  return f;
}

// The count covers the number words and the hemisphere letter: 40.4165 with N splits into "40",
// "4165" and "N", which makes the three of DecimalDegrees.
size_t WordCount(TCoordinateFormat format) {
  switch (format) {
    case DecimalDegrees:
      return 3;
    case DegreesDecimalMinutes:
      return 4;
    case DegreesMinutesSeconds:
      return 5;
    default:
      return 0;
  }
}

// The word count must already match the format: the words are indexed without a check, and the
// last one is taken as the hemisphere.
void LayOutDegrees(TCoordinateFormat format, const std::vector<std::string>& w, const std::string& degree,
                   Layout& l) {
  auto& f = l.fields;
  if (format == DecimalDegrees) {
    f[0] = Unit(Field(w[0], 3), FieldLayout::kAppendUnit, ".");
    f[1] = Unit(Field(w[1], 7, 90), FieldLayout::kAppendUnit, degree);
    f[2] = Hidden(true);
  } else if (format == DegreesDecimalMinutes) {
    f[0] = Unit(Field(w[0], 3), FieldLayout::kAppendUnit, degree);
    f[1] = Unit(Field(w[1], 2), FieldLayout::kSetUnit, ".");
    f[2] = Unit(Field(w[2], 3, 50), FieldLayout::kSetUnit, "'");
  } else {
    f[0] = Unit(Field(w[0], 3, 40), FieldLayout::kAppendUnit, degree);
    f[1] = Unit(Field(w[1], 2, 35), FieldLayout::kSetUnit, "'");
    f[2] = Unit(Field(w[2], 2, 35), FieldLayout::kSetUnit, ".");
    f[3] = Unit(Field(w[3], 1, 25), FieldLayout::kSetUnit, "''");
  }
  l.hasHemisphere = true;
  l.hemisphere = w.back();
  // Latitude degrees end at 90, so two digits are enough; longitude keeps three for values up to
  // 180.
  if (l.hemisphere == "N" || l.hemisphere == "S") f[0].maxLength = 2;
}

}  // namespace

TCoordinateFormat Recognise(const std::string& text) {
  // The page writes seconds with two apostrophes: they read back as the double quote.
  bool quote = Has(text, '"') || text.find("''") != std::string::npos;
  bool apostrophe = Has(text, '\''), degree = Has(text, kDegree);
  // Two apostrophes set both flags, so seconds are recognised before a single apostrophe is
  // considered. A text without marks, such as "40.5", falls through to PlainNumber.
  if (quote && apostrophe) return DegreesMinutesSeconds;
  if (degree && !quote && !apostrophe) return DecimalDegrees;
  if (degree && apostrophe && !quote) return DegreesDecimalMinutes;
  return PlainNumber;
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // The cast matters where char is signed: bytes from 0x80 up are negative there, and the
    // comparison would never hold.
    if (static_cast<unsigned char>(c) >= 0x80) c = ' ';
    if (!IsSeparator(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::array<const char*, 2> HemisphereRows(const std::string& text) {
  if (Has(text, 'N') || Has(text, 'S')) return {"N", "S"};
  return {"E", "W"};
}

int HemisphereRow(const std::string& word) {
  if (word == "N" || word == "E") return 0;
  if (word == "S" || word == "W") return 1;
  return -1;
}

Layout LayoutFor(TCoordinateFormat format, const std::vector<std::string>& words,
                 const std::string& degreeMark) {
  Layout l;
  if (format == PlainNumber) {
    l.applies = true;
    l.fields[0] = Field(Word(words, 0), 7, 110);
    // The spare fields are hidden but keep their text here, while the degree formats also empty
    // theirs.
    for (int i = 1; i < kFields; ++i) l.fields[i] = Hidden(false);
    l.hideCombo = true;
    return l;
  }
  // On a mismatch applies stays false and the first three fields keep the defaults, which ask for
  // no change.
  l.applies = words.size() == WordCount(format);
  if (l.applies) LayOutDegrees(format, words, degreeMark, l);
  // Without the seconds field even when the words do not fit.
  if (format != DegreesMinutesSeconds) l.fields[3] = Hidden(true);
  return l;
}

std::string CutAndPad(const std::string& field, int maxLength, bool first) {
  std::string text =
      maxLength >= 0 && static_cast<int>(field.size()) > maxLength ? field.substr(0, maxLength) : field;
  // The sign becomes a zero before the padding and is put back in front afterwards: "-3" at 7 goes
  // through "03" and "0000003" to "-000003". Padding with the sign in place would give "00000-3".
  bool negative = first && Has(text, '-');
  if (negative) std::replace(text.begin(), text.end(), '-', '0');
  if (maxLength > static_cast<int>(text.size())) text.insert(0, maxLength - text.size(), '0');
  if (negative && !text.empty()) text[0] = '-';
  return text;
}

Rebuilt Rebuild(TCoordinateFormat format, const std::array<std::string, kFields>& f, const std::string& h,
                const std::string& degree) {
  Rebuilt r;
  switch (format) {
    case DecimalDegrees:
      r.text = f[0] + "." + f[1] + degree + " " + h;
      break;
    case DegreesDecimalMinutes:
      r.text = f[0] + degree + " " + f[1] + "." + f[2] + "' " + h;
      break;
    case DegreesMinutesSeconds:
      r.text = f[0] + degree + " " + f[1] + "' " + f[2] + "." + f[3] + "'' " + h;
      break;
    case PlainNumber:
      r.text = f[0];
      break;
  }
  if (format == DegreesDecimalMinutes || format == DegreesMinutesSeconds) {
    // A value of 60 is reported as an error and not carried over into the degrees.
    int minutes = IntegerOf(f[1]);
    if (minutes < 0 || minutes > 59) r.error = "error in minutes";
  }
  if (format == DegreesMinutesSeconds) {
    int seconds = IntegerOf(f[2]);
    if (seconds < 0 || seconds > 59) r.error = "error in seconds";
  }
  int degrees = IntegerOf(f[0]);
  // The hemisphere letter gives the direction, so negative degrees are an error next to one: -3
  // with "S" fails. Without one of the four letters the degrees are not checked.
  if ((h == "N" || h == "S") && (degrees < 0 || degrees > 90)) r.error = "error in coordinates (latitud)";
  if ((h == "W" || h == "E") && (degrees < 0 || degrees > 180)) r.error = "error in coordinates (longitud)";
  return r;
}

}  // namespace coordinate_text
