#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace quartet {

// "How to play" in three steps, one on show at a time: the arrows (and the
// Left and Right keys, which press them) page back and on, the arrow at
// either end switched off; a row of dots and a line say which step this is.
// Each time the pop-up opens it starts again at the first step.
class HowToPages final : public engine::Behaviour {
public:
    static constexpr int kSteps = 3;

    std::array<engine::ObjectRef, kSteps> steps;
    engine::ComponentRef<engine::Button> previous;
    engine::ComponentRef<engine::Button> next;
    std::array<engine::ComponentRef<engine::ShapeVisual>, kSteps> dots;
    engine::ComponentRef<engine::TextLabel> counter;
    engine::Color dotLit;
    engine::Color dotDim;
    float dotLitSize = 40.0f;
    float dotDimSize = 28.0f;

    void Previous();
    void Next();
    int step() const { return step_; }  // 1..kSteps

    void onFrame() override;
    // Paging is done by taps and keys; nothing here needs a frame of its own.
    double secondsUntilDue() const override { return engine::kNothingDue; }

    static std::string counterText(int step);

private:
    void show();

    int step_ = 1;
    std::uint64_t lastFrame_ = 0;
    bool ranBefore_ = false;
};

}  // namespace quartet
