// The user control: its template from XML or compiled form, what the template overrides,
// the expanded flag and a missing template.
#include <gtest/gtest.h>

#include "PagesFixture.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

class UserControl : public PagesTest {
 protected:
  UserControl() { holder.Load(&engine, &holder, nullptr, nullptr, nullptr); }

  // A control of the template, loaded from the node text (none: built in code).
  TPDAUIEngineElementUserControl* Control(const char* templateName, const std::string& node = "") {
    auto* control = new TPDAUIEngineElementUserControl();
    control->tag = "usercontrol/";
    control->tag << templateName;
    if (node.empty()) {
      holder.AddChild(control, nullptr, nullptr);
    } else {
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
  EXPECT_STREQ(Control("ucT")->id.c_str(), "ucT");
  EXPECT_STREQ(TPDAUIEngineElementUserControl().TemplateName().c_str(), "usercontrol");
}

TEST_F(UserControl, ExpandedNodeLoadsNoTemplate) {
  SkinFile("ucT.xml", "<usercontrol><canvas id=\"part\"/></usercontrol>");
  TPDAUIEngineElementUserControl* control = Control("ucT", "<usercontrol usercontrolexpanded=\"true\"/>");
  EXPECT_TRUE(control->expanded);
  EXPECT_EQ(control->children.count, 0);
}

TEST_F(UserControl, MissingTemplateIsReportedAndEndsTheProgram) {
  TPDAUIEngineElementUserControl* control = Control("ucMissing");
  EXPECT_FALSE(control->expanded);
  ASSERT_EQ(engine.messages.size(), 1u);
  EXPECT_EQ(engine.messages[0].rfind("Error loading ucMissing.xml: ", 0), 0u) << engine.messages[0];
  EXPECT_EQ(engine.captions[0], "Open userControl");
  EXPECT_TRUE(engine.shutingDown);
}

TEST_F(UserControl, CompiledTemplateIsPreferredAndLoadCompiledReadsOne) {
  SkinFile("ucT.xml", "<usercontrol minimumHeight=\"9\"><canvas id=\"part\"/></usercontrol>");
  ASSERT_EQ(CompileSkinPages(engine).written.size(), 1u);
  SkinFile("ucT.xml", "<usercontrol minimumHeight=\"1\"/>");
  TPDAUIEngineElementUserControl* control = Control("ucT");
  EXPECT_TRUE(control->expanded);
  EXPECT_EQ(control->minimumHeight, 9);
  ASSERT_EQ(control->children.count, 1);

  auto* loaded = new TPDAUIEngineElementUserControl();
  loaded->tag = "usercontrol/ucT";
  loaded->expanded = true;  // stops its own template load when it is added
  holder.AddChild(loaded, nullptr, nullptr);
  loaded->LoadCompiled(&engine, &holder, &holder, "ucT");
  EXPECT_EQ(loaded->minimumHeight, 9);
  EXPECT_EQ(loaded->children.count, 1);
  loaded->LoadCompiled(&engine, &holder, &holder, "ucNone");
  EXPECT_EQ(loaded->children.count, 1) << "no compiled file: nothing happens";
}

// A template that holds its own control would nest without end; loading stops where the
// skin files' nesting limit is reached, with one message.
TEST_F(UserControl, TemplateHoldingItselfStopsAtTheNestingLimit) {
  SkinFile("ucLoop.xml", "<usercontrol><usercontrol type=\"ucLoop\"/></usercontrol>");
  TPDAUIEngineElementUserControl* control = Control("ucLoop");
  int depth = 1;  // the holder page is at depth 0
  for (TPDAUIEngineElement* at = control; auto* box = dynamic_cast<TPDAUIEngineElementBox*>(at);) {
    if (box->children.count == 0) break;
    at = box->children.slots[0];
    depth++;
  }
  EXPECT_EQ(depth, TPDAUIEngineXml::kMaxDepth);
  ASSERT_EQ(engine.messages.size(), 1u);
  EXPECT_EQ(engine.messages[0], "Error opening page, elements nested too deeply.");
}

TEST_F(UserControl, CopyTakesTheExpandedFlag) {
  SkinFile("ucT.xml", "<usercontrol/>");
  TPDAUIEngineElementUserControl* source = Control("ucT");
  TPDAUIEngineElementUserControl copy;
  copy.CopyFrom(source);
  EXPECT_TRUE(copy.expanded);
  EXPECT_TRUE(source->expanded);
}

}  // namespace
}  // namespace pages_test
