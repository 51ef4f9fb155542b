#pragma once

#include <algorithm>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

// The keys a scene can name. Letters are Key(kFirstLetter + 0..25).
enum class Key { Escape, Left, Right, Up, Down, Enter, Space, Tab, Backspace, FirstLetter };
constexpr Key letterKey(char lower) { return static_cast<Key>(static_cast<int>(Key::FirstLetter) + (lower - 'a')); }

// Marks a control the keyboard presses: each of `keys` acts as a click at
// the control's centre, so whatever covers the control (a pop-up) takes it
// instead, exactly as it would take a mouse click there.
class KeyShortcut : public Component {
public:
    KeyShortcut() = default;
    explicit KeyShortcut(std::vector<Key> keys) : keys(std::move(keys)) {}
    std::vector<Key> keys;
    bool answers(Key key) const { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
};

// Marks a place the keyboard's cursor can stand on (a cell of a board):
// the arrow keys move the cursor between such places, and a key press there
// is a pointer press at the place's centre.
class KeyNavigable : public Component {};

// Where the keyboard's attention is, drawn as a ring around the object (its
// shape or canvas rectangle plus `margin`, in its own units). The engine
// draws it while the object is active; an empty target draws nothing.
struct FocusRing {
    ObjectRef target;
    Color color{1.0f, 0.86f, 0.3f, 0.95f};
    float width = 8.0f;    // world or canvas units
    float margin = 6.0f;   // world or canvas units
};

}  // namespace engine
