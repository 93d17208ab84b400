/*
 * Turns the settings file into a map of texts by key and back. Loading fills the map and marks the
 * settings as not loaded; each then takes its text through StoredText when first read. Saving
 * collects the settings' current texts, adds the map entries that no setting claims and writes the
 * file.
 */
#include "platform/engine/Configuracion.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "platform/engine/EngineFolders.h"
#include "platform/engine/SettingsText.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WholeFile.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace {

constexpr const char kRecentFilesKey[] = "recentFiles";

bool MakeFolder(const char* folder) {
  return TStringNomFitx(folder).Verifica_Existencia_Carpeta(true);
}

}  // namespace

TConfig::TConfig() = default;

TConfig::~TConfig() = default;

bool TConfig::Crea_Carpetas() {
  // Each result has its own variable so that one failure does not keep the later folders from
  // being tried, as && between the calls would.
  bool data = MakeFolder(engine_folders::kDataFolder);
  bool downloads = MakeFolder(engine_folders::kDownloadsFolder);
  bool documents = MakeFolder(TStringNomFitx::DocumentsFolder().c_str());
  return data && downloads && documents;
}

void TConfig::Register(TvarConfig* setting) {
  settings_.push_back(setting);
}

TvarConfig* TConfig::Find(const char* name) const {
  for (TvarConfig* setting : settings_)
    if (std::strcmp(setting->Name(), name) == 0) return setting;
  return nullptr;
}

TConfiguracion::TConfiguracion() = default;

TConfiguracion::~TConfiguracion() = default;

bool TConfiguracion::Load() {
  read = true;
  std::string path;
  struct stat info;
  // A file that is not found counts as success with defaults; one found but unreadable also gives
  // defaults but returns false.
  if (!platform::StatHostPath(std::string(engine_folders::kSettingsFile), path, info)) {
    LoadText(std::string());
    return true;
  }
  std::string text;
  bool read = whole_file::Read(path, text);
  LoadText(read ? text : std::string());
  return read;
}

void TConfiguracion::LoadText(const std::string& text) {
  // The map is replaced first because ReadRecents takes from it. Clearing `loaded` drops values
  // assigned but not flushed.
  stored_ = settings_text::Parse(text);
  for (TvarConfig* setting : Settings()) setting->loaded = false;
  recent.ReadRecents();
  recentAddresses.ReadRecents();
  modified = false;
}

bool TConfiguracion::Flush(std::string* why) {
  std::string text = Text();
  std::string folder = platform::HostPath(std::string(engine_folders::kDataFolder));
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!platform::WriteFileWhole(platform::HostPath(std::string(engine_folders::kSettingsFile)), text, why))
    return false;
  // Reached only after a successful write, so a failed save leaves the changes marked.
  modified = false;
  return true;
}

std::string TConfiguracion::Text() {
  std::string text = "# Lumtra settings\n";
  std::set<std::string> keys;
  for (TvarConfig* setting : Settings()) {
    for (int slot = 0; slot < setting->Slots(); slot++) {
      std::string key = settings_text::Key(setting->Name(), slot, setting->Slots());
      keys.insert(key);
      text += settings_text::Line(key, setting->SlotText(slot));
    }
  }
  // Carries over entries without a setting, such as the recent lists or unknown keys. A setting's
  // old map text is skipped, its current value being written above.
  for (const auto& [key, value] : stored_)
    if (keys.count(key) == 0) text += settings_text::Line(key, value);
  return text;
}

void TConfiguracion::ResetToDefaults() {
  for (TvarConfig* setting : Settings()) setting->Reset();
  recent.Clear();
  recentAddresses.Clear();
  modified = true;
}

const std::string* TConfiguracion::StoredText(const std::string& key) const {
  // The pointer leads into the map: it is good only until this key is erased or the map reloaded.
  auto found = stored_.find(key);
  return found == stored_.end() ? nullptr : &found->second;
}

void TConfiguracion::SetStoredText(const std::string& key, const std::string& text) {
  if (text.empty())
    stored_.erase(key);
  else
    stored_[key] = text;
  modified = true;
}

int TConfiguracion::CurrentRoutingProfile() const {
  return routingProfile.GetValor();
}

int TConfiguracion::CurrentRoutingMode() const {
  return routingMode.GetValor();
}

const char* TConfiguracion::RecentFilesKey() {
  return kRecentFilesKey;
}
