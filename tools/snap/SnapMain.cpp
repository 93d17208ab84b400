// snap: pictures of skin pages, rendered headless as the navigator shows them.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/snap/ProgramWalk.h"
#include "tools/snap/SnapSession.h"

namespace {

// Ends in "key names: " because main prints the list from SnapKeyNames directly after it.
const char kUsage[] =
    "usage: snap PAGE OUTPUT.png [options]\n"
    "       snap --all OUTPUT_FOLDER [options]\n"
    "       snap --program OUTPUT.png [--screen WxH[@PPI]] [--clock HH:MM] [--root DIR] [--check]\n"
    "            [--script FILE | --do 'COMMANDS']\n"
    "\n"
    "Renders a page of a skin headless, as the navigator shows it, and writes the screen as\n"
    "a PNG. With --all every page file of the skin is written as\n"
    "OUTPUT_FOLDER/PAGE-WxH[@PPI].png. The program fails (exit status 1) when the skin or a\n"
    "page does not load, a page shows a message box (a missing file or id), or the script\n"
    "is wrong. A landscape page (its name ends in \"Landscape\") is drawn on the screen\n"
    "turned on its side. The map pages show only their frame: the map view and its\n"
    "controls come from the running program (snap --program).\n"
    "\n"
    "With --program the whole navigator runs headless in this process as it starts (the\n"
    "splash while the engine starts, the root page, the first-run screens, the map page with\n"
    "the demo drive), from a new device root, on the manual clock; the script plays from the\n"
    "program's start, from inside its own message loops, and the last screen is written to\n"
    "OUTPUT.png. It fails when the program does not start, a step or an expectation fails,\n"
    "or (with --check) a shot breaks a screen rule; each failure names its step or shot.\n"
    "\n"
    "options:\n"
    "  --skin PATH         skin folder or .cskin package (default: the default skin of\n"
    "                      the build, symbols/skins/default beside the navigator)\n"
    "  --screen WxH[@PPI]  screen size and density (default 240x320@96; 192 ppi gives the\n"
    "                      layout scale 2)\n"
    "  --theme NAME        theme of the skin (day, night, ...)\n"
    "  --keys FILE         key file (default: LmKeys_D.cxml beside the navigator, if any)\n"
    "  --texts FILE        language texts for the skin's {Xn} keys (default:\n"
    "                      engine/lang_en.txt beside the navigator, if any)\n"
    "  --script FILE       input played before the picture ('-' reads standard input)\n"
    "  --do 'COMMANDS'     input given inline, commands separated by ';'\n"
    "  --check             every shot and the last screen are held to the screen rules:\n"
    "                      no language key left untranslated ({E54}); no message box,\n"
    "                      question or notice without its text; text of the top page at a\n"
    "                      WCAG 2 contrast of 4.5:1 against the pixels behind it (3:1 from\n"
    "                      18 px of the layout; disabled elements are exempt); no page,\n"
    "                      pop-up, menu or list outside the screen; no top page whose body\n"
    "                      shows nothing of what its elements hold\n"
    "  --program           runs the whole navigator (the skin, key file and texts are the\n"
    "                      program's own; --skin, --theme, --keys, --texts do not apply)\n"
    "  --clock HH:MM       the demo drive's local time of day at its start (default 10:00;\n"
    "                      22:00 drives by night)\n"
    "  --root DIR          the device root, made when missing and kept afterwards (a later\n"
    "                      walk can start again on it); default: a new temporary one\n"
    "  --pending           the walk is known to fail today: every failure is told, the walk\n"
    "                      goes on to its end, and the exit status is 77 instead of 1 (the\n"
    "                      code CTest reports as skipped)\n"
    "\n"
    "Shots with a relative file name are written beside OUTPUT.png, whose folder is made\n"
    "when missing.\n"
    "\n"
    "script commands (screen pixels; time runs on a manual clock):\n"
    "  tap X Y                 press and release after 50 ms\n"
    "  down X Y | move X Y | up X Y\n"
    "  drag X1 Y1 X2 Y2 [MS]   press, move in 10 ms steps over MS (default 300), release;\n"
    "                          a short MS makes a fling\n"
    "  hold X Y MS             a long press: press, hold MS, release\n"
    "  wheel X Y N             N notches, positive away from the user (scrolls up)\n"
    "  key NAME...             press and release each key; Shift+Tab holds Shift\n"
    "  type TEXT               the characters of the rest of the line\n"
    "  wait MS                 lets time pass: timers, animations, kinetic scrolling\n"
    "  shot FILE               writes the screen as it is at that point\n"
    "  expect-text \"TEXT\"      fails unless a text drawn on the screen contains TEXT\n"
    "with --program only:\n"
    "  command ID [VALUE [TEXT]]  runs a command identifier through the application's\n"
    "                          command handler, as a key or a menu item does\n"
    "  expect-page CLASS       fails unless the top page (the highest page shown, or a page\n"
    "                          it hosts in a frame: the root page hosts TPageMap) is of CLASS\n"
    "  restart                 ends the program and starts it again on the same device root\n"
    "  expect-end              the program has ended by itself (the last step)\n"
    "key names: ";

// What the command line asked for. The positional arguments are a page and an output file, or with
// --all or --program the single output; ParseArguments checks their number, so later code indexes
// them without a test. The script gathers the text of every --script and --do in the order given.
struct Arguments {
  std::vector<std::string> positional;
  SnapConfig config;
  bool all = false;
  bool program = false;
  bool pending = false;
  int clockMinutes = 10 * 60;
  std::string root;
  std::string script;
};

// "HH:MM" as minutes after midnight; -1 for anything else.
int ClockMinutes(const std::string& text) {
  int hours = 0, minutes = 0;
  char tail = 0;
  // The %c catches anything left after the minutes, so exactly two fields must be read. "22:00"
  // gives 22 and 0, hence 1320, while "1:234" also has five characters but reads 1, 23 and '4' and
  // is refused.
  if (text.size() != 5 || std::sscanf(text.c_str(), "%2d:%2d%c", &hours, &minutes, &tail) != 2) return -1;
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59) return -1;
  return hours * 60 + minutes;
}

