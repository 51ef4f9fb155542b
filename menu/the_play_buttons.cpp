#include "menu/the_play_buttons.h"

#include <iterator>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "game/daily_board.h"
#include "game/daily_round.h"
#include "services/audio_manager.h"
#include "services/stored_keys.h"
#include "services/time_limits.h"

namespace quartet {
namespace {

// The limits whose captions the roulette flips through, in its order (not sorted).
constexpr int kRollOrder[] = {300, 240, 120, 180, 60};
static_assert(std::size(kRollOrder) == kDrawnLimits, "the roulette shows each limit it may draw once a pass");
static_assert(kDrawnLimits == 5, "the show below flips five captions a pass");

std::string rollCaption(int step) { return std::string(findLimit(kRollOrder[step])->clock); }
constexpr int kPasses = 3;
constexpr float kSettleWait = 1.5f;

// The roulette's steps, numbered as the table that describes the show:
// 1 starts, 2..5 flip the remaining captions of a pass, 6 ends a pass and
// either rolls again or settles, 7 loads the scene.
struct Roulette {
    ThePlayButtons* panel;
    int step = 1;
    int i = 0;  // completed passes

    std::optional<float> operator()();
};

}  // namespace

void ThePlayButtons::PlayButton(bool is30s) {
    leaveDaily(engine());
    if (is30s) {
        // The new scene is built only after this step, so it reads 31.
        engine().loadScene(scene);
        engine().store().setInt(keys::kTime, keys::kThirtySecondLimit);
        return;
    }
    startSequence(SelectTime());
    Play->interactable = false;
    if (SelectGameButtons.size() > 0 && SelectGameButtons[0]) SelectGameButtons[0]->interactable = false;
    if (SelectGameButtons.size() > 1 && SelectGameButtons[1]) SelectGameButtons[1]->interactable = false;
    if (Settings) Settings->interactable = false;
    if (Statistics) Statistics->interactable = false;
    if (PlayPro) PlayPro->interactable = false;
    if (Daily) Daily->interactable = false;
}

void ThePlayButtons::DailyButton() {
    const auto today = clockDate(engine());
    if (!today) {
        engine().logError("Daily: the clock shows no date a daily board covers");
        return;
    }
    chooseDaily(engine(), mode, *today);
    engine().loadScene(scene);
    engine().store().setInt(keys::kTime, kDailyLimitSeconds);
}

engine::Sequence ThePlayButtons::SelectTime() { return engine::Sequence(Roulette{this}); }

std::function<void()> ThePlayButtons::thirtySecondRound() {
    const engine::ComponentRef<ThePlayButtons> self(this);
    return [self] {
        if (ThePlayButtons* panel = self.get()) panel->PlayButton(true);
    };
}

namespace {

std::optional<float> Roulette::operator()() {
    ThePlayButtons& p = *panel;
    switch (step) {
        case 1:
            i = 0;
            p.Time->text = rollCaption(0);
            break;
        case 2:
        case 3:
        case 4:
        case 5:
            p.Time->text = rollCaption(step - 1);
            break;
        case 6:
            ++i;
            if (i < kPasses) {
                p.Time->text = rollCaption(0);
                break;
            }
            {
                // The show does not steer the draw: every limit is equally likely.
                p.random = p.engine().random().range(1, kDrawnLimits + 1);
                p.audioManager->PlaySelectTimeButton();
                const TimeLimit& drawn = kTimeLimits[p.random - 1];
                p.Time->text = std::string(drawn.clock);
                p.engine().store().setInt(keys::kTime, drawn.seconds);
                step = 7;
                return kSettleWait;
            }
        default:
            p.engine().loadScene(p.scene);
            return std::nullopt;
    }
    p.audioManager->PlaySelectTimeButton();
    step = step == 6 ? 2 : step + 1;
    return p.wait;
}

}  // namespace
}  // namespace quartet
