// The rectangles the gadgets and user controls draw in, for a paint origin: the element's
// outer rectangle, and its content inside the normal border's width and the paddings.
#pragma once

#include "platform/engine/GraphicTypes.h"

class TPDAUIEngineElement;

TRectIG OuterRect(const TPDAUIEngineElement& element, int x, int y);
TRectIG ContentRect(const TPDAUIEngineElement& element, int x, int y);
