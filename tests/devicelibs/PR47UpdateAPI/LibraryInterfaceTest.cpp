// What the hardware abstraction library sees of the updater: a C header and one export.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

// The command's standard output, and whether it ended well.
bool RunCommand(const std::string& command, std::string* output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, got);
  // The loop has read to the end of the output before the pipe is closed. The result is zero only
  // when the command exited with status 0.
  return pclose(pipe) == 0;
}

TEST(PR47UpdateInterface, HeaderCompilesAsCAndNamesTheExportUnmangled) {
  testing_support::TempDir dir;
  const std::string source = dir.Write("caller.c",
                                       "#include \"devicelibs/PR47UpdateAPI/PR47UpdateAPI.h\"\n"
                                       "int Update(void) { return PR47Update() == 1; }\n");
  const std::string object = dir / "caller.o";
  std::string output;
  // Compiling without linking needs no library, and leaves the call as an undefined symbol for nm
  // to list. Compiler messages are sent to standard output so that a failure can show them.
  const std::string compile = std::string("'") + LUMTRA_C_COMPILER +
                              "' -std=c99 -Wall -Wextra -pedantic -Werror -I'" + LUMTRA_SOURCE_DIR +
                              "' -c '" + source + "' -o '" + object + "' 2>&1";
  ASSERT_TRUE(RunCommand(compile, &output)) << output;
  // RunCommand appends, so the compiler's text must go before nm's is searched.
  output.clear();
  ASSERT_TRUE(RunCommand(std::string("'") + LUMTRA_NM + "' --undefined-only '" + object + "'", &output));
  // The leading space and the line end rule out a C++ name such as _Z10PR47Updatev.
  EXPECT_NE(output.find(" PR47Update\n"), std::string::npos) << output;
}

TEST(PR47UpdateInterface, LibraryExportsPR47UpdateOnly) {
  std::string output;
  ASSERT_TRUE(
      RunCommand(std::string("'") + LUMTRA_NM + "' -D --defined-only '" + PR47_LIBRARY_PATH + "'", &output));
  std::set<std::string> names;
  std::istringstream lines(output);
  // The name follows the last space, as in "0000000000001139 T PR47Update". A line without a space
  // is kept whole, because npos + 1 is 0.
  for (std::string line; std::getline(lines, line);) names.insert(line.substr(line.rfind(' ') + 1));
  EXPECT_EQ(names, std::set<std::string>{"PR47Update"}) << output;
}

}  // namespace
