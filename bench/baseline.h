#pragma once

#include <memory>
#include <vector>

namespace bench {

// The yardstick for a frame of the engine: the same number of per-frame
// calls, made straight through a virtual function on a plain list, with the
// same trivial work in each. Whatever an engine frame costs beyond this is
// the engine's own bookkeeping (and its real work: physics, pointer).
class BaselineObject {
public:
    virtual ~BaselineObject() = default;
    virtual void onFrame(float seconds) = 0;
};

class BaselineFrame {
public:
    // `count` objects, the first `movers` of which also move a little each frame.
    BaselineFrame(int count, int movers);
    void frame(float seconds);
    // Sum of every object's touched field, to keep the work observable.
    long long checksum() const;

private:
    std::vector<std::unique_ptr<BaselineObject>> objects_;
};

}  // namespace bench
