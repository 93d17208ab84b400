/*
 * Turns a finished download into an element's image: the path is checked, the waiting element is
 * looked up by numeric id through the stacked pages, the file gets the extension of its type and
 * the page's resources load it. The owner serves only to reach the engine, so after Detach results
 * are ignored and the destructor deletes no files.
 */
#include "uiengine/DownloadManager.h"

#include <cstring>
#include <string>

#include "platform/engine/FitxUtils.h"
#include "platform/win32/Files.h"
#include "platform/win32/Utf.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"

namespace {

const char kDownloadPrefix[] = "tempuiedm";

// The folder without trailing separators.
std::string Folder(const DString& path) {
  std::string folder = path.c_str();
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// Downloads arrive in posted text, so only a "tempuiedm..." file lying directly in the
// temporary folder may be renamed and shown.
bool IsDownloadFile(const DString& fileName, const DString& tempPath) {
  std::string name = fileName.c_str();
  // The last separator splits the path: with a temporary folder of C:\Temp\, the file
  // C:\Temp\tempuiedm12 passes, while C:\Temp\sub\tempuiedm12 fails because its folder is
  // C:\Temp\sub. A bare name is refused.
  size_t slash = name.find_last_of("\\/");
  if (slash == std::string::npos) return false;
  std::string leaf = name.substr(slash + 1);
  std::string folder = name.substr(0, slash);
  return folder == Folder(tempPath) && leaf.compare(0, std::strlen(kDownloadPrefix), kDownloadPrefix) == 0 &&
         leaf.find("..") == std::string::npos;
}

const char* ExtensionForMime(const DString& mimeType) {
  if (mimeType.Strcmp("image/jpg") == 0) return ".jpg";
  if (mimeType.Strcmp("image/png") == 0) return ".png";
  if (mimeType.Strcmp("image/bmp") == 0) return ".bmp";
  return nullptr;
}

void DeleteDownloads(const DString& tempPath) {
  std::string folder = Folder(tempPath);
  // With an empty folder the pattern would begin with a backslash and search the root of the
  // current drive.
  if (folder.empty()) return;
  std::u16string pattern = platform::ToUtf16(folder + "\\" + kDownloadPrefix + "*");
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(pattern.c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    // The search reports bare names, so the folder is put back in front.
    std::string file = folder + "\\" + platform::ToUtf8(found.cFileName);
    TFitxUtils::Delete_File(file.c_str());
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace

TPDAUIEngineDownloadManager::TPDAUIEngineDownloadManager(TPDAUIEngine* engine)
    : ownerEngine(engine), ownerPage(nullptr) {}

TPDAUIEngineDownloadManager::TPDAUIEngineDownloadManager(TPDAUIEngineElementPage* page)
    : ownerEngine(nullptr), ownerPage(page) {}

TPDAUIEngineDownloadManager::~TPDAUIEngineDownloadManager() {
  TPDAUIEngine* engine = ownerEngine != nullptr ? ownerEngine : (ownerPage ? ownerPage->engine : nullptr);
  // Must come before Detach, since the folder is reached through the owner.
  if (engine != nullptr) DeleteDownloads(engine->tempPath);
  Detach();
}

void TPDAUIEngineDownloadManager::Detach() {
  ownerEngine = nullptr;
  ownerPage = nullptr;
}

void TPDAUIEngineDownloadManager::OnBitmapDownloaded(int numericId, bool ok, const DString& fileName,
                                                     const DString& mimeType) {
  TPDAUIEngine* engine = ownerEngine != nullptr ? ownerEngine : (ownerPage ? ownerPage->engine : nullptr);
  if (engine == nullptr || !ok || !IsDownloadFile(fileName, engine->tempPath)) return;
  TPDAUIEngineElementPage* page = nullptr;
  TPDAUIEngineElement* element = nullptr;
  // The search stops at the first page that has the id, leaving page set to that one; its
  // resources and layout are used below.
  for (int i = 0; i < engine->pages.count && element == nullptr; i++) {
    page = engine->pages[i];
    element = page->FindByNumericId(numericId);
  }
  if (element == nullptr) return;
  DString shown = fileName;
  if (const char* extension = ExtensionForMime(mimeType)) {
    shown << extension;
    // For a PNG, tempuiedm12 becomes tempuiedm12.png, which still fits the pattern DeleteDownloads
    // clears. If the move fails, the element keeps the image it had.
    if (!TFitxUtils::Move_File(fileName, shown)) return;
  }
  // A full path of our own making: read literally, never as a skin image or a strip cell.
  element->image = page->resources.GetImage(shown, true, false);
  page->Relayout();
  page->Invalidate();
}
