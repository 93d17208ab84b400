// Compiled pages: a page read from its compiled form is the page read from its XML, tree
// and pixels; values that do not fit their fields keep a page from being compiled; cut,
// damaged and lying files are refused without reading outside the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

#include "PagesFixture.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

// Uses many kinds of attribute at once, so that a field written and read in a different order or
// size shows up in the tree or the pixels. pageInner, named by the iframe, is not among the files
// WriteRichSkin makes, and loading still has to end without messages.
const char kRichPage[] = R"xml(<?xml version="1.0"?>
<page id="pageRich" transition="rtl" avoidPreviousPageBackgroundEffect="true" paddingInner="3" background="#ECEFF1">
  <box id="boxTitle" layout="Horizontal" background="#1B3A57" minimumHeight="30" paddingLeft="4" paddingInner="4"
       border="Solid 1 #000000">
    <canvas id="cnvIcon" minimumWidth="24" maximumWidth="24" background="%icon"/>
    <label id="lblTitle" label="Title" foreground="#FFFFFF" fontSize="14" fontBold="true" flex="1"/>
  </box>
  <separator id="sep1" marginLeft="-3" shortcut="Ctrl+A"/>
  <box id="boxRows" flex="1" padding="2" margin="3" border="Round 2 #455A64 6" backgroundFocus="#FFEE00">
    <canvas id="row1" minimumHeight="20" background="#FF0000" borderFocus="Solid 2 #00FF00" isFocusable="true"
            onCommand="row1" onCommandSound="soundClick" onContextMenuCommand="menu1" align="Center"/>
    <canvas id="row2" minimumHeight="20" background="=nine(0 0 12 12)" enabled="false"/>
    <canvas id="row3" minimumHeight="20" background="-three(0 0 40 20 10)" timerInterval="250" class="row"
            avoidPaddingRescale="true" allowMouseDownAfterPopupClose="false"/>
  </box>
  <box id="boxTable" layout="Table" layoutColumns="2" layoutRows="2" minimumHeight="24" drawInInvertOrder="true">
    <canvas id="cell1" background="#00FFFF" colspan="2" minimumHeight="12"/>
    <canvas id="cell2" background="#FF00FF" minimumHeight="12"/>
  </box>
  <box id="boxScroll" layout="VerticalScroll" minimumHeight="40" scrollmode="iscroll" scrollTimeout="2"
       scrollMarginLeft="2">
    <canvas id="scroll1" minimumHeight="30" background="#336699"/>
    <canvas id="scroll2" minimumHeight="30" background="#996633"/>
  </box>
  <usercontrol type="ucBattery" id="ucOwn"/>
  <iframe id="frame" innerPageName="pageInner" minimumHeight="20" background="#A0A0A0"/>
</page>
)xml";

// The root's own attributes count too: its minimumHeight of 16 ends up on the control that uses
// the template.
const char kBatteryTemplate[] =
    R"xml(<usercontrol id="templateId" minimumHeight="16" background="#00AA00" layout="Horizontal">
  <canvas id="cnvLevel" flex="1" background="#FFFF00"/>
</usercontrol>
)xml";

class CompiledPage : public PagesTest {
 protected:
  void WriteRichSkin() {
    SkinImage("icon", 16, 16, 0x0000FF, 0xFFFFFF);
    SkinImage("nine", 40, 40, 0x804000, 0x408000);
    SkinImage("three", 40, 20, 0x404040, 0xC0C0C0);
    SkinFile("pageRich.xml", kRichPage);
    SkinFile("ucBattery.xml", kBatteryTemplate);
    SkinFile("styles.css", "canvas.row { foreground:#123456; }\n");
    // An XML file that is not a page: it must be passed over by the compiler.
    SkinFile("skin.xml", "<skin version=\"440\"/>");
    // The rule goes straight into the engine's skin as well as into styles.css; keep both texts
    // the same.
    engine.skin.styleSheet.Parse("canvas.row { foreground:#123456; }\n");
  }

  std::string ReadBytes(const std::string& name) { return temp.Read("skins/default/" + name); }
};

