/*
 * Lists the skin packages found on disk and switches the engine to the one picked. Load runs
 * ScanSkins, which walks the skins folder and lets AddPackage read each package and append a row.
 * The rows and names grow in step, and SwitchSkin relies on that to turn the selected row into a
 * package name. A skin that loads is stored in the configuration and the page reloaded; one that
 * fails leaves the setting alone and shows the engine's error.
 */
#include "screens/data/PageMenuSkinManager.h"

#include <string>

#include "app/LumtraApp.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IteradorFitx.h"
#include "platform/engine/StringNomFitx.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/widgets/ListBox.h"

namespace {

const char kPackageExtension[] = "cskin";
const char kCompiled[] = " (compiled)";

struct PackageInfo {
  DString title;
  DString description;
  DString image;
  DString bitmapExtension;
  int version = 0;
};

// The package's skin.xml; false (nothing read) when it cannot be opened or parsed.
bool ReadPackage(const DString& path, const DString& defaultExtension, PackageInfo& info) {
  TFicheroKDX file;
  DString error, text;
  DString xmlPath = path;
  xmlPath << "\\skin.xml";
  if (!file.Abre(xmlPath, KDX_TEXT_READ, error) || !file.Lee_Todo_Str(text)) return false;
  TPDAUIEngineXml root;
  if (!root.Parse(text.data())) return false;
  info.title = root.GetAttribute("title", "");
  info.description = root.GetAttribute("description", "");
  // A missing version reads as 0 and then has to pass the version check in AddPackage like any
  // other.
  info.version = root.GetAttributeInt("version", 0, 1.0f);
  info.image = root.GetAttribute("image", "");
  // A package that names no bitmap extension takes the caller's default, which is that of the skin
  // in use.
  info.bitmapExtension = root.GetChildAttribute("bitmapExtension", "value", defaultExtension.c_str());
  return true;
}

// A preview inside the package: a name that starts at a separator or climbs with ".."
// would reach files outside it.
bool StaysInPackage(const DString& image) {
  std::string name = image.c_str();
  // An empty name is refused too, so a package without an image gets no preview.
  if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
  // The name is tested part by part, with both kinds of slash as separators: "img\..\x" fails at
  // its second part, while "a..b" passes because a part must be exactly two dots.
  for (size_t start = 0; start <= name.size();) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

TPageMenuSkinManager::TPageMenuSkinManager(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageMenuSkinManager") {}

TPageMenuSkinManager::~TPageMenuSkinManager() = default;

void TPageMenuSkinManager::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnCancel = FindElementById("btnCancel", true);
  ScanSkins();
  // AddPackage focuses the list only for the skin in use; with no rows at all, the cancel button
  // takes the focus.
  if (lstItems->items.count == 0) SetFocus(btnCancel, true);
}

void TPageMenuSkinManager::ScanSkins() {
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  names.Vacia(true);
  DString pattern = engine->skinsPath;
  pattern << "\\*";
  TIteradorFitx entries(pattern.c_str());
  while (entries.Siguiente())
    if (TStringNomFitx(entries.Nombre()).es_extension(kPackageExtension))
      AddPackage(entries.Nombre(), entries.Ruta());
  Relayout();
}

void TPageMenuSkinManager::AddPackage(const DString& name, const DString& path) {
  PackageInfo info;
  // Unreadable packages are left out without a message, and so are those of another version; the
  // match is exact, so a newer one is dropped as well.
  if (!ReadPackage(path, engine->skin.bitmapExtension, info) || info.version != engine->skin.requiredVersion)
    return;
  TDibIG* image = nullptr;
  // When the name is refused the image stays null and the row is still added.
  if (StaysInPackage(info.image)) {
    TStringNomFitx file(path);
    file << "\\" << info.image;
    file.Anyade_Ext_sinohay(info.bitmapExtension.c_str());
    image = resources.GetImage(file, true, false);
  }
  const bool inUse = name.Strcmp(engine->skin.name.c_str()) == 0;
  TPDAUIEngineElementListBox::ListBoxItem item(info.title, image, inUse ? kSkinInUse : 0);
  item.checked = inUse;  // ticked, so that the skin in use stays marked when another row has the focus
  item.description = info.description;
  item.description << kCompiled;
  // Both insertions must stay together: a return between them would shift the names against the
  // rows.
  names.Inserta(&name);
  lstItems->items.Inserta(&item);
  if (!inUse) return;
  // The row just added is the last one. If the skin in use is not among the packages, the
  // selection stays at -1.
  lstItems->selectedIndex = lstItems->items.count - 1;
  SetFocus(lstItems, true);
}

void TPageMenuSkinManager::SwitchSkin() {
  const int selected = lstItems->selectedIndex;
  // This also covers -1, when no row is selected.
  if (selected < 0 || selected >= names.count) return;
  DString name = names[selected];
  TPDAUIEngineSkinSettings& skin = engine->skin;
  DString error;
  // The present theme choices are handed on to the new skin. Its name goes into the configuration
  // only after a successful load, so a broken package is not kept as the setting.
  if (engine->LoadSkin(name, skin.theme, skin.theme2, "", error)) {
    application->engine.config.skinName = name;
    RequestReload();
  } else {
    engine->ShowMessageBox(error, skin.applicationName);
  }
}

bool TPageMenuSkinManager::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    // This brings the row of the skin in use into view; -1 means there is none to scroll to.
    if (lstItems->selectedIndex >= 0) lstItems->ScrollToItem(lstItems->selectedIndex);
    Invalidate();
  } else if (name.Strcmp("listBoxElementSelected") == 0) {
    SwitchSkin();
  } else if (name.Strcmp("cancel") == 0) {
    // The check keeps a second cancel from closing the page twice.
    if (!closed) Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}
