/*
 * Fits one camera to a wanted aspect ratio by shrinking its viewport, and adds a second camera
 * behind it for the bars. Creation records the camera and ratio in state shared by the process,
 * then runs the fit. The static queries turn that camera's current viewport into pixels, so their
 * results follow the latest fit.
 */
#include "platform/viewport_fit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace quartet {
namespace {

// Draws before every other camera.
constexpr float kBackgroundDepth = static_cast<float>(INT_MIN);

// Ratios are compared at two decimals, cut toward zero, so screens within a
// hair of the wanted ratio keep the whole screen.
float twoDecimals(float ratio) { return std::trunc(ratio * 100.0f) / 100.0f; }

struct Fitted {
    engine::Rect r;
    float w = 0.0f;
    float h = 0.0f;
};

// The viewport of the fitted camera and the screen, both as floats.
bool fitted(const engine::Camera* camera, engine::Engine& engine, Fitted& out) {
    if (!camera) return false;
    out.r = camera->viewport;
    out.w = static_cast<float>(engine.screen().width);
    out.h = static_cast<float>(engine.screen().height);
    return true;
}

}  // namespace

AspectUtility::Shared& AspectUtility::shared(engine::Engine& engine) { return engine.global<Shared>(); }

void AspectUtility::onCreate() {
    Shared& state = shared(engine());
    engine::Camera* camera = gameObject().get<engine::Camera>();
    if (!camera) camera = scene().mainCamera();
    // Recorded even when null, so the queries read zero instead of an earlier scene's camera.
    state.cam = camera;
    if (!camera) {
        engine().logError("No camera available");
        return;
    }
    state.wantedAspectRatio = _wantedAspectRatio;
    SetCamera(engine());
}

void AspectUtility::onFrame() {
    // The static fit has no component to take the colour from, so it is handed over here. There is
    // no background camera while the picture fills the screen.
    if (engine::Camera* background = shared(engine()).backgroundCam.get()) background->clearColor = ColorBackground;
}

void AspectUtility::SetCamera(engine::Engine& engine) {
    Shared& state = shared(engine);
    engine::Camera* camera = state.cam.get();
    // A camera that went with its scene has nothing left to fit.
    if (!camera) return;
    const float current = static_cast<float>(engine.screen().width) / static_cast<float>(engine.screen().height);
    const float wanted = state.wantedAspectRatio;

    // With 1.3333333 wanted, a 1366 by 1024 screen (1.334) also cuts to 1.33 and gets no bars.
    if (twoDecimals(current) == twoDecimals(wanted)) {
        camera->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
        // A refit can arrive here with bars left from an earlier shape of screen; they are no
        // longer needed.
        if (engine::Camera* background = state.backgroundCam.get()) background->gameObject().scene().destroy(background->gameObject());
        return;
    }
    if (current > wanted) {
        // Screen too wide: bars left and right. At 1920 by 1080 with 4/3 wanted, the inset is
        // 0.25, so the viewport starts at 0.125 and is 0.75 wide: 240 pixels of bar on each side
        // of 1440.
        const float inset = 1.0f - wanted / current;
        camera->viewport = {inset * 0.5f, 0.0f, 1.0f - inset, 1.0f};
    } else {
        // Screen too tall: bars above and below. At 1280 by 1024 with 4/3 wanted, the inset is
        // 0.0625, which leaves 960 rows between two bars of 32.
        const float inset = 1.0f - current / wanted;
        camera->viewport = {0.0f, inset * 0.5f, 1.0f, 1.0f - inset};
    }
    // A background camera that is still alive is reused, so repeated fits do not pile up cameras.
    if (!state.backgroundCam && engine.scene()) {
        auto& background = engine.scene()->create("BackgroundCam").add<engine::Camera>();
        state.backgroundCam = &background;
        background.depth = kBackgroundDepth;
        background.clear = engine::ClearMode::SolidColor;
        // An empty mask selects no layer, so this camera contributes only its clear colour.
        background.layerMask = 0u;
    }
}

int AspectUtility::screenHeight(engine::Engine& engine) {
    Fitted f;
    // The cast drops any fraction of a pixel, as in the three queries below; screenRect keeps it.
    return fitted(shared(engine).cam.get(), engine, f) ? static_cast<int>(f.h * f.r.height) : 0;
}

int AspectUtility::screenWidth(engine::Engine& engine) {
    Fitted f;
    return fitted(shared(engine).cam.get(), engine, f) ? static_cast<int>(f.w * f.r.width) : 0;
}

int AspectUtility::xOffset(engine::Engine& engine) {
    Fitted f;
    return fitted(shared(engine).cam.get(), engine, f) ? static_cast<int>(f.w * f.r.x) : 0;
}

int AspectUtility::yOffset(engine::Engine& engine) {
    Fitted f;
    return fitted(shared(engine).cam.get(), engine, f) ? static_cast<int>(f.h * f.r.y) : 0;
}

engine::Rect AspectUtility::screenRect(engine::Engine& engine) {
    Fitted f;
    if (!fitted(shared(engine).cam.get(), engine, f)) return {};
    return {f.r.x * f.w, f.r.y * f.h, f.r.width * f.w, f.r.height * f.h};
}

engine::Vec3 AspectUtility::mousePosition(engine::Engine& engine) {
    const engine::Vec2 pointer = engine.pointerPosition();
    engine::Vec3 position{pointer.x, pointer.y, 0.0f};
    Fitted f;
    if (!fitted(shared(engine).cam.get(), engine, f)) return position;
    // Cut to whole pixels first, so the shift equals xOffset; the next line does the same for
    // yOffset.
    position.x -= static_cast<float>(static_cast<int>(f.r.x * f.w));
    position.y -= static_cast<float>(static_cast<int>(f.r.y * f.h));
    return position;
}

engine::Vec2 AspectUtility::guiMousePosition(engine::Engine& engine) {
    // The engine reports the pointer from the bottom edge; GUI rows count
    // from the top. The fitted viewport is centred, so its band is the same
    // either way.
    const engine::Vec2 pointer = engine.pointerPosition();
    engine::Vec2 gui{pointer.x, static_cast<float>(engine.screen().height) - pointer.y};
    Fitted f;
    if (!fitted(shared(engine).cam.get(), engine, f)) return gui;
    // Both edges are included: with a viewport from 240 to 1680, a pointer at 100 reads 240 and
    // one at 1900 reads 1680.
    gui.x = std::clamp(gui.x, f.r.x * f.w, f.r.x * f.w + f.r.width * f.w);
    gui.y = std::clamp(gui.y, f.r.y * f.h, f.r.y * f.h + f.r.height * f.h);
    return gui;
}

}  // namespace quartet
