// Module art cells, grade letters and colours, description text and the reward burst.
#include "screens/meta_art/module_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/tactical_gear_rule.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockEffect;
using Core::Overclock::OverclockModuleDefinition;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;
using Platform::Canvas::Text;

// Scans the catalogue in its own order and gives the address of the first match, or null when
// nothing matches, so callers test or assert the result before using it. The predicate is a plain
// function pointer, which means that a lambda passed here must capture nothing.
const OverclockModuleDefinition* First(bool (*match)(const OverclockModuleDefinition&)) {
    for (const auto& module : OverclockCatalog::All())
        if (match(module)) return &module;
    return nullptr;
}

// Compares field by field within a small tolerance, because cells are built from thirds and from
// sums such as 1 - 2/8 that floats may not hold exactly. The checks are non-fatal, so one call
// reports all the fields that differ. Failures point at this helper, which is why looping callers
// set a SCOPED_TRACE first.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.width, expected.width, 1e-6f);
    EXPECT_NEAR(actual.height, expected.height, 1e-6f);
}

// Builds a module in which only the effect varies, so a difference between two cells looked up
// through it comes from the effect and not from tier, category or text.
OverclockModuleDefinition Plain(OverclockEffect effect) {
    return {"test", "測試", Core::Overclock::OverclockTier::A, Core::Overclock::OverclockCategory::Attack, effect, 0, 0,
            0,      ""};
}

TEST(ModuleArt, CellsFollowTheEffect) {
    struct Case {
        OverclockEffect effect;
        std::string_view resource;
        Rect uv;
    };
    // V runs upwards from the foot of the sheet, so the top row of the four-row atlas starts at
    // 0.75. With five columns each cell is 0.2 by 0.25: {0.4, 0.25} is column 2 of the third row,
    // cell 12 counted from the top left, and {0.4, 0} below it is cell 17.
    const Case cases[] = {
        {OverclockEffect::Attack, "UI/Modules/ModuleAtlas", {0, 0.75f, 0.2f, 0.25f}},
        // The atlas keeps the last five cells in another order.
        {OverclockEffect::EarlyWard, "UI/Modules/ModuleAtlas", {0, 0, 0.2f, 0.25f}},
        {OverclockEffect::SiegeGrowth, "UI/Modules/ModuleAtlas", {0.4f, 0, 0.2f, 0.25f}},
        {OverclockEffect::BossDamage, "UI/Modules/ModuleAtlas", {0.4f, 0.25f, 0.2f, 0.25f}},
        {OverclockEffect::Revolver, "UI/Modules/Revolver", {0, 0, 1, 1}},
        {OverclockEffect::ThunderHalberd, "UI/Modules/ThunderWeapons", {0, 0, 0.5f, 1}},
        {OverclockEffect::ThunderBlade, "UI/Modules/ThunderWeapons", {0.5f, 0, 0.5f, 1}},
        {OverclockEffect::LuckyManual, "UI/Modules/OpeningManuals", {0, 0, 0.33333334f, 1}},
        {OverclockEffect::ArmorManual, "UI/Modules/OpeningManuals", {2.0f / 3.0f, 0, 0.33333334f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        const auto cell = ModuleArtworkView::CellOf(Plain(c.effect));
        EXPECT_EQ(cell.Resource, c.resource);
        ExpectRect(cell.Uv, c.uv);
    }
    // Relics come from a sheet of 5 columns by 8 rows. Index 7 is column 7 % 5 = 2 and row 7 / 5 =
    // 1, which gives u = 2/5 = 0.4 and v = 1 - 2/8 = 0.75, with a height of 1/8.
    const auto* relic =
        First([](const OverclockModuleDefinition& m) { return m.Tactical && m.Tactical->ArtIndex == 7; });
    if (relic) {
        const auto cell = ModuleArtworkView::CellOf(*relic);
        EXPECT_EQ(cell.Resource, "UI/Modules/TacticalRelics");
        ExpectRect(cell.Uv, {0.4f, 0.75f, 0.2f, 0.125f});
    }
}

TEST(ModuleArt, GradesAndTheirColours) {
    // The letter sheet is a single row of five cells, each 0.2 wide. C is at index 3, hence u = 3
    // x 0.2 = 0.6.
    ExpectRect(ModulePresentationStyle::GradeUv("S"), {0, 0, 0.2f, 1});
    ExpectRect(ModulePresentationStyle::GradeUv("C"), {0.6f, 0, 0.2f, 1});
    ExpectRect(ModulePresentationStyle::GradeUv("D"), {0.8f, 0, 0.2f, 1});
    // Only an exact capital letter is recognised. Anything else, including the empty string, lower
    // case and two letters, falls back to the first cell, which is the one S uses.
    for (const char* unknown : {"", "s", "AB", "X"})
        ExpectRect(ModulePresentationStyle::GradeUv(unknown), {0, 0, 0.2f, 1});
    EXPECT_EQ(CartoonRewardStyle::GradeColor("S"), Platform::Color(1, 0.78f, 0.22f, 1));
    EXPECT_EQ(CartoonRewardStyle::GradeColor("A"), Platform::Color(0.87f, 0.48f, 0.96f, 1));
    EXPECT_EQ(CartoonRewardStyle::GradeColor("B"), Platform::Color(0.25f, 0.78f, 1, 1));
    // Colours are case-sensitive too, but their fallback differs from that of the letters: an
    // unknown grade gets a green of its own here, not the gold of S.
    EXPECT_EQ(CartoonRewardStyle::GradeColor("b"), Platform::Color(0.43f, 0.8f, 0.69f, 1));
}

TEST(ModuleArt, DescriptionsShortenAndBreakTheirParts) {
    // An id the catalogue lacks still gets the rewording and the split at the full-width
    // semicolon, but no numbers. The full stop goes after each clause except the last.
    EXPECT_EQ(ModulePresentationStyle::Description("攻擊 +5 個百分點；獲得 3 點局內能量", "not-a-module"),
              "攻擊 +5%。\n獲得 3 元金幣");
    EXPECT_EQ(ModulePresentationStyle::Description("", "not-a-module"), "");
    const auto* critical =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::Critical; });
    ASSERT_NE(critical, nullptr);
    // The effect is found through the id, and this one asks for numbered clauses. The blanks
    // around a clause are trimmed, and the closing semicolon leaves an empty third clause that
    // still gets its number, hence the bare "3. " at the end.
    EXPECT_EQ(ModulePresentationStyle::Description("爆擊率 +5 個百分點； 爆傷 +20% ；", critical->Id),
              "1. 爆擊率 +5%\n2. 爆傷 +20%\n3. ");
}

