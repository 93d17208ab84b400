// The skin XML reader: the tree it builds, its tolerance of malformed input without ever
// reading past the buffer, the scaled getters and the indented writer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "uiengine/Xml.h"

namespace {

// Parses a copy of the text held in a buffer of exactly its size, so that AddressSanitizer
// sees any read past the terminator.
struct Parsed {
  // Made before the constructor body runs, so the root exists even for a text that fails to parse;
  // ok tells the two apart.
  std::unique_ptr<TPDAUIEngineXml> root = std::make_unique<TPDAUIEngineXml>();
  bool ok = false;
  explicit Parsed(const std::string& text) {
    // Freed at the end of the constructor, so any pointer the tree kept into it would also show up
    // as a use after free. The extra byte holds the terminator that Parse relies on.
    std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
    ok = root->Parse(buffer.get());
  }
  // Gives access to the tree whether or not it parsed, so tests assert ok before they look inside.
  TPDAUIEngineXml* operator->() { return root.get(); }
};

// The fallback text makes an absent attribute differ from an empty one, which comes back as "".
std::string Attr(TPDAUIEngineXml* node, const char* name) {
  return node->GetAttribute(name, "<missing>").c_str();
}

// Lists direct children only, text nodes included, so a stray "#text" shows in a comparison.
std::vector<std::string> Tags(TPDAUIEngineXml* node) {
  std::vector<std::string> tags;
  for (int i = 0; i < node->children.count; ++i) tags.push_back(node->children[i]->tag.c_str());
  return tags;
}

// The byte order mark, the declaration and the comment must all be passed over before the root is
// found. The line breaks between elements leave no text nodes behind, so page has exactly two
// children.
TEST(Xml, ParsesElementsAttributesAndTexts) {
  Parsed doc(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- skin -->\n"
      "<page id=\"main\" width = \"240\">\n"
      "  <box class=\"bar\"><label>hello</label></box>\n"
      "  <button text=\"a &lt;b&gt; &amp; c\"/>\n"
      "</page>");
  ASSERT_TRUE(doc.ok);
  EXPECT_STREQ(doc->tag.c_str(), "page");
  EXPECT_EQ(Attr(doc.root.get(), "id"), "main");
  EXPECT_EQ(Attr(doc.root.get(), "width"), "240");
  EXPECT_EQ(Tags(doc.root.get()), (std::vector<std::string>{"box", "button"}));
  TPDAUIEngineXml* box = doc->children[0];
  EXPECT_EQ(box->parent, doc.root.get());
  EXPECT_STREQ(box->children[0]->text.c_str(), "hello");
  EXPECT_EQ(box->children[0]->children.count, 0);
  // Only &lt; and &gt; are decoded, and only in values.
  EXPECT_EQ(Attr(doc->children[1], "text"), "a <b> &amp; c");
  EXPECT_STREQ(doc->text.c_str(), "");
}

TEST(Xml, TextRunsFoldOnlyWhenAlone) {
  // Beside an element, text stays in "#text" children so that its place among them is kept, and
  // the parent's own text remains empty.
  Parsed mixed("<a>x<b/>y</a>");
  ASSERT_TRUE(mixed.ok);
  EXPECT_EQ(Tags(mixed.root.get()), (std::vector<std::string>{"#text", "b", "#text"}));
  EXPECT_STREQ(mixed->children[0]->text.c_str(), "x");
  EXPECT_STREQ(mixed->text.c_str(), "");

  // Runs made only of blanks are dropped, so b is the single child and there is no text to fold.
  Parsed sole("<a>\n   <b/>\n  </a>");
  ASSERT_TRUE(sole.ok);
  EXPECT_EQ(Tags(sole.root.get()), (std::vector<std::string>{"b"}));
  EXPECT_STREQ(sole->text.c_str(), "");

  Parsed text("<a> &lt;x\t</a>");
  ASSERT_TRUE(text.ok);
  EXPECT_STREQ(text->text.c_str(), " &lt;x ");  // kept whole, tab as blank, not decoded
}

// The tree in one line: tag, [attributes], {text without its surrounding blanks} and
// (children); "!" for a document that did not parse.
std::string Trimmed(const std::string& text) {
  // Tabs are not in the set because both readers turn them into blanks first. For "\n  tail " the
  // first kept index is 3 and the last 6, giving a length of 4. A text of blanks only has no first
  // index and must return before the subtraction.
  size_t first = text.find_first_not_of(" \r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \r\n") - first + 1);
}

