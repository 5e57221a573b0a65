// The fixed-slot id map of the enemy pools, checked against std::map over a long seeded run of sets
// and erases that crowds its probe runs, with zero and negative ids among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "screens/battle/enemies/runtime_id_table.h"

namespace Pelloran::Screens::Battle {
namespace {

TEST(RuntimeIdTable, AgreesWithAnOrderedMapThroughSetsAndErases) {
    RuntimeIdTable table(64);
    const int32_t slots = table.SlotCount();
    std::map<int32_t, int32_t> expected;
    std::mt19937 random(20261230);
    // Ids spaced by the slot count share their home slots, so erasing must shift whole runs back.
    std::uniform_int_distribution<int32_t> pick(-3, 60);
    for (int32_t step = 0; step < 20000; ++step) {
        const int32_t key = pick(random) * (step % 3 == 0 ? slots : 1);
        if (random() % 3 == 0) {
            EXPECT_EQ(table.Erase(key), expected.erase(key) == 1) << step;
        } else {
            const bool added = expected.count(key) == 0;
            expected[key] = step;
            EXPECT_EQ(table.Set(key, step), added) << step;
        }
        ASSERT_EQ(table.Count(), static_cast<int32_t>(expected.size())) << step;
        if (step % 97 == 0) {
            for (int32_t k = -3 * slots; k <= 60 * slots; ++k) {
                const auto found = expected.find(k);
                ASSERT_EQ(table.Get(k), found == expected.end() ? -1 : found->second) << step << " " << k;
            }
        }
    }
    // Past half load it grows and keeps every entry.
    for (int32_t key = 1000; key < 1100; ++key) {
        table.Set(key, key);
        expected[key] = key;
    }
    EXPECT_GT(table.SlotCount(), slots);
    std::map<int32_t, int32_t> visited;
    table.ForEach([&](int32_t key, int32_t value) { visited[key] = value; });
    EXPECT_EQ(visited, expected);
    table.Clear();
    EXPECT_EQ(table.Count(), 0);
    EXPECT_FALSE(table.Contains(1000));
    EXPECT_EQ(table.Get(0, -7), -7);
}

} // namespace
} // namespace Pelloran::Screens::Battle
