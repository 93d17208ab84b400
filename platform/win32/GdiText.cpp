/*
 * Draws and measures text with FreeType for device contexts. At each call the selected logical
 * font is resolved to an open font file, first among the installed ones and then among host
 * substitutes, and to a pixel size. The text is split into lines, its glyphs come from a cache of
 * coverage maps, and the lines are blended into a copy of the target area that is blitted back at
 * the end. Open faces, install counts and cached glyphs are shared between threads, so the drawing
 * and measuring calls hold one lock while they resolve, lay out and paint.
 */
#include "platform/win32/GdiText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/GdiTypes.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

namespace platform {

namespace {

constexpr int kDefaultCellHeight = 16;
constexpr int kLargestPixelSize = 1000;

// Not recursive: the helpers marked Locked, and Measure, LayOut and PaintLine, which reach the
// glyph cache, expect the caller to hold it. A FreeType face carries its current size and glyph
// slot, so two threads must not use one at the same time.
std::mutex g_textLock;
FT_Library g_library = nullptr;
std::string g_systemFolder = "/usr/share/fonts/truetype/dejavu";

std::string Lower(std::string s) {
  // The cast matters for UTF-8 bytes above 0x7F: std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names compare without case and blanks: "DejaVu Sans" and "DejaVuSans" are one face.
std::string NameKey(const std::string& name) {
  std::string key;
  for (char c : Lower(name))
    if (c != ' ') key += c;
  return key;
}

// One opened font file.
struct FaceFile {
  std::string hostPath;
  FT_Face face = nullptr;
  std::string familyKey;
  // From the file name without its extension, so an installed font can also be selected by its
  // file's name.
  std::string stemKey;
  bool bold = false;
  bool italic = false;
  // Zero for files opened only as substitutes; FindInstalledLocked passes those over.
  int installs = 0;  // AddFontResourceW calls not yet undone
};

// Held by pointer so that a FaceFile* stays valid while the vector grows. Glyph cache keys contain
// the FT_Face, so closing a face would also mean dropping its cached glyphs.
std::vector<std::unique_ptr<FaceFile>> g_files;

// Answers the existing entry for a path already open, so one path has one face and one install
// count. Otherwise it starts FreeType on first use and opens the first face in the file. A failure
// is not remembered; the next call tries again.
FaceFile* OpenFileLocked(const std::string& hostPath) {
  for (auto& f : g_files)
    if (f->hostPath == hostPath) return f.get();
  if (!g_library && FT_Init_FreeType(&g_library) != 0) {
    g_library = nullptr;
    return nullptr;
  }
  FT_Face face = nullptr;
  if (FT_New_Face(g_library, hostPath.c_str(), 0, &face) != 0) return nullptr;
  auto file = std::make_unique<FaceFile>();
  file->hostPath = hostPath;
  file->face = face;
  // FreeType may give no family name, and building a string from null is undefined.
  file->familyKey = NameKey(face->family_name ? face->family_name : "");
  file->stemKey = NameKey(std::filesystem::path(hostPath).stem().string());
  file->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  file->italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  g_files.push_back(std::move(file));
  return g_files.back().get();
}

// The DejaVu file standing in for a system font name ("arialbd", "Courier New"...).
std::string SystemFileFor(const std::string& name, bool bold, bool italic) {
  std::string key = NameKey(name);
  // Fragments are enough to match: "Courier New" becomes "couriernew", which contains "cour".
  // Fixed pitch is tested first and wins over serif; a name with no known fragment gets
  // DejaVuSans.
  bool mono = key.find("cour") != std::string::npos || key.find("mono") != std::string::npos ||
              key.find("console") != std::string::npos;
  bool serif = !mono && (key.find("times") != std::string::npos || key.find("serif") != std::string::npos ||
                         key.find("georgia") != std::string::npos);
  std::string file = mono ? "DejaVuSansMono" : serif ? "DejaVuSerif" : "DejaVuSans";
  // The serif family names its slanted files Italic, the other two Oblique: a bold italic "Times
  // New Roman" gives DejaVuSerif-BoldItalic.ttf.
  const char* slant = serif ? "Italic" : "Oblique";
  if (bold && italic) {
    file += std::string("-Bold") + slant;
  } else if (bold) {
    file += "-Bold";
  } else if (italic) {
    file += std::string("-") + slant;
  }
  return g_systemFolder + "/" + file + ".ttf";
}

// "\windows\fonts\arialbd.ttf" and the like: the style is read from the usual file suffixes.
std::string SystemFileForPath(const std::string& devicePath) {
  std::string stem = Lower(std::filesystem::path(devicePath).stem().string());
  bool bold = false, italic = false;
  auto endsWith = [&](const char* suffix) {
    size_t n = std::strlen(suffix);
    // Strictly longer, so a stem that consists of the suffix alone is not read as a style.
    return stem.size() > n && stem.compare(stem.size() - n, n, suffix) == 0;
  };
  // "bi" has to be tested before "i", or "arialbi" would come out as italic only.
  if (endsWith("bi") || endsWith("z")) {
    bold = italic = true;
  } else if (endsWith("bd") || endsWith("b")) {
    bold = true;
  } else if (endsWith("i")) {
    italic = true;
  }
  // The style suffix may stay on, since SystemFileFor looks for fragments: "courbd" still contains
  // "cour" and gives DejaVuSansMono-Bold.ttf. Where '\' does not separate host folders the stem
  // keeps "\windows\fonts\" too, which contains none of those fragments.
  return SystemFileFor(stem, bold, italic);
}

bool IsSystemFontPath(const std::u16string& path) {
  std::string lower = Lower(ToUtf8(path));
  std::replace(lower.begin(), lower.end(), '/', '\\');
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  return lower.rfind("\\windows\\fonts\\", 0) == 0;
}

// A file that exists at the mapped path wins; only paths in the system font folder fall back to a
// substitute. Installing and removing both go through here so that they arrive at the same path.
// Different names may share a file: arial.ttf and tahoma.ttf both end at DejaVuSans.ttf and share
// its install count.
std::string HostFontPath(LPCWSTR fileName) {
  std::string host = HostPath(fileName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host, ec) && IsSystemFontPath(fileName))
    return SystemFileForPath(ToUtf8(fileName));
  return host;
}

// Holds only the request. The face is looked up when text is measured or drawn, so fonts installed
// or removed after creation still count.
class Font : public GdiObject {
 public:
  explicit Font(const LOGFONTW& lf) : logFont(lf) {}
  int Kind() const override { return kGdiFont; }

