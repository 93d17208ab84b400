// The coordinate texts as tables: format, words, layout, padding and the rebuilt text with
// its error, for texts written in code page 1252 and in UTF-8.
#include <gtest/gtest.h>

#include "screens/search/CoordinateText.h"

namespace {

using namespace coordinate_text;

// Both are the character U+00BA, one byte in code page 1252 and two in UTF-8. It is not the degree
// sign U+00B0, so comparing with that character would fail.
const std::string kDegree1252 = "\xBA";
const std::string kDegreeUtf8 = "\xC2\xBA";

// One row follows a text through all stages: recognised format, split words, field widths, padded
// fields and the text put together again. A hidden field is expected as an empty string.
struct Case {
  const char* name;
  std::string text;  // "%" stands for the degree mark
  TCoordinateFormat format;
  std::vector<std::string> words;
  std::array<const char*, 2> rows;
  std::array<int, 4> maxLength;  // -1: the skin's
  std::array<std::string, 4> padded;
  std::string rebuilt;  // "%" the degree mark
};

// Replaces each "%" by the whole mark, which may be longer than one byte, so one table serves both
// encodings.
std::string WithMark(const std::string& text, const std::string& mark) {
  std::string out;
  for (char c : text) out += c == '%' ? mark : std::string(1, c);
  return out;
}

const Case kCases[] = {
    {"ddm",
     "41%23.456'N",
     DegreesDecimalMinutes,
     {"41", "23", "456", "N"},
     {"N", "S"},
     {2, 2, 3, -1},
     {"41", "23", "456", ""},
     "41% 23.456' N"},
    {"dms",
     "2%10'30.5\"E",
     DegreesMinutesSeconds,
     {"2", "10", "30", "5", "E"},
     {"E", "W"},
     {3, 2, 2, 1},
     {"002", "10", "30", "5"},
     "002% 10' 30.5'' E"},
    {"dd",
     "41.38765% N",
     DecimalDegrees,
     {"41", "38765", "N"},
     {"N", "S"},
     {2, 7, -1, -1},
     {"41", "0038765", "", ""},
     "41.0038765% N"},
    {"plain", "-3", PlainNumber, {"-3"}, {"E", "W"}, {7, -1, -1, -1}, {"-000003", "", "", ""}, "-000003"},
};

// The bool chooses the encoding of the input text only. The mark handed to LayoutFor and Rebuild
// is UTF-8 in both cases, and so is the expected result.
class CoordinateTextCases : public testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(CoordinateTextCases, RecognisesSplitsLaysOutAndRebuilds) {
  const Case& c = std::get<0>(GetParam());
  std::string mark = std::get<1>(GetParam()) ? kDegreeUtf8 : kDegree1252;
  std::string text = WithMark(c.text, mark);
  EXPECT_EQ(Recognise(text), c.format);
  std::vector<std::string> words = Split(text);
  EXPECT_EQ(words, c.words);
  EXPECT_EQ(std::string(HemisphereRows(text)[0]), c.rows[0]);
  Layout layout = LayoutFor(c.format, words, kDegreeUtf8);
  ASSERT_TRUE(layout.applies);
  std::array<std::string, 4> fields;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(layout.fields[i].maxLength, c.maxLength[i]) << "field " << i + 1;
    // A hidden field is left empty and must match an empty entry. Others are filled with zeros to
    // their width, "2" becoming "002" at width 3. The last argument is true for the first field
    // alone, the one that may carry a sign, as in "-3" to "-000003".
    if (!layout.fields[i].hide)
      fields[i] = CutAndPad(layout.fields[i].text, layout.fields[i].maxLength, i == 0);
    EXPECT_EQ(fields[i], c.padded[i]) << "field " << i + 1;
  }
  // The letter goes to a row index and back to a letter, the way a choice in the hemisphere list
  // does. A plain number has no hemisphere and passes an empty string.
  std::string hemisphere = layout.hasHemisphere ? HemisphereRows(text)[HemisphereRow(layout.hemisphere)] : "";
  Rebuilt rebuilt = Rebuild(c.format, fields, hemisphere, kDegreeUtf8);
  EXPECT_EQ(rebuilt.text, WithMark(c.rebuilt, kDegreeUtf8));
  EXPECT_EQ(rebuilt.error, "");
}

