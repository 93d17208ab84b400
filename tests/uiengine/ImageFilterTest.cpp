// Each image filter's output words and alpha bytes on small 16-bit bitmaps, with values
// worked out by hand from the 5-6-5 widening (a field shifted up, low bits zero).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/engine/DibIG.h"
#include "uiengine/ImageFilter.h"

namespace {

// Packs the fields without masking them, so red and blue must lie in 0 to 31 and green in 0 to 63;
// a larger value would spill into its neighbour. For example, Rgb565(15, 31, 15) is 0x7BEF.
uint16_t Rgb565(int r5, int g6, int b5) {
  return uint16_t(r5 << 11 | g6 << 5 | b5);
}

// All fields full. Widened with zero low bits this is 248, 252, 248 rather than three times 255,
// which explains several expected values below.
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kMidGray = (16 << 11) | (32 << 5) | 16;  // widened 128, 128, 128

// A bitmap whose words and alpha bytes are addressed in storage order, as the filters
// walk them (row padding included).
class Bitmap16 {
 public:
  Bitmap16(int width, int height, bool alpha) { dib.Crea(width, height, 16, 0, nullptr, alpha); }
  // Makes a single row as wide as the list. The delegated constructor has to create the bitmap
  // first, because Set writes straight into its storage.
  Bitmap16(std::initializer_list<uint16_t> words, bool alpha = true) : Bitmap16(int(words.size()), 1, alpha) {
    int i = 0;
    for (uint16_t w : words) Set(i++, w);
  }
  // Counts 16-bit words, padding included, so it can exceed width times height: a bitmap 1 wide
  // and 2 high has 4.
  int Count() { return dib.BitsSize() / 2; }
  uint8_t* Bits() { return static_cast<uint8_t*>(TGetTDibBits(&dib).GetBits()); }
  // Puts the word together from two bytes, low byte first: the bytes 0x34, 0x12 read as 0x1234.
  // Set is the exact reverse.
  uint16_t Get(int i) { return uint16_t(Bits()[2 * i] | Bits()[2 * i + 1] << 8); }
  void Set(int i, uint16_t v) {
    Bits()[2 * i] = uint8_t(v);
    Bits()[2 * i + 1] = uint8_t(v >> 8);
  }
  // Null for a bitmap created without an alpha plane. Otherwise it is indexed like the words,
  // padding included.
  uint8_t* Alpha() { return TGetTDibBits(&dib).GetBitsAlpha(); }
  // The first n words in storage order; n must not exceed Count(), since nothing checks it.
  std::vector<uint16_t> Words(int n) {
    std::vector<uint16_t> words;
    for (int i = 0; i < n; ++i) words.push_back(Get(i));
    return words;
  }

