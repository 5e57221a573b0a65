// The star-fate light: playing a rank, companions joining, its life on the unscaled clock, its colour,
// its seals, and what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/moonfan_emblems.h"
#include "visuals/effects/star_fate_light.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Compares two colours channel by channel, alpha included. The enamel values pass through hue and
// saturation arithmetic, so exact equality would fail on float rounding. The fixed heroes' colours
// are compared exactly instead.
bool Close(Color a, Color b, float eps = 1e-4f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}

// Builds a canvas holding one 200 x 200 cell with one light inside it. Seals are placed by
// anchors, as fractions of the light's box, so here a fraction of 0.1 stands for 20 units and half
// the short side is 100. The light starts idle, and each test drives it with Play and then with
// either engine frames or PoseAt.
class LightTest : public ::testing::Test {
protected:
    LightTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        cell = &root.CreateChild("Cell");
        cell->Transform().SetSizeDelta({200, 200});
        light = &StarFateLight::Create(*cell);
    }
    // One bit per rank: rank 1 gives 1, rank 3 gives 4, rank 5 gives 16. The argument must be at
    // least 1, since the shift would otherwise be negative.
    static constexpr int32_t Rank(int32_t r) { return 1 << (r - 1); }
    // The size curve expected of companion seals over progress t: 0.55 at the start, a peak of
    // 1.04 near t = 0.42, and back to 0.55 near t = 0.84, where the min holds it for the rest of
    // the life.
    static float Pulse(float t) { return 0.55f + 0.49f * std::sin(3.14159265f * std::min(1.0f, 1.19f * t)); }
    // Width of a seal as a fraction of its parent's width. It reads the anchors alone, so it
    // equals the real width only while SizeDelta is zero, which the companion test checks
    // separately.
    static float Span(const StarFateSeal& seal) {
        return seal.Transform().AnchorMax().x - seal.Transform().AnchorMin().x;
    }
    static float MidX(const StarFateSeal& seal) {
        return 0.5f * (seal.Transform().AnchorMax().x + seal.Transform().AnchorMin().x);
    }

    // Declaration order matters: the scene is constructed from the engine and the root comes from
    // the scene, so both must be declared after what they use.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* cell = nullptr;
    StarFateLight* light = nullptr;
};

TEST_F(LightTest, ANewLightIsHiddenOnAFullBoxAndTakesNoHits) {
    const Node& node = light->GetNode();
    EXPECT_EQ(node.Name(), "FateLight");
    EXPECT_EQ(node.Parent(), cell);
    EXPECT_EQ(node.Transform().AnchorMin(), (Vector2{0, 0}));
    // Anchors from corner to corner with a zero size delta make the light follow the cell's size
    // instead of keeping one of its own.
    EXPECT_EQ(node.Transform().AnchorMax(), (Vector2{1, 1}));
    EXPECT_EQ(node.Transform().SizeDelta(), (Vector2{0, 0}));
    EXPECT_FALSE(light->Enabled());
    EXPECT_FALSE(light->RaycastTarget());
    EXPECT_FALSE(light->InFlight());
    EXPECT_EQ(light->Contributions(), 0);
}

