// Everything the engine library stand-in offers.
#pragma once

#include "platform/engine/CmdLine.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/Configuracion.h"
#include "platform/engine/Drawing.h"
#include "platform/engine/EngineCallbacks.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/Files.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/OpenFileNameOrva.h"
#include "platform/engine/Shell.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
