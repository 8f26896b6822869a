// The floor of an SDL2 program's start, beside which the program's is
// measured (tools/perf/measure_performance.sh): the least an SDL2 program does
// to show a picture of the program's size at 2x. It opens a 1280x960
// window, fills its surface with two colours, shows it, and waits for
// events until it is closed (SIGTERM comes as a quit event). Like the
// program it asks for the surface in software: without that hint SDL 2.26
// shows the surface through a GL renderer on X11, which on Xvfb (llvmpipe)
// takes some 200 ms more.
#include <SDL.h>

int main() {
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
  if (window == nullptr) return 1;
  const auto paint = [window] {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 170));
    SDL_Rect middle{320, 240, 640, 480};
    SDL_FillRect(surface, &middle, SDL_MapRGB(surface->format, 170, 170, 170));
    SDL_UpdateWindowSurface(window);
  };
  paint();
  SDL_Event event;
  while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) paint();
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