// Decodes the text first, since Han can only be recognised by code point and not by UTF-8 byte.
// The ranges take in the main ideograph blocks and the compatibility block; kana, Hangul and
// full-width punctuation such as U+FF1B lie outside them, so a line holding only those counts as
// free of Han.
bool HasHan(std::string_view s) {
    for (char32_t c : Platform::Text::DecodeUtf8(s))
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return true;
    return false;
}

// A shown description is built from parts (reworded, split, numbered), so each part must be in the
// tables by itself. Japanese keeps Han, so there a line must differ from the source's.
TEST(ModuleArt, EveryModuleDescriptionReadsInTheOtherLanguages) {
    // Problems are gathered into one string and compared at the end, so a single run lists each
    // untranslated line with its language and module instead of stopping at the first.
    std::string report;
    for (const char* code : {"en", "ja", "ko", "vi"}) {
        for (const auto& module : OverclockCatalog::All()) {
            // The selected language is shared state that Description reads, so the same text is
            // built twice, once under the source language and once under the target, each time
            // right after its Select. Swapping these steps would compare a language with itself.
            UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
            const auto source =
                Platform::Text::Split(ModulePresentationStyle::Description(module.Description, module.Id), '\n');
            UI::GameLanguage::Select(code);
            const auto shown =
                Platform::Text::Split(ModulePresentationStyle::Description(module.Description, module.Id), '\n');
            // Lines are paired by index, and the loop ends with the shorter list, so a translation
            // that splits differently is never read past its end.
            for (size_t i = 0; i < shown.size() && i < source.size(); ++i) {
                const bool kept = std::string_view(code) == "ja" ? shown[i] == source[i] : HasHan(shown[i]);
                // A source line without Han, such as a bare number or an empty clause, has nothing
                // to translate and is passed over, even when the shown line is identical.
                if (HasHan(source[i]) && kept) report += std::string("\n") + code + " " + module.Id + ": " + shown[i];
            }
        }
    }
    // The choice of language outlives this test, and other tests here compare against the Chinese
    // text, so the source language is put back before the final check.
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    EXPECT_EQ(report, "") << "module description lines left untranslated";
}

TEST(ModuleArt, TheDisplayRecordOfAModuleAndOfAnUnknownId) {
    // The loop has no break, so this ends on the last S module of the catalogue. Any S module
    // would serve, as the expected values are read from the same definition.
    const OverclockModuleDefinition* known = nullptr;
    for (const auto& definition : OverclockCatalog::All())
        if (definition.Tier == Core::Overclock::OverclockTier::S) known = &definition;
    ASSERT_NE(known, nullptr);
    const OverclockPresentationItem item = ModulePresentationStyle::Presentation(known->Id);
    EXPECT_EQ(item.Id, known->Id);
    EXPECT_EQ(item.Name, known->Name);
    EXPECT_EQ(item.Description, known->Description);
    EXPECT_EQ(item.Grade, "S");
    ASSERT_TRUE(item.Category.has_value());
    EXPECT_EQ(*item.Category, ModulePresentationStyle::CategoryName(static_cast<int32_t>(known->Category)));
    EXPECT_FALSE(item.IconResource.has_value());

    // An id that is not in the catalogue still gives a usable record: it keeps the id asked for,
    // takes a general name and the lowest of the four tier letters, and leaves the category unset.
    // Callers can therefore show it without a null check on the record itself.
    const OverclockPresentationItem unknown = ModulePresentationStyle::Presentation("oc-none");
    EXPECT_EQ(unknown.Id, "oc-none");
    EXPECT_EQ(unknown.Name, "超頻模組");
    EXPECT_EQ(unknown.Description, "");
    EXPECT_EQ(unknown.Grade, "C");
    EXPECT_FALSE(unknown.Category.has_value());

    // Tiers count upwards from C at 0 to S at 3. The 7 stands for a number outside the range,
    // which falls back to C.
    const std::vector<std::pair<int32_t, std::string>> letters{{0, "C"}, {1, "B"}, {2, "A"}, {3, "S"}, {7, "C"}};
    for (const auto& [tier, letter] : letters) EXPECT_EQ(ModulePresentationStyle::TierLetter(tier), letter) << tier;
    EXPECT_EQ(ModulePresentationStyle::CategoryName(4), "Defense");
    EXPECT_EQ(ModulePresentationStyle::CategoryName(5), "Utility");
}

