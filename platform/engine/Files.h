// The engine library's file classes, unpacking and tick count.
#pragma once

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Unzip.h"