  LOGFONTW logFont;
};

// A font resolved to a face and a pixel size.
struct Resolved {
  FaceFile* file = nullptr;
  int pixelSize = 0;
  bool emboldened = false;
  bool slanted = false;
  bool underline = false;
  int ascender = 0;
  int lineHeight = 0;
};

// Looks through installed fonts by family or file name. An exact style match returns at once;
// otherwise the first match is kept and gives way to a plain face found later, because a plain
// face is the best base for synthetic bold and slant. Null if the name is not installed.
FaceFile* FindInstalledLocked(const std::string& faceKey, bool bold, bool italic, bool* exactStyle) {
  FaceFile* regular = nullptr;
  for (auto& f : g_files) {
    if (f->installs <= 0 || (f->familyKey != faceKey && f->stemKey != faceKey)) continue;
    if (f->bold == bold && f->italic == italic) {
      *exactStyle = true;
      return f.get();
    }
    if (!regular || (!f->bold && !f->italic)) regular = f.get();
  }
  *exactStyle = false;
  return regular;
}

// Tries an installed font, then the substitute for the name and style, then plain DejaVuSans.
// False if none opens or the size is refused.
bool ResolveLocked(HDC hdc, Resolved* out) {
  LOGFONTW lf{};
  lf.lfHeight = kDefaultCellHeight;
  lf.lfWeight = FW_NORMAL;
  // With no font selected the defaults above stay in force.
  if (auto font = FindGdiObjectAs<Font>(SelectedObject(hdc, kGdiFont))) lf = font->logFont;
  // The search is bounded by the array, as a name that fills all 32 units has no terminator.
  std::u16string face16(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, u'\0'));
  std::string face = ToUtf8(face16);
  bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
  bool exactStyle = false;
  FaceFile* file = FindInstalledLocked(NameKey(face), bold, italic, &exactStyle);
  if (!file) {
    file = OpenFileLocked(SystemFileFor(face, bold, italic));
    // The substitute's file name already includes the style, so nothing is synthesised. If it did
    // not open, the flag is false and the plain fallback below is emboldened or slanted instead.
    exactStyle = file != nullptr;
  }
  if (!file) file = OpenFileLocked(SystemFileFor("", false, false));
  if (!file) return false;
  FT_Face ft = file->face;
  int cell = ft->ascender - ft->descender;
  int pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight > 0 ? lf.lfHeight : kDefaultCellHeight;
  // A positive height is the whole cell, ascender to descender, while FreeType wants the em size.
  // With 2048 units per em and a cell of 2400, height 16 gives (32768 + 1200) / 2400 = 14 pixels.
  // A negative height is already the em size.
  if (lf.lfHeight > 0 && cell > 0) pixels = (lf.lfHeight * ft->units_per_EM + cell / 2) / cell;
  pixels = std::clamp(pixels, 1, kLargestPixelSize);
  // Has to precede the reads of size->metrics below, which it fills for this pixel size.
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
  out->file = file;
  out->pixelSize = pixels;
  out->emboldened = bold && !exactStyle && !file->bold;
  out->slanted = italic && !exactStyle && !file->italic;
  out->underline = lf.lfUnderline != 0;
  out->ascender = static_cast<int>((ft->size->metrics.ascender + 63) / 64);
  out->lineHeight = out->ascender - static_cast<int>(ft->size->metrics.descender / 64);
  return true;
}

// The coverage map has one byte per pixel, 0 to 255, top row first and without padding. left runs
// from the pen to the first column, top from the baseline up to the first row. A blank has an
// advance but no rows.
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

// Inserting into a std::map leaves references to other entries valid, which the reference returned
// by GlyphLocked relies on.
std::map<std::tuple<FT_Face, int, int, char16_t>, Glyph> g_glyphs;

const Glyph& GlyphLocked(const Resolved& font, char16_t code) {
  // Synthetic styles are part of the key because they give different pixels from the same face,
  // size and character.
  int synthetic = (font.emboldened ? 1 : 0) | (font.slanted ? 2 : 0);
  auto key = std::make_tuple(font.file->face, font.pixelSize, synthetic, code);
  auto found = g_glyphs.find(key);
  if (found != g_glyphs.end()) return found->second;
  // Inserted before loading, so a character that fails to load is cached as an empty glyph with no
  // advance and is not tried again.
  Glyph& glyph = g_glyphs[key];
  FT_Face face = font.file->face;
  // The face is shared by all sizes it is used at, so its current size is set again before
  // loading.
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.pixelSize));
  if (FT_Load_Char(face, code, FT_LOAD_NO_BITMAP) != 0) return glyph;
  // Both change the outline, so they must come before rendering; the advance is read afterwards.
  if (font.emboldened) FT_GlyphSlot_Embolden(face->glyph);
  if (font.slanted) FT_GlyphSlot_Oblique(face->glyph);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  // Rounds 1/64 pixels to the nearest whole: 544, or 8.5 pixels, becomes 9.
  glyph.advance = static_cast<int>((face->glyph->advance.x + 32) / 64);
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return glyph;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
  int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  for (int y = 0; y < glyph.rows; y++) {
    const unsigned char* row =
        bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch < 0 ? glyph.rows - 1 - y : y) * stride;
    for (int x = 0; x < glyph.width; x++) {
      uint8_t v =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0) : row[x];
      glyph.coverage[static_cast<size_t>(y) * glyph.width + x] = v;
    }
  }
  return glyph;
}

