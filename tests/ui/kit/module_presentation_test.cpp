// Module art cells, grade letters and colours, description text and the reward burst.
#include "ui/kit/module_presentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_module_definition.h"
#include "core/overclock/tactical_gear_rule.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {
namespace {

using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockEffect;
using Core::Overclock::OverclockModuleDefinition;
using Platform::Rect;

// Checks how an overclock module is presented: the atlas cell for its effect, the cell and colour
// of its grade, its description in each language, and the burst of rays on a reward card. The art
// and text tests call plain functions with made-up modules or with entries of the real catalogue,
// found by a predicate. The description test switches the game's shared language and has to put it
// back. The burst test builds its own engine and scene and advances the animation by explicit
// steps.
const OverclockModuleDefinition* First(bool (*match)(const OverclockModuleDefinition&)) {
    for (const auto& module : OverclockCatalog::All())
        if (match(module)) return &module;
    // Null means that no entry matches; callers either assert against it or skip their check.
    return nullptr;
}

// Compares with a small tolerance, because fractions such as 2/3 and multiples of 0.2 are not
// exact in floating point.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
    EXPECT_NEAR(actual.width, expected.width, 1e-6f);
    EXPECT_NEAR(actual.height, expected.height, 1e-6f);
}

// Everything except the effect is fixed filler, so a difference between two cells can come only
// from the effect.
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
    // The main atlas has 5 columns and 4 rows, hence cells of 0.2 x 0.25. Attack is in the first
    // column at 0.75, the top row.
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
        // A failure inside ExpectRect names the helper's own line; the trace adds which effect was
        // being checked.
        SCOPED_TRACE(static_cast<int>(c.effect));
        const auto cell = ModuleArtworkView::CellOf(Plain(c.effect));
        EXPECT_EQ(cell.Resource, c.resource);
        ExpectRect(cell.Uv, c.uv);
    }
    const auto* relic =
        First([](const OverclockModuleDefinition& m) { return m.Tactical && m.Tactical->ArtIndex == 7; });
    // The catalogue may hold no module with this art index, and then the relic check is skipped.
    if (relic) {
        const auto cell = ModuleArtworkView::CellOf(*relic);
        EXPECT_EQ(cell.Resource, "UI/Modules/TacticalRelics");
        // Relic cells are 0.2 x 0.125, five to a row. Index 7 is row 1, column 2, counted from
        // zero at the top: x = 2 x 0.2 = 0.4 and y = 1 - 2 x 0.125 = 0.75.
        ExpectRect(cell.Uv, {0.4f, 0.75f, 0.2f, 0.125f});
    }
}

TEST(ModuleArt, GradesAndTheirColours) {
    ExpectRect(ModulePresentationStyle::GradeUv("S"), {0, 0, 0.2f, 1});
    // Grades lie side by side in fifths; C is the fourth, so it starts at 3 x 0.2 = 0.6.
    ExpectRect(ModulePresentationStyle::GradeUv("C"), {0.6f, 0, 0.2f, 1});
    ExpectRect(ModulePresentationStyle::GradeUv("D"), {0.8f, 0, 0.2f, 1});
    // Only an exact capital letter is recognised; the other strings here get the cell of S.
    for (const char* unknown : {"", "s", "AB", "X"})
        ExpectRect(ModulePresentationStyle::GradeUv(unknown), {0, 0, 0.2f, 1});
    EXPECT_EQ(CartoonRewardStyle::GradeColor("S"), Platform::Color(1, 0.78f, 0.22f, 1));
    EXPECT_EQ(CartoonRewardStyle::GradeColor("A"), Platform::Color(0.87f, 0.48f, 0.96f, 1));
    EXPECT_EQ(CartoonRewardStyle::GradeColor("B"), Platform::Color(0.25f, 0.78f, 1, 1));
    // Lower-case "b" does not count as B and gets a separate colour, not that of S as the cell
    // lookup above would suggest.
    EXPECT_EQ(CartoonRewardStyle::GradeColor("b"), Platform::Color(0.43f, 0.8f, 0.69f, 1));
}

TEST(ModuleArt, DescriptionsShortenAndBreakTheirParts) {
    // The wording for percentage points shrinks to "%", the energy phrase becomes coins, and the
    // full-width semicolon turns into a full stop and a line break. An unknown module id is
    // accepted.
    EXPECT_EQ(ModulePresentationStyle::Description("攻擊 +5 個百分點；獲得 3 點局內能量", "not-a-module"),
              "攻擊 +5%。\n獲得 3 元金幣");
    EXPECT_EQ(ModulePresentationStyle::Description("", "not-a-module"), "");
    const auto* critical =
        First([](const OverclockModuleDefinition& m) { return m.Effect == OverclockEffect::Critical; });
    ASSERT_NE(critical, nullptr);
    // For a critical module the parts are numbered instead. Spaces around each part are trimmed,
    // and the trailing semicolon leaves an empty third part that still gets its number.
    EXPECT_EQ(ModulePresentationStyle::Description("爆擊率 +5 個百分點； 爆傷 +20% ；", critical->Id),
              "1. 爆擊率 +5%\n2. 爆傷 +20%\n3. ");
}

