/*
 * Turns the rule elements of one chosen theme into three lists and answers questions from them
 * while a skin loads. Load empties the lists, picks the theme and passes its rule elements,
 * inherited ones first, through AddRule. ApplyImageRules and ReplaceColor walk their lists in that
 * order, so the position of a rule affects the result, while GetStockColor is a plain lookup by
 * name. MergeThemes edits XML trees and not the lists, so its additions count only if it runs
 * before Load.
 */
#include "uiengine/Theme.h"

#include <algorithm>
#include <cstring>

#include "uiengine/ImageFilter.h"
#include "uiengine/SkinPath.h"
#include "uiengine/Xml.h"

namespace {

// A node without the attribute is compared as an empty name, which keeps a null pointer away from
// strcmp.
bool NameIs(TPDAUIEngineXml* node, const CDString& name) {
  const char* value = node->FindAttribute("name");
  return std::strcmp(value ? value : "", name.c_str()) == 0;
}

// A pattern as rules store it: lower case, every "*" removed.
DString Pattern(const DString& written) {
  DString pattern(written);
  // A star in the middle joins its two sides: "Btn_*_On" is stored as "btn__on", one run of text
  // to look for.
  pattern.Sustituye("*", "", false);
  pattern.A_Minusculas(true);
  return pattern;
}

TColorIG DecodeColor(TPDAUIEngineXml* node, const char* attribute) {
  TColorIG color;
  // The temporary string lives until the end of this statement, so its c_str() stays valid while
  // it is decoded.
  color.DecodeFromString(node->GetAttribute(attribute, "").c_str());
  return color;
}

// The missing value stands in for an absent word; a word that is there goes through atoi whatever
// it holds.
int Number(Vector<DString>& words, int index, int missing) {
  return index < words.count ? words[index].atoi() : missing;
}

// One operation of a filter list ("name,n1,n2,..."); null for an unknown name.
TPDAUIEngineImageFilter* CreateFilter(Vector<DString>& words) {
  // Needs at least one word, which ParseFilters ensures by skipping operations whose split answers
  // zero. Names are compared with their case, unlike image patterns.
  const char* name = words[0].c_str();
  int a = Number(words, 1, 0);
  int b = Number(words, 2, 0);
  int c = Number(words, 3, 0);
  int d = Number(words, 4, -1);
  // Out-of-range percentages are pulled to the nearest limit, so opacity(150) acts as
  // opacity(100).
  if (std::strcmp(name, "opacity") == 0) return new TPDAUIEngineImageFilterOpacity(std::clamp(a, 0, 100));
  if (std::strcmp(name, "brightnesscontrast") == 0)
    return new TPDAUIEngineImageFilterBrightnessContrast(std::clamp(a, -100, 100), std::clamp(b, -100, 100));
  if (std::strcmp(name, "grayscale") == 0) return new TPDAUIEngineImageFilterGrayscale();
  if (std::strcmp(name, "flipH") == 0) return new TPDAUIEngineImageFilterFlipH();
  if (std::strcmp(name, "invert") == 0) return new TPDAUIEngineImageFilterInvert();
  if (std::strcmp(name, "hsl") == 0) return new TPDAUIEngineImageFilterHSL(a, b, c);
  if (std::strcmp(name, "fill") == 0) return new TPDAUIEngineImageFilterFill(a, b, c, d);
  return nullptr;
}

// Brings call notation into one comma form before splitting: "opacity(50); hsl(10,20,30)" becomes
// "opacity,50;hsl,10,20,30", which is cut at the semicolons and then at the commas.
void ParseFilters(const DString& written, VectorP<TPDAUIEngineImageFilter>& filters) {
  DString list(written);
  list.Sustituye('(', ',');
  list.Sustituye(')', ' ');
  // Also removes the blanks that replaced the closing brackets one line earlier.
  list.Sustituye(" ", "", false);
  Vector<DString> operations(5, 5);
  list.Separa_En_Palabras(";", operations, -1, false, list.GetCodepage());
  for (int i = 0; i < operations.count; ++i) {
    Vector<DString> words(5, 5);
    if (!operations[i].Separa_En_Palabras(",", words, -1, false, list.GetCodepage())) continue;
    // An unknown name drops that operation alone; the rest of the list still applies.
    if (TPDAUIEngineImageFilter* filter = CreateFilter(words)) filters.Inserta(filter);
  }
}

}  // namespace

