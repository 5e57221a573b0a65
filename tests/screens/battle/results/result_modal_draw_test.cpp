// The result modal drawn on Mesa at the reference resolution through the screen scaler: the title and
// the reason read against the panel under them, and the crest is a painted figure, not a tinted disc.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/kit_frame_capture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/style_kit_paint.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Color;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

using Pelloran::Testing::ContrastRatio;
using Pelloran::Testing::RelativeLuminance;
Color Of(Color32 p) { return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1}; }

struct Case {
    MatchMode mode;
    MatchOutcome outcome;
    const char* name;
};

// The size must match the rows: a missing row would be value-initialised with a null name, which
// cannot be joined to the "result-" prefix below. Names must differ, since each becomes part of
// the name its saved frame gets.
constexpr std::array<Case, 7> Cases{{
    {MatchMode::Endless, MatchOutcome::Victory, "endless-victory"},
    {MatchMode::Endless, MatchOutcome::Defeat, "endless-defeat"},
    {MatchMode::Endless, MatchOutcome::Draw, "endless-draw"},
    {MatchMode::Coop, MatchOutcome::Victory, "coop-victory"},
    {MatchMode::Coop, MatchOutcome::Defeat, "coop-defeat"},
    {MatchMode::Challenge, MatchOutcome::Victory, "trial-victory"},
    {MatchMode::Challenge, MatchOutcome::Defeat, "trial-defeat"},
}};

TEST(ResultModalInks, EveryTitleAndReasonInkReadsOnItsPanelFaceAndItsLitAndShadedBands) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        const Color face = BattleResultModalView::HeaderFace(c.mode, c.outcome);
        // The crystal plates light their top band and shade their bottom one; the others are flat.
        const bool plate = c.mode == MatchMode::Endless;
        // These factors and the 0.34 below are literals, not read from the view, so a change to
        // the plates' shading does not reach this test by itself.
        const float lift = c.outcome == MatchOutcome::Victory ? 0.28f : 0.2f;
        for (const Color ground : {face, plate ? UI::StyleKitPaint::Lighten(face, lift) : face,
                                   plate ? UI::StyleKitPaint::Darken(face, 0.34f) : face}) {
            EXPECT_GE(ContrastRatio(BattleResultModalView::TitleInk(c.mode, c.outcome), ground), 4.5f);
            EXPECT_GE(ContrastRatio(BattleResultModalView::ReasonInk(c.mode, c.outcome), ground), 4.5f);
        }
    }
}

// The base class supplies the engine, scene, root and frame pixels. A test needs a scene and root,
// then Show, then a draw, and only then the pixel reads.
class ResultDrawTest : public UI::Testing::ReferenceDrawTest {
protected:
    ResultDrawTest() : ReferenceDrawTest("ResultDraw") {}
    void SetUp() override {
        ReferenceDrawTest::SetUp();
        // Ready() is asked only after the base set-up. When it answers false, the drawing tests
        // return at once and check nothing.
        if (!Ready()) return;
        UI::GameLanguage::Select("zh-Hant");
    }
    // Builds the modal under the current root. Build gets a raw pointer, so the fixture keeps the
    // context alive; a second call replaces it, and the loops make a new scene before that, so the
    // earlier view is gone by then. Any outcome but a victory, a draw included, is given the
    // depleted-core reason.
    BattleResultModalView& Show(MatchMode mode, MatchOutcome outcome) {
        context = std::make_unique<BattleResultModalContext>(
            outcome,
            outcome == MatchOutcome::Victory ? MatchEndReason::RoundResult : MatchEndReason::CoreIntegrityDepleted,
            mode, std::make_shared<BattleResultModalStats>("", 18, 240, 98765.0f),
            std::make_shared<BattleResultModalReward>("本局獎勵", "金幣 ×120"),
            std::make_shared<BattleResultModalAction>("再次挑戰", nullptr),
            std::make_shared<BattleResultModalAction>("返回大廳", nullptr));
        return BattleResultModalView::Build(root, context.get(), false);
    }
    // Half-open, in frame pixels: the loops read x0 and y0 but stop before x1 and y1.
    struct Box {
        int32_t x0, y0, x1, y1;
    };
    // Corners 0 and 2 serve as the lower and upper ends of the box, with y growing upwards. World
    // units are taken as frame pixels, with the fraction cut off. Clamping keeps the reads inside
    // the frame: a node reaching from -12.5 to 300.8 gives 0 to 300, and one wholly outside
    // collapses to an empty box.
    Box PixelsOf(const Node& node) const {
        const auto corners = node.Transform().GetWorldCorners();
        const auto clampX = [](float v) { return std::clamp(static_cast<int32_t>(v), 0, ReferenceWidth - 1); };
        const auto clampY = [](float v) { return std::clamp(static_cast<int32_t>(v), 0, ReferenceHeight - 1); };
        return {clampX(corners[0].x), clampY(corners[0].y), clampX(corners[2].x), clampY(corners[2].y)};
    }
    // The ground is the commonest colour of the box; the ink the pixel farthest from it. Answers their
    // contrast and how many pixels are clearly ink.
    std::pair<float, int32_t> InkContrast(const Node& node) const {
        const Box b = PixelsOf(node);
        std::map<uint32_t, int32_t> counts;
        for (int32_t y = b.y0; y < b.y1; ++y)
            for (int32_t x = b.x0; x < b.x1; ++x) {
                const Color32 p = Pixel(x, y);
                // Five bits a channel are kept, so slight shading within the ground tends to fall
                // into one bin. (16, 34, 70) becomes 2, 4 and 8, packed as 2048 + 128 + 8 = 2184.
                ++counts[(p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3)];
            }
        // An empty box has no commonest colour to dereference; the zeros make both checks of the
        // caller fail.
        if (counts.empty()) return {0, 0};
        const uint32_t common =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // Setting the 4 puts each channel in the middle of its eight-wide bin: 2184 unpacks to
        // (20, 36, 68), and pure white comes back as 252 a channel.
        const Color ground{static_cast<float>((common >> 10) << 3 | 4) / 255.0f,
                           static_cast<float>(((common >> 5) & 31) << 3 | 4) / 255.0f,
                           static_cast<float>((common & 31) << 3 | 4) / 255.0f, 1};
        float best = 1;
        int32_t inked = 0;
        for (int32_t y = b.y0; y < b.y1; ++y)
            for (int32_t x = b.x0; x < b.x1; ++x) {
                const float c = ContrastRatio(Of(Pixel(x, y)), ground);
                best = std::max(best, c);
                // The bar is 3 rather than 4.5 here, so partly blended glyph edges may count as
                // ink, while `best` takes the single strongest pixel.
                inked += c >= 3 ? 1 : 0;
            }
        return {best, inked};
    }
    std::unique_ptr<BattleResultModalContext> context;
};

