#include "uiengine/fonts/FontRendererTTF.h"

#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <zlib.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/IDC.h"
#include "platform/engine/PixelFormats.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"
#include "uiengine/fonts/TextLayout.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

constexpr int kProbeGlyphIndex = 65;
constexpr int kSmallestPixelSize = 9;
constexpr int kLargestPixelSize = 110;
constexpr int kProbeLoadFlags = FT_LOAD_RENDER | FT_LOAD_NO_BITMAP;

bool InsidePackage(const DString& path) {
  return path.strstr(".cskin") >= 0;
}

// A copy whose bytes once matched a CRC carries that CRC with what writing the file changes
// (inode, size, modification time), so that later starts map it without reading every byte
// again. Where the file system keeps no such attribute, every start checks the bytes.
constexpr char kCheckedAttribute[] = "user.lumtra.crc";
// Only a copy written this long ago is marked: file times may tick coarsely, and a rewrite
// must not keep the time the mark names.
constexpr time_t kSettledSeconds = 2;

std::string CheckMark(const struct stat& info, uint32_t crc) {
  char mark[96];
  std::snprintf(mark, sizeof mark, "%08x %llu %llu %lld.%09ld", unsigned(crc),
                (unsigned long long)info.st_ino, (unsigned long long)info.st_size,
                (long long)info.st_mtim.tv_sec, long(info.st_mtim.tv_nsec));
  return mark;
}

bool MarkedAsChecked(int fd, const struct stat& info, uint32_t crc) {
  // Anyone may write a mark on a file of their own in a shared temporary folder.
  if (info.st_uid != ::geteuid()) return false;
  char value[96];
  ssize_t n = ::fgetxattr(fd, kCheckedAttribute, value, sizeof value);
  return n > 0 && std::string(value, size_t(n)) == CheckMark(info, crc);
}

void MarkAsChecked(int fd, const struct stat& info, uint32_t crc) {
  if (info.st_mtim.tv_sec > ::time(nullptr) - kSettledSeconds) return;
  std::string mark = CheckMark(info, crc);
  (void)::fsetxattr(fd, kCheckedAttribute, mark.data(), mark.size(), 0);
}

struct PairRule {
  char first;
  char second;
};

constexpr PairRule kBoldCloser[] = {{'d', 'o'}, {'o', 'k'}};
constexpr PairRule kBoldWider[] = {{'m', 'a'}, {'m', 'e'}, {'m', 'o'}, {'r', 'a'}, {'r', 'e'},
                                   {'r', 'd'}, {'r', 'c'}, {'S', 'e'}, {'C', 'a'}, {'c', 'a'}};
constexpr PairRule kBoldCloserToo[] = {{'c', 'a'}};
constexpr PairRule kPlainCloser[] = {{'v', 'o'}, {'s', 'o'}};
constexpr PairRule kPlainWider[] = {{'e', 's'}, {'o', 's'}, {'e', 'g'}, {'r', 's'}, {'o', 'd'}, {'a', 'c'},
                                    {'e', 'd'}, {'o', 'c'}, {'e', 'c'}, {'a', 'd'}, {'r', 'c'}, {'a', 's'},
                                    {'2', '3'}, {'7', '3'}, {'r', 'd'}, {'o', 'g'}, {'p', 'd'}, {'P', 'S'}};

template <size_t N>
bool HasPair(const PairRule (&rules)[N], char16_t a, char16_t b) {
  for (const PairRule& r : rules)
    if (a == static_cast<unsigned char>(r.first) && b == static_cast<unsigned char>(r.second)) return true;
  return false;
}

// Coverage of one bitmap pixel, whatever the bitmap's pixel mode.
int Coverage(const FT_Bitmap& bitmap, const unsigned char* row, int x) {
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    case FT_PIXEL_MODE_GRAY:
      return bitmap.num_grays > 1 && bitmap.num_grays != 256 ? row[x] * 255 / (bitmap.num_grays - 1) : row[x];
    case FT_PIXEL_MODE_BGRA:
      return row[4 * x + 3];
    default:
      return 0;
  }
}

