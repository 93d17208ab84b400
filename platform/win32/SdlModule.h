// The window and sound back end is loaded on first use: a headless start needs neither, and
// SDL with the libraries it pulls in (X11, Wayland, PulseAudio, D-Bus, ...) takes a good
// share of the program's start. It lives in its own library beside libwin32, the only one
// that links SDL.
#pragma once

#include <memory>
#include <string>

#include "platform/win32/Display.h"

namespace platform {

// What the back end library gives through its entry point (kSdlBackEndEntry).
struct SdlBackEnd {
  // Null when SDL cannot open a window.
  std::unique_ptr<Display> (*openDisplay)(const DisplayConfig& config);
  // Plays a WAV file (a host path) at a volume from 0 to 100, stopping the sound playing;
  // false when the file cannot be read as WAV or no audio device opens.
  bool (*playSound)(const char* hostPath, int volume);
  // Stops and closes the audio device.
  void (*stopSound)();
};

using SdlBackEndEntry = const SdlBackEnd* (*)();
constexpr char kSdlBackEndEntry[] = "LumtraSdlBackEnd";

namespace sdl_module {

// The back end, loaded by the first call; null when its library cannot be loaded, which is
// said once on standard error. Never unloaded: SDL keeps threads of its own.
const SdlBackEnd* BackEnd();
// The back end when an earlier call loaded it, else null; never loads it.
const SdlBackEnd* LoadedBackEnd();
// The library BackEnd() loads: the back end's file in the folder libwin32 was loaded from.
std::string LibraryPath();
// For tests: the next BackEnd() loads this file instead (an empty path: the usual one).
void UseLibraryForTesting(const std::string& path);

}  // namespace sdl_module
}  // namespace platform