TEST_F(CompiledPage, CompiledPageGivesTheSameTreeAndPixelsAsItsXml) {
  WriteRichSkin();
  // Loaded before compiling, because once pageRich.cpage exists Load takes that file instead of
  // the XML.
  std::unique_ptr<TPDAUIEngineElementPage> fromXml = Load("pageRich");
  EXPECT_STREQ(fromXml->fileName.c_str(), "pagerich.xml");

  SkinCompileReport report = CompileSkinPages(engine);
  // front() is evaluated only when the check fails, that is, when there is an error to show.
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  ASSERT_EQ(report.written.size(), 2u);
  EXPECT_TRUE(SkinFileExists("pageRich.cpage"));
  EXPECT_TRUE(SkinFileExists("ucBattery.cpage"));
  EXPECT_FALSE(SkinFileExists("skin.cpage"));

  std::unique_ptr<TPDAUIEngineElementPage> fromCompiled = Load("pageRich");
  // The name without .xml is the sign that the compiled file was read; other tests here rely on it
  // too.
  EXPECT_STREQ(fromCompiled->fileName.c_str(), "pagerich");
  EXPECT_EQ(Dump(fromCompiled.get()), Dump(fromXml.get()));
  EXPECT_TRUE(engine.messages.empty());
  TDibIG xmlPicture = Picture(*fromXml);
  // Two blank pictures would also be equal, so the page must first be shown to paint something.
  EXPECT_GT(CountColours(xmlPicture), 8);
  EXPECT_TRUE(SamePixels(Picture(*fromCompiled), xmlPicture));
  EXPECT_EQ(ReadBytes("pageRich.cpage").back(), '_');
}

TEST_F(CompiledPage, CompiledTemplateHoldsAUserControlRecord) {
  WriteRichSkin();
  CompileSkinPages(engine);
  TPDAUIEngineElementPage holder(&engine);
  holder.Load(&engine, &holder, nullptr, nullptr, nullptr);
  auto* control = new TPDAUIEngineElementUserControl();
  // The part after the slash names the template. AddChild gets nothing else to read, so the height
  // and the child can only come from there.
  control->tag = "usercontrol/ucBattery";
  holder.AddChild(control, nullptr, nullptr);
  EXPECT_TRUE(control->expanded);
  EXPECT_EQ(control->minimumHeight, 16);
  ASSERT_EQ(control->children.count, 1);
  EXPECT_STREQ(control->children.slots[0]->id.c_str(), "cnvLevel");
}

TEST_F(CompiledPage, PageWrittenAtOneReadAtTwoDoublesItsPixelValues) {
  WriteRichSkin();
  CompileSkinPages(engine);
  // Raised only after compiling, so the file holds the values for scale 1 and the doubling must
  // happen while reading: margin 3 becomes 6, border radius 6 becomes 12.
  engine.skin.scale = 2.0f;
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageRich");
  auto* rows = dynamic_cast<TPDAUIEngineElementBox*>(page->FindElementById("boxRows", false));
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->margin.left, 6);
  EXPECT_EQ(rows->padding.top, 4);
  EXPECT_EQ(rows->border[StateNormal].width, 4);
  EXPECT_EQ(rows->border[StateNormal].radius, 12);
  TPDAUIEngineElement* three = page->FindElementById("row3", false);
  EXPECT_EQ(three->minimumHeight, 40);
  EXPECT_EQ(three->background[StateNormal].sourceWidth, 40) << "source rectangles are not scaled";
  EXPECT_EQ(three->background[StateNormal].capWidth, 10);
}

