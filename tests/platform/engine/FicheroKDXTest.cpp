// The file stream: the byte form of every operator, text mode, memory streams, reading
// past the end, device paths and the package seam.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"

namespace {

// Checks that the file stream gives the same bytes, values and refusals whether it works on a disk
// file, a block of memory or a member of a package. The tests write through the operators, compare
// the raw result, and read it back with the same operators in the same order, since a binary
// stream holds no marks of type. The device root and the package reader are set for the whole
// process and there is no fixture here, so the tests that set them put them back at their end.
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // The unsigned type keeps both indexes within 0 to 15: 0xfd gives "f" and "d", where a signed
  // char would shift to a negative index.
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

// Writers that hand their content to the write-whole function collect it in memory, in
// exactly the bytes a file stream of the same mode writes.
TEST(FicheroKDX, MemoryWriterCollectsTheBytesAFileWould) {
  testing_support::TempDir dir;
  DString error;
  for (int mode : {KDX_BINARY_WRITE, KDX_TEXT_WRITE}) {
    TFicheroKDX file;
    ASSERT_TRUE(file.Abre((dir / "out").c_str(), mode, error));
    TFicheroKDXMemoryWriter memory(mode);
    // Both streams are written through the base type, so the same operators run for each and only
    // the destination differs.
    for (TFicheroKDX* out : {&file, static_cast<TFicheroKDX*>(&memory)}) {
      *out << true << static_cast<short>(-2) << 0x01020304 << 1.5f << "ab" << DString("cd");
      out->Escribe("xyz", 3);
    }
    EXPECT_EQ(file.FileSize(), int(memory.Bytes().size())) << "what the stream holds back counts";
    // The file is closed before its bytes are read back, as what the stream still holds would be
    // missing on the disk.
    ASSERT_TRUE(file.CierraEx());
    EXPECT_FALSE(memory.Error());
    EXPECT_EQ(std::string(memory.Bytes().begin(), memory.Bytes().end()), dir.Read("out")) << mode;
  }
  TFicheroKDXMemoryWriter reader(KDX_BINARY_READ);  // only write modes
  EXPECT_FALSE(reader.Escribe("x", 1));
  EXPECT_TRUE(reader.Bytes().empty());
}

// The values are chosen to show a wrong width, order or sign: -2 as a short is 0xfffe and is
// written fe ff, and 1.5f is 0x3fc00000 and is written 00 00 c0 3f.
TEST(FicheroKDX, BinaryOperatorsWriteFixedLittleEndianWidths) {
  testing_support::TempDir dir;
  std::string path = dir / "values.bin";
  TFicheroKDX out;
  DString error;
  ASSERT_TRUE(out.Abre(path.c_str(), KDX_BINARY_WRITE, error)) << error.c_str();
  out << true << static_cast<char>(-3) << static_cast<unsigned char>(200) << static_cast<short>(-2)
      << 0x01020304 << 0xA0B0C0D0u << static_cast<unsigned long>(0xFF00FF) << 1.5f << "ab" << DString("");
  ASSERT_TRUE(out.CierraEx());
  EXPECT_EQ(Hex(dir.Read("values.bin")),
            "01"            // bool
            "fd"            // char
            "c8"            // unsigned char
            "feff"          // short
            "04030201"      // int
            "d0c0b0a0"      // unsigned int
            "ff00ff00"      // unsigned long: 4 bytes, not 8
            "0000c03f"      // float
            "020000006162"  // text: count, bytes
            "00000000");    // empty text

  TFicheroKDX in;
  ASSERT_TRUE(in.Abre(path.c_str(), KDX_BINARY_READ, error));
  bool b = false;
  char c = 0;
  unsigned char uc = 0;
  short s = 0;
  int i = 0;
  unsigned int u = 0;
  unsigned long ul = 0;
  float f = 0;
  // The second text starts as "x", so an empty text has to clear its target and not just leave it
  // alone.
  DString text, empty("x");
  in >> b >> c >> uc >> s >> i >> u >> ul >> f >> text >> empty;
  EXPECT_TRUE(b);
  EXPECT_EQ(c, -3);
  EXPECT_EQ(uc, 200);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(u, 0xA0B0C0D0u);
  EXPECT_EQ(ul, 0xFF00FFu);
  EXPECT_EQ(f, 1.5f);
  EXPECT_STREQ(text.c_str(), "ab");
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_FALSE(in.Error());
  // The ten values take 31 bytes. Being exactly at the end shows that each operator reads as many
  // bytes as its counterpart writes.
  EXPECT_TRUE(in.EsFinal());
}

TEST(FicheroKDX, ReadingPastTheEndGivesZeroAndFlagsTheStream) {
  // The short 7, then a text count of 5 in four bytes, then the two bytes that are there.
  const unsigned char block[] = {0x07, 0x00, 0x05, 0x00, 0x00, 0x00, 'a', 'b'};
  TFicheroKDXdatos in(KDX_BINARY_READ, block, sizeof(block));
  short s = 0;
  in >> s;
  EXPECT_EQ(s, 7);
  DString text("keep");
  in >> text;  // claims 5 bytes, only 2 are left
  EXPECT_STREQ(text.c_str(), "");
  EXPECT_TRUE(in.Error());
  // Starts at 99 to show that a failed read still writes its target, with zero.
  int i = 99;
  in >> i;
  EXPECT_EQ(i, 0);
  // A non-zero byte reads as true.
  const unsigned char two[] = {2};
  TFicheroKDXdatos flag(KDX_BINARY_READ, two, 1);
  bool b = false;
  flag >> b;
  EXPECT_TRUE(b);
  EXPECT_FALSE(flag.Error());
}

TEST(FicheroKDX, MemoryStreamsOnlyRead) {
  const char text[] = "line one\r\nline two";
  // The size leaves out the literal's closing zero: 8 + 2 + 8 = 18 bytes. Reading a line uses up
  // its "\r\n" without handing it over, so the rest begins at "line two".
  TFicheroKDXdatos in(KDX_TEXT_READ, text, sizeof(text) - 1);
  EXPECT_EQ(in.FileSize(), 18);
  DString first, rest;
  in >> first;
  EXPECT_STREQ(first.c_str(), "line one");
  ASSERT_TRUE(in.Lee_Todo_Str(rest));
  EXPECT_STREQ(rest.c_str(), "line two");
  // A write mode leaves a memory stream closed, and writing to it only raises the error flag.
  TFicheroKDXdatos writer(KDX_BINARY_WRITE, text, 4);
  EXPECT_FALSE(writer.IsOpen());
  writer << 5;
  EXPECT_TRUE(writer.Error());
}

TEST(FicheroKDX, TextModeWritesAndReadsDecimalText) {
  testing_support::TempDir dir;
  TFicheroKDX out;
  DString error;
  ASSERT_TRUE(out.Abre((dir / "t.txt").c_str(), KDX_TEXT_WRITE, error));
  // Text mode puts nothing between values, so the blanks and newlines needed to read the numbers
  // apart are written here. A bool is written as 1.
  out << "<keys>" << '\n' << 42 << ' ' << -7 << ' ' << true << ' ' << 2.5f << '\n';
  out.CierraEx();
  EXPECT_EQ(dir.Read("t.txt"), "<keys>\n42 -7 1 2.5\n");
  TFicheroKDX in;
  ASSERT_TRUE(in.Abre((dir / "t.txt").c_str(), KDX_TEXT_READ, error));
  DString line;
  int a = 0, b = 0;
  bool flag = false;
  float f = 0;
  in >> line;
  // The first line takes 7 bytes with its newline and the second 12, which makes 19. The place is
  // still 7 after the size was asked, so the numbers that follow are read from the second line.
  EXPECT_EQ(in.FileSize(), 19);
  EXPECT_EQ(in.Tell(), 7) << "asking the size keeps the place";
  EXPECT_FALSE(in.EsFinal());
  in >> a >> b >> flag >> f;
  EXPECT_STREQ(line.c_str(), "<keys>");
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, -7);
  EXPECT_TRUE(flag);
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(in.Error());
  // Nothing but the end is left, so the read stores 0 over the 5 and flags the stream.
  int bad = 5;
  in >> bad;
  EXPECT_EQ(bad, 0);
  EXPECT_TRUE(in.Error());
}

