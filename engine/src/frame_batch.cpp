#include "engine/frame_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {
namespace {

// Times that land on a period's edge by arithmetic (a due moment two
// periods away) count as on it, not a hair past.
constexpr double kEdge = 1e-6;

}  // namespace

int periodsToSleep(const Engine& engine, double period) {
    const int frames = engine.framesPerWake();
    if (frames <= 1 || period <= 0.0) return 1;
    const double firm = engine.secondsUntilFirm();
    if (firm >= static_cast<double>(frames) * period) return frames;
    return std::clamp(static_cast<int>(std::ceil(firm / period - kEdge)), 1, frames);
}

CatchUp catchUp(double elapsed, double period, int periods, bool woken) {
    const int last = std::max(periods, 1) - 1;
    const int passed = static_cast<int>(std::floor(std::clamp(elapsed / period, 0.0, static_cast<double>(last)) + kEdge));
    const int unseen = woken ? std::min(passed, last) : last;
    return {unseen, (unseen + 1) * period};
}

}  // namespace engine
