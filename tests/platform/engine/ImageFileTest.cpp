// Image files: round trips through every writer and reader, header peeks, and damaged
// files refused with a message while the bitmap stays as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "support/TempDir.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

TDibIGformat Sample(int bpp, bool alpha, int height = -9) {
  TDibIGformat dib;
  dib.Crea(13, height, bpp, 0, nullptr, alpha);
  FillPattern(dib, [](int x, int y) { return (x * 19 + y * 7) % 256; });
  return dib;
}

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
  EXPECT_EQ(read.GetPixel(0, 0), TColorIG::FromRGB(199, 100, 50));
}

TEST(ImageFile, HeaderPeekReadsOnlyTheSize) {
  testing_support::TempDir dir;
  DString error;
  Sample(32, true).Guarda((dir / "p.png").c_str(), error);
  Sample(24, false, 9).Guarda((dir / "q.jpg").c_str(), error);
  Sample(24, false, 9).Guarda((dir / "r.bmp").c_str(), error);
  for (const char* name : {"p.png", "q.jpg", "r.bmp"}) {
    int width = 100, height = 100;
    EXPECT_TRUE(TDibIGformat::Lee_Cabecera_File((dir / name).c_str(), width, height)) << name;
    EXPECT_EQ(width, 13);
    EXPECT_EQ(std::abs(height), 9);
  }
  int width = 100, height = 100;
  EXPECT_FALSE(TDibIGformat::Lee_Cabecera_File((dir / "missing.png").c_str(), width, height));
  EXPECT_EQ(width, 100);
}

TEST(ImageFile, DamagedFilesAreRefusedWithAMessage) {
  DString error;
  std::vector<uint8_t> png, jpeg, bmp, cbmp;
  Sample(32, true).WriteToMemory(TImageFormatIG::Png, png, error);
  Sample(24, false).WriteToMemory(TImageFormatIG::Jpeg, jpeg, error);
  Sample(24, false).WriteToMemory(TImageFormatIG::Bmp, bmp, error);
  Sample(16, true).WriteToMemory(TImageFormatIG::Cbmp, cbmp, error);

  auto cut = [](std::vector<uint8_t> v, size_t n) {
    v.resize(n);
    return v;
  };
  auto flip = [](std::vector<uint8_t> v, size_t at) {
    v[at] ^= 0x55;
    return v;
  };
  auto put32 = [](std::vector<uint8_t> v, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(value >> (8 * i));
    return v;
  };
  struct Bad {
    const char* name;
    std::vector<uint8_t> bytes;
  };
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
  };
  for (const Bad& bad : cases) {
    TDibIGformat dib = Sample(24, false, 9);
    DString message;
    EXPECT_FALSE(dib.ReadFromMemory(bad.bytes.data(), bad.bytes.size(), message)) << bad.name;
    EXPECT_GT(message.Length(), 0) << bad.name;
    EXPECT_EQ(dib.Width(), 13) << bad.name;
    EXPECT_EQ(dib.BitsPerPixel(), 24) << bad.name;
  }
}

TEST(ImageFile, MissingFilesAndUnknownExtensionsAreReported) {
  testing_support::TempDir dir;
  TDibIGformat dib;
  DString error;
  EXPECT_FALSE(dib.Lee((dir / "none.png").c_str(), error));
  EXPECT_NE(std::string(error.c_str()).find("none.png"), std::string::npos);
  dib.Crea(2, 2, 24);
  EXPECT_FALSE(dib.Guarda((dir / "picture.gif").c_str(), error));
  EXPECT_NE(std::string(error.c_str()).find("Unknown image format"), std::string::npos);
  EXPECT_FALSE(dib.Guarda((dir / "no/such/folder/x.png").c_str(), error));
}
