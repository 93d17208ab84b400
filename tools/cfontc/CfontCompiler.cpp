// cfontc: renders a TrueType font at a few line heights into the compiled bitmap font
// format that the UI engine reads (".cfont").
//
//   cfontc [--sizes 12,16,20] [--ranges 0,256] [--bold FILE | --embolden] FONT.ttf OUT.cfont
//
// Each size is a line height in pixels; each range a first UTF-16 code of 256 codes. With
// --bold (a bold font file) or --embolden (a bold made from the regular outlines) every
// range is written a second time, marked bold. Glyphs are cells of the full line height,
// ink from column 0 (left bearings are baked in), laid side by side in a strip 256 pixels
// wide, 255 the background, packed as a zlib stream.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Turns a font into one file of glyph strips: main parses the options, opens the faces and has
// WriteRange called for each size and range, and WriteRange gets its pixels and cell table from
// RenderRange. Everything is gathered in one Writer in memory and goes to disk only at the end, so
// a font that can't be opened leaves no output. The faces are shared by all ranges, and
// RenderRange therefore sets the pixel size anew on each call. Within a size, the regular ranges
// come first and the bold ones after them.
constexpr int kStripWidth = 256;
constexpr int kLargestLineHeight = 126;  // glyph heights are signed bytes

struct Options {
  std::vector<int> sizes{12, 16, 20};
  std::vector<int> ranges{0};
  std::string boldFile;
  // Has no effect when a bold file is given: main then renders the bold ranges from that file as
  // they are.
  bool embolden = false;
  std::string input;
  std::string output;
};

// Place and size of one cell in the strip. The pen moves on by w + b, where b may be negative. An
// entry left at zeros belongs to a code without a glyph.
struct Entry {
  int16_t x = 0, y = 0;
  int8_t w = 0, h = 0, a = 0, b = 0;
};

// Numbers are written byte by byte, lowest byte first, so the file doesn't depend on the byte
// order of the machine: 258 as I16 gives 2, 1. The cast to unsigned makes the shifts well defined
// for negative values.
class Writer {
 public:
  void Bytes(const void* data, size_t n) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
  }
  void U8(uint8_t v) { out.push_back(v); }
  void I16(int16_t v) {
    for (int i = 0; i < 2; i++) out.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> (8 * i)));
  }
  void I32(int32_t v) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  std::vector<uint8_t> out;
};

// Base 0 lets strtol accept hexadecimal, so 0x400 works as a range, but a leading zero means
// octal: 010 is 8. Text that isn't a number gives 0, and an empty string gives an empty list,
// which ParseOptions refuses.
std::vector<int> NumberList(const char* text) {
  std::vector<int> numbers;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ','))
    numbers.push_back(static_cast<int>(std::strtol(item.c_str(), nullptr, 0)));
  return numbers;
}

// Whatever isn't a known option with its value counts as a file name, so a mistyped option beside
// the two files makes three names and leads to the usage text.
bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> files;
  for (int i = 1; i < argc; i++) {
    std::string arg = argv[i];
    if (arg == "--sizes" && i + 1 < argc) {
      options.sizes = NumberList(argv[++i]);
    } else if (arg == "--ranges" && i + 1 < argc) {
      options.ranges = NumberList(argv[++i]);
    } else if (arg == "--bold" && i + 1 < argc) {
      options.boldFile = argv[++i];
    } else if (arg == "--embolden") {
      options.embolden = true;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 2) return false;
  options.input = files[0];
  options.output = files[1];
  for (int size : options.sizes)
    if (size < 1 || size > kLargestLineHeight) return false;
  return !options.sizes.empty() && !options.ranges.empty();
}

// The pixel size whose line (ascender to descender) fits the line height.
void SetLineHeight(FT_Face face, int lineHeight) {
  // The descender is negative in FreeType, so subtracting it adds the part below the baseline.
  // With 1900, -500 and 2048 units per em, a line of 16 gives 16 * 2048 / 2400 = 13 pixels;
  // rounding down keeps the line from growing past its height.
  int cell = face->ascender - face->descender;
  int pixels = cell > 0 ? lineHeight * face->units_per_EM / cell : lineHeight;
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixels)));
}

