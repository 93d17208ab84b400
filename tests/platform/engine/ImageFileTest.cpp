// Image files: round trips through every writer and reader, header peeks, and damaged
// files refused with a message while the bitmap stays as it was.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "support/TempDir.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

// Writes patterned bitmaps to files or memory, reads them back and compares size, depth, colour
// and opacity. Sample supplies a 13 by 9 bitmap, where the sign of the height chooses the row
// order, and the two comparison helpers walk it pixel by pixel. PNG decoding is also held against
// libpng's simplified reader, with files that WritePngForm makes through libpng's writer. Damaged
// files are derived from good ones by small edits, and 16-bit BMPs are put together byte by byte
// because their masks have to be chosen freely.
TDibIGformat Sample(int bpp, bool alpha, int height = -9) {
  TDibIGformat dib;
  dib.Crea(13, height, bpp, 0, nullptr, alpha);
  FillPattern(dib, [](int x, int y) { return (x * 19 + y * 7) % 256; });
  return dib;
}

// The loops follow the size of a, so b must be at least as large. Opacity is not compared here;
// SameAlpha does that.
int MaxChannelDifference(const TDibIG& a, const TDibIG& b) {
  int worst = 0;
  for (int y = 0; y < a.AbsHeight(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      TColorIG p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      worst = std::max({worst, std::abs(p.R() - q.R()), std::abs(p.G() - q.G()), std::abs(p.B() - q.B())});
    }
  return worst;
}

bool SameAlpha(const TDibIG& a, const TDibIG& b) {
  for (int y = 0; y < a.AbsHeight(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      int p, q;
      a.GetPixel(x, y, &p);
      b.GetPixel(x, y, &q);
      if (p != q) return false;
    }
  return true;
}

// The file read as a picture has libpng's own size and RGBA pixels.
void ExpectThePixelsLibpngReads(const std::vector<uint8_t>& file) {
  // Decodes the same bytes twice, once with the bitmap class and once with libpng, and compares
  // the results. The ASSERT lines leave just this function, so a caller that goes on to more files
  // has to look at HasFailure itself.
  TDibIGformat dib;
  DString error;
  ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size(), error)) << error.c_str();
  png_image image{};
  // libpng refuses the image unless its version is set before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data(), file.size())) << image.message;
  // The format is chosen between the two read calls: libpng then converts grey and palette pixels
  // to four bytes each, and the buffer size below depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
  ASSERT_EQ(dib.Width(), int(image.width));
  ASSERT_EQ(dib.AbsHeight(), int(image.height));
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      // The rows are packed without padding, as the stride of 0 above asks for, so a pixel starts
      // at (y * width + x) * 4.
      const uint8_t* q = &rgba[(size_t(y) * image.width + size_t(x)) * 4];
      int alpha = -1;
      TColorIG c = dib.GetPixel(x, y, &alpha);
      ASSERT_EQ((std::vector<int>{c.R(), c.G(), c.B(), alpha}), (std::vector<int>{q[0], q[1], q[2], q[3]}))
          << x << "," << y;
    }
}

}  // namespace

TEST(ImageFile, LosslessRoundTrips) {
  testing_support::TempDir dir;
  struct RoundTrip {
    const char* file;
    int bpp;
    bool alpha;
    int height;
    int readBpp;
  };
  // The depth can change on the way: PNG comes back as 32 bits whatever was written, and an 8-bit
  // BMP as 24, while CBMP keeps its depth. Heights of both signs are included.
  const RoundTrip cases[] = {
      {"a.png", 32, true, -9, 32}, {"b.png", 24, false, 9, 32},  {"c.png", 16, true, -9, 32},
      {"d.bmp", 24, false, 9, 24}, {"e.bmp", 32, true, -9, 32},  {"f.bmp", 16, false, 9, 16},
      {"g.bmp", 8, false, -9, 24}, {"h.cbmp", 16, true, -9, 16}, {"i.cbmp", 32, true, 9, 32},
      {"j.cbmp", 8, true, 9, 8},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.file);
    TDibIGformat original = Sample(c.bpp, c.alpha, c.height);
    DString error;
    ASSERT_TRUE(original.Guarda((dir / c.file).c_str(), error)) << error.c_str();
    TDibIGformat read;
    ASSERT_TRUE(read.Lee((dir / c.file).c_str(), error)) << error.c_str();
    EXPECT_EQ(read.Width(), 13);
    // The sign of the height is left open here, since a reader may store the rows in the other
    // order.
    EXPECT_EQ(read.AbsHeight(), 9);
    EXPECT_EQ(read.BitsPerPixel(), c.readBpp);
    EXPECT_EQ(read.Tiene_Alphas(), c.alpha);
    EXPECT_EQ(MaxChannelDifference(original, read), 0);
    if (c.alpha) {
      EXPECT_TRUE(SameAlpha(original, read));
    }
  }
}