bool ReadableMode(const FT_Bitmap& bitmap) {
  return bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY ||
         bitmap.pixel_mode == FT_PIXEL_MODE_BGRA;
}

// The three channels of a pixel apart, each in its own 16 bits of a 64-bit word, so that one
// multiply-add and one Div255 blend them all: no channel's sum exceeds 255 x 255, so no
// lane carries into the next.
inline uint64_t SpreadChannels(uint32_t p) {
  return (p & 0xFF) | (uint64_t(p & 0xFF00) << 8) | (uint64_t(p & 0xFF0000) << 16);
}

inline uint32_t GatherChannels(uint64_t x) {
  return uint32_t(x & 0xFF) | uint32_t((x >> 8) & 0xFF00) | uint32_t((x >> 16) & 0xFF0000);
}

inline uint64_t Div255Lanes(uint64_t x) {
  x += 0x0000008000800080ull;
  return ((x + ((x >> 8) & 0x000000FF00FF00FFull)) >> 8) & 0x000000FF00FF00FFull;
}

// One pixel of BlendCoverageRow, which it defines: clear leaves the surface alone, full
// coverage stores the colour, the rest blends all three channels at once.
inline void BlendCoveragePixel(uint32_t& d, uint8_t grey, uint32_t solid, uint64_t spread) {
  const uint32_t a = 255u - grey;
  if (a == 0) return;
  if (a == 255) {
    d = solid;
    return;
  }
  d = GatherChannels(Div255Lanes(spread * a + SpreadChannels(d) * (255u - a))) | 0xFF000000u;
}

// One row of a glyph image blended into `n` surface pixels. Glyph rows are mostly clear or
// solid runs: groups of four that are all one or the other are skipped or filled whole.
void BlendCoverageRow(const uint8_t* grey, uint32_t* d, int n, uint32_t solid, uint64_t spread) {
#if defined(__SSE2__)
  const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), _mm_setzero_si128());
  const __m128i solid4 = _mm_set1_epi32(static_cast<int>(solid));
  for (; n >= 4; n -= 4, grey += 4, d += 4) {
    uint32_t greys;
    std::memcpy(&greys, grey, sizeof greys);
    if (greys == 0xFFFFFFFFu) continue;
    if (greys == 0)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d), solid4);
    else
      engine_pixels::BlendFourByCoverage(d, ~greys, colour16);
  }
#endif
  for (; n > 0; n--, grey++, d++) BlendCoveragePixel(*d, *grey, solid, spread);
}

// Paints the colour through an upright grey glyph image (255 - coverage) straight into a
// 32-bit surface: the same result as the drawing context's mask mode without its general
// stretching machinery, which dominates the cost of small glyphs. False when the surface
// is not one this can write.
bool BlendCoverage(IDC& dc, const TRectIG& target, const TDibIG& image, TColorIG color) {
  TDibIG* surface = dc.Surface();
  if (surface == nullptr || surface->BitsPerPixel() != 32 || image.BitsPerPixel() != 8) return false;
  TRectIG bounds(0, 0, surface->Width(), surface->AbsHeight());
  TRectIG clip = dc.GetClipRect();
  const TRectIG drawable = clip.IsNull() ? bounds : bounds.Intersect(clip);
  TRectIG area = target.Intersect(drawable);
  if (area.IsEmpty()) return true;
  // Glyph images are padded with clear coverage to a power-of-two width: a row ending at the
  // glyph's right edge may run on through the padding to a whole group of four, which leaves
  // those pixels as they were, as long as the group stays on the surface and inside the clip.
  int width = area.Width();
  const int whole = (width + 3) & ~3;
  if (area.right == target.right && area.left + whole <= drawable.right &&
      area.left - target.left + whole <= image.Width())
    width = whole;
  const uint32_t r = color.R(), g = color.G(), b = color.B();
  const uint32_t solid = b | (g << 8) | (r << 16) | 0xFF000000u;
  const uint64_t spread = SpreadChannels(solid);
  for (int y = area.top; y < area.bottom; y++) {
    const uint8_t* grey = image.Row(y - target.top) + (area.left - target.left);
    uint32_t* d = reinterpret_cast<uint32_t*>(surface->Row(y)) + area.left;
    BlendCoverageRow(grey, d, width, solid, spread);
  }
  return true;
}

