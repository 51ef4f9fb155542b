#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace engine {

// Eases a card in each time its object is shown: `card` grows from
// `fromScale` to its full size and each image of `fades` comes up from clear
// to its own colour, over `seconds`, quickly at first and gently at the end
// (a cubic ease-out). Nothing waits for it: the card's controls take taps
// from the first frame. With `still` set (the player asked for less motion)
// the card is simply there, at once.
class EaseIn final : public Behaviour {
public:
    ObjectRef card;
    // Children of the card kept at their full size while it grows (a veil
    // that must cover the whole screen from the first frame).
    std::vector<ObjectRef> steady;
    std::vector<ComponentRef<Image>> fades;
    float seconds = 0.15f;
    float fromScale = 0.92f;
    bool still = false;

    void onFrame() override;
    // Due every frame while easing; a settled card asks for nothing.
    double secondsUntilDue() const override;
    // 0 in the frame the card is shown, 1 once it has settled.
    float progress() const;

    // The cubic ease-out of `t` in 0..1.
    static float easeOut(float t);

private:
    void apply();

    std::uint64_t lastFrame_ = 0;
    bool ranBefore_ = false;
    float age_ = 0.0f;
    std::vector<float> fullAlpha_;
};

}  // namespace engine