// Keeps of the format: a stored VerticalInverted box reads back as Vertical holding its
// children in the stored order; the font size is stored with the skin's increment and read
// without adding it again.
TEST_F(CompiledPage, InvertedBoxAndFontSizeReadBackAsStored) {
  SkinFile("pageInv.xml", R"(<page id="pageInv"><box id="inv" layout="VerticalInverted">
      <canvas id="a"/><canvas id="b"/><canvas id="c" fontSize="12"/></box></page>)");
  // Set before compiling and left in force for the load: size 12 is stored as 12 + 2 = 14, and a
  // second addition would give 16.
  engine.skin.fontSizeIncrement = 2;
  SkinCompileReport report = CompileSkinPages(engine);
  ASSERT_EQ(report.written.size(), 1u);
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageInv");
  auto* inv = dynamic_cast<TPDAUIEngineElementBox*>(page->FindElementById("inv", false));
  ASSERT_NE(inv, nullptr);
  EXPECT_EQ(inv->layout, LayoutVertical);
  ASSERT_EQ(inv->children.count, 3);
  // The XML order a, b, c is stored reversed, and with the layout read as Vertical nothing turns
  // it round again.
  EXPECT_STREQ(inv->children.slots[0]->id.c_str(), "c");
  EXPECT_STREQ(inv->children.slots[2]->id.c_str(), "a");
  EXPECT_EQ(inv->children.slots[0]->font.size, 14);
}

// One case of the suite below. The attributes text is pasted as it stands into a canvas element,
// so it must be valid XML, and what precedes its first '=' becomes the name of the test.
struct Misfit {
  const char* attributes;
  const char* named;  // the attribute the error names
};

// Found by googletest through the namespace of Misfit, so it has to stay beside the type; failures
// then show the attribute text instead of raw bytes.
void PrintTo(const Misfit& misfit, std::ostream* out) {
  *out << misfit.attributes;
}

class CompiledPageMisfit : public CompiledPage, public ::testing::WithParamInterface<Misfit> {};

// A value that does not fit its field is never written cut down: the page is not
// compiled, the error names the element and the attribute, a compiled file left from
// before is removed and the XML page stays in use with its value whole.
TEST_P(CompiledPageMisfit, PageIsNotCompiledAndItsXmlStaysInUse) {
  const Misfit& misfit = GetParam();
  SkinFile("pageBad.xml",
           std::string("<page id=\"pageBad\"><canvas id=\"bad\" ") + misfit.attributes + "/></page>");
  // A second page at the limits that still fit, 255 and -128, shows that one refused page does not
  // stop the others from being compiled.
  SkinFile("pageGood.xml",
           "<page id=\"pageGood\"><canvas id=\"fine\" flex=\"255\" marginLeft=\"-128\"/></page>");
  // Left in place, this old file would be taken by Load instead of the XML.
  SkinFile("pageBad.cpage", "stale");
  SkinCompileReport report = CompileSkinPages(engine);
  ASSERT_EQ(report.errors.size(), 1u);
  // The closing space makes the name match whole, not just as the start of a longer one.
  std::string expected = std::string("Element 'bad' (canvas): ") + misfit.named + " ";
  EXPECT_NE(report.errors[0].find(expected), std::string::npos) << report.errors[0];
  EXPECT_FALSE(SkinFileExists("pageBad.cpage"));
  EXPECT_TRUE(SkinFileExists("pageGood.cpage"));
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageBad");
  EXPECT_STREQ(page->fileName.c_str(), "pagebad.xml");
}

// Several cases sit one step outside the range: 128 and -129 for the signed byte of margins and
// paddings, 256 where 255 is the most. padding sets more than one side, and the error names
// paddingLeft; a border text is reported by its part, width or radius.
INSTANTIATE_TEST_SUITE_P(
    Fields, CompiledPageMisfit,
    ::testing::Values(Misfit{"paddingTop=\"128\"", "paddingTop"}, Misfit{"padding=\"300\"", "paddingLeft"},
                      Misfit{"marginLeft=\"-129\"", "marginLeft"},
                      Misfit{"marginRight=\"2147483647\"", "marginRight"},
                      Misfit{"border=\"Solid 256 #000000\"", "border width"},
                      Misfit{"borderPressed=\"Round 1 #000000 300\"", "borderPressed radius"},
                      Misfit{"flex=\"300\"", "flex"}, Misfit{"colspan=\"256\"", "colspan"},
                      Misfit{"fontSize=\"256\"", "fontSize"},
                      Misfit{"timerInterval=\"-5\"", "timerInterval"}),
    [](const ::testing::TestParamInfo<Misfit>& info) {
      // Cut at '=', since googletest allows only letters, digits and underscores in a name. Names
      // must also be unique, so two cases cannot begin with the same attribute.
      std::string name = info.param.attributes;
      return name.substr(0, name.find('='));
    });