// What the page writes reads back as the same format and the same fields, hemisphere
// included: a text rebuilt once is rebuilt unchanged.
TEST_P(CoordinateTextCases, TheRebuiltTextReadsBackAsWritten) {
  const Case& c = std::get<0>(GetParam());
  const std::string written = WithMark(c.rebuilt, std::get<1>(GetParam()) ? kDegreeUtf8 : kDegree1252);
  EXPECT_EQ(Recognise(written), c.format);
  // The format is recognised again from the written text instead of taken from the table. This
  // matters for seconds, which are written with two apostrophes although the original text used a
  // double quote.
  Layout layout = LayoutFor(Recognise(written), Split(written), kDegreeUtf8);
  ASSERT_TRUE(layout.applies);
  std::array<std::string, 4> fields;
  for (int i = 0; i < 4; ++i)
    if (!layout.fields[i].hide)
      fields[i] = CutAndPad(layout.fields[i].text, layout.fields[i].maxLength, i == 0);
  EXPECT_EQ(fields, c.padded);
  std::string hemisphere =
      layout.hasHemisphere ? HemisphereRows(written)[HemisphereRow(layout.hemisphere)] : "";
  EXPECT_EQ(Rebuild(c.format, fields, hemisphere, kDegreeUtf8).text, WithMark(c.rebuilt, kDegreeUtf8));
}

INSTANTIATE_TEST_SUITE_P(Texts, CoordinateTextCases,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()), [](const auto& info) {
                           // Googletest needs unique names made of letters, digits and
                           // underscores, such as "ddm_utf8".
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_utf8" : "_cp1252");
                         });

TEST(CoordinateText, ErrorsOfTheLastFailingCheck) {
  // Later checks replace the error of earlier ones: minutes 60 with seconds 75 reports the
  // seconds, and degrees 181 with minutes 75 reports the longitude. The hemisphere letter selects
  // the degree limit, so 91 fails with S while 181 is the failing value with E. A plain number has
  // no checks.
  struct {
    TCoordinateFormat format;
    std::array<std::string, 4> fields;
    std::string hemisphere;
    std::string error;
  } cases[] = {
      {DegreesDecimalMinutes, {"41", "60", "000", ""}, "N", "error in minutes"},
      {DegreesMinutesSeconds, {"041", "60", "75", "0"}, "E", "error in seconds"},
      {DegreesMinutesSeconds, {"041", "59", "59", "9"}, "E", ""},
      {DegreesDecimalMinutes, {"91", "00", "000", ""}, "S", "error in coordinates (latitud)"},
      {DegreesDecimalMinutes, {"90", "00", "000", ""}, "S", ""},
      {DecimalDegrees, {"181", "0000000", "", ""}, "E", "error in coordinates (longitud)"},
      {DegreesMinutesSeconds, {"181", "75", "00", "0"}, "W", "error in coordinates (longitud)"},
      {PlainNumber, {"0000999", "", "", ""}, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Rebuild(c.format, c.fields, c.hemisphere, kDegreeUtf8).error, c.error) << c.fields[0];
}

TEST(CoordinateText, MismatchedWordsLeaveTheFieldsButHideTheFourth) {
  // This format needs four words and gets three, so no field text is set. The fourth field is
  // still hidden and emptied, because that depends on the format alone.
  Layout ddm = LayoutFor(DegreesDecimalMinutes, {"41", "23", "N"}, kDegreeUtf8);
  EXPECT_FALSE(ddm.applies);
  EXPECT_FALSE(ddm.fields[0].setText);
  EXPECT_TRUE(ddm.fields[3].hide && ddm.fields[3].empty);
  // Degrees, minutes and seconds use the fourth field for the fraction of a second, so it stays
  // shown even when the words do not fit.
  Layout dms = LayoutFor(DegreesMinutesSeconds, {"41"}, kDegreeUtf8);
  EXPECT_FALSE(dms.fields[3].hide);
  EXPECT_EQ(LayoutFor(PlainNumber, {}, kDegreeUtf8).fields[0].text, "");
}

TEST(CoordinateText, CutAndPad) {
  EXPECT_EQ(CutAndPad("12345", 3, false), "123");
  // The width counts the sign, so "-3" at width 7 gets five zeros between sign and digit. Without
  // the sign flag the minus is an ordinary character and the zero goes in front of it, giving
  // "0-3".
  EXPECT_EQ(CutAndPad("-3", 7, true), "-000003");
  EXPECT_EQ(CutAndPad("3-", 3, true), "-30");
  EXPECT_EQ(CutAndPad("-3", 3, false), "0-3");
  EXPECT_EQ(CutAndPad("", 2, false), "00");
}

}  // namespace
