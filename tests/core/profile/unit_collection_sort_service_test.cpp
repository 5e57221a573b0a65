/*
 * Checks how hero collection lists are filtered and sorted, and how a list item is derived from a
 * definition and a player profile. The query tests hand-build items, run them through Query and
 * compare the resulting ids, so one comparison covers both the selection and the order. Obtained
 * heroes come before the others, then the mode's own key decides, then fixed tie-breaks. The last
 * test covers the item itself: its defaults without a profile, its optional callbacks and its
 * level floor.
 */
#include <gtest/gtest.h>

#include "core/profile/unit_collection_sort_service.h"
#include "platform/base/errors.h"

using namespace Pelloran::Core::Units;
using namespace Pelloran::Core::Profile;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::UnitProgressionEntry;

namespace {

std::shared_ptr<UnitDefinition> Def(std::string id, std::string name, UnitRarity rarity, UnitRole role,
                                    float attack = 10) {
    auto d = std::make_shared<UnitDefinition>();
    d->Configure(std::move(id), std::move(name), attack, 1.0f, rarity, nullptr);
    d->ConfigurePresentation(role, "");
    return d;
}

// Level and power are set on the item directly and do not come from the definition, whose attack
// stays at its default. The default arguments let a test spell out only the values it is about.
UnitCollectionSortService::Item Item(std::string id, std::string name, bool obtained,
                                     UnitRarity rarity = UnitRarity::Rare, int32_t level = 1, float power = 10,
                                     UnitRole role = UnitRole::Attack, bool upgrade = false) {
    return std::make_shared<UnitCollectionQueryItem>(Def(std::move(id), std::move(name), rarity, role), obtained, level,
                                                     power, upgrade);
}

// Dereferences every item, so it relies on Query having dropped the null entries.
std::vector<std::string> Ids(const std::vector<UnitCollectionSortService::Item>& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item->UnitId());
    return ids;
}

} // namespace

TEST(UnitCollectionSortService, NameSortPutsObtainedFirstAndIgnoresCase) {
    // Aaron is first by name but not obtained, so it goes last. Alpha precedes Beta although a
    // plain byte comparison would put the capital B first. The three equal names fall back to the
    // id, where case does count: B1, a1, b2.
    const std::vector<UnitCollectionSortService::Item> source = {
        Item("z", "Aaron", false),
        Item("y", "Beta", true),
        Item("x", "alpha", true),
        Item("b2", "same", true),
        Item("a1", "same", true),
        Item("B1", "same", true),
        nullptr,
    };
    EXPECT_EQ(
        Ids(UnitCollectionSortService::Query(source, UnitCollectionFilterMode::All, UnitCollectionSortMode::Name)),
        (std::vector<std::string>{"x", "y", "B1", "a1", "b2", "z"}));
}

TEST(UnitCollectionSortService, EachModeHasItsKeyThenTheFixedTieBreaks) {
    // The unobtained hero leads in level and power and shares the top rarity, yet must come last
    // in every mode. Ties are built in as well: legend-low and epic-weak share level 1, legend-low
    // and basic-high share power 50, and in both cases the higher rarity goes first.
    const std::vector<UnitCollectionSortService::Item> source = {
        Item("rare-strong", "r", true, UnitRarity::Rare, 3, 900),
        Item("epic-weak", "e", true, UnitRarity::Epic, 1, 100),
        Item("legend-low", "l", true, UnitRarity::Legendary, 1, 50),
        Item("basic-high", "b", true, UnitRarity::Basic, 9, 50),
        Item("missing", "m", false, UnitRarity::Legendary, 20, 5000),
    };
    const auto order = [&](UnitCollectionSortMode mode) {
        return Ids(UnitCollectionSortService::Query(source, UnitCollectionFilterMode::All, mode));
    };
    EXPECT_EQ(order(UnitCollectionSortMode::Rarity),
              (std::vector<std::string>{"legend-low", "epic-weak", "rare-strong", "basic-high", "missing"}));
    EXPECT_EQ(order(UnitCollectionSortMode::Level),
              (std::vector<std::string>{"basic-high", "rare-strong", "legend-low", "epic-weak", "missing"}));
    EXPECT_EQ(order(UnitCollectionSortMode::Power),
              (std::vector<std::string>{"rare-strong", "epic-weak", "legend-low", "basic-high", "missing"}));
    // Obtained heroes lead in the other modes too, so sorting by that status adds nothing and
    // leaves the rarity order.
    EXPECT_EQ(order(UnitCollectionSortMode::ObtainStatus), order(UnitCollectionSortMode::Rarity));
    // A value outside the enumeration also falls back to the rarity order.
    EXPECT_EQ(order(static_cast<UnitCollectionSortMode>(42)), order(UnitCollectionSortMode::Rarity));
    // A null source counts as an empty collection.
    EXPECT_TRUE(
        UnitCollectionSortService::Query(nullptr, UnitCollectionFilterMode::All, UnitCollectionSortMode::Name).empty());
}

