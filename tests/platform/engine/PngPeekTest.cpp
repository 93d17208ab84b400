// A PNG's header peek reads plain headers itself and leaves the rest to libpng: the
// answer (accepted or not, and width, height and depth when accepted) must equal libpng's
// for every real skin picture and for headers crafted at each rule's edge.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/ImageCodecs.h"

using engine_codecs::ImageHeader;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends the top byte first, the order PNG uses for its numbers: 40 becomes 00 00 00 28.
void PutBe32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Builds a complete chunk: length, four-letter name, body, CRC, so 12 bytes more than the body.
// The name must have at least four characters. Nothing checks name or body, which lets the cases
// below build malformed chunks that still carry a correct CRC.
Bytes Chunk(const char* type, const Bytes& body) {
  Bytes out;
  // The length counts the body alone, not the name or the CRC.
  PutBe32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  // The CRC covers name and body but not the length, so it starts 4 bytes in and runs over body
  // size plus 4. An empty body still gives the CRC of its name.
  uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(body.size() + 4));
  PutBe32(out, static_cast<uint32_t>(crc));
  return out;
}

// The last three arguments are not in file order: interlace comes first here because more cases
// set it, yet it is written last. To set only the filter, the two before it must be passed too, as
// in "0, 0, 64".
Bytes Ihdr(uint32_t width, uint32_t height, int depth, int colourType, int interlace = 0, int compression = 0,
           int filter = 0) {
  Bytes body;
  PutBe32(body, width);
  PutBe32(body, height);
  // These five bytes follow the two 4-byte sizes and make the 13-byte body of a valid header.
  // Values are cut to a byte and otherwise written as given, so forbidden depths and colour types
  // get through.
  for (int b : {depth, colourType, compression, filter, interlace}) body.push_back(static_cast<uint8_t>(b));
  return Chunk("IHDR", body);
}

// An image data chunk's header with `length` bytes announced; the bytes are not needed to peek.
Bytes IdatHead(uint32_t length = 10) {
  Bytes out;
  // The announced length is not backed by data, and the result ends right after the name. Dropping
  // its last byte therefore damages the name itself.
  PutBe32(out, length);
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  return out;
}

// Chunks are joined in the order given, without any check, so misplaced, repeated or absent chunks
// can be expressed. An empty list leaves the 8-byte signature.
Bytes Png(std::initializer_list<Bytes> chunks) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

// The parentheses matter: Bytes{n, v} would be a list of two elements instead of n copies of v.
Bytes Filled(size_t n, uint8_t v = 7) {
  return Bytes(n, v);
}

// Flips the lowest bit of the last byte, which is part of the CRC only when the argument comes
// from Chunk. The chunk is taken by value, so a shared one such as plte3 stays intact.
Bytes WithBadCrc(Bytes chunk) {
  chunk.back() ^= 1;
  return chunk;
}

// Turns both outcomes into one comparable text. After a refusal the header fields are ignored, so
// two refusals are equal whatever each reader left in them.
std::string Answer(bool ok, const ImageHeader& h) {
  if (!ok) return "refused";
  return std::to_string(h.width) + "x" + std::to_string(h.height) + "x" + std::to_string(h.bitsPerPixel);
}

// The answer of the reader under test; Reference gives the one it is measured against.
std::string Quick(const Bytes& png) {
  ImageHeader h;
  bool ok = engine_codecs::PeekPng(png.data(), png.size(), h);
  return Answer(ok, h);
}

std::string Reference(const Bytes& png) {
  ImageHeader h;
  bool ok = engine_codecs::PeekPngWithLibpng(png.data(), png.size(), h);
  return Answer(ok, h);
}

// Binary mode and stream buffer iterators keep every byte, including line ends and blanks. A file
// that can't be opened yields an empty result.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(PngPeek, EverySkinPictureGivesLibpngsAnswer) {
  int pictures = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins")) {
    if (entry.path().extension() != ".png") continue;
    Bytes png = ReadFile(entry.path());
    ASSERT_EQ(Quick(png), Reference(png)) << entry.path();
    // Two refusals would pass the comparison above, so acceptance is checked separately.
    EXPECT_NE(Quick(png), "refused") << entry.path();
    ++pictures;
  }
  // Guards against a walk that finds few or no pictures and so passes without testing anything.
  EXPECT_GT(pictures, 100);
}