TEST_F(LightTest, TheRankIsKeptWithinOneToFiveAndContributesItsOwnBit) {
    // Each pair is the rank asked for and the rank expected: anything below 1 becomes 1 and
    // anything above 5 becomes 5.
    const int32_t ranks[][2] = {{-2, 1}, {0, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& r : ranks) {
        // The same light is replayed while the previous play is still running. The mask must then
        // hold only this play's bits: for rank 9 it is 2 | 16 = 18, with nothing left over from
        // the ranks before it.
        light->Play("volt", {0.5f, 0.5f, 0.2f, 1}, r[0], false, Rank(2));
        EXPECT_EQ(light->Tier(), r[1]) << r[0];
        EXPECT_EQ(light->Contributions(), Rank(2) | Rank(r[1])) << r[0];
        EXPECT_TRUE(light->InFlight()) << r[0];
        EXPECT_EQ(light->Leader()->Rank(), r[1]) << r[0];
        EXPECT_EQ(light->Leader()->GetNode().Name(), "RisingSeal");
    }
}

TEST_F(LightTest, TheLightEndsAfterItsLifeOnTheUnscaledClock) {
    // With the time scale at zero, scaled time stands still, so any progress below can only come
    // from the unscaled clock.
    engine.SetTimeScale(0.0f);
    light->Play("volt", Color::White(), 2, false, 0);
    engine.Frame(0.7);
    EXPECT_TRUE(light->InFlight());
    EXPECT_NEAR(light->Progress(), 0.7f / 0.74f, 1e-4f);
    // 0.7 + 0.05 = 0.75 s, just past the life of 0.74 s.
    engine.Frame(0.05);
    EXPECT_FALSE(light->InFlight());
    EXPECT_FALSE(light->Enabled());
    // Progress stops at exactly 1 rather than at 0.75 / 0.74, while the mask is cleared with the
    // end of the play.
    EXPECT_EQ(light->Progress(), 1.0f);
    EXPECT_EQ(light->Contributions(), 0);
    EXPECT_FALSE(light->Leader()->GetNode().ActiveSelf());
    // A celebration lasts longer.
    light->Play("volt", Color::White(), 2, true, 0);
    // 1.1 s is well past the ordinary 0.74 s. Together with the frame of 0.07 s below, this places
    // the end of a celebration between 1.1 and 1.17 s.
    engine.Frame(1.1);
    EXPECT_TRUE(light->InFlight());
    engine.Frame(0.07);
    EXPECT_FALSE(light->InFlight());
}

TEST_F(LightTest, CompanionsAreTheOtherContributingRanksInOrder) {
    light->Play("nova", {0.9f, 0.3f, 0.3f, 1}, 3, false, 0);
    // The light's own rank is in the mask but is shown by the leader, so it never counts as a
    // companion.
    EXPECT_EQ(light->Companions(), 0);
    // Nothing new: nothing changes.
    light->Include(Rank(3));
    EXPECT_EQ(light->Companions(), 0);
    // 64 would be the bit of rank 7. Bits outside ranks 1 to 5 are dropped, so the mask ends as 4
    // | 16 = 20.
    light->Include(Rank(5) | 64);
    EXPECT_EQ(light->Contributions(), Rank(3) | Rank(5));
    ASSERT_EQ(light->Companions(), 1);
    EXPECT_EQ(light->Companion(0)->Rank(), 5);
    EXPECT_EQ(light->Companion(0)->GetNode().Name(), "CompanionSeal");
    // Rank 5 joined first and was companion 0. It must now move to the last place, because
    // companions are ordered by rank and not by arrival.
    light->Include(Rank(1) | Rank(2) | Rank(4));
    ASSERT_EQ(light->Companions(), 4);
    // Progress becomes 0.2 / 0.74 = 0.27, where Pulse gives about 0.965. Each seal is then
    // expected to span 2 * 0.107 * 0.965 = 0.207 of the box.
    engine.Frame(0.2);
    const float t = light->Progress();
    const int32_t ranks[] = {1, 2, 4, 5};
    for (int32_t k = 0; k < 4; ++k) {
        const StarFateSeal& seal = *light->Companion(k);
        EXPECT_EQ(seal.Rank(), ranks[k]) << k;
        EXPECT_EQ(seal.Cell(), StarFateSymbols::Cell("nova", ranks[k])) << k;
        EXPECT_TRUE(seal.GetNode().ActiveSelf()) << k;
        // Even companions to the left, odd ones to the right; small seals when more than two.
        const float x = MidX(seal);
        EXPECT_TRUE(k % 2 == 0 ? x < 0.5f : x > 0.5f) << k;
        EXPECT_NEAR(Span(seal), 2 * 0.107f * Pulse(t), 1e-4f) << k;
        EXPECT_EQ(seal.Transform().SizeDelta(), (Vector2{0, 0})) << k;
    }
    // The pairs sit on one circle, mirrored; the second pair further round.
    EXPECT_NEAR(MidX(*light->Companion(0)) + MidX(*light->Companion(1)), 1.0f, 1e-4f);
    EXPECT_LT(MidX(*light->Companion(2)), MidX(*light->Companion(0)) + 0.2f);
    // A new play keeps only what it is given.
    light->Play("nova", {0.9f, 0.3f, 0.3f, 1}, 2, false, Rank(4));
    // The count falls from four to one, yet the other seal objects can still be reached through
    // Companion(k). Surplus seals are switched off rather than destroyed, so code that walks them
    // has to go by Companions().
    EXPECT_EQ(light->Companions(), 1);
    EXPECT_EQ(light->Companion(0)->Rank(), 4);
    EXPECT_TRUE(light->Companion(0)->GetNode().ActiveSelf());
    for (int32_t k = 1; k < 4; ++k) EXPECT_FALSE(light->Companion(k)->GetNode().ActiveSelf()) << k;
    // Two companions or fewer are larger.
    engine.Frame(0.1);
    // Half-width 0.126 replaces 0.107 once there are at most two companions. At t = 0.1 / 0.74 =
    // 0.135 Pulse is about 0.787, giving a span near 0.198.
    EXPECT_NEAR(Span(*light->Companion(0)), 2 * 0.126f * Pulse(light->Progress()), 1e-4f);
}

TEST_F(LightTest, AFullLifeHidesTheLightAndEverySeal) {
    light->Play("volt", Color::White(), 3, false, Rank(1));
    // PoseAt sets the progress directly, without an engine frame. Posing at 1 must end the play
    // just as running out of time does.
    light->PoseAt(0.5f);
    EXPECT_TRUE(light->InFlight());
    light->PoseAt(1.0f);
    EXPECT_FALSE(light->InFlight());
    EXPECT_FALSE(light->Enabled());
    EXPECT_EQ(light->Progress(), 1.0f);
    EXPECT_EQ(light->Companions(), 0);
    EXPECT_FALSE(light->Leader()->GetNode().ActiveSelf());
    // Companions() is already zero here, but the seal from the play is still there to be asked
    // whether it was hidden.
    EXPECT_FALSE(light->Companion(0)->GetNode().ActiveSelf());
    // Including ranks while hidden shows nothing.
    light->Include(Rank(4));
    EXPECT_FALSE(light->Companion(0)->GetNode().ActiveSelf());
}

TEST_F(LightTest, SealsShowTheRankSymbolInWhiteOrTheMoonSealForTheMoonFan) {
    light->Play("stone", {0.5f, 0.5f, 0.5f, 1}, 3, false, 0);
    const StarFateSeal& stone = *light->Leader();
    // Stone's third rank is cell 4. Cells 0 to 8 come from the sheet that Sheet(false) returns,
    // cells 9 to 17 from the other one.
    EXPECT_EQ(stone.Cell(), 4);
    ASSERT_NE(stone.Metal(), nullptr);
    EXPECT_EQ(stone.Visible(), stone.Metal());
    EXPECT_EQ(stone.Metal()->UvRect(), StarFateSymbols::CellUv(4));
    EXPECT_EQ(stone.Metal()->Texture(), StarFateSymbols::Sheet(false)->Handle());
    EXPECT_FALSE(stone.Metal()->RaycastTarget());
    // The play's colour is a grey of 0.5, so a red channel of 1 shows that the symbol is drawn
    // untinted.
    EXPECT_EQ(stone.Metal()->GetColor().r, 1.0f);
    // The moon fan's seal is its own emblem, on a box of its own; the symbol box goes dark.
    light->Play("moonfan", {0.5f, 0.5f, 0.5f, 1}, 2, false, Rank(1));
    const StarFateSeal& moon = *light->Leader();
    // -1 marks a seal that shows no symbol cell.
    EXPECT_EQ(moon.Cell(), -1);
    ASSERT_NE(moon.Fan(), nullptr);
    EXPECT_EQ(moon.Visible(), moon.Fan());
    EXPECT_EQ(moon.GetNode().Name(), "RisingSeal");
    // Ranks count from 1 and the emblem icons from 0, so rank 2 shows Icon(1) and the rank 1
    // companion Icon(0).
    EXPECT_EQ(moon.Fan()->GetSprite(), MoonfanEmblems::Icon(1));
    // The image's parent, the symbol box, is the node switched off. The seal's own node has to
    // stay active, or the fan emblem would vanish with it.
    EXPECT_FALSE(moon.Metal()->GetNode().Parent()->ActiveSelf());
    EXPECT_TRUE(moon.GetNode().ActiveSelf());
    EXPECT_EQ(light->Companion(0)->Fan()->GetSprite(), MoonfanEmblems::Icon(0));
}

TEST_F(LightTest, TheEnamelIsFixedForFourHeroesAndBrightenedForTheOthers) {
    // White is passed in for all four, so a result that used the given colour would not match.
    EXPECT_EQ(StarFateLight::Enamel("taiji", Color::White()), Color::FromBytes(91, 137, 206));
    EXPECT_EQ(StarFateLight::Enamel("moonfan", Color::White()), Color::FromBytes(185, 99, 239));
    EXPECT_EQ(StarFateLight::Enamel("ruzezire", Color::White()), Color::FromBytes(255, 99, 31));
    EXPECT_EQ(StarFateLight::Enamel("frostqueen", Color::White()), Color::FromBytes(87, 209, 255));
    // Hue kept, saturation x 1.21 + 0.085 (at most 1), value at least 0.85, opaque.
    EXPECT_TRUE(Close(StarFateLight::Enamel("volt", {0.5f, 0.25f, 0.25f, 0.3f}), {0.85f, 0.2635f, 0.2635f, 1}));
    // White has saturation 0, which becomes 0.085. Its hue counts as red, so green and blue drop
    // to 1 - 0.085 = 0.915 and white comes out faintly pink.
    EXPECT_TRUE(Close(StarFateLight::Enamel("volt", {1, 1, 1, 1}), {1, 0.915f, 0.915f, 1}));
    // Saturation 0.7 / 0.9 = 0.78 would rise to 1.026 and is capped at 1, so red falls to 0. Value
    // 0.9 is above the floor of 0.85 and stays. Keeping the hue puts green at 3/7 of blue, about
    // 0.386.
    EXPECT_TRUE(Close(StarFateLight::Enamel("", {0.2f, 0.5f, 0.9f, 1}), {0, 0.9f * (1 - 4.0f / 7.0f), 0.9f, 1}));
    // Hero ids match by exact case, so "Taiji" gets the general rule and not taiji's fixed blue.
    EXPECT_TRUE(Close(StarFateLight::Enamel("Taiji", {0, 0.6f, 0, 1}), {0, 0.85f, 0, 1}));
}

TEST_F(LightTest, EveryFrameOfThePlayRedrawsWhileTheSealRisesAndFades) {
    light->Play("volt", {0.3f, 0.7f, 0.4f, 1}, 4, false, Rank(1) | Rank(2));
    scene.UpdateCanvas();
    int64_t rebuilt = light->RebuildCount();
    ASSERT_GT(rebuilt, 0);
    // Six frames of 0.1 s reach 0.6 s, still short of the 0.74 s life, so each frame has to change
    // the mesh.
    for (int32_t i = 0; i < 6; ++i) {
        engine.Frame(0.1);
        scene.UpdateCanvas();
        EXPECT_GT(light->RebuildCount(), rebuilt) << i;
        rebuilt = light->RebuildCount();
    }
    EXPECT_TRUE(light->InFlight());
    // The leader rises and fades out.
    const RectTransform& leader = light->Leader()->Transform();
    // The seal's centre climbs from 0.721 of the box height by up to 0.243 more. The bound, 0.915,
    // asks for at least four fifths of that climb by progress 0.81.
    EXPECT_GT(0.5f * (leader.AnchorMin().y + leader.AnchorMax().y), 0.721f + 0.8f * 0.243f);
    EXPECT_NEAR(0.5f * (leader.AnchorMin().x + leader.AnchorMax().x), 0.5f, 1e-5f);
    EXPECT_LT(light->Leader()->Visible()->GetColor().a, 1.0f);
    // Once over, nothing is redrawn.
    engine.Frame(1.0);
    scene.UpdateCanvas();
    // The baseline is read after the canvas update that follows the end, because hiding the light
    // may itself cause a last rebuild.
    rebuilt = light->RebuildCount();
    engine.Frame(0.1);
    scene.UpdateCanvas();
    EXPECT_EQ(light->RebuildCount(), rebuilt);
}

// The first ring drawn is the enamel ring: its radius opens with the burst, wider in a celebration, and
// a hero's signature drawn under it mutes it.
TEST_F(LightTest, TheRingOpensWithTheBurstAndDimsUnderASignature) {
    struct Case {
        const char* hero;
        bool grand;
        float t;
        float alpha;
    };
    const Case cases[] = {{"bloom", false, 0.3f, 1.0f}, {"bloom", true, 0.3f, 1.0f}, {"bloom", false, 0.6f, 0.88f}};
    for (const Case& c : cases) {
        light->Play(c.hero, {0.2f, 0.5f, 0.9f, 1}, 2, c.grand, 0);
        light->PoseAt(c.t);
        // PoseAt only sets the state. The canvas update builds the mesh that is read next.
        scene.UpdateCanvas();
        const Mesh& mesh = light->GetMesh();
        ASSERT_GT(mesh.VertexCount(), 2u);
        const Platform::Rect rect = light->Transform().GetRect();
        const Vector2 centre = rect.center();
        const float side = 0.5f * std::min(rect.width, rect.height);
        // Ease-out opening of the burst: 0.51 at t = 0.3 and 0.84 at t = 0.6.
        const float open = 1 - (1 - c.t) * (1 - c.t);
        // With side = 100 and t = 0.3 the radius is 100 * (0.57 + 0.51 * 0.76) = 95.8, or 104.4 in
        // a celebration. The width is then 95.8 * 0.0291 = 2.8.
        const float radius = side * (0.57f + open * (c.grand ? 0.93f : 0.76f));
        const float width = radius * (0.036f - 0.023f * c.t);
        // Distance of a vertex from the box centre. The first two vertices are a pair on the
        // ring's inner and outer edge, so together they give both radius and width. Drawing
        // anything ahead of the ring would shift these indices.
        const auto at = [&](size_t i) {
            const auto& p = mesh.vertices[i].position;
            return Vector2{p.x - centre.x, p.y - centre.y}.Magnitude();
        };
        EXPECT_NEAR(at(0), radius - width / 2, 1e-2f) << c.hero << c.grand << c.t;
        EXPECT_NEAR(at(1), radius + width / 2, 1e-2f) << c.hero << c.grand << c.t;
        // Vertex colours are bytes: 0.88 * 255 = 224.4 rounds to 224, and one step either way is
        // allowed for rounding.
        EXPECT_NEAR(mesh.vertices[0].color.a, std::lround(255 * c.alpha), 1) << c.t;
    }
}

// Drawn by the GL renderer.

class LightDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 256, H = 256;
    LightDrawTest() : KitDrawTest(W, H, "StarFateLight") {}
    // Reads a pixel by its offset from the centre of the picture, with y counting upwards. Offsets
    // must stay within -128 to 127.
    Color32 At(int32_t x, int32_t y) const { return Pixel(W / 2 + x, H / 2 + y); }
};