TEST(RewardBurst, SixRaysFlyOutFadeAndGo) {
    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    auto& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    // The kit is given the engine by pointer, so the Detach at the end of the test must run while
    // the local engine is still alive.
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    EXPECT_EQ(CartoonRewardBurst::Play(nullptr, {1, 1, 1, 1}), nullptr);
    auto& card = root.CreateChild("Card");
    // Both anchors sit at the centre, so the offsets alone set the size: from (-100, -50) to (100,
    // 50) is 200 by 100. The 100 in the radius further down comes from this card.
    card.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50});
    auto* burst = CartoonRewardBurst::Play(&card, {1, 0.5f, 0.25f, 1});
    ASSERT_NE(burst, nullptr);
    auto& node = burst->GetNode();
    EXPECT_EQ(node.Name(), "CartoonRewardBurst");
    ASSERT_EQ(node.ChildCount(), 6u);
    scene.UpdateCanvas();
    // A burst lasts 0.38 s, so this step lands exactly half-way, at t = 0.5, where the easing
    // gives 0.875 and the opacity has fallen to 0.5.
    burst->Step(0.19f);
    // Six rays share a full turn, 60 degrees apart, and Glint0 points straight up. Glint1 is
    // therefore turned by -60 degrees, which is clockwise and agrees with the positive x expected
    // below.
    auto* ray = node.FindChild("Glint1");
    ASSERT_NE(ray, nullptr);
    EXPECT_FLOAT_EQ(ray->Transform().Rotation(), -60.0f);
    // Half-way: r = 100 x (0.15 + 0.28 x 0.875), at 60 degrees from straight up.
    const float r = 100.0f * (0.15f + 0.28f * 0.875f);
    // With r = 100 x (0.15 + 0.245) = 39.5, the ray stands at about (34.2, 19.75). Sine goes with
    // x and cosine with y because the angle is measured from the vertical.
    EXPECT_NEAR(ray->Transform().AnchoredPosition().x, r * std::sin(3.14159265f / 3), 1e-3f);
    EXPECT_NEAR(ray->Transform().AnchoredPosition().y, r * std::cos(3.14159265f / 3), 1e-3f);
    EXPECT_NEAR(ray->Transform().LocalScale().x, 0.6f, 1e-5f);
    EXPECT_NEAR(ray->GetComponent<Platform::Canvas::Image>()->GetColor().a, 0.5f, 1e-5f);
    EXPECT_FALSE(ray->GetComponent<Platform::Canvas::Image>()->RaycastTarget());
    // The two steps add up to 0.39 s, just past the burst's life, so this one removes the node.
    // The node reference is still used afterwards, but only to ask whether it was destroyed.
    burst->Step(0.2f);
    EXPECT_TRUE(node.IsDestroyed());
    UI::UiKit::Detach();
}

// Turns a cell number, counted from 0 along the rows from the top left, into a UV rectangle whose
// origin is at the bottom left. Column and row use integer division before the casts. Cell 17 on a
// 5 by 4 sheet is column 2, row 3, so u = 0.4 and v = 1 - 4/4 = 0.
Rect AtlasCell(int cell, int columns, int rows) {
    return {static_cast<float>(cell % columns) / static_cast<float>(columns),
            1.0f - static_cast<float>(cell / columns + 1) / static_cast<float>(rows),
            1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
}

// Every module of the catalogue against the sheet and cell it must show.
TEST(ModuleArt, EveryCatalogueModuleShowsItsOwnCell) {
    // The atlas cell of each effect code 0..19: the last five are laid out in another order.
    constexpr int AtlasCellOf[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 15, 16};
    // A set, so modules that share a relic picture count once. It is filled during the walk and
    // judged after it.
    std::set<int> relicCells;
    for (const auto& module : OverclockCatalog::All()) {
        SCOPED_TRACE(module.Id);
        const auto cell = ModuleArtworkView::CellOf(module);
        const int effect = static_cast<int>(module.Effect);
        // The order of these branches matters: a tactical rule decides the sheet whatever the
        // effect is, then come the manuals and the weapons with sheets of their own, and only what
        // remains belongs to the common atlas.
        if (module.Tactical) {
            EXPECT_EQ(cell.Resource, "UI/Modules/TacticalRelics");
            ExpectRect(cell.Uv, AtlasCell(module.Tactical->ArtIndex, 5, 8));
            relicCells.insert(module.Tactical->ArtIndex);
        } else if (module.IsManual()) {
            EXPECT_EQ(cell.Resource, "UI/Modules/OpeningManuals");
            // The three manuals stand side by side in the order of their effect codes, so the
            // distance from LuckyManual is the column. ArmorManual is two codes further and starts
            // at 2/3.
            const int column = effect - static_cast<int>(OverclockEffect::LuckyManual);
            EXPECT_NEAR(cell.Uv.x, static_cast<float>(column) / 3.0f, 1e-6f);
            EXPECT_FLOAT_EQ(cell.Uv.width, 0.33333334f);
        } else if (module.Effect == OverclockEffect::Revolver) {
            EXPECT_EQ(cell.Resource, "UI/Modules/Revolver");
            ExpectRect(cell.Uv, {0, 0, 1, 1});
        } else if (module.Effect == OverclockEffect::ThunderHalberd || module.Effect == OverclockEffect::ThunderBlade) {
            EXPECT_EQ(cell.Resource, "UI/Modules/ThunderWeapons");
            ExpectRect(cell.Uv, {module.Effect == OverclockEffect::ThunderBlade ? 0.5f : 0.0f, 0, 0.5f, 1});
        } else {
            // The lookup table has twenty entries. This check is fatal so that a new effect code
            // without a sheet of its own stops the test before it indexes past the end.
            ASSERT_LT(effect, 20);
            EXPECT_EQ(cell.Resource, "UI/Modules/ModuleAtlas");
            ExpectRect(cell.Uv, AtlasCell(AtlasCellOf[effect], 5, 4));
        }
    }
    // Forty relic families, each on a cell of its own.
    EXPECT_EQ(relicCells.size(), 40u);
    // Forty distinct whole numbers with a least value of 0 and a greatest of 39 can only be 0 to
    // 39 without a gap, which fills the 5 by 8 sheet exactly.
    EXPECT_EQ(*relicCells.begin(), 0);
    EXPECT_EQ(*relicCells.rbegin(), 39);
}

TEST(ModuleArt, DescriptionRewritesByTheModuleEffect) {
    const auto* critical =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::Critical; });
    const auto* haste =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::AttackSpeed; });
    const auto* valor =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::ValorManual; });
    // Critical and ValorManual number their clauses while AttackSpeed does not, so the table can
    // send the same text through both layouts. All three ids are read below, hence the fatal
    // check.
    ASSERT_TRUE(critical && haste && valor);
    struct Case {
        std::string_view text;
        std::string id;
        std::string_view shown;
    };
    // The wording with 個 loses the blank before it, while the shorter one keeps it, so "-3 百分點"
    // becomes "-3 %". A line break already in the text is kept and gets no full stop. Empty text
    // under a numbered effect is one empty clause and shows as "1. ", whereas an unnumbered one
    // stays empty.
    const Case cases[] = {
        // Points become a percentage, in-battle energy becomes gold, with or without a blank before.
        {"爆擊率 +5 個百分點", "none", "爆擊率 +5%"},
        {"爆擊率 +5個百分點", "none", "爆擊率 +5%"},
        {"抗性 -3 百分點", "none", "抗性 -3 %"},
        {"獲得 2 局內能量", "none", "獲得 2 元金幣"},
        // Numbered effects: one clause a line, trimmed, numbered from 1.
        {"爆擊率 +5 個百分點；爆擊傷害 +20 個百分點", critical->Id, "1. 爆擊率 +5%\n2. 爆擊傷害 +20%"},
        {"全隊攻擊力 +6%；攻擊速度 +4%", valor->Id, "1. 全隊攻擊力 +6%\n2. 攻擊速度 +4%"},
        {"爆擊率 +5%；", critical->Id, "1. 爆擊率 +5%\n2. "},
        // Other effects: each clause closed by a full stop on a line of its own, blanks kept.
        {"爆擊率 +5 個百分點；爆擊傷害 +20 個百分點", haste->Id, "爆擊率 +5%。\n爆擊傷害 +20%"},
        {"第一行\n第二行；第三行", haste->Id, "第一行\n第二行。\n第三行"},
        {"", critical->Id, "1. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ModulePresentationStyle::Description(c.text, c.id), c.shown);
    }
}

