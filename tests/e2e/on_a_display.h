#pragma once

// What the tests of the real game on a virtual display share: the fixture
// that starts Xvfb and the game on a store of its own, and ways to read the
// game's store and its pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace e2e {

namespace fs = std::filesystem;


// The window's size, and where its controls are in it (window pixels, y down,
// read off the menu at this size).
constexpr int kWidth = 540, kHeight = 960;
constexpr int kArrowLeftX = 68, kArrowRightX = 472, kArrowY = 290;
constexpr int kPlayX = 147, kPlayY = 415;

inline std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The integer under `key` in the game's store, read as a second reader beside the game; 0 when absent.
inline int storedInt(const fs::path& store, const std::string& key) {
    sqlite3* db = nullptr;
    int value = 0;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// The pixel at (x, y) as 0xRRGGBB; -1 if the picture cannot be read or is smaller.
inline long pixelAt(const fs::path& picture, int x, int y) {
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    long value = -1;
    if (x < rgba->w && y < rgba->h) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        value = (long{p[0]} << 16) | (long{p[1]} << 8) | p[2];
    }
    SDL_FreeSurface(rgba);
    return value;
}

// The share of pixels two pictures of one size have alike (each channel within 8); -1 if unreadable.
inline double alike(const fs::path& a, const fs::path& b) {
    SDL_Surface* loadedA = IMG_Load(a.c_str());
    SDL_Surface* loadedB = IMG_Load(b.c_str());
    double share = -1;
    if (loadedA && loadedB) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_RGBA32, 0);
        if (x->w == y->w && x->h == y->h) {
            long same = 0;
            for (int row = 0; row < x->h; ++row) {
                const auto* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
                const auto* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
                for (int i = 0; i < x->w; ++i) {
                    bool close = true;
                    for (int c = 0; c < 3; ++c) close = close && std::abs(p[i * 4 + c] - q[i * 4 + c]) <= 8;
                    same += close;
                }
            }
            share = static_cast<double>(same) / (x->w * x->h);
        }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    if (loadedA) SDL_FreeSurface(loadedA);
    if (loadedB) SDL_FreeSurface(loadedB);
    return share;
}

// A picture of a window as X holds it: 0xRRGGBB pixels row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int channel(int x, int y, int shift) const { return static_cast<int>((at(x, y) >> shift) & 0xFF); }
    // The mean brightness (0..255) of the square of side 2r + 1 around (x, y).
    double brightness(int x, int y, int r) const {
        double sum = 0;
        int count = 0;
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i, ++count)
                sum += (channel(i, j, 16) + channel(i, j, 8) + channel(i, j, 0)) / 3.0;
        return count ? sum / count : 0;
    }
};

// Reads a file written by xwd (ZPixmap, 24 or 32 bits a pixel, the usual
// TrueColor visual): a big-endian header of 25 words, the window's name,
// the colour map, then the rows. Empty on anything else.
inline Picture readXwd(const fs::path& file) {
    const std::string bytes = readAll(file);
    const auto word = [&bytes](std::size_t index) {
        if (bytes.size() < (index + 1) * 4) return std::uint32_t{0};
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[index * 4 + i]);
        return value;
    };
    const std::uint32_t headerSize = word(0), format = word(2), width = word(4), height = word(5);
    const std::uint32_t byteOrder = word(7), bitsPerPixel = word(11), bytesPerLine = word(12);
    const std::uint32_t redMask = word(14), greenMask = word(15), blueMask = word(16), colours = word(19);
    Picture picture;
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || redMask == 0) return picture;
    const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
    if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return picture;
    const auto shiftOf = [](std::uint32_t mask) {
        int shift = 0;
        while (!(mask & 1u)) mask >>= 1, ++shift;
        return shift;
    };
    const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * bytesPerPixel;
            std::uint32_t value = 0;
            for (int i = 0; i < bytesPerPixel; ++i) {
                const std::uint32_t b = static_cast<unsigned char>(bytes[at + i]);
                value |= byteOrder == 0 ? b << (8 * i) : b << (8 * (bytesPerPixel - 1 - i));
            }
            const std::uint32_t r = (value & redMask) >> shiftOf(redMask), g = (value & greenMask) >> shiftOf(greenMask),
                                b = (value & blueMask) >> shiftOf(blueMask);
            picture.pixels[static_cast<std::size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
        }
    return picture;
}

