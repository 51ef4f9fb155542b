/*
 * Writes small generated images with writePng, loads them through SDL_image and compares every
 * byte, then checks that a missing folder and a zero width are refused. All files go into a
 * temporary folder that is removed at the end.
 */
#include "engine/sdl/png_file.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Written by us, read back by another decoder, pixel for pixel, alpha included.
TEST(PngFile, ReadsBackPixelForPixelThroughAnotherDecoder) {
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quartet-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        int width, height, pitchPadding;
    };
    for (const Case c : {Case{1, 1, 0}, Case{7, 5, 12}, Case{64, 3, 0}}) {
        // Rows may be longer than their pixels: at width 7 with 12 bytes of padding, the pitch is
        // 40 and only 28 bytes are image. The 0xEE filler would show up as wrong pixels if the
        // padding were written as image data.
        const int pitch = c.width * 4 + c.pitchPadding;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch * c.height), 0xEE);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                std::uint8_t* p = &pixels[static_cast<std::size_t>(y * pitch + x * 4)];
                // Each channel follows its own formula, so swapped channels or shifted rows show.
                // Column 0 has alpha 0 but keeps its colour, (0, 255, 0) at the top, so colour
                // lost under full transparency counts as wrong too.
                p[0] = static_cast<std::uint8_t>(x * 37 + y);
                p[1] = static_cast<std::uint8_t>(255 - y * 51);
                p[2] = static_cast<std::uint8_t>((x ^ y) * 19);
                p[3] = static_cast<std::uint8_t>(x * 40 % 256);
            }
        const std::string file = (dir / ("p" + std::to_string(c.width) + ".png")).string();
        std::string why;
        ASSERT_TRUE(engine::sdl::writePng(file, c.width, c.height, pixels.data(), pitch, why)) << why;

        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // The loader chooses its own surface format; RGBA32 puts the bytes in R, G, B, A order on
        // any machine, as in the source.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, c.width);
        EXPECT_EQ(rgba->h, c.height);
        // Counting mismatches gives one failure per image instead of one per byte. Each side is
        // indexed with its own pitch, since the two can differ.
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width * 4; ++x)
                wrong += static_cast<const std::uint8_t*>(rgba->pixels)[y * rgba->pitch + x] !=
                         pixels[static_cast<std::size_t>(y * pitch + x)];
        EXPECT_EQ(wrong, 0) << c.width << "x" << c.height;
        SDL_FreeSurface(rgba);
    }

    std::string why;
    const std::vector<std::uint8_t> one(4, 0);
    EXPECT_FALSE(engine::sdl::writePng((dir / "no-such-folder" / "x.png").string(), 1, 1, one.data(), 4, why));
    EXPECT_NE(why.find("no-such-folder"), std::string::npos) << why;
    EXPECT_FALSE(engine::sdl::writePng((dir / "empty.png").string(), 0, 1, one.data(), 4, why));
    // A refused image must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    fs::remove_all(dir);
}

}  // namespace