int PowerOfTwoAtLeast(int n) {
  int p = 2;
  while (p < n) p *= 2;
  return p;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Size record

TPDAUIEngineFontRendererTTF::TCachedSize::TCachedSize() : glyphs(50, 50, true) {}

TPDAUIEngineFontRendererTTF::TCachedChar* TPDAUIEngineFontRendererTTF::TCachedSize::Find(
    char16_t code) const {
  if (code < 256) return latin_[code];
  auto it = others_.find(code);
  return it == others_.end() ? nullptr : it->second;
}

void TPDAUIEngineFontRendererTTF::TCachedSize::Add(TCachedChar* glyph) {
  glyphs.Inserta(glyph);
  if (glyph->code < 256) {
    latin_[glyph->code] = glyph;
  } else {
    others_[glyph->code] = glyph;
  }
}

// ---------------------------------------------------------------------------------------
// Construction

// The bytes FreeType reads a face inside a skin package from, kept while the face lives.
// They come from the member's copy in the temporary folder, mapped, when the copy has the
// member's size and CRC; else the member is read from the package and the copy made for the
// next start. Mapping a kept file costs far less than inflating the member into fresh memory
// at every start.
class TPDAUIEngineFontRendererTTF::FaceSource {
 public:
  FaceSource() = default;
  FaceSource(const FaceSource&) = delete;
  FaceSource& operator=(const FaceSource&) = delete;
  ~FaceSource() {
    if (mapped_ != nullptr) munmap(mapped_, mappedSize_);
  }

  bool Load(TPackageReaderKDX& package, const DString& path, const DString& tempFolder) {
    uint64_t size = 0;
    uint32_t crc = 0;
    std::string copy;
    if (tempFolder.Length() > 0 && package.Checksum(path.c_str(), size, crc)) {
      TStringNomFitx name;
      name.Set_Path_y_Fitx(tempFolder.c_str(), TStringNomFitx(path).nom_fitx_ext().c_str());
      copy = platform::HostPath(name.c_str());
      if (MapMatching(copy, size, crc)) return true;
    }
    std::string why;
    if (!package.Read(path.c_str(), bytes_, why)) return false;
    // Written whole and renamed into place, since another program may map the previous
    // copy; not synced, since a damaged copy fails the check and is made again.
    if (!copy.empty()) platform::WriteRemakeableFileWhole(copy, bytes_.data(), bytes_.size());
    return true;
  }
  const uint8_t* Data() const {
    return mapped_ != nullptr ? static_cast<const uint8_t*>(mapped_) : bytes_.data();
  }
  size_t Size() const { return mapped_ != nullptr ? mappedSize_ : bytes_.size(); }

 private:
  bool MapMatching(const std::string& hostPath, uint64_t size, uint32_t crc) {
    int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    void* map = MAP_FAILED;
    if (size > 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && uint64_t(info.st_size) == size)
      map = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
    bool marked = map != MAP_FAILED && MarkedAsChecked(fd, info, crc);
    bool matches =
        marked || (map != MAP_FAILED && crc32_z(0, static_cast<const Bytef*>(map), size_t(size)) == crc);
    if (matches && !marked) MarkAsChecked(fd, info, crc);
    ::close(fd);
    if (map == MAP_FAILED) return false;
    if (!matches) {
      munmap(map, size_t(size));
      return false;
    }
    mapped_ = map;
    mappedSize_ = size_t(size);
    return true;
  }

  std::vector<uint8_t> bytes_;
  void* mapped_ = nullptr;
  size_t mappedSize_ = 0;
};

TPDAUIEngineFontRendererTTF::TPDAUIEngineFontRendererTTF(const DString& fontPath, const DString& temp)
    : tempFolder(temp) {
  for (auto& cache : sizes_) cache = std::make_unique<VectorP<TCachedSize>>(20, 20, true);
  TStringNomFitx path(fontPath);
  familyName = text_support::FamilyOfFile(path);
  if (!TFitxUtils::Verifica_Existencia_Archivo(path)) {
    path.cd("..");
    path.cd("base");
    if (!TFitxUtils::Verifica_Existencia_Archivo(path)) return;
  }
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    return;
  }
  faces_[kRegular] = OpenFace(path, kRegular);
  if (faces_[kRegular] == nullptr) return;
  fileName = path;
  DString nameWithExtension = path.nom_fitx_ext();
  fileList.Inserta(&nameWithExtension);
  OpenStyleFaces(path);
  valid = true;
  familyName = text_support::FamilyOfFile(path);
}