TEST(ImageFile, BmpKeepsTheRowOrderOfTheFile) {
  testing_support::TempDir dir;
  // The sign of the height tells the row order and must survive the file. If the rows were turned
  // over, the marked pixel would turn up at (0, 3) instead of (0, 0).
  for (int height : {-4, 4}) {
    TDibIGformat dib;
    dib.Crea(3, height, 24);
    dib.PutPixel(0, 0, TColorIG(0x0000FF));
    DString error;
    ASSERT_TRUE(dib.Guarda((dir / "rows.bmp").c_str(), error));
    TDibIGformat read;
    ASSERT_TRUE(read.Lee((dir / "rows.bmp").c_str(), error));
    EXPECT_EQ(read.Height(), height);
    EXPECT_EQ(read.GetPixel(0, 0), TColorIG(0x0000FF));
    EXPECT_EQ(read.GetPixel(0, 3), TColorIG(0));
  }
}

TEST(ImageFile, JpegRoundTripIsClose) {
  testing_support::TempDir dir;
  TDibIGformat original;
  original.Crea(32, -24, 24);
  // A smooth ramp, with red up to 248 and green up to 230, suits a lossy format, so a limit of 12
  // per channel is enough.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) original.PutPixel(x, y, TColorIG::FromRGB(x * 8, y * 10, 128));
  DString error;
  ASSERT_TRUE(original.Guarda((dir / "photo.jpg").c_str(), error)) << error.c_str();
  TDibIGformat read;
  ASSERT_TRUE(read.Lee((dir / "photo.jpg").c_str(), error)) << error.c_str();
  EXPECT_EQ(read.Width(), 32);
  EXPECT_EQ(read.AbsHeight(), 24);
  EXPECT_EQ(read.BitsPerPixel(), 24);
  EXPECT_LE(MaxChannelDifference(original, read), 12);
}

TEST(ImageFile, PremultipliedBitmapsAreWrittenWithPlainColours) {
  TDibIGformat dib;
  dib.Crea(1, 1, 32, 0, nullptr, true);
  dib.PutPixel(0, 0, TColorIG::FromRGB(200, 100, 50), 128);
  dib.Set_PreMultiplied(false);
  std::vector<uint8_t> png;
  DString error;
  ASSERT_TRUE(dib.WriteToMemory(TImageFormatIG::Png, png, error));
  TDibIGformat read;
  ASSERT_TRUE(read.ReadFromMemory(png.data(), png.size(), error));
  EXPECT_FALSE(read.Is_PreMultiplied());
  // 200 at opacity 128 is stored as 100, and 100 x 255 / 128 = 199.2, so one step is lost. The
  // other two channels come back as 100 and 50.
  EXPECT_EQ(read.GetPixel(0, 0), TColorIG::FromRGB(199, 100, 50));
}

TEST(ImageFile, HeaderPeekReadsOnlyTheSize) {
  testing_support::TempDir dir;
  DString error;
  Sample(32, true).Guarda((dir / "p.png").c_str(), error);
  Sample(24, false, 9).Guarda((dir / "q.jpg").c_str(), error);
  Sample(24, false, 9).Guarda((dir / "r.bmp").c_str(), error);
  for (const char* name : {"p.png", "q.jpg", "r.bmp"}) {
    // Neither start value matches the picture's size, so both must have been written by the call.
    // For the missing file further down, the width must still be 100.
    int width = 100, height = 100;
    EXPECT_TRUE(TDibIGformat::Lee_Cabecera_File((dir / name).c_str(), width, height)) << name;
    EXPECT_EQ(width, 13);
    EXPECT_EQ(std::abs(height), 9);
  }
  int width = 100, height = 100;
  EXPECT_FALSE(TDibIGformat::Lee_Cabecera_File((dir / "missing.png").c_str(), width, height));
  EXPECT_EQ(width, 100);
}

