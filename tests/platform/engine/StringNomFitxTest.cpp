// File names and their path operations, the documents shorthand, drives and MD5 checks.
#include <gtest/gtest.h>

#include <string>

#include "base/Vector.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "support/TempDir.h"

TEST(StringNomFitx, NameParts) {
  struct Parts {
    const char* path;
    const char* folder;
    const char* nameExt;
    const char* stem;
    const char* ext;
  };
  // The folder comes without its closing separator, so a file directly below the root has an empty
  // one. A dot in a folder's name starts no extension, as a\b.c\name shows, and only the last dot
  // counts: file.tar.gz splits into file.tar and gz. A path ending in a separator has a folder but
  // no name.
  const Parts cases[] = {
      {"\\Storage Card\\Lumtra\\skins\\btnOk.png", "\\Storage Card\\Lumtra\\skins", "btnOk.png", "btnOk",
       "png"},
      {"\\x.txt", "", "x.txt", "x", "txt"},
      {"plain", "", "plain", "plain", ""},
      {"a\\b.c\\name", "a\\b.c", "name", "name", ""},
      {"\\folder\\", "\\folder", "", "", ""},
      {"dir/file.tar.gz", "dir", "file.tar.gz", "file.tar", "gz"},
  };
  for (const Parts& p : cases) {
    TStringNomFitx f(p.path);
    EXPECT_STREQ(f.npath().c_str(), p.folder) << p.path;
    EXPECT_STREQ(f.nom_fitx_ext().c_str(), p.nameExt) << p.path;
    EXPECT_STREQ(f.nom_fitx_sinext().c_str(), p.stem) << p.path;
    EXPECT_STREQ(f.extension().c_str(), p.ext) << p.path;
  }
  TStringNomFitx image("\\a\\photo.JPG");
  // The extension may be given bare, with a dot or as a pattern, in any case, but it is compared
  // as a whole: jpeg does not match jpg.
  EXPECT_TRUE(image.es_extension("jpg"));
  EXPECT_TRUE(image.es_extension("*.jpg"));
  EXPECT_TRUE(image.es_extension(".Jpg"));
  EXPECT_FALSE(image.es_extension("jpeg"));
  EXPECT_TRUE(image.Path_Absoluto());
  EXPECT_TRUE(TStringNomFitx("/tmp/x").Path_Absoluto());
  EXPECT_FALSE(TStringNomFitx("skins\\x").Path_Absoluto());
}

TEST(StringNomFitx, ChangingNamesAndExtensions) {
  TStringNomFitx f("\\skins\\default\\btnOk");
  // The extension is added only where there is none, so the second call leaves .png alone.
  f.Anyade_Ext_sinohay("png");
  EXPECT_STREQ(f.c_str(), "\\skins\\default\\btnOk.png");
  f.Anyade_Ext_sinohay(".bmp");
  EXPECT_STREQ(f.c_str(), "\\skins\\default\\btnOk.png");
  // Replaces everything after the last separator and keeps the folder.
  f.Set_nom_fitx_ext("styles.css");
  EXPECT_STREQ(f.c_str(), "\\skins\\default\\styles.css");
  TStringNomFitx bare("res.res");
  // Without a folder no separator is put in front, so the name stays relative.
  bare.Set_nom_fitx_ext("advice_en.txt");
  EXPECT_STREQ(bare.c_str(), "advice_en.txt");
  TStringNomFitx chosen;
  chosen.Set_Path_y_Fitx("\\My Documents", "track.gpx");
  EXPECT_STREQ(chosen.c_str(), "\\My Documents\\track.gpx");
  // Folder and name are joined by exactly one separator, whether or not the folder already ends in
  // one.
  chosen.Set_Path_y_Fitx("\\My Documents\\", "a.gpx");
  EXPECT_STREQ(chosen.c_str(), "\\My Documents\\a.gpx");
}

