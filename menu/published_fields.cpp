// What each behaviour of the menu scene shows to tools, field by field under
// the names it has in code. These only read.
#include "engine/field_sink.h"
#include "menu/select_game_buttons.h"
#include "menu/the_play_buttons.h"
#include "menu/unlock_color.h"
#include "menu/unlock_progress.h"

namespace quartet {

void ThePlayButtons::inspect(engine::FieldSink& out) const {
    out.integer("random", random);
    out.number("wait", wait);
    out.integer("scene", scene);
    out.object("Play", Play.object());
    out.object("PlayPro", PlayPro.object());
}

void SelectGameButtons::inspect(engine::FieldSink& out) const {
    out.integer("butCount", butCount);
    out.integer("max", max);
}

void UnlockColor::inspect(engine::FieldSink& out) const {
    out.number("Procents", Procents);
    out.object("PlayButton", PlayButton);
}

void UnlockProgress::inspect(engine::FieldSink& out) const { out.boolean("counted", counted()); }

}  // namespace quartet
