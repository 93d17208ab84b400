/*
 * Supplies the window title and class name that TethraApp::Start loads, so it must run before
 * Start.
 */
#include "Tethra/Resources.h"

#include "platform/win32/Module.h"

namespace tethra {

void RegisterStringResources(HINSTANCE instance) {
  platform::SetStringResource(instance, kStringTitle, u"Tethrasol");
  platform::SetStringResource(instance, kStringClassName, u"TETHRASOL");
}

}  // namespace tethra