TPDAUIEngineTheme::TThemeRuleImage::TThemeRuleImage() : filters(5, 5, true) {}

// Defined here because deleting the owned filters needs their complete type, which the header only
// declares.
TPDAUIEngineTheme::TThemeRuleImage::~TThemeRuleImage() = default;

TPDAUIEngineTheme::TPDAUIEngineTheme()
    : declinedImages(10, 10), imageRules(25, 10, true), colorRules(25, 10, true), stockColors(25, 10, true) {}

TPDAUIEngineTheme::~TPDAUIEngineTheme() = default;

bool TPDAUIEngineTheme::Load(TPDAUIEngineXml* themes, DString& name, const DString& fallback) {
  // The lists are emptied before the null test, so loading without themes also drops the old
  // rules. declinedImages is left as it is.
  imageRules.Vacia(true);
  colorRules.Vacia(true);
  stockColors.Vacia(true);
  if (!themes || themes->children.count == 0) return true;

  VectorP<TPDAUIEngineXml>& list = themes->children;
  // The search doesn't stop at a hit, so the last of several themes with the same name is taken.
  auto named = [&](const CDString& wanted) {
    TPDAUIEngineXml* last = nullptr;
    for (int i = 0; i < list.count; ++i)
      if (NameIs(list.slots[i], wanted)) last = list.slots[i];
    return last;
  };
  // Tries the requested name, then the fallback, then the first element's own name. One of them
  // matches, so the lookup on the next line finds a theme.
  if (!named(name)) name = named(fallback) ? DString(fallback) : list.slots[0]->GetAttribute("name", "");
  TPDAUIEngineXml* theme = named(name);

  // Not owning: the collected nodes still belong to the themes tree.
  VectorP<TPDAUIEngineXml> collected(25, 25, false);
  DString inherited = theme->GetAttribute("inheritRulesFromTheme", "");
  // Inheritance goes one level deep; the inherited theme's own inheritRulesFromTheme isn't
  // followed.
  for (int i = 0; i < list.count; ++i)
    if (NameIs(list.slots[i], inherited)) list.slots[i]->FindChildren("themerule", collected);
  // Own rules follow the inherited ones, so an own stock colour overwrites an inherited one, but
  // an inherited rule with break can end a walk before the own rules are reached.
  theme->FindChildren("themerule", collected);
  for (int i = 0; i < collected.count; ++i) AddRule(collected.slots[i]);
  return true;
}

void TPDAUIEngineTheme::AddRule(TPDAUIEngineXml* node) {
  DString type = node->GetAttribute("type", "");
  if (type.Strcmp("image") == 0) {
    auto* rule = new TThemeRuleImage();
    DString image = node->GetAttribute("image", "");
    // Has to look at the attribute as written, since Pattern removes the stars.
    rule->exact = image.strchr('*') < 0;
    rule->pattern = Pattern(image);
    rule->break_ = node->GetAttributeBool("break", false);
    ParseFilters(node->GetAttribute("filters", ""), rule->filters);
    imageRules.Inserta(rule);
  } else if (type.Strcmp("color") == 0) {
    auto* rule = new TThemeRuleColor();
    rule->pagePattern = Pattern(node->GetAttribute("page", ""));
    rule->color = DecodeColor(node, "color");
    rule->replacement = DecodeColor(node, "replaceby");
    rule->break_ = node->GetAttributeBool("break", false);
    colorRules.Inserta(rule);
  } else if (type.Strcmp("stockcolor") == 0) {
    DString stockName = node->GetAttribute("name", "");
    TColorIG color = DecodeColor(node, "color");
    // Keeps stock names unique: a later rule changes the colour in place instead of adding a
    // second entry, which GetStockColor would not reach.
    for (int i = 0; i < stockColors.count; ++i) {
      if (stockColors.slots[i]->name.Strcmp(stockName.c_str()) == 0) {
        stockColors.slots[i]->color = color;
        return;
      }
    }
    auto* stock = new TThemeStockColor();
    stock->name = stockName;
    stock->color = color;
    stockColors.Inserta(stock);
  }
}

