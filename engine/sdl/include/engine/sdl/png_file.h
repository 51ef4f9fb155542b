#pragma once

#include <cstdint>
#include <string>

namespace engine::sdl {

// Writes 8-bit RGBA pixels (rows `pitch` bytes apart, top row first) to
// `path` as a PNG file. False with the reason in `why` when it cannot.
bool writePng(const std::string& path, int width, int height, const std::uint8_t* rgba, int pitch, std::string& why);

}  // namespace engine::sdl
