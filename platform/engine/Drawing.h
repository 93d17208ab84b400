// The engine library's drawing classes: values, bitmaps, image files, fonts and the
// drawing context.
#pragma once

#include "platform/engine/DibIG.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/FontIG.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/IDC.h"
