// Zip archives as skin packages are made: members read whole (stored or deflated), looked
// up exactly and then without regard to case, and damaged or hostile archives refused.
#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/ZipArchive.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// A known good archive, written to disk by libzip, feeds both tests. One looks its members up
// under several spellings. The other copies its bytes, cuts or overwrites a part, writes the copy
// back and opens that. Calls on an archive go in one order: Open, then Find for an index, then
// Read or SizeOf with that index.
const std::string kText = "<skin version=\"440\"/>\n";
const std::string kPicture(5000, 'p');  // compresses: deflated

// An archive of "skin.xml" stored and "Icons/Big.png" deflated, made by libzip.
std::string MakeArchive(const TempDir& dir) {
  std::string path = dir / "made.cskin";
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_int64_t text =
      zip_file_add(archive, "skin.xml", zip_source_buffer(archive, kText.data(), kText.size(), 0), 0);
  // Stored data lies in the file as plain text, so the damage test can find kText and alter it in
  // place.
  zip_set_file_compression(archive, zip_uint64_t(text), ZIP_CM_STORE, 0);
  zip_file_add(archive, "Icons/Big.png", zip_source_buffer(archive, kPicture.data(), kPicture.size(), 0), 0);
  // libzip reads the source buffers while closing, and the last argument 0 of zip_source_buffer
  // leaves them owned by the caller, so they must live until here.
  EXPECT_EQ(zip_close(archive), 0);
  return dir.Read("made.cskin");
}

std::string Member(TZipArchive& archive, const char* name, std::string* error = nullptr) {
  int64_t index = archive.Find(name);
  if (index < 0) return "(none)";
  std::vector<uint8_t> bytes;
  std::string why;
  if (!archive.Read(index, bytes, why)) return "(" + why + ")";
  if (error != nullptr) *error = why;
  return std::string(bytes.begin(), bytes.end());
}

size_t Find(const std::string& bytes, uint32_t signature, size_t from = 0) {
  char s[4];
  std::memcpy(s, &signature, 4);
  return bytes.find(std::string(s, 4), from);
}

// Low byte first, as zip fields are stored: 0x12345678 becomes 78 56 34 12. It overwrites, so the
// four bytes must already exist.
void Put32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes[at + size_t(i)] = char(value >> (8 * i));
}

TEST(ZipArchive, ReadsStoredAndDeflatedMembersByExactOrCaselessName) {
  TempDir dir;
  MakeArchive(dir);
  TZipArchive archive;
  std::string error;
  ASSERT_TRUE(archive.Open(dir / "made.cskin", error)) << error;
  EXPECT_EQ(Member(archive, "skin.xml"), kText);
  EXPECT_EQ(Member(archive, "Icons/Big.png"), kPicture);
  EXPECT_EQ(Member(archive, "icons/BIG.PNG"), kPicture);
  EXPECT_EQ(archive.SizeOf(archive.Find("icons/big.png")), kPicture.size());
  EXPECT_EQ(Member(archive, "Icons/Big"), "(none)");
  EXPECT_EQ(Member(archive, "Icons"), "(none)");
}

// Each damage is refused when the archive opens or when the member is read, with a reason,
// and nothing is read outside the file.
TEST(ZipArchive, DamagedOrHostileArchivesAreRefused) {
  TempDir dir;
  const std::string good = MakeArchive(dir);
  const size_t directory = Find(good, 0x02014b50);  // the first entry: skin.xml
  const size_t end = Find(good, 0x06054b50);
  ASSERT_NE(directory, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  const size_t data = good.find(kText);
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  // The cut directory keeps 20 bytes of its first entry, followed by an end record that still
  // describes the full directory.
  std::vector<Case> cases = {
      {"empty file", "", false},
      {"no archive", std::string(300, 'x'), false},
      {"cut before the end record", good.substr(0, end + 10), false},
      {"cut inside the directory", good.substr(0, directory + 20) + good.substr(end), false},
  };
  auto changed = [&](const char* name, size_t at, uint32_t value, bool opens) {
    std::string bytes = good;
    Put32(bytes, at, value);
    cases.push_back({name, bytes, opens});
  };
  changed("directory past the end record", end + 16, uint32_t(end), false);
  // In a directory entry, byte 16 starts the checksum, 20 the packed size, 24 the unpacked size
  // and 42 the local header's offset. The name stays intact, so the archive opens and Read has to
  // refuse.
  changed("huge packed size", directory + 20, 0xFFFFFFF0u, true);
  // A stored member's two sizes must agree; here the entry claims 23 bytes where 22 are stored.
  changed("size not the stored length", directory + 24, uint32_t(kText.size() + 1), true);
  changed("header offset past the file", directory + 42, 0x7FFFFFFFu, true);
  changed("wrong checksum", directory + 16, 0x12345678u, true);
  {
    std::string bytes = good;
    // The first '<' becomes '#' with the sizes unchanged, so the checksum is what gives it away.
    bytes[data] = '#';
    cases.push_back({"changed content", bytes, true});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("damaged.cskin", c.bytes);
    TZipArchive archive;
    std::string error;
    bool opened = archive.Open(dir / "damaged.cskin", error);
    EXPECT_EQ(opened, c.opens) << error;
    if (!opened) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    int64_t index = archive.Find("skin.xml");
    ASSERT_GE(index, 0);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(archive.Read(index, bytes, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