// ---------------------------------------------------------------------------------------
// Lines

struct Line {
  std::u16string text;
  std::vector<int> underlined;  // positions of prefix-marked characters
  int width = 0;
};

// Steps the pen just as PaintLine does; if the two differ, alignment and background no longer fit
// the glyphs.
int Measure(const Resolved& font, const std::u16string& text, bool expandTabs) {
  int pen = 0;
  int tabStop = 8 * GlyphLocked(font, u'x').advance;
  for (char16_t c : text) {
    if (c == u'\t' && expandTabs && tabStop > 0) {
      // Moves to the next stop, even from a stop: with stops every 56 pixels, a pen at 10 goes to
      // 56 and one at 56 to 112.
      pen = (pen / tabStop + 1) * tabStop;
      continue;
    }
    pen += GlyphLocked(font, c == u'\t' ? u' ' : c).advance;
  }
  return pen;
}

// "&x" marks x (drawn underlined) and "&&" stands for one '&'.
void StripPrefixes(Line& line) {
  std::u16string plain;
  for (size_t i = 0; i < line.text.size(); i++) {
    // An '&' at the very end marks nothing and is kept as text.
    if (line.text[i] == u'&' && i + 1 < line.text.size()) {
      i++;
      // The position is counted in the stripped text: "&File" becomes "File" with position 0
      // marked.
      if (line.text[i] != u'&') line.underlined.push_back(static_cast<int>(plain.size()));
    }
    plain += line.text[i];
  }
  line.text = plain;
}