TEST(ModuleArt, EaseAndPop) {
    struct Case {
        float t, ease, pop;
    };
    const float halfPop = 1.0f + 0.08f * 0.5f;
    // Times outside 0 to 1 are clamped, so -1 behaves like 0 and 2 like 1. Ease at 0.5 is 1 - 0.5
    // cubed = 0.875, and the pop there is 1.04. The pop is exactly 1 at both ends, so a card
    // starts and finishes at its true size.
    const Case cases[] = {
        {-1, 0, 1}, {0, 0, 1}, {0.5f, 0.875f, halfPop}, {1, 1, 1}, {2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(CartoonRewardStyle::Ease(c.t), c.ease, 1e-6f);
        EXPECT_NEAR(CartoonRewardStyle::Pop(c.t), c.pop, 1e-6f);
    }
    // The pop rises above 1 early and has settled almost back by the end.
    EXPECT_GT(CartoonRewardStyle::Pop(0.3f), CartoonRewardStyle::Pop(0.9f));
    EXPECT_GT(CartoonRewardStyle::Pop(0.9f), 1.0f);
    // Only S and A have a surface of their own. The other grades share surface 0 with unknown and
    // lower-case letters.
    EXPECT_EQ(CartoonRewardStyle::GradeSurface("S"), 2);
    EXPECT_EQ(CartoonRewardStyle::GradeSurface("A"), 1);
    for (const char* other : {"B", "C", "D", "", "s", "X"}) EXPECT_EQ(CartoonRewardStyle::GradeSurface(other), 0);
}

// A canvas of the reference size with the kit attached and no device: textures are painted in memory.
class ModuleLook : public ::testing::Test {
protected:
    void SetUp() override {
        root = &scene.CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
        root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    // Runs before the members are destroyed, so the kit lets go of the engine while it still
    // exists.
    void TearDown() override { UI::UiKit::Detach(); }

    // The engine must stay declared ahead of the scene: members are built in this order and the
    // scene takes the engine in its initialiser, then they are destroyed in reverse.
    Platform::Engine engine;
    Platform::Canvas::Scene scene{engine};
    Node* root = nullptr;
};

TEST_F(ModuleLook, FrameSlicesAreCutFromTheirCellsOnceWithTheirBorders) {
    struct Case {
        bool amplifier, trim;
        const char* name;
        Rect rect;
    };
    // The 512 by 448 sheet holds four cells of 256 by 224. The amplifier flag picks the column and
    // the trim flag the row, with rails at y = 0 and plates at y = 224. An amplifier's plate is
    // therefore at (256, 224).
    const Case cases[] = {
        {false, true, "ModuleCrystalRail", {0, 0, 256, 224}},
        {false, false, "ModuleEnamelPlate", {0, 224, 256, 224}},
        {true, true, "AmplifierCrystalRail", {256, 0, 256, 224}},
        {true, false, "AmplifierEnamelPlate", {256, 224, 256, 224}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sprite = ModulePresentationStyle::FrameSlice(c.amplifier, c.trim);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, c.name);
        ExpectRect(sprite->rect, c.rect);
        EXPECT_EQ(sprite->texture.width, 512);
        EXPECT_EQ(sprite->texture.height, 448);
        // The borders take 2 x 84 = 168 of the 256 across and 2 x 58 = 116 of the 224 upwards,
        // which leaves a middle of 88 by 108 to stretch when the slice is drawn at another size.
        EXPECT_EQ(sprite->border, (Platform::Canvas::Vector4{84, 58, 84, 58}));
        EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
        EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100);
        // A second request must return the same sprite object. The card tests below compare
        // sprites by pointer and depend on it.
        EXPECT_EQ(ModulePresentationStyle::FrameSlice(c.amplifier, c.trim), sprite);
    }
    // The rail is hollow, the plate is solid.
    const UI::IconCanvas* sheet = UI::KitTextures::Painted("UI/Modules/ModuleFrames");
    ASSERT_NE(sheet, nullptr);
    // Each sample is the centre of a cell, and alpha runs from 0 to 255. Below 10 the middle of
    // the rail is all but clear, so the plate behind it shows through.
    EXPECT_LT(sheet->At(128, 112).a, 10);
    EXPECT_GT(sheet->At(128, 224 + 112).a, 245);
    EXPECT_GT(sheet->At(256 + 128, 224 + 112).a, 245);
}

TEST_F(ModuleLook, AFramedCardTakesThePlateAndARailTintedByGradeOrKind) {
    struct Case {
        std::string_view grade;
        bool amplifier;
        Color rail;
    };
    // A grade, when there is one, decides the rail's colour even for an amplifier, as the B case
    // shows. The kind of card chooses the tint only when the grade is empty.
    const Case cases[] = {
        {"S", false, {1, 0.78f, 0.22f, 1}},
        {"B", true, {0.25f, 0.78f, 1, 1}},
        {"", true, Color::FromRgb24(0xcbbde6)},
        {"", false, Color::FromRgb24(0xa1cfda)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + (c.amplifier ? " amplifier" : " module"));
        Image& card = UI::UiFactory::Panel("Card", *root, Color::White(), {0, 0}, {0.5f, 0.2f});
        // Gives the card a child before it is framed, so the test can tell that the rail goes in
        // ahead of existing content and not after it.
        UI::UiFactory::Rect("Content", card.GetNode(), {0, 0}, {1, 1});
        ModulePresentationStyle::Frame(card.GetNode(), c.grade, c.amplifier);
        ModulePresentationStyle::Frame(card.GetNode(), c.grade, c.amplifier);
        EXPECT_EQ(card.GetSprite(), ModulePresentationStyle::FrameSlice(c.amplifier, false));
        EXPECT_EQ(card.Type(), Platform::Canvas::ImageType::Sliced);
        // The two children are Content and one rail. A second Frame call has to reuse the rail it
        // finds, or cards that are refreshed would gather a new one each time.
        ASSERT_EQ(card.GetNode().ChildCount(), 2u) << "framing twice keeps one rail";
        Node& rail = card.GetNode().Child(0);
        EXPECT_EQ(rail.Name(), "InsetCrystalRail");
        EXPECT_EQ(rail.Transform().AnchorMin(), (Vector2{0, 0}));
        EXPECT_EQ(rail.Transform().AnchorMax(), (Vector2{1, 1}));
        const auto* image = rail.GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSprite(), ModulePresentationStyle::FrameSlice(c.amplifier, true));
        EXPECT_FALSE(image->FillCenter());
        EXPECT_FALSE(image->RaycastTarget());
        EXPECT_EQ(image->GetColor(), c.rail);
        card.GetNode().Destroy();
    }
    // A card without an image is left as it is.
    Node& bare = UI::UiFactory::Rect("Bare", *root, {0, 0}, {1, 1});
    // Frame works on the node's Image. Without one it must add nothing, not even the rail.
    ModulePresentationStyle::Frame(bare, "S", false);
    EXPECT_EQ(bare.ChildCount(), 0u);
    // The border: the grade's colour at (4, -4) around the card's image.
    Image& bordered = UI::UiFactory::Panel("Bordered", *root, Color::White(), {0, 0}, {1, 1});
    ModulePresentationStyle::Border(bordered.GetNode(), "A");
    const auto* outline = bordered.GetNode().GetComponent<Platform::Canvas::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), CartoonRewardStyle::GradeColor("A"));
    EXPECT_EQ(outline->EffectDistance(), (Vector2{4, -4}));
}

