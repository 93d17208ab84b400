// Ends asynchronous image downloads for elements: the downloaded file (in the engine's
// temporary folder, named "tempuiedm...") becomes the image of the element waiting for it.
#pragma once

#include "base/DString.h"

class TPDAUIEngine;
class TPDAUIEngineElementPage;

class TPDAUIEngineDownloadManager {
 public:
  // The owner is the engine or a page that downloads images (exactly one is given).
  explicit TPDAUIEngineDownloadManager(TPDAUIEngine* engine);
  explicit TPDAUIEngineDownloadManager(TPDAUIEngineElementPage* page);
  // Deletes the temporary download files.
  ~TPDAUIEngineDownloadManager();
  TPDAUIEngineDownloadManager(const TPDAUIEngineDownloadManager&) = delete;
  TPDAUIEngineDownloadManager& operator=(const TPDAUIEngineDownloadManager&) = delete;

  void Detach();
  void OnBitmapDownloaded(int numericId, bool ok, const DString& fileName, const DString& mimeType);

  TPDAUIEngine* ownerEngine;           // not owned
  TPDAUIEngineElementPage* ownerPage;  // not owned
};