// A PNG read "when used" is decoded when its pixels are first wanted, giving what reading
// it at once gives; its header is checked at once, and pixels found damaged only then stay
// clear. Other forms are read at once.
TEST(ImageFile, APngReadWhenUsedIsDecodedOnFirstUse) {
  testing_support::TempDir dir;
  DString error;
  ASSERT_TRUE(Sample(32, true).Guarda((dir / "p.png").c_str(), error));
  ASSERT_TRUE(Sample(24, false).Guarda((dir / "b.bmp").c_str(), error));
  std::vector<uint8_t> png;
  Sample(32, true).WriteToMemory(TImageFormatIG::Png, png, error);
  // Two thirds of the file keeps the header whole and loses the last of the pixel data.
  png.resize(png.size() * 2 / 3);
  std::ofstream((dir / "cut.png").c_str(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), png.size());
  // 20 bytes end inside the header chunk: 8 of signature, 8 of length and type, and 4 of width.
  // The stream is a temporary, so the file is closed at the end of the statement and complete
  // before it is read.
  std::ofstream((dir / "head.png").c_str(), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), 20);

  TDibIGformat now, later, bmp, cut, head;
  ASSERT_TRUE(now.Lee((dir / "p.png").c_str(), error));
  ASSERT_TRUE(later.LeeWhenUsed((dir / "p.png").c_str(), error)) << error.c_str();
  // This has to be asked before a pixel is read, because the comparison below makes the bitmap
  // decode and ends the deferred state.
  EXPECT_TRUE(later.IsDeferred());
  EXPECT_EQ(later.Width(), now.Width());
  EXPECT_EQ(later.Height(), now.Height());
  EXPECT_EQ(later.Tiene_Alphas(), now.Tiene_Alphas());
  EXPECT_EQ(MaxChannelDifference(later, now), 0);
  EXPECT_TRUE(SameAlpha(later, now));
  EXPECT_FALSE(later.IsDeferred());

  ASSERT_TRUE(bmp.LeeWhenUsed((dir / "b.bmp").c_str(), error));
  EXPECT_FALSE(bmp.IsDeferred());
  // The header is whole, so the call succeeds. The damage shows when the last pixel is wanted, and
  // that pixel then has opacity 0; starting from -1 proves that a value was delivered.
  ASSERT_TRUE(cut.LeeWhenUsed((dir / "cut.png").c_str(), error));
  int opacity = -1;
  cut.GetPixel(12, 8, &opacity);
  EXPECT_EQ(opacity, 0);
  EXPECT_FALSE(head.LeeWhenUsed((dir / "head.png").c_str(), error));
  EXPECT_FALSE(now.LeeWhenUsed((dir / "missing.png").c_str(), error));
}

