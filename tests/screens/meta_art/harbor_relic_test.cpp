// The festival's relics cut from their sheet, the claim receipt's rows, and the gauge and arrival
// easing to rest (at once when effects are quiet).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/meta_art/harbor_relic.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::MetaArt {
namespace {

using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Canvas::Node;

// The motion policy is given a plain function, which cannot reach into a fixture, so the flag it
// reads lives out here. Tests set it through Hush and the fixture's destructor clears it.
bool economy = false;
bool EconomyReader() { return economy; }

// Some tests build a piece and inspect its nodes, others step time by hand and watch a bar or a
// seal move. Both depend on whether effects are quiet, which the quality level and the economy
// flag decide. The destructor undoes all of that, along with the language, so no test starts out
// hushed by the one before it.
class HarborRelicTest : public UI::Testing::StyleKitTest {
protected:
    HarborRelicTest() {
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        UI::UiMotionPolicy::UseEconomyCadence(EconomyReader);
    }
    ~HarborRelicTest() override {
        economy = false;
        // The policy would otherwise keep calling this reader after the fixture is gone.
        UI::UiMotionPolicy::UseEconomyCadence(nullptr);
        engine.SetQualityLevel(2);
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    // The whole span passes in one single frame, so motions have to come out right from elapsed
    // time and not from a number of frames.
    void Step(float seconds) {
        engine.Frame(seconds);
        scene.UpdateCanvas();
    }
    // The three ways effects fall quiet, and none.
    struct Quiet {
        const char* name;
        bool reduced, economy;
    };
    // Both settings are written every time, so nothing is left over from the case before.
    void Hush(const Quiet& q) {
        engine.SetQualityLevel(q.reduced ? 0 : 2);
        economy = q.economy;
    }
    // Rows are named by their position from 0. The result is null past the last row, which the
    // tests use to check where a receipt ends.
    static const Node* Treasure(const Node& receipt, int i) {
        return receipt.FindChild("Treasure" + std::to_string(i));
    }
};

TEST_F(HarborRelicTest, PlaceCutsTheRelicsCellInsideTheGridAndFitsItsAspect) {
    struct Case {
        HarborRelic::Relic relic;
        float left, top, right, bottom; // sheet pixels from the top left
    };
    // Neighbouring cuts leave 4 pixels between them: Winter ends at 417 where Crystal starts at
    // 421, and Crystal ends at 815 where Arena starts at 819.
    for (const Case c :
         {Case{HarborRelic::Relic::Crystal, 421, 400, 815, 792}, Case{HarborRelic::Relic::Winter, 5, 4, 417, 396},
          Case{HarborRelic::Relic::Arena, 819, 796, 1249, 1222}}) {
        SCOPED_TRACE(static_cast<int>(c.relic));
        Node& host = UI::UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        Platform::Canvas::Image& image = HarborRelic::Place(host, c.relic, "Gem", 0.1f, 0.2f, 0.5f, 0.6f, false);
        // The slot takes the caller's anchors, and the picture inside it keeps the proportion of
        // its cut. For Crystal that is 394 by 392, or about 1.005.
        Node& slot = *host.FindChild("GemSlot");
        EXPECT_EQ(image.GetNode().Parent(), &slot);
        EXPECT_EQ(image.GetNode().Name(), "Gem");
        EXPECT_EQ(slot.Transform().AnchorMin(), (Platform::Vector2{0.1f, 0.2f}));
        EXPECT_EQ(slot.Transform().AnchorMax(), (Platform::Vector2{0.5f, 0.6f}));
        EXPECT_EQ(slot.GetComponent<UI::StarCourtMotion>(), nullptr);
        const auto* fit = image.GetNode().GetComponent<Platform::Canvas::AspectRatioFitter>();
        ASSERT_NE(fit, nullptr);
        EXPECT_FLOAT_EQ(fit->AspectRatio(), (c.right - c.left) / (c.bottom - c.top));
        ASSERT_TRUE(image.GetSprite());
        const Platform::Rect uv = image.GetSprite()->UvRect();
        constexpr float Sheet = 1254, Near = 1.5f / Sheet; // the painted sheet rounds to its own pixels
        EXPECT_NEAR(uv.x, c.left / Sheet, Near);
        // Pixels count from the top and uv from the bottom, so the lower edge gives the y: for
        // Crystal, 1 - 792 / 1254 is about 0.368.
        EXPECT_NEAR(uv.y, 1 - c.bottom / Sheet, Near);
        EXPECT_NEAR(uv.x + uv.width, c.right / Sheet, Near);
        EXPECT_NEAR(uv.y + uv.height, 1 - c.top / Sheet, Near);
        host.DestroyImmediate();
    }
    // The last argument asks for motion. It was false for the relics above, whose slots carry
    // none.
    HarborRelic::Place(root, HarborRelic::Relic::Ship, "Boat", 0, 0, 1, 1, true);
    ASSERT_NE(root.FindChild("BoatSlot")->GetComponent<UI::StarCourtMotion>(), nullptr);
}

TEST_F(HarborRelicTest, EveryRelicIsPaintedWithClearSpaceAroundIt) {
    // Which relic is placed does not matter: placing one brings in the sheet they share, and its
    // painted canvas is looked up after that.
    HarborRelic::Place(root, HarborRelic::Relic::Winter, "Any", 0, 0, 1, 1, false);
    const UI::IconCanvas* sheet = UI::KitTextures::Painted(std::string("UI/") + HarborRelic::SheetPath);
    ASSERT_NE(sheet, nullptr);
    // The grid is given in pixels of a sheet SheetPixels wide. On a sheet painted at half that
    // size the scale is 0.5, and a grid line at 400 falls on pixel 200.
    const float scale = static_cast<float>(sheet->Width()) / HarborRelic::SheetPixels;
    for (int what = 0; what < 9; ++what) {
        SCOPED_TRACE(what);
        const auto column = static_cast<size_t>(what % 3), row = static_cast<size_t>(what / 3);
        // The 4 pixels inside each grid line are taken before scaling, so the margin shrinks or
        // grows with the sheet.
        const int x0 = static_cast<int>(static_cast<float>(HarborRelic::Cols[column] + 4) * scale);
        const int x1 = static_cast<int>(static_cast<float>(HarborRelic::Cols[column + 1] - 4) * scale);
        const int top = static_cast<int>(static_cast<float>(HarborRelic::Rows[row] + 4) * scale);
        const int bottom = static_cast<int>(static_cast<float>(HarborRelic::Rows[row + 1] - 4) * scale);
        // The canvas counts its rows from the bottom, so a distance from the top is turned round:
        // 0 becomes Height() - 1.
        const auto alpha = [&](int x, int yFromTop) { return sheet->At(x, sheet->Height() - 1 - yFromTop).a; };
        for (const auto& [x, y] : {std::pair{x0, top}, {x1, top}, {x0, bottom}, {x1, bottom}})
            EXPECT_EQ(alpha(x, y), 0);
        int solid = 0;
        for (int y = top; y < bottom; y += 4)
            for (int x = x0; x < x1; x += 4) solid += alpha(x, y) > 200 ? 1 : 0;
        // Whole division can come out a little below the points visited: 130 pixels are visited at
        // 33 points but count as 32. With 800 samples, more than 100 and fewer than 600 have to be
        // solid.
        const int samples = ((bottom - top) / 4) * ((x1 - x0) / 4);
        EXPECT_GT(solid, samples / 8) << "a relic fills a good part of its cell";
        EXPECT_LT(solid, samples * 3 / 4) << "and leaves clear space around it";
    }
}

TEST_F(HarborRelicTest, OneRewardIsOneLargeCentredRow) {
    // The last two arguments are the keepsake's id and the number of crystals. 0 leaves out the
    // row of each.
    HarborRelic::Receipt(root, {RewardDefinition(RewardType::Gold, 500)}, 0, 0);
    const Node* receipt = root.FindChild("StarportReceipt");
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->Transform().AnchorMin(), (Platform::Vector2{0.095f, 0.272f}));
    EXPECT_EQ(receipt->Transform().AnchorMax(), (Platform::Vector2{0.905f, 0.802f}));
    const Node* row = Treasure(*receipt, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Treasure(*receipt, 1), nullptr);
    // A row on its own takes nearly the full height, 0.92 of it, where four rows get 0.23 each.
    // Its name is larger too, at 42 against 35.
    EXPECT_NEAR(row->Transform().AnchorMin().y, 0.06f, 1e-5f);
    EXPECT_NEAR(row->Transform().AnchorMax().y, 0.98f, 1e-5f);
    EXPECT_EQ(row->FindChild("Hairline"), nullptr);
    EXPECT_EQ(row->FindChild("SettingBounds")->Transform().AnchorMin(), (Platform::Vector2{0.167f, 0.285f}));
    EXPECT_NE(row->Find("SettingBounds/Setting/Loot"), nullptr);
    const auto* name = row->FindChild("TreasureName")->GetComponent<Platform::Canvas::Text>();
    EXPECT_FLOAT_EQ(name->FontSize(), 42);
    EXPECT_EQ(name->Alignment(), Platform::Canvas::TextAnchor::MiddleCenter);
    EXPECT_FALSE(name->GetText().empty());
}

TEST_F(HarborRelicTest, AKeepsakeTwoRewardsAndCrystalsAreFourRowsInOrderWithHairlines) {
    HarborRelic::Receipt(root, {RewardDefinition(RewardType::Gold, 500), RewardDefinition(RewardType::Diamond, 20)}, 2,
                         3);
    const Node& receipt = *root.FindChild("StarportReceipt");
    struct Row {
        const char* content;
        Platform::Color enamel;
        std::string name;
    };
    // The keepsake comes first, then the rewards, and the crystals last, set apart by Aqua enamel.
    const Row rows[] = {{"NewRelicSlot", UI::StarCourtArt::Gilt, "霜花傳送門"},
                        {"Loot", UI::StarCourtArt::Gilt, ""},
                        {"Loot", UI::StarCourtArt::Gilt, ""},
                        {"SnowPrizeSlot", UI::StarCourtArt::Aqua, "雪晶 ×3"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Node* row = Treasure(receipt, i);
        ASSERT_NE(row, nullptr);
        // Rows step down by 0.24 and are 0.23 high, which leaves 0.01 between them. Row 3 spans
        // 0.03 to 0.26.
        const float top = 0.98f - 0.24f * static_cast<float>(i);
        EXPECT_NEAR(row->Transform().AnchorMax().y, top, 1e-5f);
        EXPECT_NEAR(row->Transform().AnchorMin().y, top - 0.23f, 1e-5f);
        // The line parts a row from the one above it, so the first row has none.
        EXPECT_EQ(row->FindChild("Hairline") != nullptr, i > 0);
        const Node* setting = row->Find("SettingBounds/Setting");
        EXPECT_NE(setting->FindChild(rows[i].content), nullptr);
        EXPECT_EQ(setting->FindChild("Halo")->GetComponent<UI::StarCourtMedal>()->Enamel(), rows[i].enamel);
        EXPECT_NE(setting->GetComponent<FestivalArrival>(), nullptr);
        const auto* name = row->FindChild("TreasureName")->GetComponent<Platform::Canvas::Text>();
        EXPECT_FLOAT_EQ(name->FontSize(), 35);
        // An empty name in the table leaves that row's text unchecked.
        if (!rows[i].name.empty()) {
            EXPECT_EQ(name->GetText(), rows[i].name);
        }
    }
    EXPECT_EQ(Treasure(receipt, 4), nullptr);
    EXPECT_NE(receipt.FindChild("EnamelGlint"), nullptr);
}

TEST_F(HarborRelicTest, NothingToShowDrawsNothingAndNoGlint) {
    // Compared with the count from before, so children the root already has do not matter.
    const size_t before = root.ChildCount();
    HarborRelic::Receipt(root, {}, 0, 0);
    EXPECT_EQ(root.ChildCount(), before);
    std::vector<UI::EnamelGlint*> glints;
    root.GetComponentsInChildren(glints, true);
    EXPECT_TRUE(glints.empty());
}

TEST_F(HarborRelicTest, QuietEffectsAddNoArrivals) {
    // Each cause is tried with the other switched off, which shows that either one is enough.
    for (const Quiet q : {Quiet{"reduced", true, false}, Quiet{"economy", false, true}}) {
        SCOPED_TRACE(q.name);
        Hush(q);
        Node& page = UI::UiFactory::Rect("Page", root, {0, 0}, {1, 1});
        // A keepsake, a reward and crystals are three rows whose settings would each arrive with
        // full effects.
        HarborRelic::Receipt(page, {RewardDefinition(RewardType::Gold, 500)}, 1, 2);
        std::vector<FestivalArrival*> arrivals;
        page.GetComponentsInChildren(arrivals, true);
        EXPECT_TRUE(arrivals.empty());
        page.DestroyImmediate();
    }
}

TEST_F(HarborRelicTest, TheGaugeEasesToItsGoalInThreeEighthsOfASecondThenStops) {
    Node& bar = UI::UiFactory::Rect("Bar", root, {0, 0}, {1, 1});
    auto& gauge = bar.AddComponent<FestivalGauge>();
    gauge.Run(0.5f);
    // Run empties the bar at once, before any frame. Only the right edge is moved, and the top
    // anchor stays at 1.
    EXPECT_FLOAT_EQ(bar.Transform().AnchorMax().x, 0);
    EXPECT_FLOAT_EQ(bar.Transform().AnchorMax().y, 1);
    // Half of 0.37 seconds. The goal is 0.5, so halfway along the easing is 0.25.
    Step(0.185f);
    EXPECT_NEAR(bar.Transform().AnchorMax().x, 0.25f, 0.01f) << "halfway in time is halfway eased";
    EXPECT_TRUE(gauge.Enabled());
    Step(0.185f);
    EXPECT_FLOAT_EQ(bar.Transform().AnchorMax().x, 0.5f);
    EXPECT_FALSE(gauge.Enabled());
    // The bar is moved by hand once the gauge has stopped. A gauge still at work would write its
    // own value over the 0.9 in the next frame.
    bar.Transform().SetAnchorMax({0.9f, 1});
    Step(0.1f);
    EXPECT_FLOAT_EQ(bar.Transform().AnchorMax().x, 0.9f) << "a stopped gauge no longer moves the bar";
}

TEST_F(HarborRelicTest, TheArrivalPopsFromSmallAndTurnedToRestAfterItsDelay) {
    Node& seal = UI::UiFactory::Rect("Seal", root, {0.4f, 0.4f}, {0.6f, 0.6f});
    auto& arrival = seal.AddComponent<FestivalArrival>();
    arrival.Arrive(0.2f);
    // The small, turned pose is set by Arrive itself and held through the delay, so the seal does
    // not stand at full size before its turn.
    EXPECT_NEAR(seal.Transform().LocalScale().x, 0.12f, 1e-5f);
    EXPECT_FLOAT_EQ(seal.Transform().Rotation(), -14);
    Step(0.15f);
    EXPECT_NEAR(seal.Transform().LocalScale().x, 0.12f, 1e-5f) << "still waiting";
    // Brings the total to about 0.444 seconds, some 0.244 past the delay, where the scale has
    // already gone beyond 1.
    Step(0.2f + 0.349f * 0.7f - 0.15f);
    EXPECT_GT(seal.Transform().LocalScale().x, 1) << "a short overshoot";
    // By about 0.644 seconds the seal rests at exactly 1 and unturned, and the component has
    // switched itself off.
    Step(0.2f);
    EXPECT_FLOAT_EQ(seal.Transform().LocalScale().x, 1);
    EXPECT_FLOAT_EQ(seal.Transform().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(seal.Transform().Rotation(), 0);
    EXPECT_FALSE(arrival.Enabled());
}

TEST_F(HarborRelicTest, QuietEffectsCollapseTheGaugeAndTheArrivalAtOnce) {
    for (const Quiet q : {Quiet{"reduced", true, false}, Quiet{"economy", false, true}}) {
        SCOPED_TRACE(q.name);
        Hush(q);
        Node& bar = UI::UiFactory::Rect("Bar", root, {0, 0}, {1, 1});
        auto& gauge = bar.AddComponent<FestivalGauge>();
        // No frame runs anywhere in this loop, so the goal has to be reached inside the call
        // itself.
        gauge.Run(0.75f);
        EXPECT_FLOAT_EQ(bar.Transform().AnchorMax().x, 0.75f);
        EXPECT_FALSE(gauge.Enabled());
        auto& arrival = bar.AddComponent<FestivalArrival>();
        // The delay of a whole second is dropped as well. Sharing the bar with the gauge does no
        // harm, since one moves the anchor and the other the scale and the turn.
        arrival.Arrive(1);
        EXPECT_FLOAT_EQ(bar.Transform().LocalScale().x, 1);
        EXPECT_FALSE(arrival.Enabled());
        bar.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::MetaArt