// Walks the node and everything below it, stopping at the first graphic that takes raycasts. A
// node without a graphic does not end the search, since its children may still have one.
bool AnyRaycastTarget(const Node& node) {
    if (const auto* graphic = node.GetComponent<Platform::Canvas::Graphic>(); graphic && graphic->RaycastTarget())
        return true;
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (AnyRaycastTarget(node.Child(i))) return true;
    return false;
}

TEST_F(ModuleLook, ARewardCardHoldsGradeFrameArtNameAndDescription) {
    const auto* endless =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::EndlessStrike; });
    ASSERT_NE(endless, nullptr);
    struct Case {
        OverclockPresentationItem item;
        bool compact;
        int style;
        bool amplifier;
        const char* name;
    };
    // The first item is a real amplifier at full size. The second has an id the catalogue lacks,
    // an empty name and the unknown grade Q, so it exercises the fallbacks: the general name, the
    // S letter cell, the default colour, the module frame and no artwork.
    const Case cases[] = {
        {{endless->Id, endless->Name, endless->Description, "S", std::nullopt, std::nullopt, {0, 0, 1, 1}},
         false,
         2,
         true,
         endless->Name.c_str()},
        {{"not-a-module", "", "攻擊 +5 個百分點", "Q", std::nullopt, std::nullopt, {0, 0, 1, 1}},
         true,
         0,
         false,
         "超頻模組"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.Id);
        Node& card = CartoonRewardStyle::Card(*root, c.item, {0.05f, 0.4f}, {0.95f, 0.56f}, c.compact);
        EXPECT_EQ(card.Name(), "Module_" + c.item.Id);
        EXPECT_EQ(card.Transform().AnchorMin(), (Vector2{0.05f, 0.4f}));
        EXPECT_EQ(card.Transform().AnchorMax(), (Vector2{0.95f, 0.56f}));
        EXPECT_EQ(card.GetComponent<Image>()->GetSprite(), ModulePresentationStyle::FrameSlice(c.amplifier, false));
        EXPECT_EQ(card.Child(0).Name(), "InsetCrystalRail");
        EXPECT_EQ(card.Child(0).GetComponent<Image>()->GetColor(), CartoonRewardStyle::GradeColor(c.item.Grade));
        // The grade letter and the artwork, each a slot holding a fitted raw image.
        std::vector<Node*> slots;
        // Both slots carry the same name, so only child order tells them apart: the grade letter
        // is added first and the artwork second.
        for (size_t i = 0; i < card.ChildCount(); ++i)
            if (card.Child(i).Name() == "ModuleArtworkSlot") slots.push_back(&card.Child(i));
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[0]->Transform().AnchorMin(), (Vector2{0.04f, 0.73f}));
        EXPECT_EQ(slots[0]->Transform().AnchorMax(), (Vector2{0.22f, 0.97f}));
        const auto* letter = slots[0]->FindChild("ModuleArtwork")->GetComponent<RawImage>();
        ExpectRect(letter->UvRect(), ModulePresentationStyle::GradeUv(c.item.Grade));
        // The artwork's box ends at 0.73, where the letter's box begins, so the two meet without
        // overlapping. Both stop at or before 0.25 across, clear of the name that starts at 0.28.
        EXPECT_EQ(slots[1]->Transform().AnchorMin(), (Vector2{0.035f, 0.14f}));
        EXPECT_EQ(slots[1]->Transform().AnchorMax(), (Vector2{0.25f, 0.73f}));
        const auto* art = slots[1]->FindChild("ModuleArtwork")->GetComponent<RawImage>();
        if (c.amplifier) {
            ExpectRect(art->UvRect(), ModuleArtworkView::CellOf(*endless).Uv);
            EXPECT_NE(art->Texture().id, 0u);
        } else {
            EXPECT_EQ(art->Texture().id, 0u) << "no art for a module the catalogue lacks";
        }
        const auto* name = card.FindChild("ModuleName")->GetComponent<Text>();
        EXPECT_EQ(name->GetText(), c.name);
        EXPECT_FLOAT_EQ(name->FontSize(), c.compact ? 25 : 34);
        EXPECT_EQ(name->Alignment(), Platform::Canvas::TextAnchor::MiddleLeft);
        EXPECT_EQ(name->GetNode().Transform().AnchorMin(), (Vector2{0.28f, 0.66f}));
        const auto* description = card.FindChild("ModuleDescription")->GetComponent<Text>();
        EXPECT_EQ(description->GetText(), ModulePresentationStyle::Description(c.item.Description, c.item.Id));
        EXPECT_FLOAT_EQ(description->FontSize(), c.compact ? 21 : 27);
        EXPECT_EQ(description->VerticalOverflow(), Platform::Canvas::VerticalWrapMode::Overflow);
        EXPECT_EQ(description->HorizontalOverflow(), Platform::Canvas::HorizontalWrapMode::Wrap);
        // The description ends at 0.65, just under the name's lower edge at 0.66. Since its text
        // may overflow vertically, that edge keeps the two boxes apart but does not limit how far
        // the text runs.
        EXPECT_EQ(description->GetNode().Transform().AnchorMax(), (Vector2{0.94f, 0.65f}));
        EXPECT_FALSE(AnyRaycastTarget(card));
        card.Destroy();
    }
}

