#pragma once

#include <functional>
#include <optional>

namespace engine {

// A timed sequence: a routine resumed by the engine after the wait each step
// asks for. The step callable does one step's work and returns the wait in
// seconds before the next call, or nullopt when the sequence is over. The
// first step runs inside the call that starts the sequence (see
// Behaviour::startSequence); later steps run in the first frame whose time has
// reached the wait. A sequence belongs to its behaviour and ends with its scene.
class Sequence {
public:
    using Step = std::function<std::optional<float>()>;

    Sequence() = default;
    explicit Sequence(Step step) : step_(std::move(step)) {}

    bool empty() const { return !step_; }
    std::optional<float> runStep() { return step_ ? step_() : std::nullopt; }

private:
    Step step_;
};

}  // namespace engine
