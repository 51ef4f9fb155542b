#include "font_files.h"

#include <fontconfig/fontconfig.h>

namespace engine::sdl {
namespace {

// The families asked for, best first: fontconfig falls through the list and
// then to whatever it has closest.
constexpr const char* kFamilies[] = {"DejaVu Sans", "sans-serif"};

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

}  // namespace engine::sdl
