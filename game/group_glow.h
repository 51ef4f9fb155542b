#pragma once

#include <array>

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

class AudioManager;
class GamePlay;

// Purely for the eye and the ear: a group whose four balls meet its rule
// glows, and chimes once as it lights; it dims again when the rule breaks.
// The glow follows the board at rest: while a ball is held, or while the
// balls are hidden (a pause, a lost connection, where the slot record
// empties), it keeps what it showed, so neither a ball carried through a
// group nor a pause makes it flicker or chime again. A change shows once it
// has held for kSettleSeconds: balls shown again are back in the slot
// record only after a physics step or two, and a glow must not dim for them.
class GroupGlow final : public engine::Behaviour {
public:
    static constexpr double kSettleSeconds = 0.05;

    engine::ComponentRef<GamePlay> gamePlay;
    engine::ComponentRef<AudioManager> audioManager;
    std::array<engine::ObjectRef, 4> glows;  // one per group, A to D; hidden while dim

    void onStart() override;
    void onFrame() override;
    // While a change waits to settle; else the group flags, which only a
    // frame with work changes.
    double secondsUntilDue() const override;

    bool lit(int group) const { return lit_[static_cast<std::size_t>(group)]; }

private:
    std::array<bool, 4> lit_{};
    std::array<double, 4> changedAt_{-1.0, -1.0, -1.0, -1.0};  // scene time a flag first differed from lit_
};

}  // namespace quartet