TEST(UnitCollectionSortService, Filters) {
    // The heroes differ in role, rarity and upgrade flag, so each filter has its own heroes to
    // find. Special takes the defense and summon roles and leaves attack and control out; its
    // result is in name order, although s stands before d here.
    const std::vector<UnitCollectionSortService::Item> source = {
        Item("a", "a", true, UnitRarity::Rare, 1, 1, UnitRole::Attack),
        Item("s", "s", true, UnitRarity::Rare, 1, 1, UnitRole::Summon, true),
        Item("d", "d", true, UnitRarity::Legendary, 1, 1, UnitRole::Defense),
        Item("c", "c", true, UnitRarity::Rare, 1, 1, UnitRole::Control),
    };
    const auto filtered = [&](UnitCollectionFilterMode filter) {
        return Ids(UnitCollectionSortService::Query(source, filter, UnitCollectionSortMode::Name));
    };
    EXPECT_EQ(filtered(UnitCollectionFilterMode::Special), (std::vector<std::string>{"d", "s"}));
    EXPECT_EQ(filtered(UnitCollectionFilterMode::Legendary), std::vector<std::string>{"d"});
    EXPECT_EQ(filtered(UnitCollectionFilterMode::Upgradeable), std::vector<std::string>{"s"});
    EXPECT_EQ(filtered(UnitCollectionFilterMode::Control), std::vector<std::string>{"c"});
    EXPECT_EQ(filtered(UnitCollectionFilterMode::All).size(), 4u);
    // A null item matches nothing, not even the filter that lets everything through, which is why
    // nulls vanish from queries.
    EXPECT_FALSE(UnitCollectionSortService::Matches(nullptr, UnitCollectionFilterMode::All));
    // Ranks count up from the lowest rarity, while the rarity sort lists the highest first.
    EXPECT_EQ(UnitCollectionSortService::RarityRank(UnitRarity::Basic), 0);
    EXPECT_EQ(UnitCollectionSortService::RarityRank(UnitRarity::Common), 1);
}

TEST(UnitCollectionQueryItem, FromTheProfile) {
    const auto flare = Def("flare", "Flare", UnitRarity::Rare, UnitRole::Attack, 33.5f);
    // Without a profile the hero is unobtained at level 1 and cannot be upgraded, and the
    // definition's attack stands in for its power.
    const auto none = UnitCollectionQueryItem::FromProfile(flare, nullptr);
    EXPECT_EQ(none->Level(), 1);
    EXPECT_FALSE(none->IsObtained());
    EXPECT_EQ(none->Power(), 33.5f);
    EXPECT_FALSE(none->CanUpgrade());

    PlayerProfile profile;
    profile.Units = {UnitProgressionEntry{"flare", 7, 0, 0, false}};
    profile.UnlockedUnits = {"flare"};
    // The callbacks receive the hero's stored progress entry, so level 7 gives a power of 7 x 100
    // = 700, and 7 < 20 allows the upgrade.
    const auto item = UnitCollectionQueryItem::FromProfile(
        flare, &profile, [](const UnitDefinition&, const UnitProgressionEntry& e) { return e.Level * 100.0f; },
        [](const UnitDefinition&, const UnitProgressionEntry& e) { return e.Level < 20; });
    EXPECT_EQ(item->Level(), 7);
    EXPECT_TRUE(item->IsObtained());
    EXPECT_EQ(item->Power(), 700.0f);
    EXPECT_TRUE(item->CanUpgrade());
    EXPECT_EQ(item->Name(), "Flare");

    // Levels below 1 are raised to 1, for zero as well as for negative values.
    EXPECT_EQ(UnitCollectionQueryItem(flare, true, -3, 0, false).Level(), 1);
    EXPECT_EQ(UnitCollectionQueryItem(flare, true, 0, 0, false).Level(), 1);
    EXPECT_THROW(UnitCollectionQueryItem(nullptr, true, 1, 0, false), Pelloran::Platform::ArgumentNullError);
    EXPECT_THROW(UnitCollectionQueryItem::FromProfile(nullptr, &profile), Pelloran::Platform::ArgumentNullError);
}
