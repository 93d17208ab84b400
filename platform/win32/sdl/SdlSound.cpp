/*
 * Plays one WAV at a time by queueing all its samples on a single SDL audio device. Play loads the
 * file, reuses or opens the device, mixes the samples at the wanted volume into a new buffer and
 * queues that; Stop closes the device. Both hold the lock of the one shared Device, so calls from
 * different threads take turns.
 */
#include "platform/win32/sdl/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {
namespace sdl_sound {
namespace {

struct Device {
  std::mutex lock;
  SDL_AudioDeviceID id = 0;
  SDL_AudioSpec spec{};
  bool audioStarted = false;
};

Device& Current() {
  static Device device;
  return device;
}

bool SameFormat(const SDL_AudioSpec& a, const SDL_AudioSpec& b) {
  return a.freq == b.freq && a.format == b.format && a.channels == b.channels;
}

// An open device in the sound's own format.
bool OpenFor(Device& device, const SDL_AudioSpec& spec) {
  // A format change needs a new device. If opening fails, id becomes 0 and the next call tries
  // again.
  if (device.id != 0 && SameFormat(device.spec, spec)) return true;
  if (device.id != 0) SDL_CloseAudioDevice(device.id);
  device.id = SDL_OpenAudioDevice(nullptr, 0, &spec, &device.spec, 0);
  return device.id != 0;
}

}  // namespace

bool Play(const char* hostPath, int volume) {
  Device& device = Current();
  std::lock_guard<std::mutex> guard(device.lock);
  if (!device.audioStarted) device.audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!device.audioStarted) return false;
  SDL_AudioSpec spec;
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(hostPath, &spec, &samples, &length) == nullptr) return false;
  bool played = OpenFor(device, spec);
  if (played) {
    // Mixing adds to what the buffer holds, so it starts as silence. Volume 50 gives level 64 of
    // 128.
    std::vector<Uint8> mixed(length, device.spec.silence);
    int level = std::clamp(volume, 0, 100) * SDL_MIX_MAXVOLUME / 100;
    SDL_MixAudioFormat(mixed.data(), samples, device.spec.format, length, level);
    SDL_ClearQueuedAudio(device.id);
    played = SDL_QueueAudio(device.id, mixed.data(), length) == 0;
    // SDL opens a device paused; without this the queue would not play.
    SDL_PauseAudioDevice(device.id, 0);
  }
  SDL_FreeWAV(samples);
  return played;
}

void Stop() {
  Device& device = Current();
  std::lock_guard<std::mutex> guard(device.lock);
  if (device.id != 0) SDL_CloseAudioDevice(device.id);
  device.id = 0;
}

}  // namespace sdl_sound
}  // namespace platform
