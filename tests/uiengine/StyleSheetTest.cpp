// Style rules: how a sheet is cut into rules, their weights and order, how they match a
// page tree, and which declaration wins on a node.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "uiengine/SkinSettings.h"
#include "uiengine/StyleSheet.h"
#include "uiengine/Xml.h"

namespace {

// Parses style sheets and small pages from text, applies one to the other and reads the resulting
// attributes. Page builds the tree, Styled runs the whole path of Parse, Apply and lookup by id,
// and other tests look straight into the parsed rules. Orientation is no argument of these calls
// but reaches them through the global skin settings, which LandscapeSetting swaps for the length
// of a block.
std::unique_ptr<TPDAUIEngineXml> Page(const std::string& text) {
  auto root = std::make_unique<TPDAUIEngineXml>();
  std::string buffer = text;
  EXPECT_TRUE(root->Parse(buffer.data()));
  return root;
}

// The node whose "id" attribute is id, depth first.
TPDAUIEngineXml* ById(TPDAUIEngineXml* node, const char* id) {
  // Nodes without an id are passed over, but their children are still searched.
  const char* value = node->FindAttribute("id");
  if (value && std::strcmp(value, id) == 0) return node;
  for (int i = 0; i < node->children.count; ++i)
    if (TPDAUIEngineXml* found = ById(node->children[i], id)) return found;
  return nullptr;
}

// Two different texts keep a missing attribute apart from a wrong id in the test itself.
std::string Attr(TPDAUIEngineXml* root, const char* id, const char* name) {
  TPDAUIEngineXml* node = ById(root, id);
  return node ? node->GetAttribute(name, "<none>").c_str() : "<no node>";
}

// Applies the sheet to the page and answers the attribute of one node.
std::string Styled(const char* sheetText, const std::string& page, const char* id, const char* name) {
  TPDAUIEngineStyleSheet sheet;
  sheet.Parse(sheetText);
  auto root = Page(page);
  sheet.Apply(root.get());
  return Attr(root.get(), id, name);
}

// Puts settings of its own behind the global pointer while it lives. The pointer leads into this
// object, so the object must outlive each Apply that relies on it.
class LandscapeSetting {
 public:
  explicit LandscapeSetting(bool landscape) : saved_(TPDAUIEngineSkinSettings::Current) {
    settings_.landscape = landscape;
    TPDAUIEngineSkinSettings::Current = &settings_;
  }
  // Runs before settings_ is destroyed, so the global never points to dead settings.
  ~LandscapeSetting() { TPDAUIEngineSkinSettings::Current = saved_; }

