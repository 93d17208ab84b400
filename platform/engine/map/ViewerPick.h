// The map's pick and show modes, as map input and the facade's initialisation reach them.
#pragma once

#include <cstdint>

class TVisor_Orvane_Comun;

// Command 123: frames its element on the map (a null element changes nothing).
void RegisterViewerPickCommands();
// In a pick mode a primary press picks the point under it (answering true: the press
// does not pan); in other modes nothing happens and the answer is false.
bool PickAt(TVisor_Orvane_Comun& viewer, int32_t x, int32_t y);