TEST(StringNomFitx, ProgramFolderAndMovingBetweenFolders) {
  // The program folder is shared by all names, so the test clears it again at its end.
  TStringNomFitx::SetProgramFolder("\\Storage Card\\Lumtra");
  TStringNomFitx f("res.res");
  // Puts the program folder in front of the name. The cd calls then change only the folder and
  // carry the name along, which is why it can be replaced after them.
  f.Set_Path_Exe();
  f.cd("symbols");
  f.cd("internal");
  f.Set_nom_fitx_ext("pageSpeedAlertImage.png");
  EXPECT_STREQ(f.c_str(), "\\Storage Card\\Lumtra\\symbols\\internal\\pageSpeedAlertImage.png");
  f.cd("..");
  EXPECT_STREQ(f.c_str(), "\\Storage Card\\Lumtra\\symbols\\pageSpeedAlertImage.png");
  // From \Storage Card\Lumtra\symbols two steps up lead to \Storage Card, and base is added there.
  // A move that begins with a separator, as the next one does, replaces the folder altogether.
  f.cd("..\\..\\base");
  EXPECT_STREQ(f.c_str(), "\\Storage Card\\base\\pageSpeedAlertImage.png");
  f.cd("\\Windows");
  EXPECT_STREQ(f.c_str(), "\\Windows\\pageSpeedAlertImage.png");

  struct FolderMove {
    const char* start;
    const char* move;
    const char* result;
  };
  const FolderMove folders[] = {
      {"\\a\\b", "..", "\\a"},
      {"\\a\\b\\", "..", "\\a"},
      {"\\a", "..", "\\"},
      {"\\", "..", ""},
      {"\\a", "c d", "\\a\\c d"},
      {"\\a", ".\\x\\..\\y", "\\a\\y"},
      // A host folder (the program's folder on the desktop) stays a host path.
      {"/home/u/build", "symbols\\skins", "/home\\u\\build\\symbols\\skins"},
      {"/home/u", "..\\..", "/"},
  };
  // The flag says that the whole text is a folder; without it the last part would be taken for a
  // file name and kept. Going up from \a gives the root, and going up from the root gives an empty
  // text. In the host path the leading slash stays, which keeps it a host path, while the later
  // separators become backslashes.
  for (const FolderMove& m : folders) {
    TStringNomFitx folder(m.start);
    folder.cd(m.move, true);
    EXPECT_STREQ(folder.c_str(), m.result) << m.start << " + " << m.move;
  }
  TStringNomFitx::SetProgramFolder(nullptr);
}

TEST(StringNomFitx, ContainmentAndOrder) {
  TStringNomFitx current("\\Storage Card\\Maps\\Spain");
  // Whole parts are compared, ignoring case, so \Storage Card\Ma does not contain Maps although
  // the text begins that way. A folder counts as being inside itself, with or without a closing
  // separator.
  EXPECT_TRUE(current.Es_Archivo_Hijo("\\storage card\\maps"));
  EXPECT_TRUE(current.Es_Archivo_Hijo("\\Storage Card\\Maps\\Spain\\"));
  EXPECT_TRUE(current.Es_Archivo_Hijo("\\"));
  EXPECT_FALSE(current.Es_Archivo_Hijo("\\Storage Card\\Ma"));
  EXPECT_FALSE(TStringNomFitx("\\Storage Card").Es_Archivo_Hijo("\\Storage Card\\Maps"));
  DString rest;
  EXPECT_TRUE(current.Resta_Path("\\Storage Card", &rest));
  // The remainder has no leading separator, so it can be appended to another folder.
  EXPECT_STREQ(rest.c_str(), "Maps\\Spain");
  EXPECT_FALSE(current.Resta_Path("\\My Documents", &rest));

  // The parent entry sorts ahead of names, which keeps it at the top of a folder list.
  EXPECT_TRUE(TStringNomFitx("..") < TStringNomFitx("alpha"));
  EXPECT_TRUE(TStringNomFitx("Alpha") < TStringNomFitx("beta"));
  // Equality ignores both case and the kind of separator.
  EXPECT_TRUE(TStringNomFitx("\\A\\B") == TStringNomFitx("\\a/b"));
  EXPECT_FALSE(TStringNomFitx("a") == TStringNomFitx("b"));
}

TEST(StringNomFitx, DocumentsShorthand) {
  TStringNomFitx f("\\my documents\\Tracks\\x.gpx");
  // With false the path is left alone; with true the documents folder shrinks to a tilde, whatever
  // its case.
  f.ReducePathMyDocs(false);
  EXPECT_STREQ(f.c_str(), "\\my documents\\Tracks\\x.gpx");
  f.ReducePathMyDocs(true);
  EXPECT_STREQ(f.c_str(), "~\\Tracks\\x.gpx");
  // Expanding writes the folder's standard spelling, so the lower case of the original path does
  // not come back.
  f.ExpandePathMyDocs(false);
  EXPECT_STREQ(f.c_str(), "\\My Documents\\Tracks\\x.gpx");
  // The tilde is shorthand only as a whole first part; in ~other it belongs to the name.
  TStringNomFitx other("~other");
  other.ExpandePathMyDocs(false);
  EXPECT_STREQ(other.c_str(), "~other");
}

