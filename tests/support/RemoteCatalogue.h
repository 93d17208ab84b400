// A small catalogue of downloadable data below a device root, for the stand-in's
// DownloadRemoteData and the page that browses it:
//
//   Storage Card/Lumtra/RemoteData/
//     broken/                    no descriptor: not a provider
//     closed/provider.txt        "Closed service": every list fails
//     walks/provider.txt         "Lindmoor walks", variant "hiking" = Hiking
//       ..\evil.gpx              a file whose name climbs out (backslashes are name bytes)
//       Hiking/summit.gpx (+ .details)
//       Loops/ridge.gpx          no details
//       Loops/Short/mill.gpx (+ .details)
#pragma once

#include <string>

#include "support/TempDir.h"

namespace testing_support {

constexpr const char kCatalogueFolder[] = "Storage Card/Lumtra/RemoteData";
constexpr const char kMillBytes[] = "<gpx>mill</gpx>\n";

inline void WriteCatalogue(const TempDir& root) {
  const std::string base = std::string(kCatalogueFolder) + "/";
  root.Write(base + "broken/readme.txt", "no descriptor");
  root.Write(base + "closed/provider.txt", "title = Closed service\nerror = The service is closed\n");
  root.Write(base + "walks/provider.txt",
             "# The club's walks\ntitle = Lindmoor walks\ndetails = Walks around the town\n"
             "variant hiking = Hiking\n");
  root.Write(base + "walks/..\\evil.gpx", "<gpx>evil</gpx>\n");
  root.Write(base + "walks/Hiking/summit.gpx", "<gpx>summit</gpx>\n");
  root.Write(base + "walks/Hiking/summit.gpx.details", "Summit walk\nUp the hill and back.\n");
  root.Write(base + "walks/Loops/ridge.gpx", "<gpx>ridge</gpx>\n");
  root.Write(base + "walks/Loops/Short/mill.gpx", kMillBytes);
  root.Write(base + "walks/Loops/Short/mill.gpx.details", "Mill loop\r\nPast the old mill.\n");
}

}  // namespace testing_support
