/*
 * Runs a list of small objects through one virtual call each per frame. The constructor fills the
 * list with movers first, frame() calls them in order, and checksum() adds up their ticks.
 */
#include "baseline.h"

#include <cmath>

namespace bench {
namespace {

// Kept in this file so the calls in BaselineFrame::frame stay virtual calls.
class Toucher : public BaselineObject {
public:
    void onFrame(float) override { ++ticks; }
    long long ticks = 0;
};

class Mover : public Toucher {
public:
    void onFrame(float seconds) override {
        // Movers count ticks too, so 60 objects over 4 frames sum to 240.
        Toucher::onFrame(seconds);
        phase += seconds;
        x = std::sin(phase * 3.0f) * 0.4f;
    }
    float phase = 0.0f;
    float x = 0.0f;
};

}  // namespace

BaselineFrame::BaselineFrame(int count, int movers) {
    objects_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i < movers)
            objects_.push_back(std::make_unique<Mover>());
        else
            objects_.push_back(std::make_unique<Toucher>());
    }
}

void BaselineFrame::frame(float seconds) {
    for (const auto& object : objects_) object->onFrame(seconds);
}

long long BaselineFrame::checksum() const {
    long long sum = 0;
    // The cast holds because the constructor stores only Toucher and its subclass Mover.
    for (const auto& object : objects_) sum += static_cast<const Toucher&>(*object).ticks;
    return sum;
}

}  // namespace bench