TEST(ImageFile, DamagedFilesAreRefusedWithAMessage) {
  DString error;
  std::vector<uint8_t> png, jpeg, bmp, cbmp;
  Sample(32, true).WriteToMemory(TImageFormatIG::Png, png, error);
  Sample(24, false).WriteToMemory(TImageFormatIG::Jpeg, jpeg, error);
  Sample(24, false).WriteToMemory(TImageFormatIG::Bmp, bmp, error);
  Sample(16, true).WriteToMemory(TImageFormatIG::Cbmp, cbmp, error);

  // These helpers take the bytes by value and return a changed copy, so the good files can be used
  // again for the next case.
  auto cut = [](std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
  };
  auto flip = [](std::vector<uint8_t> v, size_t at) {
    // Exclusive-or with a value other than zero is certain to change the byte.
    v[at] ^= 0x55;
    return v;
  };
  auto put32 = [](std::vector<uint8_t> v, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return v;
  };
  // The CBMP with its pixels packed again, `more` bytes longer (or shorter) than its header
  // says, the header's packed size matching the new packing.
  auto repack = [&](const std::vector<uint8_t>& v, int more) {
    // The code relies on a 24-byte header with the packed size at byte 16 and the unpacked size at
    // byte 20, both lowest byte first.
    const size_t header = 24, unpacked = v[20] | v[21] << 8 | v[22] << 16 | size_t(v[23]) << 24;
    // One spare byte with a known value, so that packing one byte more than the pixels still reads
    // initialised memory.
    std::vector<uint8_t> raw(unpacked + 1, 0x5A);
    // On entry this is the room in the buffer, on return the bytes written. The spare byte is kept
    // out of it.
    uLongf rawSize = uLongf(unpacked);
    uncompress(raw.data(), &rawSize, v.data() + header, uLong(v.size() - header));
    std::vector<uint8_t> out(header + compressBound(uLong(unpacked + 1)));
    uLongf packed = uLongf(out.size() - header);
    compress2(out.data() + header, &packed, raw.data(), uLong(unpacked + more), 9);
    std::copy(v.begin(), v.begin() + header, out.begin());
    out.resize(header + packed);
    // With the packed size corrected, the number of unpacked bytes is the one thing that disagrees
    // with the header.
    return put32(out, 16, uint32_t(packed));
  };
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The offsets follow the formats. A PNG's header checksum starts at byte 29, after 8 of
  // signature, 8 of length and type and 13 of data. In a BMP the width is at byte 18 and the
  // packing at byte 30, where 1 means 8-bit run lengths. A width of 70000 asks for far more pixel
  // data than the file holds.
  const Bad cases[] = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"PNG signature only", cut(png, 8)},
      {"PNG cut in its pixels", cut(png, png.size() / 2)},
      {"PNG with a damaged header checksum", flip(png, 29)},
      {"JPEG markers only", cut(jpeg, 4)},
      {"JPEG cut in its pixels", cut(jpeg, jpeg.size() / 2)},
      {"BMP header only", cut(bmp, 30)},
      {"BMP cut in its pixels", cut(bmp, bmp.size() - 10)},
      {"BMP claiming a huge size", put32(bmp, 18, 70000)},
      {"BMP with run-length packing", put32(bmp, 30, 1)},
      {"CBMP with wrong sizes", put32(cbmp, 20, 12)},
      {"CBMP with damaged packing", flip(cbmp, cbmp.size() - 3)},
      {"CBMP packing one byte short of its pixels", repack(cbmp, -1)},
      {"CBMP packing one byte beyond its pixels", repack(cbmp, 1)},
  };
  for (const Bad& bad : cases) {
    // A new bitmap and a new message for each case: the size and depth checked below are those
    // from before the failed read, and the text must come from this read.
    TDibIGformat dib = Sample(24, false, 9);
    DString message;
    EXPECT_FALSE(dib.ReadFromMemory(bad.bytes.data(), bad.bytes.size(), message)) << bad.name;
    EXPECT_GT(message.Length(), 0) << bad.name;
    EXPECT_EQ(dib.Width(), 13) << bad.name;
    EXPECT_EQ(dib.BitsPerPixel(), 24) << bad.name;
  }
  // Packed again at its own length, the same bitmap reads as before.
  std::vector<uint8_t> again = repack(cbmp, 0);
  TDibIGformat same;
  ASSERT_TRUE(same.ReadFromMemory(again.data(), again.size(), error)) << error.c_str();
  EXPECT_EQ(same.GetPixel(2, 1), Sample(16, true).GetPixel(2, 1));
}

