// The command catalogue and the seven command lists, read from a command-list file of ours
// ("engine\commands.txt" beside the program). One catalogue is in force for the whole
// library; the facade's command lists are filled from it (TVectorComandas::Lee).
//
// File format (UTF-8), one statement per line; "#" starts a comment line:
//   command ID [icon=CELL] [close] [repeat]
//       a command's icon cell in the 16x16 strip "toolbar_orva_lm" and its flags: close =
//       choosing it closes the menu, repeat = a held button repeats it. Names come from
//       the language texts ([commands]).
//   list N                      starts list N (0 to 6)
//   context NAME                starts a context menu's list ("map", "field")
//   ID [name="TEXT"] [icon=NAME] [param="TEXT"] [invert] [hidden]
//       an entry of the current list. Indented by two spaces more than the entry above, it
//       is a sub-item of that entry. name overrides the command's name (it may hold
//       language keys and "&"); icon is an own icon name; param the text parameter;
//       invert shows the opposite of the command's tick; hidden marks it hidden.
// Quoted texts take \" and \\ escapes. Anything else makes the file refused with its line
// named.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/DString.h"

struct TCommandDefinition {
  int32_t id = 0;
  int32_t iconCell = -1;
  bool closesMenu = false;
  bool repeats = false;
};

struct TCommandListEntry {
  int32_t id = 0;
  std::string name;  // empty: the command's name from the language texts
  std::string icon;
  std::string parameter;
  bool invert = false;
  std::string hideMarker;  // "hidden" or empty
  std::vector<TCommandListEntry> subItems;
};

class TCommandFile {
 public:
  static constexpr int kLists = 7;

  static TCommandFile& Current();

  // Replaces the catalogue from a file; on failure the catalogue in force stays and
  // `error` names the file and the line.
  bool Load(const char* path, DString& error);
  bool LoadText(const std::string& text, std::string& error);
  void Clear();

  // Whether a file has been read since the start (or the last Clear).
  bool Loaded() const { return loaded_; }
  const TCommandDefinition* Find(int32_t id) const;
  // List n (0 to 6); empty for another n.
  const std::vector<TCommandListEntry>& List(int n) const;
  // A named context list; empty when the file has none of that name.
  const std::vector<TCommandListEntry>& Context(const std::string& name) const;

  // Replaces list n (0 to 6; another n changes nothing).
  void SetList(int n, std::vector<TCommandListEntry> entries);
  // The catalogue and the lists in the file format above.
  std::string SaveText() const;
  // The user's copy in the data folder: written whole (false, logged, when it cannot be),
  // read at start before the installed file, removed when the menus are reset.
  bool SaveUserCopy() const;
  static std::string UserCopyPath();

 private:
  struct Reader;

  std::map<int32_t, TCommandDefinition> commands_;
  std::vector<TCommandListEntry> lists_[kLists];
  std::map<std::string, std::vector<TCommandListEntry>> contexts_;
  bool loaded_ = false;
};
