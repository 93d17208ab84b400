#include "platform/engine/world/OsmReader.h"

#include <cstring>
#include <map>
#include <osmium/io/xml_input.hpp>
#include <osmium/osm/node.hpp>
#include <osmium/osm/relation.hpp>
#include <osmium/osm/way.hpp>
#include <osmium/thread/pool.hpp>

namespace world {

const std::string& TagValue(const OsmTags& tags, const char* key) {
  static const std::string empty;
  for (const auto& kv : tags)
    if (kv.first == key) return kv.second;
  return empty;
}

namespace {

// libosmium does not say where an object stood in the file, so the start tags are found
// again in the bytes: "<node", "<way" or "<relation" followed by its id attribute.
class LineLocator {
 public:
  explicit LineLocator(const std::string& bytes) {
    int line = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ++line;
      } else if (bytes[i] == '<') {
        char type = StartTagType(bytes, i + 1);
        if (type) lines_[{type, IdOfTag(bytes, i)}] = line;
      }
    }
  }
  int Line(char type, int64_t id) const {
    auto it = lines_.find({type, id});
    return it == lines_.end() ? 0 : it->second;
  }

 private:
  static bool IsWordAt(const std::string& b, size_t at, const char* word) {
    size_t n = std::strlen(word);
    if (b.compare(at, n, word) != 0) return false;
    return at + n < b.size() && (b[at + n] == ' ' || b[at + n] == '\t' || b[at + n] == '\n' ||
                                 b[at + n] == '\r' || b[at + n] == '>' || b[at + n] == '/');
  }
  static char StartTagType(const std::string& b, size_t at) {
    if (IsWordAt(b, at, "node")) return 'n';
    if (IsWordAt(b, at, "way")) return 'w';
    if (IsWordAt(b, at, "relation")) return 'r';
    return 0;
  }
  static int64_t IdOfTag(const std::string& b, size_t start) {
    size_t end = b.find('>', start);
    if (end == std::string::npos) end = b.size();
    for (size_t at = b.find("id=", start); at != std::string::npos && at < end; at = b.find("id=", at + 3)) {
      bool standsAlone = at > 0 && (b[at - 1] == ' ' || b[at - 1] == '\t' || b[at - 1] == '\n');
      if (!standsAlone || at + 4 >= b.size()) continue;
      return std::strtoll(b.c_str() + at + 4, nullptr, 10);
    }
    return 0;
  }

  std::map<std::pair<char, int64_t>, int> lines_;
};

OsmTags CopyTags(const osmium::TagList& list) {
  OsmTags tags;
  for (const auto& tag : list) tags.emplace_back(tag.key(), tag.value());
  return tags;
}

void Collect(const osmium::memory::Buffer& buffer, const LineLocator& lines, OsmData& data) {
  for (const auto& item : buffer) {
    if (item.type() == osmium::item_type::node) {
      const auto& n = static_cast<const osmium::Node&>(item);
      OsmNode node;
      node.id = n.id();
      node.located = n.location().valid();
      if (node.located) {
        node.lat = n.location().lat();
        node.lon = n.location().lon();
      }
      node.tags = CopyTags(n.tags());
      node.line = lines.Line('n', node.id);
      data.nodes.push_back(std::move(node));
    } else if (item.type() == osmium::item_type::way) {
      const auto& w = static_cast<const osmium::Way&>(item);
      OsmWay way;
      way.id = w.id();
      for (const auto& ref : w.nodes()) way.nodes.push_back(ref.ref());
      way.tags = CopyTags(w.tags());
      way.line = lines.Line('w', way.id);
      data.ways.push_back(std::move(way));
    } else if (item.type() == osmium::item_type::relation) {
      const auto& r = static_cast<const osmium::Relation&>(item);
      OsmRelation rel;
      rel.id = r.id();
      for (const auto& m : r.members()) {
        char type = m.type() == osmium::item_type::node  ? 'n'
                    : m.type() == osmium::item_type::way ? 'w'
                                                         : 'r';
        rel.members.push_back({type, m.ref(), m.role()});
      }
      rel.tags = CopyTags(r.tags());
      rel.line = lines.Line('r', rel.id);
      data.relations.push_back(std::move(rel));
    }
  }
}

}  // namespace

bool ReadOsmXml(const std::string& bytes, OsmData& data, std::string& error) {
  data = OsmData();
  LineLocator lines(bytes);
  try {
    osmium::thread::Pool pool(1);
    osmium::io::File file(bytes.data(), bytes.size(), "osm");
    osmium::io::Reader reader(file, pool, osmium::io::read_meta::no);
    while (osmium::memory::Buffer buffer = reader.read()) Collect(buffer, lines, data);
    reader.close();
  } catch (const osmium::xml_error& e) {
    error = "line " + std::to_string(e.line) + ": " + e.error_string;
    return false;
  } catch (const std::exception& e) {
    error = std::string("line 1: ") + e.what();
    return false;
  }
  return true;
}

}  // namespace world
