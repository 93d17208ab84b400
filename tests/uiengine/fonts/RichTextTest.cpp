/*
 * Feeds marked-up text through the font manager and compares it with unmarked text, known sizes or
 * painted colours. The fixture registers a regular face with bold and italic files beside it and
 * an image callback that knows one green picture; its Measure and Draw helpers then send text
 * through that manager. Markup is read when the descriptor's richText is set or when the text
 * starts with the marker tag, so tests switch the flag off on a copy to get the plain reference.
 */
#include <cstring>

#include "FontTestSupport.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererTTF.h"
#include "uiengine/fonts/RichText.h"
#include "uiengine/fonts/TextLayout.h"

namespace {

using font_test::HasColor;
using font_test::InkOf;
using TTF = TPDAUIEngineFontRendererTTF;

// The user pointer comes back as the image itself, so imageCallback.userData must point to a
// TDibIG. Names other than "dot" get nullptr, which is how the tests obtain a missing image.
TDibIG* LookUpImage(void* user, const CDString& name) {
  return std::strcmp(name.c_str(), "dot") == 0 ? static_cast<TDibIG*>(user) : nullptr;
}

class RichTextTest : public font_test::FontTest {
 protected:
  RichTextTest() {
    std::string regular = CopyFont("DejaVuSans.ttf", "Face.ttf");
    // The style files share the stem "Face" and are in the folder before AddFont runs, so the
    // renderer can find them beside the regular file.
    CopyFont("DejaVuSans-Bold.ttf", "Face-Bold.ttf");
    CopyFont("DejaVuSans-Oblique.ttf", "Face-Italic.ttf");
    EXPECT_TRUE(manager.AddFont(regular.c_str(), dir.path().c_str()));
    font = Font("Face", 16);
    font.richText = true;
    dot.Crea(4, 4, 32);
    for (int y = 0; y < 4; y++)
      for (int x = 0; x < 4; x++) dot.PutPixel(x, y, TColorIG(0x00FF00));
    manager.imageCallback.userData = &dot;
    manager.imageCallback.function = &LookUpImage;
  }

  // Without a descriptor of its own a call uses the fixture's rich text font; the width of 0 sets
  // no limit.
  TSizeIG Measure(const char* text, TPDAUIEngineFontDescriptor* with = nullptr, int flags = 0) {
    return manager.MeasureText(with ? *with : font, text, 0, flags);
  }

  // The bitmap is 20 pixels wider than the rectangle, so ink past its right edge would still be
  // seen.
  TDibIG Draw(const char* text, int flags = 0, TColorIG color = TColorIG(0xFFFFFF)) {
    return Paint(300, 80, [&](IDC& dc) {
      TRectIG rect(0, 0, 280, 80);
      manager.DrawText(dc, font, color, nullptr, text, rect, flags, -1);
    });
  }

