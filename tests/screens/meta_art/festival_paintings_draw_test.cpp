// The festival's painted sheets shown as the festival page shows them: nine banners on a phone screen,
// each calm and dark on the left where its title goes, lit on the right where its subject stands; and
// the nine relics cut from their sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/canvas/graphic.h"
#include "screens/meta_art/festival_paintings.h"
#include "screens/meta_art/harbor_relic.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/kit_frame_capture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using Platform::Color;
using Platform::Canvas::Node;

// These tests judge what is really drawn. A page is laid out under the root, drawn and saved, and
// then single pixels are read back at points worked out from a node's world bounds. Those bounds
// serve directly as pixel positions, so canvas units and frame pixels have to match one to one.
class FestivalPaintingsDraw : public UI::Testing::ReferenceDrawTest {
protected:
    FestivalPaintingsDraw() : ReferenceDrawTest("FestivalPaintingsDraw") {}

    // Activity a's banner as the page lays it: a 2.73 : 1 card cutting its third of the sheet.
    Node& Banner(int32_t a, float bottom, float top) {
        Node& slot = UI::StarCourtArt::Box(*root, "HarborSlot" + std::to_string(a), 0.036f, bottom, 0.964f, top);
        Node& fit = UI::StarCourtArt::Fit(UI::StarCourtArt::Box(slot, "BannerFit", 0, 0, 1, 1), 2.73f);
        // Three activities share a book: activity 7 takes book 7 / 3 = 2 and row 7 % 3 = 1.
        const auto sheet = FestivalPaintings::Sheet(FestivalPaintings::Books[static_cast<size_t>(a / 3)]);
        // An ASSERT would return nothing from a method that owes a reference, so the check is an
        // EXPECT and the texture is set only when there is a sheet.
        EXPECT_TRUE(sheet);
        auto& art = UI::StarCourtArt::Box(fit, "HarborPainting", 0, 0, 1, 1).AddComponent<Platform::Canvas::RawImage>();
        if (sheet) art.SetTexture(sheet->Handle());
        // Rows count down from the top while v grows upward, hence 2 - a % 3. Row 0 covers v from
        // about 0.671 to 0.996 and row 1 from about 0.337 to 0.663. The small insets keep a cut
        // from showing a line of its neighbour.
        art.SetUvRect({0.003f, static_cast<float>(2 - a % 3) / 3 + 0.004f, 0.994f, 0.32533336f});
        UI::StarFestivalMotion::Illuminate(fit, a);
        return fit;
    }
    // The position is cut down to a whole pixel, and alpha is set to full so that only the colour
    // counts.
    Color At(float x, float y) const {
        const auto p = Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
        return Color::FromBytes(p.r, p.g, p.b, 255);
    }
    static float Luma(Color c) { return Pelloran::Testing::RelativeLuminance(c); }
};

TEST_F(FestivalPaintingsDraw, NineBannersReadOnTheLeftAndShowTheirSubjectOnTheRight) {
    // When the fixture is not ready the test ends here, before any sheet or pixel is touched.
    if (!Ready()) return;
    for (int32_t sheet = 0; sheet < 3; ++sheet) {
        SCOPED_TRACE(FestivalPaintings::Books[static_cast<size_t>(sheet)]);
        std::vector<Node*> banners;
        for (int32_t row = 0; row < 3; ++row) {
            // Row 0 spans 0.67 to 0.97, row 1 spans 0.35 to 0.65 and row 2 spans 0.03 to 0.33, so
            // 0.02 stays free between cards.
            const float top = 0.97f - 0.32f * static_cast<float>(row);
            banners.push_back(&Banner(3 * sheet + row, top - 0.3f, top));
        }
        // The frame has to be drawn before the loop below reads its pixels.
        DrawAndSave(std::string("festival-") + FestivalPaintings::Books[static_cast<size_t>(sheet)]);
        for (int32_t row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            const Platform::Rect r = banners[static_cast<size_t>(row)]->Transform().WorldBounds();
            // Where the title and the story are written: ivory must read on it.
            float worst = 100, left = 0, right = 0;
            int n = 0;
            for (float v = 0.12f; v <= 0.9f; v += 0.06f) {
                for (float u = 0.05f; u <= 0.38f; u += 0.03f)
                    worst = std::min(worst, Pelloran::Testing::ContrastRatio(
                                                UI::StarCourtArt::Ivory, At(r.x + u * r.width, r.y + v * r.height)));
                // Both bands are 0.33 of the width and sampled at the same 0.03 step, so their
                // sums can be compared without averaging.
                for (float u = 0.05f; u <= 0.38f; u += 0.03f) left += Luma(At(r.x + u * r.width, r.y + v * r.height));
                for (float u = 0.55f; u <= 0.88f; u += 0.03f) right += Luma(At(r.x + u * r.width, r.y + v * r.height));
                ++n;
            }
            EXPECT_GE(worst, 3.0f) << "ivory reads everywhere on the caption side";
            // With a left sum of 2.0 the right has to pass 2.6.
            EXPECT_GT(right, left * 1.3f) << "the subject lights the right side";
        }
        // The banner's parent goes, not just the banner, so this sheet's cards are off the page
        // before the next sheet is drawn.
        for (Node* banner : banners) banner->Parent()->DestroyImmediate();
    }
}

