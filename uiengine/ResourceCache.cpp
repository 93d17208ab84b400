#include "uiengine/ResourceCache.h"

#include "platform/engine/DibIG.h"
#include "uiengine/Pending.h"

TPDAUIEngineResource::TPDAUIEngineResource(const DString& resourceName, TDibIG* resourceImage)
    : name(resourceName), image(resourceImage) {}

TPDAUIEngineResource::~TPDAUIEngineResource() {
  delete image;
}

int TPDAUIEngineResource::GetMemoryUsed() {
  UIENGINE_PENDING();
}

TPDAUIEngineResourceCache::TPDAUIEngineResourceCache(TPDAUIEngine* engine)
    : owner(engine), entries(20, 20, true) {}

TPDAUIEngineResourceCache::~TPDAUIEngineResourceCache() {
  owner = nullptr;
}

TDibIG* TPDAUIEngineResourceCache::GetImage(const DString&, bool, bool) {
  UIENGINE_PENDING();
}

TDibIG* TPDAUIEngineResourceCache::GetImageCell(const DString&, int, int, int, bool) {
  UIENGINE_PENDING();
}

DString TPDAUIEngineResourceCache::ReadSkinFile(DString&, DString&) {
  UIENGINE_PENDING();
}

TFicheroKDX* TPDAUIEngineResourceCache::OpenCompiledPage(DString&, DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineResourceCache::ReloadImages() {
  UIENGINE_PENDING();
}

void TPDAUIEngineResourceCache::Clear() {
  UIENGINE_PENDING();
}

int TPDAUIEngineResourceCache::GetCount() {
  return entries.count;
}

int TPDAUIEngineResourceCache::GetMemoryUsed() {
  UIENGINE_PENDING();
}
