/*
 * Turns the bytes of an ".osm" file into nodes, ways and relations. ReadOsmXml first lets
 * LineLocator scan the raw bytes for the lines where objects start, then has expat parse the same
 * bytes in one call. Expat's callbacks pass through Guarded to OsmParser, which keeps a stack of
 * the open elements, checks what may stand inside them and appends to OsmData. An exception thrown
 * there is kept in ParseState, stops expat and is turned into the error text once expat has
 * returned.
 */
#include "platform/engine/world/OsmReader.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <map>
#include <osmium/io/error.hpp>
#include <osmium/osm/item_type.hpp>
#include <osmium/osm/location.hpp>
#include <osmium/osm/timestamp.hpp>
#include <osmium/osm/types.hpp>
#include <osmium/osm/types_from_string.hpp>
#include <stdexcept>
#include <vector>

namespace world {

// The first match wins. The result refers either into tags or to one shared empty string, so it
// must not be kept longer than tags.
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
        // i + 1 may equal the size when '<' is the last byte; compare accepts that position and
        // simply finds no match.
        char type = StartTagType(bytes, i + 1);
        // Keyed by type and id together, since a node and a way may bear the same id. A repeated
        // object keeps the line of its last start tag.
        if (type) lines_[{type, IdOfTag(bytes, i)}] = line;
      }
    }
  }
  // Gives 0 for an object the scan did not find.
  int Line(char type, int64_t id) const {
    auto it = lines_.find({type, id});
    return it == lines_.end() ? 0 : it->second;
  }

 private:
  static bool IsWordAt(const std::string& b, size_t at, const char* word) {
    size_t n = std::strlen(word);
    if (b.compare(at, n, word) != 0) return false;
    // The byte after the word must end the name, or "<ways>" would count as a way.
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
    // Looks for "id=" only up to the tag's '>' and takes it only after a space, tab or newline, so
    // the tail of uid="5" is passed over. Adding 4 skips id= and the opening quote: for id="17"
    // the number is read from the 1.
    for (size_t at = b.find("id=", start); at != std::string::npos && at < end; at = b.find("id=", at + 3)) {
      bool standsAlone = at > 0 && (b[at - 1] == ' ' || b[at - 1] == '\t' || b[at - 1] == '\n');
      if (!standsAlone || at + 4 >= b.size()) continue;
      return std::strtoll(b.c_str() + at + 4, nullptr, 10);
    }
    return 0;
  }

  std::map<std::pair<char, int64_t>, int> lines_;
};

// A refusal of the file's content (not of its XML), told without a line as libosmium tells it.
struct ContentError {
  std::string message;
};

// What an element may hold, as libosmium's XML reader has it.
enum class Context {
  kOsm,
  kChange,
  kSection,
  kNode,
  kWay,
  kRelation,
  kLeaf,
  kChangeset,
  kDiscussion,
  kComment,
  kText,
  kOther
};

// OpenStreetMap XML read the way libosmium's reader reads it, on this thread and straight
// into OsmData: the same elements allowed where, the same attributes parsed by libosmium's
// own conversions, the same refusals. Starting the reader's threads and buffers cost more
// than the whole of a small town.
class OsmParser {
 public:
  OsmParser(const LineLocator& lines, OsmData& data) : lines_(lines), data_(data) {}

