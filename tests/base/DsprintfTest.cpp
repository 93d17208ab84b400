#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/DString.h"

namespace {

template <class... Args>
std::string Format(const char* format, Args... args) {
  DString s;
  int length = s.Dsprintf(format, args...);
  // Checked for each format, so a return value that disagrees with the stored text shows up in
  // whichever case causes it.
  EXPECT_EQ(length, s.Length()) << format;
  return s.c_str();
}

TEST(DsprintfTest, FlagsWidthPrecisionAndTheLetterConversion) {
  // The letter conversion writes a number in base 26 with A as 0, so 27 = 1 * 26 + 1 gives BB. A
  // zero with precision 0 prints nothing.
  EXPECT_EQ(Format("%05d|%-4s|%x|%#X|%+d|% d|%.0d|%a|%q", 42, "ab", 255, 255, 5, 5, 0, 27),
            "00042|ab  |ff|0XFF|+5| 5||BB|q");
  // A negative width argument means left alignment in a field of 4.
  EXPECT_EQ(Format("%*d", -4, 7), "7   ");
  EXPECT_EQ(Format("%.2s", "abc"), "ab");
  // A lone percent sign at the end is dropped.
  EXPECT_EQ(Format("100%"), "100");
}

TEST(DsprintfTest, Conversions) {
  // A precision switches off zero padding, so %08.3d pads 005 with spaces. In the letter
  // conversion only the last digit wraps at 26: 675 = 25 * 26 + 25 is ZZ, while 676 has a first
  // digit of 26, the character after Z. %c keeps the low byte, so 'A' + 256 prints A.
  struct Case {
    std::string got, expected;
  } cases[] = {
      {Format("%i|%u|%o|%X", -3, 3000000000u, 8, 0xabc), "-3|3000000000|10|ABC"},
      {Format("%.3d|%08.3d|%-5d|", 5, 5, 5), "005|     005|5    |"},
      {Format("%+05d|%05d|% +d", 5, -5, 5), "+0005|-0005|+5"},
      {Format("%#o|%#o|%#x|%#06x|%#.3o", 8, 0, 0, 255, 8), "010|0|0|0x00ff|010"},
      {Format("%.0d|%5.0d|%.0x|%#.0o", 0, 0, 0, 0), "|     ||0"},
      {Format("%+u|% x", 5, 255), "5|ff"},
      {Format("%a|%a|%a|%4a|%04a|%-3a|", 0, 675, 676, 27, 27, 0), "AA|ZZ|[A|  BB|00BB|AA |"},
      {Format("%c%c|%3c|%-2c|", 'A' + 256, 'b', 'c', 'd'), "Ab|  c|d |"},
      {Format("%s|%5s|%-5s|%05s|%.1s", static_cast<const char*>(nullptr), "ab", "ab", "ab", "xyz"),
       "|   ab|ab   |   ab|x"},
      {Format("%%|%5%|%-3%|"), "%|    %|%  |"},
      {Format("%hd|%hu|%'d", 65537, -1, 1000), "1|65535|1000"},
      {Format("%.*d|%.*d", -1, 7, 2, 7), "7|07"},
      // Unknown conversions are written alone and take no argument.
      {Format("%f|%5y|%d", 7), "f|y|7"},
      {Format("%-"), ""},
      {Format(nullptr), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(DsprintfTest, LongConversionsTakeTheDevices32BitValues) {
  // Even %lld takes a 32-bit argument here, unlike the C library's, so callers must pass 32-bit
  // values.
  EXPECT_EQ(Format("%ld|%lu|%lld|%lx", int32_t(-5), uint32_t(0xFFFFFFFF), int32_t(-6), uint32_t(0xDEADBEEF)),
            "-5|4294967295|-6|deadbeef");
  EXPECT_EQ(Format("%D|%U|%O", int32_t(-3), uint32_t(4000000000u), uint32_t(8)), "-3|4000000000|10");
}

TEST(DsprintfTest, PointersPrintInFull) {
  // The value needs more than 32 bits, so a pointer read as a 32-bit number would lose its upper
  // digits.
  void* p = reinterpret_cast<void*>(uintptr_t(0x123456789abcULL));
  EXPECT_EQ(Format("%p", p), "0x123456789abc");
  EXPECT_EQ(Format("%lp", p), "0x123456789abc");
}

TEST(DsprintfTest, OutputIsNeverCutAndReplacesTheText) {
  DString s("previous text");
  s.SetCodepage(1252);
  // The length is 1000 for the padded number, 1 for the bar and 300 for the text.
  EXPECT_EQ(s.Dsprintf("%1000d|%s", 1, std::string(300, 'y').c_str()), 1301);
  EXPECT_EQ(s.Length(), 1301);
  EXPECT_EQ(s.c_str()[999], '1');
  EXPECT_EQ(s.GetCodepage(), 1252);
  EXPECT_EQ(s.Dsprintf("x"), 1);
  EXPECT_STREQ(s.c_str(), "x");
}

TEST(DsprintfTest, ReservesTheFormatLengthPlus20ThenEachPieceWith20More) {
  DString small;
  small.Dsprintf("ab");
  EXPECT_EQ(small.Capacity(), 22 + 15);

  DString grown;
  grown.Dsprintf("%s", std::string(100, 'z').c_str());
  // 22 + 15 first; then the 100-byte piece asks for 120: (120 + 2) * 3 / 2 + 11.
  EXPECT_EQ(grown.Capacity(), 194);
}

TEST(DsprintfTest, FormatAndArgumentsMayComeFromTheStringItself) {
  DString s("%d-%s");
  // The output overwrites the block that holds both the format and an argument, so they must stay
  // readable until formatting ends.
  s.Dsprintf(s.c_str(), 5, s.c_str());
  EXPECT_STREQ(s.c_str(), "5-%d-%s");
  DString big(std::string(200, 'a').c_str());
  // 400 bytes do not fit the 215 of this block, so the second argument is still read after growth
  // has replaced it.
  big.Dsprintf("%s%s", big.c_str(), big.c_str());
  EXPECT_EQ(big.Length(), 400);
}

}  // namespace
