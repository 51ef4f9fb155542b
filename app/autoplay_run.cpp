/*
 * Steps the bot's session frame by frame and turns it into report lines, an exit status and up to
 * four pictures. The caller alternates beforeFrame() with an engine frame until it returns false,
 * then asks for status(). Round reports arrive through a callback, which prints them and counts
 * the losses that status() reads. pictureWanted() keeps its own progress: picture_ is the next
 * moment to wait for, and lastPictureFrame_ is the frame from which the timed waits are measured.
 */
#include "app/autoplay_run.h"

#include <cstdio>
#include <filesystem>

namespace quartet::app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The menu's opening animation has run by then; the outcome's message shows.
constexpr int kMenuSettleFrames = 15;
constexpr int kOutcomeFrames = 40;

bot::Autoplay::Settings settingsFor(const Options& options) {
    bot::Autoplay::Settings settings;
    settings.rounds = options.rounds;
    return settings;
}

}  // namespace

AutoplayRun::AutoplayRun(engine::Engine& engine, const Options& options)
    : engine_(engine),
      autoplay_(engine, settingsFor(options),
                [this](const bot::RoundReport& report) {
                    if (!report.won) ++lost_;
                    std::printf("%s\n", bot::describe(report).c_str());
                    std::fflush(stdout);
                }),
      shots_(options.shots) {
    // A folder that already exists is no error here. On failure shots_ is emptied, which turns the
    // pictures off for good while the bot still plays.
    if (!shots_.empty()) {
        std::error_code failed;
        std::filesystem::create_directories(shots_, failed);
        if (failed) {
            std::fprintf(stderr, "quartet: cannot make the folder %s for pictures (%s)\n", shots_.c_str(),
                         failed.message().c_str());
            shots_.clear();
        } else {
            std::printf("quartet: pictures of the first round go to %s\n", shots_.c_str());
        }
    }
}

bool AutoplayRun::beforeFrame() {
    autoplay_.beforeFrame();
    if (!autoplay_.finished()) return true;
    if (!autoplay_.failure().empty()) std::fprintf(stderr, "quartet: the bot stopped: %s\n", autoplay_.failure().c_str());
    return false;
}

std::string AutoplayRun::pictureWanted() {
    // One counted round still passes, which leaves room for the last picture once the first round
    // is over.
    if (shots_.empty() || autoplay_.roundsPlayed() > 1) return "";
    // The menu, the round at its start, half way through, and its end.
    const bot::RoundPlayer* player = autoplay_.player();
    const engine::Scene* scene = engine_.scene();
    const char* name = nullptr;
    // Frames since the last picture (several run between pictures at --speed).
    const auto framesSince = static_cast<int>(engine_.frameCount()) - lastPictureFrame_;
    switch (picture_) {
        case 0:
            if (scene && scene->buildIndex() == 0 && framesSince >= kMenuSettleFrames) name = "1-menu.png";
            break;
        case 1:
            // Once the round has faded in.
            if (autoplay_.inRound() && player && player->plansMade() > 0 && engine_.sceneFadeCover() <= 0.0f)
                name = "2-round-start.png";
            break;
        case 2:
            // Half way is where the moves left no longer outnumber the moves made: 5 made with 5
            // left passes, 4 made with 6 left does not.
            if (player && player->movesMade() > 0 && player->remainingPlan().size() <= static_cast<std::size_t>(player->movesMade()))
                name = "3-half-way.png";
            break;
        case 3:
            if (player && player->finished() && framesSince >= kOutcomeFrames) name = "4-round-over.png";
            break;
        default: break;
    }
    if (!name) return "";
    // The step moves on as soon as a name is handed out, so the same moment is not asked for again
    // in the next pass.
    ++picture_;
    lastPictureFrame_ = static_cast<int>(engine_.frameCount());
    return shots_ + "/" + name;
}

// A bot that stopped gives 1 even if rounds were lost as well; lost rounds alone give 3.
int AutoplayRun::status() const {
    if (!autoplay_.failure().empty()) return 1;
    return lost_ == 0 ? 0 : 3;
}

int runHeadlessAutoplay(engine::Engine& engine, const Options& options) {
    AutoplayRun run(engine, options);
    while (run.beforeFrame()) engine.frame(kFrame);
    return run.status();
}

}  // namespace quartet::app
