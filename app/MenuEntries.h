// What the menus built from the engine's command lists (the main menu, the icon menu and
// the plain list) share about their entries: the shown label, the image names of a command
// and the number of pages a level takes.
#pragma once

#include "base/DString.h"

class TItemComanda;
class TOrvaneEngineInterface;

// A command's name as an entry shows it: language keys translated, without the keyboard
// menus' "&" marks and the ">" of submenus, trimmed.
DString MenuEntryLabel(TOrvaneEngineInterface& engine, const DString& name);
// The item's own icon name, else "pageMenuIcon" and its command.
DString MenuIconName(const TItemComanda& item);
// An image name with a variant's suffix ("Checked", "Pressed", ...).
DString MenuImageName(const DString& name, const char* suffix);
// Pages for a level of items: the pages after the first give one tile to the next-page
// tile, and a level never takes more than maxPages.
int MenuPageCount(int items, int tilesPerPage, int maxPages);
