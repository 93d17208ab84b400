// What the tiled menus (the main menu and the icon menu) share about their tiles: the
// image names of a command and the number of pages a level takes.
#pragma once

#include "base/DString.h"

class TItemComanda;

// The item's own icon name, else "pageMenuIcon" and its command.
DString MenuIconName(const TItemComanda& item);
// An image name with a variant's suffix ("Checked", "Pressed", ...).
DString MenuImageName(const DString& name, const char* suffix);
// Pages for a level of items: the pages after the first give one tile to the next-page
// tile, and a level never takes more than maxPages.
int MenuPageCount(int items, int tilesPerPage, int maxPages);