TPDAUIEngineFontRendererTTF::~TPDAUIEngineFontRendererTTF() {
  for (auto& cache : sizes_) cache.reset();
  for (FT_Face& face : faces_) {
    if (face != nullptr) FT_Done_Face(face);
    face = nullptr;
  }
  if (library_ != nullptr) FT_Done_FreeType(library_);
  valid = false;
}

FT_Face TPDAUIEngineFontRendererTTF::OpenFace(const DString& path, int style) {
  FT_Face face = nullptr;
  TPackageReaderKDX* package = TFicheroKDX::PackageReader();
  if (!InsidePackage(path) || package == nullptr || !package->Owns(path.c_str())) {
    if (FT_New_Face(library_, platform::HostPath(path.c_str()).c_str(), 0, &face) != 0) return nullptr;
    return face;
  }
  auto source = std::make_unique<FaceSource>();
  if (!source->Load(*package, path, tempFolder)) return nullptr;
  if (FT_New_Memory_Face(library_, source->Data(), static_cast<FT_Long>(source->Size()), 0, &face) != 0)
    return nullptr;
  faceSources_[style] = std::move(source);
  return face;
}

void TPDAUIEngineFontRendererTTF::OpenStyleFaces(const DString& regularPath) {
  static const char* const kSuffixes[kStyleCount][5] = {
      {},
      {"_bold", "BD", "-Bold", "Bold", " Bold"},
      {"_italic", "i", "-Italic", "Oblique", nullptr},
      {"_bold_italic", "bi", "-BoldItalic", "BoldOblique", nullptr},
  };
  DString plain = regularPath;
  plain.Sustituye("-Regular", "", false);
  TStringNomFitx base(plain);
  DString stem = base.nom_fitx_sinext();
  DString extension = base.extension();
  for (int style : {kBold, kItalic, kBoldItalic}) {
    for (const char* suffix : kSuffixes[style]) {
      if (suffix == nullptr) break;
      TStringNomFitx candidate(base);
      DString name = stem + suffix;
      if (extension.Length() > 0) name = name + "." + extension;
      candidate.Set_nom_fitx_ext(name.c_str());
      faces_[style] = OpenFace(candidate, style);
      if (faces_[style] == nullptr) continue;
      DString nameWithExtension = candidate.nom_fitx_ext();
      fileList.Inserta(&nameWithExtension);
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------
// Faces, sizes and glyphs

int TPDAUIEngineFontRendererTTF::StyleFor(const TPDAUIEngineFontDescriptor& font) const {
  if (font.bold && font.italic && faces_[kBoldItalic] != nullptr) return kBoldItalic;
  if (font.italic && faces_[kItalic] != nullptr) return kItalic;
  if (font.bold && faces_[kBold] != nullptr) return kBold;
  return kRegular;
}

TPDAUIEngineFontRendererTTF::TCachedSize* TPDAUIEngineFontRendererTTF::GetSize(
    const TPDAUIEngineFontDescriptor& font) {
  int style = StyleFor(font);
  if (faces_[style] == nullptr) return nullptr;
  VectorP<TCachedSize>& cache = *sizes_[style];
  for (int i = 0; i < cache.count; i++)
    if (cache.slots[i]->wantedSize == font.size) return cache.slots[i];
  return MakeSize(style, font.size);
}

TPDAUIEngineFontRendererTTF::TCachedSize* TPDAUIEngineFontRendererTTF::MakeSize(int style, int wantedSize) {
  FT_Face face = faces_[style];
  if (searchSizes_[style] == nullptr)
    searchSizes_[style] = face->size;
  else if (face->size != searchSizes_[style])
    FT_Activate_Size(searchSizes_[style]);
  // The smallest pixel size whose line height reaches the wanted size.
  int p = kSmallestPixelSize;
  for (;; p++) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(p)) != 0) break;
    if (!ProbeGlyphLoads(style, p)) break;
    if (face->size->metrics.height / 64 >= wantedSize || p == kLargestPixelSize) break;
  }
  auto* size = new TCachedSize();
  size->wantedSize = wantedSize;
  size->pixelSize = p;
  size->face = style;
  SelectSize(size);
  const FT_Size_Metrics& metrics = face->size->metrics;
  size->ascender = static_cast<int>(metrics.ascender / 64);
  size->descender = static_cast<int>(metrics.descender / 64);
  size->underlinePosition = face->underline_position / 64;
  size->underlineThickness = std::max(1, face->underline_thickness / 64);
  if (wantedSize <= 20) {
    size->underlinePosition /= 2;
    size->underlineThickness /= 2;
  }
  size->lineHeight = wantedSize + 1;
  sizes_[style]->Inserta(size);
  return size;
}

