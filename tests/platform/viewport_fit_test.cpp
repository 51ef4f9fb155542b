#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>
#include <string>

#include "engine/camera.h"
#include "engine/headless/harness.h"
#include "platform/viewport_fit.h"

namespace quartet::test {
namespace {

struct AspectRig {
    engine::headless::Harness h;
    engine::Camera* camera = nullptr;
    AspectUtility* utility = nullptr;

    // `onCamera`: the utility sits on the camera's own object; otherwise on
    // another object, finding the main camera.
    AspectRig(int w, int h_, float wanted = 1.3333333f, bool onCamera = true) {
        h.engine.setScreen({w, h_});
        build(wanted, onCamera);
    }
    void build(float wanted, bool onCamera = true) {
        h.build([&](engine::Scene& s) {
            auto& cameraObject = s.create("MainCamera");
            camera = &cameraObject.add<engine::Camera>();
            camera->isMain = true;
            auto& holder = onCamera ? cameraObject : s.create("Fitter");
            utility = &holder.add<AspectUtility>();
            utility->_wantedAspectRatio = wanted;
        });
    }
    engine::GameObject* background() const { return h.scene().find("BackgroundCam"); }
};

TEST(PlatformAspect, TheDefaultRatioIsTheFloatBelowTheNearestToFourThirds) {
    AspectUtility fresh;
    EXPECT_EQ(fresh._wantedAspectRatio, 1.33333325f);
    EXPECT_EQ(fresh._wantedAspectRatio, std::nextafter(4.0f / 3.0f, 0.0f));
    EXPECT_EQ(fresh.ColorBackground, (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST(PlatformAspect, EveryScreenOfTheTableGetsItsViewport) {
    struct Case {
        int w, h;
        engine::Rect viewport;
        bool bars;
    };
    const Case cases[] = {
        {1024, 768, {0.0f, 0.0f, 1.0f, 1.0f}, false},
        {800, 600, {0.0f, 0.0f, 1.0f, 1.0f}, false},
        {2000, 1500, {0.0f, 0.0f, 1.0f, 1.0f}, false},
        {1339, 1000, {0.0f, 0.0f, 1.0f, 1.0f}, false},
        {1329, 1000, {0.0f, 0.0016249716f, 1.0f, 0.99675006f}, true},
        {1920, 1080, {0.12500003f, 0.0f, 0.74999994f, 1.0f}, true},
        {768, 1024, {0.0f, 0.21874997f, 1.0f, 0.56250006f}, true},
        {1080, 1920, {0.0f, 0.2890625f, 1.0f, 0.421875f}, true},
    };
    for (const Case& c : cases) {
        AspectRig rig(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        // Exact: the arithmetic is single precision step by step.
        EXPECT_EQ(rig.camera->viewport, c.viewport) << at << ": " << rig.camera->viewport.x << ", "
                                                    << rig.camera->viewport.y << ", " << rig.camera->viewport.width
                                                    << ", " << rig.camera->viewport.height;
        ASSERT_EQ(rig.background() != nullptr, c.bars) << at;
        if (!c.bars) continue;
        const auto* bars = rig.background()->get<engine::Camera>();
        EXPECT_EQ(bars->depth, static_cast<float>(INT_MIN)) << at;
        EXPECT_EQ(bars->clear, engine::ClearMode::SolidColor) << at;
        EXPECT_EQ(bars->layerMask, 0u) << at;
        EXPECT_EQ(bars->viewport, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f})) << at;
        EXPECT_EQ(rig.h.scene().cameras().front(), bars) << at;  // drawn first
    }
}

TEST(PlatformAspect, ThePortraitSceneRatioFitsPortraitScreensWhole) {
    AspectRig rig(1080, 1920, 0.5625f);
    EXPECT_EQ(rig.camera->viewport, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(rig.background(), nullptr);
    AspectRig wide(1920, 1080, 0.5625f);
    EXPECT_LT(wide.camera->viewport.width, 0.33f);
    EXPECT_NE(wide.background(), nullptr);
}

TEST(PlatformAspect, ARefitOnAMatchingScreenDestroysTheBars) {
    AspectRig rig(1920, 1080);
    ASSERT_NE(rig.background(), nullptr);
    rig.h.engine.setScreen({1024, 768});
    AspectUtility::SetCamera(rig.h.engine);
    EXPECT_EQ(rig.background(), nullptr);
    EXPECT_EQ(rig.camera->viewport, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    // A later fit that needs bars makes new ones.
    rig.h.frame();
    rig.h.engine.setScreen({768, 1024});
    AspectUtility::SetCamera(rig.h.engine);
    EXPECT_NE(rig.background(), nullptr);
}

TEST(PlatformAspect, AnExistingBackgroundCameraIsKeptAsItIs) {
    AspectRig rig(1920, 1080);
    auto* bars = rig.background()->get<engine::Camera>();
    bars->layerMask = 5u;
    rig.h.engine.setScreen({768, 1024});
    AspectUtility::SetCamera(rig.h.engine);
    EXPECT_EQ(rig.background()->get<engine::Camera>(), bars);
    EXPECT_EQ(bars->layerMask, 5u);
}

TEST(PlatformAspect, TheBarColourFollowsTheFieldEveryFrame) {
    AspectRig rig(1920, 1080);
    rig.utility->ColorBackground = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
    rig.h.frame();
    EXPECT_EQ(rig.background()->get<engine::Camera>()->clearColor, rig.utility->ColorBackground);
    rig.utility->ColorBackground = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
    rig.h.frame();
    EXPECT_EQ(rig.background()->get<engine::Camera>()->clearColor, rig.utility->ColorBackground);
    // The bars are painted before the picture: the first clear of the frame.
    ASSERT_FALSE(rig.h.renderer.last.items.empty());
    EXPECT_EQ(rig.h.renderer.last.items.front().objectName, "BackgroundCam");
    EXPECT_EQ(rig.h.renderer.last.items.front().color, rig.utility->ColorBackground);
}

TEST(PlatformAspect, QueriesOnAWideScreen) {
    AspectRig rig(1920, 1080);
    engine::Engine& e = rig.h.engine;
    EXPECT_EQ(AspectUtility::xOffset(e), 240);
    EXPECT_EQ(AspectUtility::screenWidth(e), 1439);  // 1920 x 0.74999994 = 1439.9999
    EXPECT_EQ(AspectUtility::yOffset(e), 0);
    EXPECT_EQ(AspectUtility::screenHeight(e), 1080);
    const engine::Rect r = AspectUtility::screenRect(e);
    EXPECT_EQ(r.x, 0.12500003f * 1920.0f);
    EXPECT_EQ(r.width, 0.74999994f * 1920.0f);
    EXPECT_EQ(r.height, 1080.0f);

    // A pointer in the left bar: negative for the viewport, its edge for the GUI.
    e.pointerMove({100.0f, 300.0f});
    rig.h.frame();
    const engine::Vec3 m = AspectUtility::mousePosition(e);
    EXPECT_EQ(m.x, 100.0f - 240.0f);
    EXPECT_EQ(m.y, 300.0f);
    EXPECT_EQ(m.z, 0.0f);
    const engine::Vec2 gui = AspectUtility::guiMousePosition(e);
    EXPECT_EQ(gui.x, 0.12500003f * 1920.0f);
    EXPECT_EQ(gui.y, 1080.0f - 300.0f);  // GUI rows count from the top

    AspectRig tall(768, 1024);
    engine::Engine& t = tall.h.engine;
    EXPECT_EQ(AspectUtility::yOffset(t), 223);  // 1024 x 0.21874997 = 223.99997
    t.pointerMove({10.0f, 1000.0f});
    tall.h.frame();
    EXPECT_EQ(AspectUtility::mousePosition(t).y, 1000.0f - 223.0f);
    // In the top bar: GUI y 24 is held at the viewport's edge.
    EXPECT_EQ(AspectUtility::guiMousePosition(t).y, 0.21874997f * 1024.0f);
}

TEST(PlatformAspect, NoCameraLogsOneErrorAndLeavesTheFitAlone) {
    engine::headless::Harness h;
    h.engine.setScreen({1920, 1080});
    engine::Camera* fittedCamera = nullptr;
    h.build([&](engine::Scene& s) {
        // A camera that is not the main one, fitted by the utility on it...
        auto& cameraObject = s.create("SideCamera");
        fittedCamera = &cameraObject.add<engine::Camera>();
        cameraObject.add<AspectUtility>();
        // ...then a utility with no camera of its own and no main camera to find.
        s.create("Lonely").add<AspectUtility>()._wantedAspectRatio = 0.5f;
    });
    EXPECT_EQ(h.platform.errors, std::vector<std::string>{"No camera available"});
    // The first fit stands: its viewport and its bars are not touched.
    EXPECT_EQ(fittedCamera->viewport, (engine::Rect{0.12500003f, 0.0f, 0.74999994f, 1.0f}));
    ASSERT_NE(h.scene().find("BackgroundCam"), nullptr);
    // No camera is fitted any more, so the queries read nothing and a refit
    // has nothing to work on.
    h.frames(3);
    EXPECT_EQ(AspectUtility::screenWidth(h.engine), 0);
    EXPECT_EQ(AspectUtility::screenHeight(h.engine), 0);
    h.engine.setScreen({1024, 768});
    AspectUtility::SetCamera(h.engine);
    EXPECT_EQ(fittedCamera->viewport, (engine::Rect{0.12500003f, 0.0f, 0.74999994f, 1.0f}));
    EXPECT_NE(h.scene().find("BackgroundCam"), nullptr);
}

TEST(PlatformAspect, AnotherSceneTakesOverAndTheOldBarsGoWithTheirScene) {
    AspectRig rig(1920, 1080);
    rig.build(0.5625f, false);  // a new scene; the utility finds the main camera
    // The new scene's camera is fitted at the new ratio, and the queries read it.
    EXPECT_EQ(rig.camera->viewport, (engine::Rect{0.34179688f, 0.0f, 0.31640625f, 1.0f}));
    EXPECT_EQ(AspectUtility::screenWidth(rig.h.engine), 607);  // 1920 x 0.31640625 = 607.5
    EXPECT_EQ(AspectUtility::xOffset(rig.h.engine), 656);
    ASSERT_NE(rig.background(), nullptr);  // made anew in this scene
    EXPECT_EQ(&rig.background()->scene(), &rig.h.scene());
}

// The ratio in force and the fitted cameras belong to the fit alone.
template <class T>
concept FitStateIsReachable = requires(engine::Engine& e) { T::shared(e).cam; };
static_assert(!FitStateIsReachable<AspectUtility>);

}  // namespace
}  // namespace quartet::test
