#include "app/MenuEntries.h"

#include "platform/engine/Comandas.h"
#include "platform/engine/EngineInterface.h"

DString MenuEntryLabel(TOrvaneEngineInterface& engine, const DString& name) {
  DString label = name;
  engine.Sustituye_Id_Idioma(label);
  // The tile and list menus drop the marks too, though they take no keyboard shortcuts:
  // the engine names its commands for keyboard menus ("&Quit"), and a tile or a row would
  // show the "&" as it stands.
  label.Elimina_Umpersand();
  label.Sustituye('>', ' ');
  label.Saca_Espacios_AntesDespues();
  return label;
}

DString MenuIconName(const TItemComanda& item) {
  if (item.iconName.Length() > 0) return item.iconName;
  DString name("pageMenuIcon");
  name << item.id;
  return name;
}

DString MenuImageName(const DString& name, const char* suffix) {
  DString text = name;
  text << suffix;
  return text;
}

int MenuPageCount(int items, int tilesPerPage, int maxPages) {
  if (items <= tilesPerPage) return 1;
  if (items < 2 * tilesPerPage - 1) return 2;
  if (items < 3 * tilesPerPage - 2) return 3;
  return maxPages;
}
