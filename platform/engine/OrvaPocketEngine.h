// Everything the engine library stand-in offers.
#pragma once

#include "platform/engine/Drawing.h"
#include "platform/engine/Files.h"
