/*
 * Builds the text of a GPX 1.1 file from a Document and converts times between seconds since 1970
 * and their ISO form. WriteGpx appends the waypoints, routes and tracks in turn to one string, and
 * helpers write the points, text elements and extensions. Names and other free text pass through
 * Escaped, so stray bytes cannot break the XML. The child elements follow the order of the GPX
 * schema, which must be kept when one is added. TimeText and ParseTime share the calendar
 * arithmetic, and ParseTime serves the reader.
 */
#include "platform/engine/gpx/GpxWriter.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace gpx {

namespace {

// Bound to the prefix "lm" in the root element; the names in Extensions depend on that prefix.
const char kOwnNamespace[] = "http://lumtra.example/gpx/1";

// Length of the valid UTF-8 sequence at s (0 for none), refusing overlong forms,
// surrogates and the two XML non-characters U+FFFE and U+FFFF.
size_t Utf8Length(const unsigned char* s, size_t left) {
  unsigned char c = s[0];
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  // A sequence running past the end of the text is refused before its bytes are read.
  if (n == 0 || n > left) return 0;
  uint32_t code = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
  for (size_t i = 1; i < n; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (s[i] & 0x3F);
  }
  // The smallest code that needs each length, indexed by that length. C0 AF decodes to 0x2F, which
  // is below 0x80 for two bytes, so it is overlong and refused.
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE ||
      code == 0xFFFF)
    return 0;
  return n;
}

void Escaped(std::string& out, const std::string& text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    unsigned char c = s[i];
    size_t n = Utf8Length(s + i, text.size() - i);
    // Only one byte is skipped, so reading picks up again at the next valid character.
    if (n == 0) {
      out += '?';
      ++i;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      // Written as references because a parser turns a raw carriage return into a line feed, and
      // in attributes turns tabs and line breaks into blanks.
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        // XML 1.0 allows no other control characters, not even as references.
        if (c < 0x20)
          out += '?';
        else
          out.append(text, i, n);
    }
    i += n;
  }
}

void Element(std::string& out, const char* indent, const char* tag, const std::string& text) {
  // An empty value leaves the element out altogether.
  if (text.empty()) return;
  out += indent;
  out += '<';
  out += tag;
  out += '>';
  Escaped(out, text);
  out += "</";
  out += tag;
  out += ">\n";
}

// The shortest text that reads back as the same double.
std::string Double(double value) {
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room.
  char text[40];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void PointStart(std::string& out, const char* indent, const char* tag, const Point& p) {
  out += indent;
  out += '<';
  out += tag;
  out += " lat=\"" + Double(p.lat) + "\" lon=\"" + Double(p.lon) + "\">\n";
}

void PointBody(std::string& out, const char* indent, const Point& p) {
  // The schema wants ele before time, and both before a point's name.
  if (p.hasEle) out += std::string(indent) + "<ele>" + Double(p.ele) + "</ele>\n";
  if (p.hasTime) out += std::string(indent) + "<time>" + TimeText(p.time) + "</time>\n";
}

void Extensions(std::string& out, const char* indent, const Details& d) {
  // Defaults are not written. Black is colour 0 and counts as a colour; only negative values mean
  // none.
  if (!d.hidden && !d.locked && d.colour < 0) return;
  out += std::string(indent) + "<extensions>\n";
  if (d.hidden) out += std::string(indent) + "  <lm:hidden>true</lm:hidden>\n";
  if (d.locked) out += std::string(indent) + "  <lm:locked>true</lm:locked>\n";
  if (d.colour >= 0) {
    const uint32_t c = static_cast<uint32_t>(d.colour);
    char text[8];
    // Red sits in the low byte, so 0x000080FF is written as "#FF8000", the form the reader turns
    // back into the same word.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    out += std::string(indent) + "  <lm:colour>" + text + "</lm:colour>\n";
  }
  out += std::string(indent) + "</extensions>\n";
}

void Waypoints(std::string& out, const Document& doc) {
  for (const Waypoint& w : doc.waypoints) {
    PointStart(out, "  ", "wpt", w.at);
    PointBody(out, "    ", w.at);
    Element(out, "    ", "name", w.name);
    Element(out, "    ", "sym", w.details.sym);
    Element(out, "    ", "type", w.details.type);
    Extensions(out, "    ", w.details);
    out += "  </wpt>\n";
  }
}

void Routes(std::string& out, const Document& doc) {
  for (const Line& r : doc.routes) {
    out += "  <rte>\n";
    Element(out, "    ", "name", r.name);
    Element(out, "    ", "type", r.details.type);
    Extensions(out, "    ", r.details);
    for (size_t i = 0; i < r.points.size(); ++i) {
      PointStart(out, "    ", "rtept", r.points[i]);
      PointBody(out, "      ", r.points[i]);
      if (i < r.pointNames.size()) Element(out, "      ", "name", r.pointNames[i]);
      out += "    </rtept>\n";
    }
    out += "  </rte>\n";
  }
}

void Tracks(std::string& out, const Document& doc) {
  for (const Line& t : doc.tracks) {
    out += "  <trk>\n";
    Element(out, "    ", "name", t.name);
    Element(out, "    ", "type", t.details.type);
    Extensions(out, "    ", t.details);
    // All points go into one segment, which is written even for a track without points.
    out += "    <trkseg>\n";
    for (const Point& p : t.points) {
      PointStart(out, "      ", "trkpt", p);
      PointBody(out, "        ", p);
      out += "      </trkpt>\n";
    }
    out += "    </trkseg>\n  </trk>\n";
  }
}

// Days since 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end; January and February belong
  // to the year before. For 1970-01-01 that gives year 1969, era 4, year 369 of the era and day
  // 306, in all 719468 days, and the last line brings it to 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. Day 0 gives doe 135080, then (135080 - 92 + 3
  // - 0) / 365 = 369, day 306 and month index 10, which is January 1 of 1970.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Takes exactly `count` digits with no sign or blank; `value` means something only when the answer
// is true.
bool Digits(const std::string& t, size_t at, size_t count, int& value) {
  if (at + count > t.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    value = value * 10 + (t[i] - '0');
  }
  return true;
}

}  // namespace

