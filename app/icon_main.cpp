// Writes the game's icon for installing: icon_writer SVG-FILE PNG-FILE SIZE.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/icon_art.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "Usage: %s SVG-FILE PNG-FILE SIZE\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[3]);
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "icon: SIZE must be 16 to 1024 pixels, not \"%s\"\n", argv[3]);
        return 2;
    }
    std::ofstream(argv[1]) << quartet::app::iconSvg();
    std::vector<std::uint8_t> pixels = quartet::app::paintIcon(size);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, argv[2]) != 0) {
        std::fprintf(stderr, "icon: cannot write %s (%s)\n", argv[2], SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);
    return 0;
}