TEST_F(CompiledPage, FlexThatFitsSurvivesWriting) {
  SkinFile("pageGood.xml",
           "<page id=\"pageGood\"><canvas id=\"fine\" flex=\"255\" marginLeft=\"-128\"/></page>");
  CompileSkinPages(engine);
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageGood");
  // Without this check the values below could have come from the XML, which holds the same
  // numbers.
  EXPECT_STREQ(page->fileName.c_str(), "pagegood");
  TPDAUIEngineElement* fine = page->FindElementById("fine", false);
  EXPECT_EQ(fine->flex, 255);
  EXPECT_EQ(fine->margin.left, -128);
}

// A page whose last byte is not '_' is reported and kept as read.
TEST_F(CompiledPage, WrongLastByteIsReportedAndThePageKept) {
  SkinFile("pageEnd.xml", "<page id=\"pageEnd\"><canvas id=\"only\"/></page>");
  CompileSkinPages(engine);
  std::string bytes = ReadBytes("pageEnd.cpage");
  // Overwritten in place, so the length stays right and only the end mark is wrong.
  bytes.back() = '!';
  SkinFile("pageEnd.cpage", bytes);
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageEnd");
  ASSERT_EQ(engine.messages.size(), 1u);
  EXPECT_EQ(engine.messages[0], "Error opening page, last byte must be '_'.");
  EXPECT_NE(page->FindElementById("only", false), nullptr);
}

TEST_F(CompiledPage, EveryCutOfAFileIsReadWithinItAndReported) {
  WriteRichSkin();
  CompileSkinPages(engine);
  std::string bytes = ReadBytes("pageRich.cpage");
  // Starts at 0, the empty file, and stops one byte short of the whole, so even losing just the
  // last '_' must count as an error.
  for (size_t cut = 0; cut < bytes.size(); cut++) {
    CompiledPageBuffer buffer(bytes.data(), cut);
    TPDAUIEngineElementPage page(&engine);
    // Cleared in each round, or a message from an earlier cut would satisfy the check for this
    // one.
    engine.messages.clear();
    page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
    ASSERT_TRUE(buffer.Stream().Error()) << cut;
    ASSERT_FALSE(engine.messages.empty()) << cut;
  }
}

// The box tail's child count stands after the box scale; a page saved with an unusual
// scale shows where.
TEST_F(CompiledPage, LyingChildCountStopsAtTheEndOfTheFile) {
  // 1.25 has an exact binary form, so the float built below has the same four bytes as the stored
  // one and can be searched for.
  SkinFile("pageCount.xml", "<page id=\"pageCount\" boxScale=\"1.25\"><canvas id=\"one\"/></page>");
  CompileSkinPages(engine);
  std::string bytes = ReadBytes("pageCount.cpage");
  float marker = 1.25f;
  std::string pattern(reinterpret_cast<const char*>(&marker), sizeof marker);
  size_t at = bytes.find(pattern);
  ASSERT_NE(at, std::string::npos);
  int32_t lie = 0x7FFFFFFF;
  // Skips the four bytes of the scale to reach the count. memcpy is used because the position in
  // the string need not be aligned for an int32_t.
  std::memcpy(&bytes[at + 4], &lie, 4);
  CompiledPageBuffer buffer(bytes.data(), bytes.size());
  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
  EXPECT_TRUE(buffer.Stream().Error());
  // The one child really present is kept; the attempt to read the next meets the end of the data,
  // whatever the count claims.
  EXPECT_EQ(page.children.count, 1);
}

