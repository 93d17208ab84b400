// Engine field ids, message-box flags and kinds, place kinds and screen purposes are
// written by their names: a bare number in one of the places below fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "named_values/BareNumbers.h"

namespace {

using namespace bare_numbers;
namespace fs = std::filesystem;

// Arguments count from 0, without the object: in Get_Lista_Campo(nullptr, 2852, options) index 1
// picks 2852. Names are matched whole, so Retorna_Val_Campo_Global and Retorna_Val_Campo_Global1
// each need a row; a call too short to have the argument gives no finding.
const std::vector<CallRule> kCallRules = {
    {"Retorna_Val_Campo_Global", 0, "engine field id"},
    {"Retorna_Val_Campo_Global1", 0, "engine field id"},
    {"Modifica_Campo_Global3", 1, "engine field id"},
    {"GetOpenDataCampo", 0, "engine field id"},
    {"Nombre_Campo", 0, "engine field id"},
    {"Abreviacion_Campo", 0, "engine field id"},
    {"Str_Unidad_Campo", 0, "engine field id"},
    {"Magnitud_Campo", 0, "engine field id"},
    {"Hay_Lista_Campo", 0, "engine field id"},
    {"Get_Lista_Campo", 1, "engine field id"},
    {"IsFieldEditable", 0, "engine field id"},
    {"SetFieldValue", 0, "engine field id"},
    {"GetFieldMagnitude", 0, "engine field id"},
    {"GetFieldCommand", 0, "engine field id"},
    {"CanRemoveField", 0, "engine field id"},
    {"HayPintaPropiedad", 0, "engine field id"},
    {"PintaPropiedad", 4, "engine field id"},
    {"TGadgetNextManuobre", 1, "engine field id"},
    {"TGadgetPolivalentDataItem", 1, "engine field id"},
    {"TGadgetElementoGPSAutoPintable", 2, "engine field id"},
    {"GetGeocode", 1, "place kind"},
    {"ShowMessageBox", 2, "message-box flags"},
    {"ShowEngineMessageBox", 2, "message-box flags"},
    {"MakeMessageBox", 2, "message-box flags"},
    {"RunMessageBox", 1, "message-box flags"},
};

// The index counts entries inside the braces, so in {DString(), setHome ? 1 : 0} entry 1 is the
// conditional, which counts as bare because of its numbers.
const std::vector<ScreenRule> kScreenRules = {
    {"TPageMenuAddress", 1, "address purpose"},
    {"TPageMenuChooseWithMap", 1, "choose-with-map purpose"},
    {"TPageMenuPOIS", 1, "POI search purpose"},
    {"TPageMenuPOISByName", 1, "POI search purpose"},
    {"TPageMenuPOISBdNyme", 1, "POI search purpose"},
};

// The first pattern wants a digit right after a single =, so "kind = 7" matches and "kind == 7"
// does not. The second takes exactly four hex digits, 0x1000 to 0x100F, and leaves 0x10040 alone.
// The third needs a name that starts with k and ends in Field, with a decimal value.
const std::vector<PatternRule> kPatternRules = {
    {R"(\bkind\s*=\s*[-+]?[0-9]\w*)", "message-box or place kind"},
    {R"(\b0x100[0-9a-fA-F]\b)", "message-box flag word outside TMessageBoxFlags"},
    {R"((const|constexpr)\s+[\w:]+\s+k\w*Field\s*=\s*[0-9]+)", "engine field id outside TEnumCampo"},
};

// The folders of the application and of the engine stand-in that call these.
const char* const kFolders[] = {"app", "screens", "platform/engine"};
// The one place each set of numbers is written.
const char* const kHomes[] = {"platform/engine/MessageBoxRecord.h", "platform/engine/EnumCampo.h"};

// Binary mode keeps the bytes as stored. A file that cannot be opened comes back as an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// LUMTRA_NAMED_VALUES_ROOT checks another tree (a checkout of an older commit).
fs::path SourceRoot() {
  // Report paths and kHomes are taken relative to whichever root is chosen, so another tree must
  // have the same folder layout.
  const char* other = std::getenv("LUMTRA_NAMED_VALUES_ROOT");
  return other != nullptr ? fs::path(other) : fs::path(LUMTRA_SOURCE_DIR);
}

// Compares whole paths relative to the root, so a file of the same name in another folder is still
// scanned.
bool IsHome(const fs::path& relative) {
  for (const char* home : kHomes)
    if (relative == fs::path(home)) return true;
  return false;
}

// Joins the results of the three scanners into one "path:line: what: code" entry per finding. The
// directory iterator throws when a folder is missing, so a wrong root fails the test instead of
// giving an empty report.
std::vector<std::string> FindingsInSources() {
  std::vector<std::string> report;
  const fs::path root = SourceRoot();
  for (const char* folder : kFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      if (IsHome(relative)) continue;
      const std::string text = ReadFile(entry.path());
      std::vector<Finding> found = FindBareCallArguments(text, kCallRules);
      // Results are appended without removing duplicates: one number can be reported by a call
      // rule and again by a pattern.
      for (auto& f : FindBareScreenArguments(text, kScreenRules)) found.push_back(f);
      for (auto& f : FindPatterns(text, kPatternRules)) found.push_back(f);
      for (const Finding& f : found)
        report.push_back(relative.string() + ":" + std::to_string(f.line) + ": " + f.what + ": " + f.code);
    }
  }
  return report;
}

