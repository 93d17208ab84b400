// The start-up bench's peer: a bare SDL2 program that opens a 240 x 320 window, draws one
// frame into its surface (as the navigator's SDL back end does), writes "frame" to standard
// output and ends. The video driver is SDL's choice, or SDL_VIDEODRIVER's.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("peer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 240, 320, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) return 1;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 32, 96, 160));
  SDL_UpdateWindowSurface(window);
  std::fputs("frame\n", stdout);
  std::fflush(stdout);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
