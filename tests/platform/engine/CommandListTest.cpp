// Command lists: the installed command-list file, its reader, the command-name functions,
// and the lifetime of command items across menu reloads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/CommandFile.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/win32/DevicePath.h"

namespace engine_testing {
namespace {

using CommandListTest = EngineFixture;

// One line per item: depth, id, name, icon, parameter, invert, hide marker.
void Describe(const TVectorComandas& list, int depth, std::vector<std::string>& lines) {
  // Walks the tree depth first: an item's line is followed at once by those of its sub items, so
  // the order and indentation of the lines show the whole structure.
  for (int i = 0; i < list.Count(); i++) {
    const TItemComanda& item = list[i];
    // Two spaces per level, then the fields. Sub item 7003 at depth 1 gives "  7003 [] icon=
    // param= invert".
    lines.push_back(std::string(size_t(depth) * 2, ' ') + std::to_string(item.id) + " [" +
                    item.Nombre.c_str() + "] icon=" + item.iconName.c_str() +
                    " param=" + item.parameter.c_str() + (item.invert ? " invert" : "") +
                    (item.IsHidden() ? " hidden" : ""));
    Describe(item.subItems, depth + 1, lines);
  }
}

// A failed ASSERT leaves only this helper: the remaining lists stay unread, but the calling test
// carries on with its own checks.
void ReadAll(TOrvaneEngineInterface& facade) {
  // The program's order: the tool bars first, then the menus, then the seventh.
  for (int index : {3, 4, 5, 0, 1, 2, 6}) {
    DString error;
    ASSERT_TRUE(facade.commandLists[index].Lee(error)) << error.c_str();
  }
}

TEST_F(CommandListTest, ListsComeAsTheFileGivesThem) {
  std::string error;
  TOrvaneEngineInterface& facade = Start();
  // Two more spaces make an entry a sub item of the one above it: 7003 belongs to 7002, 7004 to
  // 7003, and 7005 drops back to 7002. The command line describes the id 7001 itself, not an
  // entry, so its icon does not appear in the list's item.
  ASSERT_TRUE(
      engine_test::LoadCommandFileText("command 7001 icon=4 close repeat\n"
                                       "list 0\n"
                                       "  7001\n"
                                       "  7002 name=\"{E1} &x\" icon=tools param=\"a \\\"b\\\" c\"\n"
                                       "    7003 invert\n"
                                       "      7004 hidden\n"
                                       "    7005\n"
                                       "  7006\n"
                                       "list 6\n"
                                       "  7007\n",
                                       error))
      << error;
  ReadAll(facade);
  std::vector<std::string> lines;
  Describe(facade.commandLists[0], 0, lines);
  // Names are kept as the file writes them, with the "{E1}" key and the "&" mark untouched, while
  // the escaped quotes of a parameter are resolved.
  std::vector<std::string> expected = {
      "7001 [] icon= param=",          "7002 [{E1} &x] icon=tools param=a \"b\" c",
      "  7003 [] icon= param= invert", "    7004 [] icon= param= hidden",
      "  7005 [] icon= param=",        "7006 [] icon= param=",
  };
  EXPECT_EQ(lines, expected);
  // A list the file does not mention is no error: reading it succeeds and leaves it empty.
  EXPECT_EQ(facade.commandLists[1].Count(), 0);
  EXPECT_EQ(facade.commandLists[6].Count(), 1);
  EXPECT_EQ(IDiconComanda(7001, false, false), 4);
  // 7002 only has an icon name on its entry. The number comes from a command line, and without one
  // the answer is -1.
  EXPECT_EQ(IDiconComanda(7002, false, false), -1);
  EXPECT_TRUE(ComandaCierraMenu(7001));
  EXPECT_TRUE(ComandaRepetitiva(7001));
  EXPECT_FALSE(ComandaRepetitiva(7002));
}

TEST_F(CommandListTest, BrokenFilesAreRefusedWithTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message opens with the number of the offending line, counted from 1. Six spaces directly
  // below an entry with two skip a level, and three spaces are no whole level, so both are
  // refused. For something given twice, the second line is the one reported.
  const Case cases[] = {
      {"  12\n", "1: an entry outside a list"},
      {"list 7\n", "1: list needs a number from 0 to 6"},
      {"list 0 1\n", "1: list needs a number from 0 to 6"},
      {"list 0\nlist 0\n", "2: list given twice"},
      {"list 0\n  12\n      13\n", "3: an entry indented wrongly"},
      {"list 0\n   12\n", "2: an entry indented wrongly"},
      {"list 0\n  twelve\n", "2: unknown statement \"twelve\""},
      {"list 0\n  12 name=\"open\n", "2: unterminated quote"},
      {"list 0\n  12 bold\n", "2: unknown word \"bold\""},
      {"command\n", "1: command without a number"},
      {"command 12 icon=x\n", "1: unknown word \"icon=x\""},
      {"command 12\ncommand 12\n", "2: command given twice"},
      {"order 12\n", "1: unknown statement \"order\""},
      {"context\n", "1: context needs one name"},
      {"context map field\n", "1: context needs one name"},
      {"context map\ncontext map\n", "2: context given twice"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine_test::LoadCommandFileText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST_F(CommandListTest, TheInstalledListsHoldSubItemsHideMarkersAndNames) {
  TOrvaneEngineInterface& facade = Start();
  // Start may record calls of its own, and the comparison below is with the complete list of
  // calls.
  engine_test::ClearRecorded();
  ReadAll(facade);
  // Pins the order used by ReadAll, tool bars before menus, and shows that each read is recorded
  // once.
  EXPECT_EQ(engine_test::RecordedLines(engine_test::CallKind::Call),
            (std::vector<std::string>{"Lee 3", "Lee 4", "Lee 5", "Lee 0", "Lee 1", "Lee 2", "Lee 6"}));
  for (int i = 0; i < 7; i++) EXPECT_GT(facade.commandLists[i].Count(), 0) << i;
  std::vector<std::string> lines;
  Describe(facade.commandLists[0], 0, lines);
  // Compares whole lines, indentation included, so a match also proves the depth: "  276" must be
  // a sub item and "    2507" one level deeper.
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("2540 [Bluetooth] icon= param= hidden"));
  EXPECT_TRUE(has("  276 [{G167}] icon= param= invert"));  // a language key, read where it shows
  EXPECT_TRUE(has("    2507 [Cycling profile] icon= param="));
  EXPECT_TRUE(has("  566 [Menus as lists] icon= param=Windows|WindowsMenus_Rtng"));
  EXPECT_STREQ(NomComanda(cmdSearchAddress).c_str(), "Search address");  // "&" marks dropped
  // An unknown id yields an empty name and no error; CheckHandled relies on this to find commands
  // without a name.
  EXPECT_STREQ(NomComanda(99999).c_str(), "");
}

// The ids the application's command handler acts on itself; every other id of a menu or
// tool bar must be carried out by the viewer.
const std::set<int32_t>& ApplicationCommands() {
  // Built on the first call and shared afterwards. An id missing here that the viewer does not
  // know either is reported by the tests below, but an id listed here without a handler goes
  // unnoticed, so add one only together with its handling.
  static const std::set<int32_t> ids = {
      // Screens.
      12, 3001, 3002, 123, 157, 126, 147, 151, 354, 451, 751, 851, 185, 187, 562, 596, 188, 193, 199, 230,
      232, 247, 272, 273, 274, 275, 278, 279, 367, 405, 702, 802, 501, 561, 1013, 502, 503, 506, 508, 545,
      546, 548, 549, 551, 577, 600, 671, 682, 755, 865, 807, 870, 1101, 1504, 2434, 2435, 2463, 2464, 2465,
      2470, 2508, 2519, 2528,
      // Acting directly.
      11, 115, 128, 129, 276, 136, 169, 183, 184, 194, 197, 198, 205, 240, 271, 312, 547, 550, 564, 595, 612,
      672, 673, 674, 675, 680, 2522, 2540, 2541, 2611,
      // Separators and the recent files of the menus.
      10, 509};
  return ids;
}

// A group of a menu or a context menu opens its items when chosen and is never run; only a
// tool bar (lists 3-5) raises a group's own command, when it is tapped again while open.
bool IsRun(const TItemComanda& item, int index) {
  // A group in list 4 counts as run, the same group in list 0 does not. Context menus pass 100 as
  // their index, which falls outside 3 to 5, so their groups are not run either.
  return !item.HasSubItems() || (index >= 3 && index <= 5);
}

// Collects every problem instead of stopping at the first. The index is handed down unchanged, so
// sub items are judged by the list they finally belong to.
void CheckHandled(const TVectorComandas& list, int index, std::vector<std::string>& unhandled) {
  for (int i = 0; i < list.Count(); i++) {
    int32_t id = list[i].id;
    // Either side may take the command: it is enough that the id is in the application's set or
    // that the viewer has an entry for it.
    if (IsRun(list[i], index) && ApplicationCommands().count(id) == 0 && FindViewerCommand(id) == nullptr)
      unhandled.push_back("list " + std::to_string(index) + ": " + std::to_string(id));
    // Stands apart from the check above because a group that is never run is still shown and needs
    // a name.
    if (NomComanda(id).Length() == 0) unhandled.push_back("no name: " + std::to_string(id));
    CheckHandled(list[i].subItems, index, unhandled);
  }
}

TEST_F(CommandListTest, EveryMenuAndToolBarCommandIsHandledBySomeone) {
  TOrvaneEngineInterface& facade = Start();
  ReadAll(facade);
  std::vector<std::string> unhandled;
  // Covers the menus 0 to 2 and the tool bars 3 to 5; ReadAll also reads list 6, which is not
  // examined here.
  for (int index = 0; index < 6; index++) CheckHandled(facade.commandLists[index], index, unhandled);
  std::string text;
  // Joined into one text so that a single failure names all the commands concerned.
  for (const std::string& entry : unhandled) text += entry + "\n";
  EXPECT_TRUE(unhandled.empty()) << text;
}

TEST_F(CommandListTest, ContextListsAreKeptByNameAndAppended) {
  std::string error;
  ASSERT_TRUE(engine_test::LoadCommandFileText(
      "list 0\n  12\ncontext map\n  130\n    2512\ncontext field\n  240\n", error))
      << error;
  TVectorComandas commands;
  EXPECT_TRUE(commands.LeeContexto("map"));
  // Adds to what the first call put in, so the list ends up with 130, its sub item 2512, and 240:
  // three lines but two top items.
  EXPECT_TRUE(commands.LeeContexto("field"));
  // A name the file does not have returns false and adds nothing, as the count of 2 below
  // confirms.
  EXPECT_FALSE(commands.LeeContexto("element-poi"));
  std::vector<std::string> lines;
  Describe(commands, 0, lines);
  EXPECT_EQ(lines.size(), 3u);
  ASSERT_EQ(commands.Count(), 2);
  EXPECT_EQ(commands[0].id, 130);
  EXPECT_EQ(commands[0].subItems[0].id, 2512);
  EXPECT_EQ(commands[1].id, 240);
}

TEST_F(CommandListTest, EveryContextMenuCommandIsHandledBySomeone) {
  Start();
  std::vector<std::string> unhandled;
  for (const char* name : {"map", "field"}) {
    TVectorComandas commands;
    EXPECT_TRUE(commands.LeeContexto(name)) << name;
    // Context menus have no list index. The 100 only has to lie outside 3 to 5, so that their
    // groups are not taken for tool bar groups.
    CheckHandled(commands, 100, unhandled);
  }
  std::string text;
  for (const std::string& entry : unhandled) text += entry + "\n";
  EXPECT_TRUE(unhandled.empty()) << text;
}

TEST_F(CommandListTest, ItemsStayValidAcrossMenuReloads) {
  TOrvaneEngineInterface& facade = Start();
  ReadAll(facade);
  // Plain pointers into the list, kept on purpose across the reloads below, as an open menu might
  // hold them.
  TItemComanda* first = facade.commandLists[0].Item(0);
  TItemComanda* nested = nullptr;
  // Takes the first group found, whatever its place, so the test does not depend on how the
  // installed menu is arranged.
  for (int i = 0; i < facade.commandLists[0].Count() && nested == nullptr; ++i)
    if (facade.commandLists[0][i].subItems.Count() > 0) nested = &facade.commandLists[0][i].subItems[0];
  ASSERT_NE(nested, nullptr);
  // The ids are copied beforehand, to have something to compare with once the lists have been
  // replaced.
  int32_t firstId = first->id, nestedId = nested->id;
  facade.ResetMenus();
  facade.ReloadMenus();
  EXPECT_EQ(first->id, firstId);  // read through the old pointers: ASan says whether they live
  EXPECT_EQ(nested->id, nestedId);
  EXPECT_STREQ(first->Nombre.c_str(), facade.commandLists[0][0].Nombre.c_str());
  EXPECT_EQ(facade.viewer->menusNeedReload, 1);
  // Emptying the list takes the items out of it without ending their life: first can still be read
  // although the count is 0.
  facade.commandLists[0].Vacia();
  EXPECT_EQ(first->id, firstId);
  EXPECT_EQ(facade.commandLists[0].Count(), 0);
}

TEST_F(CommandListTest, ReloadsTellTheProgram) {
  TOrvaneEngineInterface& facade = Start();
  int modified = 0;
  // The callback is a plain function pointer, so the lambda captures nothing and reaches the
  // counter through the user pointer.
  facade.SetCallbackDatosModif([](void* user) { ++*static_cast<int*>(user); }, &modified);
  facade.ReloadMenus();
  facade.ResetMenus();
  // One notice from each of the two calls, so neither stays silent and neither reports twice.
  EXPECT_EQ(modified, 2);
  auto calls = engine_test::RecordedLines(engine_test::CallKind::Call);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ReloadMenus"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "ResetMenus"), calls.end());
}

TEST_F(CommandListTest, AddedItemsTakeTheCommandsNameAndPosition) {
  Start();
  TVectorComandas list;
  list.Anyade_Comanda(cmdShowDataFields);
  // Position 0 puts it ahead of the item already there, and the 1 sets invert. With null for the
  // name it takes the command's own.
  list.Anyade_Comanda(cmdChangeNightDay, 1, nullptr, nullptr, 0);
  // Position 99 lies far past the end and simply means last, so the item lands at index 2.
  list.Anyade_Comanda(7, 0, "Own", "p", 99);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0].id, 129);
  EXPECT_TRUE(list[0].invert);
  // The item keeps the "&" mark that NomComanda drops.
  EXPECT_STREQ(list[1].Nombre.c_str(), "&Data fields");
  EXPECT_STREQ(list[2].Nombre.c_str(), "Own");
  EXPECT_STREQ(list[2].parameter.c_str(), "p");
  DString error;
  EXPECT_FALSE(list.Lee(error));  // not one of the facade's lists
}

TEST_F(CommandListTest, AStoredListIsWhatTheNextStartReadsUntilTheMenusAreReset) {
  TOrvaneEngineInterface& facade = Start();
  ReadAll(facade);
  TVectorComandas& toolBar = facade.commandLists[4];
  TItemComanda* shown = toolBar.Item(0);
  ASSERT_NE(shown, nullptr);
  const int32_t shownId = shown->id;
  toolBar.Vacia();
  toolBar.Anyade_Comanda(cmdShowDataFields);
  toolBar.Anyade_Comanda(7, 1, "Own \"quoted\" \\ name", "a b");
  toolBar.Anyade_Comanda(cmd3DView);
  // Removes the 3D view just added, so two items are stored. The one with quotes, a backslash and
  // spaces is there to show that the writer escapes what the reader has to resolve.
  toolBar.Elimina(2);
  ASSERT_TRUE(toolBar.GuardaXML());
  EXPECT_EQ(shown->id, shownId);  // retired, not freed

  std::vector<std::string> stored;
  Describe(toolBar, 0, stored);
  // Forgets the file held in memory, so that the next start has to read the stored copy from disk.
  TCommandFile::Current().Clear();
  DString error;
  ASSERT_TRUE(facade.Inicializa1(error)) << error.c_str();  // a new start
  facade.ReloadMenus();
  std::vector<std::string> read;
  Describe(facade.commandLists[4], 0, read);
  EXPECT_EQ(read, stored);
  EXPECT_GT(facade.commandLists[0].Count(), 0);  // the other lists come along

  // Does two things at once: deletes the user's copy and fills the lists again from the installed
  // file, so list 4 no longer equals what was stored.
  facade.ResetMenus();
  EXPECT_FALSE(std::filesystem::exists(platform::HostPath(TCommandFile::UserCopyPath())));
  read.clear();
  Describe(facade.commandLists[4], 0, read);
  EXPECT_NE(read, stored);
  EXPECT_FALSE(TVectorComandas().GuardaXML());  // not one of the facade's lists
}

TEST_F(CommandListTest, ListsCannotBeReadBeforeAFileIs) {
  TCommandFile::Current().Clear();
  TVectorComandas list;
  // Gives the list a valid index by hand, so the refusal comes from the empty command file and not
  // from the list being a stray one.
  list.listIndex = 0;
  DString error;
  EXPECT_FALSE(list.Lee(error));
  // A refusal must also carry a text, since callers such as ReadAll show it.
  EXPECT_GT(error.Length(), 0);
}

}  // namespace
}  // namespace engine_testing
