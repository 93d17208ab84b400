#include "platform/engine/Configuracion.h"

#include <cstring>

TConfig::TConfig() = default;
TConfig::~TConfig() = default;
bool TConfig::Crea_Carpetas() {
  return true;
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
  return true;
}
void TConfiguracion::LoadText(const std::string&) {}
bool TConfiguracion::Flush() {
  return true;
}
std::string TConfiguracion::Text() {
  return std::string();
}
void TConfiguracion::ResetToDefaults() {}
const std::string* TConfiguracion::StoredText(const std::string& key) const {
  auto found = stored_.find(key);
  return found == stored_.end() ? nullptr : &found->second;
}
int TConfiguracion::CurrentRoutingMode() const {
  return routingMode.GetValor();
}
int TConfiguracion::CurrentRoutingProfile() const {
  return routingProfile.GetValor();
}
