#pragma once

#include "platform/engine/GraphicTypes.h"

class TLumtraApp;
class TPDAUIEngineElement;
class TPDAUIEngineElementAutoFitLabel;
class TPDAUIEngineElementBox;
class TPDAUIEngineElementProgressBar;
class TDibIG;
class TValCampo;

// A data item's value in its label. The unit goes to the host's units label when there is one
// (the item's own host, else the host's parent), else after the value; the host is laid out
// again only when its unit changed.
void ShowDataItemValue(TLumtraApp* application, TPDAUIEngineElement* host,
                       TPDAUIEngineElementAutoFitLabel* valueLabel, const TValCampo& value, TColorIG colour);

// A level item (battery-like fields): a centred value over a progress bar, one column of two
// rows, sized by the skin's scale. The images are the bar's frame and its filled part.
struct TDataItemLevel {
  TPDAUIEngineElementAutoFitLabel* label = nullptr;
  TPDAUIEngineElementProgressBar* bar = nullptr;
};
TDataItemLevel AddDataItemLevelLayout(TPDAUIEngineElementBox* item, float scale, TDibIG* frame, TDibIG* fill);
// The level's text and bar; the bar shows only in an item taller than a line and for a value
// above 0, and the item is laid out again only when that changes.
void ShowDataItemLevel(TPDAUIEngineElementBox* item, const TDataItemLevel& level, const TValCampo& value,
                       TColorIG colour);

// A long press raises the item's context command at the pressed point; without one the press
// is not the item's.
bool RaiseDataItemContextMenu(TPDAUIEngineElement* item, int x, int y, bool* handled);