  // Pushes one context for an element it accepts, which End takes off again; the top of the stack
  // is thus the parent of the element now starting. When it throws, Guarded lets no later step
  // through, so a context pushed just before is not read again.
  void Start(const char* element, const char** attrs) {
    if (stack_.empty()) return TopLevel(element, attrs);
    switch (stack_.back()) {
      case Context::kOsm:
      case Context::kChange:
      case Context::kSection:
        return DataLevel(element, attrs);
      case Context::kNode:
        if (!Is(element, "tag")) throw ContentError{std::string("Unknown element in <node>: ") + element};
        stack_.push_back(Context::kLeaf);
        // Nodes cannot nest, so the last node in the list is the one still open; the same holds
        // for the ways and relations below.
        return AddTag(data_.nodes.back().tags, attrs);
      case Context::kWay:
        if (Is(element, "nd")) {
          stack_.push_back(Context::kLeaf);
          return AddNodeRef(attrs);
        }
        if (Is(element, "tag")) {
          stack_.push_back(Context::kLeaf);
          return AddTag(data_.ways.back().tags, attrs);
        }
        if (Is(element, "bbox") || Is(element, "bounds")) return stack_.push_back(Context::kLeaf);
        throw ContentError{std::string("Unknown element in <way>: ") + element};
      case Context::kRelation:
        if (Is(element, "member")) {
          stack_.push_back(Context::kLeaf);
          return AddMember(attrs);
        }
        if (Is(element, "tag")) {
          stack_.push_back(Context::kLeaf);
          return AddTag(data_.relations.back().tags, attrs);
        }
        if (Is(element, "bbox") || Is(element, "bounds")) return stack_.push_back(Context::kLeaf);
        throw ContentError{std::string("Unknown element in <relation>: ") + element};
      case Context::kChangeset:
        // Changesets are checked for their structure only; nothing in them is stored.
        return Nested(element, {{"discussion", Context::kDiscussion}, {"tag", Context::kLeaf}},
                      "<changeset>");
      case Context::kDiscussion:
        return Nested(element, {{"comment", Context::kComment}}, "<discussion>");
      case Context::kComment:
        return Nested(element, {{"text", Context::kText}}, "<comment>");
      case Context::kLeaf:
      case Context::kText:
        throw ContentError{"No element inside this element allowed"};
      case Context::kOther:
        throw ContentError{"xml file nested too deep"};
    }
  }
  void End() { stack_.pop_back(); }

 private:
  static bool Is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

  void TopLevel(const char* element, const char** attrs) {
    if (Is(element, "osm")) {
      stack_.push_back(Context::kOsm);
    } else if (Is(element, "osmChange")) {
      stack_.push_back(Context::kChange);
    } else {
      throw ContentError{std::string("Unknown top-level element: ") + element};
    }
    bool versioned = false;
    for (const char** a = attrs; *a != nullptr; a += 2) {
      if (!Is(a[0], "version")) continue;
      if (!Is(a[1], "0.6")) throw std::runtime_error(std::string("Can not read file with version ") + a[1]);
      versioned = true;
    }
    if (!versioned)
      throw std::runtime_error(
          "Can not read file without version (missing version attribute on osm element).");
  }

  void DataLevel(const char* element, const char** attrs) {
    const bool inChange = stack_.back() == Context::kSection;
    if (Is(element, "node")) {
      stack_.push_back(Context::kNode);
      return AddNode(attrs);
    }
    if (Is(element, "way")) {
      stack_.push_back(Context::kWay);
      OsmWay way;
      way.id = ObjectAttributes(attrs);
      way.line = lines_.Line('w', way.id);
      return data_.ways.push_back(std::move(way));
    }
    if (Is(element, "relation")) {
      stack_.push_back(Context::kRelation);
      OsmRelation relation;
      relation.id = ObjectAttributes(attrs);
      relation.line = lines_.Line('r', relation.id);
      return data_.relations.push_back(std::move(relation));
    }
    if (inChange)
      throw ContentError{"create/modify/delete sections can only contain nodes, ways, and relations"};
    if (Is(element, "changeset")) return stack_.push_back(Context::kChangeset);
    const bool change = stack_.back() == Context::kChange;
    for (const char* section : {"create", "modify", "delete"}) {
      if (!Is(element, section)) continue;
      if (!change) throw ContentError{std::string("<") + section + "> only allowed in OSM change files"};
      return stack_.push_back(Context::kSection);
    }
    if (Is(element, "bounds")) {
      for (const char** a = attrs; *a != nullptr; a += 2) {
        // Parsed only so that libosmium's conversion can throw on a malformed number; the corner
        // is then dropped.
        osmium::Location corner;
        if (Is(a[0], "minlon") || Is(a[0], "maxlon")) corner.set_lon(a[1]);
        if (Is(a[0], "minlat") || Is(a[0], "maxlat")) corner.set_lat(a[1]);
      }
      return stack_.push_back(Context::kLeaf);
    }
    // An unknown element is let through here as long as no element stands inside it; a child would
    // meet kOther in Start and be refused.
    stack_.push_back(Context::kOther);
  }