// Recursive; empty parts leave out their brackets, so an element b with x="1" and text t prints as
// b[x=1]{t}. Attributes are stored as name=value strings and are printed as they are.
std::string Tree(TPDAUIEngineXml* node) {
  std::string out = node->tag.c_str();
  if (node->attributes.count > 0) {
    out += "[";
    for (int i = 0; i < node->attributes.count; ++i)
      out += (i ? "," : "") + std::string(node->attributes[i].c_str());
    out += "]";
  }
  if (node->text.Length() > 0) out += "{" + Trimmed(node->text.c_str()) + "}";
  if (node->children.count > 0) {
    out += "(";
    for (int i = 0; i < node->children.count; ++i) out += (i ? "," : "") + Tree(node->children[i]);
    out += ")";
  }
  return out;
}

// Parses and prints in one step. "!" cannot be mistaken for a tree, which starts with its root's
// tag.
std::string TreeOf(const std::string& text) {
  Parsed doc(text);
  return doc.ok ? Tree(doc.root.get()) : "!";
}

// What skin authors write: comments that hold markup or '>', declarations, attributes on
// the next line and end tags with blanks before their '>'.
TEST(Xml, ReadsCommentsLineBreaksAndEndTagsAsWritten) {
  // The name is printed when a case fails. In the case left open, the comment swallows everything
  // to the end of the buffer, which then closes a. In the last case "/ b" does not match b, so b
  // is dropped and the '>' of that end tag is read as text of a.
  struct Case {
    const char* name;
    const char* text;
    const char* tree;
  } cases[] = {
      {"comment holding an element", "<a><!-- <box/> --><b/></a>", "a(b)"},
      {"comment holding '>'", "<a><!-- x > y -->tail</a>", "a{tail}"},
      {"commented-out block",
       "<page>\n  <!--\n  <box id=\"old\">\n    <label/>\n  </box>\n  -->\n  <box id=\"new\"/>\n</page>",
       "page(box[id=new])"},
      {"dashes inside a comment", "<a><!-- a - b -- c --><b/></a>", "a(b)"},
      {"comment left open", "<a><b/><!-- open <c/>", "a(b)"},
      {"declaration with '>' in a value", "<?xml version=\"1.0\" note=\"a>b\"?><a x=\"1\"/>", "a[x=1]"},
      {"document type", "<!DOCTYPE page><page/>", "page"},
      {"comment before the root", "<!-- > --><a/>", "a"},
      {"attribute on the next line", "<a><b\n x=\"1\"/></a>", "a(b[x=1])"},
      {"attribute after CR LF", "<a><b\r\n   x=\"1\">t</b></a>", "a(b[x=1]{t})"},
      {"line break before '>'", "<a><b\n>t</b></a>", "a(b{t})"},
      {"blank before an end tag's '>'", "<a><b>t</b ></a  >", "a(b{t})"},
      {"line break in an end tag", "<a><b>t</b\n></a>", "a(b{t})"},
      {"blanks before an end tag's name still differ", "<a><b>t</ b></a>", "a{>}"},
  };
  for (const Case& c : cases) EXPECT_EQ(TreeOf(c.text), c.tree) << c.name;
}

// The reading as it was before comments, line breaks after tag names and blanks in end
// tags were read as written, kept here to show that the skin's own files read as they
// always have.
class EarlierReader {
 public:
  // Blanks out comments and declarations up to the first '>' and turns tabs into blanks, keeping
  // the length. With a comment "<!-- x > y -->" the blanking ends after x, so " y -->" is left as
  // text.
  explicit EarlierReader(std::string text) : t_(std::move(text)) {
    bool blanking = false;
    for (size_t i = 0; i < t_.size(); ++i) {
      // The test for i > 0 keeps the look back inside the string.
      if (!blanking && i > 0 && (t_[i] == '!' || t_[i] == '?') && t_[i - 1] == '<') {
        t_[i - 1] = ' ';
        blanking = true;
      }
      if (blanking) {
        // The character is tested before it is overwritten; in the other order the '>' would never
        // be seen and everything up to the end would be blanked.
        if (t_[i] == '>') blanking = false;
        t_[i] = ' ';
      }
      if (t_[i] == '\t') t_[i] = ' ';
    }
  }

