// Engine settings as the map-screen controls read them: loaded on first use, then the value
// in force.
#pragma once

template <class Setting>
auto SettingValue(Setting& setting) {
  if (!setting.loaded) setting.ReadVal2();
  return setting.GetValor();
}