  TPDAUIEngineFontManager manager;
  TPDAUIEngineFontDescriptor font;
  TDibIG dot;
};

TEST_F(RichTextTest, StyleTagsSwitchFaceAndBack) {
  TPDAUIEngineFontDescriptor bold = font, italic = font;
  bold.bold = true;
  // Both are copies of a rich text descriptor; with the flag off, only their style fields choose
  // the face.
  bold.richText = italic.richText = false;
  italic.italic = true;
  EXPECT_EQ(Measure("\\b;Wide\\-b;").cx, Measure("Wide", &bold).cx);
  EXPECT_EQ(Measure("\\i;Wide\\-i;").cx, Measure("Wide", &italic).cx);
  // The style ends inside the word, so the width must be that of "Wi" in bold plus "de" in
  // regular, with nothing added by the tags.
  EXPECT_EQ(Measure("\\b;Wi\\-b;de").cx, Measure("Wi", &bold).cx + Measure("de").cx);
  // Without rich text the tags are ordinary characters.
  TPDAUIEngineFontDescriptor plain = font;
  plain.richText = false;
  EXPECT_GT(Measure("\\b;Wide", &plain).cx, Measure("Wide").cx);
}

TEST_F(RichTextTest, UnderlineDrawsBelowTheLetters) {
  TDibIG plain = Draw("abc");
  TDibIG underlined = Draw("\\u;abc\\-u;");
  // None of the letters in "abc" reaches below the baseline, so a lower ink edge can only come
  // from the line.
  EXPECT_GT(InkOf(underlined).bottom, InkOf(plain).bottom);
}

TEST_F(RichTextTest, CharacterTagsStandForCharacters) {
  TPDAUIEngineFontDescriptor plain = font;
  plain.richText = false;
  EXPECT_EQ(Measure("a\\\\b").cx, Measure("a\\b", &plain).cx);  // a doubled backslash is one
  // A tab's width depends on where the pen stands, so both texts put the same letter before it.
  EXPECT_EQ(Measure("a\\t;b").cx, Measure("a\tb", &plain).cx);
  EXPECT_EQ(Measure("ab\\n;cd", nullptr, TextWordBreak).cy, Measure("ab\ncd", &plain, TextWordBreak).cy);
}

TEST_F(RichTextTest, FontSizeTagsCountCharactersOfSignedValues) {
  // A signed value moves the size by its number of characters, sign included: "+10" has three, so
  // 12 becomes 15, and "-1" has two, giving 10. An unsigned value is the size itself. "0" and a
  // run of dashes longer than the size leave 12 as it was.
  struct Case {
    const char* value;
    int expected;
  } cases[] = {
      {"+2", 14}, {"++", 14}, {"+10", 15}, {"-1", 10}, {"14", 14}, {"0", 12}, {"-----------------", 12}};
  for (const Case& c : cases) {
    // The value is widened one char at a time, which is right for ASCII only.
    TRichTag tag =
        ReadRichTag(u"\\fontsize:" + std::u16string(c.value, c.value + std::strlen(c.value)) + u";", 0);
    EXPECT_EQ(tag.kind, TRichTag::kFontSize) << c.value;
    EXPECT_EQ(ApplyFontSizeTag(12, tag, 20), c.expected) << c.value;
  }
  EXPECT_EQ(ApplyFontSizeTag(30, ReadRichTag(u"\\fontsize:reset;", 0), 20), 20);
  // A larger size makes a taller line, and reset returns to the descriptor's size.
  EXPECT_GT(Measure("\\fontsize:30;A").cy, Measure("A").cy);
  EXPECT_EQ(Measure("\\fontsize:30;\\fontsize:reset;A").cy, Measure("A").cy);
}

TEST_F(RichTextTest, ColourTagsPaintTheFollowingGlyphs) {
  font.size = 32;  // stems wide enough for fully covered pixels
  TDibIG red = Draw("\\color:#FF0000;I");
  // Tags write colours as RRGGBB while the pixels compared here hold red in the low byte, so
  // #FF0000 is looked for as 0x0000FF.
  EXPECT_TRUE(HasColor(red, 0x0000FF));
  EXPECT_FALSE(HasColor(red, 0xFFFFFF));
  TDibIG back = Draw("\\color:#FF0000;\\color:reset;I");
  EXPECT_TRUE(HasColor(back, 0xFFFFFF));
  EXPECT_FALSE(HasColor(back, 0x0000FF));
  TDibIG box = Draw("\\bgcolor:#0000FF;I\\bgcolor:reset;I");
  EXPECT_TRUE(HasColor(box, 0xFF0000));
}

TEST_F(RichTextTest, ImagesTakeTheirWidthAndAreDrawn) {
  // The width in the tag counts, not the picture's own 4 pixels. An unknown image takes no room
  // even when the tag gives sizes.
  EXPECT_EQ(Measure("a\\image:dot|20|10;b").cx, Measure("ab").cx + 20);
  EXPECT_EQ(Measure("a\\image:missing|20|10;b").cx, Measure("ab").cx);
  EXPECT_EQ(Measure("\\image:dot|8|40;").cy, 40);
  TDibIG picture = Draw("\\image:dot|20|10;");
  EXPECT_TRUE(HasColor(picture, 0x00FF00));
  // A floating image moves the text right by its width and margin.
  EXPECT_EQ(Measure("\\image:dot|20|10|left|4|2;b").cx, 24 + Measure("b").cx);
}

TEST_F(RichTextTest, AlignmentTagsAlignTheFollowingLines) {
  TDibIG right = Draw("a\\right;\\n;b", TextWordBreak);  // from the next line on
  // Only the rows of the second line are scanned, so the "a" above cannot count. The rectangle
  // ends at 280, and a "b" aligned left or centred would stay far short of 250.
  int lineHeight = static_cast<TTF*>(manager.renderers[0])->GetSize(font)->lineHeight;
  int lastInk = 0;
  for (int y = lineHeight; y < 2 * lineHeight; y++)
    for (int x = 0; x < 300; x++)
      if ((right.GetPixel(x, y).Value() & 0xFFFFFF) != 0) lastInk = std::max(lastInk, x);
  EXPECT_GT(lastInk, 250);
}

TEST_F(RichTextTest, MarkerAloneMeasuresNothingAndDrawsNothing) {
  TPDAUIEngineFontDescriptor plain = font;
  plain.richText = false;
  // The marker turns markup on although the descriptor has it off, and takes no width itself.
  EXPECT_EQ(Measure("\\orvarichtext;", &plain).cx, 0);
  EXPECT_TRUE(InkOf(Paint(100, 40, [&](IDC& dc) {
                TRectIG rect(0, 0, 100, 40);
                manager.DrawText(dc, plain, TColorIG(0xFFFFFF), nullptr, "\\orvarichtext;", rect, 0, -1);
              })).Empty());
  EXPECT_EQ(Measure("\\orvarichtext;\\b;A", &plain).cx, Measure("\\b;A").cx);
}

TEST_F(RichTextTest, UnknownAndUnbalancedMarkupIsHarmless) {
  TPDAUIEngineFontDescriptor plain = font;
  plain.richText = false;
  EXPECT_EQ(Measure("\\nothing;ab").cx, Measure("ab").cx);
  EXPECT_EQ(Measure("ab\\b").cx, Measure("ab\\b", &plain).cx);  // no ';': the backslash is a character
  for (const char* text :
       {"\\", "\\\\\\", "\\;", "\\fontsize:;x", "\\image:;", "\\image:dot|||||||;", "\\color:;",
        "\\bgcolor:#zz;a", "\\-b;\\-i;\\-u;x", "\\fontsize:99999999999;x", "\\image:dot|-99999|99999999;x"}) {
    // No result is compared: the loop asks only that measuring and drawing malformed tags and
    // extreme numbers come to an end, under wrapping, cutting, justifying and centring.
    Measure(text, nullptr, TextWordBreak | TextWordEllipsis);
    Draw(text, TextWordBreak | TextJustify | TextCenter);
  }
}

}  // namespace
