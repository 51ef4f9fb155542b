#pragma once

#include <cstdint>

namespace engine {

// The one seedable random generator of an engine instance (xoshiro256**, with
// an unbiased draw over a range), so that a seed replays a whole game.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EED5EEDull) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    std::uint64_t next();

private:
    std::uint64_t seed_ = 0;
    std::uint64_t state_[4] = {};
};

}  // namespace engine