bool TPDAUIEngineFontRendererTTF::ProbeGlyphLoads(int style, int pixelSize) {
  std::vector<int8_t>& known = probeLoads_[style];
  if (known.empty()) known.assign(kLargestPixelSize + 1, 0);
  int8_t& answer = known[static_cast<size_t>(pixelSize)];
  if (answer == 0) answer = FT_Load_Glyph(faces_[style], kProbeGlyphIndex, kProbeLoadFlags) == 0 ? 1 : -1;
  return answer > 0;
}

void TPDAUIEngineFontRendererTTF::SelectSize(TCachedSize* size) {
  FT_Face face = faces_[size->face];
  if (FT_Size object = PixelSizeObject(size->face, size->pixelSize)) {
    if (face->size != object) FT_Activate_Size(object);
    return;
  }
  FT_Activate_Size(searchSizes_[size->face]);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size->pixelSize));
}

FT_Size TPDAUIEngineFontRendererTTF::PixelSizeObject(int style, int pixelSize) {
  auto known = pixelSizes_[style].find(pixelSize);
  if (known != pixelSizes_[style].end()) return known->second;
  FT_Size object = nullptr;
  if (FT_New_Size(faces_[style], &object) != 0) return nullptr;
  FT_Activate_Size(object);
  FT_Set_Pixel_Sizes(faces_[style], 0, static_cast<FT_UInt>(pixelSize));
  pixelSizes_[style][pixelSize] = object;
  return object;
}

TPDAUIEngineFontRendererTTF::TCachedChar* TPDAUIEngineFontRendererTTF::GetGlyph(TCachedSize* size,
                                                                                char16_t code) {
  TCachedChar* glyph = size->Find(code);
  if (glyph != nullptr) return glyph;
  glyph = new TCachedChar();
  glyph->code = code;
  RenderGlyph(size, glyph);
  size->Add(glyph);
  return glyph;
}

