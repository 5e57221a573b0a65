/*
 * Tests the drawing functions below the summon service by statistics and by fixed draws. Seeded
 * generators feed a million pulls into DrawRarity or DrawUnit, and the counts are compared with
 * the expected shares in units of standard deviation. LowestDraw and HighestDraw replace the
 * generator where one exact outcome is wanted, such as pity or a raised pull. The seeds are
 * constants, so a run gives the same counts each time.
 */
#include "core/gacha/gacha_roll.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <map>

#include "platform/assets/asset_database.h"
#include "tests/core/gacha/gacha_test_support.h"

using namespace Pelloran::Core::Gacha;
using Pelloran::Tests::HighestDraw;
using Pelloran::Tests::LowestDraw;
using Pelloran::Tests::SmallPool;

namespace {

constexpr int32_t Samples = 1000000;
// Five standard deviations: a sound table passes with certainty for a fixed seed, and a legendary
// rate off by a tenth of itself already lies far beyond it.
constexpr double Bound = 5.0;

using Counts = std::array<int64_t, 4>;

// The largest distance, in standard deviations, between the counts and what the rates predict.
double Deviation(const Counts& counts, const std::array<double, 4>& rates) {
    // For a 2% rate the expected count is 20000 and the spread is sqrt(1000000 * 0.02 * 0.98) =
    // 140, so a count of 20280 would lie 2 deviations away.
    double worst = 0;
    for (size_t i = 0; i < 4; ++i) {
        const double expected = Samples * rates[i];
        const double spread = std::sqrt(Samples * rates[i] * (1 - rates[i]));
        const double distance = std::abs(static_cast<double>(counts[i]) - expected);
        // A rate of 0 or 1 has no spread to divide by. There a single count off the expected
        // number is infinitely far, and an exact match is 0.
        worst = std::max(worst, spread > 0 ? distance / spread : (distance > 0 ? INFINITY : 0));
    }
    return worst;
}

std::array<double, 4> Published(const GachaPoolDefinition& pool) {
    std::array<double, 4> rates{};
    for (const GachaRateDefinition& rate : pool.rates)
        rates[static_cast<size_t>(rate.Rarity)] += static_cast<double>(rate.Probability);
    return rates;
}

// Single pulls with the counter kept at zero: what the published base rates promise.
Counts DrawMany(const GachaPoolDefinition& pool, uint64_t seed) {
    // One generator serves all samples; making it anew inside the loop would repeat the first draw
    // a million times.
    const GachaDraw draw = SeededGachaDraw(seed);
    Counts counts{};
    for (int32_t i = 0; i < Samples; ++i) {
        const auto rarity = DrawRarity(pool, 0, std::nullopt, draw);
        // A pull that yields no rarity is not counted, so it shows up as a shortfall in the
        // deviation.
        if (rarity) ++counts[static_cast<size_t>(*rarity)];
    }
    return counts;
}

GachaPoolDefinition Skewed() {
    GachaPoolDefinition pool = SmallPool();
    pool.rates = {{GachaRarity::Common, 0.5f},
                  {GachaRarity::Rare, 0.3f},
                  {GachaRarity::Epic, 0.15f},
                  {GachaRarity::Legendary, 0.05f}};
    return pool;
}

} // namespace

TEST(GachaOdds, EveryPoolDrawsItsPublishedRatesAndAWrongTableFailsTheBound) {
    auto authored =
        Pelloran::Platform::AssetDatabase::Default().Load<GachaPoolDefinition>(GachaPoolDefinition::ResourcePath);
    ASSERT_TRUE(authored);
    const std::pair<const char*, GachaPoolDefinition> pools[] = {
        {"authored", *authored}, {"small", SmallPool()}, {"skewed", Skewed()}};
    uint64_t seed = 20261231;
    for (const auto& [name, pool] : pools) {
        // The seed moves on before each pool, which gives every pool its own sequence.
        const Counts counts = DrawMany(pool, ++seed);
        const std::array<double, 4> rates = Published(pool);
        EXPECT_LT(Deviation(counts, rates), Bound) << name;

        // The same draws read against tables that publish something else.
        std::array<double, 4> legendaryHigher = rates;
        // At a 2% legendary rate this table predicts 22000 instead of 20000, with a spread of
        // about 147, so sound counts lie over 13 deviations away. The next line takes the same
        // share from Common to keep the sum at 1.
        legendaryHigher[3] *= 1.1;
        legendaryHigher[0] -= rates[3] * 0.1;
        std::array<double, 4> swapped = rates;
        std::swap(swapped[1], swapped[2]);
        std::array<double, 4> uniform = {0.25, 0.25, 0.25, 0.25};
        for (const auto& wrong : {legendaryHigher, swapped, uniform})
            EXPECT_GT(Deviation(counts, wrong), Bound) << name;
    }
}

