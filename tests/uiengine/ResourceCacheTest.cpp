// The image cache and the skin-file resolver over skins written to a temporary device
// root: where an image or text file is looked for, what is cached, strip cells, reloads,
// theme rules, and the names that must never reach memory or leave the skin folders.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/engine/FicheroKDX.h"
#include "tests/uiengine/SkinFixture.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/Xml.h"

namespace {

using namespace skin_test;

// Fixture shared by the tests below: an engine whose current skin is "dunelle" with "default" as
// the fallback, and a cache of the kind a page holds, separate from engine.imageCache. Tests write
// small one-colour images under the skins folder and then ask for names, so the colour that comes
// back tells which file was found. Table tests build their own files, engine and cache for each
// row, because a cache also remembers its misses.
class ResourceCache : public ::testing::Test {
 protected:
  ResourceCache() {
    engine.skin.name = "dunelle";
    engine.skin.defaultSkinName = "default";
  }
  // With literal false the name is resolved inside the skin folders; with true it is taken as a
  // path.
  TDibIG* Image(const char* name, bool literal = false) { return page.GetImage(name, literal, false); }

  // The declaration order matters: page is constructed with the address of engine, so engine must
  // come before it and outlive it.
  SkinFiles files;
  SkinEngine engine;
  TPDAUIEngineResourceCache page{&engine};
};

TEST_F(ResourceCache, ImagesAreReadOnceAndKept) {
  files.Image("dunelle/button.png", {kRed});
  TDibIG* first = Image("button");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ColourOf(first), kRed);
  // With the file gone, only a kept bitmap can answer the next request, and it must be the same
  // object, since callers hold the pointer.
  files.Remove("dunelle/button.png");
  EXPECT_EQ(Image("button"), first);
  EXPECT_EQ(page.GetCount(), 1);
  // The figure covers more than the bitmap's own size, so the comparison is strict.
  EXPECT_GT(page.GetMemoryUsed(), first->GetMemSize());
  EXPECT_EQ(Image("nothing"), nullptr);
  EXPECT_EQ(Image(""), nullptr);
  // Neither the miss nor the empty name adds to the count, although the miss itself is remembered.
  EXPECT_EQ(page.GetCount(), 1);
}

// A name without a file is looked for once: an image that appears later is found only after
// a reload or a clear (a skin load reloads), and a landscape variant is looked for anew.
TEST_F(ResourceCache, MissingImagesAreRememberedUntilReload) {
  // This request has to come before the file is written: it plants the miss that the next request
  // must still report.
  EXPECT_EQ(Image("late"), nullptr);
  files.Image("dunelle/late.png", {kRed});
  EXPECT_EQ(Image("late"), nullptr);
  page.ReloadImages();
  ASSERT_NE(Image("late"), nullptr);
  EXPECT_EQ(ColourOf(Image("late")), kRed);

  EXPECT_EQ(Image("later"), nullptr);
  files.Image("dunelle/later.png", {kGreen});
  // Turning to landscape makes the cache search again. No laterLandscape.png exists, so the search
  // falls back to later.png and finds it.
  engine.skin.landscape = true;
  EXPECT_EQ(ColourOf(Image("later")), kGreen);
  engine.skin.landscape = false;
  page.Clear();
  EXPECT_EQ(ColourOf(Image("later")), kGreen);
}

// Pages outlive a skin or theme load; their caches must not keep the old skin's misses.
TEST_F(ResourceCache, PictureThatAppearsAfterASkinLoadIsShown) {
  files.SkinXml("dunelle", engine.skin.requiredVersion);
  // The theme is part of the image name, so the second round asks for "latenight" and starts from
  // a miss of its own instead of the picture found in the first round.
  for (const char* theme : {"", "night"}) {
    std::string name = std::string("late") + theme;
    EXPECT_EQ(Image(name.c_str()), nullptr);
    files.Image("dunelle/" + name + ".png", {kRed});
    EXPECT_EQ(Image(name.c_str()), nullptr);  // remembered until the skin loads
    DString skinName("dunelle"), error;
    // The load has to reach the fixture's page cache as well, not just the cache inside the
    // engine.
    ASSERT_TRUE(engine.LoadSkin(skinName, theme, "", "", error)) << error.c_str();
    ASSERT_NE(Image(name.c_str()), nullptr) << theme;
    EXPECT_EQ(ColourOf(Image(name.c_str())), kRed);
  }
}

