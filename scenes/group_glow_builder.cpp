/*
 * Builds one GroupGlow component and, for each of the four groups, a rounded rectangle centred on
 * that group's block of places. The component gets references to the round, the sound and the four
 * shapes.
 */
#include "scenes/group_glow_builder.h"

#include <string>

#include "engine/visuals.h"
#include "game/game_play.h"
#include "game/group_glow.h"
#include "services/audio_manager.h"
#include "scenes/layout.h"
#include "scenes/palette.h"

namespace quartet::scenes {

void buildGroupGlows(engine::Scene& scene, GamePlay& gamePlay, AudioManager& audio) {
    auto& glow = scene.create("Group Glow").add<GroupGlow>();
    glow.gamePlay = gamePlay;
    glow.audioManager = audio;
    for (int g = 0; g < 4; ++g) {
        // A group's block is the same 2 x 2 of places whatever the shuffle did.
        engine::Vec3 centre{};
        for (int p = 0; p < 4; ++p) {
            const engine::Vec3 at = layout::cellPlace(g, p);
            // Each place adds a quarter of its x and y, so after four the centre is their mean: x
            // values 0, 2, 0, 2 give 1. The depth is set each time, not summed.
            centre = {centre.x + at.x * 0.25f, centre.y + at.y * 0.25f, layout::kCellDepth};
        }
        engine::GameObject& halo = scene.create("Group Glow " + std::string(1, static_cast<char>('A' + g)));
        halo.setPosition(centre);
        auto& look = halo.add<engine::ShapeVisual>();
        look.kind = engine::ShapeKind::RoundedRect;
        look.size = {layout::kGroupGlowSize, layout::kGroupGlowSize};
        look.cornerRadius = layout::kCellCorner + layout::kGroupGlowReach;
        look.fill = palette::kGroupGlow;
        look.outline = palette::kGroupGlowEdge;
        look.outlineWidth = 6.0f;
        look.drawOrder = layout::kGroupGlowDrawOrder;
        glow.glows[static_cast<std::size_t>(g)] = halo.ref();
    }
}

}  // namespace quartet::scenes
