/*
 * Writes places as text and reads them back: a heading line, then for each place a [place] line
 * followed by "key = value" lines. ReadPlaces feeds the lines with their numbers to Reader, which
 * hands the keys to SetKey and completes a place when the next begins or the file ends. The parse
 * helpers report bad input by throwing Refusal, which ReadPlaces catches and turns into text.
 * WritePlaces leaves out empty texts and negative numbers, and kTextKeys serves both directions so
 * that the keys agree.
 */
#include "platform/engine/world/PlacesFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace world {

namespace {

struct Refusal {
  int line;
  std::string what;
};

std::string Trim(const std::string& s) {
  // Dropping '\r' lets files with Windows line ends be read.
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

std::string Unescape(const std::string& s, int line) {
  std::string out, why;
  if (!UnescapeValue(s, out, why)) throw Refusal{line, why};
  return out;
}

int32_t ParseInt(const std::string& v, int line) {
  char* end = nullptr;
  long long n = std::strtoll(v.c_str(), &end, 10);
  // strtoll clamps a number too large for it, so the range test refuses that as well. *end catches
  // leftovers, as in "12a"; empty text leaves none and needs its own test.
  if (v.empty() || *end || n < INT32_MIN || n > INT32_MAX)
    throw Refusal{line, "\"" + v + "\" is not a whole number"};
  return int32_t(n);
}

// The words of a value, split at blanks. A value holds a few words, and a file a few
// thousand values: no stream (and its locale) per value.
std::vector<std::string> Words(const std::string& v) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = v.find_first_not_of(" \t\r\n\v\f", at)) != std::string::npos) {
    size_t end = std::min(v.find_first_of(" \t\r\n\v\f", at), v.size());
    words.push_back(v.substr(at, end - at));
    at = end;
  }
  return words;
}

// A decimal number written out whole: digits, sign, point and exponent only (no "inf",
// "nan" or hexadecimal).
bool ParseDecimal(const std::string& word, double& value) {
  if (word.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return !word.empty() && *end == '\0';
}

void ParseCoord(const std::string& v, int line, TGeoCode& place) {
  std::vector<std::string> words = Words(v);
  double lat = NAN, lon = NAN;
  // A value such as 1e999 passes ParseDecimal as infinity, so isfinite is needed besides the check
  // of its characters.
  if (words.size() != 2 || !ParseDecimal(words[0], lat) || !ParseDecimal(words[1], lon) ||
      !std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 180)
    throw Refusal{line, "\"" + v + "\" is not a coordinate"};
  place.SetCoord(TPuntoCoord(lat, lon));
}

void ParseRange(const std::string& v, int line, TGeoCode& place) {
  std::vector<std::string> words = Words(v);
  if (words.size() != 2) throw Refusal{line, "\"" + v + "\" is not a house-number range"};
  place.numeroDesde = ParseInt(words[0], line);
  place.numeroHasta = ParseInt(words[1], line);
}

struct TextKey {
  const char* key;
  DString TGeoCode::*member;
};
// A text key added here is both written and read; keys that hold numbers need their own branch in
// SetKey and in WritePlace.
const TextKey kTextKeys[] = {
    {"name", &TGeoCode::name},         {"area", &TGeoCode::area},          {"city", &TGeoCode::ciudad},
    {"citypart", &TGeoCode::barrio},   {"region", &TGeoCode::provincia},   {"postcode", &TGeoCode::codPostal},
    {"street", &TGeoCode::calle},      {"streetref", &TGeoCode::refCalle}, {"cross", &TGeoCode::cruce},
    {"point", &TGeoCode::nombrePunto}, {"country", &TGeoCode::pais}};

void SetKey(const std::string& key, const std::string& v, int line, TGeoCode& p) {
  for (const auto& t : kTextKeys)
    if (key == t.key) {
      p.*(t.member) = Unescape(v, line).c_str();
      return;
    }
  if (key == "kind")
    p.kind = ParseInt(v, line);
  else if (key == "coord")
    ParseCoord(v, line, p);
  else if (key == "citynumber")
    p.numCiudad = ParseInt(v, line);
  else if (key == "house")
    p.numero = ParseInt(v, line);
  else if (key == "range")
    ParseRange(v, line, p);
  else
    throw Refusal{line, "unknown key \"" + key + "\""};
}

class Reader {
 public:
  explicit Reader(std::vector<std::unique_ptr<TGeoCode>>& places) : places_(places) {}

  void Line(const std::string& raw, int line) {
    std::string text = Trim(raw);
    // The heading is tested before blank lines and comments are skipped, so nothing may stand
    // above it.
    if (line == 1) {
      if (text != "LUMTRA-PLACES 1") throw Refusal{line, "not a places file (LUMTRA-PLACES 1)"};
      return;
    }
    if (text.empty() || text[0] == '#') return;
    if (text == "[place]") {
      Finish();
      current_.reset(new TGeoCode());
      currentLine_ = line;
      hasKind_ = false;
      return;
    }
    // Splits at the first '=', so a value may hold more of them: "name = a=b" gives name the text
    // a=b.
    size_t eq = text.find('=');
    if (eq == std::string::npos) throw Refusal{line, "expected \"key = value\" or [place]"};
    if (!current_) throw Refusal{line, "a key before the first [place]"};
    std::string key = Trim(text.substr(0, eq));
    SetKey(key, Trim(text.substr(eq + 1)), line, *current_);
    hasKind_ = hasKind_ || key == "kind";
  }

  // Must run once more after the last line, or the last place would be lost. Moving current_ away
  // leaves it null, so a further call does nothing.
  void Finish() {
    if (!current_) return;
    if (!hasKind_) throw Refusal{currentLine_, "a place without kind"};
    places_.push_back(std::move(current_));
  }

 private:
  std::vector<std::unique_ptr<TGeoCode>>& places_;
  std::unique_ptr<TGeoCode> current_;
  int currentLine_ = 0;
  bool hasKind_ = false;
};

// Keeps a value on one line. It must stay the inverse of UnescapeValue, which refuses escapes it
// does not know.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

void WritePlace(const TGeoCode& p, std::string& out) {
  char number[64];
  out += "\n[place]\nkind = " + std::to_string(p.kind) + "\n";
  for (const auto& t : kTextKeys) {
    const DString& text = p.*(t.member);
    if (text.Length() > 0) out += std::string(t.key) + " = " + Escape(text.c_str()) + "\n";
  }
  if (p.TieneCoord()) {
    // Nine decimals of a degree are about a tenth of a millimetre on the ground.
    std::snprintf(number, sizeof number, "%.9f %.9f", p.coord.lat, p.coord.lon);
    out += std::string("coord = ") + number + "\n";
  }
  if (p.numCiudad >= 0) out += "citynumber = " + std::to_string(p.numCiudad) + "\n";
  if (p.numero >= 0) out += "house = " + std::to_string(p.numero) + "\n";
  // ParseRange wants two numbers, so one set end writes both: 5 and -1 give "range = 5 -1".
  if (p.numeroDesde >= 0 || p.numeroHasta >= 0)
    out += "range = " + std::to_string(p.numeroDesde) + " " + std::to_string(p.numeroHasta) + "\n";
}

}  // namespace

