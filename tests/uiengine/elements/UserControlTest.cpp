// The user control: its template from XML or compiled form, what the template overrides,
// the expanded flag and a missing template.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

class UserControl : public PagesTest {
 protected:
  // The holder page is loaded without a node, so it starts empty and the controls are added to it
  // by the tests.
  UserControl() { holder.Load(&engine, &holder, nullptr, nullptr, nullptr); }

  // A control of the template, loaded from the node text (none: built in code).
  TPDAUIEngineElementUserControl* Control(const char* templateName, const std::string& node = "") {
    auto* control = new TPDAUIEngineElementUserControl();
    // The tag carries the template name after the slash, as in "usercontrol/ucT". It is set before
    // AddChild because adding the control is what loads the template.
    control->tag = "usercontrol/";
    control->tag << templateName;
    if (node.empty()) {
      holder.AddChild(control, nullptr, nullptr);
    } else {
      // The parsed node lives only to the end of this block, so the control has to take what it
      // needs from it during AddChild.
      XmlNode xml(node);
      holder.AddChild(control, xml.node(), nullptr);
    }
    return control;
  }

  TPDAUIEngineElementPage holder{&engine};
};

TEST_F(UserControl, TemplateOverridesTheNodeButKeepsIdAndClass) {
  SkinFile("ucT.xml",
           "<usercontrol id=\"tid\" class=\"tclass\" width=\"80\" minimumHeight=\"9\">"
           "<canvas id=\"part\"/></usercontrol>");
  // Both sides give id, class and width: the node keeps its "own" and "mine", but width 50 gives
  // way to the template's 80. Height comes from the node alone and minimumHeight from the template
  // alone.
  TPDAUIEngineElementUserControl* control =
      Control("ucT", "<usercontrol id=\"own\" class=\"mine\" width=\"50\" height=\"30\"/>");
  EXPECT_TRUE(control->expanded);
  EXPECT_STREQ(control->id.c_str(), "own");
  EXPECT_STREQ(control->class_.c_str(), "mine");
  EXPECT_EQ(control->width, 80);
  EXPECT_EQ(control->height, 30) << "what the template leaves out stays the node's";
  EXPECT_EQ(control->minimumHeight, 9);
  ASSERT_EQ(control->children.count, 1);
  EXPECT_STREQ(control->children.slots[0]->id.c_str(), "part");
}

TEST_F(UserControl, WithoutAnIdTheControlTakesTheTemplateName) {
  SkinFile("ucT.xml", "<usercontrol id=\"tid\"/>");
  // The template's own id "tid" is not used even when the node has none. The name from the tag,
  // "ucT", becomes the id.
  EXPECT_STREQ(Control("ucT")->id.c_str(), "ucT");
  // Without a template name set in the tag, the answer is the plain tag name.
  EXPECT_STREQ(TPDAUIEngineElementUserControl().TemplateName().c_str(), "usercontrol");
}

TEST_F(UserControl, ExpandedNodeLoadsNoTemplate) {
  SkinFile("ucT.xml", "<usercontrol><canvas id=\"part\"/></usercontrol>");
  // The attribute marks the control as already filled in. Had the template been loaded as well,
  // its canvas would make the count 1.
  TPDAUIEngineElementUserControl* control = Control("ucT", "<usercontrol usercontrolexpanded=\"true\"/>");
  EXPECT_TRUE(control->expanded);
  EXPECT_EQ(control->children.count, 0);
}

TEST_F(UserControl, MissingTemplateIsReportedAndEndsTheProgram) {
  TPDAUIEngineElementUserControl* control = Control("ucMissing");
  EXPECT_FALSE(control->expanded);
  ASSERT_EQ(engine.messages.size(), 1u);
  // rfind from position 0 tests for a prefix only, so the reason that follows the file name may
  // vary.
  EXPECT_EQ(engine.messages[0].rfind("Error loading ucMissing.xml: ", 0), 0u) << engine.messages[0];
  EXPECT_EQ(engine.captions[0], "Open userControl");
  // The missing template ends the program through this engine flag, so the test itself can go on
  // and read it.
  EXPECT_TRUE(engine.shutingDown);
}