  void Nested(const char* element, std::initializer_list<std::pair<const char*, Context>> allowed,
              const char* in) {
    for (const auto& entry : allowed)
      if (Is(element, entry.first)) return stack_.push_back(entry.second);
    throw ContentError{std::string("Unknown element in ") + in + ": " + element};
  }

  // The id, checking the other attributes as libosmium does; the location for a node.
  int64_t ObjectAttributes(const char** attrs, osmium::Location* location = nullptr) {
    int64_t id = 0;
    for (const char** a = attrs; *a != nullptr; a += 2) {
      const char *name = a[0], *value = a[1];
      if (Is(name, "lon") || Is(name, "lat")) {
        // Without a caller's location, lon and lat are still converted, into a throwaway, so that
        // malformed values are refused on ways and relations too.
        osmium::Location ignored;
        osmium::Location& at = location != nullptr ? *location : ignored;
        if (Is(name, "lon"))
          at.set_lon(value);
        else
          at.set_lat(value);
      } else if (Is(name, "id")) {
        id = osmium::string_to_object_id(value);
      } else if (Is(name, "version")) {
        // The result is dropped here and in the three branches below: the calls are made for the
        // exception they throw on bad text.
        osmium::string_to_object_version(value);
      } else if (Is(name, "changeset")) {
        osmium::string_to_changeset_id(value);
      } else if (Is(name, "timestamp")) {
        osmium::Timestamp{value};
      } else if (Is(name, "uid")) {
        osmium::string_to_uid(value);
      } else if (Is(name, "visible") && !Is(value, "true") && !Is(value, "false")) {
        throw std::invalid_argument{"Unknown value for visible attribute (allowed is 'true' or 'false')"};
      }
    }
    return id;
  }

  void AddNode(const char** attrs) {
    osmium::Location location;
    OsmNode node;
    node.id = ObjectAttributes(attrs, &location);
    node.located = location.valid();
    // lat() and lon() throw on an invalid location, so such a node keeps 0.0 for both and is told
    // apart by located.
    if (node.located) {
      node.lat = location.lat();
      node.lon = location.lon();
    }
    node.line = lines_.Line('n', node.id);
    data_.nodes.push_back(std::move(node));
  }

  static void AddTag(OsmTags& tags, const char** attrs) {
    // A missing k or v attribute counts as empty text.
    const char *k = "", *v = "";
    for (const char** a = attrs; *a != nullptr; a += 2) {
      if (Is(a[0], "k")) k = a[1];
      if (Is(a[0], "v")) v = a[1];
    }
    if (std::strlen(k) > osmium::max_osm_string_length) throw std::length_error{"OSM tag key is too long"};
    if (std::strlen(v) > osmium::max_osm_string_length) throw std::length_error{"OSM tag value is too long"};
    tags.emplace_back(k, v);
  }

  void AddNodeRef(const char** attrs) {
    int64_t ref = 0;
    for (const char** a = attrs; *a != nullptr; a += 2) {
      // A position on <nd> is checked and then dropped; only ref is kept, as 0 if missing.
      osmium::Location ignored;
      if (Is(a[0], "ref")) ref = osmium::string_to_object_id(a[1]);
      if (Is(a[0], "lon")) ignored.set_lon(a[1]);
      if (Is(a[0], "lat")) ignored.set_lat(a[1]);
    }
    data_.ways.back().nodes.push_back(ref);
  }