  // Starts at the first '<' and ignores what stands before it. Gives "!" for a failure like
  // TreeOf, so the two results can be compared directly.
  std::string Tree() {
    size_t p = t_.find('<');
    Node root;
    return p != std::string::npos && Element(p, root) ? Dump(root) : "!";
  }

 private:
  struct Node {
    std::string tag, text;
    std::vector<std::string> attributes;
    std::vector<Node> children;
  };

  // Tabs need no test here because the constructor has already replaced them.
  static bool Blank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

  // The search goes on behind the inserted text, so a replacement is not scanned again and the
  // loop ends even if to contains from.
  static void Replace(std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }

  // Reads name and value pairs from p and returns the index of the '>' or '/' that stopped it, or
  // the end of the text. Every step forward is checked against end, as the text may break off
  // anywhere.
  size_t Attributes(size_t p, Node& n) {
    const size_t end = t_.size();
    while (p < end && t_[p] != '>' && t_[p] != '/') {
      while (p < end && Blank(t_[p])) ++p;
      if (p >= end || t_[p] == '>' || t_[p] == '/') break;
      size_t start = p;
      while (p < end && t_[p] != '=' && t_[p] != '>' && !(t_[p] == '/' && p > start)) ++p;
      std::string name = t_.substr(start, p - start);
      // Trims blanks before an equals sign, as in b = "x". For an empty name the second call gets
      // npos + 1, which is 0, and erases nothing.
      name.erase(0, name.find_first_not_of(' '));
      name.erase(name.find_last_not_of(' ') + 1);
      // Steps over the equals sign, then over blanks, then over one character taken as the opening
      // quote whatever it is. The value runs to the next double quote, so x='1' y="2" gives x the
      // value 1' y= .
      if (p < end) ++p;
      while (p < end && Blank(t_[p])) ++p;
      if (p < end) ++p;
      start = p;
      while (p < end && t_[p] != '"') ++p;
      std::string value = t_.substr(start, p - start);
      Replace(value, "&lt;", "<");
      Replace(value, "&gt;", ">");
      n.attributes.push_back(name + "=" + value);
      if (p < end) ++p;
    }
    return p;
  }

  // Expects position on a '<' and leaves it on the '>' that ends the element, or at the end of the
  // text. Returns false only when the end tag does not match; position is then on the '>' of that
  // end tag, and the caller goes on from there.
  bool Element(size_t& position, Node& n) {
    const size_t end = t_.size();
    size_t p = position + 1;
    size_t start = p;
    while (p < end && t_[p] != ' ' && t_[p] != '/' && t_[p] != '>') ++p;
    n.tag = t_.substr(start, p - start);
    p = Attributes(p, n);
    while (p < end && t_[p] != '>') ++p;
    position = p;
    // A slash just before the '>' closes the element at once, so there is no content to read.
    if (p < end && t_[p - 1] == '/') return true;
    for (++p; p < end;) {
      if (t_[p] == '<' && p + 1 < end && t_[p + 1] == '/') {
        size_t name = p + 2;
        for (p = name; p < end && t_[p] != '>';) ++p;
        position = p;
        // Compares everything between "</" and '>', so a blank or line break after the name counts
        // as a mismatch. The position is set before this, because the caller needs it on failure
        // too.
        if (t_.compare(name, p - name, n.tag) != 0) return false;
        break;
      }
      // A good child is kept and reading resumes behind its '>'. A bad one is dropped and reading
      // resumes on the '>' itself, which then begins a text run. Either way p moves forward, so
      // the loop ends.
      if (t_[p] == '<') {
        Node child;
        size_t at = p;
        if (Element(at, child)) {
          n.children.push_back(child);
          p = at + 1;
        } else {
          p = at;
        }
        continue;
      }
      size_t run = p;
      // Tracks whether the run holds anything but blanks; the loop steps p along in the same
      // expression. Only visible runs become nodes, but these keep their surrounding blanks.
      bool visible = false;
      while (p < end && t_[p] != '<') visible |= !Blank(t_[p++]);
      if (visible) n.children.push_back(Node{"#text", t_.substr(run, p - run), {}, {}});
    }
    // Running out of text closes all open elements and counts as success.
    if (p >= end) position = end;
    // Done after all content is read, since only then is it known that the text stands alone. The
    // text is copied out before clear destroys the node holding it.
    if (n.children.size() == 1 && n.children[0].tag == "#text") {
      n.text = n.children[0].text;
      n.children.clear();
    }
    return true;
  }