bool HasHan(std::string_view s) {
    for (char32_t c : Platform::Text::DecodeUtf8(s))
        if ((c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF)) return true;
    return false;
}

// A shown description is built from parts (reworded, split, numbered), so each part must be in the
// tables by itself. Japanese keeps Han, so there a line must differ from the source's.
TEST(ModuleArt, EveryModuleDescriptionReadsInTheOtherLanguages) {
    // Collects every untranslated line, so that one run lists them all instead of stopping at the
    // first.
    std::string report;
    for (const char* code : {"en", "ja", "ko", "vi"}) {
        for (const auto& module : OverclockCatalog::All()) {
            // Selected anew for each module, because the previous round left the other language
            // active.
            GameLanguage::Select(GameLanguage::SourceCode);
            const auto source =
                Platform::Text::Split(ModulePresentationStyle::Description(module.Description, module.Id), '\n');
            GameLanguage::Select(code);
            const auto shown =
                Platform::Text::Split(ModulePresentationStyle::Description(module.Description, module.Id), '\n');
            // Lines are compared pairwise up to the shorter text; a surplus line on either side is
            // not examined.
            for (size_t i = 0; i < shown.size() && i < source.size(); ++i) {
                const bool kept = std::string_view(code) == "ja" ? shown[i] == source[i] : HasHan(shown[i]);
                // A source line without Han, such as bare numbers, has nothing to translate and is
                // not reported.
                if (HasHan(source[i]) && kept) report += std::string("\n") + code + " " + module.Id + ": " + shown[i];
            }
        }
    }
    // The selection is shared by the whole process, so later tests would otherwise run in the last
    // language tried.
    GameLanguage::Select(GameLanguage::SourceCode);
    EXPECT_EQ(report, "") << "module description lines left untranslated";
}

TEST(RewardBurst, SixRaysFlyOutFadeAndGo) {
    Platform::Engine engine;
    Platform::Ui::Scene scene(engine);
    auto& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Ui::Canvas>();
    root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    UiKit::Attach({&engine, nullptr, nullptr});
    // Without a card there is nothing to attach to, and the call returns null.
    EXPECT_EQ(CartoonRewardBurst::Play(nullptr, {1, 1, 1, 1}), nullptr);
    auto& card = root.CreateChild("Card");
    // Anchored at the centre with offsets of 100 and 50 either way, the card measures 200 x 100.
    // Its shorter side, 100, is the base of the ray distance below.
    card.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-100, -50}, {100, 50});
    auto* burst = CartoonRewardBurst::Play(&card, {1, 0.5f, 0.25f, 1});
    ASSERT_NE(burst, nullptr);
    auto& node = burst->GetNode();
    EXPECT_EQ(node.Name(), "CartoonRewardBurst");
    ASSERT_EQ(node.ChildCount(), 6u);
    // Lays out the canvas first, since the distance the rays travel depends on the card's size.
    scene.UpdateCanvas();
    burst->Step(0.19f);
    auto* ray = node.FindChild("Glint1");
    ASSERT_NE(ray, nullptr);
    // The six rays are 60 degrees apart, so the one numbered 1 is turned by a single step,
    // clockwise and therefore negative.
    EXPECT_FLOAT_EQ(ray->Transform().Rotation(), -60.0f);
    // Half-way: r = 100 x (0.15 + 0.28 x 0.875), at 60 degrees from straight up.
    const float r = 100.0f * (0.15f + 0.28f * 0.875f);
    EXPECT_NEAR(ray->Transform().AnchoredPosition().x, r * std::sin(3.14159265f / 3), 1e-3f);
    EXPECT_NEAR(ray->Transform().AnchoredPosition().y, r * std::cos(3.14159265f / 3), 1e-3f);
    EXPECT_NEAR(ray->Transform().LocalScale().x, 0.6f, 1e-5f);
    EXPECT_NEAR(ray->GetComponent<Platform::Ui::Image>()->GetColor().a, 0.5f, 1e-5f);
    EXPECT_FALSE(ray->GetComponent<Platform::Ui::Image>()->RaycastTarget());
    // Brings the total to 0.39 seconds, just past twice the half-way time of 0.19, and the burst
    // removes its node.
    burst->Step(0.2f);
    EXPECT_TRUE(node.IsDestroyed());
    UiKit::Detach();
}

} // namespace
} // namespace Pelloran::UI