TEST_F(ResourceCache, CommonNamesComeFromTheEngineCache) {
  files.Image("dunelle/commonCheck.png", {kGreen});
  TDibIG* shared = Image("commonCheck");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(engine.imageCache.GetImage("commonCheck", false, false), shared);
  EXPECT_EQ(page.GetCount(), 0);
  // Clearing a page cache must leave shared pictures alone, because other pages may be using the
  // same bitmaps.
  page.Clear();
  EXPECT_EQ(ColourOf(engine.imageCache.GetImage("commonCheck", false, false)), kGreen);
}

// In landscape the variant is looked for in both skins before the plain name, so
// default/aLandscape.png wins over dunelle/a.png. The variant is sought by file name alone,
// directly in the skin folder: "icons\a" finds dunelle/aLandscape.png but passes over
// dunelle/icons/aLandscape.png and then settles for dunelle/icons/a.png.
TEST_F(ResourceCache, ImageSearchOrder) {
  struct Case {
    const char* name;
    bool landscape;
    std::vector<std::pair<const char*, TColorIG>> files;
    TColorIG expected;
  } cases[] = {
      {"a", false, {{"dunelle/a.png", kRed}, {"default/a.png", kGreen}}, kRed},
      {"a", false, {{"default/a.png", kGreen}}, kGreen},
      {"a", false, {{"base/a.png", kBlue}}, TColoresIG::F_None},  // images never come from base
      {"a", true, {{"dunelle/a.png", kRed}, {"dunelle/aLandscape.png", kYellow}}, kYellow},
      {"a", true, {{"dunelle/a.png", kRed}, {"default/aLandscape.png", kGreen}}, kGreen},
      {"a", true, {{"dunelle/a.png", kRed}}, kRed},
      {"icons\\a", true, {{"dunelle/icons/a.png", kRed}, {"dunelle/aLandscape.png", kYellow}}, kYellow},
      {"icons\\a", true, {{"dunelle/icons/a.png", kRed}, {"dunelle/icons/aLandscape.png", kYellow}}, kRed},
      {"a.jpg", false, {{"dunelle/a.jpg", kBlue}, {"dunelle/a.png", kRed}}, kBlue},
      {"A", false, {{"dunelle/a.png", kRed}}, kRed},  // names match without regard to case
  };
  for (const Case& c : cases) {
    SkinFiles skins;
    SkinEngine fresh;
    fresh.skin.name = "dunelle";
    fresh.skin.landscape = c.landscape;
    for (const auto& file : c.files) skins.Image(file.first, {file.second});
    TPDAUIEngineResourceCache cache(&fresh);
    // Rows without a usable file expect F_None, the colour ColourOf gives when there is no image.
    EXPECT_EQ(ColourOf(cache.GetImage(c.name, false, false)), c.expected) << c.name << " " << c.landscape;
  }
}

// When the current skin is itself the default there is one folder to search, and a picture in
// another skin's folder must not be found.
TEST_F(ResourceCache, DefaultSkinIsTriedOnlyWhenDifferent) {
  engine.skin.name = "default";
  files.Image("dunelle/a.png", {kRed});
  EXPECT_EQ(Image("a"), nullptr);
  files.Image("default/a.png", {kGreen});
  page.ReloadImages();  // the miss is remembered until then
  EXPECT_EQ(ColourOf(Image("a")), kGreen);
}