TEST(GachaOdds, HeroesOfARarityComeByTheirWeights) {
    GachaPoolDefinition pool = SmallPool();
    // The legendary weights add up to 8, hence the shares of 1/8, 2/8 and 5/8 below. The heavy
    // epic sits between them to show that other rarities neither get drawn nor take part in the
    // total.
    pool.units = {{"a", GachaRarity::Legendary, 1},
                  {"b", GachaRarity::Epic, 50},
                  {"c", GachaRarity::Legendary, 2},
                  {"d", GachaRarity::Legendary, 5}};
    const GachaDraw draw = SeededGachaDraw(99);
    std::map<std::string, int64_t> seen;
    for (int32_t i = 0; i < Samples; ++i) ++seen[DrawUnit(pool, GachaRarity::Legendary, draw)->UnitId];
    EXPECT_EQ(seen.count("b"), 0u);
    const std::pair<const char*, double> shares[] = {{"a", 1.0 / 8}, {"c", 2.0 / 8}, {"d", 5.0 / 8}};
    for (const auto& [id, share] : shares) {
        const double spread = std::sqrt(Samples * share * (1 - share));
        EXPECT_LT(std::abs(static_cast<double>(seen[id]) - Samples * share), Bound * spread) << id;
    }
    EXPECT_EQ(DrawUnit(SmallPool(), GachaRarity::Epic, LowestDraw())->UnitId, "epic-a");
    // Removes "b", the one epic hero, after which an epic draw has nobody to return and answers
    // null.
    pool.units.erase(pool.units.begin() + 1);
    EXPECT_EQ(DrawUnit(pool, GachaRarity::Epic, LowestDraw()), nullptr);
}

TEST(GachaOdds, ThePityPullIsLegendaryWhateverItDrew) {
    GachaPoolDefinition pool = SmallPool();
    struct Case {
        int32_t pity;
        int32_t since;
        GachaRarity expected;
    };
    // The pull being made counts as well: with a pity of 50, 49 earlier misses make this the
    // fiftieth. A counter above the pity still forces a legendary, even INT32_MAX, to which 1
    // cannot be added in 32 bits. Pity 0 never forces one.
    const Case cases[] = {
        {50, 0, GachaRarity::Common},
        {50, 48, GachaRarity::Common},
        {50, 49, GachaRarity::Legendary},
        {50, 75, GachaRarity::Legendary},
        {1, 0, GachaRarity::Legendary},
        {0, 10000, GachaRarity::Common},
        {50, INT32_MAX, GachaRarity::Legendary},
        {50, -3, GachaRarity::Common},
    };
    for (const Case& c : cases) {
        pool.legendaryPity = c.pity;
        EXPECT_EQ(DrawRarity(pool, c.since, std::nullopt, LowestDraw()), c.expected) << c.pity << "/" << c.since;
    }
}

TEST(GachaOdds, ARaisedPullDrawsAgainFromTheMinimumUpward) {
    const GachaPoolDefinition pool = SmallPool();
    // The lowest draw first gives Common, which is below the minimum; the second draw, again the
    // lowest, then lands on the minimum itself.
    EXPECT_EQ(DrawRarity(pool, 0, GachaRarity::Rare, LowestDraw()), GachaRarity::Rare);
    EXPECT_EQ(DrawRarity(pool, 0, GachaRarity::Epic, LowestDraw()), GachaRarity::Epic);
    EXPECT_EQ(DrawRarity(pool, 0, GachaRarity::Rare, HighestDraw()), GachaRarity::Legendary);

    // A draw already at the minimum is kept and takes no second draw.
    int32_t calls = 0;
    const GachaDraw counting = [&calls](int32_t n) {
        ++calls;
        return n - 1;
    };
    EXPECT_EQ(DrawRarity(pool, 0, GachaRarity::Rare, counting), GachaRarity::Legendary);
    EXPECT_EQ(calls, 1);

    // A common draw (60%) is raised by the rates above the minimum, 28 : 10 : 2 for the small pool.
    const GachaDraw draw = SeededGachaDraw(5);
    Counts counts{};
    for (int32_t i = 0; i < Samples; ++i) ++counts[static_cast<size_t>(*DrawRarity(pool, 0, GachaRarity::Rare, draw))];
    EXPECT_EQ(counts[0], 0);
    // The 60% commons are shared out as 28/40, 10/40 and 2/40, that is 0.7, 0.25 and 0.05. Rare so
    // becomes 0.28 + 0.42 = 0.70, Epic 0.25 and Legendary 0.05.
    EXPECT_LT(Deviation(counts, {0, 0.28 + 0.6 * 0.7, 0.1 + 0.6 * 0.25, 0.02 + 0.6 * 0.05}), Bound);
}

TEST(GachaOdds, TheSeededGeneratorRepeatsItselfAndStaysInRange) {
    const GachaDraw first = SeededGachaDraw(42);
    const GachaDraw second = SeededGachaDraw(42);
    const GachaDraw other = SeededGachaDraw(43);
    int32_t differences = 0;
    for (int32_t n : {1, 2, 3, 10, 1000000, INT32_MAX}) {
        for (int32_t i = 0; i < 1000; ++i) {
            const int32_t a = first(n);
            EXPECT_EQ(a, second(n));
            ASSERT_GE(a, 0);
            ASSERT_LT(a, std::max(n, 1));
            differences += a != other(n);
        }
    }
    // Two unrelated sequences agree by chance when n is small: n = 1 gives no differences, 2 about
    // 500, 3 about 667, 10 about 900 and the large ones about 1000 each, some 4067 of 6000.
    EXPECT_GT(differences, 4000);
}
