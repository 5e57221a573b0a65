// The reward result the store, the trophy road, the missions and the daily supply open after a grant,
// drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six languages: every reward
// shows its own picture inside its tile above its name, and the names show whole and read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/dialogue_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

bool Inside(const Platform::Rect& inner, const Platform::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// Whether the text holds a Han character, which an English, Vietnamese or Korean name never should.
bool HasHan(std::string_view text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]), b1 = static_cast<unsigned char>(text[i + 1]);
        // U+4E00..U+9FFF is E4 B8 80 .. E9 BF BF in UTF-8.
        if (b0 >= 0xE4 && b0 <= 0xE9 && (b0 > 0xE4 || b1 >= 0xB8)) return true;
    }
    return false;
}

bool Overlap(const Platform::Rect& a, const Platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class RewardResultDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    RewardResultDrawTest() : HeroReferenceScreenTest("RewardResult") {}

    void Show(const std::vector<RewardDefinition>& rewards) {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        MetaArt::DialogueView::Build(
            *root, "MessageModal", "領取成功", "", false, [] {}, nullptr, nullptr, false, {}, true, rewards);
        // Past the centre-expanding entrance.
        for (int i = 0; i < 40; ++i) engine.Frame(1 / 30.0);
    }
};

TEST_F(RewardResultDrawTest, EveryRewardShowsItsPictureAboveItsNameInEveryLanguage) {
    if (!Ready()) return;
    struct Grant {
        const char* name;
        std::vector<RewardDefinition> rewards;
    };
    // One reward as the gold exchange grants it, and a mixed list as a claim of the road or a mission does.
    const std::vector<Grant> grants = {
        {"exchange", {RewardDefinition(RewardType::Gold, 55000)}},
        {"claim",
         {RewardDefinition(RewardType::Gold, 2000), RewardDefinition(RewardType::Diamond, 150),
          RewardDefinition(RewardType::GachaTicket, 3), RewardDefinition(RewardType::UnitShard, 20, "flare")}},
        // An ancient chest's eight prizes, as the chest's claim passes them, wrap into two rows.
        {"chest",
         {RewardDefinition(RewardType::Gold, 2000), RewardDefinition(RewardType::Diamond, 16),
          RewardDefinition(RewardType::UnitShardChoice, 1, "legendary_shard"),
          RewardDefinition(RewardType::GachaTicket, 21), RewardDefinition(RewardType::Item, 1, "random-amp-a"),
          RewardDefinition(RewardType::Item, 1, "random-amp-s"),
          RewardDefinition(RewardType::Item, 1, "s_amplifier_choice"),
          RewardDefinition(RewardType::Item, 1, "legendary_choice_token")}},
    };
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        for (const Grant& grant : grants) {
            SCOPED_TRACE(grant.name);
            Show(grant.rewards);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("reward_result_" + std::string(grant.name) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(*root), "");
            for (size_t i = 0; i < grant.rewards.size(); ++i) {
                const std::string tile = "Reward_" + std::to_string(i);
                SCOPED_TRACE(tile);
                const Ui::Node* item = root->FindDescendant(tile, false);
                ASSERT_NE(item, nullptr);
                const Ui::Node* icon = item->FindChild("Icon");
                ASSERT_NE(icon, nullptr) << "the tile has no picture";
                const Ui::Text& label = *item->FindChild("Label")->GetComponent<Ui::Text>();
                const Platform::Rect tileBox = item->Transform().WorldBounds();
                const Platform::Rect iconBox = icon->Transform().WorldBounds();
                const Platform::Rect labelBox = label.GetNode().Transform().WorldBounds();
                EXPECT_TRUE(Inside(iconBox, tileBox)) << "the picture leaves its tile";
                EXPECT_TRUE(Inside(tileBox, root->FindDescendant("Window", false)->Transform().WorldBounds()))
                    << "the tile leaves the dialogue";
                EXPECT_FALSE(Overlap(tileBox, root->FindDescendant("Close", false)->Transform().WorldBounds()))
                    << "the tile covers the button";
                EXPECT_FALSE(Overlap(iconBox, labelBox)) << "the picture covers the name";
                EXPECT_GT(iconBox.width, 90.0f) << "the picture is too small to read";
                // A painted coin, gem, ticket or shard, not the tile's flat face.
                EXPECT_GT(ShadeSpread(iconBox), 0.15f) << "nothing is drawn in the picture";
                EXPECT_FALSE(label.GetText().empty());
                if (code == "en" || code == "vi" || code == "ko") {
                    EXPECT_FALSE(HasHan(label.GetText())) << "not in the selected language: " << label.GetText();
                }
                EXPECT_GE(InkContrast(label), ReadableContrast) << label.GetText();
            }
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