TEST_F(ResourceCache, StripCells) {
  files.Image("dunelle/strip.png", {kRed, kGreen, kBlue, kYellow}, 16, 16);  // 64 wide
  // The brackets hold index, width and height. The left edge is index times width, here 2 x 16 =
  // 32, which is where the blue square of the 64-pixel strip begins.
  TDibIG* third = Image("strip[2,16,16]");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Width(), 16);
  EXPECT_EQ(third->AbsHeight(), 16);
  EXPECT_EQ(ColourOf(third), kBlue);
  // The far corner is blue too, so the cell ends before the yellow square that starts at 48.
  EXPECT_EQ(third->GetPixel(15, 15), kBlue);
  // Both ways of asking share one cached cell, hence the same pointer.
  EXPECT_EQ(page.GetImageCell("strip", 2, 16, 16, false), third);
  // The index counts in cells of the requested width, not in squares of the picture: 1 x 32 = 32,
  // and the right edge at 64 just fits. A height below the strip's is accepted.
  EXPECT_EQ(ColourOf(page.GetImageCell("strip", 1, 32, 8, false)), kBlue);

  // A cell must lie wholly inside the strip. For "strip[3,20,16]" the left edge is 3 x 20 = 60,
  // still inside, but the right edge is 80, past 64.
  struct Refused {
    const char* name;
  } refused[] = {
      {"strip[5,16,16]"},  // left edge beyond the strip
      {"strip[4,16,16]"},  // left edge on the strip's end: the cell lies wholly outside
      {"strip[3,20,16]"},  // reaches past the right edge
      {"strip[0,16,17]"},  // taller than the strip
      {"strip[-1,16,16]"}, {"strip[0,0,16]"},
      {"strip[0,16,-4]"},  {"strip[2,16]"},  // fewer than three numbers
      {"strip["},          {"strip[]"},
      {"strip[a,b,c]"},    {"missing[0,16,16]"},
  };
  for (const Refused& c : refused) EXPECT_EQ(Image(c.name), nullptr) << c.name;
  // 134217728 x 16 is 2147483648, one more than a signed 32-bit int can hold. A product that
  // wrapped to a negative left edge could pass a test against the right edge.
  EXPECT_EQ(page.GetImageCell("strip", 134217728, 16, 16, false), nullptr);  // index x width > 2^31
}

TEST_F(ResourceCache, MemoryAddressesAreNeverTakenFromNames) {
  TDibIG own;
  own.Crea(2, 2, 32);
  own.PutPixel(0, 0, kYellow);
  // Bitmaps made in memory are reached through a registered handle: "0x" and eight more
  // characters, in the form of an address but looked up among the registered images.
  DString handle = TPDAUIEngineResourceCache::RegisterImage(&own);
  ASSERT_EQ(handle.Length(), 10);
  EXPECT_EQ(handle.strncmp("0x", 2), 0);
  EXPECT_EQ(Image(handle.c_str()), &own);
  EXPECT_EQ(page.GetCount(), 0);  // handed bitmaps are not the cache's

  // A name that merely looks like an address is a file name.
  files.Image("dunelle/0x12345678.png", {kRed});
  files.Image("dunelle/photo0x1.png", {kGreen});
  char address[16];
  // The bitmap's real address in the same format as a handle; it must not lead to the bitmap, even
  // while that is registered.
  std::snprintf(address, sizeof address, "0x%08X", unsigned(reinterpret_cast<uintptr_t>(&own)));
  EXPECT_EQ(ColourOf(Image("0x12345678")), kRed);
  EXPECT_EQ(ColourOf(Image("photo0x1")), kGreen);
  EXPECT_NE(Image(address), &own);

  // The caller still owns the bitmap, so it has to be unregistered before it goes out of scope.
  TPDAUIEngineResourceCache::UnregisterImage(&own);
  EXPECT_EQ(Image(handle.c_str()), nullptr);
  // A new registration of the same bitmap gets a different handle, so a name kept from the earlier
  // one cannot start to work again.
  EXPECT_NE(TPDAUIEngineResourceCache::RegisterImage(&own).Strcmp(handle.c_str()),
            0);  // handles are not reused
  TPDAUIEngineResourceCache::UnregisterImage(&own);
}

