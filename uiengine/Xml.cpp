/*
 * Builds a tree of elements from a text buffer, then serves lookups, merging and writing on that
 * tree. Parse first blanks out comments and declarations, so the recursion between ParseNode and
 * ParseContent doesn't have to know them. A position is handed down and back through that
 * recursion, and one shared tooDeep flag ends it at all levels at once. Attributes live as single
 * "name=value" strings searched from the front, so the first of two equal names is the one found.
 */
#include "uiengine/Xml.h"

#include <cstring>

#include "uiengine/Saturate.h"

namespace {

// A DString holding n bytes of p.
DString Bytes(const char* p, int n) {
  DString s;
  if (n <= 0) return s;
  s.Reserva(n + 1, false);
  std::memcpy(s.data(), p, size_t(n));
  s.data()[n] = 0;
  return s;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSpaceOrTab(char c) {
  return c == ' ' || c == '\t';
}

// Whether the text at `at` begins with `word`.
bool HasAt(const char* text, int length, int at, const char* word) {
  int n = int(std::strlen(word));
  // The length test comes first and keeps memcmp inside the buffer.
  return at + n <= length && std::memcmp(text + at, word, size_t(n)) == 0;
}

// The position just past the first `closer` at or after `from`, or the end.
int PastCloser(const char* text, int length, int from, const char* closer) {
  for (int i = from; i < length; ++i)
    if (HasAt(text, length, i, closer)) return i + int(std::strlen(closer));
  // An unclosed comment or declaration thus runs to the end of the text.
  return length;
}

// Overwrites comments ("<!--" to "-->"), processing instructions ("<?" to "?>") and other
// declarations ("<!" to ">") with blanks, and tabs everywhere.
void BlankDeclarationsAndTabs(char* text, int length) {
  for (int i = 0; i < length; ++i) {
    if (text[i] == '\t') text[i] = ' ';
    // i stands on the character after the '<', so the construct begins at i - 1.
    if (i == 0 || text[i - 1] != '<' || (text[i] != '!' && text[i] != '?')) continue;
    int end = text[i] == '?'                  ? PastCloser(text, length, i + 1, "?>")
              : HasAt(text, length, i, "!--") ? PastCloser(text, length, i + 3, "-->")
                                              : PastCloser(text, length, i + 1, ">");
    // Overwriting instead of cutting keeps the length and the positions of everything behind it.
    std::memset(text + i - 1, ' ', size_t(end - (i - 1)));
    // The loop's own increment then lands on end, the first character not blanked.
    i = end - 1;
  }
}

// Other entities stay as written. Attribute values come through here; text runs are stored as
// read.
void DecodeEntities(DString& value) {
  if (value.strchr('&') < 0) return;
  value.Sustituye("&lt;", "<", false);
  value.Sustituye("&gt;", ">", false);
}

// The entry "name=value" of the attribute list whose name is `name`, or null.
const DString* FindEntry(const Vector<DString>& attributes, const char* name) {
  size_t n = std::strlen(name);
  for (int i = 0; i < attributes.count; ++i) {
    const DString* entry = attributes.slots[i];
    const char* s = entry->c_str();
    // The test for '=' keeps "color" from matching an entry such as "colorkey=1". Reading s[n] is
    // within bounds because the n characters before it have matched.
    if (std::strncmp(s, name, n) == 0 && s[n] == '=') return entry;
  }
  return nullptr;
}

// Appends "name=value" to the attribute list, built in one string and moved into the list:
// a skin page holds thousands of attributes.
void AddAttribute(Vector<DString>& attributes, const char* name, int nameLength, const char* value,
                  int valueLength) {
  DString decoded;
  // Most of the work is skipped for values without '&', which are copied straight from the parse
  // buffer.
  if (std::memchr(value, '&', size_t(valueLength)) != nullptr) {
    decoded = Bytes(value, valueLength);
    DecodeEntities(decoded);
    // value now points into decoded, which has to stay alive until the copy below.
    value = decoded.c_str();
    valueLength = decoded.Length();
  }
  DString entry;
  // Two extra bytes hold the '=' and the terminator: "width" and "10" need 5 + 2 + 2 = 9.
  entry.Reserva(nameLength + valueLength + 2, false);
  char* out = entry.data();
  std::memcpy(out, name, size_t(nameLength));
  out[nameLength] = '=';
  std::memcpy(out + nameLength + 1, value, size_t(valueLength));
  out[nameLength + 1 + valueLength] = 0;
  // Crece raises the count by one and the new last slot receives the finished string. Equal names
  // aren't looked for, so duplicates are kept.
  attributes.Crece(1);
  attributes.slots[attributes.count - 1] = new DString(std::move(entry));
}

void Indent(DString& out, int depth) {
  for (int i = 0; i < depth; ++i) out << "    ";
}

}  // namespace

// The lists take room at their first entry: text runs and most elements have no children.
TPDAUIEngineXml::TPDAUIEngineXml() : attributes(0, 10), children(0, 10, true), parent(nullptr) {}

TPDAUIEngineXml::~TPDAUIEngineXml() = default;

bool TPDAUIEngineXml::Parse(char* text) {
  if (!text) return false;
  int length = int(std::strlen(text));
  BlankDeclarationsAndTabs(text, length);
  // Whatever stands before the first '<' is skipped.
  const char* first = static_cast<const char*>(std::memchr(text, '<', size_t(length)));
  if (!first) return false;
  int position = int(first - text);
  bool tooDeep = false;
  // The flag is tested as well because an element with a too deep descendant still answers true:
  // ParseContent leaves its loop and reports success.
  return ParseNode(text, &position, length, 0, &tooDeep) && !tooDeep;
}

// Unlike Parse, this does no blanking of comments or tabs. depth is the nesting already reached by
// the caller, so the limit goes on counting from there.
bool TPDAUIEngineXml::ParseElement(char* text, int* position, int length, int depth) {
  bool tooDeep = false;
  return ParseNode(text, position, length, depth, &tooDeep) && !tooDeep;
}

bool TPDAUIEngineXml::ParseNode(char* text, int* position, int length, int depth, bool* tooDeep) {
  int p = *position;
  if (p >= length || text[p] != '<') return false;
  // Moving the position to the end leaves the levels above nothing more to read.
  if (depth > kMaxDepth) {
    *tooDeep = true;
    *position = length;
    return false;
  }
  ++p;
  int start = p;
  while (p < length && !IsBlank(text[p]) && text[p] != '/' && text[p] != '>') ++p;
  // The name ends at a blank, '/' or '>', so a tag closed directly after its name needs no blank.
  tag = Bytes(text + start, p - start);
  p = ParseAttributes(text, p, length);

  while (p < length && text[p] != '>') ++p;
  // An element closed by "/>" has no content. A start tag cut off by the end of the text goes on
  // to ParseContent, which finds nothing and accepts it.
  if (p < length && text[p - 1] == '/') {
    *position = p;
    return true;
  }
  if (!ParseContent(text, &p, length, depth, tooDeep)) {
    *position = p;
    return false;
  }
  *position = p;
  // Has to wait until the content is complete, since a later child would rule out folding.
  FoldSoleText();
  return true;
}

// Reads attributes from p until '>', '/' or the end; answers the position reached.
int TPDAUIEngineXml::ParseAttributes(char* text, int p, int length) {
  while (p < length && text[p] != '>' && text[p] != '/') {
    while (p < length && IsBlank(text[p])) ++p;
    if (p >= length || text[p] == '>' || text[p] == '/') break;

    // The name runs up to the '=', blanks included, and is trimmed afterwards. For width = "10"
    // that leaves "width"; then the '=', the blank and the quote are skipped and the value is 10.
    int nameStart = p;
    while (p < length && text[p] != '=' && text[p] != '>' && !(text[p] == '/' && p > nameStart)) ++p;
    int nameEnd = p;
    while (nameStart < nameEnd && IsSpaceOrTab(text[nameStart])) ++nameStart;
    while (nameEnd > nameStart && IsSpaceOrTab(text[nameEnd - 1])) --nameEnd;

    if (p < length) ++p;  // the character that ended the name
    while (p < length && (text[p] == ' ' || text[p] == '\r' || text[p] == '\n')) ++p;
    if (p < length) ++p;  // taken as the opening quote, whatever it is

    // Only a double quote ends the value, so '>' and '/' may appear inside it.
    int valueStart = p;
    while (p < length && text[p] != '"') ++p;
    AddAttribute(attributes, text + nameStart, nameEnd - nameStart, text + valueStart, p - valueStart);
    if (p < length) ++p;  // the closing quote
  }
  return p;
}

// Reads the content after the '>' at *p. On return *p is the '>' of the end tag, or the
// end of the buffer. False when the end tag names another element.
bool TPDAUIEngineXml::ParseContent(char* text, int* position, int length, int depth, bool* tooDeep) {
  int p = *position + 1;
  while (p < length) {
    // Three cases follow: an end tag finishes this element, another '<' starts a child, and the
    // rest is text.
    if (text[p] == '<' && p + 1 < length && text[p + 1] == '/') {
      int nameStart = p + 2;
      p = nameStart;
      while (p < length && text[p] != '>') ++p;
      *position = p;
      int nameEnd = p;
      while (nameEnd > nameStart && IsBlank(text[nameEnd - 1])) --nameEnd;
      // Comparing the lengths too keeps "</bo>" from closing "box"; blanks before the '>' have
      // been trimmed.
      return int(std::strlen(tag.c_str())) == nameEnd - nameStart &&
             std::strncmp(tag.c_str(), text + nameStart, size_t(nameEnd - nameStart)) == 0;
    }
    if (text[p] == '<') {
      auto* child = new TPDAUIEngineXml();
      int childEnd = p;
      if (child->ParseNode(text, &childEnd, length, depth + 1, tooDeep)) {
        child->parent = this;
        children.Inserta(child);
        // childEnd is the child's final '>', so reading goes on one character later.
        p = childEnd + 1;
      } else {
        // A child with a wrong end tag is dropped with all it had collected, and its parent
        // continues where the child stopped.
        delete child;
        p = childEnd;
      }
      if (*tooDeep) break;
      continue;
    }
    // Runs of blanks alone make no node, so indentation between elements leaves no trace. A
    // visible run keeps its surrounding blanks.
    int runStart = p;
    bool visible = false;
    while (p < length && text[p] != '<') visible |= !IsBlank(text[p++]);
    if (visible) {
      auto* run = new TPDAUIEngineXml();
      run->tag = "#text";
      run->text = Bytes(text + runStart, p - runStart);
      run->parent = this;
      children.Inserta(run);
    }
  }
  *position = length;
  // A missing end tag is accepted: the end of the buffer closes the elements still open.
  return true;
}

// An element holding nothing but text keeps it in its own text member and has no children. With
// mixed content the "#text" children stay, so their order among the elements survives.
void TPDAUIEngineXml::FoldSoleText() {
  if (children.count != 1) return;
  TPDAUIEngineXml* only = children.slots[0];
  if (std::strcmp(only->tag.c_str(), "#text") != 0) return;
  // The copy must come before the child is removed.
  text = only->text;
  children.Elimina(0);
}

const char* TPDAUIEngineXml::FindAttribute(const char* name) const {
  const DString* entry = FindEntry(attributes, name);
  // Skips the name and the '=': for "width=10" the answer points at "10", inside the stored entry.
  return entry ? entry->c_str() + std::strlen(name) + 1 : nullptr;
}

// The default covers a missing attribute only; one present but empty gives an empty string. The
// number and bool readers take their default in both cases.
DString TPDAUIEngineXml::GetAttribute(const char* name, const char* defaultValue) {
  const char* value = FindAttribute(name);
  return DString(value ? value : defaultValue);
}

int TPDAUIEngineXml::GetAttributeInt(const char* name, int defaultValue, float scale) {
  const char* value = FindAttribute(name);
  if (!value) value = "";
  // The default is scaled too: with default 40 and scale 25, a missing attribute gives 1000.
  float product = *value ? float(DString(value).atoi()) * scale : float(defaultValue) * scale;
  // A huge value or scale saturates instead of overflowing the conversion.
  return SaturatedInt(product);
}

float TPDAUIEngineXml::GetAttributeFloat(const char* name, float defaultValue) {
  const char* value = FindAttribute(name);
  if (!value || !*value) return defaultValue;
  return float(DString(value).atof(false));
}

bool TPDAUIEngineXml::GetAttributeBool(const char* name, bool defaultValue) {
  const char* value = FindAttribute(name);
  if (!value || !*value) return defaultValue;
  // Other spellings, such as "1" or "TRUE", count as false and not as the default.
  return std::strcmp(value, "True") == 0 || std::strcmp(value, "true") == 0;
}

void TPDAUIEngineXml::SetAttribute(const char* name, const char* value) {
  size_t n = std::strlen(name);
  for (int i = 0; i < attributes.count; ++i) {
    const char* s = attributes.slots[i]->c_str();
    if (std::strncmp(s, name, n) == 0 && s[n] == '=') {
      // The old entry goes before value is read, so value must not point into it, as a result of
      // FindAttribute for the same name would.
      attributes.Elimina(i);
      break;
    }
  }
  DString entry(name);
  entry << "=" << value;
  attributes.Inserta(&entry);
}

void TPDAUIEngineXml::GetAttributeNames(Vector<DString>& names) {
  for (int i = 0; i < attributes.count; ++i) {
    const DString& entry = *attributes.slots[i];
    int equals = entry.strchr('=');
    DString name = equals < 0 ? entry : entry.SubString(0, equals);
    names.Inserta(&name);
  }
}

TPDAUIEngineXml* TPDAUIEngineXml::FindChild(const char* childTag) {
  for (int i = 0; i < children.count; ++i)
    if (std::strcmp(children.slots[i]->tag.c_str(), childTag) == 0) return children.slots[i];
  return nullptr;
}

// Appends to the list and looks at direct children only. The nodes stay owned by this element, so
// the list should be a non-owning one.
void TPDAUIEngineXml::FindChildren(const char* childTag, VectorP<TPDAUIEngineXml>& list) {
  for (int i = 0; i < children.count; ++i)
    if (std::strcmp(children.slots[i]->tag.c_str(), childTag) == 0) list.Inserta(children.slots[i]);
}

// Depth first in document order: a match is listed before the matches inside it.
void TPDAUIEngineXml::FindAllChildren(const char* childTag, VectorP<TPDAUIEngineXml>& list) {
  for (int i = 0; i < children.count; ++i) {
    TPDAUIEngineXml* child = children.slots[i];
    if (std::strcmp(child->tag.c_str(), childTag) == 0) list.Inserta(child);
    child->FindAllChildren(childTag, list);
  }
}

DString TPDAUIEngineXml::GetChildAttribute(const char* childTag, const char* name, const char* defaultValue) {
  TPDAUIEngineXml* child = FindChild(childTag);
  return child ? child->GetAttribute(name, defaultValue) : DString(defaultValue);
}

// Attributes of other replace those of the same name here, while its children are always appended
// as copies, without looking for an existing child of the same tag.
void TPDAUIEngineXml::MergeFrom(TPDAUIEngineXml* other) {
  if (!other) return;
  int attributeCount = other->attributes.count;
  for (int i = 0; i < attributeCount; ++i) {
    const DString& entry = *other->attributes.slots[i];
    int equals = entry.strchr('=');
    if (equals < 0) continue;
    SetAttribute(entry.SubString(0, equals).c_str(), entry.c_str() + equals + 1);
  }
  // The count is taken before the loop, so children added during it aren't visited.
  int childCount = other->children.count;
  for (int i = 0; i < childCount; ++i) {
    auto* copy = new TPDAUIEngineXml();
    copy->tag = other->children.slots[i]->tag;
    copy->MergeFrom(other->children.slots[i]);
    copy->parent = this;
    children.Inserta(copy);
  }
}

DString TPDAUIEngineXml::ToText(int depth) {
  DString out;
  Indent(out, depth);
  out << "<" << tag;
  Vector<DString> names(10, 10);
  GetAttributeNames(names);
  for (int i = 0; i < names.count; ++i) {
    const char* name = names.slots[i]->c_str();
    out << " " << name << "=\"" << GetAttribute(name, "") << "\"";
  }
  // Children take precedence over text; an element with neither is written in the short "/>" form.
  if (children.count > 0) {
    out << ">\n";
    for (int i = 0; i < children.count; ++i) out << children.slots[i]->ToText(depth + 1);
    Indent(out, depth);
    out << "</" << tag << ">\n";
  } else if (text.Length() > 0) {
    out << ">\n";
    Indent(out, depth + 1);
    out << text << "\n";
    Indent(out, depth);
    out << "</" << tag << ">\n";
  } else {
    out << "/>\n";
  }
  return out;
}