// The listing goes into the failure message, so one run shows all the places to change.
TEST(NamedValuesTest, SourcesWriteNoEngineNumberBare) {
  const std::vector<std::string> report = FindingsInSources();
  std::string listing;
  for (const std::string& line : report) listing += line + "\n";
  EXPECT_TRUE(report.empty()) << report.size() << " bare numbers:\n" << listing;
}

// The expected number is the sum over the three scanners, not the result of one.
struct ScanCase {
  const char* code;
  int findings;
};

// Pins the edges of the scanners with small snippets. Pick(21) is no finding because the argument
// is a call, while static_cast<TEnumCampo>(21) is still a literal. The comma in "a, b" must not
// shift the argument count, and the "(" inside a string must not upset the matching of brackets.
TEST(NamedValuesTest, ScannerFindsNumbersOnlyWhereTheyAreCode) {
  const ScanCase cases[] = {
      {"engine.Retorna_Val_Campo_Global(98, value, false, false);", 1},
      {"engine.Retorna_Val_Campo_Global(kCampoBateria, value, false, false);", 0},
      {"engine.Retorna_Val_Campo_Global1(742, v, false, false);", 1},
      {"engine.Retorna_Val_Campo_Global(\n    static_cast<TEnumCampo>(21), v, true, true);", 1},
      {"engine.Retorna_Val_Campo_Global(Pick(21), v, true, true);", 0},
      {"element->Get_Lista_Campo(nullptr, 2852, options);", 1},
      {"// Retorna_Val_Campo_Global(98, value, false, false)", 0},
      {"Log(\"Retorna_Val_Campo_Global(98, v)\");", 0},
      {"app.ShowMessageBox(Text(\"a, b\").c_str(), \"\", 0x1004, 0, nullptr);", 2},  // the call and the word
      {"app.ShowMessageBox(text, \"(\", MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0);", 0},
      {"ui->ShowMessageBox(error, caption);", 0},
      {"Open(c, \"TPageMenuAddress\", {DString(), setHome ? 1 : 0});", 1},
      {"Open(c, \"TPageMenuAddress\", {DString(), setHome ? AddressSetHome : AddressGoTo});", 0},
      {"ShowScreen(\"TPageMenuPOIS\", {caption, onMap ? PoiShowOnMap : 1, file});", 1},
      {"place.kind = 7;", 1},
      {"place.kind = kGeoBaliza;", 0},
      {"constexpr int kBatteryField = 98;", 1},
      {"const int kDoNotWait = 0x1000;", 1},
  };
  for (const ScanCase& c : cases) {
    const std::string text = c.code;
    const size_t found = FindBareCallArguments(text, kCallRules).size() +
                         FindBareScreenArguments(text, kScreenRules).size() +
                         FindPatterns(text, kPatternRules).size();
    EXPECT_EQ(found, size_t(c.findings)) << c.code;
  }
}

TEST(NamedValuesTest, FindingsCarryTheirLine) {
  const std::string text = "int a;\n/* 98 */\nengine.Nombre_Campo(\n  86, name, 0);\n";
  const std::vector<Finding> found = FindBareCallArguments(text, kCallRules);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 4);
  EXPECT_EQ(found[0].code, "86");
}

}  // namespace