TEST_F(ResourceCache, SkinNamesStayInsideTheSkinFolders) {
  // The picture really exists, so a null for the relative names below means that the name was
  // refused, not that the file was missing.
  files.Image("secret/x.png", {kRed});
  files.Image("dunelle/sub/y.png", {kGreen});
  // The third name starts in a legitimate subfolder and climbs out afterwards, so looking at the
  // start of a name is not enough.
  const char* outside[] = {"..\\secret\\x", "../secret/x", "sub\\..\\..\\secret\\x", "\\skins\\secret\\x.png",
                           "/etc/hostname"};
  for (const char* name : outside) EXPECT_EQ(Image(name), nullptr) << name;
  // Subfolders of the skin remain allowed.
  EXPECT_EQ(ColourOf(Image("sub\\y")), kGreen);
  // Code loading a file by its path says so.
  EXPECT_EQ(ColourOf(Image("\\skins\\secret\\x.png", true)), kRed);
  EXPECT_EQ(ColourOf(Image("\\skins\\secret\\x.png[1]", false)), TColoresIG::F_None);
}

// Callers keep the bitmap pointers they were given, so a reload has to replace the pixels inside
// the existing object and not the object itself.
TEST_F(ResourceCache, ReloadSwapsPixelsInPlace) {
  files.Image("dunelle/a.png", {kRed});
  files.Image("dunelle/strip.png", {kRed, kRed}, 4, 4);
  files.Image("night/a.png", {kBlue});
  files.Image("night/strip.png", {kBlue, kBlue}, 4, 4);
  TDibIG* a = engine.imageCache.GetImage("a", false, false);
  TDibIG* cell = engine.imageCache.GetImage("strip[1,4,4]", false, false);
  TDibIG* kept = engine.imageCache.GetImage("\\skins\\dunelle\\a.png", true, false);
  // The new name alone changes no cached picture; the reload after it reads the files of "night".
  engine.skin.name = "night";
  engine.imageCache.ReloadImages();
  EXPECT_EQ(engine.imageCache.GetImage("a", false, false), a);
  EXPECT_EQ(ColourOf(a), kBlue);
  // A cell holds its own copy of the pixels. It stays red even though the strip it was cut from
  // turns blue.
  EXPECT_EQ(ColourOf(cell), kRed);  // cells keep their pixels
  EXPECT_EQ(ColourOf(kept), kRed);
  // The whole strip follows the new skin.
  EXPECT_EQ(ColourOf(engine.imageCache.GetImage("strip", false, false)), kBlue);
}

// The first theme handles an image unless its declined list names it, and only then does the
// second theme get its turn. The rule used here inverts names that match "inv*", so a white
// picture that comes back black has been through it.
TEST_F(ResourceCache, ThemeRulesApplyUnlessCompiling) {
  const char* themes =
      "<themes><theme name=\"t\"><themerule type=\"image\" image=\"inv*\" "
      "filters=\"invert\"/></theme></themes>";
  // Parse takes a writable buffer, so the text is copied into a string, which is declared before
  // root and therefore outlives it.
  std::string buffer = themes;
  TPDAUIEngineXml root;
  root.Parse(buffer.data());
  DString name("t");
  engine.skin.secondTheme.Load(&root, name, "");
  // One entry can list several names separated by commas.
  DString declined("invLandscape,other");
  engine.skin.firstTheme.declinedImages.Inserta(&declined);
  files.Image("dunelle/invLandscape.png", {kWhite});
  files.Image("dunelle/inv2.png", {kWhite});
  engine.skin.landscape = true;
  // The first theme declines "inv" (the name read, cut at "landscape"); the second inverts.
  EXPECT_EQ(ColourOf(Image("inv")), kBlack);
  EXPECT_EQ(ColourOf(Image("inv2")), kWhite);  // "inv2" is not declined; the first theme has no rules

  engine.skinCompilingMode = true;
  // With the declined list empty and the inverting rule now in the first theme, inv3 would match
  // "inv*". It stays white because of the compiling mode alone.
  engine.skin.firstTheme.declinedImages.Vacia(true);
  engine.skin.firstTheme.Load(&root, name, "");
  files.Image("dunelle/inv3.png", {kWhite});
  EXPECT_EQ(ColourOf(Image("inv3")), kWhite);
}