void TPDAUIEngineTheme::MergeThemes(TPDAUIEngineXml* target, TPDAUIEngineXml* source) {
  if (!target || !source) return;
  for (int s = 0; s < source->children.count; ++s) {
    TPDAUIEngineXml* from = source->children.slots[s];
    if (std::strcmp(from->tag.c_str(), "theme") != 0) continue;
    DString name = from->GetAttribute("name", "");
    TPDAUIEngineXml* into = nullptr;
    for (int t = 0; t < target->children.count; ++t)
      if (NameIs(target->children.slots[t], name)) into = target->children.slots[t];
    // A theme new to the target takes over these three attributes; one that already exists keeps
    // its own.
    if (!into) {
      into = new TPDAUIEngineXml();
      into->tag = "theme";
      for (const char* attribute : {"name", "inheritRulesFromTheme", "title"})
        if (const char* value = from->FindAttribute(attribute)) into->SetAttribute(attribute, value);
      into->parent = target;
      target->children.Inserta(into);
    }
    for (int i = 0; i < from->children.count; ++i) {
      TPDAUIEngineXml* rule = from->children.slots[i];
      auto* copy = new TPDAUIEngineXml();
      copy->tag = rule->tag;
      for (int a = 0; a < rule->attributes.count; ++a) copy->attributes.Inserta(rule->attributes.slots[a]);
      copy->parent = into;
      // Inserting at i puts the source's rules, in their order, before the target's: a, b merged
      // into x, y gives a, b, x, y. The target's stock colours therefore come later and win.
      into->children.Inserta(copy, i);
    }
  }
}

bool TPDAUIEngineTheme::ApplyImageRules(const DString& imageName, TDibIG* image) {
  DString name(imageName);
  name.A_Minusculas(true);
  int landscape = name.strstr("landscape");
  // Lets a landscape variant share its base image's rules: "back_landscape.png" is matched as
  // "back_", without the ending.
  if (landscape >= 0) name = name.SubString(0, landscape);
  // Runs before the image is touched, so a declined image reaches the second theme unfiltered and
  // not premultiplied.
  for (int i = 0; i < declinedImages.count; ++i)
    if (TextContains(*declinedImages.slots[i], name.c_str())) return false;

  // The conversion happens once, and only if a filter really runs.
  bool prepared = false;
  for (int r = 0; r < imageRules.count; ++r) {
    TThemeRuleImage* rule = imageRules.slots[r];
    if (!TextContains(name, rule->pattern.c_str())) continue;
    if (rule->exact && name.Strcmp(rule->pattern.c_str()) != 0) continue;
    for (int f = 0; f < rule->filters.count; ++f) {
      if (!prepared) ConvertImageForFiltering(image);
      prepared = true;
      rule->filters.slots[f]->Apply(image);
    }
    if (rule->break_) break;
  }
  // Done even when no rule matched, and after the filters, which therefore work on colours not yet
  // premultiplied here.
  PremultiplyImage(image);
  return true;
}

// Later rules see the colour already replaced: with red to green followed by green to blue, red
// ends up blue unless the first rule breaks.
bool TPDAUIEngineTheme::ReplaceColor(const DString& pageName, TColorIG& color) {
  for (int r = 0; r < colorRules.count; ++r) {
    TThemeRuleColor* rule = colorRules.slots[r];
    if (!TextContains(pageName, rule->pagePattern.c_str())) continue;
    if (rule->color != color) continue;
    color = rule->replacement;
    if (rule->break_) break;
  }
  return true;
}

// When the name is unknown, color keeps the caller's value.
bool TPDAUIEngineTheme::GetStockColor(const DString& name, TColorIG& color) {
  for (int i = 0; i < stockColors.count; ++i) {
    if (stockColors.slots[i]->name.Strcmp(name.c_str()) == 0) {
      color = stockColors.slots[i]->color;
      return true;
    }
  }
  return false;
}
