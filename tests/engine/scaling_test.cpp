// The broad phase finds exactly the pairs a comparison of every pair finds,
// and the engine's work grows about linearly with the number of areas in
// any arrangement. Work is read from the counts the engine keeps for its
// statistics; nothing here is timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/areas.h"
#include "engine/broad_phase.h"
#include "engine/headless/harness.h"
#include "engine_test_support.h"

namespace {

using engine::AreaBounds;
using engine::BroadPhase;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

bool finite(const AreaBounds& a) {
    return std::isfinite(a.minX) && std::isfinite(a.minY) && std::isfinite(a.maxX) && std::isfinite(a.maxY);
}

// Every pair compared; bounds that are not finite numbers meet nothing.
Pairs everyPair(const std::vector<AreaBounds>& areas) {
    Pairs pairs;
    for (std::uint32_t i = 0; i < areas.size(); ++i)
        for (std::uint32_t j = i + 1; j < areas.size(); ++j) {
            const AreaBounds& a = areas[i];
            const AreaBounds& b = areas[j];
            if (finite(a) && finite(b) && (a.moves || b.moves) && a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY)
                pairs.emplace_back(i, j);
        }
    return pairs;
}

TEST(engine_broad_phase, FindsWhatComparingEveryPairFindsInOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // A board's worth of areas is swept, more are filed in squares: both ways.
    for (const auto& [seed, count] : {std::pair{1u, 400}, {2u, 400}, {3u, 400}, {4u, 20}, {5u, 20}, {6u, 5}}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count) + " areas");
        std::mt19937 random(seed);
        const float spread = count > 100 ? 20.0f : 4.0f;
        std::uniform_real_distribution<float> at(-spread, spread), side(0.0f, 3.0f);
        std::vector<AreaBounds> areas;
        for (int i = 0; i < count; ++i) {
            const float x = at(random), y = at(random);
            areas.push_back({x, y, x + side(random), y + side(random), i % 3 != 0});
        }
        // Frames around everything, a sliver, an area far out, edges that
        // only touch, points, and bounds that are not numbers.
        areas.push_back({-30.0f, -30.0f, 30.0f, -19.0f, false});
        areas.push_back({-30.0f, -30.0f, 30.0f, 30.0f, true});
        areas.push_back({-20.0f, 0.0f, 20.0f, 0.01f, true});
        areas.push_back({1e9f, 1e9f, 1e9f + 1.0f, 1e9f + 1.0f, true});
        areas.push_back({1e9f + 0.5f, 1e9f, 1e9f + 2.0f, 1e9f + 1.0f, true});
        areas.push_back({0.0f, 0.0f, 1.0f, 1.0f, true});
        areas.push_back({1.0f, 0.0f, 2.0f, 1.0f, true});
        areas.push_back({5.0f, 5.0f, 5.0f, 5.0f, true});
        areas.push_back({nan, 0.0f, 1.0f, 1.0f, true});
        areas.push_back({-inf, -inf, inf, inf, true});

        BroadPhase broad;
        Pairs found;
        broad.findPairs(areas, found);
        EXPECT_EQ(found, everyPair(areas));
        EXPECT_GE(broad.candidatePairs(), found.size());
        if (areas.size() > BroadPhase::kDirectAreas) {
            // The frames compare with everything, the rest with neighbours only.
            EXPECT_LT(broad.candidatePairs(), areas.size() * areas.size() / 8);
        } else {
            // Kept order: moved areas are found again where they went.
            std::shuffle(areas.begin(), areas.end(), random);
            broad.findPairs(areas, found);
            EXPECT_EQ(found, everyPair(areas));
        }
    }
}

TEST(engine_broad_phase, FewerThanTwoMeasurableAreasHaveNoPairs) {
    BroadPhase broad;
    Pairs found{{0, 1}};
    broad.findPairs({}, found);
    EXPECT_TRUE(found.empty());
    broad.findPairs({{0.0f, 0.0f, 1.0f, 1.0f, true}}, found);
    EXPECT_TRUE(found.empty());
    // Areas all of one spot: every pair meets.
    const std::vector<AreaBounds> stacked(5, AreaBounds{0.0f, 0.0f, 1.0f, 1.0f, true});
    broad.findPairs(stacked, found);
    EXPECT_EQ(found.size(), 10u);
}

class Starter : public engine::Behaviour {
public:
    void onOverlapStay(engine::GameObject&) override { ++stays; }
    int stays = 0;
};

enum class Layout { Grid, Column };

// `count` areas one unit apart, 1.2 wide, every other one moving: each
// overlaps its neighbours.
void arrange(engine::Scene& s, int count, Layout layout) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const int column = layout == Layout::Grid ? i % side : 0;
        const int row = layout == Layout::Grid ? i / side : i;
        engine::GameObject& object = s.create("Area");
        object.setPosition({static_cast<float>(column), static_cast<float>(row), 0.0f});
        const bool moves = (column + row) % 2 == 0;
        object.add<engine::TriggerArea>(moves ? engine::Shape2D::circle(0.6f) : engine::Shape2D::box(1.2f, 1.2f),
                                        moves);
        object.add<Starter>();
    }
}

struct Work {
    std::size_t candidatePairs = 0;
    std::size_t startVisits = 0;
    long long stays = 0;
};

Work workFor(int count, Layout layout) {
    engine::headless::Harness h;
    engine::Scene& scene = h.build([&](engine::Scene& s) { arrange(s, count, layout); });
    h.frame(engine::Engine::kPhysicsStep);
    Work work{scene.statistics().candidatePairs, scene.statistics().startVisits, 0};
    for (const auto& object : scene.objects()) work.stays += object->get<Starter>()->stays;
    return work;
}

TEST(engine_scaling, WorkGrowsAboutLinearlyInAGridAndInAColumn) {
    for (const Layout layout : {Layout::Grid, Layout::Column}) {
        SCOPED_TRACE(layout == Layout::Grid ? "grid" : "column");
        const Work small = workFor(960, layout);
        const Work large = workFor(3840, layout);
        ASSERT_GT(small.candidatePairs, 0u);
        ASSERT_GT(small.stays, 0);
        // Four times the areas: about four times the overlaps, and as many
        // more pairs compared and starts looked at.
        const double overlaps = static_cast<double>(large.stays) / small.stays;
        EXPECT_GT(overlaps, 3.5);
        EXPECT_LT(overlaps, 4.5);
        EXPECT_LT(static_cast<double>(large.candidatePairs) / small.candidatePairs, 4.5);
        // A few pairs compared for each that overlaps (heard twice, by both).
        EXPECT_LT(large.candidatePairs, 3 * static_cast<std::size_t>(large.stays / 2));
        EXPECT_LT(static_cast<double>(large.startVisits) / small.startVisits, 4.5);
        EXPECT_EQ(large.startVisits, 3840u);
    }
}

}  // namespace
