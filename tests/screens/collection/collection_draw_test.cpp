// The hero hub and its panes drawn on Mesa at 1080 x 1920 through the screen scaler in each of the
// six languages: the hub over its backdrop with its tab bar, the recommended teams with their hero
// balls, the backpack stocked and empty and its amplifier list, and the personalization with its
// preview and card grid. Every label shows whole and reads on what is drawn under it, and the panes
// are drawn, not left empty.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/collection/backpack_view.h"
#include "screens/collection/personalization_view.h"
#include "screens/collection/recommended_teams_view.h"
#include "screens/collection/unit_management_hub_view.h"
#include "tests/screens/collection/collection_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Collection {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

class CollectionDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    CollectionDrawTest() : HeroReferenceScreenTest("Collection") {}

    // The hub as the collection page holds it, on the default tabs; the backpack tab builds the given
    // pane (the backpack when none).
    UnitManagementHubView& BuildHub(std::string_view tab, std::function<void(Ui::Node&)> backpack = nullptr) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UnitManagementHubContext hub;
        hub.InitialTabId = std::string(tab);
        hub.Theme = &UI::UiFactory::SharedTheme();
        if (!backpack)
            backpack = [this](Ui::Node& pane) {
                BackpackView::UnitsById byId;
                for (const auto& unit : units) byId.emplace(unit->Id(), unit);
                backpackView = &BackpackView::Build(
                    &pane, [this] { return &profile; }, std::move(byId), [](const std::string&) {});
            };
        hub.Tabs = UnitManagementHubContext::CreateDefaultTabs(
            nullptr,
            [this](Ui::Node& pane) {
                RecommendedTeamsContext c;
                c.Service = &teams.service;
                c.Units = units;
                c.OwnedUnitIds = Testing::StarterHeroes();
                c.TargetPresets = {{"team-1", "隊伍 1"}, {"team-2", "隊伍 2"}};
                c.OpenJourney = [](const std::string&) {};
                RecommendedTeamsView::Build(&pane, &c);
            },
            std::move(backpack));
        UnitManagementHubView& view = UnitManagementHubView::Build(root, hub);
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return view;
    }
    // The inventory of the "backpack-stocked" preview, with a voucher, a pile of gems and one hero
    // shard still locked.
    void Stock() {
        profile.Inventory = {{"gacha_ticket", 12}, {"unit_shard_choice", 110}};
        for (const char* hero : {"tempo", "stone", "prism", "mint", "arc", "ascender", "bloom"})
            profile.Inventory.push_back({std::string("unit_shard:") + hero, 35});
        profile.Inventory.push_back({"s_amplifier_choice", 1});
        profile.Inventory.push_back({"premium_gem", 12345});
        profile.UnlockedUnits = {"tempo", "stone", "prism", "mint", "arc", "ascender"};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(1 / 30.0);
    }
    const Ui::Node* At(std::string_view name) const { return root->FindDescendant(name, false); }
    // Every shown label under a node: its ink against what the frame drew under it.
    void ExpectInksRead(const Ui::Node& under, std::string_view code) {
        std::vector<Ui::Text*> texts;
        under.GetComponentsInChildren(texts, false);
        int checked = 0;
        for (const Ui::Text* t : texts) {
            if (!t->GetNode().ActiveInHierarchy() || t->GetText().empty() || t->GetText() == "✦") continue;
            // An outlined caption reads by its deep outline, whatever lies under it.
            if (const auto* localised = t->GetNode().GetComponent<UI::VexmoorText>();
                localised && localised->CurrentLook() == UI::VexmoorText::Look::OutlinedCaption)
                continue;
            EXPECT_GE(InkContrast(*t), 4.5f) << Pelloran::Testing::PathOf(t->GetNode(), *root) << " in " << code;
            ++checked;
        }
        EXPECT_GT(checked, 5) << code;
    }

    Testing::Recommendations teams{Testing::TwoTeams()};
    Testing::Cosmetics cosmetics;
    Core::Profile::PlayerProfile profile;
    BackpackView* backpackView = nullptr;
};

