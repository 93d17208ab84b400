/*
 * Turns GPX text into a Document through expat's callbacks. Start classes an element by its
 * parent's kind, pushes that kind on a stack and appends an empty waypoint, line or point; Text
 * gathers characters; End pops the kind and stores the text in the item appended last. The first
 * failure is kept in `error`, stops the parser and makes later callbacks do nothing. ReadGpx feeds
 * the parser in chunks and hands the document out only when the whole parse succeeded; ReadGpxFile
 * loads the bytes and goes the same way.
 */
#include "platform/engine/gpx/GpxReader.h"

#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/engine/WholeFile.h"
#include "platform/engine/gpx/GpxWriter.h"

namespace gpx {

namespace {

const char kNamespace[] = "http://www.topografix.com/GPX/1/1";
// A name longer than this keeps its beginning; a number longer than this is no number.
constexpr size_t kLongestName = 1024, kLongestNumber = 64;
// XML_Parse takes its length as an int, and a chunk of this size stays well within one.
constexpr size_t kChunk = 1u << 20;

// The meaning of an element at the place where it stands. Other goes on the stack too, and no rule
// has it as a parent, so everything below an unknown element is passed over.
enum class Kind {
  Other,
  Gpx,
  Wpt,
  Rte,
  RtePt,
  Trk,
  TrkSeg,
  TrkPt,
  Name,
  Ele,
  Time,
  Sym,
  Type,
  Extensions,
  Hidden,
  Locked,
  Colour
};

// Elements whose text is read.
bool HoldsText(Kind kind) {
  switch (kind) {
    case Kind::Name:
    case Kind::Ele:
    case Kind::Time:
    case Kind::Sym:
    case Kind::Type:
    case Kind::Hidden:
    case Kind::Locked:
    case Kind::Colour:
      return true;
    default:
      return false;
  }
}

bool Flag(const std::string& text) {
  return text == "true" || text == "1";
}

// "#RRGGBB" as a colour word 0x00BBGGRR; -1 for anything else.
int32_t Colour(const std::string& text) {
  // "#FF8000" is read as 0xFF8000; red moves to the low byte, green stays and blue goes up, which
  // gives 0x000080FF.
  if (text.size() != 7 || text[0] != '#') return -1;
  uint32_t rgb = 0;
  auto result = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  if (result.ec != std::errc() || result.ptr != text.data() + 7) return -1;
  return static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

// The parser is created without namespace processing, so a prefix arrives as part of the name:
// "lm:colour" gives "colour".
const char* LocalName(const char* name) {
  const char* colon = std::strrchr(name, ':');
  return colon ? colon + 1 : name;
}

// Expat passes names and values in turn, ended by a null. The returned text belongs to expat and
// lasts only for the callback.
const char* Attribute(const char** atts, const char* wanted) {
  for (int i = 0; atts[i] && atts[i + 1]; i += 2)
    if (std::strcmp(atts[i], wanted) == 0) return atts[i + 1];
  return nullptr;
}

std::string Trim(const std::string& s) {
  size_t from = s.find_first_not_of(" \t\r\n"), to = s.find_last_not_of(" \t\r\n");
  return from == std::string::npos ? std::string() : s.substr(from, to - from + 1);
}

// The whole trimmed text must be used up, so "12m" and "1,5" are refused whatever the locale.
// from_chars takes no leading plus, hence the skip, but it does take "inf" and "nan", which
// isfinite turns away.
bool Number(const std::string& text, double& value) {
  std::string t = Trim(text);
  if (t.empty() || t.size() > kLongestNumber) return false;
  const char* first = t.data();
  if (*first == '+') ++first;
  auto result = std::from_chars(first, t.data() + t.size(), value);
  return result.ec == std::errc() && result.ptr == t.data() + t.size() && std::isfinite(value);
}

// The state of one parse. `stack` holds the kinds of the open elements, root first. Items are
// appended when their element starts, so back() of a list in `doc` is the item being read.
struct Reader {
  XML_Parser xml = nullptr;
  Document doc;
  std::string error;
  std::vector<Kind> stack;
  std::string text;
  size_t points = 0;

  // Later calls leave the first reason in place. A parser stopped with XML_FALSE cannot resume,
  // and XML_Parse then returns an error, which ReadGpx meets with `error` already filled.
  void Fail(const std::string& why) {
    if (!error.empty()) return;
    error = "line " + std::to_string(XML_GetCurrentLineNumber(xml)) + ": " + why;
    XML_StopParser(xml, XML_FALSE);
  }

  // Parent and name decide together: "name" under rtept names a route point, under trkpt it is
  // Other. The rules also guarantee that an rtept is met only inside a rte, so the back() calls in
  // Start and End find an item.
  Kind Classify(Kind parent, const char* local) {
    struct Rule {
      Kind parent;
      const char* name;
      Kind kind;
    };
    static const Rule kRules[] = {
        {Kind::Gpx, "wpt", Kind::Wpt},
        {Kind::Gpx, "rte", Kind::Rte},
        {Kind::Gpx, "trk", Kind::Trk},
        {Kind::Wpt, "name", Kind::Name},
        {Kind::Wpt, "ele", Kind::Ele},
        {Kind::Rte, "name", Kind::Name},
        {Kind::Rte, "rtept", Kind::RtePt},
        {Kind::RtePt, "ele", Kind::Ele},
        {Kind::Trk, "name", Kind::Name},
        {Kind::Trk, "trkseg", Kind::TrkSeg},
        {Kind::TrkSeg, "trkpt", Kind::TrkPt},
        {Kind::TrkPt, "ele", Kind::Ele},
        {Kind::TrkPt, "time", Kind::Time},
        {Kind::Wpt, "sym", Kind::Sym},
        {Kind::Wpt, "type", Kind::Type},
        {Kind::Rte, "type", Kind::Type},
        {Kind::Trk, "type", Kind::Type},
        {Kind::RtePt, "name", Kind::Name},
        {Kind::Wpt, "extensions", Kind::Extensions},
        {Kind::Rte, "extensions", Kind::Extensions},
        {Kind::Trk, "extensions", Kind::Extensions},
        {Kind::Extensions, "hidden", Kind::Hidden},
        {Kind::Extensions, "locked", Kind::Locked},
        {Kind::Extensions, "colour", Kind::Colour},
    };
    for (const Rule& r : kRules)
      if (r.parent == parent && std::strcmp(r.name, local) == 0) return r.kind;
    return Kind::Other;
  }

  bool Root(const char* local, const char** atts) {
    const char* version = Attribute(atts, "version");
    // Without namespace processing the default namespace shows up as an ordinary attribute.
    const char* ns = Attribute(atts, "xmlns");
    if (std::strcmp(local, "gpx") != 0 || !version || std::strcmp(version, "1.1") != 0 ||
        (ns && std::strcmp(ns, kNamespace) != 0)) {
      Fail("not a GPX 1.1 file");
      return false;
    }
    return true;
  }

  bool ReadPoint(const char** atts, Point& p) {
    const char* lat = Attribute(atts, "lat");
    const char* lon = Attribute(atts, "lon");
    if (!lat || !lon || !Number(lat, p.lat) || !Number(lon, p.lon) || std::fabs(p.lat) > 90.0 ||
        std::fabs(p.lon) > 180.0) {
      Fail("a point without a valid lat and lon");
      return false;
    }
    // Waypoints, route points and track points share this one count.
    if (++points > kMostPoints) {
      Fail("more than " + std::to_string(kMostPoints) + " points");
      return false;
    }
    return true;
  }

  void Start(const char* name, const char** atts) {
    if (!error.empty()) return;
    // Tested before the push, so the stack never holds more than kDeepest kinds.
    if (stack.size() >= size_t(kDeepest)) return Fail("elements nested too deeply");
    const char* local = LocalName(name);
    Kind kind = Kind::Other;
    if (stack.empty()) {
      if (!Root(local, atts)) return;
      kind = Kind::Gpx;
    } else {
      kind = Classify(stack.back(), local);
    }
    Point p;
    switch (kind) {
      case Kind::Wpt:
        if (!ReadPoint(atts, p)) return;
        doc.waypoints.push_back(Waypoint{std::string(), p, Details()});
        break;
      case Kind::Rte:
        doc.routes.emplace_back();
        break;
      case Kind::Trk:
        doc.tracks.emplace_back();
        break;
      case Kind::RtePt:
        if (!ReadPoint(atts, p)) return;
        doc.routes.back().points.push_back(p);
        // Grows together with `points`, so End can name the latest point through
        // pointNames.back().
        doc.routes.back().pointNames.emplace_back();
        break;
      case Kind::TrkPt:
        if (!ReadPoint(atts, p)) return;
        doc.tracks.back().points.push_back(p);
        break;
      default:
        // Only an element that holds text clears the buffer. An unknown child inside a name leaves
        // it alone, so "a<b>c</b>d" reads as "ad".
        if (HoldsText(kind)) text.clear();
        break;
    }
    stack.push_back(kind);
  }

  void Text(const char* s, int len) {
    if (!error.empty() || stack.empty() || !HoldsText(stack.back())) return;
    // An ele may gather one byte more than Number accepts, so an unbroken figure that is too long
    // is refused and not read as its first 64 digits.
    size_t limit = stack.back() == Kind::Ele ? kLongestNumber + 1 : kLongestName;
    if (text.size() < limit) text.append(s, std::min(size_t(len), limit - text.size()));
  }

  // The byte limit in Text may have split the last character; its remains go first, then the
  // blanks around the text.
  std::string Cleaned() {
    std::string cleaned = text;
    DropCutSequence(cleaned);
    return Trim(cleaned);
  }

  // The details of the waypoint, route or track being read (the owner of the element or
  // of its extensions).
  Details* Owner(Kind parent) {
    // End has already popped the element, so the top of the stack is its parent. For hidden,
    // locked and colour that is Extensions, and the owner lies one below it.
    if (parent == Kind::Extensions && stack.size() >= 2) parent = stack[stack.size() - 2];
    if (parent == Kind::Wpt) return &doc.waypoints.back().details;
    if (parent == Kind::Rte) return &doc.routes.back().details;
    if (parent == Kind::Trk) return &doc.tracks.back().details;
    return nullptr;
  }

  // An unreadable value gives the default: Flag answers false and Colour -1. When an element is
  // repeated, the last one counts.
  void Detail(Kind kind, Kind parent) {
    Details* details = Owner(parent);
    if (details == nullptr) return;
    std::string value = Cleaned();
    if (kind == Kind::Sym) details->sym = value;
    if (kind == Kind::Type) details->type = value;
    if (kind == Kind::Hidden) details->hidden = Flag(value);
    if (kind == Kind::Locked) details->locked = Flag(value);
    if (kind == Kind::Colour) details->colour = Colour(value);
  }

  // Expat may still report the end of an element whose start was refused.
  void End() {
    if (!error.empty() || stack.empty()) return;
    Kind kind = stack.back();
    stack.pop_back();
    // An empty stack here means the root has just closed.
    if (stack.empty() || !HoldsText(kind)) return;
    Kind parent = stack.back();
    if (kind == Kind::Name) {
      std::string name = Cleaned();
      if (parent == Kind::Wpt) doc.waypoints.back().name = name;
      if (parent == Kind::Rte) doc.routes.back().name = name;
      if (parent == Kind::Trk) doc.tracks.back().name = name;
      if (parent == Kind::RtePt) doc.routes.back().pointNames.back() = name;
      return;
    }
    if (kind == Kind::Time) {
      // Only a trkpt can be the parent of a time, so the last track has at least one point.
      Point& p = doc.tracks.back().points.back();
      p.hasTime = ParseTime(Cleaned(), p.time);
      return;
    }
    if (kind != Kind::Ele) return Detail(kind, parent);
    double ele;
    // An empty ele holds no number either and refuses the file.
    if (!Number(text, ele) || std::fabs(ele) > 1e5) return Fail("an ele that is not an elevation");
    Point* p = parent == Kind::Wpt     ? &doc.waypoints.back().at
               : parent == Kind::RtePt ? &doc.routes.back().points.back()
                                       : &doc.tracks.back().points.back();
    p->hasEle = true;
    p->ele = ele;
  }
};

void XMLCALL OnStart(void* user, const XML_Char* name, const XML_Char** atts) {
  static_cast<Reader*>(user)->Start(name, atts);
}
void XMLCALL OnEnd(void* user, const XML_Char*) {
  static_cast<Reader*>(user)->End();
}
void XMLCALL OnText(void* user, const XML_Char* s, int len) {
  static_cast<Reader*>(user)->Text(s, len);
}
// Declarations stand in the DTD, ahead of the root element, so the parse ends before a reference
// in the content can be expanded.
void XMLCALL OnEntity(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
  static_cast<Reader*>(user)->Fail("entity declarations are not allowed");
}

}  // namespace

// Steps back over the continuation bytes to the lead byte and compares the length it announces
// with the bytes present. A lone C3 at the end needs 2 bytes and has 1, so it goes; C3 A9 is
// complete and stays.
void DropCutSequence(std::string& s) {
  size_t i = s.size();
  while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
  if (i == 0) return;
  unsigned char lead = static_cast<unsigned char>(s[i - 1]);
  size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (s.size() - (i - 1) < need) s.resize(i - 1);
}

bool ReadGpx(const char* bytes, size_t size, Document& doc, std::string& error) {
  doc = Document();
  if (size > kLargestFile) {
    error = "larger than " + std::to_string(kLargestFile >> 20) + " MB";
    return false;
  }
  Reader r;
  r.xml = XML_ParserCreate(nullptr);
  if (!r.xml) {
    error = "out of memory";
    return false;
  }
  // The callbacks get this address back, so `r` must stay in place until the parser is freed.
  XML_SetUserData(r.xml, &r);
  XML_SetElementHandler(r.xml, OnStart, OnEnd);
  XML_SetCharacterDataHandler(r.xml, OnText);
  XML_SetEntityDeclHandler(r.xml, OnEntity);
  bool ok = true;
  size_t at = 0;
  // Runs once even for an empty input: the final call with no bytes lets expat report that there
  // is no root element.
  do {
    size_t n = std::min(kChunk, size - at);
    bool last = at + n == size;
    if (XML_Parse(r.xml, bytes ? bytes + at : "", static_cast<int>(n), last ? XML_TRUE : XML_FALSE) !=
        XML_STATUS_OK) {
      ok = false;
      break;
    }
    at += n;
  } while (at < size);
  // Fills in expat's own complaints, such as a mismatched tag; a reason given by Fail stays. The
  // parser must still exist here, as it supplies the line and the code.
  if (!ok && r.error.empty())
    r.error = "line " + std::to_string(XML_GetCurrentLineNumber(r.xml)) + ": " +
              XML_ErrorString(XML_GetErrorCode(r.xml));
  XML_ParserFree(r.xml);
  if (!ok || !r.error.empty()) {
    error = r.error;
    return false;
  }
  doc = std::move(r.doc);
  return true;
}

bool ReadGpxFile(const std::string& hostPath, Document& doc, std::string& error) {
  doc = Document();
  std::string bytes;
  bool tooLarge;
  if (!whole_file::Read(hostPath, bytes, kLargestFile, tooLarge)) {
    error = tooLarge ? "larger than " + std::to_string(kLargestFile >> 20) + " MB" : "cannot be read";
    return false;
  }
  return ReadGpx(bytes.data(), bytes.size(), doc, error);
}

}  // namespace gpx