std::vector<std::u16string> Paragraphs(const std::u16string& text, bool singleLine) {
  // Starts with one paragraph, so empty text still yields one line.
  std::vector<std::u16string> paragraphs(1);
  for (size_t i = 0; i < text.size(); i++) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      // On a single line breaks vanish without leaving a blank: "a\nb" becomes "ab".
      if (singleLine) continue;
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') i++;
      paragraphs.emplace_back();
      continue;
    }
    paragraphs.back() += c;
  }
  return paragraphs;
}

// Greedy word wrap; a word longer than the width keeps its own line.
void WrapParagraph(const Resolved& font, const std::u16string& paragraph, int width, bool expandTabs,
                   std::vector<Line>& lines) {
  size_t start = 0;
  while (true) {
    size_t end = start, fits = start;
    while (end < paragraph.size()) {
      size_t wordEnd = paragraph.find(u' ', end);
      if (wordEnd == std::u16string::npos) wordEnd = paragraph.size();
      // Measures from the line's start each time, since tab stops depend on the position in the
      // line. The test on fits accepts a first word that is too wide. With 10 pixels per character
      // and width 60, "aa bbb c" breaks after "aa bbb".
      if (Measure(font, paragraph.substr(start, wordEnd - start), expandTabs) > width && fits > start) break;
      fits = wordEnd;
      end = wordEnd + 1;
    }
    // Reached by an empty paragraph, which gives an empty line, and by a lone blank, which is
    // taken whole.
    if (fits == start) fits = paragraph.size();
    Line line;
    line.text = paragraph.substr(start, fits - start);
    lines.push_back(line);
    start = fits;
    while (start < paragraph.size() && paragraph[start] == u' ') start++;
    // Blanks at a break belong to neither line, and trailing ones do not start another.
    if (start >= paragraph.size()) return;
  }
}

// Cuts characters off the end until the rest fits together with the dots. If the dots alone are
// too wide, they remain as the whole line.
void AddEllipsis(const Resolved& font, Line& line, int width, bool expandTabs) {
  if (Measure(font, line.text, expandTabs) <= width) return;
  while (!line.text.empty() && Measure(font, line.text + u"...", expandTabs) > width) line.text.pop_back();
  line.text += u"...";
}

std::vector<Line> LayOut(const Resolved& font, const std::u16string& text, const RECT& rect, UINT format) {
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const bool expandTabs = (format & DT_EXPANDTABS) != 0;
  const int width = rect.right - rect.left;
  std::vector<Line> lines;
  for (const std::u16string& paragraph : Paragraphs(text, singleLine)) {
    if ((format & DT_WORDBREAK) && !singleLine) {
      WrapParagraph(font, paragraph, width, expandTabs, lines);
    } else {
      Line line;
      line.text = paragraph;
      lines.push_back(line);
    }
  }
  for (Line& line : lines) {
    // Prefixes go first so that the marks do not count towards the ellipsis or the final width.
    if (!(format & DT_NOPREFIX)) StripPrefixes(line);
    if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS))
      AddEllipsis(font, line, width, expandTabs);
    line.width = Measure(font, line.text, expandTabs);
  }
  return lines;
}

// ---------------------------------------------------------------------------------------
// Compositing