TEST(FicheroKDX, OpenFailuresSayWhy) {
  testing_support::TempDir dir;
  TFicheroKDX file;
  DString error;
  EXPECT_FALSE(file.Abre((dir / "missing.txt").c_str(), KDX_TEXT_READ, error));
  EXPECT_NE(std::string(error.c_str()).find("missing.txt"), std::string::npos);
  // On Linux, fopen accepts a folder for reading and only the first read fails, so the refusal has
  // to be seen at the opening.
  EXPECT_FALSE(file.Abre(dir.path().c_str(), KDX_BINARY_READ, error));  // a folder
  EXPECT_FALSE(file.Abre((dir / "x").c_str(), 3, error));
  EXPECT_STREQ(error.c_str(), "Invalid file mode");
  EXPECT_FALSE(file.Abre((dir / "no/folder/x").c_str(), KDX_BINARY_WRITE, error));
  // After the failed openings the stream is simply closed: it has no size, and closing it again is
  // not an error.
  EXPECT_EQ(file.FileSize(), -1);
  EXPECT_TRUE(file.CierraEx());
}

TEST(FicheroKDX, DevicePathsLieBelowTheDeviceRoot) {
  testing_support::TempDir dir;
  platform::SetDeviceRoot(dir.path());
  // Written in another case than it is asked for below. Device paths ignore case, so the lookup
  // has to match names even where the host's file system tells them apart.
  dir.Write("Storage Card/Lumtra/Skins/Default/Skin.XML", "<skin/>");
  TFicheroKDX file;
  DString error, text;
  ASSERT_TRUE(file.Abre("\\Storage Card\\Lumtra\\skins\\default\\skin.xml", KDX_TEXT_READ, error))
      << error.c_str();
  EXPECT_EQ(file.FileSize(), 7);
  ASSERT_TRUE(file.Lee_Todo_Str(text));
  EXPECT_STREQ(text.c_str(), "<skin/>");
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo("\\storage card\\lumtra\\skins\\default\\skin.xml"));
  // A folder that exists does not count as a file.
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo("\\Storage Card\\Lumtra"));
  platform::SetDeviceRoot("");
}

