#pragma once

#include <string>
#include <vector>

namespace engine::sdl {

// The font file fontconfig picks for DejaVu Sans (regular or bold), or for
// the system's sans-serif face when DejaVu Sans is not installed. Empty when
// fontconfig knows no font at all. `configFile` replaces the system's
// fontconfig set-up (tests); empty means the system's own, and then Debian's
// DejaVu files are taken straight from where the package puts them, if there.
std::string findFontFile(bool bold, const std::string& configFile = {});

// The whole of a font file, for the font library to read from memory.
// False with the reason in `why` when it cannot be read.
bool readFontFile(const std::string& path, std::vector<char>& bytes, std::string& why);

}  // namespace engine::sdl
