// The recent lists read from the settings file's text (the first byte picks the files, "|"
// between entries, or the address search's cities, one a line): at most ten entries, none
// empty or holding the separator or a zero byte, written back as read; an entry put first
// is first and listed once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/ConfigRecent.h"
#include "platform/engine/Configuracion.h"

namespace {

void Check(TConfigRecent& list, char separator) {
  if (list.Count() > TConfigRecent::kMaximum || list.Text().find('\0') != std::string::npos) std::abort();
  for (int i = 0; i < list.Count(); ++i) {
    const std::string entry = list.GetRecent(i).c_str();
    if (entry.empty() || entry.find(separator) != std::string::npos) std::abort();
  }
  if (list.GetRecent(list.Count()).Length() != 0 || list.GetRecent(-1).Length() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool files = data[0] % 2 == 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static TConfiguracion* config = new TConfiguracion();
  TConfigRecent& list = files ? config->recent : config->recentAddresses;
  const char separator = files ? '|' : '\n';
  config->SetStoredText(list.Key(), text);
  list.ReadRecents();
  Check(list, separator);

  const std::string written = list.Text();
  TConfigRecent again(nullptr, list.Key(), separator);
  again.SetText(written);
  if (again.Text() != written || again.Count() != list.Count()) std::abort();

  if (list.Count() > 0) {
    const std::string last = list.GetRecent(list.Count() - 1).c_str();
    list.AddRecent(last.c_str());
    Check(list, separator);
    int listed = 0;
    for (int i = 0; i < list.Count(); ++i) listed += list.GetRecent(i).Strcmp(last.c_str()) == 0;
    if (list.GetRecent(0).Strcmp(last.c_str()) != 0 || listed != 1) std::abort();
  }
  return 0;
}
