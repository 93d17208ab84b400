// WAV files played through SDL's audio, for the SDL display. A new sound stops the one
// playing, as the device's PlaySound does.
#pragma once

namespace platform {
namespace sdl_sound {

// Plays the file (a host path) at a volume from 0 to 100; false when the file cannot be
// read as WAV or no audio device opens.
bool Play(const char* hostPath, int volume);
// Stops and closes the audio device.
void Stop();

}  // namespace sdl_sound
}  // namespace platform