TEST_F(ModuleLook, TheOverlayIsAModalPastelLayerAtFiveHundredTenOrAbove) {
    Node& overlay = CartoonRewardStyle::Overlay("ModuleReward", *root);
    EXPECT_EQ(overlay.Name(), "ModuleReward");
    EXPECT_EQ(overlay.GetComponent<Image>()->GetColor(), (Color{0.82f, 0.91f, 0.99f, 1}));
    EXPECT_EQ(overlay.GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), 510);
    EXPECT_NE(overlay.GetComponent<UI::RewardOverlayViewport>(), nullptr);
    ASSERT_EQ(overlay.ChildCount(), 2u);
    EXPECT_EQ(overlay.Child(0).Name(), "RewardBackdrop");
    const auto* backdrop = overlay.Child(0).GetComponent<RawImage>();
    EXPECT_EQ(backdrop->Texture().name, "PastelRewardChamber");
    const UI::IconCanvas* chamber = UI::KitTextures::Painted(CartoonRewardStyle::RewardBackgroundResource);
    ASSERT_NE(chamber, nullptr);
    // A pastel picture: light everywhere, pinker at the top than at the foot.
    const auto top = chamber->At(chamber->Width() / 2, chamber->Height() - 4);
    const auto foot = chamber->At(8, 8);
    EXPECT_GT(top.r, foot.r);
    // The least of the six channels is tested, so a single dark channel at either sample fails the
    // check.
    EXPECT_GT(std::min({top.r, top.g, top.b, foot.r, foot.g, foot.b}), 150);
    EXPECT_EQ(overlay.Child(1).Name(), "SoftBlueShade");
    EXPECT_EQ(overlay.Child(1).GetComponent<Image>()->GetColor(), (Color{0.88f, 0.94f, 1, 0.07f}));
    EXPECT_FALSE(overlay.Child(1).GetComponent<Image>()->RaycastTarget());
    // Content placed through the overlay's viewport.
    Node& content = CartoonRewardStyle::SafeContent(overlay);
    EXPECT_EQ(content.Name(), "SafeContent");
    EXPECT_EQ(overlay.GetComponent<UI::RewardOverlayViewport>()->SafeContent(), &content);
    EXPECT_EQ(content.GetComponent<UI::SafeAreaFitter>(), nullptr);
    EXPECT_NE(CartoonRewardStyle::SafeContent(*root).GetComponent<UI::SafeAreaFitter>(), nullptr);

    // A modal layer already above 510 keeps its order.
    Node& high = UI::UiFactory::Rect("High", *root, {0, 0}, {1, 1});
    UI::CombatVisualLayers::ConfigureModalLayer(&high).SetSortingOrder(529);
    Node& above = CartoonRewardStyle::Overlay("Above", *root);
    // The new overlay goes one above the highest modal layer present, 529 + 1 = 530. With nothing
    // that high, as for the first overlay, it takes 510.
    EXPECT_EQ(above.GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), 530);
}

