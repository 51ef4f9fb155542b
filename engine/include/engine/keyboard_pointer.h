#pragma once

#include <deque>

#include "engine/keyboard.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Engine;
class GameObject;

// Plays with the keyboard through the pointer, so that every rule the game
// has for the pointer holds for the keys too:
// - a key a control answers to (KeyShortcut) is a click at that control's
//   centre; Enter and Space click the control Tab moved the ring to;
// - the arrows move a cursor (the engine's focus ring) between the scene's
//   KeyNavigable places, nearest first in the arrow's direction;
// - Enter or Space on a place with something in front of it presses there;
//   while pressed, an arrow glides the pointer to the neighbouring place's
//   centre (a place with something else in front of it is not entered), and
//   Enter or Space again releases.
// Main-thread only; each front end feeds it its window's or page's key
// events, so the keys play alike everywhere.
class KeyboardPointer {
public:
    // Pointer moves per glide to a neighbouring place, one a pass.
    static constexpr int kGlideSteps = 4;

    // Whether a key press acts: a held arrow walks on (its repeats count),
    // other keys act once per press.
    static bool acts(Key key, bool repeat);

    // A key went down (repeats included: holding an arrow walks on).
    void keyDown(Engine& engine, Key key, bool shift);
    // Once a pass, before the window's events: the next point of a glide.
    void pump(Engine& engine);
    // The mouse was pressed: a keyboard press still held ends first.
    void mouseTookOver(Engine& engine);

    bool holding() const { return holding_; }
    GameObject* cursor() const { return cursor_.get(); }

private:
    void flushGlide(Engine& engine);
    bool clickShortcut(Engine& engine, Key key);
    void moveCursor(Engine& engine, Vec2 direction);
    void confirm(Engine& engine, Key key);
    void cycleFocus(Engine& engine, bool backwards);
    void release(Engine& engine);

    ObjectRef cursor_;   // the board place the cursor is on
    ObjectRef focused_;  // the control Tab chose
    bool holding_ = false;
    Vec2 pointer_{};     // where this driver last put the pointer, in pixels
    std::deque<Vec2> glide_;
};

}  // namespace engine
