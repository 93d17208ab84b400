/*
 * Converts S-record text files into binary images inside a temporary directory that stands in for
 * the device's file system, and checks the bytes, the returned code, the rewritten path and the
 * reported fault. Most tests go through the fixture, which writes the text, runs the conversion on
 * a device path and reads the image back from the host directory. The last tests compare the
 * results with those of objcopy and srec_cat, and are reported as skipped when the build did not
 * find these tools.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "devicelibs/PR47UpdateAPI/SRecordImage.h"
#include "devicelibs/PR47UpdateAPI/SRecordText.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace {

using testing_support::TempDir;

class SRecordImageTest : public ::testing::Test {
 protected:
  // The directory is a member, so it exists before the root is pointed at it and is still there
  // when TearDown resets the root.
  void SetUp() override { platform::SetDeviceRoot(dir.path()); }
  void TearDown() override { platform::SetDeviceRoot(""); }

  // Converts `text` written as "\fw\01028-a.s"; answers the result and the path after it.
  int Convert(const std::string& text, std::string* path = nullptr) {
    dir.Write("fw/01028-a.s", text);
    // The conversion rewrites the path in place, and ".bin" is two characters longer than ".s", so
    // it gets a writable buffer of the full path size rather than a literal.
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

// The data of a full record: its byte count is 0x15 = 21, made of 4 address bytes, these 16 and
// the checksum.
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

TEST_F(SRecordImageTest, SoundRecordsArePlacedByTheirAddresses) {
  // The lowest address becomes offset 0 and gaps are filled with zeros: "CD" at 0 and "AB" at
  // 0x1000 leave 0x1000 - 2 = 0xFFE zeros between them. A record without data does not widen the
  // image, even at 0xFFFFFFFF. The text cut to 18 characters stops at the record's last digit,
  // without a line end, and is accepted without an S7.
  struct Case {
    const char* name;
    std::string text;
    std::string image;
  } cases[] = {
      {"lower-case hex", "S31500000000000102030405060708090a0b0c0d0e0f72\nS70500000000fa\n", Sixteen()},
      {"out of order, with a gap", S3(0x1000, "AB") + S3(0, "CD") + kS7,
       "CD" + std::string(0xFFE, '\0') + "AB"},
      {"the image starts at the lowest address", S3(0x8002, "Z") + S3(0x8000, "XY") + kS7, "XYZ"},
      {"count 05 adds nothing, wherever it points", "S305FFFFFFFFFE\n" + S3(0, "Z") + kS7, "Z"},
      {"ends right after a record", S3(0, "XY").substr(0, 18), "XY"},
      {"anything after S7 ignored", S3(0, "Q") + kS7 + "garbage S0\n", "Q"},
      {"records that just touch", S3(0, "AB") + S3(2, "CD") + kS7, "ABCD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(c.text), pr47::kConvertOk) << c.name;
    EXPECT_EQ(Image(), c.image) << c.name;
  }
}

TEST_F(SRecordImageTest, MalformedStreamsAreRejectedNamingTheLine) {
  // With a byte at address 0, one at kMaxImageSpan makes the image a single byte too long.
  const std::string tooFar = S3(pr47::kMaxImageSpan, "B");
  struct Case {
    const char* name;
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"header record", "S00600004844521B\n" + S3(0, "A") + kS7, 1, "not an S3 or S7 record"},
      {"S1 record", "S1050000414279\n" + std::string(kS7), 1, "not an S3 or S7 record"},
      {"S9 end", S3(0, "A") + "S9030000FC\n", 2, "not an S3 or S7 record"},
      {"no S", "s3070000000041420000\n" + std::string(kS7), 1, "not an S-record"},
      {"no S7 before trailing white space", S3(0, "A"), 2, "no S7 record at the end"},
      {"empty file", "", 1, "no S7 record at the end"},
      {"count below 5", "S304000000FB\n" + std::string(kS7), 1, "byte count too small"},
      {"seventeen data bytes", "S31600000000" + Hex(Sixteen() + "X") + "00\n" + kS7, 1,
       "more than 16 data bytes"},
      {"count 0xFF", "S3FF00000000" + std::string(500, '0') + "\n" + kS7, 1,
       "record longer than 99 characters"},
      {"data past the token end", "S3150000000000010203\n" + std::string(kS7), 1, "record cut short"},
      {"token of 100 characters", "S30500000000FA" + std::string(86, 'F') + "\n" + kS7, 1,
       "record longer than 99 characters"},
      {"token of 10000 characters", std::string(10000, 'S') + "\n" + kS7, 1,
       "record longer than 99 characters"},
      {"bare S", "S\n" + std::string(kS7), 1, "not an S-record"},
      {"checksum", S3(0, "A") + "\n\nS30700000000414200\n" + kS7, 4, "checksum does not match"},
      {"checksum of the end record", S3(0, "A") + "S70500000000FB\n", 2, "checksum does not match"},
      {"not hexadecimal", "S3070000000041G2F5\n" + std::string(kS7), 1, "not hexadecimal"},
      {"more than the count", "S31500000000" + Hex(Sixteen()) + "FF" + "FF\n" + kS7, 1,
       "record longer than its byte count"},
      {"overlap", S3(0, "ABCD") + S3(0x10, "E") + S3(2, "XY") + kS7, 3, "record overlaps another"},
      {"overlap, the later record first", S3(2, "XY") + S3(0, "ABCD") + kS7, 2, "record overlaps another"},
      {"too far apart", S3(0, "A") + tooFar + kS7, 2, "image larger than 16 MB"},
      {"past the address space", S3(0xFFFFFFFF, "AB") + kS7, 1, "data past the 32-bit address space"},
  };
  for (const auto& c : cases) {
    dir.Write("fw/01028-a.s", c.text);
    char path[pr47::kImagePathSize] = "\\fw\\01028-a.s";
    pr47::SRecordFault fault;
    EXPECT_EQ(pr47::ConvertSRecordImage(path, &fault), pr47::kConvertBadRecords) << c.name;
    EXPECT_EQ(fault.line, c.line) << c.name;
    EXPECT_STREQ(fault.reason, c.reason) << c.name;
    // The path changes on success alone, so a refused conversion must leave the caller's buffer
    // naming the input.
    EXPECT_STREQ(path, "\\fw\\01028-a.s") << c.name;
    // The cases share one directory, but none of them succeeds, so an image found here would come
    // from the case just run.
    EXPECT_FALSE(std::filesystem::exists(dir / "fw/01028-a.bin")) << c.name << ": no image left behind";
  }
}

TEST_F(SRecordImageTest, PathsThatCannotHoldTheImageAreRefused) {
  char noDot[pr47::kImagePathSize] = "\\fw\\image";
  EXPECT_EQ(pr47::ConvertSRecordImage(noDot), pr47::kConvertBadPath);
  // The fixture writes nothing by itself, so the refusal must come before any directory or file is
  // made.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing created";

  // Replacing ".s" leaves 256 characters, ".bin" makes 260, and the terminator is the 261st byte,
  // one more than the buffer holds.
  char longPath[pr47::kImagePathSize];
  std::memset(longPath, 'a', sizeof longPath);
  longPath[0] = '\\';
  std::memcpy(longPath + sizeof longPath - 4, ".s", 3);  // 258 characters + '\0'
  EXPECT_EQ(pr47::ConvertSRecordImage(longPath), pr47::kConvertBadPath)
      << "the .bin path would need 261 bytes";

  // With no terminator, the search for the end must stop at the buffer's size. Filling it with
  // dots ensures that a missing extension cannot be the reason for the refusal.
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
  // The old and new images differ in both length and content, so a truncated or partly replaced
  // file would not compare equal to the old one.
  const std::string previous(40, 'p');
  for (testing_support::Fault fault : testing_support::kEveryFault) {
    SCOPED_TRACE(testing_support::NameOf(fault));
    // This runs for each fault because the previous round ended with the new image in place.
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
  // A short read is reported as 1, not as a count, so the caller has to work out from the size how
  // many bytes are real.
  EXPECT_EQ(image.Read(chunk, 8), 1) << "only two bytes left";
  // Two requests of 8 make 16 although the file has 10 bytes, so this count can pass the file's
  // size.
  EXPECT_EQ(image.BytesRead(), 16u) << "the count grows by what was asked";
  EXPECT_EQ(image.Close(), 0);
  EXPECT_EQ(image.Open("\\fw\\none.bin", &size), 1);
}

#ifdef LUMTRA_OBJCOPY
// The fixtures and damaged copies of them, each also converted by the desktop's objcopy:
// what it refuses is refused, naming the same line, and what it converts comes out byte
// for byte as it does.
class SRecordFixtures : public SRecordImageTest {
 protected:
  // Each line keeps its own line end, and a last line without one is kept too, so Join gives back
  // the same text: "A\nB" becomes "A\n" and "B". Empty text gives no lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      lines.push_back(text.substr(at, end - at));
      at = end;
    }
    return lines;
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
  }
  // The line without its line end, and the line end.
  static std::pair<std::string, std::string> Split(const std::string& line) {
    // Stopping at either character keeps "\r\n" together as the line end, so that edits to a
    // record's last digits do not touch it.
    size_t end = line.find_first_of("\r\n");
    return {line.substr(0, end), end == std::string::npos ? "" : line.substr(end)};
  }

  // objcopy's image of the text, or nothing when it refuses it.
  std::optional<std::string> Objcopy(const std::string& text) {
    const std::string in = dir.Write("objcopy.s", text);
    const std::string out = dir / "objcopy.bin";
    // Without this, the output of an earlier call could be read as the result of this one.
    std::filesystem::remove(out);
    const std::string command =
        std::string("'") + LUMTRA_OBJCOPY + "' -I srec -O binary '" + in + "' '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return dir.Read("objcopy.bin");
  }

  // The image is read only after a successful conversion, since one left by an earlier copy may
  // still be there. Both helpers give nothing for a refusal, so their results can be compared
  // directly.
  std::optional<std::string> Ours(const std::string& text, pr47::SRecordFault* fault) {
    dir.Write("fw/01028-a.s", text);
    char path[pr47::kImagePathSize] = "\\fw\\01028-a.s";
    if (pr47::ConvertSRecordImage(path, fault) != pr47::kConvertOk) return std::nullopt;
    return Image();
  }
};

TEST_F(SRecordFixtures, ConvertAsObjcopyDoesAndRefuseWhatItRefuses) {
  for (const char* name : {"contiguous", "based", "gapped", "reordered"}) {
    std::ifstream file(std::string(LUMTRA_SOURCE_DIR) + "/tests/fixtures/srec/01028-" + name + ".s",
                       std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::string> lines = Lines(original);
    // The edits below use the second and third lines, so this guards the indexing and leaves
    // untouched records around them.
    ASSERT_GE(lines.size(), 5u) << name;
    const auto [third, end] = Split(lines[2]);

    std::vector<std::string> checksum = lines, shortened = lines, dropped = lines, swapped = lines;
    // The last two digits are the checksum. They become "00", or "01" if they were "00" already,
    // so the value is certain to change.
    checksum[2] =
        third.substr(0, third.size() - 2) + (third.substr(third.size() - 2) == "00" ? "01" : "00") + end;
    // Four digits are two bytes, the checksum and the byte before it. The byte count still
    // promises them, so the record ends too early.
    shortened[2] = third.substr(0, third.size() - 4) + end;
    dropped.erase(dropped.begin() + 2);
    std::swap(swapped[1], swapped[2]);
    struct Copy {
      const char* what;
      std::string text;
      const char* refusal;  // null: converted
    } copies[] = {
        {"as it is", original, nullptr},
        {"a checksum byte changed", Join(checksum), "checksum does not match"},
        {"a record cut short", Join(shortened), "record cut short"},
        {"a record dropped from the middle", Join(dropped), nullptr},
        {"two records swapped", Join(swapped), nullptr},
    };
    for (const Copy& copy : copies) {
      SCOPED_TRACE(std::string(name) + ", " + copy.what);
      const std::optional<std::string> theirs = Objcopy(copy.text);
      pr47::SRecordFault fault;
      const std::optional<std::string> ours = Ours(copy.text, &fault);
      // Two empty results compare equal as well, so this covers agreement on refusals; the checks
      // below settle which outcome was expected.
      EXPECT_EQ(ours, theirs);
      if (copy.refusal) {
        EXPECT_FALSE(ours.has_value());
        // The damaged record has index 2, and lines are numbered from 1.
        EXPECT_EQ(fault.line, 3);
        EXPECT_STREQ(fault.reason, copy.refusal);
      } else {
        EXPECT_TRUE(ours.has_value());
      }
    }
  }
}
#else
// The fixture class is not compiled in this branch, so a plain test takes the same name and shows
// up as skipped instead of disappearing.
TEST(SRecordFixtures, ConvertAsObjcopyDoesAndRefuseWhatItRefuses) {
  GTEST_SKIP() << "objcopy not installed";
}
#endif

#ifdef LUMTRA_SREC_CAT
// Told to, srec_cat writes S3 records of 16 data bytes and an S7 end and nothing else, as
// the firmware images come.
TEST_F(SRecordImageTest, ImagesMadeBySrecCatConvertToTheirBinaries) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(1234);
  // The sizes 15, 16 and 17 lie around one full record: a short one, an exact one, and a full one
  // followed by a single byte. 65537 = 4096 * 16 + 1 puts its last byte at address 0x10000, where
  // the address no longer fits in 16 bits.
  for (size_t size : {1u, 15u, 16u, 17u, 4096u, 10000u, 65537u}) {
    std::string binary(size, '\0');
    for (auto& b : binary) b = static_cast<char>(random());
    const std::string bin = dir.Write("src.bin", binary);
    const std::string srec = dir / "fw/01028-a.s";
    // srec_cat writes the file itself instead of going through dir.Write, so its directory has to
    // be there first.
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
