// The skin-package reader: what it answers for paths inside and outside packages, and a
// package file replaced while the program runs read afresh, whether its size or only its
// time changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/SkinPackage.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;
using Answer = TPackageReaderKDX::Answer;

// Truncating drops what the archive held before, so a package has exactly one member after each
// call. The buffer is not copied by libzip and is read when the archive is closed, so the contents
// have to live until then.
void WritePackage(const std::string& path, const std::string& member, const std::string& contents) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  zip_file_add(archive, member.c_str(), zip_source_buffer(archive, contents.data(), contents.size(), 0), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

// Sets the access and modification times to a whole second, so that two versions of a package can
// share exactly the same time.
void SetModified(const std::string& path, time_t seconds) {
  timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Folds the three answers into one text: contents as they are, anything else in brackets. The
// contents used in these tests have no brackets, so the two cannot be confused.
std::string ReadText(TSkinPackageReader& reader, const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  Answer read = reader.ReadOwned(path, bytes, error);
  if (read == Answer::kOutside) return "(outside)";
  if (read == Answer::kNo) return "(" + error + ")";
  return std::string(bytes.begin(), bytes.end());
}

// Reads the same path through the file stream, with failures in brackets as above.
std::string OpenText(const std::string& path) {
  TFicheroKDX file;
  DString error, text;
  if (!file.Abre(path.c_str(), KDX_TEXT_READ, error)) return std::string("(") + error.c_str() + ")";
  file.Lee_Todo_Str(text);
  return text.c_str();
}

}  // namespace

TEST(SkinPackage, AnswersForPathsInsideAndOutsidePackages) {
  TempDir dir;
  std::string package = dir / "pk.cskin";
  WritePackage(package, "Icons/skin.xml", "<skin/>");
  dir.Write("plain.cskin.txt", "not a package");
  TSkinPackageReader reader;
  // The member was stored as Icons/skin.xml, so names inside a package match whatever their case.
  EXPECT_EQ(ReadText(reader, package + "/icons/SKIN.xml"), "<skin/>");
  EXPECT_EQ(ReadText(reader, package + "/none.xml"), "(no such file in the package)");
  // The file's name contains the package extension but does not end in it, so it is an ordinary
  // file. A package that does not exist also counts as outside, not as a package lacking the
  // member.
  EXPECT_EQ(ReadText(reader, dir / "plain.cskin.txt"), "(outside)");
  EXPECT_EQ(ReadText(reader, dir / "other.cskin/skin.xml"), "(outside)");
  EXPECT_EQ(reader.ExistsOwned(package + "/Icons/skin.xml"), Answer::kYes);
  // The path inside the package has to match in full: skin.xml is there only under its folder.
  EXPECT_EQ(reader.ExistsOwned(package + "/skin.xml"), Answer::kNo);
  EXPECT_EQ(reader.ExistsOwned(dir / "other.cskin/skin.xml"), Answer::kOutside);
  std::vector<uint8_t> bytes;
  std::string error;
  // Read has no third answer, so a path outside a package is a plain failure with a text of its
  // own.
  EXPECT_FALSE(reader.Read(dir / "other.cskin/skin.xml", bytes, error));
  EXPECT_EQ(error, "not inside a skin package");
}

TEST(SkinPackage, APackageReplacedWhileInUseIsReadAfresh) {
  TempDir dir;
  std::string package = dir / "pk.cskin";
  std::string member = package + "/skin.xml";
  // A single reader serves all the steps, so anything it kept from an earlier package would show
  // up in a later one.
  TSkinPackageReader reader;
  // Another test may have installed a reader of its own.
  TFicheroKDX::SetPackageReader(&TSkinPackageReader::Default());
  struct Step {
    const char* contents;
    time_t modified;
  };
  // Another size at the same time, then the same size at another time.
  const Step steps[] = {{"first", 1000000}, {"second!", 1000000}, {"third!!", 2000000}};
  for (const Step& step : steps) {
    WritePackage(package, "skin.xml", step.contents);
    // Writing the file gives it the current time, so the wanted time can only be set afterwards,
    // and before the first read.
    SetModified(package, step.modified);
    EXPECT_EQ(ReadText(reader, member), step.contents);
    EXPECT_EQ(OpenText(member), step.contents) << "through the file stream's reader";
    uint64_t size = 0;
    uint32_t crc = 0;
    // The size is that of the unpacked member: 5 bytes for "first", then 7 for each of the other
    // two.
    ASSERT_TRUE(reader.Checksum(member, size, crc));
    EXPECT_EQ(size, std::string(step.contents).size());
  }
  WritePackage(package, "other.xml", "x");
  SetModified(package, 3000000);
  // Existence must be fresh too: the member that was just readable is gone, and the new one is
  // found through the file helper.
  EXPECT_EQ(reader.ExistsOwned(member), Answer::kNo);
  EXPECT_FALSE(TFitxUtils::Verifica_Existencia_Archivo(member.c_str()));
  EXPECT_TRUE(TFitxUtils::Verifica_Existencia_Archivo((package + "/other.xml").c_str()));
}
