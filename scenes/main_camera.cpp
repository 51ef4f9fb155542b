/*
 * Creates the camera object in front of the scene and gives it two components: one draws the world
 * over the background colour, the other holds the picture's shape and the colour of the bars.
 */
#include "scenes/main_camera.h"

#include "engine/camera.h"
#include "platform/viewport_fit.h"
#include "scenes/layout.h"
#include "scenes/palette.h"

namespace quartet::scenes {
namespace {

// The picture keeps the portrait reference's shape on every screen.
constexpr float kWantedAspectRatio = 9.0f / 16.0f;

}  // namespace

void buildMainCamera(engine::Scene& scene) {
    engine::GameObject& object = scene.create("Main Camera");
    object.setPosition(layout::kCameraPosition);
    auto& camera = object.add<engine::Camera>();
    camera.isMain = true;
    camera.orthoHalfHeight = layout::kCameraHalfHeight;
    camera.clear = engine::ClearMode::SolidColor;
    camera.clearColor = palette::kBackground;
    auto& aspect = object.add<AspectUtility>();
    // At 1920 units of height, 9:16 gives the 1080 units of width the layout is measured in.
    aspect._wantedAspectRatio = kWantedAspectRatio;
    aspect.ColorBackground = palette::kLetterbox;
}

}  // namespace quartet::scenes
