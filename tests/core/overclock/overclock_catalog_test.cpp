/*
 * Pins down the overclock module catalog: its size and order, exact id lookup, the Chinese texts,
 * the magnitudes behind them, the tier odds and the socket rules. The tests call OverclockCatalog
 * and TacticalGearRule directly and share no fixture, so none depends on another having run first.
 * Get turns an id into a module for the tests that compare texts and numbers. Out-of-range input
 * is expected to raise ArgumentOutOfRangeError carrying the name of the rejected parameter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"

using namespace Pelloran::Core::Overclock;
using Pelloran::Platform::ArgumentOutOfRangeError;

namespace {

// Throws on an unknown id because gtest's ASSERT macros cannot be used in a function that returns
// a value. The uncaught exception fails the calling test and names the id, where a null pointer
// would crash the run.
const OverclockModuleDefinition& Get(const char* id) {
    const OverclockModuleDefinition* module = OverclockCatalog::Find(id);
    if (module == nullptr) throw std::runtime_error(std::string("missing module ") + id);
    return *module;
}

} // namespace

TEST(OverclockCatalog, HoldsEveryModuleInBuildOrder) {
    const auto& all = OverclockCatalog::All();
    // ASSERT stops the test here, since the fixed indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(all.size(), 246u);
    EXPECT_EQ(all.front().Id, "oc-fury-c");
    EXPECT_EQ(all.back().Id, "oc-pendulum-s");
    // 17 tiered families and 6 S-only modules come before the manual block.
    EXPECT_EQ(all[74].Id, "oc-luck-c");
    // The manual block runs tier by tier, not family by family: luck, valor and bulwark in C, then
    // luck again in B. Its 12 entries fill indexes 74 to 85, so the next block starts at 86, and
    // 160 more entries from there give 246.
    EXPECT_EQ(all[75].Id, "oc-valor-c");
    EXPECT_EQ(all[76].Id, "oc-bulwark-c");
    EXPECT_EQ(all[77].Id, "oc-luck-b");
    EXPECT_EQ(all[86].Id, "oc-fork-c");

    std::set<std::string> ids;
    int manuals = 0;
    int tactical = 0;
    for (const auto& module : all) {
        // insert().second is false for a repeated id, so filling the set also proves that ids are
        // unique.
        EXPECT_TRUE(ids.insert(module.Id).second) << module.Id;
        EXPECT_TRUE(module.Id.ends_with(std::string("-") + TierKey(module.Tier))) << module.Id;
        if (module.IsManual()) ++manuals;
        if (module.Tactical != nullptr) ++tactical;
    }
    EXPECT_EQ(manuals, 12);
    EXPECT_EQ(tactical, 160);
}

TEST(OverclockCatalog, FindIsExactAndCaseSensitive) {
    const OverclockModuleDefinition* fury = OverclockCatalog::Find("oc-fury-c");
    ASSERT_NE(fury, nullptr);
    EXPECT_FLOAT_EQ(fury->Magnitude, 0.08f);
    EXPECT_EQ(fury->Name, "烈鋒核心");
    EXPECT_EQ(fury->Description, "增加相當於基礎攻擊 8% 的固定攻擊力。");
    EXPECT_EQ(OverclockCatalog::Find("OC-FURY-C"), nullptr);
    EXPECT_EQ(OverclockCatalog::Find(""), nullptr);
}

TEST(OverclockCatalog, DescriptionsFillTheFamilyTexts) {
    struct Case {
        const char* id;
        const char* description;
    };
    // Texts are compared in full, including full-width punctuation, the line breaks in
    // oc-revolver-s and its U+2212 minus signs. The samples mix whole and fractional percentages,
    // and low and high tiers of one family: oc-valor-b has two clauses, while oc-valor-s adds a
    // third for critical damage.
    const Case cases[] = {
        {"oc-critical-a", "爆擊率 +4 個百分點；爆擊傷害 +35 個百分點。"},
        {"oc-tide-s", "普通小怪有 2.5% 機率取消生成，每波最多一隻；不產生獎勵。"},
        {"oc-needle-b", "自身普通攻擊固定穿透 10 點防禦。"},
        {"oc-void-c", "普通攻擊有 0.5% 機率，等機率忽略本次目標防禦或抗性。"},
        {"oc-endless-c", "爆擊傷害 +50 個百分點；普通攻擊有 0.4% 機率追加攻擊一次。"},
        {"oc-laststand-b", "核心生命將降至 30% 以下時，無敵 1.5 秒並保留至少 1 點生命；永久增加相當於基礎攻擊 15% "
                           "的固定攻擊力。每方每局一次。"},
        {"oc-thunder-blade-s", "普通攻擊命中時有 7% 機率使目標停止行動 3 秒。"},
        {"oc-revolver-s",
         "我方全體攻擊力 +20%。\n僅限對戰模式\n對手場上怪物抗性 +25%，對手攻擊速度 −4%，對手爆擊傷害 −50%。"},
        {"oc-luck-c", "獲得幸運之力。普通攻擊命中一般怪物時，有 0.1% 機率立即擊敗目標。"},
        {"oc-luck-a", "獲得幸運之力。普通攻擊命中一般怪物時，有 0.5% 機率立即擊敗目標。"},
        {"oc-valor-b", "全隊攻擊力 +10%；攻擊速度 +7%"},
        {"oc-valor-s", "全隊攻擊力 +24%；攻擊速度 +15%；爆擊傷害 +40%"},
        {"oc-bulwark-c", "全隊攻擊速度 +3%；核心生命 +1"},
        {"oc-bulwark-a", "全隊攻擊速度 +8%；核心生命 +4；攻擊時怪物抗性 −5%"},
        {"oc-fork-c", "裝備者普攻命中時，有 2% 機率對其餘怪物中最前方的一隻追加一次 120% 攻擊力的打擊。"},
        {"oc-phoenix-c",
         "我方任一英雄在核心半血以下作為拖曳方完成消耗式合成時，有 13% 機率修復 2 點核心生命，最多恢復至初始上限。"},
        {"oc-healing-censer-s", "裝備者作為拖曳方完成消耗式合成時，有 22% 機率修復 1 點核心生命，最多恢復至初始上限。"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(c.id).Description, c.description) << c.id;
    }
}

TEST(OverclockCatalog, ManualAndTacticalMagnitudes) {
    // For valor the three magnitudes follow the clauses of its text: attack, attack speed,
    // critical damage. They are fractions, so 0.16 stands for 16%.
    const auto& valor = Get("oc-valor-a");
    EXPECT_FLOAT_EQ(valor.Magnitude, 0.16f);
    EXPECT_FLOAT_EQ(valor.SecondaryMagnitude, 0.10f);
    EXPECT_FLOAT_EQ(valor.AdditionalMagnitude, 0.20f);
    const auto& bulwark = Get("oc-bulwark-s");
    EXPECT_FLOAT_EQ(bulwark.Magnitude, 0.12f);
    // The second bulwark value is a number of core life points, not a fraction like the two around
    // it.
    EXPECT_FLOAT_EQ(bulwark.SecondaryMagnitude, 6.0f);
    EXPECT_FLOAT_EQ(bulwark.AdditionalMagnitude, 0.10f);
    EXPECT_FLOAT_EQ(Get("oc-luck-b").Magnitude, 0.0025f);

    // ((tier + 1) * top + 2) / 4, so tier S always has the top chance.
    const int hourglass[] = {16, 33, 49, 65};
    const char* tiers[] = {"c", "b", "a", "s"};
    for (int t = 0; t < 4; ++t) {
        const auto& module = Get((std::string("oc-hourglass-") + tiers[t]).c_str());
        EXPECT_FLOAT_EQ(module.Magnitude, hourglass[t] / 100.0f);
        ASSERT_NE(module.Tactical, nullptr);
        EXPECT_EQ(module.Tactical->ArtIndex, 12);
        EXPECT_EQ(module.Tactical->Trigger, GearTrigger::Merge);
    }
    // Compares pointers: the tiers share one rule object, so anything that differs by tier has to
    // live in the module itself, as Magnitude does.
    EXPECT_EQ(Get("oc-hourglass-c").Tactical, Get("oc-hourglass-s").Tactical);
}

TEST(OverclockCatalog, TierForRollBoundaries) {
    struct Case {
        int32_t roll;
        bool amplifier;
        OverclockTier tier;
    };
    // Both sides of the tier edges are tested. Without the amplifier pool, C covers 0 to 4999, B
    // runs to 8199, A to 9899 and S to 9999. With it, A already starts at 7600 and S at 9800.
    const Case cases[] = {
        {0, false, OverclockTier::C},    {4999, false, OverclockTier::C}, {5000, false, OverclockTier::B},
        {8199, false, OverclockTier::B}, {8200, false, OverclockTier::A}, {9899, false, OverclockTier::A},
        {9900, false, OverclockTier::S}, {9999, false, OverclockTier::S}, {7599, true, OverclockTier::B},
        {7600, true, OverclockTier::A},  {9799, true, OverclockTier::A},  {9800, true, OverclockTier::S},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OverclockCatalog::TierForRoll(c.roll, c.amplifier), c.tier) << c.roll << " " << c.amplifier;
    }
    // The nearest values outside the valid range of 0 to 9999.
    for (int32_t roll : {-1, 10000}) {
        try {
            OverclockCatalog::TierForRoll(roll, false);
            // Reached only if nothing was thrown. A try block is used instead of EXPECT_THROW so
            // that the parameter name can be checked too.
            ADD_FAILURE() << roll;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.ParamName(), "roll");
        }
    }
}

TEST(OverclockCatalog, OddsLabelsJoinWithIdeographicSpaces) {
    EXPECT_EQ(OverclockCatalog::OddsLabel(false), "S 1%\u3000A 17%\u3000B 32%\u3000C 50%");
    EXPECT_EQ(OverclockCatalog::OddsLabel(true), "S 2%\u3000A 22%\u3000B 26%\u3000C 50%");
    // Weights are parts of 10000, so 2200 is the 22% shown for tier A in the label above.
    EXPECT_EQ(OverclockCatalog::TierWeight(OverclockTier::A, true), 2200);
    EXPECT_TRUE(OverclockCatalog::IsPool("overclock-modules"));
    EXPECT_TRUE(OverclockCatalog::IsPool("overclock-amplifiers"));
    EXPECT_FALSE(OverclockCatalog::IsPool("overclock-module"));
}

TEST(OverclockCatalog, SocketRules) {
    // One module per kind, so that the Fits calls below differ in kind and slot alone.
    const auto* defense = &Get("oc-frost-lamp-c");
    const auto* utility = &Get("oc-purse-c");
    const auto* support = &Get("oc-frost-c");
    const auto* amplifier = &Get("oc-endless-c");
    const auto* attack = &Get("oc-fury-c");
    EXPECT_TRUE(OverclockCatalog::Fits(defense, OverclockSlot::Breach));
    EXPECT_FALSE(OverclockCatalog::Fits(utility, OverclockSlot::Attack));
    EXPECT_TRUE(OverclockCatalog::Fits(utility, OverclockSlot::Universal));
    EXPECT_FALSE(OverclockCatalog::Fits(support, OverclockSlot::Breach));
    // The universal slot does not take amplifiers, and an amplifier slot takes nothing but them.
    EXPECT_FALSE(OverclockCatalog::Fits(amplifier, OverclockSlot::Universal));
    EXPECT_TRUE(OverclockCatalog::Fits(amplifier, OverclockSlot::Amplifier));
    EXPECT_FALSE(OverclockCatalog::Fits(attack, OverclockSlot::Amplifier));
    EXPECT_TRUE(OverclockCatalog::Fits(attack, OverclockSlot::Attack));
    EXPECT_FALSE(OverclockCatalog::Fits(nullptr, OverclockSlot::Universal));
}

TEST(TacticalGearRule, TextLookupsRejectValuesOutsideTheirTables) {
    EXPECT_EQ(TacticalGearRule::TargetText(GearTarget::Core), "");
    EXPECT_EQ(TacticalGearRule::ActionText(GearAction::GoldLarge), "獲得 20 元金幣");
    try {
        // The casts build enum values that no table entry matches; the lookup must reject them
        // before using them as an index.
        TacticalGearRule::TriggerText(static_cast<GearTrigger>(17));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "trigger");
    }
    try {
        TacticalGearRule::TargetText(static_cast<GearTarget>(-1));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "target");
    }
    try {
        TacticalGearRule::ActionText(static_cast<GearAction>(12));
        ADD_FAILURE();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
}