// A skin name ending in ".cskin" is read from one packed file. Lookup follows the same rules as in
// a folder: case is ignored, subfolders work, the landscape variant is preferred, and text files
// come through ReadSkinFile.
TEST_F(ResourceCache, PackagedSkin) {
  engine.skin.name = "pk.cskin";
  files.Image("pk/Icons/Btn.png", {kYellow});
  files.Image("pk/btnLandscape.png", {kRed});
  files.Write("pk/styles.css", "label { c: 1 }");
  files.Pack("pk", true);
  ASSERT_TRUE(files.Exists("pk.cskin"));
  EXPECT_EQ(ColourOf(Image("icons\\btn")), kYellow);
  engine.skin.landscape = true;
  EXPECT_EQ(ColourOf(Image("btn")), kRed);
  DString file("styles.css"), error;
  EXPECT_STREQ(page.ReadSkinFile(file, error).c_str(), "label { c: 1 }");
}

// One request to ReadSkinFile with a single file on disk, so a row shows which step can find that
// file but not which of two files would win.
struct SkinFileCase {
  const char* request;
  bool landscape;
  bool currentIsDefault;
  const char* file;          // the only file present, below the skins folder
  const char* expectedName;  // name after the call; null: not found
};

// ReadSkinFile both reads and rewrites its name argument. Where a file is found the name normally
// becomes the bare file name, so "pages\page.xml" turns into "page.xml"; the last step finds
// base/page.xml for the same request but leaves "pages\page.xml" as it was.
TEST_F(ResourceCache, ReadSkinFileSteps) {
  const SkinFileCase cases[] = {
      // Step 1.
      {"page.xml", false, false, "dunelle/page.xml", "page.xml"},
      {"pages\\page.xml", false, false, "dunelle/pages/page.xml", "page.xml"},
      {"page.xml", true, false, "dunelle/pageLandscape.xml", "pageLandscape.xml"},
      {"pages\\page.xml", true, false, "dunelle/pageLandscape.xml", "pageLandscape.xml"},
      {"\\skins\\other\\x.xml", false, false, "other/x.xml", "x.xml"},
      // Step 2: the landscape path without "Landscape".
      {"page.xml", true, false, "dunelle/page.xml", "page.xml"},
      // Step 3 and 4: the default skin, by file name alone.
      {"page.xml", true, false, "default/pageLandscape.xml", "pageLandscape.xml"},
      {"page.xml", true, false, "default/page.xml", "page.xml"},
      {"pages\\page.xml", false, false, "default/page.xml", "page.xml"},
      {"pages\\page.xml", false, false, "default/pages/page.xml", nullptr},
      {"styles.css", false, false, "default/styles.css", "styles.css"},
      {"page.xml", false, true, "default/page.xml", "page.xml"},
      // Step 5 and 6: the base folder; step 6 leaves the name.
      {"page.xml", true, false, "base/pageLandscape.xml", "pageLandscape.xml"},
      {"pages\\page.xml", false, false, "base/page.xml", "pages\\page.xml"},
      {"page.xml", true, true, "base/page.xml", "page.xml"},
      {"\\skins\\other\\x.xml", false, false, "base/x.xml", "\\skins\\other\\x.xml"},
      {"page.xml", false, false, "base/pageLandscape.xml", nullptr},
  };
  for (const SkinFileCase& c : cases) {
    SkinFiles skins;
    SkinEngine fresh;
    fresh.skin.name = c.currentIsDefault ? "default" : "dunelle";
    fresh.skin.landscape = c.landscape;
    // The text repeats the path, so the returned contents identify the file that was read.
    skins.Write(c.file, std::string("text of ") + c.file);
    TPDAUIEngineResourceCache cache(&fresh);
    DString name(c.request), error;
    DString text = cache.ReadSkinFile(name, error);
    std::string label = std::string(c.request) + (c.landscape ? " landscape " : " portrait ") + c.file;
    if (c.expectedName) {
      EXPECT_EQ(std::string(text.c_str()), std::string("text of ") + c.file) << label;
      EXPECT_STREQ(name.c_str(), c.expectedName) << label;
    } else {
      // A failed search returns empty text, leaves the name as requested and fills in the error.
      EXPECT_EQ(text.Length(), 0) << label;
      EXPECT_STREQ(name.c_str(), c.request) << label;
      EXPECT_GT(error.Length(), 0) << label;
    }
  }
}

