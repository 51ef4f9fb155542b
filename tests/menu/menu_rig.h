#pragma once

#include <cstdint>
#include <string>

#include "build_settings.h"
#include "engine/headless/harness.h"
#include "engine/keyboard_pointer.h"
#include "engine/ui.h"
#include "scenes/all_scenes.h"

namespace quartet::test {

// The real menu scene on a headless engine, with the share class a desktop registers.
struct MenuRig {
    static constexpr int kMenu = 0;
    engine::headless::Harness h;
    explicit MenuRig(std::uint64_t seed = 3) : h(seed) {
        registerScenes(h.engine);
        h.platform.recordShareClass(build::kShareClass);
    }
    void open() {
        h.load(kMenu);
        h.frame();
    }
    bool shown(const std::string& name) const { return h.object(name).activeInHierarchy(); }
    engine::Button& button(const std::string& name) const { return *h.object(name).get<engine::Button>(); }
};

// The menu driven as a player does: a tap then a frame, a key then two.
struct PlayedMenuRig : MenuRig {
    engine::KeyboardPointer keys;
    explicit PlayedMenuRig(std::uint64_t seed) : MenuRig(seed) {}
    void tap(const std::string& name) {
        h.tap(h.object(name));
        h.frame();
    }
    void key(engine::Key key, bool shift = false) {
        keys.keyDown(h.engine, key, shift);
        h.frames(2);
    }
};

}  // namespace quartet::test