TEST_F(UserControl, CompiledTemplateIsPreferredAndLoadCompiledReadsOne) {
  SkinFile("ucT.xml", "<usercontrol minimumHeight=\"9\"><canvas id=\"part\"/></usercontrol>");
  ASSERT_EQ(CompileSkinPages(engine).written.size(), 1u);
  // The XML is rewritten after compiling, without the canvas and with another height. A
  // minimumHeight of 9 and one child can therefore come only from the compiled file.
  SkinFile("ucT.xml", "<usercontrol minimumHeight=\"1\"/>");
  TPDAUIEngineElementUserControl* control = Control("ucT");
  EXPECT_TRUE(control->expanded);
  EXPECT_EQ(control->minimumHeight, 9);
  ASSERT_EQ(control->children.count, 1);

  auto* loaded = new TPDAUIEngineElementUserControl();
  loaded->tag = "usercontrol/ucT";
  loaded->expanded = true;  // stops its own template load when it is added
  holder.AddChild(loaded, nullptr, nullptr);
  // Here the compiled form is read by a direct call, into a control whose template was not loaded
  // on adding.
  loaded->LoadCompiled(&engine, &holder, &holder, "ucT");
  EXPECT_EQ(loaded->minimumHeight, 9);
  EXPECT_EQ(loaded->children.count, 1);
  // A name without a compiled file must leave the loaded child as it is, neither removed nor
  // doubled.
  loaded->LoadCompiled(&engine, &holder, &holder, "ucNone");
  EXPECT_EQ(loaded->children.count, 1) << "no compiled file: nothing happens";
}

// A template that holds its own control, directly or through another template, would nest
// without end, and holding it twice would double the tree at every level: the inner
// control is not loaded again, with a message for each.
TEST_F(UserControl, TemplateHoldingItselfIsNotLoadedInsideItself) {
  SkinFile("ucOnce.xml", "<usercontrol><usercontrol type=\"ucOnce\"/></usercontrol>");
  SkinFile(
      "ucTwice.xml",
      "<usercontrol><usercontrol type=\"ucTwice\"/><canvas/><usercontrol type=\"ucTwice\"/></usercontrol>");
  SkinFile("ucOuter.xml", "<usercontrol><usercontrol type=\"ucInner\"/></usercontrol>");
  SkinFile("ucInner.xml", "<usercontrol><canvas/><usercontrol type=\"ucOuter\"/></usercontrol>");
  // For ucOuter the path {0, 1} goes to the ucInner control, which does load, then past its canvas
  // to the ucOuter inside it, which is refused. ucTwice refuses two controls, hence two messages,
  // and the path visits the first of them.
  struct Case {
    const char* name;
    std::vector<int> path;  // child indexes down to the refused control
    size_t messages;
  } cases[] = {{"ucOnce", {0}, 1}, {"ucTwice", {0}, 2}, {"ucOuter", {0, 1}, 1}};
  for (const Case& c : cases) {
    // The engine keeps its messages from case to case, so the count has to start again from none.
    engine.messages.clear();
    TPDAUIEngineElement* at = Control(c.name);
    for (int index : c.path) {
      auto* box = dynamic_cast<TPDAUIEngineElementBox*>(at);
      // Each level is checked before stepping down, so a tree that ends too early fails the test
      // instead of being read out of range.
      ASSERT_TRUE(box != nullptr && index < box->children.count) << c.name;
      at = box->children.slots[index];
    }
    auto* refused = dynamic_cast<TPDAUIEngineElementUserControl*>(at);
    ASSERT_NE(refused, nullptr) << c.name;
    // The refused control stays in the tree, empty and not expanded, which tells it from one whose
    // template was loaded.
    EXPECT_EQ(refused->children.count, 0) << c.name;
    EXPECT_FALSE(refused->expanded) << c.name;
    EXPECT_EQ(engine.messages,
              std::vector<std::string>(c.messages, "Error opening page, elements nested too deeply."))
        << c.name;
  }
}

TEST_F(UserControl, CopyTakesTheExpandedFlag) {
  SkinFile("ucT.xml", "<usercontrol/>");
  TPDAUIEngineElementUserControl* source = Control("ucT");
  // The copy is never added to a page and so loads no template of its own. Its flag comes from
  // CopyFrom.
  TPDAUIEngineElementUserControl copy;
  copy.CopyFrom(source);
  EXPECT_TRUE(copy.expanded);
  EXPECT_TRUE(source->expanded);
}

}  // namespace
}  // namespace pages_test
