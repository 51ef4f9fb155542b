#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/web_keys.h"

namespace {

using engine::Key;

// The page's key names, as a keyboard event gives them, to the keys the
// scenes name; a capital is its letter's key (Shift or Caps Lock), and keys
// the game has no use for, or names that only begin like one, are nothing.
TEST(WebKeys, TheGamesKeysByTheirPageNamesAndNothingElse) {
    const std::vector<std::pair<std::string, std::optional<Key>>> cases{
        {"Escape", Key::Escape},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"Enter", Key::Enter},
        {" ", Key::Space},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"a", engine::letterKey('a')},
        {"m", engine::letterKey('m')},
        {"M", engine::letterKey('m')},
        {"z", engine::letterKey('z')},
        {"Z", engine::letterKey('z')},
        {"F5", std::nullopt},
        {"Shift", std::nullopt},
        {"1", std::nullopt},
        {"\xc3\xa9", std::nullopt},  // é: a letter, but not one the keys can name
        {"mm", std::nullopt},
        {"Enter ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(engine::web::keyNamed(name), key) << '"' << name << '"';
}

}  // namespace