TEST_F(LightDrawTest, TheRisingSealAndTheRingShowWhileTheLightPlays) {
    // Where the fixture is not ready to draw, the test ends here without checking anything.
    if (!Ready()) return;
    Node& cell = root->CreateChild("Cell");
    cell.Transform().SetSizeDelta({200, 200});
    StarFateLight& light = StarFateLight::Create(cell);
    // Enamel (0, 0.386, 0.9); rank 2 of the bloom shows the trident emblem, no signature.
    light.Play("bloom", {0.2f, 0.5f, 0.9f, 1}, 2, false, 0);
    // At 0.3 of its life the seal (radius about 40) has risen to 69 above the centre: its trident shaft
    // shines pale at its middle.
    engine.Frame(0.3 * 0.74);
    Draw();
    // At t = 0.3 the centre is at 0.721 + 0.51 * 0.243 = 0.845 of the box, which is 0.345 * 200 =
    // 69 above the middle.
    const Color32 seal = At(0, 69);
    EXPECT_GT(seal.r + seal.g + seal.b, 450);
    // The enamel ring, about 96 out and 3 wide, somewhere along the row through the centre.
    int32_t blue = 0;
    // The ring is only about 3 pixels wide, so the whole row is scanned instead of trusting one
    // exact pixel. Asking for blue well above red keeps white or pale pixels out of the count.
    for (int32_t x = -100; x <= 100; ++x) {
        const Color32 c = At(x, 0);
        if (c.b > 150 && c.b > c.r + 60) ++blue;
    }
    EXPECT_GE(blue, 2);
    // Far outside the burst, and everywhere once it is over: dark.
    EXPECT_TRUE(Platform::Render::Testing::Near(At(-126, -126), Platform::Render::Testing::Black));
    engine.Frame(1.0);
    Draw();
    EXPECT_TRUE(Platform::Render::Testing::Near(At(0, 69), Platform::Render::Testing::Black));
    // -96 lies on the ring's radius from the first drawing, so this checks that a spot the ring
    // passed through has been cleared.
    EXPECT_TRUE(Platform::Render::Testing::Near(At(-96, 0), Platform::Render::Testing::Black));
}

} // namespace
} // namespace Pelloran::Visuals
