#include "uiengine/fonts/ArabicShaping.h"

#include "base/CodePage.h"

namespace {

constexpr char16_t kLam = 0x0644;
constexpr char16_t kLamInitial = 0xFEDF;

// Lam with a following alef becomes one ligature: isolated after a lam that begins its
// join, final after one that continues it.
struct LamAlef {
  char16_t alef;
  char16_t isolated;
  char16_t final_;
};
constexpr LamAlef kLamAlefs[] = {
    {0x0627, 0xFEFB, 0xFEFC},  // alef
    {0x0622, 0xFEF5, 0xFEF6},  // with madda
    {0x0623, 0xFEF7, 0xFEF8},  // with hamza above
    {0x0625, 0xFEF9, 0xFEFA},  // with hamza below
};

const LamAlef* LamAlefOf(char16_t alef) {
  for (const LamAlef& l : kLamAlefs)
    if (l.alef == alef) return &l;
  return nullptr;
}

// The index of the nearest unit from i on, in the direction of step, that is not a mark;
// -1 or the size when there is none.
long Neighbour(const std::u16string& text, long i, long step) {
  while (i >= 0 && i < long(text.size()) && IsArabicTransparent(text[size_t(i)])) i += step;
  return i;
}

char16_t At(const std::u16string& text, long i) {
  return i >= 0 && i < long(text.size()) ? text[size_t(i)] : 0;
}

}  // namespace

void ShapeArabicText(std::u16string& text) {
  const std::u16string plain = text;
  const size_t n = plain.size();
  std::u16string shaped;
  shaped.reserve(n);
  for (size_t i = 0; i < n; i++) {
    char16_t previous = At(plain, Neighbour(plain, long(i) - 1, -1));
    char16_t next = At(plain, Neighbour(plain, long(i) + 1, 1));
    bool before = IsArabicDualJoining(previous);
    bool after = IsArabicDualJoining(next) || IsArabicRightJoining(next);
    char16_t form = ArabicContextualForm(plain[i], before, after);
    const LamAlef* ligature = i + 1 < n && plain[i] == kLam ? LamAlefOf(plain[i + 1]) : nullptr;
    if (ligature != nullptr) {
      shaped += form == kLamInitial ? ligature->isolated : ligature->final_;
      i++;
      continue;
    }
    shaped += form;
  }
  shaped.resize(n, u' ');
  text = shaped;
}
