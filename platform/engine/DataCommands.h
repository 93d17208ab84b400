// The flags of the engine's context menus on GPS elements, and the viewer's own commands on
// the data set (DataViewerCommands.cpp).
#pragma once

#include <cstdint>

#include "platform/engine/ComandasOrvane.h"

// Flags of the element context menus (GetContextMenuMapa).
enum EFlagsContextMenuElemGPS : int32_t {
  kMenuMapa = 0x01,       // the map's menu of the element under the cursor
  kMenuArbol = 0x02,      // the data tree's and the lists' menus
  kMenuOkZoom = 0x10,     // the data tree's OK shows the element on the map
  kMenuBotones = 0x40,    // as the data tree's command buttons: the short list
  kMenuPropiedad = 0x80,  // the property sheet's buttons
};

// Commands 135, 452, 453, 505, 752, 758, 852 and 853.
void RegisterDataViewerCommands();
