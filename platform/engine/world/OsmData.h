// OpenStreetMap objects as the world builder takes them: what libosmium read from an
// ".osm" file, with the line of the file where each object starts so that a refusal can
// name it. The fuzz target builds these directly.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace world {

using OsmTags = std::vector<std::pair<std::string, std::string>>;

// The value of key, or "" when the object has no such tag.
const std::string& TagValue(const OsmTags& tags, const char* key);

struct OsmNode {
  int64_t id = 0;
  double lat = 0.0;
  double lon = 0.0;
  bool located = true;  // false when the file gave no valid position
  OsmTags tags;
  int line = 0;
};

struct OsmWay {
  int64_t id = 0;
  std::vector<int64_t> nodes;
  OsmTags tags;
  int line = 0;
};

struct OsmMember {
  char type = 'w';  // 'n', 'w' or 'r'
  int64_t ref = 0;
  std::string role;
};

struct OsmRelation {
  int64_t id = 0;
  std::vector<OsmMember> members;
  OsmTags tags;
  int line = 0;
};

struct OsmData {
  std::vector<OsmNode> nodes;
  std::vector<OsmWay> ways;
  std::vector<OsmRelation> relations;
};

}  // namespace world
