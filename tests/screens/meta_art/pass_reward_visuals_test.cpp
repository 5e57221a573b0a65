// Reward names in every kind, entries and their language changes, icons, the shard portrait with
// and without a thumbnail source, and the claimed seal's stamp.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using namespace Platform::Canvas;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using UI::Testing::StyleKitTest;

// Answers for one look only, so a test can reach both outcomes of a thumbnail source: "frostqueen"
// gets a bare rect under the name and anchors the caller asked for, and another id gets nullptr.
// The rect carries no Image, which is how the shard test tells it from the painted placeholder.
class FakeThumbnails final : public UI::IHeroThumbnailSource {
public:
    Node* Build(Node& parent, std::string name, std::string_view lookId, Platform::Vector2 anchorMin,
                Platform::Vector2 anchorMax) override {
        asked = std::string(lookId);
        if (lookId != "frostqueen") return nullptr;
        return &UI::UiFactory::Rect(std::move(name), parent, anchorMin, anchorMax);
    }
    std::string asked;
};

class RewardVisualsTest : public StyleKitTest {
protected:
    // The installed source and the selected language outlive a single test. Both are put back
    // here, because the fake source is a local of its test body and a pointer to it must not reach
    // the next test.
    ~RewardVisualsTest() override {
        UI::HeroThumbnails::Install(nullptr);
        UI::GameLanguage::Select("zh-Hant");
    }
};

TEST_F(RewardVisualsTest, NamesReadEachKindInTheSelectedLanguage) {
    // One row per reward: the full name, the shorter text for a narrow cell, and the English full
    // name. A null english skips the second half of the check. In a cell the currencies drop their
    // word, so 12000 gold is "12,000 金幣" in full and "×12,000" in the cell.
    const struct {
        RewardDefinition reward;
        const char* name;
        const char* cell;
        const char* english;
    } cases[] = {
        {{RewardType::Gold, 12000}, "12,000 金幣", "×12,000", "12,000 Gold"},
        {{RewardType::Diamond, 60}, "60 鑽石", "×60", "60 Diamonds"},
        {{RewardType::GachaTicket, 3}, "星核召喚券 ×3", "召喚券 ×3", "Star Core Summon Ticket ×3"},
        {{RewardType::UnitShard, 12, "frostqueen"}, "霜后 碎片 ×12", "碎片 ×12", nullptr},
        {{RewardType::UnitShardChoice, 5}, "自選碎片 ×5", "自選碎片 ×5", "Shard of Choice ×5"},
        {{RewardType::Unit, 1, "frostqueen"}, "英雄「霜后」", "霜后", nullptr},
        {{RewardType::BattlePassXP, 40}, "通行證經驗 ×40", "經驗 ×40", "Pass XP ×40"},
        // An item by its own name; a chest's prize, which reaches the player as an item of its id, by the
        // prize's name, never by the id.
        {{RewardType::Item, 1, "legendary_choice_token"},
         "傳奇自選券 ×1",
         "傳奇自選券 ×1",
         "Legendary Choice Ticket ×1"},
        {{RewardType::Item, 2, "random-amp-s"},
         "S 級隨機超級增幅 ×2",
         "S 級隨機超級增幅 ×2",
         "Random S-Tier Super Boost ×2"},
        {{RewardType::Item, 1, "s_amplifier_choice"},
         "S 級超級增幅自選券 ×1",
         "S 級超級增幅自選券 ×1",
         "S-Tier Super Boost Choice Ticket ×1"},
    };
    for (const auto& c : cases) {
        // Selected again on each pass, because the pass before may have ended in English.
        UI::GameLanguage::Select("zh-Hant");
        EXPECT_EQ(PassRewardVisuals::Name(c.reward), c.name);
        EXPECT_EQ(PassRewardVisuals::CellName(c.reward), c.cell);
        if (!c.english) continue;
        UI::GameLanguage::Select("en");
        EXPECT_EQ(PassRewardVisuals::Name(c.reward), c.english);
    }
}