std::string WriteGpx(const Document& doc) {
  std::string out;
  out.reserve(256 + 120 * (doc.waypoints.size() + doc.routes.size() + doc.tracks.size()));
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<gpx version=\"1.1\" creator=\"Lumtra\" xmlns=\"http://www.topografix.com/GPX/1/1\" xmlns:lm=\"";
  out += kOwnNamespace;
  out += "\">\n";
  Waypoints(out, doc);
  Routes(out, doc);
  Tracks(out, doc);
  out += "</gpx>\n";
  return out;
}

std::string TimeText(int64_t seconds) {
  int64_t days = seconds / 86400, rest = seconds % 86400;
  // Division rounds towards zero, so times before 1970 need a step back: -1 becomes day -1 with
  // 86399 seconds left, which is 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  int64_t y;
  unsigned m, d;
  CivilFromDays(days, y, m, d);
  char text[48];
  std::snprintf(text, sizeof text, "%04" PRId64 "-%02u-%02uT%02d:%02d:%02dZ", y, m, d, int(rest / 3600),
                int(rest / 60 % 60), int(rest % 60));
  return text;
}

// `seconds` is set only on success, so the reader's point keeps its time of 0 after a refusal.
bool ParseTime(const std::string& t, int64_t& seconds) {
  int y, mo, d, h, mi, s;
  // The length is tested before the first separator is looked at, so none of these indexes runs
  // past the end.
  if (!Digits(t, 0, 4, y) || t.size() < 19 || t[4] != '-' || !Digits(t, 5, 2, mo) || t[7] != '-' ||
      !Digits(t, 8, 2, d) || t[10] != 'T' || !Digits(t, 11, 2, h) || t[13] != ':' || !Digits(t, 14, 2, mi) ||
      t[16] != ':' || !Digits(t, 17, 2, s))
    return false;
  // Second 60 admits leap seconds; the sum below makes it the first second of the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return false;
  size_t at = 19;
  // Fractions of a second are read over and dropped.
  if (at < t.size() && t[at] == '.') {
    ++at;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at;
  }
  // A time without a zone counts as UTC. The offset is subtracted: 12:00:00+02:00 has offset 7200
  // and gives 10:00:00 UTC.
  int offset = 0;
  if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
    int oh, om;
    if (!Digits(t, at + 1, 2, oh) || at + 3 >= t.size() || t[at + 3] != ':' || !Digits(t, at + 4, 2, om))
      return false;
    offset = (oh * 60 + om) * 60 * (t[at] == '-' ? -1 : 1);
    at += 6;
  } else if (at < t.size() && t[at] == 'Z') {
    ++at;
  }
  // Anything left after the zone refuses the text.
  if (at != t.size()) return false;
  seconds = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 +
            mi * 60 + s - offset;
  return true;
}

}  // namespace gpx
