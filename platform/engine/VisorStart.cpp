// The viewer's calls around the program's start and end: starting other programs and
// opening the files the program was started with or had open when it last ended.
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/Visor.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Process.h"
#include "platform/win32/Utf.h"

using engine_test::CallKind;

namespace {

// While true, LaunchProgram starts nothing and records each launch as successful.
std::atomic<bool> g_recordLaunchesOnly{false};

// How long opening one file shows as a slow process.
constexpr uint32_t kOpeningMs = 300;
constexpr int32_t kOpeningText = 4;
constexpr int32_t kCaptionText = 1;
constexpr char kFileSeparator = '|';

// The path is mapped to the host's before the lookup. The error_code overload makes a failed
// lookup count as no file instead of throwing.
bool IsFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(platform::HostPath(path), ec);
}

// Words separated by blanks; double quotes keep blanks inside a word.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // The flag any tells an empty word from no word: a pair of quotes with nothing between them
  // yields an empty word, while a run of blanks yields none. The quotes themselves are dropped,
  // and one left open runs to the end of the line.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The longest runs of words that name existing files, in order.
std::vector<std::string> FilesOf(const std::string& line) {
  std::vector<std::string> words = Words(line), files;
  for (size_t i = 0; i < words.size();) {
    size_t next = i + 1;
    // Tries the longest run first. For the words My, Maps.gpx and /s, all three together name no
    // file, then "My Maps.gpx" does, and the search goes on at /s. A word that starts no file name
    // is passed over alone.
    for (size_t j = words.size(); j > i; --j) {
      std::string run = words[i];
      // Words are joined with a single blank, so a name with several blanks in a row is found only
      // when it is quoted.
      for (size_t k = i + 1; k < j; ++k) run += " " + words[k];
      if (IsFile(run)) {
        files.push_back(run);
        next = j;
        break;
      }
    }
    i = next;
  }
  return files;
}

// Empty parts are dropped: "a||b" gives a and b, and an empty text gives an empty list rather than
// one empty name.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(kFileSeparator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) parts.push_back(text.substr(start, end - start));
    // After the last part start becomes size + 1, which ends the loop.
    start = end + 1;
  }
  return parts;
}

// Split undoes this as long as no part is empty or contains the separator.
std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(1, kFileSeparator)) + part;
  return text;
}

// Only device paths are kept: the settings file is the card's, and a host path read from it
// would reach any file of the host.
void RememberOpenFile(TConfiguracion& config, const std::string& file) {
  if (!platform::IsDevicePath(file)) return;
  std::vector<std::string> files = Split(config.openFiles.GetValor().c_str());
  // Names are compared as TStringNomFitx, by that type's own equality, not as raw strings. A file
  // already listed keeps its place and is not added twice.
  for (const std::string& known : files)
    if (TStringNomFitx(known.c_str()) == TStringNomFitx(file.c_str())) return;
  files.push_back(file);
  config.openFiles = Join(files).c_str();
}

// Announces the opening as a slow process that shows the file's name, then has the engine open it.
// Only a file that the engine reports as opened is remembered for the next run.
void OpenFile(TOrvaneEngineInterface& engine, const std::string& file) {
  DString text = engine.Get_Idioma_GPS(kOpeningText);
  text.Sustituye("%s", TStringNomFitx(file.c_str()).nom_fitx_ext().c_str(), false);
  engine.StartSlowProcess(text.c_str(), engine.Get_Idioma_GPS(kCaptionText).c_str(), kOpeningMs, 0);
  // Abre_Archivos takes a list, so the one name is wrapped in a vector of its own.
  Vector<TStringNomFitx> files(1, 1);
  TStringNomFitx name(file.c_str());
  files.Inserta(&name);
  if (engine.Abre_Archivos(files, nullptr, false)) RememberOpenFile(engine.config, file);
}

}  // namespace

// Starts the program without waiting for it to end: true means that it was started, or that
// launches are only being recorded. Both cases leave the same kind of record.
bool TVisor_OrvanePocket::LaunchProgram(const DString& path, const DString& arguments, const DString&) {
  bool started = true;
  if (!g_recordLaunchesOnly) {
    std::u16string image = platform::ToUtf16(path.c_str());
    std::u16string line = platform::ToUtf16(arguments.c_str());
    PROCESS_INFORMATION process{};
    started = CreateProcessW(image.c_str(), line.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             nullptr, &process) != FALSE;
    if (started) {
      // A successful start hands over two handles that must be closed here or they leak; closing
      // them does not end the program.
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
  }
  engine_record::Add(CallKind::Call, "LaunchProgram",
                     engine_record::Quoted(path.c_str()) + " " + engine_record::Quoted(arguments.c_str()),
                     started);
  return started;
}

void TVisor_OrvanePocket::Carga_AutoOpen1(const char16_t* commandLine, int32_t, int32_t, const DString&) {
  // A null command line counts as one that names no files, and the count of 0 is still logged.
  std::vector<std::string> files =
      commandLine ? FilesOf(platform::ToUtf8(commandLine)) : std::vector<std::string>();
  engine->Log(DString("Opening the files of the command line: ") << static_cast<int>(files.size()), true);
  for (const std::string& file : files) OpenFile(*engine, file);
}

void TVisor_OrvanePocket::Carga_AutoOpen2() {
  std::vector<std::string> kept = Split(engine->config.openFiles.GetValor().c_str()), present;
  // The list comes from the settings, so each name is checked again: it must be a device path and
  // an existing file.
  for (const std::string& file : kept)
    if (platform::IsDevicePath(file) && IsFile(file)) present.push_back(file);
  // Present holds a subset of kept, so equal sizes mean that nothing was dropped and the setting
  // need not be written. This happens before the opening, and a file that then fails to open stays
  // listed for the next run.
  if (present.size() != kept.size()) engine->config.openFiles = Join(present).c_str();
  engine->Log(DString("Opening the files of the last run: ") << static_cast<int>(present.size()), true);
  for (const std::string& file : present) OpenFile(*engine, file);
}

namespace engine_test {

// Takes effect from the next launch on; a program already started keeps running.
void RecordLaunchesOnly(bool on) {
  g_recordLaunchesOnly = on;
}

}  // namespace engine_test