TEST(StringNomFitx, FoldersDrivesAndStorageKinds) {
  testing_support::TempDir dir;
  platform::SetDeviceRoot(dir.path());
  dir.Write("Storage Card/x.txt", "x");
  dir.Write("FlashDisk/y.txt", "y");
  dir.Write("Windows/z.txt", "z");
  EXPECT_TRUE(TStringNomFitx("\\storage card").Verifica_Existencia_Carpeta(false));
  // The path exists but is a file, which does not count as a folder.
  EXPECT_FALSE(TStringNomFitx("\\Storage Card\\x.txt").Verifica_Existencia_Carpeta(false));
  EXPECT_FALSE(TStringNomFitx("\\New\\Deep").Verifica_Existencia_Carpeta(false));
  // With true the missing folders are created, both levels at once.
  EXPECT_TRUE(TStringNomFitx("\\New\\Deep").Verifica_Existencia_Carpeta(true));
  EXPECT_STREQ(TStringNomFitx("\\Storage Card").Obten_Unidad_Typo().c_str(), "SD");
  EXPECT_STREQ(TStringNomFitx("\\FlashDisk").Obten_Unidad_Typo().c_str(), "Flash");
  EXPECT_STREQ(TStringNomFitx("\\Windows").Obten_Unidad_Typo().c_str(), "");
  // Only the top folder of a card has a kind; a folder within it has none.
  EXPECT_STREQ(TStringNomFitx("\\Storage Card\\Maps").Obten_Unidad_Typo().c_str(), "");
  Vector<DString> drives(5, 5);
  // The root comes first, then the storage folders by name. Windows and the folder created above
  // are ordinary folders and are left out, which gives three.
  ASSERT_EQ(TStringNomFitx::GetDrives(drives), 3);
  EXPECT_STREQ(drives[0].c_str(), "\\");
  EXPECT_STREQ(drives[1].c_str(), "\\FlashDisk");
  EXPECT_STREQ(drives[2].c_str(), "\\Storage Card");
  platform::SetDeviceRoot("");
}

// Digests that cross the 64-byte block and the reader's 64 KB chunk, against RFC 1321's values.
TEST(StringNomFitx, Md5OfLongFiles) {
  struct Case {
    std::string bytes;
    const char* md5;
  };
  // The 62 letters and digits fit in one block, but their padding needs 62 + 1 + 8 = 71 bytes and
  // spills into a second. The 80 digits fill one block and 16 bytes more. A million bytes take 15
  // full chunks of 65536 and a rest of 16960.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {std::string("1234567890") + "1234567890" + "1234567890" + "1234567890" + "1234567890" + "1234567890" +
           "1234567890" + "1234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    TStringNomFitx file(dir.Write("data.bin", c.bytes).c_str());
    DString md5;
    ASSERT_TRUE(file.FileMd5(md5, "unused", 0, 0, -1));
    EXPECT_STREQ(md5.c_str(), c.md5) << c.bytes.size() << " bytes";
  }
}

TEST(StringNomFitx, Md5OfFilesAndTheirCheck) {
  testing_support::TempDir dir;
  std::string path = dir.Write("OUpdater.exe", "abc");
  std::string lines;
  // The sink refers to the local text, so it has to be removed before the test ends.
  platform::SetDebugSink([&](const std::string& line) { lines += line + "\n"; });
  TStringNomFitx file(path.c_str());
  DString md5;
  // The third argument chooses the work: 0 only computes the digest, 1 also writes it to a file
  // with the .md5 extension, and 2 compares it with that file.
  ASSERT_TRUE(file.FileMd5(md5, "unused", 0, 0, -1));
  EXPECT_STREQ(md5.c_str(), "900150983cd24fb0d6963f7d28e17f72");
  // The last two arguments are the start and the number of bytes, so 1 and 1 pick the "b" out of
  // "abc". A count of -1 reads to the end.
  ASSERT_TRUE(file.FileMd5(md5, "unused", 0, 1, 1));
  EXPECT_STREQ(md5.c_str(), "92eb5ffee6ae2fec3ad71c777531578f");  // "b"

  // No digest file: the check refuses.
  EXPECT_FALSE(file.FileMd5(md5, "Oupdate.exe file corrupted", 2, 0, -1));
  EXPECT_NE(lines.find("Oupdate.exe file corrupted"), std::string::npos);
  ASSERT_TRUE(file.FileMd5(md5, "x", 1, 0, -1));
  EXPECT_EQ(dir.Read("OUpdater.md5"), "900150983cd24fb0d6963f7d28e17f72");
  // The same check as the one that failed above now passes; the digest file written in between
  // makes the difference.
  EXPECT_TRUE(file.FileMd5(md5, "x", 2, 0, -1));
  // The content changes while the digest file still describes "abc", so the check has to refuse.
  dir.Write("OUpdater.exe", "abd");
  EXPECT_FALSE(file.FileMd5(md5, "x", 2, 0, -1));
  dir.Write("OUpdater.md5", "B81F7D0D2E34A7E5D4A8A61C2D8E2E4B  OUpdater.exe\n");
  EXPECT_FALSE(file.FileMd5(md5, "x", 2, 0, -1));
  // A file that cannot be opened gives false even when nothing is to be compared.
  EXPECT_FALSE(TStringNomFitx((dir / "missing").c_str()).FileMd5(md5, "x", 0, 0, -1));
  platform::SetDebugSink(nullptr);
}
