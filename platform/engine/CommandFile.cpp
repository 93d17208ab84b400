/*
 * Reads, holds and writes the command-list text: command definitions, numbered lists and named
 * context lists, whose entries nest by indentation. LoadText feeds the lines one by one to a
 * Reader, which splits them with Words and builds a separate TCommandFile; this replaces the
 * current contents only when the last line has passed. SaveText writes the same grammar back, so
 * whatever changes in Reader or Words must change in Quoted and WriteEntries too. The rest of the
 * engine shares the one object from Current.
 */
#include "platform/engine/CommandFile.h"

#include <cstdio>
#include <filesystem>

#include "platform/engine/EngineFolders.h"
#include "platform/engine/TextFileLines.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace {

// Entries can thus be indented by 2 to 16 spaces.
constexpr int kMaxDepth = 8;

// The words of a statement: bare words and quoted texts, "name=value" pairs kept whole
// with their value unquoted.
class Words {
 public:
  // Keeps a reference only, so the line must outlive this object.
  explicit Words(const std::string& line) : line_(line) {}

  // False at the end; an error is set for a broken quote.
  bool Next(std::string& word, std::string& error) {
    while (pos_ < line_.size() && line_[pos_] == ' ') pos_++;
    // False without an error means the end of the line. Since a broken quote gives false as well,
    // callers that loop must look at the error afterwards.
    if (pos_ >= line_.size()) return false;
    word.clear();
    while (pos_ < line_.size() && line_[pos_] != ' ') {
      // A quote may open in the middle of a word, so name="Zoom in" comes out as the single word
      // name=Zoom in.
      if (line_[pos_] != '"') {
        word += line_[pos_++];
      } else if (!Quoted(word)) {
        error = "unterminated quote";
        return false;
      }
    }
    return true;
  }

 private:
  bool Quoted(std::string& word) {
    for (pos_++; pos_ < line_.size(); pos_++) {
      char c = line_[pos_];
      if (c == '"') return ++pos_, true;
      // A backslash escapes only a quote or another backslash; before other characters it is kept
      // as it stands.
      if (c == '\\' && pos_ + 1 < line_.size() && (line_[pos_ + 1] == '"' || line_[pos_ + 1] == '\\'))
        c = line_[++pos_];
      word += c;
    }
    return false;
  }

  const std::string& line_;
  size_t pos_ = 0;
};

bool ReadNumber(const std::string& text, int32_t& value) {
  // At most nine characters keep the value within 32 bits, so stol cannot overflow. The sign
  // counts as one of them.
  if (text.empty() || text.size() > 9) return false;
  size_t start = text[0] == '-' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); i++)
    if (text[i] < '0' || text[i] > '9') return false;
  value = int32_t(std::stol(text));
  return true;
}

bool StartsWith(const std::string& text, const char* prefix, std::string& rest) {
  std::string p = prefix;
  if (text.compare(0, p.size(), p) != 0) return false;
  rest = text.substr(p.size());
  return true;
}

}  // namespace

// The file being read, kept apart until it is all good.
struct TCommandFile::Reader {
  // target and open point into this object, so the Reader must stay where it is while lines are
  // being read.
  TCommandFile file;
  int list = -1;
  bool seen[kLists] = {};
  // The list entries go to: one of the seven lists or a named context list.
  std::vector<TCommandListEntry>* target = nullptr;
  // The last entry at each depth of the current list.
  std::vector<TCommandListEntry*> open;