  // Must print in exactly the format of the free function Tree; any difference in brackets or
  // trimming would look like a difference between the readers.
  static std::string Dump(const Node& n) {
    std::string out = n.tag;
    for (size_t i = 0; i < n.attributes.size(); ++i) out += (i ? "," : "[") + n.attributes[i];
    if (!n.attributes.empty()) out += "]";
    if (!n.text.empty()) out += "{" + Trimmed(n.text) + "}";
    for (size_t i = 0; i < n.children.size(); ++i) out += (i ? "," : "(") + Dump(n.children[i]);
    if (!n.children.empty()) out += ")";
    return out;
  }

  std::string t_;
};

// Compares both readers on each skin file; the closing check uses a comment with '>' inside, where
// the earlier reader leaves a text node, to show that the comparison can fail. Only the folder
// itself is listed, not folders below it.
TEST(Xml, TheSkinsOwnFilesReadAsTheyAlwaysHave) {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
    if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
  // Without this a wrong folder content would give an empty list and the loop would pass having
  // compared nothing.
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    // Binary mode keeps CR LF pairs as they are in the file, so both readers see the real line
    // ends.
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string tree = TreeOf(text);
    EXPECT_NE(tree, "!") << file;
    EXPECT_EQ(tree, EarlierReader(text).Tree()) << file;
  }
  // The reference itself tells the cases apart.
  EXPECT_EQ(EarlierReader("<a><!-- x > y --><b/></a>").Tree(), "a(#text{y -->},b)");
}

// The preparation pass looks at the character before each "!" and "?": at the buffer's
// start there is none. Here the byte before the buffer is a '<' that must not be used.
TEST(Xml, PreparationStartsAtTheBuffersFirstCharacter) {
  for (const char* text : {"!<a>x</a>", "?<a>x</a>"}) {
    // Parse gets a pointer to the second character. A pass that looked one back would find the
    // '<', take "<!" or "<?" for a declaration, and blank it together with the start of the a
    // element.
    std::string storage = std::string("<") + text;
    TPDAUIEngineXml root;
    ASSERT_TRUE(root.Parse(&storage[1])) << text;
    EXPECT_EQ(Tree(&root), "a{x}") << text;
    EXPECT_EQ(storage[0], '<') << text;
  }
}

// A wrong end tag on the root fails the whole document, while one on an inner element costs only
// that element. Missing end tags are no error at any level.
TEST(Xml, MismatchedEndTags) {
  EXPECT_FALSE(Parsed("<a><b></b></c>").ok);

  Parsed child("<a><b>x</c></a>");
  ASSERT_TRUE(child.ok);
  EXPECT_EQ(child->children.count, 0);  // b dropped; its bad end tag's '>' starts a text
  EXPECT_STREQ(child->text.c_str(), ">");

  Parsed open("<a><b><c>tail");
  ASSERT_TRUE(open.ok);  // the end of the buffer closes what is open
  EXPECT_STREQ(open->children[0]->children[0]->text.c_str(), "tail");
}

TEST(Xml, AttributeQuirks) {
  // The character after '=' is the quote whatever it is: x's value runs to the next '"'.
  Parsed single("<a x='1' y=\"2\"/>");
  ASSERT_TRUE(single.ok);
  EXPECT_EQ(Attr(single.root.get(), "x"), "1' y=");

  // Blanks around the equals sign are allowed and an empty value is a value. Of two attributes
  // with the same name the lookup returns the first, yet both stay in the list, hence a count of
  // 4.
  Parsed doc("<a z =  \"3\" e=\"\" d=\"1\" d=\"2\"/>");
  ASSERT_TRUE(doc.ok);
  EXPECT_EQ(Attr(doc.root.get(), "z"), "3");
  EXPECT_EQ(Attr(doc.root.get(), "e"), "");
  EXPECT_EQ(Attr(doc.root.get(), "d"), "1");
  EXPECT_EQ(doc->attributes.count, 4);
}

