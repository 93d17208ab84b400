#include "platform/engine/SoundPlayer.h"

#include "platform/win32/SdlModule.h"

namespace sound_player {

bool Play(const std::string& hostPath, int volume) {
  const platform::SdlBackEnd* backEnd = platform::sdl_module::BackEnd();
  return backEnd && backEnd->playSound(hostPath.c_str(), volume);
}

// Nothing plays before the back end is loaded, and a headless program must not load it.
void Stop() {
  const platform::SdlBackEnd* backEnd = platform::sdl_module::LoadedBackEnd();
  if (backEnd) backEnd->stopSound();
}

}  // namespace sound_player
