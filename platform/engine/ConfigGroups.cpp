// The settings groups of the property sheets. Which settings each group holds is the
// property sheet's business; here a group is only named and kept for the viewer's life,
// so that the same request gives the same element.
#include <cstring>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/Visor.h"

namespace {

struct GroupName {
  int32_t id;  // 0: any command
  const char* name;
  const char* title;
};

// For an id, its first group is the one an empty text asks for.
constexpr GroupName kGroups[] = {
    {0, "brightness", "Brightness"},
    {0, "audio", "Sound"},
    {0, "autonomy", "Autonomy"},
    {cmdSettings, "general", "Settings"},
    {cmdSettingsGroup, "general", "Settings"},
    {cmdSettingsGroup, "routing", "Routing profile"},
    {cmdSettingsGroup, "catfilters", "Categories"},
    {cmdGpsSettings, "gps", "GPS"},
};

const GroupName* FindGroup(int32_t id, const char* group) {
  const bool any = group == nullptr || *group == 0;
  for (const GroupName& g : kGroups) {
    if (any ? g.id == id : (g.id == 0 || g.id == id) && std::strcmp(g.name, group) == 0) return &g;
  }
  return nullptr;
}

}  // namespace

TElementoGPS* TVisor_OrvanePocket::GetConfigManager(DString& error, int32_t id, const char* group) {
  const GroupName* found = FindGroup(id, group);
  if (found == nullptr) {
    error = "No settings group \"";
    error << (group != nullptr ? group : "") << "\" for command " << id;
    return nullptr;
  }
  error = "";
  if (!configGroups_) configGroups_.reset(new TElementoGPS(teLista, "Settings"));
  for (int i = 0; i < configGroups_->NumChildren(); ++i) {
    auto* existing = static_cast<TGrupoConfig*>(configGroups_->Child(i));
    if (existing->grupo.Strcmp(found->name) == 0) return existing;
  }
  return configGroups_->AddChild(new TGrupoConfig(found->name, found->title, engine));
}
