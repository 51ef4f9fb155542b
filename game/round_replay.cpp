#include "game/round_replay.h"

#include "engine/engine.h"
#include "engine/random.h"

namespace quartet {
namespace {

// Kept across scene loads: the draws as the last game scene began.
struct DealtBoard {
    engine::Random draws;
    bool known = false;
    bool replayNext = false;
};

}  // namespace

void RoundReplay::askReplay(engine::Engine& engine) { engine.global<DealtBoard>().replayNext = true; }

void RoundReplay::onCreate() {
    DealtBoard& dealt = engine().global<DealtBoard>();
    if (dealt.replayNext && dealt.known) engine().random() = dealt.draws;
    dealt.replayNext = false;
    dealt.draws = engine().random();
    dealt.known = true;
}

}  // namespace quartet
