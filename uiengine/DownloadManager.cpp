#include "uiengine/DownloadManager.h"

#include "uiengine/Pending.h"

TPDAUIEngineDownloadManager::TPDAUIEngineDownloadManager(TPDAUIEngine* engine)
    : ownerEngine(engine), ownerPage(nullptr) {}

TPDAUIEngineDownloadManager::TPDAUIEngineDownloadManager(TPDAUIEngineElementPage* page)
    : ownerEngine(nullptr), ownerPage(page) {}

TPDAUIEngineDownloadManager::~TPDAUIEngineDownloadManager() {
  UIENGINE_PENDING();
}

void TPDAUIEngineDownloadManager::Detach() {
  ownerEngine = nullptr;
  ownerPage = nullptr;
}

void TPDAUIEngineDownloadManager::OnBitmapDownloaded(int, bool, const DString&, const DString&) {
  UIENGINE_PENDING();
}
