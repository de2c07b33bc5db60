/* The floor of a first frame with SDL2 here: a program that opens a window
   of the game's size on the same drawing path (the window's own surface)
   and shows one filled frame, doing nothing else. Run by peer-bench beside
   the peers (bench/first_frame.sh), it tells what no SDL2 game can beat. */
#include <SDL.h>

int main(int argc, char** argv) {
  (void)argc, (void)argv;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 706,
                                   942, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) return 0;
    SDL_Surface* s = SDL_GetWindowSurface(w);
    SDL_FillRect(s, NULL, SDL_MapRGB(s->format, 40, 30, 60));
    SDL_UpdateWindowSurface(w);
    SDL_Delay(16);
  }
}