// The share of pixels alike (each channel within 8) in the rectangle of both pictures.
inline double alikeIn(const Picture& a, const Picture& b, int left, int top, int width, int height) {
    long same = 0, all = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x, ++all) {
            bool close = true;
            for (int shift : {16, 8, 0}) close = close && std::abs(a.channel(x, y, shift) - b.channel(x, y, shift)) <= 8;
            same += close;
        }
    return all ? static_cast<double>(same) / all : 0;
}

class OnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quartet-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        display = std::make_unique<e2e::VirtualDisplay>(1024, 1280, (folder / "xvfb.log").string());
        ASSERT_TRUE(display->ready()) << readAll(folder / "xvfb.log");
    }
    void TearDown() override {
        e2e::stop(game);
        display.reset();
        if (!HasFailure()) fs::remove_all(folder);
        else std::cerr << "pictures and logs kept in " << folder << "\n";
    }

    // The game on the display, on a store of its own in the test's folder.
    void startGame(const std::vector<std::string>& extra) {
        std::vector<std::string> argv{QUARTET_GAME_BINARY, "--store", (folder / "store.db").string(), "--window",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game = e2e::start(argv, {{"DISPLAY", display->name()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
                                 {"WAYLAND_DISPLAY", ""}},
                          (folder / "game.log").string());
        std::string found;
        // xdotool --sync waits for the window to be mapped; it is bounded by the loop around it.
        for (int tries = 0; tries < 50 && found.empty(); ++tries) {
            display->xdotool({"search", "--onlyvisible", "--pid", std::to_string(game), "--name", "^Quartet$"}, &found);
            if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::istringstream(found) >> window;
        ASSERT_FALSE(window.empty()) << readAll(folder / "game.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first frames are drawn
    }

    void click(int x, int y) {
        ASSERT_EQ(display->xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.2",
                                    "click", "1"}),
                  0);
    }

    // Keys to the game's window (which has the focus: there is no window manager to take it).
    void keys(const std::vector<std::string>& names, int pauseMilliseconds = 150) {
        for (const std::string& name : names) {
            ASSERT_EQ(display->xdotool({"key", "--window", window, name}), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMilliseconds));
        }
    }

    // The window as it is on the display now (xwd writes it, kept in the test's folder).
    Picture grab(const std::string& name) {
        const fs::path file = folder / (name + ".xwd");
        const int status = e2e::run({"xwd", "-silent", "-id", window, "-out", file.string()}, {{"DISPLAY", display->name()}});
        EXPECT_EQ(status, 0) << "xwd";
        Picture picture = readXwd(file);
        EXPECT_EQ(picture.width, kWidth) << name;
        EXPECT_EQ(picture.height, kHeight) << name;
        if (picture.width != kWidth || picture.height != kHeight) picture = Picture{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight)};
        return picture;
    }

    // A picture the game draws without a display, for comparison.
    fs::path reference(int scene, const std::string& size = "540x960") {
        const fs::path shot = folder / ("scene" + std::to_string(scene) + "-" + size + ".png");
        const int status = e2e::run({QUARTET_GAME_BINARY, "--store", (folder / "reference.db").string(), "--scene",
                                     std::to_string(scene), "--frames", "30", "--window", size, "--screenshot",
                                     shot.string()},
                                    {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(status, 0);
        return shot;
    }

    fs::path folder;
    std::unique_ptr<e2e::VirtualDisplay> display;
    pid_t game = -1;
    std::string window;
};

}  // namespace e2e