// Renders one range of one line height into a strip and its 256 entries.
void RenderRange(FT_Face face, bool embolden, int lineHeight, int firstCode, Entry entries[256],
                 std::vector<uint8_t>& strip) {
  SetLineHeight(face, lineHeight);
  // FreeType gives metrics in 64ths of a pixel. The ascender is rounded up: 833 becomes (833 + 63)
  // / 64 = 14.
  const int baseline = static_cast<int>((face->size->metrics.ascender + 63) / 64);
  // One spare row separates the lines of cells in the strip.
  const int band = lineHeight + 1;
  std::vector<uint8_t> pixels;
  int x = 0, y = 0;
  for (int i = 0; i < 256; i++) {
    int code = firstCode + i;
    // Skipped codes keep their zero entry. Control codes, codes beyond 16 bits and those the font
    // lacks, for which FreeType answers index 0, all end here.
    if (code < 0x20 || code > 0xFFFF || FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) == 0) continue;
    if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_NO_BITMAP) != 0) continue;
    // Has to come before rendering, while the glyph is still an outline.
    if (embolden) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    // A negative bearing is taken as 0, which moves the ink right into the cell instead of cutting
    // it off.
    int left = std::max(0, face->glyph->bitmap_left);
    // The cap keeps the width within a signed byte; the column loop below drops the ink beyond it.
    int inkWidth = std::min<int>(left + static_cast<int>(bitmap.width), 120);
    int advance = static_cast<int>((face->glyph->advance.x + 32) / 64);
    // Cells stay 2 pixels apart. At x = 200 a glyph of 60 would need 262 columns, so it starts a
    // new line.
    if (x + inkWidth + 2 > kStripWidth) {
      x = 0;
      y += band;
    }
    // Only ever grows, since y never falls: earlier cells are kept and the new rows start as
    // background.
    pixels.resize(static_cast<size_t>(y + band) * kStripWidth, 255);
    for (int row = 0; row < static_cast<int>(bitmap.rows); row++) {
      int py = baseline - face->glyph->bitmap_top + row;
      // Ink above or below the line is cut, so it can't run into the neighbouring cells.
      if (py < 0 || py >= lineHeight) continue;
      // Rows are stepped by pitch, which may be larger than the width, or negative.
      const unsigned char* in = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
      for (int col = 0; col < static_cast<int>(bitmap.width) && left + col < inkWidth; col++)
        pixels[static_cast<size_t>(y + py) * kStripWidth + x + left + col] =
            static_cast<uint8_t>(255 - in[col]);
    }
    Entry& e = entries[i];
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    e.w = static_cast<int8_t>(inkWidth);
    e.h = static_cast<int8_t>(lineHeight);
    e.a = 0;
    // What is left of the advance after the ink: advance 8 with ink 6 gives 2, and a space with no
    // ink carries its whole advance here.
    e.b = static_cast<int8_t>(std::clamp(advance - inkWidth, -120, 120));
    x += inkWidth + 2;
  }
  strip.swap(pixels);
}

void WriteRange(Writer& w, FT_Face face, bool embolden, bool bold, int lineHeight, int firstCode) {
  Entry entries[256];
  std::vector<uint8_t> strip;
  RenderRange(face, embolden, lineHeight, firstCode, entries, strip);
  w.I32(firstCode);
  w.U8(bold ? 1 : 0);
  for (const Entry& e : entries) {
    w.I16(e.x);
    w.I16(e.y);
    w.U8(static_cast<uint8_t>(e.w));
    w.U8(static_cast<uint8_t>(e.h));
    w.U8(static_cast<uint8_t>(e.a));
    w.U8(static_cast<uint8_t>(e.b));
  }
  // compressBound gives the worst case for the buffer; compress2 then sets packedSize to the real
  // length, and only that many bytes are written.
  uLongf packedSize = compressBound(static_cast<uLong>(strip.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, strip.data(), static_cast<uLong>(strip.size()), Z_BEST_COMPRESSION);
  w.I32(static_cast<int32_t>(packedSize));
  w.I32(static_cast<int32_t>(strip.size()));
  w.Bytes(packed.data(), packedSize);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: cfontc [--sizes 12,16,20] [--ranges 0,256] [--bold FILE | --embolden] FONT OUT\n");
    return 2;
  }
  FT_Library library;
  FT_Face regular = nullptr, bold = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, options.input.c_str(), 0, &regular) != 0) {
    std::fprintf(stderr, "cfontc: cannot open %s\n", options.input.c_str());
    return 1;
  }
  if (!options.boldFile.empty() && FT_New_Face(library, options.boldFile.c_str(), 0, &bold) != 0) {
    std::fprintf(stderr, "cfontc: cannot open %s\n", options.boldFile.c_str());
    return 1;
  }
  const bool withBold = bold != nullptr || options.embolden;
  Writer w;
  w.Bytes("CFONT", 5);
  w.U8(1);
  w.I32(static_cast<int32_t>(options.sizes.size()));
  for (int size : options.sizes) {
    w.I32(size);
    // A reader needs the count ahead of the ranges, and a bold copy is a range of its own: two
    // ranges with bold count as 4.
    w.I32(static_cast<int32_t>(options.ranges.size() * (withBold ? 2 : 1)));
    for (int first : options.ranges) WriteRange(w, regular, false, false, size, first);
    if (withBold)
      for (int first : options.ranges)
        WriteRange(w, bold ? bold : regular, bold == nullptr, true, size, first);
  }
  w.Bytes("CFONTEND", 8);
  std::ofstream out(options.output, std::ios::binary);
  out.write(reinterpret_cast<const char*>(w.out.data()), static_cast<std::streamsize>(w.out.size()));
  // A file that couldn't be opened also leaves the stream in a failed state, so this one check
  // covers opening and writing.
  if (!out) {
    std::fprintf(stderr, "cfontc: cannot write %s\n", options.output.c_str());
    return 1;
  }
  // The faces belong to the library and are released before it.
  if (bold) FT_Done_Face(bold);
  FT_Done_Face(regular);
  FT_Done_FreeType(library);
  return 0;
}
