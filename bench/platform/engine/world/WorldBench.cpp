// The demo world's costs: loading a town the size of a real one, and the field reads of
// one map refresh at a point of the drive.
#include <benchmark/benchmark.h>

#include <sstream>
#include <unordered_map>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/WorldBuilder.h"
#include "platform/engine/world/WorldEngine.h"

namespace {

// A grid town of about 50,000 named ways (one per block), with a house-number line every
// tenth way and a camera every hundredth node.
const std::string& BigTown() {
  // Built on the first call and kept, so later calls hand back the same text.
  static const std::string xml = [] {
    const int side = 159;  // 2 * 159 * 158 blocks ≈ 50,000 ways
    std::ostringstream out;
    out << "<?xml version='1.0'?>\n<osm version='0.6'>\n";
    out.precision(9);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        // Ids start at 1 and run along each row: x=158, y=0 is 159 and x=0, y=1 is 160. Adding 1
        // therefore moves one node east and adding side moves one node north, which the ways below
        // depend on.
        int id = y * side + x + 1;
        out << "<node id='" << id << "' lat='" << 45.0 + y * 0.001 << "' lon='" << 6.0 + x * 0.0014 << "'>";
        out << "<tag k='ele' v='" << 400 + (x * y) % 50 << "'/>";
        if (id % 100 == 0) out << "<tag k='highway' v='speed_camera'/><tag k='maxspeed' v='50'/>";
        out << "</node>\n";
      }
    // Way ids also start at 1 and overlap the node ids, which OSM allows because nodes and ways
    // are numbered separately.
    int way = 1;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x + 1 < side; ++x) {
        // Joins a node to its eastern neighbour. The loop stops at x + 1 < side because the last
        // node of a row, such as 159, would otherwise be joined to 160 at the start of the next
        // row.
        int a = y * side + x + 1;
        out << "<way id='" << way++ << "'><nd ref='" << a << "'/><nd ref='" << a + 1 << "'/>"
            << "<tag k='highway' v='residential'/><tag k='name' v='Street " << y << "'/>"
            << "<tag k='maxspeed' v='30'/></way>\n";
        // Here x and y swap roles: x is the row and y the column, so Avenue y runs north. With y=3
        // and x=2, b is 322 and the way ends at 481, directly above it.
        int b = x * side + y + 1;
        out << "<way id='" << way++ << "'><nd ref='" << b << "'/><nd ref='" << b + side << "'/>"
            << "<tag k='highway' v='tertiary'/><tag k='name' v='Avenue " << y << "'/></way>\n";
      }
    out << "</osm>\n";
    return out.str();
  }();
  return xml;
}

void BM_ParseBigTownWithLibosmium(benchmark::State& state) {
  for (auto _ : state) {
    world::OsmData data;
    std::string error;
    benchmark::DoNotOptimize(world::ReadOsmXml(BigTown(), data, error));
  }
  // 50,244 ways. The 159 repeats side, which is local to BigTown, so the two must change together.
  state.counters["ways"] = 2.0 * 159 * 158;
}
BENCHMARK(BM_ParseBigTownWithLibosmium)->Unit(benchmark::kMillisecond);

// Times the parse plus BuildWorld, so the difference from the parse-only bench is roughly the cost
// of building. Data and world are new in each pass, and freeing them is timed too.
void BM_LoadBigTown(benchmark::State& state) {
  for (auto _ : state) {
    world::OsmData data;
    world::World w;
    std::string error;
    if (!world::ReadOsmXml(BigTown(), data, error) || !world::BuildWorld(data, "", w, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(w.roads.size());
  }
}
BENCHMARK(BM_LoadBigTown)->Unit(benchmark::kMillisecond);

// Forty reads of 36 different fields: 21, 86, 98 and 330 come twice, and the repeats count as
// reads of their own.
const int kRefreshFields[] = {21,  47,  86,  98,  99,  300, 308, 313, 314, 317,  318,  319,  330,  348,
                              351, 352, 364, 372, 373, 374, 379, 380, 805, 1502, 1503, 2103, 2205, 2206,
                              19,  46,  66,  339, 41,  363, 366, 349, 21,  98,   330,  86};

// Loaded and started at tick 0 on the first call, then shared by later ones. The engine is held by
// pointer and not deleted, so no destructor runs for it at exit.
world::WorldEngine& Engine() {
  static world::WorldEngine* engine = [] {
    auto* e = new world::WorldEngine();
    std::string error;
    e->Load(std::string(LUMTRA_SOURCE_DIR) + "/platform/engine/world/data", "/tmp", error);
    e->SetStartTime(1717408800);
    e->ReceiverOn(0);
    e->Start(0);
    return e;
  }();
  return *engine;
}

void BM_FieldsOfOneMapRefresh(benchmark::State& state) {
  world::WorldEngine& e = Engine();
  // The tick stays fixed, so each pass asks for the same moment of the drive.
  uint32_t tick = 250000;  // on the Ring Road, a camera ahead
  for (auto _ : state) {
    for (int id : kRefreshFields) {
      world::FieldValue v;
      e.ReadField(id, v, tick);
      benchmark::DoNotOptimize(v.text.data());
    }
  }
  state.counters["fields"] = sizeof(kRefreshFields) / sizeof(int);
}
BENCHMARK(BM_FieldsOfOneMapRefresh)->Unit(benchmark::kMicrosecond);

// The same through the facade's field source, into the screens' TValCampo.
void BM_FacadeFieldsOfOneMapRefresh(benchmark::State& state) {
  // Static because the library may call this function several times while it settles the iteration
  // count; the Loaded check then skips the load and start.
  static TOrvaneEngineInterface engine;
  world::WorldEngine& e = engine.Mundo().motor;
  if (!e.Loaded()) {
    std::string error;
    e.Load(std::string(LUMTRA_SOURCE_DIR) + "/platform/engine/world/data", "/tmp", error);
    e.SetStartTime(1717408800);
    e.ReceiverOn(0);
    e.Start(0);
  }
  for (auto _ : state) {
    for (int id : kRefreshFields) {
      TValCampo v;
      engine.Mundo().Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), v, true, true);
      benchmark::DoNotOptimize(v.text.c_str());
    }
  }
}
BENCHMARK(BM_FacadeFieldsOfOneMapRefresh)->Unit(benchmark::kMicrosecond);

// The yardstick: as many lookups of ready-made values.
void BM_SameNumberOfMapLookups(benchmark::State& state) {
  std::unordered_map<int, world::FieldValue> values;
  for (int id : kRefreshFields) values[id].text = "123";
  for (auto _ : state) {
    for (int id : kRefreshFields) {
      // Copies the value out, text included, to match the other two benches, which fill a fresh
      // value for each field. The key is present already, so operator[] inserts nothing here.
      world::FieldValue v = values[id];
      benchmark::DoNotOptimize(v.text.data());
    }
  }
}
BENCHMARK(BM_SameNumberOfMapLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
