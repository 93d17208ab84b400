#include "platform/engine/CoreViewerCommands.h"

void RegisterCoreViewerCommands() {}