namespace {

// A package reader over a table of files, standing in for the skin-package reader.
class TablePackages : public TPackageReaderKDX {
 public:
  // Contents by full device path. The lookup is exact, so a path has to arrive here spelled as it
  // is in the table.
  std::map<std::string, std::string> files;
  // Owning a path says only that it points into a package, not that the member exists. A missing
  // member of an owned path thus fails with the reader's error.
  bool Owns(const std::string& path) override { return path.find(".cskin\\") != std::string::npos; }
  bool Exists(const std::string& path) override { return files.count(path) > 0; }
  // A failure fills error and leaves bytes alone; the text turns up again in the error Abre gives.
  bool Read(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) override {
    auto it = files.find(path);
    if (it == files.end()) {
      error = "not in the package";
      return false;
    }
    bytes.assign(it->second.begin(), it->second.end());
    return true;
  }
};

}  // namespace

TEST(FicheroKDX, PackageMembersOpenThroughTheInstalledReader) {
  TablePackages packages;
  packages.files["\\skins\\dunelle.cskin\\skin.xml"] = "<skin version=\"440\"/>";
  TFicheroKDX::SetPackageReader(&packages);
  TFicheroKDX file;
  DString error, text;
  ASSERT_TRUE(file.Abre("\\skins\\dunelle.cskin\\skin.xml", KDX_TEXT_READ, error));
  file.Lee_Todo_Str(text);
  EXPECT_STREQ(text.c_str(), "<skin version=\"440\"/>");
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo("\\skins\\dunelle.cskin\\skin.xml"));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo("\\skins\\dunelle.cskin\\styles.css"));
  EXPECT_FALSE(file.Abre("\\skins\\dunelle.cskin\\styles.css", KDX_TEXT_READ, error));
  EXPECT_NE(std::string(error.c_str()).find("not in the package"), std::string::npos);
  // The stream class keeps a pointer to the local reader, so it is removed before that goes out of
  // scope.
  TFicheroKDX::SetPackageReader(nullptr);
}

TEST(FitxUtils, DeleteAndMoveFiles) {
  testing_support::TempDir dir;
  std::string a = dir.Write("a.txt", "A");
  EXPECT_TRUE(TFitxUtils::Move_File(a.c_str(), (dir / "b.png").c_str()));
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(a.c_str()));
  EXPECT_EQ(dir.Read("b.png"), "A");
  EXPECT_TRUE(TFitxUtils::Delete_File((dir / "b.png").c_str()));
  // The file is already gone, so the same call now fails; a folder and a missing source are
  // refused in the same way, through the result alone.
  EXPECT_FALSE(TFitxUtils::Delete_File((dir / "b.png").c_str()));
  EXPECT_FALSE(TFitxUtils::Delete_File(dir.path().c_str()));
  EXPECT_FALSE(TFitxUtils::Move_File((dir / "none").c_str(), (dir / "c").c_str()));
}

