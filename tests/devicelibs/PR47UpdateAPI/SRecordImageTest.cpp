#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <random>
#include <string>

#include "devicelibs/PR47UpdateAPI/SRecordImage.h"
#include "devicelibs/PR47UpdateAPI/SRecordText.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace {

using testing_support::TempDir;

class SRecordImageTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetDeviceRoot(dir.path()); }
  void TearDown() override { platform::SetDeviceRoot(""); }

  // Converts `text` written as "\fw\01028-a.s"; answers the result and the path after it.
  int Convert(const std::string& text, std::string* path = nullptr) {
    dir.Write("fw/01028-a.s", text);
    char buffer[pr47::kImagePathSize] = "\\fw\\01028-a.s";
    int result = pr47::ConvertSRecordImage(buffer);
    if (path) *path = buffer;
    return result;
  }

  std::string Image() const { return dir.Read("fw/01028-a.bin"); }

  TempDir dir;
};

using pr47_test::Hex;
using pr47_test::kS7;
using pr47_test::S3;

std::string Sixteen() {
  std::string bytes;
  for (int i = 0; i < 16; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST_F(SRecordImageTest, ConvertsDataRecordsInFileOrder) {
  std::string path;
  ASSERT_EQ(Convert(S3(0, Sixteen()) + kS7, &path), pr47::kConvertOk);
  EXPECT_EQ(path, "\\fw\\01028-a.bin");
  EXPECT_EQ(Image(), Sixteen());
}

TEST_F(SRecordImageTest, RecordsAreTakenAsTheyCome) {
  struct Case {
    const char* name;
    std::string text;
    std::string image;
  } cases[] = {
      {"lower-case hex", "S31500000000000102030405060708090a0b0c0d0e0fff\nS70500000000fa\n", Sixteen()},
      {"addresses ignored", S3(0x1000, "AB") + S3(0, "CD") + kS7, "ABCD"},
      {"checksum not checked", "S30700000000414200\nS70500000000FA\n", "AB"},
      {"invalid hex counts as zero", "S3070000000041G200\nS7\n", std::string("A\x02", 2)},
      {"count 05 adds nothing", "S30500000000FA\n" + S3(0, "Z") + kS7, "Z"},
      {"ends right after a record", S3(0, "XY").substr(0, 18), "XY"},
      {"anything after S7 ignored", S3(0, "Q") + kS7 + "garbage S0\n", "Q"},
      {"longest token", "S31500000000" + Hex(Sixteen()) + std::string(55, 'F') + "\n" + kS7, Sixteen()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.text), pr47::kConvertOk) << c.name;
    EXPECT_EQ(Image(), c.image) << c.name;
  }
}

TEST_F(SRecordImageTest, MalformedStreamsAreRejected) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"header record", "S00600004844521B\n" + S3(0, "A") + kS7},
      {"S1 record", "S1050000414279\n" + std::string(kS7)},
      {"S9 end", S3(0, "A") + "S9030000FC\n"},
      {"no S", "s3070000000041420000\n" + std::string(kS7)},
      {"no S7 before trailing white space", S3(0, "A")},
      {"empty file", ""},
      {"count below 5", "S30400000000\n" + std::string(kS7)},
      {"seventeen data bytes", "S31600000000" + Hex(Sixteen() + "X") + "00\n" + kS7},
      {"count 0xFF", "S3FF00000000" + std::string(500, '0') + "\n" + kS7},
      {"data past the token end", "S3150000000000010203\n" + std::string(kS7)},
      {"token of 100 characters", "S30500000000FA" + std::string(86, 'F') + "\n" + kS7},
      {"token of 10000 characters", std::string(10000, 'S') + "\n" + kS7},
      {"bare S", "S\n" + std::string(kS7)},
  };
  for (const auto& c : cases) EXPECT_EQ(Convert(c.text), pr47::kConvertBadRecords) << c.name;
}

TEST_F(SRecordImageTest, PathsThatCannotHoldTheImageAreRefused) {
  char noDot[pr47::kImagePathSize] = "\\fw\\image";
  EXPECT_EQ(pr47::ConvertSRecordImage(noDot), pr47::kConvertBadPath);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing created";

  char longPath[pr47::kImagePathSize];
  std::memset(longPath, 'a', sizeof longPath);
  longPath[0] = '\\';
  std::memcpy(longPath + sizeof longPath - 4, ".s", 3);  // 258 characters + '\0'
  EXPECT_EQ(pr47::ConvertSRecordImage(longPath), pr47::kConvertBadPath)
      << "the .bin path would need 261 bytes";

  char unterminated[pr47::kImagePathSize];
  std::memset(unterminated, '.', sizeof unterminated);
  EXPECT_EQ(pr47::ConvertSRecordImage(unterminated), pr47::kConvertBadPath);
}

