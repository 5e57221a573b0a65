// The chest dialogue's progress towards the next chest, its caption, and the odds list of its body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce/ancient_chest_dialogue.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;

// Checks the chest dialogue in two stages: the figures and caption worked out from a player
// profile, and the canvas nodes built to show them. The progress and odds tests are value tables
// that need no canvas. The body tests skip the profile and hand BuildBody a progress made by hand,
// so a mistake in the arithmetic cannot upset them. They then find the built nodes by name, which
// makes node names and child order part of what is checked.
TEST(AncientChestProgress, CountsChestsWavesAndTheCaptionFromTheProfile) {
    struct Case {
        // The wave reached, not the waves cleared: 13 gives 12 cleared, while 0 and 1 both give 0.
        int32_t bestWave;
        // Without this flag the cleared count stops at 799, even for a best wave of 5000; with it,
        // wave 800 itself counts.
        bool finalWave;
        int32_t claimed;
        // Progress is the cleared waves less five for each claimed chest, held between 0 and 5: 12
        // cleared with 2 claimed gives 2, and 60 with none claimed gives 5. Once all 160 chests
        // are claimed the bar stays at 5 instead of falling to 0.
        int32_t available, cleared, progress;
        std::string text;
    };
    // With nothing to open, the caption names the wave of the next unclaimed chest and the waves
    // still missing: 10 claimed points to wave 11 * 5 = 55, and 55 - 29 cleared leaves 26. A chest
    // that can be opened replaces this with the number available.
    const std::vector<Case> cases = {
        {1, false, 0, 0, 0, 0, "第 5 回合開箱　·　還差 5 回合"},
        {0, false, 0, 0, 0, 0, "第 5 回合開箱　·　還差 5 回合"},
        {13, false, 2, 0, 12, 2, "第 15 回合開箱　·　還差 3 回合"},
        {13, false, 0, 2, 12, 5, "可開啟 2 個寶箱"},
        {61, false, 0, 12, 60, 5, "可開啟 12 個寶箱"},
        // B = 795: the last chest waits for wave 800.
        {800, false, 159, 0, 799, 4, "第 800 回合開箱　·　還差 1 回合"},
        {5000, false, 159, 0, 799, 4, "第 800 回合開箱　·　還差 1 回合"},
        {800, true, 159, 1, 800, 5, "可開啟 1 個寶箱"},
        {800, true, 160, 0, 800, 5, "合作獎勵已全數領取"},
        // More claimed than earned (another device's count): nothing to open, the bar empty.
        {30, false, 10, 0, 29, 0, "第 55 回合開箱　·　還差 26 回合"},
        // A count below zero reads as none claimed.
        {11, false, -3, 2, 10, 5, "可開啟 2 個寶箱"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bestWave) + (c.finalWave ? " final " : " ") + std::to_string(c.claimed));
        Core::Profile::PlayerProfile profile;
        profile.CoopBestWave = c.bestWave;
        profile.CompletedCoopFinalWave = c.finalWave;
        profile.AncientChestsClaimed = c.claimed;
        const AncientChestProgress p = AncientChestProgress::From(profile);
        EXPECT_EQ(p.Available, c.available);
        EXPECT_EQ(p.ClearedWaves, c.cleared);
        EXPECT_EQ(p.Progress, c.progress);
        EXPECT_EQ(p.Text, c.text);
    }
}

TEST(AncientChestOdds, ShowsTheChanceOutOfAHundredThousandAsAPercentage) {
    // The chance divided by 1000 is the percentage, written without trailing zeros: 800 becomes
    // 0.8% and 12 becomes 0.012%. The small values would all read 0% if rounded to two places or
    // fewer, apart from 30 and 12.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {100000, "100%"}, {1000, "1%"},   {800, "0.8%"}, {600, "0.6%"},
        {30, "0.03%"},    {12, "0.012%"}, {1, "0.001%"}, {0, "0%"},
    };
    for (const auto& [chance, text] : cases) EXPECT_EQ(AncientChestDialogue::OddsText(chance), text) << chance;
}

