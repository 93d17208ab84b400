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

#include "tools/snap/SnapSession.h"

namespace {

const char kUsage[] =
    "usage: snap PAGE OUTPUT.png [options]\n"
    "       snap --all OUTPUT_FOLDER [options]\n"
    "\n"
    "Renders a page of a skin headless, as the navigator shows it, and writes the screen as\n"
    "a PNG. With --all every page file of the skin is written as\n"
    "OUTPUT_FOLDER/PAGE-WxH[@PPI].png. The program fails (exit status 1) when the skin or a\n"
    "page does not load, a page shows a message box (a missing file or id), or the script\n"
    "is wrong.\n"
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
    "\n"
    "script commands (screen pixels; time runs on a manual clock):\n"
    "  tap X Y                 press and release after 50 ms\n"
    "  down X Y | move X Y | up X Y\n"
    "  drag X1 Y1 X2 Y2 [MS]   press, move in 10 ms steps over MS (default 300), release;\n"
    "                          a short MS makes a fling\n"
    "  wheel X Y N             N notches, positive away from the user (scrolls up)\n"
    "  key NAME...             press and release each key; Shift+Tab holds Shift\n"
    "  type TEXT               the characters of the rest of the line\n"
    "  wait MS                 lets time pass: timers, animations, kinetic scrolling\n"
    "  shot FILE               writes the screen as it is at that point\n"
    "key names: ";

struct Arguments {
  std::vector<std::string> positional;
  SnapConfig config;
  bool all = false;
  std::string script;
};

std::string ProgramFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

// The build puts the navigator, its key file and symbols/skins at the top of the build
// folder, two levels above this program.
std::string BuildTop() {
  return (std::filesystem::path(ProgramFolder()) / ".." / "..").lexically_normal().string();
}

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

bool ParseScreen(const std::string& text, SnapConfig& config) {
  int width = 0, height = 0, ppi = 96;
  char tail = 0;
  int fields = std::sscanf(text.c_str(), "%dx%d@%d%c", &width, &height, &ppi, &tail);
  if (fields == 2) {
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

bool ParseArguments(int argc, char** argv, Arguments& args, std::string& error) {
  args.config.skin = BuildTop() + "/symbols/skins/default";
  std::string keys = BuildTop() + "/LmKeys_D.cxml";
  if (std::filesystem::exists(keys)) args.config.keyFile = keys;
  std::string texts = BuildTop() + "/engine/lang_en.txt";
  if (std::filesystem::exists(texts)) args.config.textsFile = texts;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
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
  size_t wanted = args.all ? 1 : 2;
  if (args.positional.size() != wanted) {
    error = args.all ? "--all takes one output folder" : "give a page name and an output file";
    return false;
  }
  return true;
}

bool IsPageFile(const std::string& name) {
  auto ends = [&](const char* suffix) {
    size_t n = std::strlen(suffix);
    return name.size() > n && name.compare(name.size() - n, n, suffix) == 0;
  };
  return (ends(".xml") || ends(".cpage")) && name != "skin.xml" && name.rfind("page", 0) == 0;
}

// Page names of a skin folder or package (files named page*.xml or page*.cpage).
std::vector<std::string> PageNames(const std::string& skin) {
  std::vector<std::string> files;
  if (std::filesystem::is_directory(skin)) {
    for (const auto& entry : std::filesystem::directory_iterator(skin))
      files.push_back(entry.path().filename());
  } else if (zip_t* archive = zip_open(skin.c_str(), ZIP_RDONLY, nullptr)) {
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); i++)
      if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) files.push_back(name);
    zip_close(archive);
  }
  std::vector<std::string> pages;
  for (const std::string& file : files)
    if (IsPageFile(file)) pages.push_back(file.substr(0, file.rfind('.')));
  std::sort(pages.begin(), pages.end());
  pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  return pages;
}

// Renders one page; false with the reasons on standard error.
bool Snap(SnapConfig config, const std::string& page, const std::vector<SnapStep>& steps,
          const std::string& output) {
  config.page = page;
  SnapSession session(config);
  std::string error;
  bool ok = session.Ok() && session.Run(steps, error) && session.WritePng(output, error);
  if (!session.Ok()) error = session.Error();
  for (const std::string& message : session.Messages()) {
    std::fprintf(stderr, "snap: %s: message box %s\n", page.c_str(), message.c_str());
    ok = false;
  }
  if (!error.empty()) std::fprintf(stderr, "snap: %s: %s\n", page.c_str(), error.c_str());
  return ok && error.empty();
}

std::string ScreenSuffix(const SnapConfig& config) {
  std::string suffix = std::to_string(config.width) + "x" + std::to_string(config.height);
  if (config.ppi != 96) suffix += "@" + std::to_string(config.ppi);
  return suffix;
}

}  // namespace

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
    std::string output = args.positional[0] + "/" + page + "-" + ScreenSuffix(args.config) + ".png";
    ok = Snap(args.config, page, steps, output) && ok;
  }
  return ok ? 0 : 1;
}