// The entry is built once and its Text is held by reference across the language change, so the new
// wording has to arrive in the same component and not in a rebuilt entry.
TEST_F(RewardVisualsTest, AnEntryRenamesItselfWhenTheLanguageChanges) {
    Node& entry = PassRewardVisuals::Entry(root, "Gold", {RewardType::Gold, 1200}, {1, 1, 1, 1}, {0, 0}, {0.4f, 0.1f},
                                           30, false, false);
    Text& name = *entry.FindChild("Name")->GetComponent<Text>();
    EXPECT_EQ(name.GetText(), "1,200 金幣");
    UI::GameLanguage::Select("en");
    // Selecting a language is followed by a walk over the tree from the root, which gives labels
    // already on screen their new text.
    UI::GameLanguage::RefreshLabels(&root);
    EXPECT_EQ(name.GetText(), "1,200 Gold");
}

TEST_F(RewardVisualsTest, AnEntryPlacesItsIconBesideOrAboveItsName) {
    // Anchors are fractions of the entry's own rect. Beside the icon, the name starts 0.03 after
    // the icon's right edge: 0.28 to 0.31 in the normal layout, 0.36 to 0.39 in the compact one.
    // Stacked, the name starts at 0, since it has its own band below the icon.
    const struct {
        bool compact, stacked;
        float iconRight, nameLeft;
        bool above;
    } cases[] = {{false, false, 0.28f, 0.31f, false}, {true, false, 0.36f, 0.39f, false}, {false, true, 0.9f, 0, true}};
    for (const auto& c : cases) {
        Node& entry = PassRewardVisuals::Entry(root, "Row", {RewardType::Diamond, 5}, {1, 1, 1, 1}, {0, 0},
                                               {0.5f, 0.1f}, 26, c.compact, c.stacked);
        const RectTransform& icon = entry.FindChild("Icon")->Transform();
        const RectTransform& label = entry.FindChild("Name")->Transform();
        EXPECT_FLOAT_EQ(icon.AnchorMax().x, c.iconRight);
        EXPECT_FLOAT_EQ(label.AnchorMin().x, c.nameLeft);
        // Anchor y grows upwards, so the icon is above the name when the name's top is no higher
        // than the icon's bottom. In the side-by-side layouts the two bands must overlap, which
        // makes the comparison false.
        EXPECT_EQ(label.AnchorMax().y <= icon.AnchorMin().y, c.above);
        entry.DestroyImmediate();
    }
}

TEST_F(RewardVisualsTest, AnIconShowsTheCellOrPortraitOfItsKind) {
    // The child's name shows which way the icon was drawn. A cell of 0 or more is the expected
    // index in the shared reward artwork, and -2 marks kinds drawn without a cell. Pass XP and
    // items share cell 3.
    const struct {
        RewardDefinition reward;
        const char* child;
        int cell;
    } cases[] = {{{RewardType::Gold, 1}, "RewardIconSlot", 0},
                 {{RewardType::Diamond, 1}, "RewardIconSlot", 1},
                 {{RewardType::GachaTicket, 1}, "RewardIconSlot", 2},
                 {{RewardType::BattlePassXP, 1}, "RewardIconSlot", 3},
                 {{RewardType::Item, 1, "x"}, "RewardIconSlot", 3},
                 {{RewardType::UnitShard, 1, "frostqueen"}, "Shard", -2},
                 {{RewardType::UnitShardChoice, 1}, "ChoiceShard", -2},
                 {{RewardType::Unit, 1, "frostqueen"}, "HeroThumbnail", -2}};
    for (const auto& c : cases) {
        Node& slot = UI::UiFactory::Rect("Slot", root, {0, 0}, {0.1f, 0.1f});
        PassRewardVisuals::Icon(slot, c.reward);
        Node* child = slot.FindChild(c.child);
        ASSERT_NE(child, nullptr) << c.child;
        if (c.cell >= 0) {
            const RawImage* art = child->FindChild("RewardArtwork")->GetComponent<RawImage>();
            EXPECT_EQ(art->UvRect(), UI::ShopStyleUi::RewardCell(c.cell));
        }
        slot.DestroyImmediate();
    }
}

