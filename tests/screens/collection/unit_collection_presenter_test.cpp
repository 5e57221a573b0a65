// The collection's list: each hero's fields from the profile, the presentation power, the filters
// and the ordering, and the screen's filter and sort values as the sort service reads them.
#include "screens/collection/unit_collection_presenter.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/player_profile_json.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/unit_progression_service.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/errors.h"

namespace Pelloran::Screens::Collection {
namespace {

using Core::Profile::InventoryEntry;
using Core::Profile::PlayerProfile;
using Core::Profile::UnitProgressionEntry;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;
using Core::Units::UnitRole;
using Ids = std::vector<std::string>;

// The hint texts are compared literally. A legendary hero expects the first one; an epic hero and
// a null definition both expect the second.
constexpr const char* LegendaryHint = "傳奇召喚、活動或碎片合成取得";
constexpr const char* StarCoreHint = "星核召喚、活動或碎片合成取得";

// Apart from the id, name, rarity, role and attack given here, the heroes are configured alike.
// With the default attack of 100, two heroes at the same level and rank have equal power, so the
// ordering tests can rely on ties.
std::shared_ptr<UnitDefinition> Hero(const std::string& id, const std::string& name, UnitRarity rarity, UnitRole role,
                                     float attack = 100) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(id, name, attack, 1.0f, rarity, nullptr);
    hero->ConfigurePresentation(role, "");
    return hero;
}

// Expected powers go through the same progression rules as the game, so these tests pin what the
// presenter adds (the rank bonus and the clamps) and not the attack curve itself. The result stays
// a double until a test narrows it for comparison.
double AttackAt(const UnitDefinition& hero, int32_t level) {
    return Core::Units::UnitPermanentProgressionRules::ResolveAttack(&hero, level);
}

// Brine is the one hero given constellation nodes, with costs 10, 20, 50, no node and 0 at indices
// 0 to 4. The shard tests work on it for that reason.
Core::Profile::UnitDefinitionList SevenHeroes() {
    auto brine = Hero("brine", "Brine", UnitRarity::Epic, UnitRole::Support);
    // Ranks 3 and 4 have no cost: an empty slot and a free node.
    brine->Constellation().Configure(std::vector<std::optional<Core::Units::ConstellationNodeDefinition>>{
        Core::Units::ConstellationNodeDefinition("n1", "一", "", 10),
        Core::Units::ConstellationNodeDefinition("n2", "二", "", 20),
        Core::Units::ConstellationNodeDefinition("n3", "三", "", 50),
        std::nullopt,
        Core::Units::ConstellationNodeDefinition("n5", "五", "", 0),
    });
    // The position matters: a test reads Gale's definition as units[6]. A new hero belongs at the
    // end, or that index has to change with it.
    return {
        Hero("ares", "Ares", UnitRarity::Legendary, UnitRole::Attack),
        brine,
        Hero("cinder", "Cinder", UnitRarity::Rare, UnitRole::Control),
        Hero("dune", "Dune", UnitRarity::Common, UnitRole::Summon),
        Hero("ember", "Ember", UnitRarity::Basic, UnitRole::Defense),
        Hero("fable", "Fable", UnitRarity::Epic, UnitRole::Attack),
        Hero("gale", "Gale", UnitRarity::Legendary, UnitRole::Control),
    };
}

// Seven heroes of every rarity and role, all owned at level 1 with gold and shards to spare; the
// first five form the active team.
struct PresenterTest : testing::Test {
    // The body runs after the member initializers below, so the player service already exists
    // here. Plenty of gold and 999 shards per hero mean that a hero which cannot upgrade is held
    // back by what the test itself changed.
    PresenterTest() {
        Profile().Currencies.Gold = 1000000;
        for (const auto& hero : units) Profile().Inventory.push_back({"unit_shard:" + hero->Id(), 999});
        // Only the preset whose id matches the active one gets the five heroes. IsEquipped is then
        // expected for Ares and not for Fable or Gale.
        for (Core::Profile::TeamPreset& preset : Profile().Teams)
            if (preset.PresetId == Profile().ActiveTeamPresetId)
                preset.UnitIds = {"ares", "brine", "cinder", "dune", "ember"};
    }