// Every truncation of a document, and a set of broken ones, parse without reading past
// the buffer (AddressSanitizer watches the exact-size copies).
TEST(Xml, MalformedInputStaysInBounds) {
  std::string whole = "<page a=\"1\" b = \"x&lt;\"><box><label text=\"t\">hi</label></box><!-- c --></page>";
  // Runs from the empty text to the whole document inclusive. The result is not checked, since
  // many cuts parse as open elements; what matters is that each one returns without a bad read.
  for (size_t n = 0; n <= whole.size(); ++n) Parsed cut(whole.substr(0, n));

  const char* broken[] = {
      "",
      "no element",
      "<",
      "<a",
      "<a ",
      "<a x",
      "<a x=",
      "<a x=\"",
      "<a x=\"1",
      "<a x=\"1\"",
      "<a/",
      "</a>",
      "<a></",
      "<a><b",
      "<!",
      "<?",
      "<a>\xFF\xFE\x01</a>",
      "<a x=>",
      "<a =\"1\">",
      "<<<<>>>>",
      "<a><</a>",
  };
  for (const char* text : broken) Parsed doc(text);

  EXPECT_FALSE(Parsed("").ok);
  EXPECT_FALSE(Parsed("no element").ok);
}

TEST(Xml, HugeAttributeAndDeepNesting) {
  // One mebibyte in a single value: its length must come back exact, neither cut nor limited by a
  // fixed buffer.
  std::string big(1 << 20, 'v');
  Parsed doc("<a x=\"" + big + "\"/>");
  ASSERT_TRUE(doc.ok);
  EXPECT_EQ(doc->GetAttribute("x", "").Length(), 1 << 20);

  // None of the elements is closed, but that alone is accepted, as the 200 levels below show. So
  // the refusal comes from the depth, and the limit lies somewhere between the two sizes.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_FALSE(Parsed(deep).ok);  // refused rather than exhausting the stack

  std::string fine;
  for (int i = 0; i < 200; ++i) fine += "<a>";
  EXPECT_TRUE(Parsed(fine).ok);
}

TEST(Xml, Getters) {
  Parsed doc("<a n=\"20\" m=\"-3\" e=\"\" f=\"2.5\" t=\"true\" T=\"True\" u=\"TRUE\" big=\"2000000000\"/>");
  ASSERT_TRUE(doc.ok);
  // The scale applies to the fallback as well: a missing attribute gives 10 * 1.5 = 15, an empty
  // one 7 * 2 = 14. For m, -3 * 1.5 = -4.5 becomes -4, and 2000000000 * 2 is held at INT32_MAX
  // instead of wrapping.
  struct IntCase {
    const char* name;
    int fallback;
    float scale;
    int expected;
  } ints[] = {
      {"missing", 10, 1.5f, 15}, {"n", 10, 1.5f, 30},         {"m", 0, 1.5f, -4},
      {"e", 7, 2.0f, 14},        {"big", 0, 2.0f, INT32_MAX},
  };
  for (const IntCase& c : ints)
    EXPECT_EQ(doc->GetAttributeInt(c.name, c.fallback, c.scale), c.expected) << c.name;
  EXPECT_FLOAT_EQ(doc->GetAttributeFloat("f", 1.0f), 2.5f);
  EXPECT_FLOAT_EQ(doc->GetAttributeFloat("e", 1.0f), 1.0f);
  // "true" and "True" count as true. "TRUE" gives false even with a fallback of true, so the
  // fallback serves only absent or empty values. The plain text getter differs: it returns an
  // empty value as it is.
  EXPECT_TRUE(doc->GetAttributeBool("t", false));
  EXPECT_TRUE(doc->GetAttributeBool("T", false));
  EXPECT_FALSE(doc->GetAttributeBool("u", true));
  EXPECT_TRUE(doc->GetAttributeBool("e", true));
  EXPECT_STREQ(doc->GetAttribute("e", "dflt").c_str(), "");
  EXPECT_STREQ(doc->GetAttribute("none", "dflt").c_str(), "dflt");
}

