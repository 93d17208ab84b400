/*
 * One table behind a mutex serves all callers; Entries returns a copy, so a caller can walk it
 * while another thread replaces the table.
 */
#include "platform/engine/LanguageTable.h"

#include <mutex>

#include "platform/engine/EngineFolders.h"
#include "platform/engine/FitxUtils.h"

namespace language_table {
namespace {

std::vector<TLanguageEntry> Shipped() {
  return {{"English", "en", "lang_en.txt"}, {"Deutsch", "de", "lang_de.txt"}};
}

struct State {
  std::mutex lock;
  std::vector<TLanguageEntry> entries = Shipped();
};

State& Current() {
  static State state;
  return state;
}

}  // namespace

std::vector<TLanguageEntry> Entries() {
  std::lock_guard<std::mutex> guard(Current().lock);
  return Current().entries;
}

void Replace(std::vector<TLanguageEntry> entries) {
  std::lock_guard<std::mutex> guard(Current().lock);
  Current().entries = std::move(entries);
}

void Restore() {
  // Replace takes the lock itself, and std::mutex is not recursive, so Restore must not hold it
  // here.
  Replace(Shipped());
}

std::string TextFile(const TLanguageEntry& entry) {
  // "lang_de.txt" goes to the installed data folder; "texts/lang_de.txt" is returned unchanged.
  if (entry.file.find_first_of("/\\") != std::string::npos) return entry.file;
  return engine_folders::InstalledDataFile(entry.file.c_str()).c_str();
}

bool Installed(const TLanguageEntry& entry) {
  return !entry.file.empty() && TFitxUtils::Verifica_Existencia_Archivo(TextFile(entry).c_str());
}

}  // namespace language_table
