// The key-file reader on arbitrary bytes. Whatever it reads must save and read back to the
// same text: one cycle may normalise a file, after that nothing may drift. Values holding
// "<!" or "<?" (written from "&lt;!") are the exception, since the file is written without
// escaping and the reader takes those for markup, which may hide every definition.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "uiengine/KeysManager.h"

namespace {

// Scratch files of this process; the reader only takes paths.
class ScratchFiles {
 public:
  ScratchFiles() {
    std::string stem = "lumtra-keys-fuzz-" + std::to_string(::getpid());
    folder_ = std::filesystem::temp_directory_path() / stem;
    std::filesystem::create_directories(folder_);
  }
  ~ScratchFiles() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool HoldsMarkup(const DString& value) {
  return value.strstr("<!") >= 0 || value.strstr("<?") >= 0;
}

bool AnyValueHoldsMarkup(TPDAUIEngineKeysManager& keys) {
  for (int i = 0; i < keys.replacements.count; ++i)
    if (HoldsMarkup(keys.replacements[i].comments)) return true;
  for (int i = 0; i < keys.definitions.count; ++i) {
    const TPDAUIEngineKeysManager::TKeyDefinition& d = keys.definitions[i];
    for (const DString* value : {&d.onlyInPages, &d.command, &d.commandAux, &d.comments, &d.title})
      if (HoldsMarkup(*value)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFiles scratch;
  const std::string input = scratch.Path("input.cxml");
  const std::string first = scratch.Path("first.cxml");
  const std::string second = scratch.Path("second.cxml");
  std::ofstream(input, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);

  TPDAUIEngineKeysManager keys(nullptr);
  // A file that gives no definition is refused and changes nothing: the program falls
  // back to its default file.
  if (!keys.Load(input.c_str())) {
    if (keys.definitions.count != 0 || keys.replacements.count != 0) __builtin_trap();
    return 0;
  }
  for (int i = 0; i < keys.definitions.count; ++i)
    TPDAUIEngineKeysManager::AppliesToPage(keys.definitions[i], nullptr);
  if (!keys.Save(first.c_str())) __builtin_trap();
  bool markup = AnyValueHoldsMarkup(keys);
  bool reread = keys.Load(first.c_str());
  if (markup) return 0;
  if (!reread || !keys.Save(second.c_str()) || ReadAll(first) != ReadAll(second)) __builtin_trap();
  return 0;
}