// Asks Linux for the path of the running executable, so the result does not depend on the
// directory snap is started from. If the link cannot be read, the current directory stands in.
std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The build puts the navigator, its key file and symbols/skins at the top of the build
// folder, two levels above this program.
std::string BuildTop() {
  // With the program in /b/tools/snap this gives /b/. The ".." parts are resolved on the text
  // alone, without looking at the disk.
  return (std::filesystem::path(ProgramFolder()) / ".." / "..").lexically_normal().string();
}

// Reads the whole of a file, or of standard input for "-". Success depends on the file opening, so
// an empty file is a valid, empty script.
bool ReadText(const std::string& path, std::string& text) {
  if (path == "-") {
    std::ostringstream all;
    all << std::cin.rdbuf();
    text = all.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// Accepts WxH or WxH@PPI and writes to config only after every test has passed, so a refused text
// leaves the earlier size in place.
bool ParseScreen(const std::string& text, SnapConfig& config) {
  int width = 0, height = 0, ppi = 96;
  char tail = 0;
  // The trailing %c again exposes surplus text: "480x640@192" reads three fields, "480x640@192x"
  // reads four and is refused.
  int fields = std::sscanf(text.c_str(), "%dx%d@%d%c", &width, &height, &ppi, &tail);
  if (fields == 2) {
    // Two fields can also mean a broken density, because scanning stops wherever '@' does not
    // match. This second scan accepts "480x640", but for "480x640@" it picks up the '@' as a third
    // field and fails. The density then keeps its 96.
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &tail) != 2) return false;
  } else if (fields != 3) {
    return false;
  }
  if (width < 16 || height < 16 || width > 8192 || height > 8192 || ppi < 24 || ppi > 2000) return false;
  config.width = width;
  config.height = height;
  config.ppi = ppi;
  return true;
}

