// Arabic shaping of decoded UTF-8 text: letters take their isolated, final, initial or
// medial presentation form by whether their neighbours join them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "base/CodePage.h"

namespace {

struct Forms {
  char16_t letter;
  char16_t isolated, final, initial, medial;
};

// Presentation Forms-B, except the initial and medial forms of U+0649 (Forms-A).
constexpr Forms kForms[] = {
    {0x0621, 0xFE80, 0xFE80, 0xFE80, 0xFE80}, {0x0622, 0xFE81, 0xFE82, 0xFE81, 0xFE82},
    {0x0623, 0xFE83, 0xFE84, 0xFE83, 0xFE84}, {0x0624, 0xFE85, 0xFE86, 0xFE85, 0xFE86},
    {0x0625, 0xFE87, 0xFE88, 0xFE87, 0xFE88}, {0x0626, 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},
    {0x0627, 0xFE8D, 0xFE8E, 0xFE8D, 0xFE8E}, {0x0628, 0xFE8F, 0xFE90, 0xFE91, 0xFE92},
    {0x0629, 0xFE93, 0xFE94, 0xFE93, 0xFE93}, {0x062A, 0xFE95, 0xFE96, 0xFE97, 0xFE98},
    {0x062B, 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}, {0x062C, 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}, {0x062E, 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},
    {0x062F, 0xFEA9, 0xFEAA, 0xFEA9, 0xFEAA}, {0x0630, 0xFEAB, 0xFEAC, 0xFEAB, 0xFEAC},
    {0x0631, 0xFEAD, 0xFEAE, 0xFEAD, 0xFEAE}, {0x0632, 0xFEAF, 0xFEB0, 0xFEAF, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}, {0x0634, 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}, {0x0636, 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}, {0x0638, 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},
    {0x0639, 0xFEC9, 0xFECA, 0xFECB, 0xFECC}, {0x063A, 0xFECD, 0xFECE, 0xFECF, 0xFED0},
    {0x0641, 0xFED1, 0xFED2, 0xFED3, 0xFED4}, {0x0642, 0xFED5, 0xFED6, 0xFED7, 0xFED8},
    {0x0643, 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}, {0x0644, 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},
    {0x0645, 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}, {0x0646, 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},
    {0x0647, 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}, {0x0648, 0xFEED, 0xFEEE, 0xFEED, 0xFEEE},
    {0x0649, 0xFEEF, 0xFEF0, 0xFBE8, 0xFBE9}, {0x064A, 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},
};

const Forms* FormsOf(char16_t unit) {
  if (unit < 0x0621 || unit > 0x064A) return nullptr;  // most text: no search at all
  auto it = std::lower_bound(std::begin(kForms), std::end(kForms), unit,
                             [](const Forms& f, char16_t u) { return f.letter < u; });
  return it != std::end(kForms) && it->letter == unit ? it : nullptr;
}

// Yeh with hamza, alef maksura and tatweel join on both sides too.
constexpr char16_t kDualJoining[] = {0x062C, 0x062D, 0x062E, 0x0647, 0x0639, 0x063A, 0x0641, 0x0642, 0x062B,
                                     0x0635, 0x0636, 0x0637, 0x0643, 0x0645, 0x0646, 0x062A, 0x0644, 0x0628,
                                     0x064A, 0x0633, 0x0634, 0x0638, 0x0626, 0x0649, 0x0640};
constexpr char16_t kRightJoining[] = {0x0627, 0x0623, 0x0625, 0x0622, 0x062F, 0x0630,
                                      0x0631, 0x0632, 0x0648, 0x0624, 0x0629};

enum Joining : uint8_t { kJoinsNot, kJoinsRight, kJoinsDual };
constexpr char16_t kFirstLetter = 0x0621, kLastLetter = 0x064A;

// How each unit of U+0621-U+064A joins, from the two sets above.
constexpr auto kJoining = [] {
  std::array<Joining, kLastLetter - kFirstLetter + 1> joining{};
  for (char16_t u : kDualJoining) joining[u - kFirstLetter] = kJoinsDual;
  for (char16_t u : kRightJoining) joining[u - kFirstLetter] = kJoinsRight;
  return joining;
}();

// Harakat (U+064B-U+0652) and the superscript alef sit over or under a letter and leave the
// joins of the letters around them alone.
bool Transparent(char16_t unit) {
  return (unit >= 0x064B && unit <= 0x0652) || unit == 0x0670;
}

Joining JoiningOf(char16_t unit) {
  return unit >= kFirstLetter && unit <= kLastLetter ? kJoining[unit - kFirstLetter] : kJoinsNot;
}

}  // namespace

bool IsArabicTransparent(char16_t unit) {
  return Transparent(unit);
}

bool IsArabicDualJoining(char16_t unit) {
  return JoiningOf(unit) == kJoinsDual;
}

bool IsArabicRightJoining(char16_t unit) {
  return JoiningOf(unit) == kJoinsRight;
}

void ArabicNormalizePresentationForms(char16_t* units, int count) {
  // Every form U+FE80-U+FEF4 appears in the forms table, so the table read backwards
  // is their compatibility decomposition.
  static const auto kLetterOf = [] {
    std::array<char16_t, 0xFEF5 - 0xFE80> letterOf{};
    for (const Forms& f : kForms)
      for (char16_t form : {f.isolated, f.final, f.initial, f.medial})
        if (form >= 0xFE80 && form <= 0xFEF4) letterOf[form - 0xFE80] = f.letter;
    return letterOf;
  }();
  for (int i = 0; i < count; ++i) {
    char16_t u = units[i];
    if (u >= 0xFE80 && u <= 0xFEF4)
      units[i] = kLetterOf[u - 0xFE80];
    else if (u == 0xFBE8 || u == 0xFBE9)
      units[i] = 0x0649;
  }
}

char16_t ArabicContextualForm(char16_t unit, bool joinsBefore, bool joinsAfter) {
  const Forms* forms = FormsOf(unit);
  if (!forms) return unit;
  return joinsBefore && joinsAfter ? forms->medial
         : joinsBefore             ? forms->final
         : joinsAfter              ? forms->initial
                                   : forms->isolated;
}

void ArabicShapeContextual(char16_t* units, int count) {
  char16_t before = 0;  // the nearest unit before that is not a mark, as it was before shaping
  for (int i = 0; i < count; ++i) {
    char16_t unit = units[i];
    if (Transparent(unit)) continue;
    if (FormsOf(unit)) {
      int next = i + 1;
      while (next < count && Transparent(units[next])) ++next;
      bool joinsBefore = JoiningOf(before) == kJoinsDual;
      bool joinsAfter = next < count && JoiningOf(units[next]) != kJoinsNot;
      units[i] = ArabicContextualForm(unit, joinsBefore, joinsAfter);
    }
    before = unit;
  }
}