TEST_F(SRecordImageTest, AMissingInputIsAFileError) {
  char path[pr47::kImagePathSize] = "\\fw\\missing.s";
  EXPECT_EQ(pr47::ConvertSRecordImage(path), pr47::kConvertFileError);
  EXPECT_STREQ(path, "\\fw\\missing.s");
}

// The image is written whole (support/WriteFaults.h): under each fault the previous image
// stays, the conversion says it failed, and the next conversion leaves no temporary file.
TEST_F(SRecordImageTest, ThePreviousImageSurvivesEveryFault) {
  ::chmod(dir.path().c_str(), 0755);
  const std::string previous(40, 'p');
  for (testing_support::Fault fault : testing_support::kEveryFault) {
    SCOPED_TRACE(testing_support::NameOf(fault));
    ASSERT_EQ(Convert(pr47_test::SRecordsOf(previous)), pr47::kConvertOk);
    dir.Write("fw/01028-a.s", pr47_test::SRecordsOf(std::string(100, 'n')));
    const int status = testing_support::WriteUnderFault(fault, dir / "fw", [] {
      char path[pr47::kImagePathSize] = "\\fw\\01028-a.s";
      return pr47::ConvertSRecordImage(path) == pr47::kConvertOk;
    });
    testing_support::ExpectFailureTold(fault, status, dir / "fw");
    EXPECT_EQ(Image(), previous);

    EXPECT_EQ(Convert(pr47_test::SRecordsOf(std::string(100, 'n'))), pr47::kConvertOk);
    EXPECT_EQ(Image(), std::string(100, 'n'));
    EXPECT_TRUE(testing_support::LeavesNoTemporaryFile(dir / "fw"));
  }
}

TEST_F(SRecordImageTest, TheImageIsReadInChunks) {
  dir.Write("fw/x.bin", "0123456789");
  pr47::ImageFile image;
  uint32_t size = 0;
  ASSERT_EQ(image.Open("\\fw\\x.bin", &size), 0);
  EXPECT_EQ(size, 10u);
  uint8_t chunk[8];
  EXPECT_EQ(image.Read(chunk, 8), 0);
  EXPECT_EQ(std::string(chunk, chunk + 8), "01234567");
  EXPECT_EQ(image.Read(chunk, 8), 1) << "only two bytes left";
  EXPECT_EQ(image.BytesRead(), 16u) << "the count grows by what was asked";
  EXPECT_EQ(image.Close(), 0);
  EXPECT_EQ(image.Open("\\fw\\none.bin", &size), 1);
}

#ifdef LUMTRA_SREC_CAT
// Told to, srec_cat writes S3 records of 16 data bytes and an S7 end and nothing else, as
// the firmware images come.
TEST_F(SRecordImageTest, ImagesMadeBySrecCatConvertToTheirBinaries) {
  std::mt19937 random(1234);
  for (size_t size : {1u, 15u, 16u, 17u, 4096u, 10000u, 65537u}) {
    std::string binary(size, '\0');
    for (auto& b : binary) b = static_cast<char>(random());
    const std::string bin = dir.Write("src.bin", binary);
    const std::string srec = dir / "fw/01028-a.s";
    std::filesystem::create_directories(dir / "fw");
    const std::string command = std::string("'") + LUMTRA_SREC_CAT + "' '" + bin + "' -binary -o '" + srec +
                                "' -motorola -address-length=4 -obs=16 -disable=header -disable=data-count"
                                " -execution-start-address=0";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    char path[pr47::kImagePathSize] = "\\fw\\01028-a.s";
    ASSERT_EQ(pr47::ConvertSRecordImage(path), pr47::kConvertOk) << size;
    EXPECT_EQ(Image(), binary) << size;
  }
}
#else
TEST_F(SRecordImageTest, ImagesMadeBySrecCatConvertToTheirBinaries) {
  GTEST_SKIP() << "srec_cat not installed";
}
#endif

}  // namespace
