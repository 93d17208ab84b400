// Rich-text markup of any bytes, laid out, measured and drawn with the TrueType renderer;
// the first byte picks the text flags.
#include <cstdint>
#include <string>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/fonts/FontManager.h"

namespace {

// Returns the image handed over as user data for names starting with 'i' and null for the rest, so
// markup can reach both outcomes. The length test comes first, so an empty name is never indexed.
TDibIG* AnyImage(void* user, const CDString& name) {
  return name.Length() > 0 && name[0] == 'i' ? static_cast<TDibIG*>(user) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TPDAUIEngineSkinSettings settings;
  static TDibIG image;
  // Built once, on the first input, since loading the font each time would be slow. The callback
  // keeps a pointer to the image, which is therefore static too.
  static TPDAUIEngineFontManager* manager = [] {
    auto* m = new TPDAUIEngineFontManager();
    m->AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/tmp");
    image.Crea(6, 5, 32);
    m->imageCallback.userData = &image;
    m->imageCallback.function = &AnyImage;
    return m;
  }();
  TPDAUIEngineSkinSettings::Current = &settings;
  if (size == 0 || manager->renderers.count == 0) return 0;
  static const int kFlags[] = {0, 0x10, 0x10 | 0x40000, 0x1 | 0x40000, 0x2 | 0x10 | 0x800000, 0x4 | 0x10, 0x8};
  // One byte drives several choices: 0x45 is 69, and 69 % 7 is 6, giving flags 0x8, size 18 and
  // underline, without right-to-left.
  int flags = kFlags[data[0] % (sizeof(kFlags) / sizeof(kFlags[0]))];
  settings.rtl = (data[0] & 0x80) != 0;
  // The std::string copy supplies the terminator that the raw input lacks; the text then ends at
  // the first zero byte.
  DString text = std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str();
  TPDAUIEngineFontDescriptor font;
  font.name = "DejaVuSans";
  font.size = 12 + data[0] % 7;
  font.richText = true;
  font.underline = (data[0] & 0x40) != 0;
  manager->MeasureText(font, text, 80, flags);
  manager->GetTextHeight(font, text, 2, 80);
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 96, 64), nullptr, 0, 0);
  TRectIG rect(0, 0, 96, 64);
  manager->DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, flags, (data[0] & 0x20) ? 2 : -1);
  dc.EndPaintDib(nullptr);
  return 0;
}