// A 16-bit bitmap file of 3 x 2 pixels, given top row first: plain 5-5-5 without masks,
// else bit fields after a 40-byte header or inside a larger one (with the alpha mask).
std::vector<uint8_t> Bmp16(const uint16_t (&pixels)[6], const uint32_t* masks, uint32_t headerSize,
                           bool topDown) {
  std::vector<uint8_t> out;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  // Three 16-bit pixels take 6 bytes, padded to 8 because BMP rows are multiples of 4. After a
  // 40-byte header the three masks need 12 bytes more, which puts the pixels at 14 + 40 + 12 = 66.
  const uint32_t stride = 8, extra = masks && headerSize == 40 ? 12 : 0;
  const uint32_t offset = 14 + headerSize + extra;
  out = {'B', 'M'};
  put(offset + 2 * stride, 4), put(0, 4), put(offset, 4);
  // A negative height marks rows stored from the top; the cast writes -2 in two's complement.
  put(headerSize, 4), put(3, 4), put(topDown ? uint32_t(-2) : 2u, 4), put(1, 2), put(16, 2);
  // Packing 3 announces bit fields and 0 means plain pixels.
  put(masks ? 3 : 0, 4), put(2 * stride, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  if (masks) {
    // A larger header has room for the fourth mask, alpha. The 56-byte one ends right after it, as
    // 40 + 16 = 56.
    for (int i = 0; i < (headerSize == 40 ? 3 : 4); ++i) put(masks[i], 4);
  }
  // Fills what is left of a larger header with zeros, so the pixels start at the offset announced
  // above.
  out.resize(offset, 0);
  for (int line = 0; line < 2; ++line) {
    // A bottom-up file stores the last row first, so the first line written is row 1.
    int row = topDown ? line : 1 - line;
    for (int x = 0; x < 3; ++x) put(pixels[row * 3 + x], 2);
    put(0, 2);
  }
  return out;
}

// The value of a masked field stretched to 0...255.
int FieldOf(uint16_t pixel, uint32_t mask) {
  // No mask means no such field, which counts as fully opaque for alpha. It also keeps the loop
  // below from searching for a bit that is not there.
  if (mask == 0) return 255;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  // Half of max is added to round to the nearest value. For 0x1234 with mask 0x03E0 the field is
  // 17 of 31, and (17 x 255 + 15) / 31 gives 140.
  return static_cast<int>((((pixel & mask) >> shift) * 255 + max / 2) / max);
}

TEST(ImageFile, SixteenBitBitmapsGiveTheColoursAndAlphaTheirMasksSay) {
  const uint16_t pixels[6] = {0x0000, 0xFFFF, 0x1234, 0x8421, 0xF0F0, 0x7BEF};
  const uint32_t plain[4] = {0x7C00, 0x03E0, 0x001F, 0};
  const uint32_t rgb565[4] = {0xF800, 0x07E0, 0x001F, 0};
  const uint32_t argb4444[4] = {0x0F00, 0x00F0, 0x000F, 0xF000};
  const uint32_t argb1555[4] = {0x7C00, 0x03E0, 0x001F, 0x8000};
  // The expected fields are kept apart from the masks written to the file, because the plain form
  // writes none and still has a 5-5-5 meaning. The order is red, green, blue, alpha.
  struct Layout {
    const char* name;
    const uint32_t* masks;  // null: no bit fields
    uint32_t headerSize;
    const uint32_t* meaning;
  } layouts[] = {
      {"5-5-5", nullptr, 40, plain},
      {"5-5-5 fields", plain, 40, plain},
      {"5-6-5", rgb565, 40, rgb565},
      {"4-4-4-4", argb4444, 108, argb4444},
      {"4-4-4-4, short header", argb4444, 56, argb4444},
      {"1-5-5-5", argb1555, 108, argb1555},
  };
  for (const Layout& layout : layouts) {
    for (bool topDown : {false, true}) {
      SCOPED_TRACE(std::string(layout.name) + (topDown ? ", top-down" : ", bottom-up"));
      std::vector<uint8_t> file = Bmp16(pixels, layout.masks, layout.headerSize, topDown);
      TDibIGformat dib;
      DString error;
      ASSERT_TRUE(dib.ReadFromMemory(file.data(), file.size(), error)) << error.c_str();
      ASSERT_EQ(dib.Width(), 3);
      ASSERT_EQ(dib.AbsHeight(), 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
          uint16_t p = pixels[y * 3 + x];
          int alpha = -1;
          TColorIG c = dib.GetPixel(x, y, &alpha);
          // Colours may be off by one, as 5 and 6-bit values do not stretch evenly to 255. Alpha
          // is exact: one bit gives 0 or 255, and four bits give multiples of 17.
          EXPECT_NEAR(c.R(), FieldOf(p, layout.meaning[0]), 1) << x << "," << y;
          EXPECT_NEAR(c.G(), FieldOf(p, layout.meaning[1]), 1) << x << "," << y;
          EXPECT_NEAR(c.B(), FieldOf(p, layout.meaning[2]), 1) << x << "," << y;
          EXPECT_EQ(alpha, FieldOf(p, layout.meaning[3])) << x << "," << y;
        }
    }
  }
}

// A profile that libpng knows to be a slightly wrong sRGB profile (as many real icons carry)
// is a warning, not damage: the pixels are those of libpng's own simplified reader.
TEST(ImageFile, PngWithAKnownIncorrectSrgbProfileDecodes) {
  std::ifstream in(std::string(LUMTRA_SOURCE_DIR) + "/tests/fixtures/images/known-incorrect-srgb.png",
                   std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that could
  // not be opened leaves the vector empty, which the next line catches.
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(file.empty());
  ExpectThePixelsLibpngReads(file);
}

namespace {

struct PngForm {
  int colourType;
  bool interlaced;
  int width, height;
};

// libpng calls this for each piece of output. The pointer it hands back is the vector given to
// png_set_write_fn.
void AppendBytes(png_structp png, png_bytep from, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), from, from + n);
}

// 8-bit samples with a pattern, through libpng's own writer; the palette form has alphas.
bool WritePngForm(const PngForm& form, std::vector<uint8_t>& out, std::vector<uint8_t>& samples) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Declared before setjmp, so that a jump back from a libpng error does not leave the vector's
  // scope without its destructor.
  std::vector<png_bytep> rows;
  // libpng reports an error by jumping back to this point, so it has to be set before the calls
  // below that may fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_IHDR(png, info, form.width, form.height, 8, form.colourType,
               form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  png_byte alphas[16];
  for (int i = 0; i < 16; ++i) {
    palette[i] = {png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)};
    alphas[i] = png_byte(i * 17);
  }
  // Palette and opacities have to be set before png_write_info, which writes them out. The
  // opacities run from 0 to 255 in steps of 17.
  if (form.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, 16);
    png_set_tRNS(png, info, alphas, 16, nullptr);
  }
  png_write_info(png, info);
  int channels = form.colourType == PNG_COLOR_TYPE_PALETTE ? 1 : png_get_channels(png, info);
  samples.resize(size_t(form.width) * form.height * channels);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = uint8_t((i * 37 + i / 7) % (channels == 1 ? 16 : 256));
  // These are pointers into samples, which must not be resized until the image is written.
  for (int y = 0; y < form.height; ++y) rows.push_back(&samples[size_t(y) * form.width * channels]);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Every pixel of every colour form, interlaced or not and at sizes where some interlace
