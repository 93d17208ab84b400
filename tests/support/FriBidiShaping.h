// FriBidi as an independent peer for Arabic shaping tests: the text shaped right to left
// into presentation forms, optionally with the lam-alef ligatures; a ligature takes the
// place of its lam, and the text keeps its length by blanks at the end, as our shapers do.
#pragma once

#include <fribidi.h>

#include <string>
#include <vector>

namespace testing_support {

inline std::u16string FriBidiShape(const std::u16string& text, bool ligatures) {
  const FriBidiStrIndex n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> units(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiArabicProp> joining(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 1);
  fribidi_get_bidi_types(units.data(), n, types.data());
  fribidi_get_joining_types(units.data(), n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  FriBidiFlags flags = FRIBIDI_FLAG_SHAPE_ARAB_PRES | (ligatures ? FRIBIDI_FLAG_SHAPE_ARAB_LIGA : 0);
  fribidi_shape(flags, levels.data(), n, joining.data(), units.data());
  std::u16string shaped;
  for (FriBidiChar u : units) {
    // FriBidi leaves the hamza, which never joins, as a letter; ours give it its one form.
    if (u == 0x0621) u = 0xFE80;
    if (u != FRIBIDI_CHAR_FILL) shaped += static_cast<char16_t>(u);
  }
  shaped.resize(text.size(), u' ');
  return shaped;
}

// Words of the Arabic letters the shapers know, bare and vowelled, with yeh with hamza,
// alef maksura, tatweel and every lam-alef at the start and in the middle of words.
inline const std::vector<std::u16string>& ArabicWords() {
  static const std::vector<std::u16string> words = {
      u"\u0628\u064E\u0628",                                // beh fatha beh
      u"\u0643\u0650\u062A\u064E\u0627\u0628",              // kitab, vowelled
      u"\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F",  // muhammad, vowelled
      u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0627\u0644\u0644\u0651\u064E\u0647\u0650",
      u"\u0633\u0644\u0627\u0645",              // lam-alef mid-word
      u"\u0644\u0627",                          // lam-alef alone
      u"\u0627\u0644\u0622\u0646",              // lam-alef with madda
      u"\u0627\u0644\u0623\u0645\u064A\u0631",  // lam-alef with hamza above
      u"\u0625\u0633\u0644\u0627\u0645",        // hamza below at the start, lam-alef mid-word
      u"\u0633\u0644\u0623\u0644\u0625",        // hamza lam-alefs mid-word
      u"\u0645\u0644\u0622",                    // madda lam-alef at the end
      u"\u0644\u0650\u0627",                    // a mark between lam and alef
      u"\u0625\u0644\u0649",
      u"\u0639\u0644\u0649",  // alef maksura at the end
      u"\u0649\u0628",
      u"\u0628\u0649\u0628",  // alef maksura joining on
      u"\u0628\u0626\u0631",
      u"\u0626\u0628",  // yeh with hamza
      u"\u0628\u0640\u0628",
      u"\u0640\u0628\u0640",  // tatweel
      u"\u062C\u0632\u0621",
      u"\u0633\u0624\u0627\u0644",                           // hamza, waw with hamza
      u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645",  // two words
      u"\u0634\u064E\u0645\u0652\u0633\u064C",
      u"\u0641\u0650\u064A\u0670",                 // more marks
      u"\u0645\u062F\u0631\u0633\u0629 A \u0628",  // teh marbuta, Latin between
  };
  return words;
}

}  // namespace testing_support