TEST_F(ResultDrawTest, TheTitleAndTheReasonShowAndReadAtFourAndAHalfToOne) {
    if (!Ready()) return;
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case keeps the last modal out of the frame; root points into the
        // scene and has to be renewed with it.
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
        root->AddComponent<Platform::Canvas::CanvasScaler>();
        BattleResultModalView& view = Show(c.mode, c.outcome);
        DrawAndSave(std::string("result-") + c.name);
        for (Platform::Canvas::Text* text : {view.Title(), view.Reason()}) {
            const auto [contrast, inked] = InkContrast(text->GetNode());
            EXPECT_GE(contrast, 4.5f) << text->GetText();
            // A title of four characters at display size leaves hundreds of ink pixels; none means it was dropped.
            EXPECT_GT(inked, 200) << text->GetText();
        }
    }
}

TEST_F(ResultDrawTest, TheCrestIsAPaintedFigureInTheOutcomesColours) {
    if (!Ready()) return;
    for (const Case& c : Cases) {
        // A draw would fall into the else branch below and be held to the steel shield.
        if (c.outcome == MatchOutcome::Draw) continue;
        const MatchOutcome outcome = c.outcome;
        SCOPED_TRACE(c.name);
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
        root->AddComponent<Platform::Canvas::CanvasScaler>();
        BattleResultModalView& view = Show(c.mode, outcome);
        Draw();
        ASSERT_NE(view.Crest(), nullptr);
        const Box b = PixelsOf(view.Crest()->GetNode());
        ASSERT_GT(b.x1 - b.x0, 200) << "the crest is too small to read";
        int32_t gold = 0, green = 0, steel = 0;
        float darkest = 1, brightest = 0;
        // Every second pixel both ways, so one in four is sampled: a count of 400 stands for about
        // 1,600 pixels of the crest.
        for (int32_t y = b.y0; y < b.y1; y += 2)
            for (int32_t x = b.x0; x < b.x1; x += 2) {
                const Color32 p = Pixel(x, y);
                const float l = RelativeLuminance(Of(p));
                darkest = std::min(darkest, l);
                brightest = std::max(brightest, l);
                // The three conditions exclude one another: gold needs red above green and far
                // above blue, green needs green more than 40 above red, and steel needs red within
                // 40 of both others. (230, 170, 60) is gold, (60, 140, 70) green and (150, 160,
                // 175) steel; a near-white pixel counts as steel too.
                gold += p.r > 200 && p.g > 120 && p.b < 110 && p.r > p.g ? 1 : 0;
                green += p.g > p.r + 40 && p.g > p.b + 30 ? 1 : 0;
                steel += std::abs(p.r - p.b) < 40 && p.r > 120 && std::abs(p.r - p.g) < 40 ? 1 : 0;
            }
        EXPECT_GT(brightest - darkest, 0.5f) << "the crest is flat";
        if (outcome == MatchOutcome::Victory) {
            EXPECT_GT(gold, 400) << "no gold cup";
            EXPECT_GT(green, 200) << "no laurel";
        } else {
            EXPECT_GT(steel, 400) << "no steel shield";
            EXPECT_LT(gold, 400);
        }
    }
}