  bool Line(const std::string& line, std::string& message) {
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string::npos || line[indent] == '#') return true;
    Words words(line);
    std::string first;
    if (!words.Next(first, message)) return false;
    // The keywords count only at the start of a line. Whatever else comes, indented or not, is
    // treated as an entry and must begin with a number.
    if (indent == 0 && first == "command") return Command(words, message);
    if (indent == 0 && first == "list") return List(words, message);
    if (indent == 0 && first == "context") return Context(words, message);
    return Entry(indent, first, words, message);
  }

  bool Command(Words& words, std::string& message) {
    std::string word, value;
    TCommandDefinition command;
    if (!words.Next(word, message) || !ReadNumber(word, command.id))
      return Fail("command without a number", message);
    while (words.Next(word, message)) {
      if (word == "close") {
        command.closesMenu = true;
      } else if (word == "repeat") {
        command.repeats = true;
      } else if (!StartsWith(word, "icon=", value) || !ReadNumber(value, command.iconCell)) {
        return Fail("unknown word \"" + word + "\"", message);
      }
    }
    // The loop also ends on a broken quote, which has left its message here.
    if (!message.empty()) return false;
    if (!file.commands_.emplace(command.id, command).second) return Fail("command given twice", message);
    return true;
  }

  bool List(Words& words, std::string& message) {
    std::string word, extra;
    if (!words.Next(word, message) || !ReadNumber(word, list) || list < 0 || list >= kLists ||
        words.Next(extra, message))
      return Fail("list needs a number from 0 to 6", message);
    if (seen[list]) return Fail("list given twice", message);
    seen[list] = true;
    target = &file.lists_[list];
    open.clear();
    return true;
  }

  bool Context(Words& words, std::string& message) {
    std::string name, extra;
    if (!words.Next(name, message) || words.Next(extra, message))
      return Fail("context needs one name", message);
    if (!file.contexts_.emplace(name, std::vector<TCommandListEntry>()).second)
      return Fail("context given twice", message);
    // Entries that follow go to this context until the next list or context statement.
    target = &file.contexts_[name];
    open.clear();
    return true;
  }

  bool Entry(size_t indent, const std::string& first, Words& words, std::string& message) {
    TCommandListEntry entry;
    if (!ReadNumber(first, entry.id)) return Fail("unknown statement \"" + first + "\"", message);
    if (target == nullptr) return Fail("an entry outside a list", message);
    size_t depth = indent / 2;
    // Depth is half the indent and may grow by one level at a time: after an entry at 2 spaces, 4
    // is allowed and 6 is refused.
    if (indent % 2 != 0 || depth < 1 || depth > open.size() + 1 || depth > kMaxDepth)
      return Fail("an entry indented wrongly", message);
    if (!Attributes(words, entry, message)) return false;
    // Drops the entries at this depth and below, leaving the parents. This must precede push_back,
    // which may move the siblings in memory and would leave pointers to them dangling; the parents
    // live in other vectors and do not move.
    open.resize(depth - 1);
    auto& siblings = open.empty() ? *target : open.back()->subItems;
    siblings.push_back(std::move(entry));
    open.push_back(&siblings.back());
    return true;
  }

  bool Attributes(Words& words, TCommandListEntry& entry, std::string& message) {
    std::string word, value;
    while (words.Next(word, message)) {
      if (StartsWith(word, "name=", value)) {
        entry.name = value;
      } else if (StartsWith(word, "icon=", value)) {
        entry.icon = value;
      } else if (StartsWith(word, "param=", value)) {
        entry.parameter = value;
      } else if (word == "invert") {
        entry.invert = true;
      } else if (word == "hidden") {
        entry.hideMarker = "hidden";
      } else {
        return Fail("unknown word \"" + word + "\"", message);
      }
    }
    // A message here comes from a broken quote that ended the loop.
    return message.empty();
  }

  static bool Fail(const std::string& text, std::string& message) {
    message = text;
    return false;
  }
};

TCommandFile& TCommandFile::Current() {
  static TCommandFile file;
  return file;
}

bool TCommandFile::Load(const char* path, DString& error) {
  return text_file::LoadFile(
      path, error, [this](const std::string& text, std::string& message) { return LoadText(text, message); });
}

