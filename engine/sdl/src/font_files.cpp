#include "font_files.h"

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::sdl {
namespace {

// The families asked for, best first: fontconfig falls through the list and
// then to whatever it has closest.
constexpr const char* kFamilies[] = {"DejaVu Sans", "sans-serif"};
// Where Debian's fonts-dejavu-core puts the faces fontconfig would pick:
// found there, they spare fontconfig's start (a sixth of the game's launch).
constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FcConfig* loadConfig(const std::string& configFile) {
    // The system's set-up is loaded once per process and shared (a reference is taken here).
    if (configFile.empty()) return FcInit() ? FcConfigReference(nullptr) : nullptr;
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(configFile.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

}  // namespace

std::string findFontFile(bool bold, const std::string& configFile) {
    if (configFile.empty()) {
        std::error_code ignored;
        const char* known = bold ? kDebianBold : kDebianRegular;
        if (std::filesystem::is_regular_file(known, ignored)) return known;
    }
    FcConfig* config = loadConfig(configFile);
    if (!config) return {};
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : kFamilies) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // SDL2_ttf reads TrueType and OpenType outlines only.
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

bool readFontFile(const std::string& path, std::vector<char>& bytes, std::string& why) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        why = path + ": " + std::strerror(errno);
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size <= 0) {
        why = path + ": the file is empty";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size));
    if (!in.seekg(0) || !in.read(bytes.data(), size)) {
        why = path + ": cannot be read whole";
        return false;
    }
    return true;
}

}  // namespace engine::sdl
