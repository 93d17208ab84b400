/*
 * Checks which renderer the font manager creates for a font file, the family name it gets and how
 * later calls find it. Each test that adds a font first places the file in a temporary folder,
 * then reads the manager's public renderer list. The order of that list matters, because a lookup
 * answers with the first renderer of a family.
 */
#include <fstream>

#include "FontTestSupport.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererCFONT.h"
#include "uiengine/fonts/FontRendererTTF.h"

namespace {

using font_test::FontTest;

class FontManagerTest : public FontTest {
 protected:
  TPDAUIEngineFontManager manager;
};

TEST_F(FontManagerTest, DamagedCompiledFontGivesWayToTheTrueTypeFileBesideIt) {
  CopyFont("DejaVuSans.ttf", "Face.ttf");
  std::ofstream(dir / "Face.cfont") << "not a compiled font";
  // The unreadable .cfont does not make the call fail, since Face.ttf in the same folder serves in
  // its place.
  ASSERT_TRUE(manager.AddFont((dir / "Face.cfont").c_str(), dir.path().c_str()));
  ASSERT_EQ(manager.renderers.count, 1);
  EXPECT_NE(dynamic_cast<TPDAUIEngineFontRendererTTF*>(manager.renderers[0]), nullptr);
  EXPECT_EQ(manager.renderers[0]->manager, &manager);
  // The answer is the position of the extension in the file name, not a yes or no, and -1 means
  // there is none.
  EXPECT_EQ(manager.HasTrueTypeFont(), manager.renderers[0]->fileName.strstr(".ttf"));
  EXPECT_EQ(manager.HasCompiledFont(), -1);
}

TEST_F(FontManagerTest, CompiledFontIsPreferredWhenValid) {
  CompileFont("Face.cfont", "--sizes 12");
  ASSERT_TRUE(manager.AddFont((dir / "Face.cfont").c_str(), dir.path().c_str()));
  EXPECT_NE(dynamic_cast<TPDAUIEngineFontRendererCFONT*>(manager.renderers[0]), nullptr);
  EXPECT_GE(manager.HasCompiledFont(), 0);
}

TEST_F(FontManagerTest, AliasesRenameFamiliesAndLookupIgnoresCase) {
  CopyFont("DejaVuSansMono.ttf", "CourierNew.ttf");
  ASSERT_TRUE(manager.AddFont((dir / "CourierNew.ttf").c_str(), dir.path().c_str()));
  EXPECT_STREQ(manager.renderers[0]->familyName.c_str(), "Courier New");
  EXPECT_EQ(manager.FindRenderer(DString("courier new")), manager.renderers[0]);
  // The alias replaces the name taken from the file, so the file's own name no longer finds the
  // font.
  EXPECT_EQ(manager.FindRenderer(DString("CourierNew")), nullptr);
}

TEST_F(FontManagerTest, FirstRegistrationOfAFamilyWins) {
  CopyFont("DejaVuSans.ttf", "Face.ttf");
  std::filesystem::create_directory(dir / "other");
  // The family name comes from the file name, so this different typeface is also "Face". Both are
  // registered, but lookups reach only the first.
  CopyFont("DejaVuSansMono.ttf", "other/Face.ttf");
  ASSERT_TRUE(manager.AddFont((dir / "Face.ttf").c_str(), dir.path().c_str()));
  ASSERT_TRUE(manager.AddFont((dir / "other/Face.ttf").c_str(), dir.path().c_str()));
  EXPECT_EQ(manager.FindRenderer(DString("face")), manager.renderers[0]);
}

TEST_F(FontManagerTest, UnknownExtensionsAndCapitalsAreRefused) {
  CopyFont("DejaVuSans.ttf", "FACE.TTF");
  // The font itself is good. The extension is compared with its case, unlike family names in a
  // lookup.
  EXPECT_FALSE(manager.AddFont((dir / "FACE.TTF").c_str(), dir.path().c_str()));
  EXPECT_FALSE(manager.AddFont((dir / "missing.ttf").c_str(), dir.path().c_str()));
  EXPECT_EQ(manager.renderers.count, 0);
}

TEST_F(FontManagerTest, OperationsOnAMissingFamilyAnswerNeutralValues) {
  TPDAUIEngineFontDescriptor font = Font("Nowhere", 15);
  EXPECT_EQ(manager.MeasureText(font, "abc", 0, 0), TSizeIG(0, 0));
  // With no renderer to try sizes on, the size of the descriptor comes back unchanged.
  EXPECT_EQ(manager.FitFontSize(font, "abc", TRectIG(0, 0, 10, 10), 0, -1), 15);
  EXPECT_EQ(manager.GetTextHeight(font, "abc", 1, 0), 0);
  EXPECT_EQ(manager.PrepareFont(font), -1);
  IDCdir dc;
  TRectIG rect(0, 0, 10, 10);
  EXPECT_EQ(manager.DrawText(dc, font, TColorIG(0), nullptr, "abc", rect, 0, -1), -1);
  // 40 is what a manager without renderers reports, and the figure grows once a font is added.
  EXPECT_EQ(manager.GetMemoryUsed(), 40);
}

TEST_F(FontManagerTest, RemovingAllFontsEmptiesTheList) {
  CopyFont("DejaVuSans.ttf", "Face.ttf");
  ASSERT_TRUE(manager.AddFont((dir / "Face.ttf").c_str(), dir.path().c_str()));
  EXPECT_GT(manager.GetMemoryUsed(), 40);
  manager.RemoveAllFonts();
  EXPECT_EQ(manager.renderers.count, 0);
  EXPECT_EQ(manager.HasTrueTypeFont(), -1);
}

}  // namespace