void TPDAUIEngineFontRendererTTF::RenderGlyph(TCachedSize* size, TCachedChar* glyph) {
  // Markup may have switched the face to another size since the record was made.
  SelectSize(size);
  FT_Face face = faces_[size->face];
  if (FT_Load_Char(face, glyph->code, FT_LOAD_RENDER) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph->width = static_cast<int>(slot->metrics.width / 64);
  glyph->advance = static_cast<int>(slot->advance.x / 64);
  glyph->top = slot->bitmap_top;
  glyph->left = glyph->code == u'\t' ? 0 : slot->bitmap_left;
  CopyCoverage(bitmap, glyph);
}

bool TPDAUIEngineFontRendererTTF::CopyCoverage(const FT_Bitmap& bitmap, TCachedChar* glyph) {
  glyph->bitmapWidth = static_cast<int>(bitmap.width);
  glyph->bitmapRows = static_cast<int>(bitmap.rows);
  if (!ReadableMode(bitmap) || bitmap.buffer == nullptr) glyph->bitmapWidth = glyph->bitmapRows = 0;
  int width = PowerOfTwoAtLeast(glyph->bitmapWidth), rows = PowerOfTwoAtLeast(glyph->bitmapRows);
  if (!glyph->image.Crea(width, -rows, 8)) return false;
  // Rows are |pitch| bytes apart, which may be more than the pixels need.
  const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int y = 0; y < rows; y++) {
    uint8_t* out = glyph->image.Row(y);
    std::memset(out, 255, static_cast<size_t>(width));
    if (y >= glyph->bitmapRows) continue;
    // Rows run upwards in memory when the pitch is negative.
    int stored = bitmap.pitch < 0 ? glyph->bitmapRows - 1 - y : y;
    const unsigned char* in = bitmap.buffer + static_cast<ptrdiff_t>(stored) * stride;
    for (int x = 0; x < glyph->bitmapWidth; x++) out[x] = static_cast<uint8_t>(255 - Coverage(bitmap, in, x));
  }
  return true;
}

namespace {

int MoveByRules(char16_t previous, char16_t code, bool bold) {
  if (bold) {
    if (HasPair(kBoldCloser, previous, code)) return -1;
    // "ca" is in both lists: its moves cancel.
    int move = HasPair(kBoldWider, previous, code) ? 1 : 0;
    if (HasPair(kBoldCloserToo, previous, code)) move -= 1;
    return move;
  }
  if (HasPair(kPlainCloser, previous, code)) return -1;
  return HasPair(kPlainWider, previous, code) ? 1 : 0;
}

// The rules' moves for every pair of ASCII characters, worked out once: the layout asks for
// every pair of glyphs it places, and the rules name ASCII letters and digits only.
struct PairMoves {
  int8_t move[2][128][128];
};

const PairMoves& AsciiPairMoves() {
  static const PairMoves moves = [] {
    PairMoves m{};
    for (char16_t a = 0; a < 128; ++a)
      for (char16_t b = 0; b < 128; ++b)
        for (bool bold : {false, true}) m.move[bold][a][b] = static_cast<int8_t>(MoveByRules(a, b, bold));
    return m;
  }();
  return moves;
}

}  // namespace

int TPDAUIEngineFontRendererTTF::PairSpacing(char16_t previous, char16_t code, bool bold) {
  if (previous >= 128 || code >= 128) return 0;
  return AsciiPairMoves().move[bold][previous][code];
}

// ---------------------------------------------------------------------------------------
// Drawing one glyph