// The step that drops "Landscape" works on the full path, folder included:
// sandLandscape/pageLandscape.xml becomes sand/page.xml, which is the only file present.
TEST_F(ResourceCache, LandscapeIsRemovedFromTheWholePath) {
  engine.skin.name = "sandLandscape";
  engine.skin.landscape = true;
  files.Write("sand/page.xml", "folder without the word");
  DString name("page.xml"), error;
  EXPECT_STREQ(page.ReadSkinFile(name, error).c_str(), "folder without the word");
}

// Unlike images, compiled pages exhaust the current skin first: in landscape
// dunelle/pageMain.cpage wins over default/pageMainLandscape.cpage. Portrait ignores landscape
// files, and the base folder is not searched.
TEST_F(ResourceCache, OpenCompiledPageOrder) {
  struct Case {
    bool landscape;
    std::vector<const char*> files;
    const char* expected;
  } cases[] = {
      {false, {"dunelle/pageMain.cpage", "default/pageMain.cpage"}, "dunelle/pageMain.cpage"},
      {true,
       {"dunelle/pageMain.cpage", "dunelle/pageMainLandscape.cpage"},
       "dunelle/pageMainLandscape.cpage"},
      {true, {"dunelle/pageMain.cpage", "default/pageMainLandscape.cpage"}, "dunelle/pageMain.cpage"},
      {false, {"dunelle/pageMainLandscape.cpage", "default/pageMain.cpage"}, "default/pageMain.cpage"},
      {false, {"base/pageMain.cpage"}, nullptr},
  };
  for (const Case& c : cases) {
    SkinFiles skins;
    SkinEngine fresh;
    fresh.skin.name = "dunelle";
    fresh.skin.landscape = c.landscape;
    // Each file contains its own path, so reading it back tells which one was opened.
    for (const char* file : c.files) skins.Write(file, file);
    TPDAUIEngineResourceCache cache(&fresh);
    DString name("pageMain"), error;
    // The caller owns the opened file, and the unique_ptr releases it at the end of each row.
    std::unique_ptr<TFicheroKDX> opened(cache.OpenCompiledPage(name, error));
    if (!c.expected) {
      EXPECT_EQ(opened, nullptr);
      // When nothing is found the name keeps its requested form, without an extension.
      EXPECT_STREQ(name.c_str(), "pageMain");
      continue;
    }
    ASSERT_NE(opened, nullptr) << c.expected;
    DString text;
    opened->Lee_Todo_Str(text);
    EXPECT_STREQ(text.c_str(), c.expected);
    // On success the name becomes the file name with its extension. Cutting
    // "dunelle/pageMainLandscape.cpage" after the slash gives the expected
    // "pageMainLandscape.cpage".
    EXPECT_STREQ(name.c_str(), std::string(c.expected).substr(std::string(c.expected).find('/') + 1).c_str());
  }
}

}  // namespace
