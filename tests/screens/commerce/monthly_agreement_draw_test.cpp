// The monthly agreements page drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages, at its top and its foot: every label shows whole and the readable ones read on what is
// drawn under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/screens/commerce/monthly_agreement_fixture.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Commerce {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using Testing::Agreement;
using UI::GameLanguage;

class MonthlyAgreementDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    MonthlyAgreementDrawTest() : ReferenceScreenTest("MonthlyAgreementScreen") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        auto copper = Agreement("monthly-copper", 10);
        auto silver = Agreement("monthly-silver", 20);
        silver.Title = "銀星月卡";
        silver.Description = "立即獲得 680 鑽石，30 天內每日可領 100 鑽石與 1 張召喚券，試煉可用兩倍速。";
        auto gold = Agreement("monthly-gold", 30);
        gold.Title = "金星月卡";
        gold.Description = "立即獲得 1,280 鑽石與 1 個傳奇自選碎片，30 天內每日可領 150 鑽石、1 張召喚券與 5,000 "
                           "金幣，試煉與合作可用兩倍速。";
        page.List(copper, "NT$170");
        page.List(silver, "");
        page.List(gold, "NT$690");
        // One claimable, one claimed today, one never bought.
        page.Bought("monthly-copper", page.now + std::chrono::hours(24 * 20));
        page.Bought("monthly-silver", page.now + std::chrono::hours(5));
        page.ClaimedToday("monthly-silver");
        page.players.Profile().Currencies.Diamonds = 4280;
        page.players.Profile().InventoryFor("premium_gem").Amount = 36;
        page.players.Profile().InventoryFor("legendary_shard").Amount = 2;
    }

    // The page as the shell lays it out: the screen's violet and the content under the header.
    void Show() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        UI::UiFactory::Panel("Screen", *root, {0.075f, 0.045f, 0.18f, 1}, {0, 0}, {1, 1});
        Ui::Node& content = UI::UiFactory::Rect("MonthlyAgreementContent", *root, {0.02f, 0.02f}, {0.98f, 0.9f});
        MonthlyAgreementScreenView::Build(&content, &page.context);
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }

    // A label reads on what lies under it, or, when its rim stands out of that, against its rim (the
    // captions on the gold and silver buttons).
    float Legibility(const Ui::Text& label) const {
        const float direct = InkContrast(label);
        const auto* rim = label.GetNode().GetComponent<Ui::Outline>();
        if (!rim || !rim->Enabled() || std::abs(rim->EffectDistance().x) < 1.5f) return direct;
        const Platform::Color under = BackdropOf(label.GetNode().Transform().WorldBounds());
        const Platform::Color edge = Pelloran::Testing::Over(rim->EffectColor(), under);
        if (Pelloran::Testing::ContrastRatio(edge, under) < 2.0f) return direct;
        return std::max(direct,
                        Pelloran::Testing::ContrastRatio(Pelloran::Testing::Over(label.GetColor(), edge), edge));
    }

    Testing::MonthlyPage page;
};

TEST_F(MonthlyAgreementDrawTest, ThePageShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show();
        Ui::Node* viewportNode = root->FindDescendant("MonthlyAgreementScrollViewport", false);
        ASSERT_NE(viewportNode, nullptr);
        auto* scroll = viewportNode->GetComponent<Ui::ScrollRect>();
        const Platform::Rect viewport = viewportNode->Transform().WorldBounds();
        int readable = 0;
        for (const float position : {1.0f, 0.0f}) {
            scroll->SetVerticalNormalizedPosition(position);
            scroll->StopMovement();
            for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("monthly_" + std::string(code) + "_" + std::to_string(static_cast<int>(position * 100)));
            EXPECT_EQ(CutLabels(*root), "") << "at " << position;
            std::vector<Ui::Text*> labels;
            viewportNode->GetComponentsInChildren(labels, false);
            for (Ui::Text* label : labels) {
                const Platform::Rect r = label->GetNode().Transform().WorldBounds();
                if (label->GetText().empty() || r.y < viewport.y || r.y + r.height > viewport.y + viewport.height)
                    continue;
                EXPECT_GE(Legibility(*label), ReadableContrast)
                    << label->GetNode().Parent()->Name() << "/" << label->GetNode().Name() << " \"" << label->GetText()
                    << "\" at " << position;
                ++readable;
            }
        }
        // The wallet's three texts and the five of each card.
        EXPECT_GE(readable, 18);
    }
}

} // namespace
} // namespace Pelloran::Screens::Commerce
