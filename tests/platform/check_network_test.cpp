/*
 * Switches the test platform's reachability between frames and checks what a connection watch does
 * to two sets of four objects and to the round in play. WatchRig starts a round, attaches the
 * watch and hands it the objects; a test then sets the reachability, runs frames so that the watch
 * can act on it, and looks at visibility, flags and the clock. Outside the game only the two sets
 * change. In the game an outage also hides the balls and holds the clock until the connection
 * returns, and a player's pause or a win keeps the clock stopped even then.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_fixture.h"
#include "game/connection_hold.h"
#include "platform/check_network.h"

namespace quartet::test {
namespace {

using engine::Reachability;

// The fixture's game scene with a watch added as the game scene carries it.
struct WatchRig {
    GameRig rig;
    CheckNetwork* watch = nullptr;
    std::array<engine::GameObject*, 4> online{};
    std::array<engine::GameObject*, 4> offline{};

    // The round has to start first, because connectionHold is built from that round's timer and
    // game play. The offline objects begin hidden and the online ones shown, the state that fits a
    // working connection.
    explicit WatchRig(bool inGame = true, int limit = 120) {
        rig.start({}, limit);
        engine::Scene& s = rig.h.scene();
        watch = &s.create("Watch").add<CheckNetwork>();
        watch->isinGame = inGame;
        watch->holdRound = connectionHold(rig.timer(), rig.gamePlay());
        for (int i = 0; i < 4; ++i) {
            online[i] = &s.create("Online" + std::to_string(i));
            offline[i] = &s.create("Offline" + std::to_string(i));
            offline[i]->setActive(false);
            watch->withConection[i] = online[i];
            watch->withoutConection[i] = offline[i];
        }
    }
    // Changes only what the platform reports. The objects and the round follow when a frame runs,
    // so a test must run one before it looks.
    void reach(Reachability r) { rig.h.platform.reach = r; }
    bool ballsShown() const {
        for (const auto& group : rig.gamePlay().theBalls)
            for (const auto& ball : group.balls)
                if (!ball->activeSelf()) return false;
        return true;
    }
    // Not the opposite of ballsShown: with some balls shown and some hidden both return false, so
    // a half-finished change passes neither check.
    bool ballsHidden() const {
        for (const auto& group : rig.gamePlay().theBalls)
            for (const auto& ball : group.balls)
                if (ball->activeSelf()) return false;
        return true;
    }
};

TEST(PlatformNetwork, OutsideTheGameTheListsFollowReachability) {
    WatchRig w(false);
    for (Reachability r : {Reachability::ViaCarrierDataNetwork, Reachability::ViaLocalAreaNetwork}) {
        w.reach(r);
        w.rig.frame();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(w.online[i]->activeSelf());
            EXPECT_FALSE(w.offline[i]->activeSelf());
        }
    }
    w.reach(Reachability::NotReachable);
    w.rig.frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w.online[i]->activeSelf());
        EXPECT_TRUE(w.offline[i]->activeSelf());
    }
    // The round is not touched outside the game.
    EXPECT_FALSE(w.rig.gamePlay().noInternet);
    EXPECT_TRUE(w.ballsShown());
}

TEST(PlatformNetwork, AnOutageHoldsTheRoundAndItsReturnResumesIt) {
    WatchRig w;
    // Online from the start: in the game the online objects keep whatever
    // visibility the scene gave them.
    w.online[1]->setActive(false);
    w.rig.h.runFor(1.0f);
    EXPECT_TRUE(w.online[0]->activeSelf());
    EXPECT_FALSE(w.online[1]->activeSelf());
    const float before = w.rig.timer().timespend;
    w.reach(Reachability::NotReachable);
    w.rig.frame();
    EXPECT_TRUE(w.ballsHidden());
    EXPECT_TRUE(w.rig.gamePlay().noInternet);
    EXPECT_TRUE(w.rig.gamePlay().pause);
    for (auto* o : w.offline) EXPECT_TRUE(o->activeSelf());
    for (auto* o : w.online) EXPECT_FALSE(o->activeSelf());
    const float held = w.rig.timer().timespend;
    // The tolerance leaves room for the time of the frame that notices the outage. From `held` on
    // the comparison is exact, since three more seconds offline must add nothing.
    EXPECT_NEAR(held, before, 0.05f);
    w.rig.h.runFor(3.0f);
    EXPECT_FLOAT_EQ(w.rig.timer().timespend, held);
    EXPECT_TRUE(w.ballsHidden());

    w.reach(Reachability::ViaCarrierDataNetwork);
    w.rig.h.runFor(0.5f);
    EXPECT_TRUE(w.ballsShown());
    EXPECT_FALSE(w.rig.gamePlay().noInternet);
    EXPECT_FALSE(w.rig.gamePlay().pause);
    // Only the half second since the return is added; the three seconds offline are not caught up.
    EXPECT_NEAR(w.rig.timer().timespend, held + 0.5f, 0.05f);
    for (auto* o : w.offline) EXPECT_FALSE(o->activeSelf());
    // In the game the online objects stay as the outage left them.
    for (auto* o : w.online) EXPECT_FALSE(o->activeSelf());
}

TEST(PlatformNetwork, ThePlayersPauseOutlastsAnOutage) {
    WatchRig w;
    w.rig.frames(3);
    // The player's pause comes before the outage, so two holds overlap. The returning connection
    // may lift only its own, and the balls stay hidden until ContinueTimer.
    w.rig.timer().StopTimer();
    w.reach(Reachability::NotReachable);
    w.rig.frames(5);
    EXPECT_TRUE(w.rig.shown("Paused"));
    EXPECT_TRUE(w.ballsHidden());
    w.reach(Reachability::ViaLocalAreaNetwork);
    w.rig.frames(5);
    EXPECT_TRUE(w.rig.shown("Paused"));
    EXPECT_TRUE(w.ballsHidden());
    // Read after the connection is back: a further second must add nothing while the pause stands,
    // and the second after ContinueTimer must add nearly all of itself.
    const float held = w.rig.timer().timespend;
    w.rig.h.runFor(1.0f);
    EXPECT_FLOAT_EQ(w.rig.timer().timespend, held);
    w.rig.timer().ContinueTimer();
    w.rig.h.runFor(1.0f);
    EXPECT_TRUE(w.ballsShown());
    EXPECT_GT(w.rig.timer().timespend, held + 0.9f);
}

TEST(PlatformNetwork, AfterAWinTheClockStaysStoppedThroughAnOutage) {
    WatchRig w;
    w.rig.frames(2);
    w.rig.arrangeSolved();
    w.rig.frames(2);
    // Stops the test here if the win was not noticed, since the checks below would then be about a
    // round still running.
    ASSERT_TRUE(w.rig.gamePlay().youWin);
    const float won = w.rig.timer().timespend;
    w.reach(Reachability::NotReachable);
    w.rig.frames(3);
    EXPECT_FALSE(w.rig.shown("YouWin"));
    EXPECT_TRUE(w.ballsHidden());
    w.reach(Reachability::ViaLocalAreaNetwork);
    w.rig.h.runFor(1.0f);
    EXPECT_TRUE(w.rig.shown("YouWin"));
    EXPECT_TRUE(w.ballsShown());
    // A full second has passed since the return. The balls and the message are back, but the clock
    // still shows the winning time exactly.
    EXPECT_FLOAT_EQ(w.rig.timer().timespend, won);
    EXPECT_FALSE(w.rig.timer().usingTimer);
}

TEST(PlatformNetwork, AfterALossTheMessageWaitsForTheConnection) {
    // With a limit of one second, the 1.5 seconds run below end the round on time before the
    // outage begins.
    WatchRig w(true, 1);
    w.rig.h.runFor(1.5f);
    ASSERT_TRUE(w.rig.gamePlay().youLose);
    EXPECT_TRUE(w.rig.shown("YouLose"));
    w.reach(Reachability::NotReachable);
    w.rig.frames(3);
    EXPECT_FALSE(w.rig.shown("YouLose"));
    EXPECT_TRUE(w.rig.gamePlay().noInternet);
    w.reach(Reachability::ViaLocalAreaNetwork);
    w.rig.frames(3);
    EXPECT_TRUE(w.rig.shown("YouLose"));
    EXPECT_TRUE(w.rig.shown("TimesUp"));
    EXPECT_TRUE(w.rig.gamePlay().youLose);
    // The watch restarts the clock each frame; the time-out stops it again.
    EXPECT_FALSE(w.rig.gamePlay().youWin);
}

TEST(PlatformNetwork, EmptyEntriesAreSkipped) {
    WatchRig w(false);
    // The gaps sit in the middle of each list, so the entries after them show that the loop goes
    // on. An object taken out of its list keeps its state: offline[2] stays hidden in the outage,
    // and online[1], hidden by hand, stays hidden on the return.
    w.watch->withConection[1] = nullptr;
    w.watch->withoutConection[2] = nullptr;
    w.online[1]->setActive(false);
    w.reach(Reachability::NotReachable);
    w.rig.frame();
    EXPECT_TRUE(w.offline[0]->activeSelf());
    EXPECT_FALSE(w.offline[2]->activeSelf());
    EXPECT_TRUE(w.offline[3]->activeSelf());
    w.reach(Reachability::ViaLocalAreaNetwork);
    w.rig.frame();
    EXPECT_TRUE(w.online[0]->activeSelf());
    EXPECT_FALSE(w.online[1]->activeSelf());
}

}  // namespace
}  // namespace quartet::test