TEST(PngPeek, CraftedHeadersGiveLibpngsAnswer) {
  // Nine bytes are three palette entries of three bytes, the number the transparency cases below
  // are measured against.
  const Bytes plte3 = Chunk("PLTE", Filled(9));
  struct Case {
    const char* what;
    Bytes png;
    const char* expected;  // libpng's answer, stated so that a change of libpng shows too
  };
  // The reported depth is 24 or 32, never the file's own: 32 with an alpha channel or an accepted
  // transparency chunk. With three palette entries, two or three alphas give 32 but four give 24,
  // as the chunk is then ignored. At 1 bit only two entries count, so two alphas give 32 and three
  // give 24.
  const Case cases[] = {
      {"colour with alpha", Png({Ihdr(40, 30, 8, 6), IdatHead()}), "40x30x32"},
      {"colour", Png({Ihdr(40, 30, 8, 2), IdatHead()}), "40x30x24"},
      {"16-bit colour", Png({Ihdr(40, 30, 16, 2), IdatHead()}), "40x30x24"},
      {"grey", Png({Ihdr(5, 6, 8, 0), IdatHead()}), "5x6x24"},
      {"1-bit grey", Png({Ihdr(5, 6, 1, 0), IdatHead()}), "5x6x24"},
      {"grey with alpha", Png({Ihdr(5, 6, 8, 4), IdatHead()}), "5x6x32"},
      {"16-bit grey with alpha", Png({Ihdr(5, 6, 16, 4), IdatHead()}), "5x6x32"},
      {"interlaced", Png({Ihdr(5, 6, 8, 6, 1), IdatHead()}), "5x6x32"},
      {"grey, transparent colour", Png({Ihdr(5, 6, 8, 0), Chunk("tRNS", Filled(2)), IdatHead()}), "5x6x32"},
      {"1-bit grey, transparent level out of range",
       Png({Ihdr(5, 6, 1, 0), Chunk("tRNS", {0, 5}), IdatHead()}),
       "5x6x32"},
      {"grey, transparency of colour length", Png({Ihdr(5, 6, 8, 0), Chunk("tRNS", Filled(6)), IdatHead()}),
       "5x6x24"},
      {"colour, transparent colour", Png({Ihdr(5, 6, 8, 2), Chunk("tRNS", Filled(6)), IdatHead()}), "5x6x32"},
      {"colour, transparency of grey length", Png({Ihdr(5, 6, 8, 2), Chunk("tRNS", Filled(2)), IdatHead()}),
       "5x6x24"},
      {"grey with alpha and transparency", Png({Ihdr(5, 6, 8, 4), Chunk("tRNS", Filled(2)), IdatHead()}),
       "5x6x32"},
      {"colour with alpha and transparency", Png({Ihdr(5, 6, 8, 6), Chunk("tRNS", Filled(6)), IdatHead()}),
       "5x6x32"},
      {"two transparency chunks",
       Png({Ihdr(5, 6, 8, 2), Chunk("tRNS", Filled(6)), Chunk("tRNS", Filled(6)), IdatHead()}),
       "5x6x32"},
      {"transparency with a bad CRC", Png({Ihdr(5, 6, 8, 2), WithBadCrc(Chunk("tRNS", Filled(6))), IdatHead()}),
       "5x6x24"},
      {"palette", Png({Ihdr(7, 3, 8, 3), plte3, IdatHead()}), "7x3x24"},
      {"palette with alphas", Png({Ihdr(7, 3, 8, 3), plte3, Chunk("tRNS", Filled(2)), IdatHead()}), "7x3x32"},
      {"palette, alphas for every entry", Png({Ihdr(7, 3, 8, 3), plte3, Chunk("tRNS", Filled(3)), IdatHead()}),
       "7x3x32"},
      {"palette, more alphas than entries", Png({Ihdr(7, 3, 8, 3), plte3, Chunk("tRNS", Filled(4)), IdatHead()}),
       "7x3x24"},
      {"palette, no alphas", Png({Ihdr(7, 3, 8, 3), plte3, Chunk("tRNS", {}), IdatHead()}), "7x3x24"},
      {"palette, alphas before the palette", Png({Ihdr(7, 3, 8, 3), Chunk("tRNS", Filled(2)), plte3, IdatHead()}),
       "7x3x24"},
      {"1-bit palette longer than its depth allows",
       Png({Ihdr(7, 3, 1, 3), plte3, Chunk("tRNS", Filled(2)), IdatHead()}),
       "7x3x32"},
      {"1-bit palette cut to two, three alphas",
       Png({Ihdr(7, 3, 1, 3), plte3, Chunk("tRNS", Filled(3)), IdatHead()}),
       "7x3x24"},
      {"palette of 256", Png({Ihdr(7, 3, 8, 3), Chunk("PLTE", Filled(768)), IdatHead()}), "7x3x24"},
      {"palette of 257", Png({Ihdr(7, 3, 8, 3), Chunk("PLTE", Filled(771)), IdatHead()}), "refused"},
      {"palette of a broken length", Png({Ihdr(7, 3, 8, 3), Chunk("PLTE", Filled(8)), IdatHead()}), "refused"},
      {"empty palette", Png({Ihdr(7, 3, 8, 3), Chunk("PLTE", {}), IdatHead()}), "refused"},
      {"palette with a bad CRC", Png({Ihdr(7, 3, 8, 3), WithBadCrc(plte3), IdatHead()}), "refused"},
      {"two palettes", Png({Ihdr(7, 3, 8, 3), plte3, plte3, IdatHead()}), "refused"},
      {"palette picture without a palette", Png({Ihdr(7, 3, 8, 3), IdatHead()}), "refused"},
      {"suggested palette of a colour picture", Png({Ihdr(7, 3, 8, 2), plte3, IdatHead()}), "7x3x24"},
      {"palette in a grey picture", Png({Ihdr(7, 3, 8, 0), plte3, IdatHead()}), "7x3x24"},
      {"widest", Png({Ihdr(16384, 1, 8, 6), IdatHead()}), "16384x1x32"},
      {"too wide", Png({Ihdr(16385, 1, 8, 6), IdatHead()}), "refused"},
      {"too high", Png({Ihdr(1, 16385, 8, 6), IdatHead()}), "refused"},
      {"beyond 31 bits", Png({Ihdr(0x80000000u, 1, 8, 6), IdatHead()}), "refused"},
      {"no width", Png({Ihdr(0, 1, 8, 6), IdatHead()}), "refused"},
      {"no height", Png({Ihdr(1, 0, 8, 6), IdatHead()}), "refused"},
      {"colour of 4 bits", Png({Ihdr(5, 6, 4, 2), IdatHead()}), "refused"},
      {"16-bit palette", Png({Ihdr(5, 6, 16, 3), plte3, IdatHead()}), "refused"},
      {"3-bit grey", Png({Ihdr(5, 6, 3, 0), IdatHead()}), "refused"},
      {"colour type 5", Png({Ihdr(5, 6, 8, 5), IdatHead()}), "refused"},
      {"unknown interlace", Png({Ihdr(5, 6, 8, 6, 2), IdatHead()}), "refused"},
      {"unknown compression", Png({Ihdr(5, 6, 8, 6, 0, 1), IdatHead()}), "refused"},
      {"unknown filter", Png({Ihdr(5, 6, 8, 6, 0, 0, 64), IdatHead()}), "refused"},
      {"header with a bad CRC", Png({WithBadCrc(Ihdr(5, 6, 8, 6)), IdatHead()}), "refused"},
      {"header of 12 bytes", Png({Chunk("IHDR", Filled(12, 1)), IdatHead()}), "refused"},
      {"palette first", Png({plte3, Ihdr(5, 6, 8, 3), IdatHead()}), "refused"},
      {"two headers", Png({Ihdr(5, 6, 8, 6), Ihdr(5, 6, 8, 6), IdatHead()}), "refused"},
      {"end before image data", Png({Ihdr(5, 6, 8, 6), Chunk("IEND", {})}), "refused"},
      {"no image data", Png({Ihdr(5, 6, 8, 6)}), "refused"},
      {"image data head cut", [] {
         Bytes p = Png({Ihdr(5, 6, 8, 6), IdatHead()});
         // Leaves seven of the eight bytes of the image data head: the length and "IDA".
         p.pop_back();
         return p;
       }(),
       "refused"},
      {"empty image data", Png({Ihdr(5, 6, 8, 6), IdatHead(0)}), "5x6x32"},
      {"image data of 8 000 000 bytes", Png({Ihdr(5, 6, 8, 6), IdatHead(8000000)}), "5x6x32"},
      {"image data beyond other chunks' limit", Png({Ihdr(5, 6, 8, 6), IdatHead(9000000)}), "5x6x32"},
      {"other chunks", Png({Ihdr(5, 6, 8, 6), Chunk("gAMA", {0, 0, 0xB1, 0x8F}), Chunk("tEXt", {'a', 0, 'b'}), IdatHead()}),
       "5x6x32"},
      {"unknown ancillary chunk", Png({Ihdr(5, 6, 8, 2), Chunk("abCd", Filled(3)), IdatHead()}), "5x6x24"},
      {"unknown critical chunk", Png({Ihdr(5, 6, 8, 2), Chunk("ABCD", Filled(3)), IdatHead()}), "refused"},
      {"chunk name not letters", Png({Ihdr(5, 6, 8, 2), Chunk("ab1d", Filled(3)), IdatHead()}), "refused"},
      {"transparency cut short", [] {
         Bytes p = Png({Ihdr(5, 6, 8, 2), Chunk("tRNS", Filled(6))});
         // Takes three of the four CRC bytes; the six bytes of transparency remain whole.
         p.resize(p.size() - 3);
         return p;
       }(),
       "refused"},
      {"signature only", Png({}), "refused"},
  };
  for (const Case& c : cases) {
    // Comparing libpng with the stated text first separates the causes: if this line fails and the
    // next passes, libpng's answer differs from the table while both readers still agree.
    EXPECT_EQ(Reference(c.png), c.expected) << c.what;
    EXPECT_EQ(Quick(c.png), Reference(c.png)) << c.what;
  }
}