// A damaged geometry value saturates at the int range when multiplied by the layout scale.
TEST_F(CompiledPage, HugeGeometryValueSaturates) {
  SkinFile("pageHuge.xml", "<page id=\"pageHuge\"><canvas id=\"one\"/></page>");
  CompileSkinPages(engine);
  std::string bytes = ReadBytes("pageHuge.cpage");
  size_t at = bytes.find("one");
  ASSERT_NE(at, std::string::npos);
  const int32_t top = INT32_MAX, height = INT32_MIN;  // after the id: left, top, width, height
  // 3 skips the id's letters and 4 skips left; below, 12 skips left, top and width.
  std::memcpy(&bytes[at + 3 + 4], &top, 4);
  std::memcpy(&bytes[at + 3 + 12], &height, 4);
  // At scale 2 both damaged values leave the int range when doubled, so each must stop at its own
  // end of the range rather than wrap round.
  engine.skin.scale = 2.0f;
  CompiledPageBuffer buffer(bytes.data(), bytes.size());
  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
  TPDAUIEngineElement* one = page.FindElementById("one", false);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->top, INT32_MAX);
  EXPECT_EQ(one->height, INT32_MIN);
  EXPECT_EQ(one->maximumHeight, 10000) << "the values after it read as before";
  EXPECT_TRUE(engine.messages.empty());
}

// The compiler only writes box scales a skin can set; any other ends the reading as a
// damaged file does, keeping the box and what came before it.
TEST_F(CompiledPage, UnusableBoxScaleEndsTheReading) {
  SkinFile("pageScale.xml",
           "<page id=\"pageScale\"><canvas id=\"before\"/>"
           "<box id=\"scaled\" boxScale=\"1.25\"><canvas id=\"inside\"/></box></page>");
  CompileSkinPages(engine);
  const std::string bytes = ReadBytes("pageScale.cpage");
  float stored = 1.25f;
  size_t at = bytes.find(std::string(reinterpret_cast<const char*>(&stored), sizeof stored));
  ASSERT_NE(at, std::string::npos);
  // Too large, negative, too small, infinite and not a number. Every < and > with NaN is false, so
  // a check that only looks for values below or above the range would let it through.
  for (float bad : {1e30f, -1.0f, 0.001f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    std::string damaged = bytes;
    std::memcpy(&damaged[at], &bad, sizeof bad);
    CompiledPageBuffer buffer(damaged.data(), damaged.size());
    TPDAUIEngineElementPage page(&engine);
    engine.messages.clear();
    page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
    EXPECT_TRUE(buffer.Stream().Error()) << bad;
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(page.FindElementById("scaled", false));
    ASSERT_NE(box, nullptr) << bad;
    // The refused value is not kept: the box exists, with scale 0 and without its child.
    EXPECT_EQ(box->boxScale, 0.0f) << bad;
    EXPECT_EQ(box->children.count, 0) << bad;
    EXPECT_NE(page.FindElementById("before", false), nullptr) << bad;
    EXPECT_EQ(engine.messages.size(), 1u) << bad;
  }
}

TEST_F(CompiledPage, UnknownTagEndsTheReadingWithAMessage) {
  SkinFile("pageTag.xml", "<page id=\"pageTag\"><canvas id=\"one\"/><canvas id=\"two\"/></page>");
  CompileSkinPages(engine);
  std::string bytes = ReadBytes("pageTag.cpage");
  // The last match is the tag of the second canvas, so the first is read whole before the damage.
  size_t at = bytes.rfind("canvas");
  ASSERT_NE(at, std::string::npos);
  // The replacement has six letters like the tag it covers, so a stored length and the bytes that
  // follow stay right.
  bytes.replace(at, 6, "nosuch");
  CompiledPageBuffer buffer(bytes.data(), bytes.size());
  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, &page, nullptr, nullptr, &buffer.Stream());
  EXPECT_EQ(page.children.count, 1);
  EXPECT_FALSE(engine.messages.empty());
}

// Boxes nested one inside the other, deepest first named "box<depth>", the page at 0.
std::string NestedPage(int deepest) {
  std::string text = "<page id=\"pageDeep\">";
  // For a depth of 2 the tags open as box1, box2 and then close twice, leaving box2 empty and
  // innermost.
  for (int depth = 1; depth <= deepest; depth++) text += "<box id=\"box" + std::to_string(depth) + "\">";
  for (int depth = 1; depth <= deepest; depth++) text += "</box>";
  return text + "</page>";
}

