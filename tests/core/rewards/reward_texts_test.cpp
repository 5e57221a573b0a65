/*
 * Pins the player-facing wording of rewards and receipts, the hero name cache behind it, and the
 * opening window of the recharge campaign. Expected strings are compared whole, so spacing,
 * separators and punctuation are part of the contract. Names of heroes and modules are taken from
 * the roster and the catalogue, while the surrounding words are written out. The hero name cache
 * is static and shared between tests.
 */
#include <gtest/gtest.h>

#include "core/overclock/overclock_catalog.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_definition.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/units/legendary_roster.h"

using namespace Pelloran::Core::Rewards;
namespace Time = Pelloran::Platform::Time;

TEST(RewardDefinition, DisplayTexts) {
    const auto* legend = Pelloran::Core::Units::LegendaryRoster::Find("starfall");
    ASSERT_NE(legend, nullptr);
    const Pelloran::Core::Overclock::OverclockModuleDefinition* module = nullptr;
    // Keeps the last S-tier module whatever its category, so the label expected for it below does
    // not depend on which kind comes last.
    for (const auto& candidate : Pelloran::Core::Overclock::OverclockCatalog::All())
        if (candidate.Tier == Pelloran::Core::Overclock::OverclockTier::S) module = &candidate;
    ASSERT_NE(module, nullptr);
    struct Case {
        RewardDefinition reward;
        std::string text;
    };
    // Only gold and diamonds group their digits: 12500 becomes 12,500, but 10000 tickets stay
    // 10000. Blank or unknown targets fall back to a generic word, and a type outside the enum
    // reads like an item.
    const std::vector<Case> cases = {
        {{RewardType::Gold, 12500}, "12,500 金幣"},
        {{RewardType::Diamond, 1000000}, "1,000,000 鑽石"},
        {{RewardType::Diamond, 80}, "80 鑽石"},
        {{RewardType::GachaTicket, 10000}, "星核召喚券 ×10000"},
        {{RewardType::Unit, 1, "starfall"}, "英雄「" + legend->Name + "」"},
        {{RewardType::Unit, 1, ""}, "英雄「未知英雄」"},
        {{RewardType::UnitShard, 5, "starfall"}, legend->Name + " 碎片 ×5"},
        {{RewardType::UnitShardChoice, 3}, "自選碎片 ×3"},
        {{RewardType::Cosmetic, 1, "season-01-exclusive"}, "賽季專屬造型"},
        {{RewardType::Cosmetic, 1, "skin-a"}, "造型"},
        {{RewardType::ProfileFrame, 1, "season-01-frame"}, "賽季專屬頭像框"},
        {{RewardType::ProfileFrame, 1, "frame-a"}, "頭像框"},
        {{RewardType::BattlePassXP, 250}, "通行證經驗 ×250"},
        {{RewardType::Item, 1, "legendary_choice_token"}, "傳奇自選券 ×1"},
        {{RewardType::Item, 2, "legendary_shard"}, "傳奇自選碎片 ×2"},
        {{RewardType::Item, 3, "legendary_choice_fragment_box"}, "傳奇自選碎片箱 ×3"},
        {{RewardType::Item, 4, " "}, "道具 ×4"},
        {{RewardType::Item, 5, "potion"}, "道具 ×5"},
        {{RewardType::Item, 1, "s_amplifier_choice"}, "S 級超級增幅自選券 ×1"},
        {{RewardType::Item, 1, "random-amp-a"}, "A 級隨機超級增幅 ×1"},
        {{RewardType::Item, 2, module->Id}, "S 級超級增幅・" + module->Name + " ×2"},
        {{static_cast<RewardType>(42), 6, "odd"}, "道具 ×6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reward.DisplayText(), c.text) << c.text;
        // Empty and one-character ids are left out because the search would always hit: an empty
        // string is found at position 0, and a space already separates the name from the amount.
        if (c.reward.TargetId.size() > 1) {
            EXPECT_EQ(c.text.find(c.reward.TargetId), std::string::npos) << "no raw id in " << c.text;
        }
    }
}

TEST(RewardDefinition, OnlyResolvedHeroNamesAreCached) {
    // Cleared here and again after the last cache check, so that names cached by other tests do
    // not count and the planted "cached" entry does not leak into them.
    RewardDefinition::UnitNames.clear();
    EXPECT_EQ(RewardDefinition::ResolveUnitName("no-such-hero"), "未知英雄");
    EXPECT_EQ(RewardDefinition::UnitNames.count("no-such-hero"), 0u);
    EXPECT_EQ(RewardDefinition::ResolveUnitName(" "), "未知英雄");
    const std::string name = RewardDefinition::ResolveUnitName("starfall");
    EXPECT_EQ(name, Pelloran::Core::Units::LegendaryRoster::Find("starfall")->Name);
    EXPECT_EQ(RewardDefinition::UnitNames.at("starfall"), name);
    // Planting a false name proves that the cache is read before the roster.
    RewardDefinition::UnitNames["starfall"] = "cached";
    EXPECT_EQ(RewardDefinition::ResolveUnitName("starfall"), "cached");
    RewardDefinition::UnitNames.clear();
    EXPECT_EQ(RewardDefinition::ResolveUnit("../secret"), nullptr);
}

TEST(RewardReceiptFormatter, ReceiptTexts) {
    EXPECT_EQ(RewardReceiptFormatter::Format({}), "領取成功。");
    // Amounts of zero or less are dropped, and a list with nothing left gets the same plain
    // message as an empty one.
    const std::vector<RewardDefinition> zeros = {{RewardType::Gold, 0}, {RewardType::Item, -1, "x"}};
    EXPECT_EQ(RewardReceiptFormatter::Format(zeros), "領取成功。");
    const std::vector<RewardDefinition> ticket = {{RewardType::GachaTicket, 3}};
    EXPECT_EQ(RewardReceiptFormatter::Format(ticket), "本次獲得：\n• 星核召喚券 ×3");
    const std::vector<RewardDefinition> several = {
        {RewardType::Gold, 1500}, {RewardType::Diamond, 0}, {RewardType::Item, 2, "key"}};
    EXPECT_EQ(RewardReceiptFormatter::Format(several), "本次獲得：\n• 1,500 金幣\n• 道具 ×2");
}

TEST(RechargeCampaign, OpensForFiftyDaysFromTheNinthOfDecemberAtUtcPlusEight) {
    // Both bounds are midnight at UTC+8. The end is exclusive: 23 days of December plus 27 of
    // January make the fifty, and the window is shut at the end instant itself.
    const auto start = *Time::ParseRoundTrip("2026-12-08T16:00:00.0000000Z");
    const auto end = *Time::ParseRoundTrip("2027-01-28T00:00:00.0000000+08:00");
    EXPECT_EQ(RechargeCampaign::Start, start);
    EXPECT_EQ(RechargeCampaign::End, end);
    EXPECT_FALSE(RechargeCampaign::IsOpen(start - std::chrono::seconds(1)));
    EXPECT_TRUE(RechargeCampaign::IsOpen(start));
    EXPECT_TRUE(RechargeCampaign::IsOpen(end - std::chrono::seconds(1)));
    EXPECT_FALSE(RechargeCampaign::IsOpen(end));
}
