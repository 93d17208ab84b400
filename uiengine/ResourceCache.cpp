/*
 * Turns the names used by a skin into bitmaps, text and open page files, with the default skin as
 * a fallback. GetImage is the centre: it answers registered handles first, passes "common" names
 * to the engine's shared cache, sends bracketed names to be cut from a strip, then looks in its
 * own entries and known misses before it reads the disk, applies the theme rules and stores the
 * result. Entries own their bitmaps; registered ones are only borrowed. The handle table serves
 * the whole process, while entries and misses belong to one cache.
 */
#include "uiengine/ResourceCache.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/DibIGformat.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinPath.h"

namespace {

// Bitmaps registered by code, by handle.
struct ImageHandles {
  // Guards the table and the counter below; the entries and misses of a cache are used without a
  // lock.
  std::mutex lock;
  // Borrowed pointers: unregistering erases them without deleting, so an image must be
  // unregistered before its owner destroys it.
  std::map<uint32_t, TDibIG*> images;
  // Zero is never handed out, because HandleOf returns 0 for "not a handle".
  uint32_t next = 1;
};

// The static is built on the first call, and all caches then share this one table.
ImageHandles& Handles() {
  static ImageHandles handles;
  return handles;
}

// The handle of a name of the registered form "0x" + 8 hex digits, else 0.
uint32_t HandleOf(const CDString& name) {
  const char* s = name.c_str();
  if (std::strlen(s) != 10 || s[0] != '0' || s[1] != 'x') return 0;
  uint32_t value = 0;
  for (int i = 2; i < 10; ++i) {
    char c = s[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                       : -1;
    if (digit < 0) return 0;
    // Each digit adds four bits, so eight digits just fill the value: "0x0000001F" ends as 1 * 16
    // + 15 = 31.
    value = value << 4 | uint32_t(digit);
  }
  return value;
}

TDibIG* RegisteredImage(const CDString& name) {
  uint32_t handle = HandleOf(name);
  if (handle == 0) return nullptr;
  ImageHandles& handles = Handles();
  std::lock_guard<std::mutex> hold(handles.lock);
  auto found = handles.images.find(handle);
  return found == handles.images.end() ? nullptr : found->second;
}

// A skin image name stays inside the skin folders: relative, with no ".." component.
bool IsSkinImageName(const DString& name) {
  if (TStringNomFitx(name).Path_Absoluto()) return false;
  const char* s = name.c_str();
  for (const char* part = s; *part;) {
    // The name is checked one component at a time, so "icons/../a.png" is refused while "a..b.png"
    // passes: its component is longer than two characters.
    size_t n = std::strcspn(part, "\\/");
    if (n == 2 && part[0] == '.' && part[1] == '.') return false;
    part += n;
    // Steps over the separator; without this the next component would have length 0 and the loop
    // would not end.
    if (*part) ++part;
  }
  return true;
}

// Puts the suffix before the extension: "menu.png" becomes "menuLandscape.png".
DString VariantName(const TStringNomFitx& path) {
  DString name = path.nom_fitx_sinext();
  name << "Landscape." << path.extension();
  return name;
}

DString PlainName(const TStringNomFitx& path) {
  DString name = path.nom_fitx_sinext();
  name << "." << path.extension();
  return name;
}

TStringNomFitx WithoutLandscape(const CDString& path) {
  TStringNomFitx result(path.c_str());
  result.Sustituye("Landscape", "", false);
  return result;
}

}  // namespace

TPDAUIEngineResource::TPDAUIEngineResource(const DString& resourceName, TDibIG* resourceImage)
    : name(resourceName), image(resourceImage) {}

// The entry owns its bitmap, so a pointer obtained from GetImage is good only as long as the entry
// lives.
TPDAUIEngineResource::~TPDAUIEngineResource() {
  delete image;
}

int TPDAUIEngineResource::GetMemoryUsed() {
  return name.memsize() + (image ? image->GetMemSize() : 0);
}

TPDAUIEngineResourceCache::TPDAUIEngineResourceCache(TPDAUIEngine* engine)
    : owner(engine), entries(20, 20, true) {}

TPDAUIEngineResourceCache::~TPDAUIEngineResourceCache() {
  owner = nullptr;
}

// Returns the name under which GetImage finds the bitmap from any cache, or an empty name for
// null. An image registered twice gets two handles.
DString TPDAUIEngineResourceCache::RegisterImage(TDibIG* image) {
  if (!image) return DString();
  ImageHandles& handles = Handles();
  std::lock_guard<std::mutex> hold(handles.lock);
  while (handles.next == 0 || handles.images.count(handles.next)) ++handles.next;
  // When the counter wraps round to 0, the loop above moves it on at the next registration.
  uint32_t handle = handles.next++;
  handles.images[handle] = image;
  // The name takes 10 characters and the terminator; handle 31 gives "0x0000001F", the form
  // HandleOf reads back.
  char name[16];
  std::snprintf(name, sizeof name, "0x%08X", unsigned(handle));
  return DString(name);
}

// Removes all handles of the image, and does nothing when it has none.
void TPDAUIEngineResourceCache::UnregisterImage(TDibIG* image) {
  ImageHandles& handles = Handles();
  std::lock_guard<std::mutex> hold(handles.lock);
  for (auto it = handles.images.begin(); it != handles.images.end();)
    it = it->second == image ? handles.images.erase(it) : std::next(it);
}

// A linear search that respects case, so the same file asked for as "A.png" and "a.png" gets two
// entries.
TPDAUIEngineResource* TPDAUIEngineResourceCache::Find(const CDString& name) {
  for (int i = 0; i < entries.count; ++i)
    if (std::strcmp(entries.slots[i]->name.c_str(), name.c_str()) == 0) return entries.slots[i];
  return nullptr;
}

DString TPDAUIEngineResourceCache::SkinFolder(const DString& skin) {
  return JoinSkinPath(owner->skinsPath, skin);
}

bool TPDAUIEngineResourceCache::IsDefaultSkin() {
  return strcasecmp(owner->skin.name.c_str(), owner->skin.defaultSkinName.c_str()) == 0;
}

TDibIG* TPDAUIEngineResourceCache::GetImage(const DString& name, bool literalName, bool reload) {
  if (TDibIG* handed = RegisteredImage(name)) return handed;
  if (!owner) return nullptr;
  ForgetMissesOfEarlierSkinLoads();
  // The shared cache skips this test for itself, which ends the recursion. It is asked without
  // reload, so reloading another cache does not read the common images again.
  if (this != &owner->imageCache && TextContains(name, "common"))
    return owner->imageCache.GetImage(name, literalName, false);
  if (name.Length() == 0) return nullptr;
  // A literal name may contain '[' and is then taken as a plain file name, not as a strip cell.
  if (!literalName && name.strchr('[') >= 0) return GetCellByName(name, reload);
  // A reload passes over both the entry and the recorded miss, so the file is looked for again.
  if (!reload) {
    if (TPDAUIEngineResource* entry = Find(name)) return entry->image;
    if (missing_.count(MissKey(name, literalName))) return nullptr;
  }
  if (!literalName && !IsSkinImageName(name)) return nullptr;
  DString path;
  TDibIG* image = ReadImage(name, path);
  if (!image) {
    missing_.insert(MissKey(name, literalName));
    return nullptr;
  }
  // The rules get the path that was really read, which may be a Landscape variant. While a skin is
  // being compiled, images stay as read.
  if (!owner->skinCompilingMode) ApplyThemeRules(path, image);
  return Store(name, image, literalName, reload);
}

// "strip[index,width,height]"
TDibIG* TPDAUIEngineResourceCache::GetCellByName(const DString& name, bool reload) {
  int bracket = name.strchr('[');
  DString inside = name.SubString(bracket + 1, name.Length() - 1);
  Vector<DString> numbers(3, 3);
  inside.Separa_En_Palabras(",", numbers, -1, false, inside.GetCodepage());
  if (numbers.count < 3) return nullptr;
  return GetImageCell(name.SubString(0, bracket), numbers[0].atoi(), numbers[1].atoi(), numbers[2].atoi(),
                      reload);
}

TDibIG* TPDAUIEngineResourceCache::ReadImage(const DString& name, DString& readPath) {
  TPDAUIEngineSkinSettings& skin = owner->skin;
  TStringNomFitx path(name);
  if (!path.Path_Absoluto()) path = JoinSkinPath(SkinFolder(skin.name), name);
  path.Anyade_Ext_sinohay(skin.bitmapExtension.c_str());
  // In landscape the default skin's variant is preferred to the current skin's plain image; the
  // plain path stays when neither variant exists.
  if (skin.landscape) {
    DString variant = VariantName(path);
    TStringNomFitx candidate = name[0] == '\\' ? path : JoinSkinPath(SkinFolder(skin.name), variant);
    TStringNomFitx inDefault = JoinSkinPath(SkinFolder(skin.defaultSkinName), variant);
    if (TFitxUtils::Verifica_Existencia_Archivo(candidate))
      path = candidate;
    else if (TFitxUtils::Verifica_Existencia_Archivo(inDefault))
      path = inDefault;
  }
  auto image = std::make_unique<TDibIGformat>();
  DString error;
  if (image->LeeWhenUsed(path.c_str(), error)) {
    readPath = path;
    return image.release();
  }
  // The last resort is the plain name in the default skin, which is pointless when that skin is
  // current or the name is absolute.
  if (IsDefaultSkin() || TStringNomFitx(name).Path_Absoluto()) return nullptr;
  TStringNomFitx retry = JoinSkinPath(SkinFolder(skin.defaultSkinName), name);
  retry.Anyade_Ext_sinohay(skin.bitmapExtension.c_str());
  if (!image->LeeWhenUsed(retry.c_str(), error)) return nullptr;
  readPath = retry;
  return image.release();
}

void TPDAUIEngineResourceCache::ApplyThemeRules(const DString& path, TDibIG* image) {
  DString stem = TStringNomFitx(path).nom_fitx_sinext();
  // The second theme is tried only when the first reports that it applied nothing.
  if (!owner->skin.firstTheme.ApplyImageRules(stem, image))
    owner->skin.secondTheme.ApplyImageRules(stem, image);
}

// Takes ownership of the image; callers must go on with the returned pointer, since on a reload
// the one passed in is deleted.
TDibIG* TPDAUIEngineResourceCache::Store(const DString& name, TDibIG* image, bool literalName, bool reload) {
  if (reload) {
    if (TPDAUIEngineResource* entry = Find(name)) {
      // Swapping contents keeps the entry's bitmap object at its address, so pointers handed out
      // earlier show the new picture; the old contents go with the delete.
      entry->image->Swap(*image);
      delete image;
      return entry->image;
    }
  }
  auto* entry = new TPDAUIEngineResource(name, image);
  entry->literalName = literalName;
  entries.Inserta(entry);
  return image;
}

TDibIG* TPDAUIEngineResourceCache::GetImageCell(const DString& stripName, int index, int width, int height,
                                                bool reload) {
  if (index < 0 || width <= 0 || height <= 0) return nullptr;
  DString key = stripName;
  key << "_" << index;
  if (TPDAUIEngineResource* entry = Find(key)) return entry->image;
  // Going through GetImage lets the strip be a registered handle as well as a skin file.
  TDibIG* strip = GetImage(stripName, false, reload);
  if (!strip) return nullptr;
  // Computed in 64 bits because the product can overflow an int: 70000 * 70000 is 4,900,000,000.
  // In a strip 96 wide with cells of 32, index 2 covers 64 to 96 and fits, while index 3 would end
  // at 128 and gives null.
  int64_t left = int64_t(index) * width;
  if (left > strip->Width()) return nullptr;
  // The whole cell must lie inside the strip: nothing is read beyond its edges.
  if (left + width > strip->Width() || height > strip->AbsHeight()) return nullptr;
  auto cell = std::make_unique<TDibIGformat>();
  // The cell takes the strip's row order, depth and alpha; a negative height marks a top-down
  // bitmap.
  if (!cell->Crea(width, strip->IsTopDown() ? -height : height, strip->BitsPerPixel(), 0, nullptr,
                  strip->Tiene_Alphas()))
    return nullptr;
  cell->StretchDIBits(TRectIG(0, 0, width, height), TRectIG(int32_t(left), 0, int32_t(left + width), height),
                      *strip);
  return Store(key, cell.release(), false, false);
}

DString TPDAUIEngineResourceCache::ReadSkinFile(DString& fileName, DString& errorText) {
  DString text;
  if (!owner) return text;
  TPDAUIEngineSkinSettings& skin = owner->skin;
  bool landscape = skin.landscape;
  bool isDefault = IsDefaultSkin();
  TStringNomFitx name(fileName);
  bool absolute = name.Path_Absoluto();
  DString skinFolder = SkinFolder(skin.name);
  DString defaultFolder = SkinFolder(skin.defaultSkinName);
  DString baseFolder = SkinFolder("base");

  auto opened = [&](const TStringNomFitx& path, bool replacesName) {
    TFicheroKDX file;
    if (!file.Abre(path, KDX_TEXT_READ, errorText)) return false;
    file.Lee_Todo_Str(text);
    file.CierraEx();
    // Tells the caller which file was found, for example the Landscape variant.
    if (replacesName) fileName = path.nom_fitx_ext();
    return true;
  };

  TStringNomFitx path =
      absolute ? name : JoinSkinPath(skinFolder, landscape ? VariantName(name) : DString(name));
  if (opened(path, true)) return text;
  if (landscape) {
    if (name.c_str()[0] != '\\') path = WithoutLandscape(path);
    if (opened(path, true)) return text;
  }
  if (landscape && !isDefault) {
    path = JoinSkinPath(defaultFolder, VariantName(path));
    if (opened(path, true)) return text;
  }
  if (!isDefault) {
    path = WithoutLandscape(JoinSkinPath(defaultFolder, PlainName(path)));
    if (opened(path, true)) return text;
  }
  if (landscape) {
    path = JoinSkinPath(baseFolder, VariantName(path));
    if (opened(path, true)) return text;
  }
  path = WithoutLandscape(JoinSkinPath(baseFolder, PlainName(path)));
  // This try leaves fileName as the caller gave it. Its result needs no test: if it fails, the
  // text is still empty.
  opened(path, false);
  return text;
}

// Tries the current skin before the default one and, in landscape, the variant before the plain
// page in each. The caller owns the returned file; pageName changes only on success.
TFicheroKDX* TPDAUIEngineResourceCache::OpenCompiledPage(DString& pageName, DString& errorText) {
  if (!owner) return nullptr;
  bool landscape = owner->skin.landscape;
  auto file = std::make_unique<TFicheroKDX>();
  for (const DString& folder : {SkinFolder(owner->skin.name), SkinFolder(owner->skin.defaultSkinName)}) {
    for (const char* suffix : {"Landscape.cpage", ".cpage"}) {
      if (!landscape && suffix[0] == 'L') continue;
      TStringNomFitx path = JoinSkinPath(folder, pageName + suffix);
      if (file->Abre(path, KDX_BINARY_READ, errorText)) {
        pageName = path.nom_fitx_ext();
        return file.release();
      }
    }
  }
  return nullptr;
}

// Skin, orientation and literal flag are part of the key, as each can change where a name is
// looked for: "blue|L0|menu.png".
std::string TPDAUIEngineResourceCache::MissKey(const DString& name, bool literalName) {
  const TPDAUIEngineSkinSettings& skin = owner->skin;
  std::string key = skin.name.c_str();
  key += skin.landscape ? "|L" : "|P";
  key += literalName ? "1|" : "0|";
  return key + name.c_str();
}

// Must run before missing_ is consulted, since a newly loaded skin may hold files that were absent
// before.
void TPDAUIEngineResourceCache::ForgetMissesOfEarlierSkinLoads() {
  if (missingSkinLoad_ == owner->skin.loadCount) return;
  missing_.clear();
  missingSkinLoad_ = owner->skin.loadCount;
}

// Reads the images again into their existing entries. When a file can no longer be read, the entry
// keeps its old bitmap.
void TPDAUIEngineResourceCache::ReloadImages() {
  missing_.clear();
  for (int i = entries.count - 1; i >= 0; --i) {
    if (i >= entries.count) continue;
    TPDAUIEngineResource* entry = entries.slots[i];
    if (entry->name.strchr('[') >= 0) continue;
    DString name = entry->name;
    GetImage(name, entry->literalName, true);
  }
}

void TPDAUIEngineResourceCache::Clear() {
  missing_.clear();
  entries.Vacia(true);
}

int TPDAUIEngineResourceCache::GetCount() {
  return entries.count;
}

// Counts this cache's own entries; registered bitmaps are not included.
int TPDAUIEngineResourceCache::GetMemoryUsed() {
  int total = 0;
  for (int i = 0; i < entries.count; ++i) total += entries.slots[i]->GetMemoryUsed();
  return total;
}
