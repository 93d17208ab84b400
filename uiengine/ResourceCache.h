// Finds every image and text file of the skin: images by name (current skin, landscape
// variant, default skin, theme rules applied, kept for the cache's lifetime), strip cells,
// page files and compiled pages with the same order of fallbacks.
#pragma once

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

  DString name;   // the name as requested; for a strip cell: strip name, "_", index
  TDibIG* image;  // owned
};

class TPDAUIEngineResourceCache {
 public:
  explicit TPDAUIEngineResourceCache(TPDAUIEngine* owner);
  ~TPDAUIEngineResourceCache();
  TPDAUIEngineResourceCache(const TPDAUIEngineResourceCache&) = delete;
  TPDAUIEngineResourceCache& operator=(const TPDAUIEngineResourceCache&) = delete;

  // The bitmap belongs to the cache and stays valid until it is cleared or destroyed.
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

  TPDAUIEngine* owner;                    // not owned
  VectorP<TPDAUIEngineResource> entries;  // owning, in the order added
};