// Fills in the defaults first so that options can override them. A false return with an empty
// error means that help was asked for; with a text in error the command line is wrong. main prints
// the usage in both cases.
bool ParseArguments(int argc, char** argv, Arguments& args, std::string& error) {
  args.config.skin = BuildTop() + "/symbols/skins/default";
  std::string keys = BuildTop() + "/LmKeys_D.cxml";
  // The key file and the texts are optional, so their defaults are set only when the files exist;
  // the skin's default is set regardless.
  if (std::filesystem::exists(keys)) args.config.keyFile = keys;
  std::string texts = BuildTop() + "/engine/lang_en.txt";
  if (std::filesystem::exists(texts)) args.config.textsFile = texts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value and moves the loop past it, which is why i is
    // captured by reference. The value may itself begin with a dash, as "--script -" needs.
    auto value = [&](std::string& target) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      target = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--all") {
      args.all = true;
    } else if (arg == "--program") {
      args.program = true;
    } else if (arg == "--pending") {
      args.pending = true;
    } else if (arg == "--check") {
      args.config.check = true;
    } else if (arg == "--root") {
      if (!value(args.root)) return false;
    } else if (arg == "--clock") {
      if (!value(text)) return false;
      args.clockMinutes = ClockMinutes(text);
      if (args.clockMinutes < 0) {
        error = "--clock takes HH:MM, not '" + text + "'";
        return false;
      }
    } else if (arg == "--skin") {
      if (!value(args.config.skin)) return false;
    } else if (arg == "--theme") {
      if (!value(args.config.theme)) return false;
    } else if (arg == "--keys") {
      if (!value(args.config.keyFile)) return false;
    } else if (arg == "--texts") {
      if (!value(args.config.textsFile)) return false;
    } else if (arg == "--screen") {
      if (!value(text)) return false;
      if (!ParseScreen(text, args.config)) {
        error = "--screen takes WxH or WxH@PPI, not '" + text + "'";
        return false;
      }
    } else if (arg == "--script") {
      if (!value(text)) return false;
      std::string script;
      if (!ReadText(text, script)) {
        error = "cannot read the script " + text;
        return false;
      }
      // The added newline ends the last command of this piece, so it cannot run together with the
      // first one of the next --script or --do.
      args.script += script + "\n";
    } else if (arg == "--do") {
      if (!value(text)) return false;
      args.script += text + "\n";
    } else if (arg == "-h" || arg == "--help") {
      return false;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      error = "unknown option " + arg;
      return false;
    } else {
      args.positional.push_back(arg);
    }
  }
  if (args.all && args.program) {
    error = "--all and --program do not go together";
    return false;
  }
  // A single page needs its name and an output file; the other two modes need only the place to
  // write to. Both modes at once were refused above, so the count is unambiguous.
  size_t wanted = args.all || args.program ? 1 : 2;
  if (args.positional.size() != wanted) {
    error = args.all       ? "--all takes one output folder"
            : args.program ? "--program takes one output file"
                           : "give a page name and an output file";
    return false;
  }
  return true;
}

// Tells page files by prefix and suffix, both case-sensitive: "pageMain.xml" and "pageMain.cpage"
// pass, "Main.xml" does not. The suffix test compares lengths first, so the subtraction in it
// cannot wrap around.
bool IsPageFile(const std::string& name) {
  auto ends = [&](const char* suffix) {
    size_t n = std::strlen(suffix);
    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
  };
  return (ends(".xml") || ends(".cpage")) && name != "skin.xml" && name.rfind("page", 0) == 0;
}

// Page names of a skin folder or package (files named page*.xml or page*.cpage).
std::vector<std::string> PageNames(const std::string& skin) {
  // A skin that is neither a folder nor a readable archive leaves this list empty, which main
  // reports as having no page files. Archive entries carry their inner path, so a page inside a
  // subfolder of the package fails the prefix test.
  std::vector<std::string> files;
  if (std::filesystem::is_directory(skin)) {
    for (const auto& entry : std::filesystem::directory_iterator(skin))
      files.push_back(entry.path().filename());
  } else if (zip_t* archive = zip_open(skin.c_str(), ZIP_RDONLY, nullptr)) {
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); i++)
      if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) files.push_back(name);
    // The names belong to the archive and end with it; they have been copied into strings by now.
    zip_close(archive);
  }
  std::vector<std::string> pages;
  for (const std::string& file : files)
    if (IsPageFile(file)) pages.push_back(file.substr(0, file.rfind('.')));
  std::sort(pages.begin(), pages.end());
  // unique removes neighbours only, hence the sort before it. A page present both as .xml and as
  // .cpage is listed once, and the sorted order also fixes the order in which --all renders.
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return pages;
}

// Renders one page; false with the reasons on standard error.
bool Snap(SnapConfig config, const std::string& page, const std::vector<SnapStep>& steps,
          const std::string& output) {
  // config is a copy, so the page and the screen chosen for it do not carry over to the next page
  // of an --all run.
  config.page = page;
  config = ScreenForPage(config);
  const std::string note = ProgramOnlyNote(page);
  // The note is information only and does not make the page fail.
  if (!note.empty()) std::fprintf(stderr, "snap: %s: note: %s\n", page.c_str(), note.c_str());
  SnapSession session(config);
  std::string error;
  // Each part runs only if the one before it succeeded: a script is not played on a session that
  // did not load, and no picture is written after a failed step.
  bool ok = session.Ok() && session.Run(steps, error) && session.WritePng(output, error);
  if (!session.Ok()) error = session.Error();
  // The picture is already on disk here, so a screen that breaks a rule can still be looked at.
  // Each finding is printed, and one is enough to fail the page.
  if (ok && config.check) {
    std::vector<std::string> findings = session.Check();
    for (const std::string& finding : findings)
      std::fprintf(stderr, "snap: %s: shot %s: %s\n", page.c_str(), output.c_str(), finding.c_str());
    ok = findings.empty();
  }
  // Message boxes count as failures even when the script ran through and the picture was written.
  for (const std::string& message : session.Messages()) {
    std::fprintf(stderr, "snap: %s: message box %s\n", page.c_str(), message.c_str());
    ok = false;
  }
  if (!error.empty()) std::fprintf(stderr, "snap: %s: %s\n", page.c_str(), error.c_str());
  return ok && error.empty();
}

