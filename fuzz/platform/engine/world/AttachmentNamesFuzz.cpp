// A route stop's attachments from its map tags, the picture's name ("image") and the text
// ("description") taken from the input (a zero byte between them): the stop's picture, if
// it has one, names a file at or below the map's folder, and its text is the tag's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/support/Parts.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/world/OsmData.h"
#include "platform/engine/world/World.h"
#include "platform/engine/world/WorldBuilder.h"

namespace {

const char kFolder[] = "/maps/town/";

world::OsmData Town(const std::string& image, const std::string& text) {
  world::OsmData data;
  const double lons[] = {6.0, 6.001, 6.002};
  for (int i = 0; i < 3; ++i) data.nodes.push_back({i + 1, 45.0, lons[i], true, {}, i + 1});
  data.nodes.push_back(
      {4, 45.001, 6.002, true, {{"name", "Stop"}, {"image", image}, {"description", text}}, 4});
  data.ways.push_back({10, {1, 2, 3}, {{"highway", "primary"}}, 5});
  data.ways.push_back({11, {3, 4}, {{"highway", "residential"}}, 6});
  world::OsmRelation route{
      20, {{'w', 10, ""}, {'w', 11, ""}, {'n', 4, "stop"}}, {{"type", "route"}, {"route", "demo_drive"}}, 7};
  data.relations.push_back(route);
  return data;
}

bool InFolder(const std::string& file) {
  std::string name = file;
  for (char& c : name)
    if (c == '\\') c = '/';
  const std::string normal = std::filesystem::path(name).lexically_normal().string();
  return normal.compare(0, sizeof kFolder - 1, kFolder) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = fuzz_support::Parts(data, size, 2);
  world::World w;
  std::string error;
  if (!world::BuildWorld(Town(parts[0], parts[1]), kFolder, w, error) || w.demoRoute.stops.size() != 1)
    std::abort();
  TElementoGPS* stop = w.demoRoute.stops[0].element;
  bool texts = false;
  for (int i = 0; i < stop->NumChildren(); ++i) {
    auto* attachment = dynamic_cast<TAdjunto*>(stop->Child(i));
    if (attachment == nullptr) continue;
    if (attachment->kind == TAdjunto::kFoto && !InFolder(attachment->archivo.c_str())) std::abort();
    if (attachment->kind == TAdjunto::kTexto) texts = attachment->texto.Strcmp(parts[1].c_str()) == 0;
  }
  if (!parts[1].empty() && !texts) std::abort();
  return 0;
}
