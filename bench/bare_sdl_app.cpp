// The peer of the game's resident memory: a bare SDL program holding the same headless screen
// (a software renderer on an offscreen frame of the given size) for the given number of
// frames, drawing each. Arguments: width height frames.
#include <SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
    int width = argc > 1 ? std::atoi(argv[1]) : 1080;
    int height = argc > 2 ? std::atoi(argv[2]) : 1920;
    int frames = argc > 3 ? std::atoi(argv[3]) : 600;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 23, 33, 69, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}
