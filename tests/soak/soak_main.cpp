// Many thousands of headless rounds in one engine: won, lost, and started
// from the menu's play button. Prints the resident memory at the start,
// after each thousand rounds and at the end; fails if it grew after the
// first thousand (when every cache has reached its size).
//   quartet_soak [ROUNDS]   (default 6000)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "scene_test_support.h"
#include "game/object_names.h"

namespace {

using quartet::GameType;
using scene_tests::Game;

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Every ball straight onto its slot of a solved board, as if dragged there.
bool winNow(Game& game, GameType mode) {
    game.h.frame();
    const auto target = scene_tests::solve(game, mode);
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 4; ++k) {
            const engine::Vec3 p = game.slotPlace(g, k);
            target[g][k]->setPosition({p.x, p.y, quartet::Move::kRestingDepth});
        }
    game.h.frames(5);
    return game.play().youWin;
}

bool loseByWaiting(Game& game) {
    game.h.runFor(32.0f, 0.25f);
    return game.play().youLose;
}

// The menu's Normal page: Play, the roulette, the round, then home.
bool fromTheMenu(Game& game) {
    game.h.load(0);
    game.h.frame();
    game.h.tap(game.h.object("Play Normal"));
    game.h.runFor(15 * 0.1f + 1.5f + 0.2f, 0.1f);
    if (game.h.scene().buildIndex() != 1) return false;
    if (!winNow(game, GameType::Normal)) return false;
    game.h.tap(game.h.object(quartet::names::kHomeButton));
    game.h.runFor(0.6f, 0.1f);
    return game.h.scene().buildIndex() == 0;
}

// The harness records every sound, log line and advertisement asked of it,
// for tests to read; the soak measures the game, so those go each round.
void forgetRecordings(Game& game) {
    game.h.audio.plays.clear();
    game.h.audio.plays.shrink_to_fit();
    game.h.audio.stops.clear();
    game.h.audio.stops.shrink_to_fit();
    game.h.platform.errors.clear();
    game.h.ads.initializations.clear();
    game.h.ads.shown.clear();
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 6000;
    Game game(2024);
    const long atStart = residentKiB();
    std::printf("soak: %d rounds; resident memory at start: %ld KiB\n", rounds, atStart);
    long atFirstThousand = 0;
    int failures = 0;
    for (int round = 1; round <= rounds; ++round) {
        const GameType mode = quartet::kModeIds[(round / 3) % quartet::kModeCount];
        bool ok = false;
        switch (round % 3) {
            case 0:
                game.start(mode, 120);
                ok = winNow(game, mode);
                break;
            case 1:
                game.start(mode, 31);
                ok = loseByWaiting(game);
                break;
            default: ok = fromTheMenu(game); break;
        }
        forgetRecordings(game);
        if (!ok && ++failures <= 5) std::printf("soak: round %d did not go as played\n", round);
        if (round % 1000 == 0) {
            const long now = residentKiB();
            if (round == 1000) atFirstThousand = now;
            std::printf("soak: after %d rounds: %ld KiB\n", round, now);
        }
    }
    const long atEnd = residentKiB();
    std::printf("soak: at the end: %ld KiB (start %ld KiB, after 1000 rounds %ld KiB); %d rounds went wrong\n", atEnd,
                atStart, atFirstThousand, failures);
    // A leak of even a few bytes a round shows over thousands of rounds; the
    // allocator's page-sized slack does not.
    const bool grew = atFirstThousand > 0 && atEnd > atFirstThousand + 1024;
    if (grew) std::printf("soak: memory grew by %ld KiB after the first thousand rounds\n", atEnd - atFirstThousand);
    return failures == 0 && !grew ? 0 : 1;
}
