#include <gtest/gtest.h>

#include "engine/headless/harness.h"

TEST(SceneLifecycle, Placeholder) {
    engine::headless::Harness h;
    h.build([](engine::Scene& s) { s.create("A"); });
    EXPECT_NE(h.scene().find("A"), nullptr);
}
