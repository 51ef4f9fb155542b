#pragma once

#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Engine;
}

namespace quartet {

// Keeps the picture at one aspect ratio on every screen: the camera's
// viewport shrinks to a centred rectangle of the wanted ratio, and a camera
// of its own paints the bars around it. The fit is made at creation only.
class AspectUtility : public engine::Behaviour {
public:
    // Width over height. The default is the float just below the one
    // nearest 4/3; scenes set their own.
    float _wantedAspectRatio = 1.3333333f;
    // Colour of the bars, applied every frame.
    engine::Color ColorBackground{0.0f, 0.0f, 0.0f, 0.0f};

    void onCreate() override;
    void onFrame() override;
    // Follows what input and the other behaviours change: nothing of its own falls due.
    double secondsUntilDue() const override { return engine::kNothingDue; }

    // Fits the process-wide camera to the current screen; call again to refit.
    static void SetCamera(engine::Engine& engine);

    // The fitted viewport in pixels. They read the camera's viewport and the
    // screen as they are now; without a fitted camera they read zero.
    static int screenHeight(engine::Engine& engine);
    static int screenWidth(engine::Engine& engine);
    static int xOffset(engine::Engine& engine);
    static int yOffset(engine::Engine& engine);
    static engine::Rect screenRect(engine::Engine& engine);
    // The pointer in screen pixels, shifted so the viewport's corner is the
    // origin; not clamped (a pointer in the left bar has a negative x).
    static engine::Vec3 mousePosition(engine::Engine& engine);
    // The pointer in GUI pixels (y from the top), held inside the viewport.
    static engine::Vec2 guiMousePosition(engine::Engine& engine);

private:
    // One fitted viewport per process: the ratio in force and both cameras.
    // Only the fit changes them; the queries read them through the fit.
    struct Shared {
        float wantedAspectRatio = 0.0f;
        engine::ComponentRef<engine::Camera> cam;
        engine::ComponentRef<engine::Camera> backgroundCam;
    };
    static Shared& shared(engine::Engine& engine);
};

}  // namespace quartet