TEST_F(ModuleLook, TheHeadingIsARibbonWithTwoStarsAndABoldCaption) {
    Text& caption = CartoonRewardStyle::Heading(*root, "RewardTitle", "模組");
    EXPECT_EQ(caption.GetNode().Name(), "RewardTitle");
    EXPECT_EQ(caption.GetNode().Parent(), root);
    EXPECT_FLOAT_EQ(caption.FontSize(), 48);
    EXPECT_EQ(caption.Alignment(), Platform::Canvas::TextAnchor::MiddleCenter);
    EXPECT_EQ(caption.GetColor(), UI::CrystalUi::Ink());
    EXPECT_EQ(caption.GetNode().Transform().AnchorMin(), (Vector2{0.21f, 0.875f}));
    EXPECT_EQ(caption.GetNode().Transform().AnchorMax(), (Vector2{0.79f, 0.95f}));
    const auto* outline = caption.GetNode().GetComponent<Platform::Canvas::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectColor(), (Color{1, 1, 1, 0.9f}));
    EXPECT_EQ(outline->EffectDistance(), (Vector2{1, -1}));
    Node* ribbon = root->FindChild("RewardTitleRibbon");
    ASSERT_NE(ribbon, nullptr);
    // The caption is a sibling of its ribbon and not a child, so the order under the root is what
    // layers them: the ribbon has to come first to lie behind the text. Its box, 0.1 to 0.9
    // across, encloses the caption's 0.21 to 0.79.
    EXPECT_LT(ribbon->SiblingIndex(), caption.GetNode().SiblingIndex());
    EXPECT_EQ(ribbon->Transform().AnchorMin(), (Vector2{0.1f, 0.865f}));
    EXPECT_EQ(ribbon->Transform().AnchorMax(), (Vector2{0.9f, 0.96f}));
    EXPECT_FALSE(ribbon->GetComponent<Image>()->RaycastTarget());
    EXPECT_EQ(ribbon->GetComponent<Image>()->GetSprite(), UI::CrystalUi::StyleSprite(0));
    int stars = 0;
    for (size_t i = 0; i < ribbon->ChildCount(); ++i) stars += ribbon->Child(i).Name() == "Icon" ? 1 : 0;
    EXPECT_EQ(stars, 2);
}

TEST_F(ModuleLook, ReducedEffectsPlayNoBurstAndABurstRunsOnRealTime) {
    Node& card = UI::UiFactory::Rect("Card", *root, {0.2f, 0.4f}, {0.8f, 0.5f});
    engine.SetQualityLevel(0);
    // At quality level 0 the call returns null just as it does for a missing card, and it must do
    // so before adding a node, which the child count confirms. Callers need to accept null as a
    // normal result.
    EXPECT_EQ(CartoonRewardBurst::Play(&card, {1, 1, 1, 1}), nullptr);
    EXPECT_EQ(card.ChildCount(), 0u);
    engine.SetQualityLevel(2);
    // With the time scale at zero, scaled time stands still, so the burst can only finish if it
    // counts unscaled time.
    engine.SetTimeScale(0);
    ASSERT_NE(CartoonRewardBurst::Play(&card, {1, 1, 1, 1}), nullptr);
    ASSERT_EQ(card.ChildCount(), 1u);
    // Four frames of 0.1 s make 0.4 s, the first multiple past the 0.38 s life; after three the
    // burst would still be there.
    for (int i = 0; i < 4; ++i) engine.Frame(0.1);
    EXPECT_EQ(card.ChildCount(), 0u) << "gone after 0.38 s of real time, the game paused";
}

// The outline materials need a device that builds shaders, so they are checked where one draws.
class ModuleRewardDraw : public UI::Testing::ReferenceScreenTest {
protected:
    ModuleRewardDraw() : ReferenceScreenTest("ModuleRewardDraw") {}
};