// Every cut and every changed byte of the header region of small plain pictures: lengths,
// CRCs, names and fields wrong in every place must still give libpng's answer.
TEST(PngPeek, CutAndChangedHeadersGiveLibpngsAnswer) {
  // The samples cover a 2-bit palette with alphas, 16-bit grey with a transparent level and plain
  // colour with alpha. They are kept small because each byte costs one cut and up to twelve
  // changes, each read twice.
  const Bytes samples[] = {
      Png({Ihdr(7, 3, 2, 3), Chunk("PLTE", Filled(9)), Chunk("tRNS", Filled(2)), IdatHead()}),
      Png({Ihdr(5, 6, 16, 0), Chunk("tRNS", {0, 9}), IdatHead()}),
      Png({Ihdr(40, 30, 8, 6), IdatHead()}),
  };
  for (const Bytes& sample : samples) {
    // Runs from the empty input to the whole sample, both ends included, so the uncut picture is
    // compared as well.
    for (size_t n = 0; n <= sample.size(); ++n) {
      Bytes cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
      ASSERT_EQ(Quick(cut), Reference(cut)) << "cut at " << n;
    }
    // Starts after the 8-byte signature, which stays intact throughout.
    for (size_t i = 8; i < sample.size(); ++i) {
      // A listed value may equal the byte already there, which merely repeats the unchanged
      // sample; the last one, with its lowest bit flipped, always differs.
      for (int v : {0, 1, 2, 3, 4, 6, 8, 16, 0x7F, 0x80, 0xFF, sample[i] ^ 1}) {
        // A fresh copy each time keeps the changes from adding up: exactly one position is
        // touched. The CRC is not recomputed.
        Bytes changed = sample;
        changed[i] = static_cast<uint8_t>(v);
        ASSERT_EQ(Quick(changed), Reference(changed)) << "byte " << i << " set to " << v;
      }
    }
  }
}