TEST_F(CollectionDrawTest, TheRecommendedTeamsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("recommended");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_recommended_" + std::string(code));
        ExpectInksRead(*At("RecommendedTeamsPanel"), code);
        // Each hero chip shows a lit ball, not a flat plate.
        for (const char* chip : {"RecommendedUnit_flare", "RecommendedUnit_volt"}) {
            const Ui::Node* portrait = At(chip)->FindDescendant("Portrait", false);
            ASSERT_NE(portrait, nullptr) << chip;
            EXPECT_GT(ShadeSpread(portrait->Transform().WorldBounds()), 0.15f) << chip << " in " << code;
        }
    }
}

TEST_F(CollectionDrawTest, ThePersonalizationShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("backpack", [this](Ui::Node& pane) {
            PersonalizationContext c;
            c.Service = &cosmetics.service;
            c.InitialType = Core::Cosmetics::CosmeticType::UnitFrame;
            PersonalizationView::Build(&pane, &c);
        });
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_personalization_" + std::string(code));
        ExpectInksRead(*At("PersonalizationPanel"), code);
        // The preview's crystal and each card's icon are drawn on their plates.
        for (const char* drawn : {"CosmeticPreviewVisual", "CosmeticCard_frame-gilt"}) {
            const Ui::Node* node = At(drawn);
            ASSERT_NE(node, nullptr) << drawn;
            EXPECT_GT(ShadeSpread(node->Transform().WorldBounds()), 0.1f) << drawn << " in " << code;
        }
    }
}

TEST_F(CollectionDrawTest, TheHubsTabsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("recommended");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_hub_" + std::string(code));
        for (const char* tab : {"HubTab_units", "HubTab_recommended", "HubTab_backpack"}) {
            const Ui::Node* button = At(tab);
            ASSERT_NE(button, nullptr) << tab;
            const Ui::Text* label = button->FindChild("Label")->GetComponent<Ui::Text>();
            EXPECT_GE(InkContrast(*label), 4.5f) << tab << " in " << code;
            const Ui::Node* icon = button->FindDescendant("Illustration", false);
            ASSERT_NE(icon, nullptr) << tab;
            EXPECT_GT(ShadeSpread(icon->Transform().WorldBounds()), 0.1f) << tab << " in " << code;
        }
    }
}

TEST_F(CollectionDrawTest, TheStockedBackpackShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    Stock();
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildHub("backpack");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_backpack_stocked_" + std::string(code));
        ExpectInksRead(*At("BackpackPanel"), code);
        // Hero shards show their lit balls, the tickets their drawn icons.
        for (const char* slot : {"BackpackItem_unit_shard:tempo", "BackpackItem_unit_shard:bloom",
                                 "BackpackItem_unit_shard_choice", "BackpackItem_gacha_ticket"}) {
            const Ui::Node* node = At(slot);
            ASSERT_NE(node, nullptr) << slot;
            const Ui::Node* art = node->FindChild("ShardArtwork");
            if (!art) art = node->FindChild("RewardIconSlot");
            ASSERT_NE(art, nullptr) << slot;
            EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.15f) << slot << " in " << code;
        }
    }
}

TEST_F(CollectionDrawTest, TheEmptyBackpackAndTheAmplifierListReadInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        profile.Inventory.clear();
        BuildHub("backpack");
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_backpack_empty_" + std::string(code));
        const Ui::Node* empty = At("EmptyText");
        ASSERT_NE(empty, nullptr) << code;
        EXPECT_GE(InkContrast(*empty->GetComponent<Ui::Text>()), 4.5f) << code;
        // The open slots are dark wells sunk into the night panel, rimmed and marked, not pale plates.
        const Ui::Node* well = At("EmptySlot");
        ASSERT_NE(well, nullptr) << code;
        const Platform::Rect box = well->Transform().WorldBounds();
        EXPECT_LT(Pelloran::Testing::RelativeLuminance(BackdropOf(box)), 0.03f) << code;
        EXPECT_GT(ShadeSpread(box), 0.01f) << code;

        ASSERT_NE(backpackView, nullptr);
        backpackView->ShowAmplifierChoices();
        Frames(3);
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("collection_backpack_amplifiers_" + std::string(code));
        ExpectInksRead(*At("BackpackPanel"), code);
        const Ui::Node* art = At("ModuleArtwork");
        ASSERT_NE(art, nullptr) << code;
        EXPECT_GT(ShadeSpread(art->Transform().WorldBounds()), 0.1f) << code;
    }
}

} // namespace
} // namespace Pelloran::Screens::Collection