// As deep as the XML reader follows: read, laid out, painted, compiled, read back from
// the compiled form and destroyed within the stack.
TEST_F(CompiledPage, TreeAsDeepAsTheXmlReaderFollowsLoadsBothWays) {
  const int deepest = TPDAUIEngineXml::kMaxDepth;
  SkinFile("pageDeep.xml", NestedPage(deepest));
  std::unique_ptr<TPDAUIEngineElementPage> fromXml = Load("pageDeep");
  ASSERT_NE(fromXml->FindElementById(("box" + std::to_string(deepest)).c_str(), false), nullptr);
  Picture(*fromXml);
  SkinCompileReport report = CompileSkinPages(engine);
  ASSERT_EQ(report.written.size(), 1u);
  std::unique_ptr<TPDAUIEngineElementPage> fromCompiled = Load("pageDeep");
  EXPECT_STREQ(fromCompiled->fileName.c_str(), "pagedeep");
  TPDAUIEngineElementBox* a = fromXml.get();
  TPDAUIEngineElementBox* b = fromCompiled.get();
  // Walks both trees down in step from the page. The counts are asserted before slots[0] is used,
  // and the casts hold because NestedPage puts nothing but boxes below the page.
  for (int depth = 1; depth <= deepest; depth++) {
    ASSERT_EQ(a->children.count, 1) << depth;
    ASSERT_EQ(b->children.count, 1) << depth;
    a = static_cast<TPDAUIEngineElementBox*>(a->children.slots[0]);
    b = static_cast<TPDAUIEngineElementBox*>(b->children.slots[0]);
    ASSERT_STREQ(b->id.c_str(), a->id.c_str());
    ASSERT_EQ(b->GetScreenRect(), a->GetScreenRect()) << depth;
  }
  EXPECT_TRUE(engine.messages.empty());
}

// A compiled tree deeper than that (built in code here) is read down to the limit; the
// rest is left out with a message, as after an unknown element.
TEST_F(CompiledPage, DeeperCompiledTreeStopsAtTheNestingLimit) {
  TPDAUIEngineElementPage built(&engine);
  built.Load(&engine, &built, nullptr, nullptr, nullptr);
  built.id = "pageDeep";
  TPDAUIEngineElementBox* at = &built;
  // Ten levels past the limit. Each box is added to the one before, so the depth in its name is
  // its real depth.
  for (int depth = 1; depth <= TPDAUIEngineXml::kMaxDepth + 10; depth++) {
    auto* box = new TPDAUIEngineElementBox();
    box->id = ("box" + std::to_string(depth)).c_str();
    at->AddChild(box, nullptr, nullptr);
    at = box;
  }
  // No SkinFile call has made the directory in this test, and the writer is given a path inside
  // it.
  std::filesystem::create_directories(temp / "skins/default");
  DString error;
  ASSERT_TRUE(WriteCompiledPage(built, "\\skins\\default\\pageDeep.cpage", error)) << error.c_str();
  std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageDeep");
  EXPECT_STREQ(page->fileName.c_str(), "pagedeep");
  std::string deepest = "box" + std::to_string(TPDAUIEngineXml::kMaxDepth);
  std::string beyond = "box" + std::to_string(TPDAUIEngineXml::kMaxDepth + 1);
  EXPECT_NE(page->FindElementById(deepest.c_str(), false), nullptr);
  EXPECT_EQ(page->FindElementById(beyond.c_str(), false), nullptr);
  ASSERT_FALSE(engine.messages.empty());
  EXPECT_EQ(engine.messages[0], "Error opening page, elements nested too deeply.");
}

TEST_F(CompiledPage, WritingARefusedTreeLeavesNoFile) {
  TPDAUIEngineElementPage page(&engine);
  page.Load(&engine, &page, nullptr, nullptr, nullptr);
  page.padding.inner = 500;
  page.id = "p";
  DString error;
  EXPECT_FALSE(WriteCompiledPage(page, "\\skins\\default\\p.cpage", error));
  EXPECT_STREQ(error.c_str(),
               "Element 'p' (page): paddingInner 500 does not fit the compiled page (-128..127)");
  EXPECT_FALSE(SkinFileExists("p.cpage"));
}

}  // namespace
}  // namespace pages_test
