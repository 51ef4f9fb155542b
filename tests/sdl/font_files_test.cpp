// The font comes from fontconfig: DejaVu Sans when it is there, the
// closest face otherwise, nothing when there is no font at all. Each case
// gives fontconfig a folder of its own holding a chosen set of faces.
#include "font_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

struct FontCase {
    const char* name;
    std::vector<std::string> faces;  // files of kDejaVu linked into the folder
    std::string regular, bold;       // the file names expected; empty: none found
};

TEST(FontFiles, DejaVuSansFirstThenTheClosestFace) {
    if (!fs::exists(kDejaVu / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // The system's own set-up finds the package's faces.
    EXPECT_EQ(fs::path(engine::sdl::findFontFile(false)).filename(), "DejaVuSans.ttf");
    EXPECT_EQ(fs::path(engine::sdl::findFontFile(true)).filename(), "DejaVuSans-Bold.ttf");

    const std::vector<FontCase> cases = {
        {"among other families", {"DejaVuSerif.ttf", "DejaVuSansMono.ttf", "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
         "DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
        {"no bold face", {"DejaVuSerif.ttf", "DejaVuSans.ttf"}, "DejaVuSans.ttf", "DejaVuSans.ttf"},
        {"only a serif family", {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}, "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"},
        {"no font at all", {}, "", ""},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string pattern = (fs::temp_directory_path() / "quartet-fonts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path folder = pattern;
        fs::create_directory(folder / "fonts");
        for (const std::string& face : c.faces) fs::create_symlink(kDejaVu / face, folder / "fonts" / face);
        std::ofstream(folder / "fonts.conf") << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                                "<fontconfig><dir>" << (folder / "fonts").string() << "</dir></fontconfig>\n";
        const std::string config = (folder / "fonts.conf").string();
        EXPECT_EQ(fs::path(engine::sdl::findFontFile(false, config)).filename().string(), c.regular);
        EXPECT_EQ(fs::path(engine::sdl::findFontFile(true, config)).filename().string(), c.bold);
        fs::remove_all(folder);
    }
}

}  // namespace