TEST(FicheroKDX, ReadRestReadsToTheEndAsTheFileIsNow) {
  testing_support::TempDir dir;
  std::string path = dir.Write("grows.bin", "head|");
  std::string big(20000, 'b');
  struct Case {
    const char* name;
    int skip;              // bytes read first
    std::string appended;  // written after the opening
    std::string expected;
  } cases[] = {
      {"as opened", 0, "", "head|"},
      {"after a read", 2, "", "ad|"},
      {"grown a little", 0, "tail", "head|tail"},
      {"grown past the stream's buffer", 1, big, "ead|" + big},
  };
  for (const Case& c : cases) {
    // Each case appends to the file, so it is cut back to "head|" before the next one opens it.
    dir.Write("grows.bin", "head|");
    TFicheroKDX file;
    DString error;
    ASSERT_TRUE(file.Abre(path.c_str(), KDX_BINARY_READ, error)) << error.c_str();
    char skipped[8];
    ASSERT_EQ(file.Lee(skipped, c.skip), c.skip);
    // The file grows after the stream was opened. The temporary writer closes at the end of this
    // statement, so its bytes are on the disk before ReadRest runs; a size taken at the opening
    // would miss them.
    std::ofstream(path, std::ios::binary | std::ios::app) << c.appended;
    // Starts with an "x" that may not survive: ReadRest replaces the content and does not append
    // to it.
    std::vector<uint8_t> bytes = {'x'};
    ASSERT_TRUE(file.ReadRest(bytes)) << c.name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected) << c.name;
    EXPECT_TRUE(file.EsFinal()) << c.name;
  }
  // The zero in the middle shows that the given count of 3 decides the length, not the first zero
  // byte.
  const char text[] = "a\0b";
  TFicheroKDXdatos memory(KDX_BINARY_READ, text, 3);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(memory.ReadRest(bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>({'a', 0, 'b'}));
  TFicheroKDX writer;
  DString error;
  ASSERT_TRUE(writer.Abre((dir / "out").c_str(), KDX_BINARY_WRITE, error));
  EXPECT_FALSE(writer.ReadRest(bytes));
  EXPECT_FALSE(TFicheroKDX().ReadRest(bytes)) << "closed";
}

// A whole file read at once gives what opening it and reading the rest gives: the bytes,
// or the same refusal and error text.
TEST(FicheroKDX, ReadWholeFileGivesWhatAbreAndReadRestGive) {
  testing_support::TempDir dir;
  platform::SetDeviceRoot(dir.path());
  TablePackages packages;
  packages.files["\\skins\\dunelle.cskin\\skin.xml"] = "<skin/>";
  TFicheroKDX::SetPackageReader(&packages);
  dir.Write("small.png", "\x89PNG-ish");
  dir.Write("empty", "");
  dir.Write("Storage Card/Pictures/Big.bin", std::string(100000, 'z') + "end");
  // No outcome is listed, because the stream itself is the measure: for a trailing slash, an empty
  // path or a folder the two ways need only agree.
  const std::string cases[] = {
      dir / "small.png",
      dir / "empty",
      "\\storage card\\pictures\\big.bin",
      dir / "missing.png",
      dir.path(),
      "\\skins\\dunelle.cskin\\skin.xml",
      "\\skins\\dunelle.cskin\\styles.css",
      "",
      dir / "SMALL.PNG",  // found under another case
      dir / "small.png/",
      dir / "./small.png",
  };
  for (const std::string& path : cases) {
    TFicheroKDX file;
    DString streamError, wholeError;
    // The leftover "x" has to go in either case, replaced by the file's bytes or, after a failure,
    // by nothing.
    std::vector<uint8_t> stream, whole = {'x'};
    // Both steps count as one result. If Abre fails, ReadRest is not called, the stream's bytes
    // stay empty and its error is the text to match.
    bool opened = file.Abre(path.c_str(), KDX_BINARY_READ, streamError) && file.ReadRest(stream);
    EXPECT_EQ(TFicheroKDX::ReadWholeFile(path.c_str(), whole, wholeError), opened) << path;
    EXPECT_EQ(whole, opened ? stream : std::vector<uint8_t>()) << path;
    EXPECT_STREQ(wholeError.c_str(), opened ? "" : streamError.c_str()) << path;
  }
  TFicheroKDX::SetPackageReader(nullptr);
  platform::SetDeviceRoot("");
}