TEST(Xml, FindersAndMerge) {
  Parsed doc("<r><a id=\"1\"><a id=\"2\"/></a><b><a id=\"3\"/></b><a id=\"4\"/></r>");
  ASSERT_TRUE(doc.ok);
  EXPECT_EQ(Attr(doc->FindChild("a"), "id"), "1");
  EXPECT_EQ(doc->FindChild("c"), nullptr);
  // FindChildren looks one level down and finds ids 1 and 4; FindAllChildren also descends, into
  // matching elements too, and lists a parent before its children, hence 1234.
  VectorP<TPDAUIEngineXml> direct(4, 4, false), all(4, 4, false);
  doc->FindChildren("a", direct);
  doc->FindAllChildren("a", all);
  ASSERT_EQ(direct.count, 2);
  std::string order;
  for (int i = 0; i < all.count; ++i) order += Attr(all[i], "id");
  EXPECT_EQ(order, "1234");
  EXPECT_EQ(std::string(doc->GetChildAttribute("b", "id", "none").c_str()), "none");

  // The template's attributes win over the page's: y turns from 2 to 9, z is added and x stays.
  // The tag stays too. Children are copied with their attributes and hang under the page, but the
  // text of c does not appear in the result.
  Parsed page("<usercontrol x=\"1\" y=\"2\"/>");
  Parsed templ("<t y=\"9\" z=\"3\"><c k=\"v\">text</c></t>");
  page->MergeFrom(templ.root.get());
  EXPECT_EQ(page->ToText(0).c_str(), std::string("<usercontrol x=\"1\" y=\"9\" z=\"3\">\n"
                                                 "    <c k=\"v\"/>\n"
                                                 "</usercontrol>\n"));
  EXPECT_EQ(page->children[0]->parent, page.root.get());
}

TEST(Xml, WriterForm) {
  Parsed doc("<keys version=\"2\"><key code=\"13\" when=\"press\">enter</key><empty/></keys>");
  ASSERT_TRUE(doc.ok);
  // Replaces the value, leaving no second version attribute. The '<' in the next value is written
  // as it is, and the reader accepts that because a value ends only at a quote.
  doc->SetAttribute("version", "3");
  doc->SetAttribute("name", "a<b");
  EXPECT_EQ(std::string(doc->ToText(0).c_str()),
            "<keys version=\"3\" name=\"a<b\">\n"
            "    <key code=\"13\" when=\"press\">\n"
            "        enter\n"
            "    </key>\n"
            "    <empty/>\n"
            "</keys>\n");
  // A written text comes back with the line breaks and indentation around it.
  Parsed again(doc->ToText(0).c_str());
  ASSERT_TRUE(again.ok);
  EXPECT_STREQ(again->children[0]->text.c_str(), "\n        enter\n    ");
}

// Compares the second writing with the first, not with the source, whose line breaks differ. The
// elements hold no text, because a text would gain indentation on each pass.
TEST(Xml, WriteBackRoundTripIsStable) {
  Parsed doc(
      "<LmKeys version=\"1\">\n<replace from=\"13\" to=\"32\"/>\n"
      "<key code=\"112\" when=\"longpress\" command=\"menu\"><extra a=\"&lt;\"/></key></LmKeys>");
  ASSERT_TRUE(doc.ok);
  std::string first = doc->ToText(0).c_str();
  Parsed second(first);
  ASSERT_TRUE(second.ok);
  EXPECT_EQ(std::string(second->ToText(0).c_str()), first);
}

// Setting an existing name removes the old entry and appends the new one, so a, b becomes b, a.
// Code that depends on attribute order must allow for this. The argument of ToText is the depth,
// here one level of four blanks.
TEST(Xml, SetAttributeMovesToTheEnd) {
  TPDAUIEngineXml node;
  node.tag = "n";
  node.SetAttribute("a", "1");
  node.SetAttribute("b", "2");
  node.SetAttribute("a", "3");
  Vector<DString> names(4, 4);
  node.GetAttributeNames(names);
  ASSERT_EQ(names.count, 2);
  EXPECT_STREQ(names[0].c_str(), "b");
  EXPECT_STREQ(names[1].c_str(), "a");
  EXPECT_STREQ(node.ToText(1).c_str(), "    <n b=\"2\" a=\"3\"/>\n");
}

}  // namespace