class AncientChestBodyTest : public UI::Testing::StyleKitTest {
protected:
    // Adds a new body under root on each call, so a test that builds more than once has to clear
    // root first. The caption is fixed and does not follow the progress given.
    Ui::Node& Build(int32_t progress) {
        Ui::Node& body = UI::UiFactory::Rect("Body", root, {0.1f, 0.2f}, {0.9f, 0.8f});
        AncientChestProgress p;
        p.Progress = progress;
        p.Text = "第 5 回合開箱　·　還差 5 回合";
        AncientChestDialogue::BuildBody(body, p);
        scene.UpdateCanvas();
        return body;
    }
    static std::string TextOf(const Ui::Node& under, std::string_view name) {
        const Ui::Node* node = under.FindChild(name);
        const auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
};

TEST_F(AncientChestBodyTest, TheOddsListHasItsSectionsAndOneRowPerPrizeInOrder) {
    Ui::Node& body = Build(0);
    Ui::Node* list = body.FindDescendant("OddsScrollContent", true);
    ASSERT_NE(list, nullptr);
    struct Row {
        std::string name, title, quantity, odds;
    };
    // Section rows carry a title; prize rows a name, a quantity and odds.
    const std::vector<Row> expected = {
        {"Guaranteed", "每箱必得", "", ""},
        {"GuaranteedGold", "金幣", "2,000～5,000", "100%"},
        {"GuaranteedDiamonds", "鑽石", "3～15", "100%"},
        {"BonusHeading", "額外獎勵　·　各自獨立抽取", "", ""},
        {"Bonus_diamonds", "鑽石", "×13～20", "1%"},
        {"Bonus_legendary_shard", "S 級自選碎片", "×1", "0.8%"},
        {"Bonus_gacha_ticket", "星核召喚券", "×1", "0.6%"},
        {"Bonus_random-amp-a", "A 級隨機超級增幅", "×1", "0.03%"},
        {"Bonus_random-amp-s", "S 級隨機超級增幅", "×1", "0.012%"},
        {"Bonus_s_amplifier_choice", "S 級超級增幅自選券", "×1", "0.012%"},
        {"Bonus_legendary_choice_token", "S 級傳奇英雄自選券", "×1", "0.012%"},
        {"Bonus_gacha_ticket", "星核召喚券", "×20", "0.001%"},
    };
    // Has to hold before the loop, which indexes the children by the expected rows.
    ASSERT_EQ(list->ChildCount(), expected.size());
    // Rows are compared by position because names repeat: Bonus_gacha_ticket stands for both the
    // ×1 and the ×20 prize, and a search by name could not tell them apart.
    for (size_t i = 0; i < expected.size(); ++i) {
        const Ui::Node& row = list->Child(i);
        const Row& want = expected[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(row.Name(), want.name);
        const auto* height = row.GetComponent<Ui::LayoutElement>();
        ASSERT_NE(height, nullptr);
        // An empty quantity marks a section row, which also carries the captions of the two number
        // columns.
        if (want.quantity.empty()) {
            EXPECT_FLOAT_EQ(height->PreferredHeight(), 81);
            EXPECT_EQ(TextOf(row, "Title"), want.title);
            EXPECT_EQ(TextOf(row, "Units"), "數量");
            EXPECT_EQ(TextOf(row, "Chance"), "機率");
        } else {
            EXPECT_FLOAT_EQ(height->PreferredHeight(), 111);
            EXPECT_EQ(TextOf(row, "Name"), want.title);
            EXPECT_EQ(TextOf(row, "Quantity"), want.quantity);
            EXPECT_EQ(TextOf(row, "Odds"), want.odds);
            const Ui::Node* icon = row.FindChild("Icon");
            ASSERT_NE(icon, nullptr);
            std::vector<Ui::Graphic*> pictures;
            icon->GetComponentsInChildren(pictures, true);
            EXPECT_FALSE(pictures.empty()) << "the icon slot is filled";
        }
    }
    EXPECT_NE(body.FindDescendant("ReadingMark", true), nullptr);
}

TEST_F(AncientChestBodyTest, TheTrackFillsByFifthsBetweenFourNotches) {
    for (const auto& [progress, share] : std::vector<std::pair<int32_t, float>>{{0, 0}, {3, 0.6f}, {5, 1}}) {
        // Takes away the body of the previous pass. The removal must be immediate, since the loop
        // ends only when the child count falls.
        SCOPED_TRACE(progress);
        while (root.ChildCount() > 0) root.Child(root.ChildCount() - 1).DestroyImmediate();
        Ui::Node& body = Build(progress);
        EXPECT_EQ(TextOf(body, "ChestProgress"), "第 5 回合開箱　·　還差 5 回合");
        Ui::Node* fill = body.FindDescendant("ChestProgressFill", true);
        ASSERT_NE(fill, nullptr);
        // The fill's width is its right anchor, progress / 5, so 3 gives 0.6 of the track.
        EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, share);
        std::vector<float> notches;
        Ui::Node* bed = fill->Parent();
        for (size_t i = 0; i < bed->ChildCount(); ++i)
            if (bed->Child(i).Name() == "Notch") notches.push_back(bed->Child(i).Transform().AnchorMin().x);
        // Compares order as well as values, so the notches must be created from left to right; the
        // two ends of the track have none.
        EXPECT_EQ(notches, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
