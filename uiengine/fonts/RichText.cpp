/*
 * Turns the backslash tags of rich text into TRichTag values and works out what size and image
 * tags ask for. ReadRichTag finds where a tag ends, and Classify compares its body with whole
 * names first and with prefixes second. ApplyFontSizeTag and ResolveRichImage then interpret the
 * value that was split off. Nothing is kept between calls, so a caller only has to go on at the
 * tag's `next`.
 */
#include "uiengine/fonts/RichText.h"

#include <cstring>

#include "base/Vector.h"
#include "platform/engine/DibIG.h"
#include "uiengine/fonts/FontManager.h"

namespace {

// Values of sizes and colours are read from their first 50 characters only.
constexpr int kValueLimit = 50;
// Markup comes from outside: sizes beyond these would only overflow the pixel arithmetic.
constexpr int kLargestFontSize = 1000;
constexpr int kLargestImageSide = 4096;

// Limits both directions: 5000 becomes 4096 and -5000 becomes -4096, while smaller negative values
// pass unchanged.
int Bounded(int value) {
  return value < -kLargestImageSide  ? -kLargestImageSide
         : value > kLargestImageSide ? kLargestImageSide
                                     : value;
}

struct NamedTag {
  const char* name;
  TRichTag::Kind kind;
};

// Compared with the whole body, before the prefixes: "color:reset" also begins with "color:" and
// would otherwise be taken for a colour value.
constexpr NamedTag kPlainTags[] = {
    {"b", TRichTag::kBold},
    {"-b", TRichTag::kBoldOff},
    {"i", TRichTag::kItalic},
    {"-i", TRichTag::kItalicOff},
    {"u", TRichTag::kUnderline},
    {"-u", TRichTag::kUnderlineOff},
    {"fontsize:reset", TRichTag::kFontSizeReset},
    {"left", TRichTag::kLeft},
    {"right", TRichTag::kRight},
    {"center", TRichTag::kCenter},
    {"justify", TRichTag::kJustify},
    {"color:reset", TRichTag::kColorReset},
    {"bgcolor:reset", TRichTag::kBgColorReset},
};

struct PrefixTag {
  const char* prefix;
  TRichTag::Kind kind;
  bool limited;
};

// Image values are not cut, since they hold a name and up to five more fields.
constexpr PrefixTag kValueTags[] = {
    {"fontsize:", TRichTag::kFontSize, true},
    {"image:", TRichTag::kImage, false},
    {"color:", TRichTag::kColor, true},
    {"bgcolor:", TRichTag::kBgColor, true},
};

void Classify(TRichTag& tag, const std::string& body) {
  if (body == "n" || body == "t") {
    tag.kind = TRichTag::kChar;
    tag.unit = body == "n" ? u'\n' : u'\t';
    return;
  }
  for (const NamedTag& named : kPlainTags) {
    if (body == named.name) {
      tag.kind = named.kind;
      return;
    }
  }
  for (const PrefixTag& p : kValueTags) {
    size_t length = std::strlen(p.prefix);
    if (body.compare(0, length, p.prefix) == 0) {
      std::string value = body.substr(length);
      if (p.limited && value.size() > kValueLimit) value.resize(kValueLimit);
      tag.kind = p.kind;
      tag.value = value.c_str();
      return;
    }
  }
  tag.kind = TRichTag::kOther;
}

}  // namespace

// text[at] must be the backslash. For "\\b;" at 0 the ';' is at 2, the body is "b" and `next` is
// 3. A doubled backslash is tested first, so it needs no ';'.
TRichTag ReadRichTag(const std::u16string& text, size_t at) {
  TRichTag tag;
  if (at + 1 < text.size() && text[at + 1] == u'\\') {
    tag.kind = TRichTag::kChar;
    tag.unit = u'\\';
    tag.next = at + 2;
    return tag;
  }
  size_t end = text.find(u';', at + 1);
  if (end == std::u16string::npos) {
    tag.kind = TRichTag::kChar;
    tag.unit = u'\\';
    tag.next = at + 1;
    return tag;
  }
  // Tag characters are read as 8-bit characters.
  std::string body;
  body.reserve(end - at - 1);
  for (size_t i = at + 1; i < end; i++) body += static_cast<char>(text[i] & 0xFF);
  Classify(tag, body);
  tag.next = end + 1;
  return tag;
}

bool StartsWithRichTextMarker(const DString& text) {
  // The marker needs no special handling later: its body matches no known tag, so it is read as
  // kOther and draws nothing.
  return text.strstr("\\orvarichtext;") == 0;
}

int ApplyFontSizeTag(int size, const TRichTag& tag, int descriptorSize) {
  if (tag.kind == TRichTag::kFontSizeReset) return descriptorSize >= 1 ? descriptorSize : size;
  if (tag.kind != TRichTag::kFontSize) return size;
  // A signed value counts its characters, not its digits: "+10" raises the size by 3.
  int result;
  char first = tag.value[0];
  if (first == '+') {
    result = size + tag.value.Length();
  } else if (first == '-') {
    result = size - tag.value.Length();
  } else {
    result = tag.value.atoi();
  }
  // A result outside 1 to 1000 leaves the size alone: "-100" has four characters, so from size 3
  // it would give -1, and 3 stays.
  return result > 0 && result <= kLargestFontSize ? result : size;
}

bool ResolveRichImage(const TRichTag& tag, const TPDAUIEngineImageCallback& callback, TRichImage& out) {
  Vector<DString> fields(6, 6);
  tag.value.Separa_En_Palabras("|", fields, 0, true, tag.value.GetCodepage());
  if (fields.count == 0) return false;
  TDibIG* image = callback.GetImage(fields[0]);
  if (image == nullptr) return false;
  // A field that is absent counts as 0, and 0 selects the default. "a.png|64|32|left" gives a
  // floating image of 64 by 32 with margins 10 and 5; a margin of 0 cannot be asked for.
  auto number = [&](int index) { return index < fields.count ? Bounded(fields[index].atoi()) : 0; };
  out.image = image;
  out.width = number(1) != 0 ? number(1) : Bounded(image->Width());
  out.height = number(2) != 0 ? number(2) : Bounded(image->AbsHeight());
  out.floating = fields.count > 3 && fields[3].Strcmp("left") == 0;
  out.horizontalMargin = number(4) != 0 ? number(4) : 10;
  out.verticalMargin = number(5) != 0 ? number(5) : 5;
  return true;
}