    // This is the service's live profile, not a copy, so a change made through it shows in the
    // presenter's next query.
    PlayerProfile& Profile() { return players->Profile(); }
    // Finds the hero's progression row or appends one with default values, so repeated calls for
    // one id reach the same row. The reference points into the vector: adding a row for another
    // hero may reallocate it, so use the reference at once and don't keep it.
    UnitProgressionEntry& Entry(const std::string& id) {
        for (UnitProgressionEntry& entry : Profile().Units)
            if (entry.UnitId == id) return entry;
        Profile().Units.push_back({.UnitId = id});
        return Profile().Units.back();
    }
    // The old stack is erased first, so the amount replaces the fixture's 999 instead of standing
    // beside it. An empty optional leaves no shard item at all, which is a different input from an
    // item with amount 0.
    void SetShards(const std::string& id, std::optional<int32_t> amount) {
        auto& inventory = Profile().Inventory;
        std::erase_if(inventory, [&](const InventoryEntry& item) { return item.ItemId == "unit_shard:" + id; });
        if (amount) inventory.push_back({"unit_shard:" + id, *amount});
    }
    // Removes both traces of ownership, the unlocked id and the progression row, so the hero looks
    // as if it had never been obtained. Its shards stay in the inventory.
    void Disown(const std::string& id) {
        std::erase(Profile().UnlockedUnits, id);
        std::erase_if(Profile().Units, [&](const UnitProgressionEntry& entry) { return entry.UnitId == id; });
    }
    static Ids IdsOf(const UnitCollectionItems& items) {
        Ids ids;
        for (const auto& item : items) ids.push_back(item->UnitId());
        return ids;
    }
    // Runs a fresh query on each call, so an item fetched before a profile change has to be
    // fetched again to see it. The All filter keeps locked and maxed heroes in reach, and null
    // means that the id is not listed.
    std::shared_ptr<UnitCollectionItemViewModel> Item(const std::string& id) {
        for (const auto& item : presenter.Query(UnitCollectionFilter::All, UnitCollectionSort::Rarity))
            if (item->UnitId() == id) return item;
        return nullptr;
    }

    // Whatever the new service unlocked by itself is cleared first, so the owned heroes are
    // exactly the given list with no id twice.
    static std::unique_ptr<Core::Profile::PlayerService> Owning(const Core::Profile::UnitDefinitionList& heroes) {
        auto players = std::make_unique<Core::Profile::PlayerService>(
            std::make_shared<Core::Profile::MemoryPlayerRepository>(), heroes, "p1");
        players->Profile().UnlockedUnits.clear();
        for (const auto& hero : heroes) players->Profile().UnlockedUnits.push_back(hero->Id());
        return players;
    }

