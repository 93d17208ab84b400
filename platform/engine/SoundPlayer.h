// Plays WAV files through the SDL back end (platform/win32/SdlModule.h), for the SDL
// display. A new sound stops the one playing, as the device's PlaySound does.
#pragma once

#include <string>

namespace sound_player {

// Plays the file (a host path) at a volume from 0 to 100; false when the file cannot be
// read as WAV or no audio device opens.
bool Play(const std::string& hostPath, int volume);
// Stops and closes the audio device.
void Stop();

}  // namespace sound_player
