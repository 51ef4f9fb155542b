#pragma once

#include <cstdint>
#include <string>

#include "build_settings.h"
#include "engine/headless/harness.h"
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

}  // namespace quartet::test
