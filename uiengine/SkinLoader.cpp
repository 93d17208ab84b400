// Finding, checking and applying a skin's skin.xml.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinPath.h"
#include "uiengine/Xml.h"
#include "uiengine/fonts/HostFont.h"

namespace {

constexpr char kSkinFile[] = "skin.xml";
constexpr char kPackageExtension[] = ".cskin";
// The last two places ReadSkinXml looks are fixed here; they do not follow skin.defaultSkinName,
// which a skin.xml may change and which LoadSkin turns to on a version mismatch.
constexpr char kDefaultSkin[] = "default";
constexpr char kDefaultPackage[] = "default.cskin";
constexpr char kDeviceFont[] = "\\windows\\fonts\\arial.ttf";
constexpr char kDeviceFontFamily[] = "Arial";

// A text file read whole; false when it cannot be opened.
bool ReadText(const CDString& path, DString& text) {
  TFicheroKDX file;
  DString error;
  if (!file.Abre(path, KDX_TEXT_READ, error)) return false;
  file.Lee_Todo_Str(text);
  file.CierraEx();
  return true;
}

// Finds and reads skin.xml: the skin as named, without ".cskin", with ".cskin", then the
// default skin as a folder and as a package. skinName follows what was found; path holds
// the file read, or the last one tried.
bool ReadSkinXml(const DString& skinsPath, DString& skinName, DString& path, DString& text) {
  // For "blue" the files tried are blue\skin.xml, blue.cskin\skin.xml, default\skin.xml and
  // default.cskin\skin.xml below skinsPath. skinName changes only after a successful read, so it
  // still holds the request when all of them fail.
  path = JoinSkinPath(JoinSkinPath(skinsPath, skinName), kSkinFile);
  if (ReadText(path, text)) return true;
  if (TextContains(path, kPackageExtension)) {
    path.Sustituye(kPackageExtension, "", false);
    if (ReadText(path, text)) {
      skinName.Sustituye(kPackageExtension, "", false);
      return true;
    }
  }
  if (!TextContains(path, kPackageExtension)) {
    DString packaged = skinName + kPackageExtension;
    path = JoinSkinPath(JoinSkinPath(skinsPath, packaged), kSkinFile);
    if (ReadText(path, text)) {
      skinName = packaged;
      return true;
    }
  }
  for (const char* fallback : {kDefaultSkin, kDefaultPackage}) {
    path = JoinSkinPath(JoinSkinPath(skinsPath, fallback), kSkinFile);
    if (ReadText(path, text)) {
      skinName = fallback;
      return true;
    }
  }
  return false;
}

// LoadSkin calls this only for versions that differ, so with 440 required a skin of 430 asks for
// new skins and one of 450 for new software.
DString VersionMessage(const DString& skinName, int version, int required) {
  DString message("Invalid Skin version '");
  message << skinName << " v." << version << "', needed '" << required << "'.";
  message << (version < required ? "\nYou must update your skins.\nProgram will close."
                                 : "\nYou must upgrade your software.\nProgram will close.");
  return message;
}

DString ChildText(TPDAUIEngineXml& root, const char* child, const char* absent) {
  return root.GetChildAttribute(child, "value", absent);
}

int ChildInt(TPDAUIEngineXml& root, const char* child) {
  TPDAUIEngineXml* node = root.FindChild(child);
  return node ? node->GetAttributeInt("value", 0, 1.0f) : 0;
}

void ReadSettings(TPDAUIEngineSkinSettings& skin, TPDAUIEngineXml& root, const DString& skinName,
                  const DString& theme, const DString& theme2, int version) {
  skin.version = version;
  // On LoadSkin's version fallback, skinName is a reference to skin.defaultSkinName itself, which
  // is assigned further down. The name and the package flag must be taken from it before that, or
  // they could come from the value just read.
  skin.name = skinName;
  DString lower(theme);
  lower.A_Minusculas(true);
  skin.theme = lower;
  lower = theme2;
  lower.A_Minusculas(true);
  skin.theme2 = lower;
  skin.author = root.GetAttribute("author", "");
  skin.package = TextContains(skinName, kPackageExtension);
  skin.defaultSkinName = ChildText(root, "defaultSkinName", skin.defaultSkinName.c_str());
  skin.fontName = ChildText(root, "fontName", "");
  skin.fontSizeIncrement = ChildInt(root, "fontSizeIncrement");
  skin.fontSizeIncrementRTL = ChildInt(root, "fontSizeIncrementRTL");
  skin.bitmapExtension = ChildText(root, "bitmapExtension", skin.bitmapExtension.c_str());
  skin.soundButton = ChildText(root, "soundButton", skin.soundButton.c_str());
  skin.soundClick = ChildText(root, "soundClick", skin.soundClick.c_str());
  skin.soundMessageBox = ChildText(root, "soundMessageBox", skin.soundMessageBox.c_str());
  skin.carMapPosition = ChildText(root, "carMapPosition", "50;50");
  skin.carMapPosition3D = ChildText(root, "carMapPosition3D", "50;50");
  skin.carMapPositionFullScreen = ChildText(root, "carMapPositionFullScreen", "50;50");
  skin.carMapPosition3DFullScreen = ChildText(root, "carMapPosition3DFullScreen", "50;50");
  skin.embeddedFontNames = ChildText(root, "embeddedFontNames", "");
  TPDAUIEngineXml* transitions = root.FindChild("screenPageTransitionsEnabled");
  skin.screenPageTransitionsEnabled = transitions ? transitions->GetAttributeBool("value", true) : true;
}

// Merges the default skin's themes in front of this skin's own. The default skin's file is
// the one beside this skin's folder; a skin never merges its own file again.
void InheritDefaultThemes(TPDAUIEngineXml* themes, const DString& skinFile, const DString& defaultSkinName) {
  // From skins\blue\skin.xml, one folder up and then into "default" gives skins\default\skin.xml.
  // When that file cannot be read, the skin goes on with its own themes.
  TStringNomFitx defaultFile(skinFile);
  defaultFile.cd("..");
  defaultFile.cd(defaultSkinName.c_str());
  if (defaultFile == TStringNomFitx(skinFile)) return;
  DString text;
  if (!ReadText(defaultFile, text)) return;
  TPDAUIEngineXml defaultRoot;
  defaultRoot.Parse(text.data());
  TPDAUIEngineTheme::MergeThemes(themes, defaultRoot.FindChild("themes"));
}

void LoadThemes(TPDAUIEngineSkinSettings& skin, TPDAUIEngineXml& root, const DString& skinFile,
                const DString& variant) {
  // Inheriting has to come before the two Load calls and the list, because it adds to the themes
  // node they read; a theme found only in the default skin can then be chosen and listed. Packages
  // do not inherit. Without a themes node the list ends up empty.
  TPDAUIEngineXml* themes = root.FindChild("themes");
  if (!skin.package && themes && themes->GetAttributeBool("inheritsFromDefaultSkin", false))
    InheritDefaultThemes(themes, skinFile, skin.defaultSkinName);
  skin.firstTheme.Load(themes, skin.theme, variant);
  skin.secondTheme.Load(themes, skin.theme2, variant);
  skin.themesList = "";
  for (int i = 0; themes && i < themes->children.count; ++i) {
    TPDAUIEngineXml* theme = themes->children.slots[i];
    DString name = theme->GetAttribute("name", "");
    // A missing or empty title is replaced by the name: a theme "night" without one is listed as
    // "night=night;".
    const char* title = theme->FindAttribute("title");
    skin.themesList << name << "=" << (title && *title ? title : name.c_str()) << ";";
  }
}

// The base skin's style sheet, the default skin's and the skin's own, in that order.
void LoadStyleSheets(TPDAUIEngine& engine) {
  // The sheets are joined into one text, so among single-selector rules of equal specificity those
  // of a later sheet win. A default skin named "base" is not listed again, since its sheet is
  // already the first entry.
  TPDAUIEngineSkinSettings& skin = engine.skin;
  DString list("..\\base\\styles.css;");
  if (skin.defaultSkinName.Strcmp("base") != 0) list << "..\\" << skin.defaultSkinName << "\\styles.css;";
  list << "styles.css";
  Vector<DString> entries(3, 3);
  list.Separa_En_Palabras(";", entries, -1, false, list.GetCodepage());
  DString sheet;
  for (int i = 0; i < entries.count; ++i) {
    const DString& entry = entries[i];
    // "..\base\styles.css" loses its first three characters and is joined to skinsPath, which
    // leads to the base skin's folder; a bare "styles.css" is taken from the loaded skin's folder.
    TStringNomFitx path =
        entry.strchr('\\') < 0          ? JoinSkinPath(JoinSkinPath(engine.skinsPath, skin.name), entry)
        : entry.strncmp("..\\", 3) == 0 ? JoinSkinPath(engine.skinsPath, entry.SubString(3))
                                        : JoinSkinPath(JoinSkinPath(engine.skinsPath, skin.name), entry);
    DString text;
    if (ReadText(path, text)) sheet << text << "\n";
  }
  if (sheet.Length() > 0) skin.styleSheet.Parse(sheet);
}

// The first source that answers wins: the setting, the environment variable (empty counts as
// unset), the device's font if it exists, then the host's. If none does, the device path is
// returned all the same, so the caller must expect a file that may not exist.
DString FallbackFontFile(const TPDAUIEngineSkinSettings& skin) {
  if (skin.fallbackFontFile.Length() > 0) return skin.fallbackFontFile;
  if (const char* configured = std::getenv("LUMTRA_FALLBACK_FONT"); configured && *configured)
    return configured;
  if (TFitxUtils::Verifica_Existencia_Archivo(kDeviceFont)) return kDeviceFont;
  // A desktop without the device's font: the one its font configuration puts in its place.
  std::string host = HostFontFile(kDeviceFontFamily);
  return host.empty() ? DString(kDeviceFont) : DString(host.c_str());
}

// The fallback is added only when the manager holds no renderer at all after the skin's own files.
// A renderer left from an earlier skin would suppress it, so UnloadFonts has to run before this.
void LoadFonts(TPDAUIEngine& engine) {
  Vector<DString> files(4, 4);
  const DString& names = engine.skin.embeddedFontNames;
  names.Separa_En_Palabras(",", files, -1, false, names.GetCodepage());
  for (int i = 0; i < files.count; ++i)
    engine.AddFont(JoinSkinPath(JoinSkinPath(engine.skinsPath, engine.skin.name), files[i]));
  if (engine.fontManager.renderers.count == 0) engine.AddFont(FallbackFontFile(engine.skin));
}

}  // namespace

