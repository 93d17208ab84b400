#include "uiengine/fonts/ArabicShaping.h"

#include <algorithm>
#include <iterator>

namespace {

struct Forms {
  char16_t letter;
  char16_t final_;
  char16_t initial;
  char16_t medial;
  char16_t isolated;
};

constexpr Forms kForms[] = {
    {0x0630, 0xFEAC, 0xFEAB, 0xFEAC, 0xFEAB}, {0x062F, 0xFEAA, 0xFEA9, 0xFEAA, 0xFEA9},
    {0x062C, 0xFE9E, 0xFE9F, 0xFEA0, 0xFE9D}, {0x062D, 0xFEA2, 0xFEA3, 0xFEA4, 0xFEA1},
    {0x062E, 0xFEA6, 0xFEA7, 0xFEA8, 0xFEA5}, {0x0647, 0xFEEA, 0xFEEB, 0xFEEC, 0xFEE9},
    {0x0639, 0xFECA, 0xFECB, 0xFECC, 0xFEC9}, {0x063A, 0xFECE, 0xFECF, 0xFED0, 0xFECD},
    {0x0641, 0xFED2, 0xFED3, 0xFED4, 0xFED1}, {0x0642, 0xFED6, 0xFED7, 0xFED8, 0xFED5},
    {0x062B, 0xFE9A, 0xFE9B, 0xFE9C, 0xFE99}, {0x0635, 0xFEBA, 0xFEBB, 0xFEBC, 0xFEB9},
    {0x0636, 0xFEBE, 0xFEBF, 0xFEC0, 0xFEBD}, {0x0637, 0xFEC2, 0xFEC3, 0xFEC4, 0xFEC1},
    {0x0643, 0xFEDA, 0xFEDB, 0xFEDC, 0xFED9}, {0x0645, 0xFEE2, 0xFEE3, 0xFEE4, 0xFEE1},
    {0x0646, 0xFEE6, 0xFEE7, 0xFEE8, 0xFEE5}, {0x062A, 0xFE96, 0xFE97, 0xFE98, 0xFE95},
    {0x0627, 0xFE8E, 0xFE8D, 0xFE8E, 0xFE8D}, {0x0644, 0xFEDE, 0xFEDF, 0xFEE0, 0xFEDD},
    {0x0628, 0xFE90, 0xFE91, 0xFE92, 0xFE8F}, {0x064A, 0xFEF2, 0xFEF3, 0xFEF4, 0xFEF1},
    {0x0633, 0xFEB2, 0xFEB3, 0xFEB4, 0xFEB1}, {0x0634, 0xFEB6, 0xFEB7, 0xFEB8, 0xFEB5},
    {0x0638, 0xFEC6, 0xFEC7, 0xFEC8, 0xFEC5}, {0x0632, 0xFEB0, 0xFEAF, 0xFEB0, 0xFEAF},
    {0x0648, 0xFEEE, 0xFEED, 0xFEEE, 0xFEED}, {0x0629, 0xFE94, 0xFE93, 0xFE93, 0xFE93},
    {0x0649, 0xFEF0, 0xFBE8, 0xFBE9, 0xFEEF}, {0x0631, 0xFEAE, 0xFEAD, 0xFEAE, 0xFEAD},
    {0x0624, 0xFE86, 0xFE85, 0xFE86, 0xFE85}, {0x0621, 0xFE80, 0xFE80, 0xFE80, 0xFE80},
    {0x0626, 0xFE8A, 0xFE8B, 0xFE8C, 0xFE89}, {0x0623, 0xFE84, 0xFE83, 0xFE84, 0xFE83},
    {0x0622, 0xFE82, 0xFE81, 0xFE82, 0xFE81}, {0x0625, 0xFE88, 0xFE87, 0xFE88, 0xFE87},
};

// Yeh with hamza, alef maksura and tatweel join on both sides too.
constexpr char16_t kDualJoining[] = {0x062C, 0x062D, 0x062E, 0x0647, 0x0639, 0x063A, 0x0641, 0x0642, 0x062B,
                                     0x0635, 0x0636, 0x0637, 0x0643, 0x0645, 0x0646, 0x062A, 0x0644, 0x0628,
                                     0x064A, 0x0633, 0x0634, 0x0638, 0x0626, 0x0649, 0x0640};
constexpr char16_t kRightJoining[] = {0x0627, 0x0623, 0x0625, 0x0622, 0x062F, 0x0630,
                                      0x0631, 0x0632, 0x0648, 0x0624, 0x0629};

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

template <size_t N>
bool In(const char16_t (&set)[N], char16_t unit) {
  return std::find(std::begin(set), std::end(set), unit) != std::end(set);
}

// Harakat and the superscript alef: marks that joins pass through.
bool IsTransparent(char16_t unit) {
  return (unit >= 0x064B && unit <= 0x0652) || unit == 0x0670;
}

const Forms* FormsOf(char16_t unit) {
  if (unit < 0x0621 || unit > 0x064A) return nullptr;
  for (const Forms& f : kForms)
    if (f.letter == unit) return &f;
  return nullptr;
}

const LamAlef* LamAlefOf(char16_t alef) {
  for (const LamAlef& l : kLamAlefs)
    if (l.alef == alef) return &l;
  return nullptr;
}

// The index of the nearest unit from i on, in the direction of step, that is not a mark;
// -1 or the size when there is none.
long Neighbour(const std::u16string& text, long i, long step) {
  while (i >= 0 && i < long(text.size()) && IsTransparent(text[size_t(i)])) i += step;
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
    const Forms* forms = FormsOf(plain[i]);
    if (forms == nullptr) {
      shaped += plain[i];
      continue;
    }
    char16_t previous = At(plain, Neighbour(plain, long(i) - 1, -1));
    char16_t next = At(plain, Neighbour(plain, long(i) + 1, 1));
    bool before = In(kDualJoining, previous);
    bool after = In(kDualJoining, next) || In(kRightJoining, next);
    char16_t form = before && after ? forms->medial
                    : before        ? forms->final_
                    : after         ? forms->initial
                                    : forms->isolated;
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
