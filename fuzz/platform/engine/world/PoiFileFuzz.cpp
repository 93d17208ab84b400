// The POI file reader over arbitrary bytes; a file it takes is then searched by name
// prefixes taken from its own places and from the input, grouped and expanded, and its
// places completed, so that odd names, layers and groups meet the search.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/world/PoiFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  auto file = std::make_unique<world::PoiFile>();
  std::string error;
  if (!world::ReadPoiFile(bytes, *file, error)) return 0;
  world::PoiLibrary library;
  const std::string name = file->name;
  std::vector<std::string> prefixes = {"", bytes.substr(0, 3)};
  for (size_t i = 0; i < file->places.size() && i < 8; ++i) {
    prefixes.push_back(file->places[i].name);
    prefixes.push_back(file->places[i].name.substr(0, 1));
  }
  std::vector<int> layers = {0};
  for (const auto& c : file->categories) layers.push_back(c.layer);
  library.files.push_back(std::move(file));
  TPuntoCoord from(45.0, 6.0);
  for (const std::string& prefix : prefixes) {
    for (int layer : layers) {
      TGeoCode query;
      query.pais = name.c_str();
      query.nombrePunto = prefix.c_str();
      query.capa = layer;
      std::vector<TGeoCode> found;
      std::string next;
      library.Search(query, &from, 10, found, next);
      for (TGeoCode& result : found) {
        TGeoCode place;
        library.Complete(result, nullptr, place);
        result.coord.MarcaSinDefinir();
        std::vector<TGeoCode> entries;
        library.Search(result, &from, result.grupo + 10, entries, next);
      }
    }
  }
  return 0;
}