bool TPDAUIEngine::LoadSkin(DString& skinName, const DString& theme, const DString& theme2,
                            const DString& variant, DString& errorText) {
  DString path, text;
  if (!ReadSkinXml(skinsPath, skinName, path, text)) {
    errorText = "Invalid Skin, unable to open '";
    errorText << platform::ShownPath(path.c_str()).c_str() << "' program will close.";
    return false;
  }
  TPDAUIEngineXml root;
  root.Parse(text.data());
  int version = root.GetAttributeInt("version", 0, 1.0f);
  // The versions must be equal: a newer skin is refused like an older one. A requiredVersion of 0
  // or a false checkVersion lets any version through.
  if (skin.checkVersion && skin.requiredVersion != 0 && version != skin.requiredVersion) {
    // The setting itself is the fallback's in/out name: once a fallback has renamed it, the
    // default skin compares equal to it and a mismatch ends here instead of recursing.
    if (skinName.Strcmp(skin.defaultSkinName.c_str()) != 0)
      return LoadSkin(skin.defaultSkinName, skin.defaultSkinTheme, skin.theme2, variant, errorText);
    errorText << VersionMessage(skinName, version, skin.requiredVersion);
    return false;
  }
  // Every failure has returned by now, so a refused skin leaves the loaded fonts, themes and
  // images in place. From here the order matters: LoadThemes needs the theme names and package
  // flag from ReadSettings, and ReloadImages needs the new themes, whose rules the cache applies,
  // and the raised loadCount, by which it drops remembered misses. Style sheets and fonts are then
  // looked up under the new skin.name.
  UnloadFonts();
  ReadSettings(skin, root, skinName, theme, theme2, version);
  LoadThemes(skin, root, path, variant);
  skin.title = root.GetAttribute("title", "");
  skin.description = root.GetAttribute("description", "");
  skin.loadCount++;
  imageCache.ReloadImages();
  LoadStyleSheets(*this);
  LoadFonts(*this);
  return true;
}