void TPDAUIEngineFontRendererTTF::DrawGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font,
                                            const TCachedSize* size, const TCachedChar* glyph,
                                            const TRectIG& glyphRect, TColorIG color) const {
  if (glyph->code == u'\t' || glyph->image.IsEmpty() || glyph->bitmapWidth == 0 || glyph->bitmapRows == 0)
    return;
  int x = glyphRect.left + glyph->left;
  int y = glyphRect.top + font.size + size->descender - glyph->top;
  TRectIG target(x, y, x + glyph->bitmapWidth, y + glyph->bitmapRows);
  if (BlendCoverage(dc, target, glyph->image, color)) return;
  TAdvStetchDIBitsData data;
  data.flags = TAdvStetchDIBitsData::MODE_MASK;
  data.alpha = 255;
  data.color = color;
  dc.StretchDIBits_Adv(target, TRectIG(0, 0, glyph->bitmapWidth, glyph->bitmapRows), &glyph->image, data);
}

void TPDAUIEngineFontRendererTTF::DrawDecoratedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font,
                                                     const TCachedSize* size, const TCachedChar* glyph,
                                                     const TRectIG& glyphRect, TColorIG color, int lineTop,
                                                     int turn, const TRectIG* turnedAbout) {
  bool light = text_support::IsLight(color);
  auto draw = [&](int dx, int dy, TColorIG c) {
    TRectIG r = glyphRect;
    r.Offset(dx, dy);
    if (turn == 0 || turnedAbout == nullptr) return DrawGlyph(dc, font, size, glyph, r, c);
    DrawTurnedGlyph(dc, font, size, glyph, r, c, turn, *turnedAbout);
  };
  if (font.shadowed) draw(1, 1, light ? TColorIG(0x323232) : TColorIG(0xE1E1E1));
  if (font.bordered) {
    TColorIG edge = light ? TColoresIG::F_Black : TColoresIG::F_White;
    draw(0, -1, edge);
    draw(1, 0, edge);
    draw(0, 1, edge);
    draw(-1, 0, edge);
  }
  draw(0, 0, color);
  if (font.underline && turn == 0) {
    int thickness = std::max(1, size->underlineThickness);
    int y = lineTop + size->ascender - size->underlinePosition;
    int advance = glyph->advance + (font.bordered ? 2 : 0);
    dc.SetBrush(color, 0);
    dc.Rectangle(glyphRect.left, y, glyphRect.left + advance, y + thickness);
  }
}

void TPDAUIEngineFontRendererTTF::DrawTurnedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font,
                                                  const TCachedSize* size, const TCachedChar* glyph,
                                                  const TRectIG& glyphRect, TColorIG color, int turn,
                                                  const TRectIG& about) const {
  if (glyph->code == u'\t' || glyph->image.IsEmpty() || glyph->bitmapWidth == 0 || glyph->bitmapRows == 0)
    return;
  // The glyph's place in the unturned line, turned with the whole text about its centre.
  int x = glyphRect.left + glyph->left;
  int y = glyphRect.top + font.size + size->descender - glyph->top;
  TRectIG upright(x, y, x + glyph->bitmapWidth, y + glyph->bitmapRows);
  TRectIG target = text_support::RotateAbout(upright, about, turn);
  TRectIG source(0, 0, glyph->bitmapWidth, glyph->bitmapRows);
  TMatriz3RodAdv matrix(target, source, turn == 90 ? M_PI / 2 : -M_PI / 2);
  TAdvStetchDIBitsData data;
  data.flags = TAdvStetchDIBitsData::MODE_MASK;
  data.alpha = 255;
  data.color = color;
  data.matrix = &matrix;
  dc.StretchDIBits_Adv(target, source, &glyph->image, data);
}

int TPDAUIEngineFontRendererTTF::GetMemoryUsed() {
  int total = 184;
  for (const auto& cache : sizes_) {
    for (int i = 0; i < cache->count; i++) {
      const TCachedSize* size = cache->slots[i];
      total += 56;
      for (int g = 0; g < size->glyphs.count; g++) total += 128 + size->glyphs.slots[g]->image.GetMemSize();
    }
  }
  return total;
}