TEST_F(FestivalPaintingsDraw, TheNineRelicsStandOnTheirCellsWithClearSpaceAround) {
    if (!Ready()) return;
    // A flat ground of one known colour is what the pixel checks below measure against.
    root->AddComponent<Platform::Canvas::Image>().SetColor(UI::StarCourtArt::Deep);
    std::vector<Platform::Canvas::Image*> relics;
    for (int32_t what = 0; what < 9; ++what) {
        // Columns are 0.31 apart and rows 0.22: relic 5 is column 2 of row 1, so it starts at x
        // 0.67 and y 0.46.
        const float x = 0.05f + 0.31f * static_cast<float>(what % 3), y = 0.68f - 0.22f * static_cast<float>(what / 3);
        relics.push_back(&HarborRelic::Place(*root, static_cast<HarborRelic::Relic>(what),
                                             "Relic" + std::to_string(what), x, y, x + 0.28f, y + 0.2f, false));
    }
    // The seventh day's chest as the check-in shows it.
    Node& stamp = UI::StarCourtArt::Square(*root, "SeventhChest", 0.35f, 0.08f, 0.65f, 0.22f);
    auto& lid = UI::StarCourtArt::Box(stamp, "Lid", 0, 0, 1, 1).AddComponent<Platform::Canvas::RawImage>();
    lid.SetTexture(FestivalPaintings::Sheet("ShortcutAtlas")->Handle());
    lid.SetUvRect({0, 0, 1, 1.0f / 3});
    DrawAndSave("festival-relics");
    const Color deep = UI::StarCourtArt::Deep;
    for (int32_t what = 0; what < 9; ++what) {
        SCOPED_TRACE(what);
        const Platform::Rect r = relics[static_cast<size_t>(what)]->GetNode().Transform().WorldBounds();
        int painted = 0, n = 0;
        // Samples the middle of the picture about every tenth of its size. n is counted along with
        // the points, so it stays right however the float loops round at their ends.
        for (float v = 0.2f; v <= 0.8f; v += 0.1f)
            for (float u = 0.2f; u <= 0.8f; u += 0.1f, ++n) {
                const Color c = At(r.x + u * r.width, r.y + v * r.height);
                // The three channel differences are added: 0.06 in each makes 0.18 and counts as
                // painted, while 0.04 in each makes 0.12 and does not.
                painted += std::abs(c.r - deep.r) + std::abs(c.g - deep.g) + std::abs(c.b - deep.b) > 0.15f ? 1 : 0;
            }
        EXPECT_GT(painted, n / 4) << "the relic shows";
        const Color corner = At(r.x + 3, r.y + 3);
        EXPECT_NEAR(corner.r, deep.r, 0.05f) << "the page shows through around it";
        EXPECT_NEAR(corner.g, deep.g, 0.05f);
    }
}

// The receipt inside a paper dialogue, drawn with the game's fonts.
class FestivalReceiptDraw : public UI::Testing::ReferenceScreenTest {
protected:
    FestivalReceiptDraw() : ReferenceScreenTest("FestivalReceiptDraw") {}
};

TEST_F(FestivalReceiptDraw, EveryRowShowsWholeInEveryLanguage) {
    if (!Ready()) return;
    const std::vector<Core::Rewards::RewardDefinition> rewards = {{Core::Rewards::RewardType::Gold, 1000},
                                                                  {Core::Rewards::RewardType::Diamond, 30}};
    for (const char* language : {"zh-Hant", "en", "ja", "ko", "vi", "zh-Hans"}) {
        SCOPED_TRACE(language);
        // The language is chosen before the receipt is built, so its labels are written in it.
        UI::GameLanguage::Select(language);
        Node& dialogue = UI::StarCourtArt::Box(*root, "Dialogue", 0.06f, 0.2f, 0.94f, 0.8f);
        dialogue.AddComponent<Platform::Canvas::Image>().SetColor(UI::StarCourtArt::Ivory);
        // A keepsake, two rewards and crystals make four rows, the layout with the smaller names.
        HarborRelic::Receipt(dialogue, rewards, 4, 12);
        // Past the rows' arrivals.
        for (int i = 0; i < 4; ++i) {
            // Four steps of a quarter second play one second in all.
            engine.Frame(0.25f);
            scene->UpdateCanvas();
        }
        Draw();
        SaveFrame(std::string("festival-receipt-") + language);
        // An empty answer means that no label under the dialogue is cut. Otherwise the failure
        // prints what was returned.
        EXPECT_EQ(CutLabels(dialogue), "");
        dialogue.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
