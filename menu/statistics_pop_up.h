#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "game/game_modes.h"
#include "services/mode_statistics.h"

namespace quartet {

class SelectGameButtons;

// The statistics pop-up: one page per mode and a last one adding them all
// up, paged by two arrows as the carousel is (the arrow at either end
// hidden), and the reset of every mode's figures behind a confirmation.
// The figures are read from the store when it opens and after a reset.
class StatisticsPopUp : public engine::Behaviour {
public:
    static constexpr std::int32_t kPages = kModeCount + 1;  // the modes, then all of them

    engine::ObjectRef popUp;  // the pop-up's root, shown while open
    engine::ComponentRef<engine::TextLabel> pageName;
    std::vector<engine::ComponentRef<engine::TextLabel>> values;  // one per row, top to bottom
    engine::ObjectRef leftArrow;
    engine::ObjectRef rightArrow;
    engine::ObjectRef controls;      // Reset and Close
    engine::ObjectRef confirmation;  // the question and its two answers
    engine::ComponentRef<SelectGameButtons> carousel;  // opens on the mode on show; may be empty

    // Opens on the carousel's mode.
    void Open();
    void Close();
    void Left();
    void Right();
    void AskReset();
    void ConfirmReset();
    void KeepFigures();

    std::int32_t page() const { return page_; }  // 1..kPages
    bool confirming() const { return confirming_; }
    const ModeStatistics& shown() const { return figures_[page_ - 1]; }

    void inspect(engine::FieldSink& out) const override;

private:
    void readFigures();
    void show();
    std::int32_t page_ = 1;
    bool confirming_ = false;
    std::array<ModeStatistics, kPages> figures_{};
};

}  // namespace quartet
