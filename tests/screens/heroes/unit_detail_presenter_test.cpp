// A hero's detail model from its definition and the profile: the progression entry, the nodes (at most
// five, with their costs and unlock state), the owned shards, the critical defaults and the passive texts.
#include "screens/heroes/unit_detail_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/unit_progression_service.h"
#include "core/units/constellation_definition.h"
#include "core/units/unit_definition.h"
#include "tests/support/battle_rules.h"

namespace Pelloran::Screens::Heroes {
namespace {

using Core::Units::ConstellationNodeDefinition;
using Core::Units::UnitDefinition;
using Core::Units::UnitMergeKind;
using Core::Units::UnitPassiveKind;
using Core::Units::UnitRole;
using Slots = std::vector<std::optional<ConstellationNodeDefinition>>;

// Feeds the presenter small hand-made heroes and an in-memory profile, and checks the model it
// returns field by field. Hero and Numbered make the definitions, while the fixture holds the
// player service, the progression service and a presenter without battle rules. Tests write to the
// profile first and then call Build, which reads the profile's state at that moment. Two tests at
// the end need no fixture: one asks for passive names, the other builds a model with no services
// at all.
std::shared_ptr<UnitDefinition> Hero(const std::string& id, Slots nodes = {}) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(id, "Hero " + id, 100, 1.0f, Core::Units::UnitRarity::Epic, nullptr);
    // The passive texts expected further down rest on both values: they open with 控制型 for this
    // role, or quote this description word for word.
    hero->ConfigurePresentation(UnitRole::Control, "自身描述。");
    hero->Constellation().Configure(std::move(nodes));
    return hero;
}

// Id, name, text and cost all carry the position, so a swapped or shifted node shows up in a
// comparison. A count of 3 gives n1 to n3 with costs 10, 20 and 30; a count of 0 gives an empty
// list.
Slots Numbered(int32_t count) {
    Slots nodes;
    for (int32_t i = 1; i <= count; ++i)
        nodes.emplace_back(ConstellationNodeDefinition("n" + std::to_string(i), "星" + std::to_string(i),
                                                       "效果" + std::to_string(i), 10 * i));
    return nodes;
}

struct UnitDetailPresenterTest : testing::Test {
    UnitDetailPresenterTest() {
        // Whatever the service put in the profile when it was built is removed, so a test starts
        // with no progression entries and no shards.
        players->Profile().Units.clear();
        players->Profile().Inventory.clear();
    }
    UnitDetailViewModel Build(const std::shared_ptr<UnitDefinition>& hero) { return presenter.Build(hero); }

