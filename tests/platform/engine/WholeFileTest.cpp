// Whole files as the engine reads them: a regular file's bytes, whatever its size said;
// anything else refused without waiting on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <limits>

#include "platform/engine/WholeFile.h"
#include "support/TempDir.h"

namespace {

TEST(WholeFile, ReadsRegularFilesAndRefusesTheRest) {
  testing_support::TempDir folder;
  const std::string text = folder.Write("text.txt", "abc");
  const std::string empty = folder.Write("empty.txt", "");
  folder.Write("folder/inside.txt", "x");
  constexpr size_t kAny = std::numeric_limits<size_t>::max();
  struct Case {
    const char* what;
    std::string path;
    size_t largest;
    bool read;
    bool tooLarge;
    const char* bytes;
  };
  const Case cases[] = {
      {"a file", text, kAny, true, false, "abc"},
      {"at the limit", text, 3, true, false, "abc"},
      {"past the limit", text, 2, false, true, ""},
      {"an empty file", empty, kAny, true, false, ""},
      {"missing", folder.path() + "/missing.txt", kAny, false, false, ""},
      {"a folder", folder.path() + "/folder", kAny, false, false, ""},
  };
  for (const Case& c : cases) {
    std::string bytes;
    bool tooLarge = true;
    EXPECT_EQ(whole_file::Read(c.path, bytes, c.largest, tooLarge), c.read) << c.what;
    EXPECT_EQ(tooLarge, c.tooLarge) << c.what;
    if (c.read) {
      EXPECT_EQ(bytes, c.bytes) << c.what;
    }
  }
}

// A file whose size says less than it holds (as the kernel's files say 0) is read to its end.
TEST(WholeFile, AFileLongerThanItsSizeIsReadToItsEnd) {
  struct stat info;
  ASSERT_EQ(stat("/proc/self/status", &info), 0);
  ASSERT_EQ(info.st_size, 0);
  std::string bytes;
  ASSERT_TRUE(whole_file::Read("/proc/self/status", bytes));
  EXPECT_EQ(bytes.rfind("Name:", 0), 0u) << bytes.substr(0, 40);
  EXPECT_EQ(bytes.back(), '\n');
}

// A named pipe without a writer would hold the reader until one came.
TEST(WholeFile, ANamedPipeIsRefusedWithoutWaiting) {
  testing_support::TempDir folder;
  const std::string pipe = folder.path() + "/pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::string bytes;
  auto reading = std::async(std::launch::async, [&] { return whole_file::Read(pipe, bytes); });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ::close(::open(pipe.c_str(), O_WRONLY));  // lets the reader go
    FAIL() << "the reader waited on the pipe";
  }
  EXPECT_FALSE(reading.get());
}

}  // namespace
