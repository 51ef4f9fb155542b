/*
 * Plays seeded rounds through the scene harness and checks how they sound and look. The sound
 * tests compare the cues' loudness as played and confirm that clips are synthesised only when a
 * cue needs them. The motion test runs one scripted round three times through playRound, which
 * samples the scene into a Trace as it goes, then compares the full-motion trace with the two
 * reduced ones. The script must stay identical in all three runs, because the samples are compared
 * entry by entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/clock_warning.h"
#include "game/win_burst.h"
#include "scene_test_support.h"
#include "services/audio_manager.h"
#include "services/sound_clips.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Vec3;

// Every cue as the game scene plays it, clip through its source: none is
// heard more than a few dB above another.
TEST(RoundSound, EveryCueIsHeardWithinThreeDecibelsOfEveryOther) {
    Game game(5);
    game.start(GameType::Normal, 120);
    game.h.frame();
    const auto& audio = *game.h.object("AudioManager").get<quartet::AudioManager>();
    struct Cue {
        const char* name;
        const std::shared_ptr<const engine::AudioClip>& clip;
        const engine::ComponentRef<engine::AudioSource>& source;
    };
    // get() makes a clip that has not been synthesised yet, so the table can be filled without any
    // cue having sounded.
    const Cue cues[] = {{"click", audio.Click.get(), audio.SoundSource},      {"pause", audio.Pause.get(), audio.SoundSource},
                        {"beep", audio.Time.get(), audio.TimeSource},         {"cell", audio.Panels.get(), audio.PanelsSource},
                        {"roulette", audio.SelectTime.get(), audio.SoundSource}, {"group", audio.Group.get(), audio.GroupSource}};
    float quietest = 1e9f, loudest = -1e9f;
    std::string report;
    for (const Cue& cue : cues) {
        ASSERT_TRUE(cue.clip) << cue.name;
        ASSERT_TRUE(cue.source) << cue.name;
        // Source volume is a linear gain, so it joins the clip's own loudness as decibels: a
        // volume of 0.5 adds 20 * log10(0.5), about -6 dB. A volume of zero gives minus infinity,
        // and the spread then fails the limit.
        const float heard = quartet::sounds::loudnessDb(*cue.clip) + 20.0f * std::log10(cue.source->volume);
        quietest = std::min(quietest, heard);
        loudest = std::max(loudest, heard);
        report += std::string(cue.name) + " " + std::to_string(heard) + " dB; ";
    }
    EXPECT_LE(loudest - quietest, 3.0f) << report;
}

// The clips wait for their cues: building the menu or a round synthesises
// none, and the first cue of a round is heard all the same.
TEST(RoundSound, NoClipIsMadeUntilItsCueSoundsAndTheFirstCueIsHeard) {
    Game game(5);
    // One digit a clip, in the order of the list below. It asks made() and not get(), which would
    // synthesise the very clip being checked, and it finds the AudioManager anew at each call
    // because the scene changes between calls.
    const auto clipsMade = [&game] {
        const auto& a = *game.h.object("AudioManager").get<quartet::AudioManager>();
        std::string made;
        for (const auto* clip : {&a.Click, &a.Pause, &a.Time, &a.Panels, &a.SelectTime, &a.Group})
            made += clip->made() ? '1' : '0';
        return made;
    };
    game.h.load(0);
    game.h.frames(3);
    EXPECT_EQ(clipsMade(), "000000") << "menu";
    game.start(GameType::Normal, 120);
    game.h.frames(3);
    EXPECT_EQ(clipsMade(), "000000") << "round";
    // Dropping earlier plays leaves the tap's own sound as the only entry expected below.
    game.h.audio.plays.clear();
    game.h.tap(game.h.object("Pause Button"));
    ASSERT_EQ(game.h.audio.plays.size(), 1u);
    EXPECT_EQ(game.h.audio.plays[0].clip, "pause_click");
    // Only the second digit, Pause, has turned: one cue makes its own clip and no other.
    EXPECT_EQ(clipsMade(), "010000");
}

// One round played the same way, frame for frame, with motion and with less
// motion asked for (stored, or by the page): the clock, its beeps, the win,
// its time and its record are the same to the frame; only the looks differ.
struct Trace {
    // These three lists grow together, one entry for each call of look() in playRound.
    std::vector<std::string> clock;
    std::vector<float> spent;
    std::vector<int> beeps;
    int winFrame = -1;
    float won = 0.0f;
    float record = 0.0f;
    // The looks.
    float largestClockBox = 1.0f;
    bool warnedInColour = false;
    float highestHop = 0.0f;
    float burstTravel = 0.0f;  // how far any burst piece moved while shown
    bool burstShown = false;
    bool burstOver = false;
};

// Reduced motion can come from the stored setting or from the platform's flag; each is tried
// alone, so neither can hide a failure of the other.
enum class Motion { Full, StoredReduced, PageReduced };

Trace playRound(Motion motion) {
    // The fixed seed gives every run the same deal, and the motion choice is set before the scene
    // starts.
    Game game(77);
    if (motion == Motion::StoredReduced) game.h.store.setString("ReducedMotion", "On");
    if (motion == Motion::PageReduced) game.h.platform.reducedMotion = true;
    game.start(GameType::Normal, 31);
    game.h.frame();
    const auto target = solve(game, GameType::Normal);
    const int panel = innerPanel(game, 0);
    GameObject& ball = *target[0][panel];
    const Vec3 cross = solveAllButOne(game, target, 0, panel);
    const Vec3 home = game.slotPlace(0, panel);

    Trace t;
    GameObject& box = game.h.object("Clock Box");
    const auto& figures = *game.h.object("Clock Label").get<engine::TextLabel>();
    std::vector<GameObject*> pieces;
    // The pieces are looked up while still hidden, so that look() can catch the first frame in
    // which each one shows.
    for (int i = 1; i <= 24; ++i) pieces.push_back(&game.h.object("Win Burst " + std::to_string(i)));
    std::vector<Vec3> firstSeen(pieces.size());
    std::vector<bool> seen(pieces.size(), false);
    auto look = [&] {
        t.clock.push_back(figures.text);
        t.spent.push_back(game.timer().timespend);
        t.beeps.push_back(game.h.audio.count("countdown_beep"));
        t.largestClockBox = std::max(t.largestClockBox, box.localScale().x);
        // Zero-padded figures sort as text in time order: "00:09" is below "00:10", while "00:10"
        // itself is not. Once a green below 0.7 has been seen in that span, the flag stays set.
        if (figures.color.r != 0.0f && figures.text < "00:10" && game.timer().usingTimer)
            t.warnedInColour = t.warnedInColour || figures.color.g < 0.7f;
        for (GameObject* b : game.balls())
            t.highestHop = std::max(t.highestHop, b->get<engine::ShapeVisual>()->flourish.y);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (!pieces[i]->activeSelf()) continue;
            t.burstShown = true;
            // Travel is measured from where a piece is first seen, so a burst that stands still
            // scores exactly zero wherever its pieces lie.
            if (!seen[i]) seen[i] = true, firstSeen[i] = pieces[i]->position();
            const Vec3 p = pieces[i]->position();
            t.burstTravel = std::max(t.burstTravel, std::hypot(p.x - firstSeen[i].x, p.y - firstSeen[i].y));
        }
    };
    // Into the last ten seconds, then the last ball home along the cross.
    for (int frame = 0; frame < 60 * 24; ++frame) {
        game.h.frame();
        look();
    }
    game.h.press(ball.position());
    const Vec3 turn{home.x, cross.y, 0.0f};
    // The ball goes along the cross to its home column first, then straight along that column into
    // its cell. Each leg adds a single sample, however many steps the glide takes.
    for (const auto& [from, to] : {std::pair{cross, turn}, std::pair{turn, home}}) {
        game.h.glide(from, to, 25.0f);
        look();
    }
    game.h.frames(3);
    game.h.release(home);
    look();
    // Counted in samples, not engine frames: 1440 from the wait, 2 from the glides and 1 after the
    // release make 1443. It stays -1 if the round was not won.
    if (game.play().youWin) t.winFrame = static_cast<int>(t.clock.size());
    t.won = game.timer().timespend;
    t.record = game.h.store.getFloat("1TimeRecord30s");
    // Ninety frames, a second and a half, give the hops and the burst time to play out before the
    // pieces are checked as hidden.
    for (int frame = 0; frame < 90; ++frame) {
        game.h.frame();
        look();
    }
    t.burstOver = true;
    for (GameObject* piece : pieces) t.burstOver = t.burstOver && !piece->activeSelf();
    return t;
}

TEST(ReducedMotion, ChangesNoTimingOfTheRoundOnlyItsMovement) {
    const Trace full = playRound(Motion::Full);
    // Fatal, since without a win the record, hop and burst checks below would mean nothing.
    ASSERT_GT(full.winFrame, 0) << "the round was not won";
    EXPECT_GT(full.won, 21.0f);
    EXPECT_EQ(full.record, full.won);
    EXPECT_GT(full.beeps.back(), 0) << "the last ten seconds were reached";
    EXPECT_TRUE(full.warnedInColour);
    EXPECT_GT(full.largestClockBox, 1.03f) << "the clock pulses with the beeps";
    EXPECT_GT(full.highestHop, 10.0f) << "the balls hop on the win";
    EXPECT_TRUE(full.burstShown);
    EXPECT_GT(full.burstTravel, 100.0f) << "the burst flies out";
    EXPECT_TRUE(full.burstOver) << "the burst is gone within a second and a half";

    for (Motion motion : {Motion::StoredReduced, Motion::PageReduced}) {
        SCOPED_TRACE(motion == Motion::StoredReduced ? "the stored setting" : "the page's preference");
        const Trace calm = playRound(motion);
        // Vector equality covers length as well as entries, and the floats are compared exactly: a
        // clock that drifted by one frame in one mode would fail here.
        EXPECT_EQ(calm.clock, full.clock);
        EXPECT_EQ(calm.spent, full.spent);
        EXPECT_EQ(calm.beeps, full.beeps);
        EXPECT_EQ(calm.winFrame, full.winFrame);
        EXPECT_EQ(calm.won, full.won);
        EXPECT_EQ(calm.record, full.record);
        // The same signs, standing still.
        EXPECT_TRUE(calm.warnedInColour);
        // 1.0 and 0.0 are the values the trace starts from, so equality means no sample ever rose
        // above them.
        EXPECT_EQ(calm.largestClockBox, 1.0f);
        EXPECT_EQ(calm.highestHop, 0.0f);
        EXPECT_TRUE(calm.burstShown);
        EXPECT_EQ(calm.burstTravel, 0.0f);
        EXPECT_TRUE(calm.burstOver);
    }
}

}  // namespace
}  // namespace scene_tests
