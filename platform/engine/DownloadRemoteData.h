// Downloadable data offered by data providers, read from a catalogue of local files (no
// network): the folder engine_folders::kRemoteDataFolder below the device root, or where
// the device has none, the demo catalogue installed beside the program (EngineFolders.h).
//
//   RemoteData                  the catalogue folder
//     walks                     a provider: a folder, whose name is the provider's name
//       provider.txt            its descriptor (ProviderDescriptor.h)
//       Loops                   a list of the provider: a folder, lists nest
//         mill.gpx              an item: any file
//         mill.gpx.details      its details: the title on the first line, the text below
//
// Lists and items are named by their path below the provider's folder, "\" between the
// folders ("Loops\mill.gpx"); the top list is the empty name. A download copies the item
// into the temporary folder the application hands over, under a "tempuiedm" name, and
// then moves it into the engine's download folder (engine_folders::kDownloadsFolder)
// under the item's own file name.
#pragma once

#include <cstdint>
#include <string>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/ElementoGPS.h"

// The type byte of a downloadable item.
constexpr uint8_t teDatoRemoto = 40;

// A provider, a list or an item, named by its catalogue name and shown by its title.
class TElementoRemoto : public TElementoGPS {
 public:
  TElementoRemoto(uint8_t type, const char* catalogueName, const char* title)
      : TElementoGPS(type, catalogueName), titulo(title) {}
  DString GetTitulo() const override { return titulo; }

  DString titulo;
};

class DownloadRemoteData {
 public:
  DownloadRemoteData();
  ~DownloadRemoteData();
  DownloadRemoteData(const DownloadRemoteData&) = delete;
  DownloadRemoteData& operator=(const DownloadRemoteData&) = delete;

  // The providers whose descriptor reads, in name order; false with an error text when
  // the catalogue cannot be read or holds none.
  bool GetDataProviders(VectorP<TElementoGPS>& providers, DString& error);
  // The folders and items of a provider's list (the empty name: its top list, or the
  // list of the variant the extra parameter names). `more` is always false here.
  bool GetDataFromProvider(const DString& provider, const DString& list, VectorP<TElementoGPS>& items,
                           bool& more, DString& error, const DString* extra);
  // An item's title and details; the error text says why there are none.
  bool GetDataDetails(const DString& provider, const DString& item, DString& title, DString& details,
                      DString& error);
  // Copies the item into the download folder; `result` is the downloaded file's path, or
  // the error text.
  bool DownloadFile(const DString& provider, const DString& item, DString& result);

  // The folder downloads pass through (device or host path).
  void SetTemporaryFolder(const DString& folder) { temporaryFolder_ = folder; }

  // Folders for tests; the defaults are the engine's (an empty catalogue folder: the
  // device's, else the installed demo catalogue, looked for at each call).
  DString catalogueFolder;
  DString downloadFolder;

 private:
  std::string Catalogue() const;

  DString temporaryFolder_;
  uint32_t downloads_ = 0;
};
