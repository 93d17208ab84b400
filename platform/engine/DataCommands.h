// The commands the engine offers on its GPS elements: those of the program (properties,
// show on the map, track graph), which the program carries out, and the viewer's own,
// which act on the data set (DataViewerCommands.cpp).
#pragma once

#include <cstdint>

enum EComandaDatos : int32_t {
  kCmdActivo = 135,         // the element shown on the map or not (ticked: active)
  kCmdPropiedades = 151,    // the program's properties page
  kCmdZoomToIt = 157,       // the program's show-on-map page
  kCmdBorraBaliza = 452,    // deletes a waypoint
  kCmdIrABaliza = 453,      // a route to a waypoint or point
  kCmdCierraArchivo = 505,  // closes a file with what it brought
  kCmdOpenFile = 554,       // asks for a file to open
  kCmdBorraRuta = 752,      // deletes a route
  kCmdGraficoTrack = 755,   // the program's track graph
  kCmdSigueRuta = 758,      // a route to a route's end
  kCmdBorraTrack = 852,     // deletes a track
  kCmdSigueTrack = 853,     // a route to a track's end
  kCmdElementos = 870,      // the program's flat list of an element's children
};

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
