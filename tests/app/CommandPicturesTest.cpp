// Every command the engine's command lists offer has a picture in the default skin: its
// command icon wherever menus, tool bars and context menus show it, and its tile where the
// main menu shows it. A missing picture is a command a user meets without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/CommandFile.h"

namespace app_test {
namespace {

constexpr int kSeparator = 10;
// Lists 0-2 are the main menu's; every list (tool bars and the seventh too) and every
// context menu also builds plain menus.
constexpr int kMenuLists = 3;
const char* const kContexts[] = {"map", "field"};

// The picture an entry asks for: its own icon, else the prefix and its command.
std::string PictureOf(const TCommandListEntry& entry, const char* prefix) {
  return entry.icon.empty() ? prefix + std::to_string(entry.id) : entry.icon;
}

void Collect(const std::vector<TCommandListEntry>& entries, const char* prefix,
             std::set<std::string>& names) {
  for (const TCommandListEntry& entry : entries) {
    if (entry.id == kSeparator) continue;
    names.insert(PictureOf(entry, prefix));
    Collect(entry.subItems, prefix, names);
  }
}

// The pictures the lists ask for that the skin folder does not hold.
std::vector<std::string> MissingPictures(const TCommandFile& file, const std::filesystem::path& skin) {
  std::set<std::string> names;
  for (int n = 0; n < TCommandFile::kLists; n++) {
    Collect(file.List(n), "commonCommand", names);
    if (n < kMenuLists) Collect(file.List(n), "pageMenuIcon", names);
  }
  for (const char* context : kContexts) Collect(file.Context(context), "commonCommand", names);
  std::vector<std::string> missing;
  for (const std::string& name : names)
    if (!std::filesystem::exists(skin / (name + ".png"))) missing.push_back(name);
  return missing;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(CommandPictures, EveryCommandOfTheListsAndContextMenusHasItsPictures) {
  TCommandFile file;
  std::string error;
  const std::filesystem::path source(LUMTRA_SOURCE_DIR);
  ASSERT_TRUE(file.LoadText(ReadFile(source / "platform/engine/data/commands.txt"), error)) << error;
  ASSERT_FALSE(file.List(0).empty());
  EXPECT_EQ(MissingPictures(file, source / "skins/default"), std::vector<std::string>{});
}

// A skin that lacks one picture of each kind is caught, for an entry at any depth, in a
// tool bar's list and a context menu alike; a separator and an own icon ask for nothing else.
TEST(CommandPictures, AMissingPictureIsNamed) {
  const std::filesystem::path skin = std::filesystem::path(testing::TempDir()) / "commandPicturesSkin";
  std::filesystem::remove_all(skin);
  std::filesystem::create_directories(skin);
  for (const char* name :
       {"commonCommand1", "pageMenuIcon1", "commonCommand2", "pageMenuIcon2", "ownIcon", "commonCommand4"})
    std::ofstream(skin / (std::string(name) + ".png")) << "png";
  TCommandFile file;
  std::string error;
  ASSERT_TRUE(
      file.LoadText("command 1\n"
                    "list 0\n"
                    "  1\n"
                    "  10\n"
                    "  2\n"
                    "    3 icon=ownIcon\n"
                    "    5\n"
                    "list 4\n"
                    "  4\n"
                    "  6\n"
                    "context map\n"
                    "  7\n",
                    error))
      << error;
  EXPECT_EQ(MissingPictures(file, skin), (std::vector<std::string>{"commonCommand5", "commonCommand6",
                                                                   "commonCommand7", "pageMenuIcon5"}));
}

}  // namespace
}  // namespace app_test
