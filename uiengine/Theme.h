// One selected colour theme of the skin: image rules that run image filters over every
// image the skin loads, colour rules applied while elements load, and named stock colours.
#pragma once

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"

class TDibIG;
class TPDAUIEngineImageFilter;
class TPDAUIEngineXml;

class TPDAUIEngineTheme {
 public:
  class TThemeRuleImage {
   public:
    TThemeRuleImage();
    ~TThemeRuleImage();
    DString pattern;                           // lower case, every "*" removed
    bool break_ = false;                       // stop after this rule
    bool exact = false;                        // the pattern as written had no "*"
    VectorP<TPDAUIEngineImageFilter> filters;  // owning, applied in order
  };

  class TThemeRuleColor {
   public:
    DString pagePattern;  // lower case, every "*" removed; empty = every page
    TColorIG color;
    TColorIG replacement;
    bool break_ = false;
  };

  class TThemeStockColor {
   public:
    DString name;
    TColorIG color;
  };

  TPDAUIEngineTheme();
  ~TPDAUIEngineTheme();
  TPDAUIEngineTheme(const TPDAUIEngineTheme&) = delete;
  TPDAUIEngineTheme& operator=(const TPDAUIEngineTheme&) = delete;

  // Selects a theme of the "themes" element (or none) and rebuilds the rules from it; the
  // name is replaced by the theme actually chosen.
  bool Load(TPDAUIEngineXml* themes, DString& name, const DString& fallback);
  static void MergeThemes(TPDAUIEngineXml* target, TPDAUIEngineXml* source);
  // False when this theme leaves the image to the second theme.
  bool ApplyImageRules(const DString& imageName, TDibIG* image);
  bool ReplaceColor(const DString& pageName, TColorIG& color);
  bool GetStockColor(const DString& name, TColorIG& color);

  Vector<DString> declinedImages;
  VectorP<TThemeRuleImage> imageRules;    // owning
  VectorP<TThemeRuleColor> colorRules;    // owning
  VectorP<TThemeStockColor> stockColors;  // owning

 private:
  void AddRule(TPDAUIEngineXml* themeRule);
};