 private:
  TPDAUIEngineSkinSettings settings_;
  TPDAUIEngineSkinSettings* saved_;
};

// An id weighs 100, a class 10, and a tag or Landscape 1. The tag's 1 is also counted for
// ".title", which has none, so it weighs 11 like "label.title". After "#" a dot belongs to the id:
// "#ok.big" is one id of weight 100.
TEST(StyleSheet, SelectorWeights) {
  struct Case {
    const char* selector;
    int specificity;
    const char* tag;
    const char* class_;
    const char* id;
    bool landscape;
  } cases[] = {
      {"#ok", 100, "", "", "ok", false},
      {"Label#ok", 101, "label", "", "ok", false},
      {"label.title#ok", 111, "label", "title", "ok", false},
      {".title", 11, "", "title", "", false},
      {"label.title", 11, "label", "title", "", false},
      {"label", 1, "label", "", "", false},
      {"label:Landscape", 2, "label", "", "", true},
      {"#ok.big", 100, "", "", "ok.big", false},
  };
  for (const Case& c : cases) {
    TPDAUIEngineStyleSheet sheet;
    sheet.Parse((std::string(c.selector) + " { x: 1 }").c_str());
    ASSERT_EQ(sheet.rules.count, 1) << c.selector;
    const TPDAUIEngineStyleSheet::Rule& rule = *sheet.rules[0];
    EXPECT_EQ(rule.specificity, c.specificity) << c.selector;
    ASSERT_EQ(rule.count, 1);
    EXPECT_STREQ(rule[0].tag.c_str(), c.tag) << c.selector;
    EXPECT_STREQ(rule[0].class_.c_str(), c.class_) << c.selector;
    EXPECT_STREQ(rule[0].id.c_str(), c.id) << c.selector;
    EXPECT_EQ(rule[0].landscape, c.landscape) << c.selector;
    EXPECT_STREQ(rule.declarations.c_str(), "x: 1");
  }
  TPDAUIEngineStyleSheet sheet;
  // The items of a descendant selector stay in one rule and their weights add up: 1 + 1 + 1 = 3.
  sheet.Parse("page box label { a: 1 }");
  EXPECT_EQ(sheet.rules[0]->specificity, 3);
  EXPECT_EQ(sheet.rules[0]->count, 3);
}

// In a comma list the first part keeps the place of its line and the others are appended after the
// last line. So "d.e" gets 5 and sorts behind ".b", which has the same weight 11 but place 1.
TEST(StyleSheet, RulesSortedBySpecificityThenLine) {
  TPDAUIEngineStyleSheet sheet;
  sheet.Parse("#a { } .b { }\nc { } a, d.e { } c { }");
  // Lines: #a 0, .b 1, c 2, a 3, c 4, d.e appended as 5.
  std::string order;
  for (int i = 0; i < sheet.rules.count; ++i) {
    order += std::to_string(sheet.rules[i]->specificity) + "/" + std::to_string(sheet.rules[i]->order) + " ";
  }
  EXPECT_EQ(order, "1/2 1/3 1/4 11/1 11/5 100/0 ");
}

// An unclosed comment swallows the rest of the sheet. Text without a selector before the brace, or
// without braces, yields no rule.
TEST(StyleSheet, Comments) {
  struct Case {
    const char* text;
    int rules;
  } cases[] = {
      {"/* only */ /* comments */", 0},
      {"a { x: 1 } /* b { x: 2 } */ c { x: 3 }", 2},
      {"a { x: 1 } /* unclosed b { x: 2 }", 1},
      {"a { x: 1 } /*/ b { x: 2 }", 2},        // "/*/" is a whole comment
      {"a { x: 1 } //**/* b { x: 2 } */", 1},  // removal joins '/' and '*' into a new one
      {"", 0},
      {"{ x: 1 }", 0},
      {"a b", 0},
  };
  for (const Case& c : cases) {
    TPDAUIEngineStyleSheet sheet;
    sheet.Parse(c.text);
    EXPECT_EQ(sheet.rules.count, c.rules) << c.text;
  }
}

TEST(StyleSheet, DeclarationsAndFileAttributes) {
  const std::string page = "<page><label id=\"plain\"/><label id=\"own\" fontSize=\"9\"/></page>";
  // The value is all the text after the colon, so the space in front of 12 is part of it; most
  // expected values below start with a space for this reason.
  EXPECT_EQ(Styled("label { fontSize: 12; }", page, "plain", "fontSize"), " 12");
  // An attribute written in the page wins over the sheet unless the declaration is marked
  // important, as in the next line.
  EXPECT_EQ(Styled("label { fontSize: 12; }", page, "own", "fontSize"), "9");
  EXPECT_EQ(Styled("label { fontSize: 12 !important; }", page, "own", "fontSize"), " 12");
  EXPECT_EQ(Styled("label { fontSize:12!important }", page, "own", "fontSize"), "12");
  // Once important, later rules may set the attribute too.
  EXPECT_EQ(Styled("label { fontSize: 1 !important } #own { fontSize: 2 }", page, "own", "fontSize"), " 2");
  // The space before the colon stays in the attribute's name, hence the lookup of "width ".
  EXPECT_EQ(Styled("label { width : 10 }", page, "plain", "width "), " 10");
  // Empty pieces and pieces without a colon are skipped, and the declarations after them still
  // count.
  EXPECT_EQ(Styled("label { ; nocolon; a:1;; b: 2 }", page, "plain", "b"), " 2");
}

// Rules run from the lowest weight to the highest, and the last one to set a value wins. ".title"
// and "label.title" both weigh 11, so between them the later line decides.
TEST(StyleSheet, MostSpecificThenLatestWins) {
  const std::string page =
      "<page><label id=\"t\" class=\"title\"/><label id=\"two\" class=\"title big\"/></page>";
  struct Case {
    const char* sheet;
    const char* id;
    const char* expected;
  } cases[] = {
      {"label { c: 1 } label { c: 2 }", "t", " 2"},
      {".title { c: 1 } label { c: 2 }", "t", " 1"},
      {"label.title { c: 1 } .title { c: 2 }", "t", " 2"},
      {".title { c: 2 } label.title { c: 1 }", "t", " 1"},
      {"#t { c: 1 } label.title { c: 2 }", "t", " 1"},
      {"a, label { c: 1 } label { c: 2 }", "t", " 1"},  // the split part comes after every line
      {".title { c: 1 }", "two", "<none>"},             // class is the whole attribute
      {".big { c: 1 }", "two", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Styled(c.sheet, page, c.id, "c"), c.expected) << c.sheet;
}

TEST(StyleSheet, IdClassAndAncestorMatching) {
  // The frame between box and label shows that an ancestor need not be the direct parent.
  const std::string page =
      "<page id=\"p\"><box id=\"b1\"><frame><label id=\"deep\"/></frame></box>"
      "<label id=\"top\"/><label id=\"ok\"/><label id=\"ok.big\"/></page>";
  struct Case {
    const char* sheet;
    const char* id;
    const char* expected;
  } cases[] = {
      {"#ok { c: 1 }", "ok", " 1"},
      {"#ok { c: 1 }", "ok.big", "<none>"},
      {"#ok.big { c: 1 }", "ok.big", " 1"},
      {"#ok.big { c: 1 }", "ok", "<none>"},
      {"box label { c: 1 }", "deep", " 1"},
      {"box label { c: 1 }", "top", "<none>"},
      {"page box label { c: 1 }", "deep", " 1"},
      {"box page label { c: 1 }", "deep", "<none>"},
      {"LABEL { c: 1 }", "top", " 1"},  // selector tags are lower-cased
      {"#p label { c: 1 }", "deep", " 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Styled(c.sheet, page, c.id, "c"), c.expected) << c.sheet;
}

// Rules are matched in their order against the node as the rules before left it: a
// declaration that gives the node a class or an id brings in the rules that ask for it.
TEST(StyleSheet, DeclarationsGivingAClassOrAnIdMatchLaterRules) {
  // The first label starts without a class, the second with one from the page. The sheets write
  // class:big without a space, since a space would become part of the value.
  const std::string page = "<page><label id=\"l\"/><label id=\"m\" class=\"big\"/></page>";
  struct Case {
    const char* sheet;
    const char* id;
    const char* expected;
  } cases[] = {
      {"label { class:big } .big { c: 1 }", "l", " 1"},
      {"label { class:big } label.big { c: 1 }", "l", " 1"},
      {"label { id:n !important } #n { c: 1 }", "l", " 1"},
      {"label { class:small } label.big { c: 1 }", "m", " 1"},  // the file's class stays
      {"label { class:small !important } label.big { c: 1 }", "m", "<none>"},
      {"label.big { class:small !important } label.small { c: 1 }", "m", " 1"},
      {"label.small { c: 1 } label.big { class:small !important }", "m", "<none>"},
      {":Landscape { c: 1 } label { c: 2 }", "l", " 2"},
  };
  for (const Case& c : cases) {
    TPDAUIEngineStyleSheet sheet;
    sheet.Parse(c.sheet);
    auto root = Page(page);
    sheet.Apply(root.get());
    // The node is taken by position, because a declaration may replace the very id by which it
    // could be found.
    TPDAUIEngineXml* node = root->children[c.id[0] == 'l' ? 0 : 1];
    EXPECT_EQ(std::string(node->GetAttribute("c", "<none>").c_str()), c.expected) << c.sheet;
  }
}

// In landscape the item weighs 2 against 1 for the plain label, so it wins although it is written
// first; in portrait it does not match at all.
TEST(StyleSheet, LandscapeItems) {
  const char* sheet = "label:Landscape { c: 1 } label { c: 2 }";
  const std::string page = "<page><label id=\"l\"/></page>";
  {
    LandscapeSetting portrait(false);
    EXPECT_EQ(Styled(sheet, page, "l", "c"), " 2");
  }
  {
    LandscapeSetting landscape(true);
    EXPECT_EQ(Styled(sheet, page, "l", "c"), " 1");
  }
}

// A second Parse starts from an empty list instead of adding to the first sheet, so joined sheets
// have to be passed as one text.
TEST(StyleSheet, ParseReplacesRules) {
  TPDAUIEngineStyleSheet sheet;
  sheet.Parse("a { x: 1 } b { x: 2 }");
  sheet.Parse("c { x: 3 }");
  ASSERT_EQ(sheet.rules.count, 1);
  EXPECT_STREQ((*sheet.rules[0])[0].tag.c_str(), "c");
}

}  // namespace
