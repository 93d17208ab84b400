// The command-string parser on arbitrary text (key files and skin pages are outside
// input), and the round trip of an identifier and a parameter through a command string.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CommandString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());

  DString reply("kept");
  DString command(text.c_str());
  if (IsCommandString(command)) ParseCommandString(command, reply);
  DString prefixed(kCommandStringPrefix);
  prefixed << text.c_str();
  ParseCommandString(prefixed, reply);

  int32_t id = 0;
  if (size >= sizeof(id)) std::memcpy(&id, data, sizeof(id));
  std::string parameter = text;
  parameter.erase(std::remove(parameter.begin(), parameter.end(), ','), parameter.end());
  DString made = MakeCommandString(id, parameter.c_str());
  DString answer("kept");
  if (!IsCommandString(made) || ParseCommandString(made, answer) != id) std::abort();
  if (std::strcmp(answer.c_str(), parameter.empty() ? "kept" : parameter.c_str()) != 0) std::abort();
  return 0;
}