// passes are empty, as libpng's own reading gives it.
TEST(ImageFile, PngOfEveryFormGivesEveryPixel) {
  const int types[] = {PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_PALETTE,
                       PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
  // Interlacing places the first pixel of its second pass in column 4, so widths of 1 and 3 leave
  // that pass empty, and a 1 x 1 picture has pixels in the first pass alone.
  const int sizes[][2] = {{1, 1}, {3, 5}, {13, 9}, {9, 1}, {1, 10}};
  for (int type : types)
    for (bool interlaced : {false, true})
      for (const auto& size : sizes) {
        PngForm form{type, interlaced, size[0], size[1]};
        SCOPED_TRACE(testing::Message()
                     << "type " << type << (interlaced ? " interlaced " : " ") << size[0] << "x" << size[1]);
        std::vector<uint8_t> file, samples;
        ASSERT_TRUE(WritePngForm(form, file, samples));
        ExpectThePixelsLibpngReads(file);
        // A failed ASSERT in the helper returns from the helper but not from this test, so the
        // loops are left here after the first form that fails.
        if (HasFailure()) return;
      }
}

TEST(ImageFile, MissingFilesAndUnknownExtensionsAreReported) {
  testing_support::TempDir dir;
  TDibIGformat dib;
  DString error;
  EXPECT_FALSE(dib.Lee((dir / "none.png").c_str(), error));
  EXPECT_NE(std::string(error.c_str()).find("none.png"), std::string::npos);
  // The bitmap needs pixels for this part, so that the refusal is about the extension or the
  // folder and not about an empty picture.
  dib.Crea(2, 2, 24);
  EXPECT_FALSE(dib.Guarda((dir / "picture.gif").c_str(), error));
  EXPECT_NE(std::string(error.c_str()).find("Unknown image format"), std::string::npos);
  EXPECT_FALSE(dib.Guarda((dir / "no/such/folder/x.png").c_str(), error));
}
