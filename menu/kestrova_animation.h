#pragma once

#include "engine/behaviour.h"

namespace quartet {

// A pulse of its element's scale between about 1 and about 1.15, one step
// per frame (not scaled by the frame's duration).
class KestrovaAnimation : public engine::Behaviour {
public:
    float sizeSpeed1 = 0.002f;  // added to each axis per frame while growing
    float sizeSpeed2 = 0.002f;  // taken from each axis per frame while shrinking

    void onFrame() override;
    // One step every frame, for as long as it is shown.
    double secondsUntilDue() const override { return 0.0; }
    // A slow swell: a resting loop may run four steps in one go and show
    // the last (a picture every 1/15 s), each still on its own frame.
    static constexpr int kStepsPerPicture = 4;
    int framesPerWake() const override { return kStepsPerPicture; }
    bool growing() const { return big; }

private:
    bool big = false;
};

}  // namespace quartet