TEST_F(ModuleRewardDraw, OutlineMaterialsAreSharedPerModuleAndSize) {
    if (!Ready()) return;
    // The tier is fixed to B because the outline's colour is compared with that grade further
    // down.
    const auto* relic = First(
        [](const OverclockModuleDefinition& m) { return m.Tactical && m.Tier == Core::Overclock::OverclockTier::B; });
    ASSERT_NE(relic, nullptr);
    RawImage& small = ModuleArtworkView::Create(*root, {0, 0}, {0.3f, 0.3f});
    RawImage& again = ModuleArtworkView::Create(*root, {0.3f, 0}, {0.6f, 0.3f});
    RawImage& large = ModuleArtworkView::Create(*root, {0, 0.3f}, {1, 1});
    ModuleArtworkView::Bind(small, *relic, false);
    ModuleArtworkView::Bind(again, *relic, false);
    ModuleArtworkView::Bind(large, *relic, true);
    // Materials are kept under the module's id, with "_Showcase" added for the large form. The two
    // forms need separate entries because their thickness differs, 8 against 3.
    const auto plain = ModuleArtworkView::OutlineMaterial(relic->Id);
    const auto showcase = ModuleArtworkView::OutlineMaterial(relic->Id + "_Showcase");
    ASSERT_TRUE(plain && showcase);
    EXPECT_EQ(plain->Name(), "ModuleOutline_" + relic->Id);
    EXPECT_EQ(showcase->Name(), "ModuleOutline_" + relic->Id + "_Showcase");
    EXPECT_FLOAT_EQ(plain->GetFloat("_Thickness"), 8);
    EXPECT_FLOAT_EQ(showcase->GetFloat("_Thickness"), 3);
    EXPECT_EQ(plain->GetColor("_OutlineColor"), CartoonRewardStyle::GradeColor("B"));
    const Rect uv = ModuleArtworkView::CellOf(*relic).Uv;
    EXPECT_EQ(plain->GetVector("_Cell"), (Platform::Canvas::Vector4{uv.x, uv.y, uv.width, uv.height}));
    // The two small images must carry one and the same material, not equal copies, so the ids are
    // compared.
    EXPECT_EQ(small.Material().id, plain->Id());
    EXPECT_EQ(again.Material().id, plain->Id());
    EXPECT_EQ(large.Material().id, showcase->Id());
    // A destroyed material is made anew at the next binding.
    plain->Destroy();
    ModuleArtworkView::Bind(again, *relic, false);
    const auto remade = ModuleArtworkView::OutlineMaterial(relic->Id);
    ASSERT_TRUE(remade);
    EXPECT_NE(remade->Id(), plain->Id());
    EXPECT_FALSE(remade->IsDestroyed());
}

// The reward overlay as a draw reveal shows it, in every language: heading, five cards of all kinds.
TEST_F(ModuleRewardDraw, ARewardOverlayOfModuleCardsReadsWholeInEveryLanguage) {
    if (!Ready()) return;
    const auto pick = [](OverclockEffect effect, Core::Overclock::OverclockTier tier) {
        for (const auto& m : OverclockCatalog::All())
            if (m.Effect == effect && m.Tier == tier) return &m;
        // The cast is needed because the lambda's return type is deduced: a bare nullptr would
        // have another type than the &m above, and the lambda would not compile.
        return static_cast<const OverclockModuleDefinition*>(nullptr);
    };
    using Tier = Core::Overclock::OverclockTier;
    const OverclockModuleDefinition* modules[] = {
        pick(OverclockEffect::ThunderHalberd, Tier::S), pick(OverclockEffect::Critical, Tier::A),
        pick(OverclockEffect::Hourglass, Tier::B), pick(OverclockEffect::ValorManual, Tier::C),
        pick(OverclockEffect::Phoenix, Tier::S)};
    for (const char* code : {"zh-Hant", "en", "ja", "ko", "vi", "zh-Hans"}) {
        SCOPED_TRACE(code);
        UI::GameLanguage::Select(code);
        Node& overlay = CartoonRewardStyle::Overlay("ModuleRewardOverlay", *root);
        Node& content = CartoonRewardStyle::SafeContent(overlay);
        CartoonRewardStyle::Heading(content, "RewardTitle", "模組");
        std::vector<Node*> cards;
        for (size_t i = 0; i < std::size(modules); ++i) {
            ASSERT_NE(modules[i], nullptr) << i;
            const auto& m = *modules[i];
            // Cards are 0.14 high and start 0.155 apart, which leaves gaps of 0.015. The first
            // reaches 0.84, under the heading's ribbon at 0.865, and the fifth spans 0.08 to 0.22,
            // so a strip of backdrop stays free below it.
            const float top = 0.84f - 0.155f * static_cast<float>(i);
            // The last card is built in the compact form, so each language is checked with both
            // text sizes.
            cards.push_back(&CartoonRewardStyle::Card(
                content, {m.Id, m.Name, m.Description, Core::Overclock::TierName(m.Tier), std::nullopt, std::nullopt},
                {0.05f, top - 0.14f}, {0.95f, top}, i == 4));
        }
        // The contrast, shade and pixel checks below read what was drawn, so the frame has to be
        // rendered after the whole overlay is built and before any of them.
        Draw();
        SaveFrame(std::string("module-reward-overlay-") + code);
        EXPECT_EQ(CutLabels(overlay), "");
        for (Node* card : cards) {
            SCOPED_TRACE(card->Name());
            for (const char* label : {"ModuleName", "ModuleDescription"})
                EXPECT_GE(InkContrast(*card->FindChild(label)->GetComponent<Text>()), 4.5f) << label;
            // The description overflows its box by design, but never its card's plate.
            const auto& description = *card->FindChild("ModuleDescription")->GetComponent<Text>();
            const Rect box = description.GetNode().Transform().GetRect();
            const Rect plate = card->Transform().GetRect();
            // The text may be taller than its box by a fifth of the plate's height at most. For a
            // plate 250 units high that allows 50 units of overflow.
            EXPECT_LE(description.PreferredHeight(), box.height + 0.2f * plate.height);
            // The art is drawn: its slot is far from flat.
            Node* art = nullptr;
            // Without a break the loop keeps the last slot of that name, which is the artwork; the
            // first one holds the grade letter.
            for (size_t i = 0; i < card->ChildCount(); ++i)
                if (card->Child(i).Name() == "ModuleArtworkSlot") art = &card->Child(i);
            ASSERT_NE(art, nullptr);
            EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.2f);
        }
        EXPECT_GE(InkContrast(*content.FindChild("RewardTitle")->GetComponent<Text>()), 4.5f);
        // The backdrop shows below the cards, pale.
        const auto below = Pixel(W / 2, 40);
        EXPECT_GT(std::min({below.r, below.g, below.b}), 150);
        // Removes this language's overlay before the next is built. Otherwise the next one would
        // find a modal layer at its level and stack above it, and old cards would pile up under
        // the root.
        overlay.Destroy();
    }
}
} // namespace
} // namespace Pelloran::Screens::MetaArt