TEST_F(ResultDrawTest, TheBackdropBehindTheCardStaysTheBattleNavy) {
    if (!Ready()) return;
    Show(MatchMode::Endless, MatchOutcome::Victory);
    Draw();
    const Color32 navy = Platform::Canvas::ToColor32(BattlefieldPresentationTheme::Navy);
    EXPECT_TRUE(Near(Pixel(6, 6), {navy.r, navy.g, navy.b, 255}));
}

// An exhibition's award, won with three seals and lost: the seal hangs on its ribbon in its own corner
// of the reward row, clear of the reward's words, and the ribbon takes the outcome's colour.
TEST_F(ResultDrawTest, TheExhibitionSealHangsOnItsRibbonBesideTheRewardWords) {
    if (!Ready()) return;
    for (const MatchOutcome outcome : {MatchOutcome::Victory, MatchOutcome::Defeat}) {
        const bool victory = outcome == MatchOutcome::Victory;
        SCOPED_TRACE(victory ? "won" : "lost");
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
        root->AddComponent<Platform::Canvas::CanvasScaler>();
        // Show has no way to pass the exhibition's extra arguments, so the context is built here.
        // The last one is the seal count, 3 for the win and 0 for the loss; the reward text stays
        // the same in both.
        context = std::make_unique<BattleResultModalContext>(
            outcome, victory ? MatchEndReason::RoundResult : MatchEndReason::CoreIntegrityDepleted,
            MatchMode::Challenge, std::make_shared<BattleResultModalStats>("抵達波次", 18, 240, 98765.0f),
            std::make_shared<BattleResultModalReward>("本局獎勵", "金幣 22,000　鑽石 150　演武印記 ×3"),
            std::make_shared<BattleResultModalAction>("再次挑戰", nullptr),
            std::make_shared<BattleResultModalAction>("返回大廳", nullptr), nullptr, false, "演武第 3 關", nullptr,
            victory ? 3 : 0);
        BattleResultModalView& view = BattleResultModalView::Build(root, context.get(), false);
        DrawAndSave(std::string("result-exhibition-") + (victory ? "won" : "lost"));
        const Node* award = view.RewardRoot()->FindDescendant("ExhibitionAward", false);
        ASSERT_NE(award, nullptr);
        const Box seal = PixelsOf(*award);
        // The seal may take up 0.19 of the row's width plus 2 pixels: for a row from 100 to 600
        // its right edge may reach 197.
        const Box row = PixelsOf(*view.RewardRoot());
        // In the row's left corner, where the words leave room for it.
        EXPECT_LE(seal.x1, row.x0 + (row.x1 - row.x0) * 0.19f + 2) << "the seal sits over the reward words";
        EXPECT_GT(seal.x1 - seal.x0, 90) << "the seal is too small to read";
        for (const char* words : {"RewardLabel", "RewardValue"}) {
            const Box text = PixelsOf(*view.RewardRoot()->FindChild(words));
            EXPECT_LE(seal.x1, text.x0 + 1) << words;
        }
        // The ribbon's tails show below the seal's disc, in jade for a win and in grey ink otherwise.
        const Node* ribbon = award->FindChild("AwardRibbon");
        ASSERT_NE(ribbon, nullptr);
        const Box tails = PixelsOf(*ribbon);
        int jade = 0, slate = 0;
        // Only the strip from the ribbon's lower edge to a sixth of the way up the seal is read,
        // which leaves out most of the disc. A seal from 400 to 520 ends it at row 420; a ribbon
        // starting above that leaves both counts at 0, and the check fails.
        for (int32_t y = tails.y0; y < seal.y0 + (seal.y1 - seal.y0) / 6; ++y)
            for (int32_t x = tails.x0; x < tails.x1; ++x) {
                const Color32 p = Pixel(x, y);
                jade += p.g > p.r + 40 && p.g > 80 ? 1 : 0;
                slate += std::abs(p.r - p.b) < 30 && p.r > 40 && p.r < 130 && std::abs(p.r - p.g) < 30 ? 1 : 0;
            }
        if (victory)
            EXPECT_GT(jade, 150) << "no jade ribbon under the seal";
        else
            EXPECT_GT(slate, 150) << "no ribbon under the seal";
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