    // The order of these members matters, as they are initialised from top to bottom: the service
    // takes the hero list, the progression service takes the player service, and the presenter
    // takes both. Moving one up would hand on something not yet built.
    Core::Profile::UnitDefinitionList heroes{Hero("vale", Numbered(5))};
    std::unique_ptr<Core::Profile::PlayerService> players = std::make_unique<Core::Profile::PlayerService>(
        std::make_shared<Core::Profile::MemoryPlayerRepository>(), heroes, "p1");
    Core::Profile::UnitProgressionService progression{players.get()};
    // The null rules make this presenter use the default critical values.
    UnitDetailPresenter presenter{players.get(), &progression, nullptr};
};

TEST_F(UnitDetailPresenterTest, KeepsAtMostFiveNodesInTheDefinitionsOrder) {
    struct Case {
        int32_t defined;
        int32_t shown;
    };
    // Seven nodes are cut to five, five is the limit itself, three are not padded out, and none
    // gives an empty list.
    for (const Case c : {Case{7, 5}, Case{5, 5}, Case{3, 3}, Case{0, 0}}) {
        const UnitDetailViewModel model = Build(Hero("vale", Numbered(c.defined)));
        // An assertion that stops the test, because the loop below indexes up to the expected
        // count.
        ASSERT_EQ(static_cast<int32_t>(model.Constellations.size()), c.shown) << c.defined;
        for (int32_t i = 0; i < c.shown; ++i) {
            const auto& node = model.Constellations[static_cast<size_t>(i)];
            EXPECT_EQ(node.Id, "n" + std::to_string(i + 1));
            EXPECT_EQ(node.Name, "星" + std::to_string(i + 1));
            EXPECT_EQ(node.Description, "效果" + std::to_string(i + 1));
            // The cost is optional, and an absent one compares unequal to a number, so this also
            // proves that it is set.
            EXPECT_EQ(node.ShardCost, 10 * (i + 1));
        }
    }
}

TEST_F(UnitDetailPresenterTest, NeverUpgradedHeroStartsFreshWithEveryNodeLocked) {
    // The fixture left no entry for this hero, so the level of 1 and the rank of 0 are the
    // presenter's own starting values.
    const UnitDetailViewModel model = Build(Hero("vale", Numbered(5)));
    EXPECT_EQ(model.Progression.UnitId, "vale");
    EXPECT_EQ(model.Progression.Level, 1);
    EXPECT_EQ(model.Progression.Constellation, 0);
    for (const auto& node : model.Constellations) EXPECT_FALSE(node.Unlocked) << node.Id;
    // The upgrade preview is filled too when the services are there; without them its UnitId stays
    // empty, as the last test shows.
    EXPECT_EQ(model.Upgrade.UnitId, "vale");
}

TEST_F(UnitDetailPresenterTest, TheProfilesEntryUnlocksTheFirstRanksAndItsShardsAreCounted) {
    // The other hero stands first and has a higher level and rank, so taking the first entry
    // instead of matching the id would give level 9 and five open ranks.
    players->Profile().Units.push_back({.UnitId = "other", .Level = 9, .Constellation = 5});
    players->Profile().Units.push_back({.UnitId = "vale", .Level = 4, .Constellation = 2});
    // Shards are stored under "unit_shard:" plus the hero's id. This hero has two entries, and the
    // first one counts: 33, neither 90 nor the sum of 123.
    players->Profile().Inventory = {{"unit_shard:other", 70}, {"unit_shard:vale", 33}, {"unit_shard:vale", 90}};
    const UnitDetailViewModel model = Build(Hero("vale", Numbered(5)));
    EXPECT_EQ(model.Progression.Level, 4);
    std::vector<bool> unlocked;
    for (const auto& node : model.Constellations) unlocked.push_back(node.Unlocked);
    // Rank 2 opens the nodes at positions 0 and 1.
    EXPECT_EQ(unlocked, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(model.Shards, 33);

    // With no entry of its own the hero has 0 shards; the 70 of the other hero are not taken.
    players->Profile().Inventory = {{"unit_shard:other", 70}};
    EXPECT_EQ(Build(Hero("vale", Numbered(5))).Shards, 0);
}

TEST_F(UnitDetailPresenterTest, GapsAndBlankFieldsTakeTheStandInTextsAndACostBelowOneIsAbsent) {
    const UnitDetailViewModel model = Build(Hero("vale", Slots{
                                                             ConstellationNodeDefinition("", "", "", 0),
                                                             std::nullopt,
                                                             ConstellationNodeDefinition("n3", "三", "", -4),
                                                             ConstellationNodeDefinition("n4", "", "四", 1),
                                                         }));
    // The empty slot keeps its place as a node, so four slots give four nodes and the later ones
    // are not renumbered.
    ASSERT_EQ(model.Constellations.size(), 4u);
    const std::string pending = "效果資料將由正式星命定義接入；目前保留既有解鎖進度。";
    struct Row {
        std::string id, name, description;
        std::optional<int32_t> cost;
    };
    // Missing parts are filled one by one. The empty slot and the blank node both take an id and a
    // name from their position, counted from 1, while n4 lacks a name alone and keeps its id and
    // description. Costs of 0 and -4 become absent, and 1 is the lowest that stays.
    const std::vector<Row> expected = {
        {"legacy-1", "第 1 星命", pending, std::nullopt},
        {"legacy-2", "第 2 星命", pending, std::nullopt},
        {"n3", "三", pending, std::nullopt},
        {"n4", "第 4 星命", "四", 1},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(model.Constellations[i].Id, expected[i].id) << i;
        EXPECT_EQ(model.Constellations[i].Name, expected[i].name) << i;
        EXPECT_EQ(model.Constellations[i].Description, expected[i].description) << i;
        EXPECT_EQ(model.Constellations[i].ShardCost, expected[i].cost) << i;
    }
}

TEST_F(UnitDetailPresenterTest, CriticalValuesComeFromTheRulesOrTheDefaultsWithoutThem) {
    EXPECT_FLOAT_EQ(Build(Hero("vale")).CritRate, 0.04f);
    EXPECT_FLOAT_EQ(Build(Hero("vale")).CritDamage, 1.5f);
    // A second presenter is needed because the fixture's has no rules. The two values differ from
    // the defaults of 0.04 and 1.5, so falling back to those would fail.
    const UnitDetailPresenter ruled{players.get(), &progression,
                                    Testing::DefaultRules({{"baseCritRate", 0.125}, {"baseCritDamage", 2.25}})};
    EXPECT_FLOAT_EQ(ruled.Build(Hero("vale")).CritRate, 0.125f);
    EXPECT_FLOAT_EQ(ruled.Build(Hero("vale")).CritDamage, 2.25f);
}

TEST_F(UnitDetailPresenterTest, PassiveTextsFollowTheMechanicThenTheMergeKindThenThePassive) {
    struct Case {
        const char* what;
        UnitPassiveKind passive;
        float magnitude, duration;
        UnitMergeKind merge;
        bool mechanic;
        const char* name;
        const char* description;
    };
    // In the first row all three sources compete and the mechanic wins; the second drops the
    // mechanic, so the merge kind decides; the rest use the standard merge and fall through to the
    // passive. A magnitude or duration of 0 leaves its part out of the text, and numbers print
    // without trailing zeros: 3 as "3", 0.75 as "0.75". The lunar mark quotes the hero's own
    // description despite having both numbers.
    const Case cases[] = {
        {"mechanic wins", UnitPassiveKind::Burn, 2, 3, UnitMergeKind::Equalizer, true, "秘技", "秘技說明。"},
        {"equalizer", UnitPassiveKind::Burn, 2, 3, UnitMergeKind::Equalizer, false, "同等合成", "自身描述。"},
        {"burn, duration only", UnitPassiveKind::Burn, 0, 2.5f, UnitMergeKind::Standard, false, "燃燒",
         "控制型星核被動。，持續 2.5 秒"},
        {"both parts", UnitPassiveKind::Chill, 0.75f, 3, UnitMergeKind::Standard, false, "霜寒",
         "控制型星核被動。 強度 0.75，持續 3 秒"},
        {"no numbers", UnitPassiveKind::ArmorBreak, 0, 0, UnitMergeKind::Standard, false, "ArmorBreak",
         "控制型星核被動。"},
        {"lunar mark", UnitPassiveKind::LunarMark, 0.2f, 4, UnitMergeKind::Standard, false, "月加成", "自身描述。"},
        {"plain attack", UnitPassiveKind::None, 0, 0, UnitMergeKind::Standard, false, "基礎攻擊",
         "依照角色戰鬥定位進行攻擊。"},
    };
    for (const Case& c : cases) {
        auto hero = Hero("vale");
        hero->ConfigurePassive(c.passive, c.magnitude, c.duration);
        hero->ConfigureMergeKind(c.merge);
        // The mechanic is left unconfigured in the other rows, since having one would override the
        // name and text they test.
        if (c.mechanic) hero->ConfigureMechanic(Core::Units::UnitMechanicKind::Scorch, "秘技", "秘技說明。", 1);
        const UnitDetailViewModel model = Build(hero);
        EXPECT_EQ(model.PassiveName, c.name) << c.what;
        EXPECT_EQ(model.PassiveDescription, c.description) << c.what;
    }
}

TEST(UnitDetailPresenter, PassiveNamesByKind) {
    struct Case {
        UnitPassiveKind kind;
        const char* name;
    };
    // The last three kinds have no translated name and come back as the spelling of their
    // enumerator.
    const Case cases[] = {
        {UnitPassiveKind::None, "基礎攻擊"},
        {UnitPassiveKind::Burn, "燃燒"},
        {UnitPassiveKind::Chill, "霜寒"},
        {UnitPassiveKind::DamageAura, "增傷共鳴"},
        {UnitPassiveKind::ReversePath, "逆流斬擊"},
        {UnitPassiveKind::LunarMark, "月加成"},
        {UnitPassiveKind::WarAura, "猛攻軍勢"},
        {UnitPassiveKind::MagicCorrosion, "魔蝕侵蝕"},
        {UnitPassiveKind::ArmorBreak, "ArmorBreak"},
        {UnitPassiveKind::TimeAcceleration, "TimeAcceleration"},
        {UnitPassiveKind::RuzezireBlaze, "RuzezireBlaze"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitDetailPresenter::PassiveName(c.kind), c.name);
}

TEST(UnitDetailPresenter, WithoutServicesTheModelStillCarriesTheHero) {
    // All three pointers may be null: the nodes then come from the definition alone, and the
    // progression entry is a fresh one that still carries the hero's id.
    const UnitDetailPresenter bare{nullptr, nullptr, nullptr};
    const UnitDetailViewModel model = bare.Build(Hero("vale", Numbered(2)));
    ASSERT_NE(model.Definition, nullptr);
    EXPECT_EQ(model.Progression.UnitId, "vale");
    EXPECT_EQ(model.Constellations.size(), 2u);
    EXPECT_TRUE(model.Upgrade.UnitId.empty());
    EXPECT_EQ(model.Shards, 0);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