  TDibIG dib;
};

using Words = std::vector<uint16_t>;

// The filter is held through its base class, so that one table can mix filters of different
// classes. Input and expected have the same length in every case.
struct ColourCase {
  const char* name;
  std::shared_ptr<TPDAUIEngineImageFilter> filter;
  Words input;
  Words expected;
};

// Expected fields are the 8-bit results with their low bits dropped: a gray of 82 becomes 82 >> 3
// = 10 for red and blue and 82 >> 2 = 20 for green. Likewise white has lightness 250, the middle
// of 248 and 252; darkened by 128 it is 122, giving fields 15, 30, 15.
TEST(ImageFilter, ColourFilters) {
  const ColourCase cases[] = {
      {"brightness contrast 0,0 keeps every word",
       std::make_shared<TPDAUIEngineImageFilterBrightnessContrast>(0, 0),
       {0x0000, 0x1234, kWhite},
       {0x0000, 0x1234, kWhite}},
      {"brightness 100 adds 127, white pinned",
       std::make_shared<TPDAUIEngineImageFilterBrightnessContrast>(100, 0),
       {0x0000, kWhite},
       {Rgb565(15, 31, 15), kWhite}},
      {"contrast -100 flattens to 127",
       std::make_shared<TPDAUIEngineImageFilterBrightnessContrast>(0, -100),
       {0x0000, kWhite, 0x1234},
       {Rgb565(15, 31, 15), Rgb565(15, 31, 15), Rgb565(15, 31, 15)}},
      // bb = floor(-63.5) = -64, f = 1.5^3: 200 -> 157, 128 -> 0, 248 -> 255.
      {"brightness -50 contrast 50",
       std::make_shared<TPDAUIEngineImageFilterBrightnessContrast>(-50, 50),
       {Rgb565(25, 32, 31)},
       {Rgb565(19, 0, 31)}},
      {"grayscale of pure red is 82",
       std::make_shared<TPDAUIEngineImageFilterGrayscale>(),
       {Rgb565(31, 0, 0), kMidGray},
       {Rgb565(10, 20, 10), kMidGray}},
      {"invert complements each field",
       std::make_shared<TPDAUIEngineImageFilterInvert>(),
       {0x0000, Rgb565(1, 2, 3)},
       {kWhite, Rgb565(30, 61, 28)}},
      {"hsl 0,0,0 gives the gray of the pixel's lightness",
       std::make_shared<TPDAUIEngineImageFilterHSL>(0, 0, 0),
       {Rgb565(31, 0, 0), kWhite},
       {Rgb565(15, 31, 15), Rgb565(31, 62, 31)}},
      {"hsl hue 0 saturation 100 turns mid gray red",
       std::make_shared<TPDAUIEngineImageFilterHSL>(0, 100, 0),
       {kMidGray},
       {Rgb565(31, 0, 0)}},
      // H = 85, S = 256; white: L = 250, v = 256, m = 244, sextant 1, x = 11.
      {"hsl hue 120 on white",
       std::make_shared<TPDAUIEngineImageFilterHSL>(120, 100, 0),
       {kWhite},
       {Rgb565(30, 63, 30)}},
      {"hsl hue 400 lies beyond the sextants: gray",
       std::make_shared<TPDAUIEngineImageFilterHSL>(400, 100, 0),
       {kMidGray},
       {kMidGray}},
      {"hsl lightness -100 darkens by 128",
       std::make_shared<TPDAUIEngineImageFilterHSL>(0, 0, -100),
       {kWhite},
       {Rgb565(15, 30, 15)}},
      {"fill with the first byte",
       std::make_shared<TPDAUIEngineImageFilterFill>(255, 0, 0, -1),
       {0x0000, 0x1234},
       {0xF800, 0xF800}},
      {"colorize red: the grey lands in the red field",
       std::make_shared<TPDAUIEngineImageFilterColorizeRed>(),
       {kWhite, Rgb565(31, 0, 0)},
       {Rgb565(31, 0, 0), Rgb565(10, 0, 0)}},
  };
  for (const ColourCase& c : cases) {
    // The bitmap always gets an alpha plane here, so that each colour filter can also be shown to
    // leave it alone.
    Bitmap16 image(int(c.input.size()), 1, true);
    for (size_t i = 0; i < c.input.size(); ++i) image.Set(int(i), c.input[i]);
    // 77 is just a recognisable value, which must still be there after the filter has run.
    image.Alpha()[0] = 77;
    c.filter->Apply(&image.dib);
    // Only as many words as the case lists are compared, so the padding word of an odd-width row
    // is not looked at.
    EXPECT_EQ(image.Words(int(c.expected.size())), c.expected) << c.name;
    EXPECT_EQ(image.Alpha()[0], 77) << c.name;  // Fill with -1 keeps alpha too
  }
}

// Alpha bytes hold transparency: 0 is opaque and 255 invisible. Opacity scales what is left up to
// 255. At 50 percent, alpha 0 has 255 left, halved to 127, giving 128; alpha 100 has 155 left,
// halved to 77, giving 178. Alpha 255 has nothing left and stays.
TEST(ImageFilter, AlphaFilters) {
  struct AlphaCase {
    const char* name;
    std::shared_ptr<TPDAUIEngineImageFilter> filter;
    std::vector<uint8_t> expected;  // from alphas 0, 100, 255
  } cases[] = {
      {"opacity 100", std::make_shared<TPDAUIEngineImageFilterOpacity>(100), {0, 100, 255}},
      {"opacity 50", std::make_shared<TPDAUIEngineImageFilterOpacity>(50), {128, 178, 255}},
      {"opacity 0", std::make_shared<TPDAUIEngineImageFilterOpacity>(0), {255, 255, 255}},
      {"fill keeping alpha", std::make_shared<TPDAUIEngineImageFilterFill>(1, 2, 3, -1), {0, 100, 255}},
      {"fill opacity 255", std::make_shared<TPDAUIEngineImageFilterFill>(1, 2, 3, 255), {0, 100, 255}},
      {"fill opacity 128", std::make_shared<TPDAUIEngineImageFilterFill>(1, 2, 3, 128), {128, 178, 255}},
      {"fill opacity 0", std::make_shared<TPDAUIEngineImageFilterFill>(0, 0, 255, 0), {255, 255, 255}},
  };
  for (const AlphaCase& c : cases) {
    // The colours do not matter in this test; the three words only set the width.
    Bitmap16 image({0x1111, 0x2222, 0x3333});
    image.Alpha()[0] = 0, image.Alpha()[1] = 100, image.Alpha()[2] = 255;
    c.filter->Apply(&image.dib);
    EXPECT_EQ(std::vector<uint8_t>(image.Alpha(), image.Alpha() + 3), c.expected) << c.name;
  }
}

TEST(ImageFilter, RowPaddingIsWalkedLikePixels) {
  // One pixel per row: each row holds a padding word, which the filters treat as a pixel,
  // with the alpha plane walked at the same index.
  Bitmap16 image(1, 2, true);
  // Rows are rounded up to 4 bytes, so one 16-bit pixel takes two words and two rows take four.
  // The test has to stop here otherwise, as the reads below go up to index 3.
  ASSERT_EQ(image.Count(), 4);
  TPDAUIEngineImageFilterInvert().Apply(&image.dib);
  // No word was set beforehand, so the expected white also depends on a new bitmap starting with
  // zeroed words.
  EXPECT_EQ(image.Words(4), Words(4, kWhite));
  TPDAUIEngineImageFilterOpacity(0).Apply(&image.dib);
  EXPECT_EQ(std::vector<uint8_t>(image.Alpha(), image.Alpha() + 4), std::vector<uint8_t>(4, 255));
}

TEST(ImageFilter, WithoutAlphaPlaneOnlyColoursChange) {
  Bitmap16 image({0x1234, 0x0000}, false);
  TPDAUIEngineImageFilterOpacity(0).Apply(&image.dib);
  TPDAUIEngineImageFilterFill(0, 0, 255, 0).Apply(&image.dib);
  // Fill still writes its colour at opacity 0, since opacity only acts on the alpha plane, which
  // this bitmap lacks. Blue 255 narrows to 31.
  EXPECT_EQ(image.Words(2), Words(2, Rgb565(0, 0, 31)));
  EXPECT_EQ(image.Alpha(), nullptr);
}

// Unlike the filters that walk every word, the flip works within the width of each row: the
// padding keeps its word and its alpha byte.
TEST(ImageFilter, FlipHSwapsPixelsAndAlphaPerRow) {
  Bitmap16 one({0x1111});
  TPDAUIEngineImageFilterFlipH().Apply(&one.dib);
  EXPECT_EQ(one.Get(0), 0x1111);

  Bitmap16 image(3, 2, true);  // stride 4 words: one padding word per row
  // Numbering the words 1 to 8 makes each move visible. The first row 1 2 3 with padding 4 becomes
  // 3 2 1 with 4 in place, and its alphas 0 10 20 30 become 20 10 0 30.
  for (int i = 0; i < 8; ++i) image.Set(i, uint16_t(i + 1)), image.Alpha()[i] = uint8_t(10 * i);
  TPDAUIEngineImageFilterFlipH().Apply(&image.dib);
  EXPECT_EQ(image.Words(8), (Words{3, 2, 1, 4, 7, 6, 5, 8}));
  EXPECT_EQ(std::vector<uint8_t>(image.Alpha(), image.Alpha() + 8),
            (std::vector<uint8_t>{20, 10, 0, 30, 60, 50, 40, 70}));
}

TEST(ImageFilter, InvertTwiceRestores) {
  Bitmap16 image(5, 3, true);
  // The unsigned product wraps round and its low 16 bits are kept, which spreads varied bit
  // patterns over all 18 words (a stride of 6 by 3 rows).
  for (int i = 0; i < image.Count(); ++i) image.Set(i, uint16_t(i * 2654435761u));
  Words before = image.Words(image.Count());
  TPDAUIEngineImageFilterInvert invert;
  invert.Apply(&image.dib);
  // A filter that did nothing would also pass the last check, so the first pass must be seen to
  // change something.
  EXPECT_NE(image.Words(image.Count()), before);
  invert.Apply(&image.dib);
  EXPECT_EQ(image.Words(image.Count()), before);
}

// Null must be accepted by the filters and by both preparation functions. The 32-bit bitmap shows
// that Apply does not convert: an image of another depth stays as it is until
// ConvertImageForFiltering has made it 16-bit.
TEST(ImageFilter, NullAndOtherDepthsAreLeftAlone) {
  TPDAUIEngineImageFilterFlipH().Apply(nullptr);
  TPDAUIEngineImageFilterHSL(10, 10, 10).Apply(nullptr);
  ConvertImageForFiltering(nullptr);
  PremultiplyImage(nullptr);

  TDibIG wide;
  wide.Crea(2, 1, 32);
  wide.PutPixel(0, 0, TColorIG::FromRGB(10, 20, 30));
  TPDAUIEngineImageFilterInvert().Apply(&wide);
  EXPECT_EQ(wide.GetPixel(0, 0), TColorIG::FromRGB(10, 20, 30));
}

TEST(ImageFilter, PreparationAndPremultiplication) {
  TDibIG image;
  image.Crea(2, 2, 32, 0, nullptr, true);
  // The last argument of PutPixel is an opacity, the reverse of what the plane stores: 255 here is
  // read back as alpha 0 below, and 0 as 255.
  image.PutPixel(0, 0, TColorIG::FromRGB(248, 0, 0), 255);
  image.PutPixel(1, 0, TColorIG::FromRGB(0, 0, 248), 0);
  ConvertImageForFiltering(&image);
  ASSERT_EQ(image.BitsPerPixel(), 16);
  // The plane is read through a pointer below, so the test cannot go on without it.
  ASSERT_TRUE(image.HasAlphaPlane());
  EXPECT_FALSE(image.Is_PreMultiplied());
  uint8_t* alpha = TGetTDibBits(&image).GetBitsAlpha();
  // The index depends on the row order. A bottom-up bitmap stores its top row last, so with two
  // pixels per row the pixel (0, 0) is at index 2 instead of 0.
  EXPECT_EQ(alpha[image.IsTopDown() ? 0 : 2], 0);    // opaque
  EXPECT_EQ(alpha[image.IsTopDown() ? 1 : 3], 255);  // transparent
  PremultiplyImage(&image);
  EXPECT_TRUE(image.Is_PreMultiplied());

  // A premultiplied 16-bit image is only taken back to straight alpha.
  ConvertImageForFiltering(&image);
  EXPECT_EQ(image.BitsPerPixel(), 16);
  EXPECT_FALSE(image.Is_PreMultiplied());
}

}  // namespace