TEST_F(RewardVisualsTest, AShardShowsTheThumbnailOrAGoldRimmedPlaceholder) {
    FakeThumbnails source;
    // The placeholder has to appear for three separate reasons: no source is installed, the source
    // does not know the hero, or the hero id is empty. Only the second row gets a real thumbnail.
    const struct {
        bool installed;
        const char* hero;
        bool thumbnail;
    } cases[] = {{false, "frostqueen", false}, {true, "frostqueen", true}, {true, "nobody", false}, {true, "", false}};
    for (const auto& c : cases) {
        UI::HeroThumbnails::Install(c.installed ? &source : nullptr);
        Node& slot = UI::UiFactory::Rect("Slot", root, {0, 0}, {0.1f, 0.1f});
        Node& shard = PassRewardVisuals::Shard(slot, c.hero);
        // The portrait keeps one name whichever way it was made, so the lookup is the same for
        // both outcomes.
        Node* portrait = shard.FindChild("Portrait");
        ASSERT_NE(portrait, nullptr);
        // The thumbnail source's rect, or the painted placeholder picture.
        EXPECT_EQ(portrait->GetComponent<Image>() == nullptr, c.thumbnail) << c.hero;
        EXPECT_NE(shard.FindChild("StarCore"), nullptr);
        EXPECT_NE(shard.FindChild("FragmentBadge"), nullptr);
        // The badge lies over the portrait and must let pointer hits through to what is beneath
        // it.
        EXPECT_FALSE(shard.FindChild("FragmentBadge")->GetComponent<Image>()->RaycastTarget());
        slot.DestroyImmediate();
    }
}

TEST_F(RewardVisualsTest, ASealIsStampedInOrShownAtRest) {
    Node& still = PassRewardVisuals::Seal(root, {0, 0}, {0.2f, 0.2f}, false);
    EXPECT_EQ(still.Name(), "Claimed");
    // A seal at rest has no impact component at all, so nothing animates it and it stands at its
    // final tilt from the start.
    EXPECT_EQ(still.GetComponent<RewardSealImpact>(), nullptr);
    const Node* stamp = still.FindChild("Stamp");
    EXPECT_FLOAT_EQ(stamp->Transform().Rotation(), PassRewardVisuals::SealTilt);
    EXPECT_EQ(stamp->FindChild("Label")->GetComponent<Text>()->GetText(), "已領取");
    EXPECT_NE(stamp->GetComponent<RawImage>()->Texture().id, 0u);

    Node& stamped = PassRewardVisuals::Seal(root, {0.3f, 0}, {0.5f, 0.2f}, true);
    RewardSealImpact* impact = stamped.GetComponent<RewardSealImpact>();
    ASSERT_NE(impact, nullptr);
    // The start state is set while building, before any update: enlarged and fully transparent, so
    // the first frame does not flash a finished seal.
    EXPECT_FLOAT_EQ(stamped.Transform().LocalScale().x, PassRewardVisuals::SealStartScale);
    EXPECT_FLOAT_EQ(stamped.GetComponent<CanvasGroup>()->Alpha(), 0);
    // The animation is stepped by hand. At half time the seal is already opaque but still larger
    // than 1, so the fade ends before the shrinking does.
    impact->Update(PassRewardVisuals::SealSeconds / 2);
    EXPECT_LT(stamped.Transform().LocalScale().x, PassRewardVisuals::SealStartScale);
    EXPECT_GT(stamped.Transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(stamped.GetComponent<CanvasGroup>()->Alpha(), 1);
    // This brings the total to one and a half times the duration. The overshoot must settle at a
    // scale of exactly 1, and the component then turns itself off.
    impact->Update(PassRewardVisuals::SealSeconds);
    EXPECT_FLOAT_EQ(stamped.Transform().LocalScale().x, 1);
    EXPECT_FALSE(impact->Enabled());
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
