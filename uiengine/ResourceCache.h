// Finds every image and text file of the skin: images by name (current skin, landscape
// variant, default skin, theme rules applied, kept for the cache's lifetime), strip cells,
// page files and compiled pages with the same order of fallbacks.
#pragma once

#include <string>
#include <unordered_set>

#include "base/DString.h"
#include "base/Vector.h"

class TDibIG;
class TFicheroKDX;
class TPDAUIEngine;

// One cached image.
class TPDAUIEngineResource {
 public:
  TPDAUIEngineResource(const DString& name, TDibIG* image);
  ~TPDAUIEngineResource();
  TPDAUIEngineResource(const TPDAUIEngineResource&) = delete;
  TPDAUIEngineResource& operator=(const TPDAUIEngineResource&) = delete;

  int GetMemoryUsed();

  DString name;              // the name as requested; for a strip cell: strip name, "_", index
  TDibIG* image;             // owned
  bool literalName = false;  // asked for as a file path; reloaded the same way
};

class TPDAUIEngineResourceCache {
 public:
  explicit TPDAUIEngineResourceCache(TPDAUIEngine* owner);
  ~TPDAUIEngineResourceCache();
  TPDAUIEngineResourceCache(const TPDAUIEngineResourceCache&) = delete;
  TPDAUIEngineResourceCache& operator=(const TPDAUIEngineResourceCache&) = delete;

  // The bitmap belongs to the cache and stays valid until it is cleared or destroyed.
  // Without literalName the name is a skin image: relative, never reaching above the skin
  // folders; a file path (absolute) is only read with literalName.
  TDibIG* GetImage(const DString& name, bool literalName, bool reload);
  TDibIG* GetImageCell(const DString& stripName, int index, int width, int height, bool reload);
  // The whole file as text, empty when none was found; the name becomes the file read.
  DString ReadSkinFile(DString& fileName, DString& errorText);
  // An open binary file owned by the caller, or null.
  TFicheroKDX* OpenCompiledPage(DString& pageName, DString& errorText);
  void ReloadImages();
  void Clear();
  int GetCount();
  int GetMemoryUsed();

  // Code hands a bitmap of its own to an element through an image attribute by
  // registering it and passing the name answered ("0x" and 8 hex digits); GetImage gives
  // that bitmap back for the name until it is unregistered. Only registered names are
  // taken this way: any other name is a file name. The bitmap stays the caller's.
  static DString RegisterImage(TDibIG* image);
  static void UnregisterImage(TDibIG* image);

  TPDAUIEngine* owner;                    // not owned
  VectorP<TPDAUIEngineResource> entries;  // owning, in the order added

 private:
  TPDAUIEngineResource* Find(const CDString& name);
  TDibIG* GetCellByName(const DString& name, bool reload);
  // Reads the image for a name (landscape variant, default skin); the path actually read
  // comes back in path. Null when no file could be read.
  TDibIG* ReadImage(const DString& name, DString& path);
  void ApplyThemeRules(const DString& path, TDibIG* image);
  TDibIG* Store(const DString& name, TDibIG* image, bool literalName, bool reload);
  DString SkinFolder(const DString& skin);
  bool IsDefaultSkin();
  std::string MissKey(const DString& name, bool literalName);

  void ForgetMissesOfEarlierSkinLoads();

  // Names no file was found for. The device caches nothing on a failed read; remembering
  // them is for speed, so that a menu of icons the skin lacks does not search the disk again
  // at every build. Forgotten when images are reloaded, the cache is cleared, or a skin or
  // theme is loaded (a page's cache too, whose pages may outlive the load).
  std::unordered_set<std::string> missing_;
  int missingSkinLoad_ = 0;  // the skin settings' load count the misses belong to
};
