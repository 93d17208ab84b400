/*
 * Presents a folder tree on disk as providers, lists and items, and copies chosen items into the
 * download folder. Each call looks up the catalogue again and builds its path from the names it is
 * given, so only the folder settings and a download counter persist between calls. The names
 * stored in listed elements are the ones to pass back for opening a list, asking for details or
 * downloading. Names from callers and list folders from descriptors are checked component by
 * component before they become part of a path.
 */
#include "platform/engine/DownloadRemoteData.h"

#include <string>
#include <vector>

#include "platform/engine/EngineFolders.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/IteradorFitx.h"
#include "platform/engine/ProviderDescriptor.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace {

const char kDescriptorFile[] = "provider.txt";
const char kDetailsExtension[] = ".details";
const char kTemporaryPrefix[] = "tempuiedm";
// 64 << 20 is 67,108,864 bytes (64 MiB); a file of exactly that size is still read.
constexpr int kMaxItemBytes = 64 << 20;

// The length test comes first because the subtraction would wrap around for a text shorter than
// the ending.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The components of a catalogue name; false when one of them is not a plain name.
bool SplitName(const std::string& name, std::vector<std::string>& parts) {
  // Either separator splits. For "Loops\mill.gpx" the first pass finds the separator at 5 and
  // stores "Loops", the second starts at 6, finds none and stores "mill.gpx". Success therefore
  // leaves at least one part, which DownloadFile relies on when it takes the last. After a
  // refusal, parts holds just the components accepted before the bad one.
  parts.clear();
  size_t start = 0;
  for (;;) {
    size_t end = name.find_first_of("\\/", start);
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsPlainFileName(part)) return false;
    parts.push_back(part);
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// An empty side adds no separator: the top list's empty name yields the provider's folder itself,
// and an item in the top list keeps its bare name without a leading "\".
std::string Join(const std::string& folder, const std::string& name) {
  if (name.empty()) return folder;
  return folder.empty() ? name : folder + "\\" + name;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
  TFicheroKDX file;
  DString error;
  if (!file.Abre(path.c_str(), KDX_BINARY_READ, error)) return false;
  int size = file.FileSize();
  if (size < 0 || size > kMaxItemBytes) return false;
  bytes.resize(static_cast<size_t>(size));
  // An empty file succeeds without a read; a read that returns fewer bytes than the file size
  // counts as failure.
  return size == 0 || file.Lee(bytes.data(), size) == size;
}

bool ReadDescriptor(const std::string& providerFolder, TProviderDescriptor& descriptor) {
  std::vector<uint8_t> bytes;
  std::string error;
  return ReadWhole(Join(providerFolder, kDescriptorFile), bytes) &&
         ReadProviderDescriptor(reinterpret_cast<const char*>(bytes.data()), bytes.size(), descriptor, error);
}

// An item's details file: the title on the first line, the details below.
bool ReadDetails(const std::string& itemPath, DString& title, DString& details) {
  std::vector<uint8_t> bytes;
  if (!ReadWhole(itemPath + kDetailsExtension, bytes)) return false;
  std::string text(bytes.begin(), bytes.end());
  size_t newline = text.find('\n');
  // Without a newline the whole text is the title and the details are empty. "Mill walk\r\nBy the
  // river" gives the title "Mill walk", its carriage return removed, and the details "By the
  // river"; carriage returns inside the details stay.
  std::string first = text.substr(0, newline);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  title = first.c_str();
  details = newline == std::string::npos ? "" : text.substr(newline + 1).c_str();
  return true;
}

}  // namespace

namespace {

// The device's own catalogue, else the demo catalogue the program brings, as it brings the
// demo world; without either the providers cannot be read.
DString DefaultCatalogue() {
  TStringNomFitx device(engine_folders::kRemoteDataFolder);
  if (device.Verifica_Existencia_Carpeta(false)) return DString(engine_folders::kRemoteDataFolder);
  return engine_folders::InstalledDataFile("RemoteData");
}

}  // namespace

DownloadRemoteData::DownloadRemoteData() : downloadFolder(engine_folders::kDownloadsFolder) {}

DownloadRemoteData::~DownloadRemoteData() = default;

std::string DownloadRemoteData::Catalogue() const {
  // The temporary DString from DefaultCatalogue lives until the returned std::string has copied
  // its characters, so the pointer is still valid when it is read.
  return catalogueFolder.Length() > 0 ? catalogueFolder.c_str() : DefaultCatalogue().c_str();
}

bool DownloadRemoteData::GetDataProviders(VectorP<TElementoGPS>& providers, DString& error) {
  std::string catalogue = Catalogue();
  TIteradorFitx entries((catalogue + "\\*").c_str());
  while (entries.Siguiente()) {
    std::string name = entries.Nombre().c_str();
    TProviderDescriptor descriptor;
    // The descriptor is read last, only for folders with a plain name. An entry that fails is
    // skipped without an error, so one bad folder does not hide the other providers.
    if (!entries.EsCarpeta() || !IsPlainFileName(name) || !ReadDescriptor(Join(catalogue, name), descriptor))
      continue;
    auto* provider = new TElementoRemoto(teLista, name.c_str(), descriptor.title.c_str());
    providers.Inserta(provider);
  }
  if (providers.count > 0) return true;
  error = "";
  return false;
}