// A pending walk's failures end it with CTest's "skipped" code.
constexpr int kPendingStatus = 77;

// Shots named relative to nothing land beside the output picture, whose folder is made.
void PlaceShotsBeside(const std::string& output, std::vector<SnapStep>& steps) {
  // For "out/a.png" the folder is "out", so a shot "b.png" becomes "out/b.png". An output without
  // a folder gives an empty path, and joining with that leaves the shot's name as it was. Absolute
  // shot names are not touched.
  std::filesystem::path folder = std::filesystem::path(output).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  for (SnapStep& step : steps)
    if (step.kind == SnapStep::Shot && std::filesystem::path(step.text).is_relative())
      step.text = (folder / step.text).string();
}

// Runs the whole program with the script; false with the reasons on standard error.
bool Walk(const Arguments& args, const std::vector<SnapStep>& steps) {
  // Carries over only what applies to a whole program run; the skin, theme, key file and texts of
  // the page mode are left behind.
  ProgramConfig config;
  config.programFolder = BuildTop();
  config.width = args.config.width;
  config.height = args.config.height;
  config.ppi = args.config.ppi;
  config.clockMinutes = args.clockMinutes;
  config.root = args.root;
  config.check = args.config.check;
  // A pending walk goes on after a failure so that one run reports them all.
  config.keepGoing = args.pending;
  ProgramWalk walk(config);
  bool ok = walk.Run(steps, args.positional[0]);
  for (const std::string& error : walk.Errors()) std::fprintf(stderr, "snap: %s\n", error.c_str());
  return ok;
}

// The density appears only when it differs from the default: 240x320 at 96 gives "240x320",
// 480x640 at 192 gives "480x640@192".
std::string ScreenSuffix(const SnapConfig& config) {
  std::string suffix = std::to_string(config.width) + "x" + std::to_string(config.height);
  if (config.ppi != 96) suffix += "@" + std::to_string(config.ppi);
  return suffix;
}

}  // namespace

// Exit status 2 means that the command line or script was refused before anything was rendered, 1
// that rendering, the walk or a check failed, 77 that a pending walk failed, and 0 that all went
// well.
int main(int argc, char** argv) {
  Arguments args;
  std::string error;
  if (!ParseArguments(argc, argv, args, error)) {
    if (!error.empty()) std::fprintf(stderr, "snap: %s\n\n", error.c_str());
    std::fprintf(stderr, "%s%s\n", kUsage, SnapKeyNames().c_str());
    return 2;
  }
  std::vector<SnapStep> steps;
  if (!ParseSnapScript(args.script, steps, error)) {
    std::fprintf(stderr, "snap: script %s\n", error.c_str());
    return 2;
  }
  // The last positional argument is the output file both for a page and for a program run. With
  // --all it is a folder, and the shots keep their names as written. This has to come before the
  // steps are handed on, since Walk and Snap take them as const.
  if (!args.all) PlaceShotsBeside(args.positional.back(), steps);
  // --pending changes only the status of a failure; a pending walk that succeeds still returns 0.
  if (args.program) return Walk(args, steps) ? 0 : args.pending ? kPendingStatus : 1;
  // From here on there is no running program, so a step that needs one is refused before the first
  // page is drawn.
  for (const SnapStep& step : steps) {
    if (NeedsProgram(step)) {
      std::fprintf(stderr, "snap: script %s needs --program\n", DescribeStep(step).c_str());
      return 2;
    }
  }
  if (!args.all) return Snap(args.config, args.positional[0], steps, args.positional[1]) ? 0 : 1;

  std::vector<std::string> pages = PageNames(args.config.skin);
  if (pages.empty()) {
    std::fprintf(stderr, "snap: no page files in %s\n", args.config.skin.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(args.positional[0], ec);
  bool ok = true;
  for (const std::string& page : pages) {
    // This copy serves only to name the file after the screen the page will really get. Snap
    // receives the unchanged args.config and works out the same screen itself.
    SnapConfig screen = args.config;
    screen.page = page;
    std::string output = args.positional[0] + "/" + page + "-" + ScreenSuffix(ScreenForPage(screen)) + ".png";
    // Snap stands on the left of && so that it runs for every page, even after an earlier one has
    // failed.
    ok = Snap(args.config, page, steps, output) && ok;
  }
  return ok ? 0 : 1;
}