uint32_t BlendPixel(uint32_t dst, COLORREF color, int coverage) {
  uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  uint32_t dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
  uint32_t a = static_cast<uint32_t>(coverage), k = 255 - a;
  return (((r * a + dr * k + 127) / 255) << 16) | (((g * a + dg * k + 127) / 255) << 8) |
         ((b * a + db * k + 127) / 255);
}

// Draws into the device context through a copy of the area it covers: read, blend, write.
class Canvas {
 public:
  // On an empty area or a failed bitmap pixels_ stays null, so ok() is false and the destructor
  // only frees what was made.
  Canvas(HDC target, const RECT& area) : target_(target), area_(area) {
    width_ = area.right - area.left;
    height_ = area.bottom - area.top;
    if (width_ <= 0 || height_ <= 0) return;
    memory_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width_;
    // Negative for top-down rows, so that pixel (x, y) lies at y * width_ + x.
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(memory_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) return;
    previous_ = SelectObject(memory_, bitmap_);
    pixels_ = static_cast<uint32_t*>(bits);
    // Partly covered pixels mix with what is already there, so the target is read first.
    BitBlt(memory_, 0, 0, width_, height_, target_, area_.left, area_.top, SRCCOPY);
  }
  // The drawing reaches the target here, in one blit. The bitmap must then be deselected before it
  // is deleted, because DeleteObject refuses a selected one.
  ~Canvas() {
    if (pixels_) BitBlt(target_, area_.left, area_.top, width_, height_, memory_, 0, 0, SRCCOPY);
    if (previous_) SelectObject(memory_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (memory_) DeleteDC(memory_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool ok() const { return pixels_ != nullptr; }
  // Takes the target's coordinates and drops what falls outside the area; this is how DrawTextW
  // clips to its rectangle.
  void Blend(int x, int y, COLORREF color, int coverage) {
    x -= area_.left;
    y -= area_.top;
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    uint32_t& p = pixels_[static_cast<size_t>(y) * width_ + x];
    p = BlendPixel(p, color, coverage);
  }
  void Fill(RECT r, COLORREF color) {
    for (int y = std::max(r.top, area_.top); y < std::min(r.bottom, area_.bottom); y++)
      for (int x = std::max(r.left, area_.left); x < std::min(r.right, area_.right); x++)
        Blend(x, y, color, 255);
  }

 private:
  HDC target_;
  RECT area_;
  int width_ = 0;
  int height_ = 0;
  HDC memory_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  uint32_t* pixels_ = nullptr;
};

void PaintLine(Canvas& canvas, const Resolved& font, const Line& line, int x, int y, COLORREF color,
               bool expandTabs) {
  int pen = x;
  int tabStop = 8 * GlyphLocked(font, u'x').advance;
  int baseline = y + font.ascender;
  for (size_t i = 0; i < line.text.size(); i++) {
    char16_t c = line.text[i];
    if (c == u'\t' && expandTabs && tabStop > 0) {
      // Stops count from the line's start, as in Measure: with x = 100, stops every 56 and the pen
      // at 110, the next is 156.
      pen = x + ((pen - x) / tabStop + 1) * tabStop;
      continue;
    }
    const Glyph& glyph = GlyphLocked(font, c == u'\t' ? u' ' : c);
    for (int gy = 0; gy < glyph.rows; gy++)
      for (int gx = 0; gx < glyph.width; gx++)
        canvas.Blend(pen + glyph.left + gx, baseline - glyph.top + gy, color,
                     glyph.coverage[static_cast<size_t>(gy) * glyph.width + gx]);
    bool marked = std::find(line.underlined.begin(), line.underlined.end(), static_cast<int>(i)) !=
                  line.underlined.end();
    // Drawn one row below the baseline over the full advance, so neighbouring underlined
    // characters join up.
    if (font.underline || marked)
      for (int ux = pen; ux < pen + glyph.advance; ux++) canvas.Blend(ux, baseline + 1, color, 255);
    pen += glyph.advance;
  }
}

}  // namespace

// Affects names resolved from now on; files already open keep their old paths. Set it before
// installing system fonts, because RemoveFontResourceW resolves the name again.
void SetSystemFontFolder(const std::string& hostFolder) {
  std::lock_guard<std::mutex> lock(g_textLock);
  g_systemFolder = hostFolder;
}

std::string SystemFontFile(const std::string& faceName, bool bold, bool italic) {
  std::lock_guard<std::mutex> lock(g_textLock);
  return SystemFileFor(faceName, bold, italic);
}

}  // namespace platform

using platform::g_textLock;

int AddFontResourceW(LPCWSTR fileName) {
  if (!fileName || !*fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string host = platform::HostFontPath(fileName);
  std::lock_guard<std::mutex> lock(g_textLock);
  platform::FaceFile* file = platform::OpenFileLocked(host);
  if (!file) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // Installs are counted, so each successful call needs its own removal.
  file->installs++;
  return 1;
}

// Only lowers the count. The file stays open with its cached glyphs, and at zero it is no longer
// found by name.
BOOL RemoveFontResourceW(LPCWSTR fileName) {
  if (!fileName) return FALSE;
  std::string host = platform::HostFontPath(fileName);
  std::lock_guard<std::mutex> lock(g_textLock);
  for (auto& f : platform::g_files) {
    if (f->hostPath == host && f->installs > 0) {
      f->installs--;
      return TRUE;
    }
  }
  return FALSE;
}

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return static_cast<HFONT>(platform::AddGdiObject(std::make_shared<platform::Font>(*logFont)));
}

// Measures one run of exactly count units, which need no terminator. Tabs count as blanks and '&'
// as an ordinary character. The height is a full line even for a count of 0.
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  if (!text || !size || count < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(g_textLock);
  platform::Resolved font;
  if (!platform::ResolveLocked(hdc, &font)) return FALSE;
  size->cx = platform::Measure(font, std::u16string(text, static_cast<size_t>(count)), false);
  size->cy = font.lineHeight;
  return TRUE;
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  if (!text || !rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A negative count means the text ends at its terminator.
  std::u16string units = count < 0 ? std::u16string(text) : std::u16string(text, static_cast<size_t>(count));
  std::lock_guard<std::mutex> lock(g_textLock);
  platform::Resolved font;
  if (!platform::ResolveLocked(hdc, &font)) return 0;
  std::vector<platform::Line> lines = platform::LayOut(font, units, *rect, format);
  int widest = 0;
  for (const platform::Line& line : lines) widest = std::max(widest, line.width);
  const int height = static_cast<int>(lines.size()) * font.lineHeight;
  // The incoming width has already governed wrapping and ellipsis; right then shrinks or grows to
  // the widest line. Nothing is drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  int top = rect->top;
  if (format & DT_SINGLELINE) {
    // A rectangle from 10 to 50 with a line height of 16 puts the top at 10 + (40 - 16) / 2 = 22.
    // If both flags are set, DT_BOTTOM wins.
    if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - font.lineHeight) / 2;
    if (format & DT_BOTTOM) top = rect->bottom - font.lineHeight;
  }
  RECT area = *rect;
  if (format & DT_NOCLIP) {
    // Widens the area to hold the text under any alignment. For 100 to 140 and a widest line of 60
    // it becomes 80 to 160; centred text then runs from 90 to 150.
    area.left = std::min(rect->left, rect->right - widest);
    area.right = std::max(rect->right, rect->left + widest);
    area.top = std::min(rect->top, top);
    area.bottom = std::max(rect->bottom, top + height);
  }
  platform::Canvas canvas(hdc, area);
  // An empty rectangle also ends up here; the text height is still answered.
  if (!canvas.ok()) return height;
  COLORREF color = GetTextColor(hdc);
  bool opaque = GetBkMode(hdc) == OPAQUE;
  for (size_t i = 0; i < lines.size(); i++) {
    const platform::Line& line = lines[i];
    int x = rect->left;
    if (format & DT_RIGHT) x = rect->right - line.width;
    if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - line.width) / 2;
    int y = top + static_cast<int>(i) * font.lineHeight;
    // Fills only the line's own extent, not the whole rectangle, and must come before the glyphs
    // it lies behind.
    if (opaque) canvas.Fill(RECT{x, y, x + line.width, y + font.lineHeight}, GetBkColor(hdc));
    platform::PaintLine(canvas, font, line, x, y, color, (format & DT_EXPANDTABS) != 0);
  }
  return height;
}