bool DownloadRemoteData::GetDataFromProvider(const DString& provider, const DString& list,
                                             VectorP<TElementoGPS>& items, bool& more, DString& error,
                                             const DString* extra) {
  more = false;
  std::vector<std::string> parts;
  const std::string providerName = provider.c_str();
  const std::string folder = Join(Catalogue(), providerName);
  TProviderDescriptor descriptor;
  if (!IsPlainFileName(providerName) || !ReadDescriptor(folder, descriptor)) {
    error = "Unknown data provider";
    return false;
  }
  // A descriptor can be read successfully and still carry an error text. GetDataProviders lists
  // such a provider all the same; the text is reported here, when one of its lists is opened.
  if (!descriptor.error.empty()) {
    error = descriptor.error.c_str();
    return false;
  }
  std::string listName = list.c_str();
  // The filter counts only at the top. Once a list is named, extra is ignored, so folders nested
  // in a variant open by their own path.
  if (listName.empty() && extra != nullptr && extra->Length() > 0) {
    const TProviderDescriptor::Variant* variant = descriptor.Find(extra->c_str());
    if (variant == nullptr) {
      error = "No list for this filter";
      return false;
    }
    listName = variant->folder;
  }
  // Runs after the variant has been resolved, so a folder named by the descriptor passes the same
  // check as a name from the caller.
  if (!listName.empty() && !SplitName(listName, parts)) {
    error = "Unknown list";
    return false;
  }
  TIteradorFitx entries((Join(folder, listName) + "\\*").c_str());
  while (entries.Siguiente()) {
    std::string leaf = entries.Nombre().c_str();
    // The descriptor is hidden only in the provider's top folder; a file of that name deeper down
    // is listed as an ordinary item.
    if (listName.empty() && leaf == kDescriptorFile) continue;
    if (EndsWith(leaf, kDetailsExtension)) continue;
    std::string name = Join(listName, leaf);
    DString title = leaf.c_str(), details;
    // The result is ignored on purpose: when there is no details file, ReadDetails leaves title as
    // it was, and the item is shown by its file name.
    if (!entries.EsCarpeta()) ReadDetails(Join(folder, name), title, details);
    items.Inserta(new TElementoRemoto(entries.EsCarpeta() ? uint8_t{teLista} : teDatoRemoto, name.c_str(),
                                      title.c_str()));
  }
  return true;
}

bool DownloadRemoteData::GetDataDetails(const DString& provider, const DString& item, DString& title,
                                        DString& details, DString& error) {
  std::vector<std::string> parts;
  const std::string providerName = provider.c_str();
  // The parts themselves are not used here; splitting serves to check every component before the
  // whole item name is joined to the path.
  if (!IsPlainFileName(providerName) || !SplitName(item.c_str(), parts)) {
    error = "Unknown item";
    return false;
  }
  std::string path = Join(Join(Catalogue(), providerName), item.c_str());
  if (!ReadDetails(path, title, details)) {
    error = "No details for this item";
    return false;
  }
  return true;
}

bool DownloadRemoteData::DownloadFile(const DString& provider, const DString& item, DString& result) {
  std::vector<std::string> parts;
  const std::string providerName = provider.c_str();
  // The item's name becomes a file name in the download folder: a part that could lead
  // out of the catalogue or of that folder refuses the download.
  if (!IsPlainFileName(providerName) || !SplitName(item.c_str(), parts)) {
    result = "Not a plain file name";
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWhole(Join(Join(Catalogue(), providerName), item.c_str()), bytes)) {
    result = "The item cannot be read";
    return false;
  }
  std::string temporary = temporaryFolder_.c_str();
  while (!temporary.empty() && (temporary.back() == '\\' || temporary.back() == '/')) temporary.pop_back();
  // Trailing separators are gone by now, so exactly one is added, in the style of the path:
  // "\Temp\" becomes "\Temp\tempuiedm1" and "/tmp" becomes "/tmp/tempuiedm1". The counter gives
  // each download of this object its own name.
  temporary += (temporary.empty() || temporary[0] == '\\' ? "\\" : "/");
  temporary += kTemporaryPrefix + std::to_string(++downloads_);
  std::string error;
  if (!platform::WriteFileWhole(platform::HostPath(temporary), bytes.data(), bytes.size(), &error)) {
    result = "The item cannot be stored";
    return false;
  }
  TStringNomFitx folder(downloadFolder);
  // Only the last component is kept, so "Loops\mill.gpx" is stored as "mill.gpx", and items with
  // the same file name in different lists share one target.
  std::string target = Join(downloadFolder.c_str(), parts.back());
  // The move comes last, when the complete copy already exists. If the folder or the move fails,
  // the temporary file is deleted so that it does not stay behind.
  if (!folder.Verifica_Existencia_Carpeta(true) ||
      !TFitxUtils::Move_File(temporary.c_str(), target.c_str())) {
    TFitxUtils::Delete_File(temporary.c_str());
    result = "The item cannot be stored";
    return false;
  }
  result = target.c_str();
  return true;
}
