#pragma once

// Input pushed into SDL's queue as the desktop would send it, for the tests
// that drive the real window loop on the dummy video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace sdl_test_events {

inline void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// A left click at engine pixels (y up) in a window whose drawable is the window's size.
inline void pushClick(const engine::Engine& engine, engine::Vec2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(engine.screen().height - at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
}

}  // namespace sdl_test_events
