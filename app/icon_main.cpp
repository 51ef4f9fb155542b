// Writes the game's icon for installing:
// icon_writer SVG-FILE PNG-FILE SIZE [PNG-FILE SIZE]...
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/icon_art.h"
#include "engine/sdl/png_file.h"

// Gives back 0 when the PNGs were written, 1 when writing one failed and 2 for bad arguments.
int main(int argc, char** argv) {
    // The program's own name counts in argc: one picture makes 4 and two make 6, so an odd count
    // means a PNG-FILE lacks its SIZE.
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "Usage: %s SVG-FILE PNG-FILE SIZE [PNG-FILE SIZE]...\n", argv[0]);
        return 2;
    }
    // Sizes are checked before the first write; text that atoi cannot read becomes 0 and fails
    // here.
    for (int i = 3; i < argc; i += 2) {
        const int size = std::atoi(argv[i]);
        if (size < 16 || size > 1024) {
            std::fprintf(stderr, "icon: SIZE must be 16 to 1024 pixels, not \"%s\"\n", argv[i]);
            return 2;
        }
    }
    std::ofstream(argv[1]) << quartet::app::iconSvg();
    for (int i = 2; i < argc; i += 2) {
        const int size = std::atoi(argv[i + 1]);
        const std::vector<std::uint8_t> pixels = quartet::app::paintIcon(size);
        std::string why;
        if (!engine::sdl::writePng(argv[i], size, size, pixels.data(), size * 4, why)) {
            std::fprintf(stderr, "icon: %s\n", why.c_str());
            return 1;
        }
    }
    return 0;
}