bool TCommandFile::LoadText(const std::string& text, std::string& error) {
  Reader reader;
  std::vector<std::string> lines = text_file::Lines(text);
  // Stops at the first bad line and reports it counted from 1; the lists in force stay untouched.
  for (size_t i = 0; i < lines.size(); i++) {
    std::string message;
    if (!reader.Line(lines[i], message)) {
      error = text_file::LineError(i + 1, message);
      return false;
    }
  }
  *this = std::move(reader.file);
  // Set after the assignment, which overwrites this member too.
  loaded_ = true;
  return true;
}

void TCommandFile::Clear() {
  *this = TCommandFile();
}

// The result points into the stored definitions, so it must not be kept across a new load or
// Clear.
const TCommandDefinition* TCommandFile::Find(int32_t id) const {
  auto found = commands_.find(id);
  return found == commands_.end() ? nullptr : &found->second;
}

const std::vector<TCommandListEntry>& TCommandFile::Context(const std::string& name) const {
  // Static, so that the reference returned for an unknown name stays valid.
  static const std::vector<TCommandListEntry> none;
  auto found = contexts_.find(name);
  return found != contexts_.end() ? found->second : none;
}

const std::vector<TCommandListEntry>& TCommandFile::List(int n) const {
  static const std::vector<TCommandListEntry> none;
  return n >= 0 && n < kLists ? lists_[n] : none;
}

void TCommandFile::SetList(int n, std::vector<TCommandListEntry> entries) {
  // Numbers outside the seven lists are ignored.
  if (n >= 0 && n < kLists) lists_[n] = std::move(entries);
}

namespace {

// The reverse of Words::Quoted: a"b is written as "a\"b" and read back unchanged.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void WriteEntries(std::string& text, const std::vector<TCommandListEntry>& entries, int depth) {
  for (const TCommandListEntry& entry : entries) {
    // Two spaces per level, as Entry expects; top entries start at depth 1.
    text += std::string(static_cast<size_t>(2 * depth), ' ') + std::to_string(entry.id);
    if (!entry.name.empty()) text += " name=" + Quoted(entry.name);
    if (!entry.icon.empty()) text += " icon=" + Quoted(entry.icon);
    if (!entry.parameter.empty()) text += " param=" + Quoted(entry.parameter);
    if (entry.invert) text += " invert";
    if (!entry.hideMarker.empty()) text += " hidden";
    text += "\n";
    WriteEntries(text, entry.subItems, depth + 1);
  }
}

}  // namespace

// Writes the full contents, not just the changed list, so the user's copy can be loaded on its
// own. Empty lists still get their "list" line.
std::string TCommandFile::SaveText() const {
  std::string text = "# The user's command lists, written by the navigator.\n";
  for (const auto& [id, command] : commands_) {
    text += "command " + std::to_string(id);
    // A negative cell stands for no icon and is left out.
    if (command.iconCell >= 0) text += " icon=" + std::to_string(command.iconCell);
    if (command.closesMenu) text += " close";
    if (command.repeats) text += " repeat";
    text += "\n";
  }
  for (int n = 0; n < kLists; n++) {
    text += "list " + std::to_string(n) + "\n";
    WriteEntries(text, lists_[n], 1);
  }
  for (const auto& [name, entries] : contexts_) {
    text += "context " + name + "\n";
    WriteEntries(text, entries, 1);
  }
  return text;
}

std::string TCommandFile::UserCopyPath() {
  return std::string(engine_folders::kDataFolder) + "\\commands.txt";
}

bool TCommandFile::SaveUserCopy() const {
  const std::string host = platform::HostPath(UserCopyPath());
  std::error_code ec;
  // An error here is not reported by itself; if the folder is missing, the write below fails and
  // gives the reason.
  std::filesystem::create_directories(std::filesystem::path(host).parent_path(), ec);
  std::string error;
  if (platform::WriteFileWhole(host, SaveText(), &error)) return true;
  std::fprintf(stderr, "Command lists not saved: %s\n", error.c_str());
  return false;
}
