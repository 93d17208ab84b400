// The entry point libwin32 looks up when it loads this library (see SdlModule.h).
#include "platform/win32/SdlModule.h"
#include "platform/win32/sdl/SdlDisplay.h"
#include "platform/win32/sdl/SdlSound.h"

extern "C" __attribute__((visibility("default"))) const platform::SdlBackEnd* LumtraSdlBackEnd() {
  static const platform::SdlBackEnd backEnd{&platform::SdlDisplay::Open, &platform::sdl_sound::Play,
                                            &platform::sdl_sound::Stop};
  return &backEnd;
}
