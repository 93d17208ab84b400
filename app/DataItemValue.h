#pragma once

#include "platform/engine/GraphicTypes.h"

class TLumtraApp;
class TPDAUIEngineElement;
class TPDAUIEngineElementAutoFitLabel;
class TValCampo;

// A data item's value in its label. The unit goes to the host's units label when there is one
// (the item's own host, else the host's parent), else after the value; the host is laid out
// again only when its unit changed.
void ShowDataItemValue(TLumtraApp* application, TPDAUIEngineElement* host,
                       TPDAUIEngineElementAutoFitLabel* valueLabel, const TValCampo& value, TColorIG colour);