  void AddMember(const char** attrs) {
    osmium::item_type type = osmium::item_type::undefined;
    int64_t ref = 0;
    bool hasRef = false;
    const char* role = "";
    for (const char** a = attrs; *a != nullptr; a += 2) {
      // Only the first letter decides, so "node" is taken by its 'n'. Empty text or a letter of no
      // known kind leaves the type undefined, which is refused below.
      if (Is(a[0], "type")) type = osmium::char_to_item_type(a[1][0]);
      if (Is(a[0], "ref")) ref = osmium::string_to_object_id(a[1]), hasRef = true;
      if (Is(a[0], "role")) role = a[1];
    }
    if (type != osmium::item_type::node && type != osmium::item_type::way &&
        type != osmium::item_type::relation)
      throw ContentError{"Unknown type on relation <member>"};
    if (!hasRef) throw ContentError{"Missing ref on relation <member>"};
    if (std::strlen(role) > osmium::max_osm_string_length)
      throw std::length_error{"OSM relation member role is too long"};
    char letter = type == osmium::item_type::node ? 'n' : type == osmium::item_type::way ? 'w' : 'r';
    data_.relations.back().members.push_back({letter, ref, role});
  }

  const LineLocator& lines_;
  OsmData& data_;
  std::vector<Context> stack_;
};

// Expat's callbacks: the first exception stops the parser and is kept for the caller.
struct ParseState {
  OsmParser* parser;
  XML_Parser expat;
  // Empty until a callback throws; from then on it marks the parse as failed.
  std::exception_ptr failure;
};

// Runs one parser step and lets no exception out, as it must not unwind through expat's C code.
template <class F>
void Guarded(void* user, F&& step) {
  auto* state = static_cast<ParseState*>(user);
  // Expat may still make some calls after it is stopped, such as the end of an empty element whose
  // start failed; they must not touch the stack.
  if (state->failure) return;
  try {
    step(*state->parser);
  } catch (...) {
    state->failure = std::current_exception();
    XML_StopParser(state->expat, XML_FALSE);
  }
}

void XMLCALL OnStart(void* user, const XML_Char* element, const XML_Char** attrs) {
  Guarded(user, [&](OsmParser& p) { p.Start(element, attrs); });
}

void XMLCALL OnEnd(void* user, const XML_Char*) {
  Guarded(user, [&](OsmParser& p) { p.End(); });
}

// Entities are refused: they could make a small file expand without bound.
void XMLCALL OnEntity(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  Guarded(user, [](OsmParser&) { throw ContentError{"XML entities are not supported"}; });
}

}  // namespace

bool ReadOsmXml(const std::string& bytes, OsmData& data, std::string& error) {
  // Starts from nothing, whatever data held. After a failure it may still hold the objects read
  // before it, so use it only when the result is true.
  data = OsmData();
  LineLocator lines(bytes);
  OsmParser parser(lines, data);
  XML_Parser expat = XML_ParserCreate(nullptr);
  if (expat == nullptr) {
    error = "line 1: Internal error: Can not create parser";
    return false;
  }
  ParseState state{&parser, expat, nullptr};
  XML_SetUserData(expat, &state);
  XML_SetElementHandler(expat, OnStart, OnEnd);
  XML_SetEntityDeclHandler(expat, OnEntity);
  // The bytes go in at once and XML_TRUE marks them as the last, so an element left open at the
  // end is an error, not a wait for more.
  bool parsed = XML_Parse(expat, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_ERROR;
  // Stopping expat also makes XML_Parse fail, as aborted, so its own message is used only when no
  // callback threw. It must be read before the parser is freed.
  if (!parsed && !state.failure)
    error = "line " + std::to_string(XML_GetCurrentLineNumber(expat)) + ": " +
            XML_ErrorString(XML_GetErrorCode(expat));
  XML_ParserFree(expat);
  if (!state.failure) return parsed;
  try {
    std::rethrow_exception(state.failure);
  } catch (const ContentError& e) {
    error = "line 0: " + e.message;
  } catch (const std::exception& e) {
    error = std::string("line 1: ") + e.what();
  }
  return false;
}

}  // namespace world
