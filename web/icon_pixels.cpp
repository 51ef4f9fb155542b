// Prints the game's icon at the size given, for the page's icons: the size,
// then the RGBA pixels as hexadecimal text, rows from the top (text, so no
// byte can be lost on the way through node's standard output).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/icon_art.h"

int main(int argc, char** argv) {
    const int size = argc > 1 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 1024) {
        std::fprintf(stderr, "usage: icon_pixels SIZE (16 to 1024)\n");
        return 2;
    }
    const auto pixels = quartet::app::paintIcon(size);
    std::printf("%d\n", size);
    static const char digits[] = "0123456789abcdef";
    std::string line;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        line += digits[pixels[i] >> 4];
        line += digits[pixels[i] & 15];
        if ((i + 1) % (static_cast<std::size_t>(size) * 4) == 0) {
            std::printf("%s\n", line.c_str());
            line.clear();
        }
    }
    return 0;
}