    // Members are initialized in the order they are declared, and each one below uses those above
    // it: the players need the units, and the services and the presenter need the players. Moving
    // a line up would hand over a pointer or list that is not ready yet.
    Core::Profile::UnitDefinitionList units = SevenHeroes();
    std::unique_ptr<Core::Profile::PlayerService> players = Owning(units);
    Core::Profile::TeamPresetService teams{players.get(), &units};
    Core::Profile::UnitProgressionService progression{players.get()};
    UnitCollectionPresenter presenter{players.get(), &teams, units, &progression};
};

// The player and progression services are required and their absence is refused in the
// constructor. The preset service is optional.
TEST_F(PresenterTest, NeedsThePlayerAndTheProgression) {
    EXPECT_THROW(UnitCollectionPresenter(nullptr, &teams, units, &progression), Platform::ArgumentNullError);
    EXPECT_THROW(UnitCollectionPresenter(players.get(), &teams, units, nullptr), Platform::ArgumentNullError);
    // Without the preset service nothing is in the team.
    const UnitCollectionPresenter teamless(players.get(), nullptr, units, &progression);
    for (const auto& item : teamless.Query(UnitCollectionFilter::All, UnitCollectionSort::Rarity))
        EXPECT_FALSE(item->IsEquipped) << item->UnitId();
}

TEST_F(PresenterTest, AHeroNeverUnlockedIsLockedAtLevelOneWithItsObtainHint) {
    Disown("gale");
    const auto gale = Item("gale");
    ASSERT_TRUE(gale);
    EXPECT_EQ(gale->Level, 1);
    EXPECT_EQ(gale->Constellation, 0);
    EXPECT_FALSE(gale->IsOwned);
    EXPECT_TRUE(gale->IsLocked);
    EXPECT_FALSE(gale->CanUpgrade);
    EXPECT_FALSE(gale->IsShardReady);
    EXPECT_FALSE(gale->IsMaxLevel);
    EXPECT_FALSE(gale->IsEquipped);
    // With no progression row the power is the plain level 1 attack, with no rank bonus.
    EXPECT_FLOAT_EQ(gale->Power, static_cast<float>(AttackAt(*units[6], 1)));
    EXPECT_EQ(gale->ObtainHint, LegendaryHint);
    // A locked hero still shows the shards held for it. Its 999 shards do not make it shard ready,
    // because readiness also needs ownership.
    EXPECT_EQ(gale->Shards, 999);
    EXPECT_EQ(Item("brine")->ObtainHint, StarCoreHint);
}

TEST_F(PresenterTest, OwnedFieldsComeFromTheEntryTheShardsAndTheUpgradePreview) {
    // The first call may append the row; the second finds the same one, so level 7 is kept when
    // the rank is set.
    Entry("ares").Level = 7;
    Entry("ares").Constellation = 1;
    const auto ares = Item("ares");
    EXPECT_TRUE(ares->IsOwned);
    EXPECT_FALSE(ares->IsLocked);
    EXPECT_TRUE(ares->IsEquipped);
    EXPECT_EQ(ares->Level, 7);
    EXPECT_EQ(ares->Constellation, 1);
    EXPECT_EQ(ares->MaxLevel, Core::Units::UnitPermanentProgressionRules::MaximumLevel);
    EXPECT_EQ(ares->UpgradeGoldCost, players->UnitUpgradeCost("ares"));
    // Comparing with the service's own cost would also pass if both were zero, so the cost must be
    // positive as well.
    EXPECT_GT(ares->UpgradeGoldCost, 0);
    EXPECT_TRUE(ares->CanUpgrade);
    EXPECT_FALSE(ares->IsMaxLevel);
    // Fable and Gale sit outside the first five.
    EXPECT_FALSE(Item("fable")->IsEquipped);

    // Gold is still 1000000 here, so the level cap alone turns CanUpgrade off.
    Entry("ares").Level = Core::Units::UnitPermanentProgressionRules::MaximumLevel;
    EXPECT_TRUE(Item("ares")->IsMaxLevel);
    EXPECT_FALSE(Item("ares")->CanUpgrade);

    // Every query reads the profile anew, and none changes it.
    Profile().Currencies.Gold = 0;
    // The snapshot is taken after the gold is set to 0, so a difference in the second text could
    // only come from the query in between.
    const std::string before = Core::Profile::PlayerProfileJson::Serialize(Profile(), false);
    EXPECT_FALSE(Item("brine")->CanUpgrade);
    EXPECT_EQ(Core::Profile::PlayerProfileJson::Serialize(Profile(), false), before);
}

TEST_F(PresenterTest, ShardsRequiredIsTheNextNodesCostAndReadyNeedsTheShards) {
    // The rank counts the nodes already taken, which makes it the index of the next one. At rank 2
    // the next node is index 2, n3, which costs 50.
    struct Case {
        int32_t rank;
        std::optional<int32_t> shards;
        bool owned;
        std::optional<int32_t> required;
        bool ready;
    };
    // Having exactly the cost is enough: 50 shards are ready for a cost of 50, and 40 are not.
    // Rank 5 lies past the last of the five nodes and rank -1 before the first, so neither has a
    // cost to show.
    const Case cases[] = {
        {2, 40, true, 50, false},
        {2, 50, true, 50, true},
        {2, 90, false, 50, false},           // not owned
        {2, std::nullopt, true, 50, false},  // no shard item
        {3, 999, true, std::nullopt, false}, // an empty slot
        {4, 999, true, std::nullopt, false}, // a node that costs nothing
        {5, 999, true, std::nullopt, false}, // complete
        {-1, 999, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        Entry("brine").Constellation = c.rank;
        SetShards("brine", c.shards);
        // The profile carries over from case to case. The third case takes Brine's unlock away and
        // the fourth must restore it; the search keeps the other owned cases from adding the id
        // twice.
        if (c.owned) {
            if (std::find(Profile().UnlockedUnits.begin(), Profile().UnlockedUnits.end(), "brine") ==
                Profile().UnlockedUnits.end())
                Profile().UnlockedUnits.push_back("brine");
        } else {
            // Only the unlock goes; the progression row with its rank stays. The cost of 50 is
            // therefore still shown, yet 90 shards are not ready: a row alone does not make a hero
            // owned.
            std::erase(Profile().UnlockedUnits, "brine");
        }
        const auto brine = Item("brine");
        EXPECT_EQ(brine->ShardsRequired, c.required) << c.rank << " " << c.shards.value_or(-1);
        EXPECT_EQ(brine->IsShardReady, c.ready) << c.rank << " " << c.shards.value_or(-1);
        EXPECT_EQ(brine->Shards, c.shards.value_or(0));
    }
}

// The power is the attack at the hero's level times 1 + 0.08 per rank: rank 3 gives 1.24 and rank
// 5 gives 1.4.
TEST(UnitCollectionPresenterPower, GrowsWithLevelAndEightPercentARank) {
    const auto hero = Hero("ares", "Ares", UnitRarity::Legendary, UnitRole::Attack, 100);
    struct Case {
        std::optional<UnitProgressionEntry> entry;
        double expected;
    };
    // Levels below 1 count as level 1 and negative ranks as rank 0. Without the second clamp, rank
    // -2 would scale the power by 0.84 instead of leaving the level 1 attack as it is.
    const Case cases[] = {
        {std::nullopt, AttackAt(*hero, 1)},
        {UnitProgressionEntry{.UnitId = "ares", .Level = 10, .Constellation = 3}, 1.24 * AttackAt(*hero, 10)},
        {UnitProgressionEntry{.UnitId = "ares", .Level = 1, .Constellation = 5}, 1.4 * AttackAt(*hero, 1)},
        {UnitProgressionEntry{.UnitId = "ares", .Level = 0, .Constellation = -2}, AttackAt(*hero, 1)},
        {UnitProgressionEntry{.UnitId = "ares", .Level = -4, .Constellation = 0}, AttackAt(*hero, 1)},
    };
    for (const Case& c : cases) {
        // A null entry stands for a hero without a progression row, which is how the first case is
        // passed on. The -99 in the message below marks that same case.
        const float power =
            UnitCollectionPresenter::CalculatePresentationPower(hero.get(), c.entry ? &*c.entry : nullptr);
        EXPECT_FLOAT_EQ(power, static_cast<float>(c.expected)) << (c.entry ? c.entry->Level : -99);
    }
    // The expected values above come from the same attack rules, so they would also match if the
    // level made no difference. This line makes sure that it does.
    EXPECT_GT(AttackAt(*hero, 10), AttackAt(*hero, 1));
    EXPECT_EQ(UnitCollectionPresenter::CalculatePresentationPower(nullptr, nullptr), 0.0f);

    // A power past the float range stays the largest float rather than infinity.
    const auto titan = Hero("titan", "Titan", UnitRarity::Legendary, UnitRole::Attack, 3.0e38f);
    // Rank 5 alone would bring 3.0e38 to 1.4 * 3.0e38 = 4.2e38, while the largest float is about
    // 3.4e38.
    const UnitProgressionEntry maxed{.UnitId = "titan", .Level = 20, .Constellation = 5};
    EXPECT_EQ(UnitCollectionPresenter::CalculatePresentationPower(titan.get(), &maxed),
              std::numeric_limits<float>::max());
}

TEST(UnitCollectionPresenterMapping, ScreenValuesPassThroughAndUnknownOnesFallBack) {
    using Core::Profile::UnitCollectionFilterMode;
    using Core::Profile::UnitCollectionSortMode;
    // The screen's and the service's filters share the numbers 0 to 6, so a new or reordered value
    // in one enum has to be matched in the other. The sorts below do the same with 0 to 4.
    for (int32_t v = 0; v <= 6; ++v)
        EXPECT_EQ(UnitCollectionPresenter::ToCoreFilter(static_cast<UnitCollectionFilter>(v)),
                  static_cast<UnitCollectionFilterMode>(v));
    // -1 and 7 sit just outside the known range on either side. An unknown filter shows everything
    // instead of an empty list.
    for (int32_t v : {-1, 7, 9, 1000})
        EXPECT_EQ(UnitCollectionPresenter::ToCoreFilter(static_cast<UnitCollectionFilter>(v)),
                  UnitCollectionFilterMode::All)
            << v;
    for (int32_t v = 0; v <= 4; ++v)
        EXPECT_EQ(UnitCollectionPresenter::ToCoreSort(static_cast<UnitCollectionSort>(v)),
                  static_cast<UnitCollectionSortMode>(v));
    for (int32_t v : {-3, 5, 7})
        EXPECT_EQ(UnitCollectionPresenter::ToCoreSort(static_cast<UnitCollectionSort>(v)),
                  UnitCollectionSortMode::Rarity)
            << v;
    EXPECT_EQ(UnitCollectionPresenter::ObtainHint(nullptr), StarCoreHint);
}

TEST_F(PresenterTest, FiltersKeepTheirRolesRarityOrUpgradeableHeroes) {
    // Two different reasons keep a hero out of Upgradeable: Cinder is at the level cap and Fable
    // is not owned. Both still pass the filters for their roles.
    Entry("cinder").Level = Core::Units::UnitPermanentProgressionRules::MaximumLevel;
    Disown("fable");
    // Fable is epic but comes last under All because owned heroes go first. Special takes the
    // roles without a filter of their own here, Summon (Dune) and Defense (Ember), and the unknown
    // value 9 acts as All.
    const std::pair<UnitCollectionFilter, Ids> cases[] = {
        {UnitCollectionFilter::All, {"ares", "gale", "brine", "cinder", "dune", "ember", "fable"}},
        {UnitCollectionFilter::Attack, {"ares", "fable"}},
        {UnitCollectionFilter::Support, {"brine"}},
        {UnitCollectionFilter::Control, {"gale", "cinder"}},
        {UnitCollectionFilter::Special, {"dune", "ember"}},
        {UnitCollectionFilter::Legendary, {"ares", "gale"}},
        {UnitCollectionFilter::Upgradeable, {"ares", "gale", "brine", "dune", "ember"}},
        {static_cast<UnitCollectionFilter>(9), {"ares", "gale", "brine", "cinder", "dune", "ember", "fable"}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(IdsOf(presenter.Query(filter, UnitCollectionSort::Rarity)), expected) << static_cast<int>(filter);
}

TEST_F(PresenterTest, OwnedHeroesComeFirstThenTheKeyThenTheFixedTieBreaks) {
    // Gale is not owned: whatever the key it goes after every owned hero.
    Disown("gale");
    Entry("dune").Level = 9;
    Entry("brine").Level = 5;
    Entry("cinder").Level = 5;
    // The rank multiplies Cinder's level 5 attack by 1 + 4 * 0.08 = 1.32, enough to pass Dune at
    // level 9 with rank 0.
    Entry("cinder").Constellation = 4; // cinder outpowers brine at the same level
    // Under Level, Brine and Cinder tie at 5 and the epic goes before the rare; Ares, Fable and
    // Ember tie at level 1 and follow their rarity too. ObtainStatus gives the same list as
    // Rarity, since ownership has already split the heroes.
    const std::pair<UnitCollectionSort, Ids> cases[] = {
        {UnitCollectionSort::Rarity, {"ares", "brine", "fable", "cinder", "dune", "ember", "gale"}},
        {UnitCollectionSort::ObtainStatus, {"ares", "brine", "fable", "cinder", "dune", "ember", "gale"}},
        {UnitCollectionSort::Level, {"dune", "brine", "cinder", "ares", "fable", "ember", "gale"}},
        {UnitCollectionSort::Power, {"cinder", "dune", "brine", "ares", "fable", "ember", "gale"}},
        {UnitCollectionSort::Name, {"ares", "brine", "cinder", "dune", "ember", "fable", "gale"}},
        {static_cast<UnitCollectionSort>(7), {"ares", "brine", "fable", "cinder", "dune", "ember", "gale"}},
    };
    for (const auto& [sort, expected] : cases)
        EXPECT_EQ(IdsOf(presenter.Query(UnitCollectionFilter::All, sort)), expected) << static_cast<int>(sort);
}

// Rarity, role and attack are equal, so only the name and id can decide. Comparing case would put
// "Banner" and "Same" before "apple", and sorting by id alone would start with mm-1, so neither
// shortcut gives the expected list.
TEST(UnitCollectionPresenterOrder, EqualHeroesSortByNameIgnoringCaseThenById) {
    Core::Profile::UnitDefinitionList units = {
        Hero("zz-b", "Banner", UnitRarity::Epic, UnitRole::Attack),
        Hero("yy-a", "apple", UnitRarity::Epic, UnitRole::Attack),
        Hero("mm-2", "Same", UnitRarity::Epic, UnitRole::Attack),
        Hero("mm-1", "Same", UnitRarity::Epic, UnitRole::Attack),
        Hero("xx-c", "cedar", UnitRarity::Epic, UnitRole::Attack),
    };
    Core::Profile::PlayerService players(std::make_shared<Core::Profile::MemoryPlayerRepository>(), units, "p1");
    Core::Profile::UnitProgressionService progression(&players);
    // A missing definition in the list is passed over.
    Core::Profile::UnitDefinitionList listed = units;
    // The null goes into a copy that only the presenter receives; the player service keeps the
    // full list. It sits in the middle, so the heroes behind it must still be listed.
    listed.insert(listed.begin() + 2, nullptr);
    const UnitCollectionPresenter presenter(&players, nullptr, listed, &progression);
    Ids ids;
    for (const auto& item : presenter.Query(UnitCollectionFilter::All, UnitCollectionSort::Rarity))
        ids.push_back(item->UnitId());
    EXPECT_EQ(ids, (Ids{"yy-a", "zz-b", "xx-c", "mm-1", "mm-2"}));
}

} // namespace
} // namespace Pelloran::Screens::Collection
