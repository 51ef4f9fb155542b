#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "no_compose_table.h"

namespace {

std::optional<std::string> composeFile() {
    const char* value = std::getenv("XCOMPOSEFILE");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The empty table holds only while the window opens: a browser the game
// starts later must find the player's own setting, or none.
TEST(SdlNoComposeTable, HoldsForItsScopeAndGivesThePlayersSettingBack) {
    for (const std::optional<std::string>& before : {std::optional<std::string>(), std::optional<std::string>("my-compose")}) {
        if (before)
            setenv("XCOMPOSEFILE", before->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        {
            const engine::sdl::NoComposeTable scope;
            EXPECT_EQ(composeFile(), std::optional<std::string>("/dev/null"));
        }
        EXPECT_EQ(composeFile(), before);
    }
    unsetenv("XCOMPOSEFILE");
}

}  // namespace