bool UnescapeValue(const std::string& s, std::string& out, std::string& why) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i == s.size()) {
      why = "a value ends in a lone backslash";
      return false;
    }
    if (s[i] == 'n')
      out += '\n';
    else if (s[i] == 't')
      out += '\t';
    else if (s[i] == '\\')
      out += '\\';
    else {
      why = std::string("unknown escape \\") + s[i];
      return false;
    }
  }
  return true;
}

std::string WritePlaces(const TListaGeoCodes& list) {
  std::string out = "LUMTRA-PLACES 1\n";
  for (int i = 0; i < list.count; ++i)
    if (list.slots[i] != nullptr) WritePlace(*list.slots[i], out);
  return out;
}

bool ReadPlaces(const std::string& bytes, TListaGeoCodes& list, std::string& error) {
  std::vector<std::unique_ptr<TGeoCode>> read;
  try {
    if (bytes.empty()) throw Refusal{1, "empty file"};
    // A zero byte would cut a text short where SetKey goes through c_str().
    if (bytes.find('\0') != std::string::npos) throw Refusal{1, "not a text file"};
    Reader reader(read);
    int line = 0;
    for (size_t at = 0; at < bytes.size();) {
      // A last line without a newline ends at the size; a file that ends in one yields no extra
      // empty line.
      size_t end = std::min(bytes.find('\n', at), bytes.size());
      reader.Line(bytes.substr(at, end - at), ++line);
      at = end + 1;
    }
    reader.Finish();
  } catch (const Refusal& r) {
    error = "line " + std::to_string(r.line) + ": " + r.what;
    return false;
  }
  // Reached only when the whole file was read, so a refused file leaves list as it was. release
  // gives up the raw pointers, which list holds from then on.
  list.Vacia();
  for (auto& place : read) list.Inserta(place.release());
  return true;
}

}  // namespace world
