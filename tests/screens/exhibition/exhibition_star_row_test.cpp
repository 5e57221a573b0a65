// The seal row over an exhibition battle: the ranks it has, marks that change nothing, two ranks lit
// together animating side by side on the unscaled clock, and per-frame work only while one animates.
#include "screens/exhibition/exhibition_star_row.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screens/exhibition/exhibition_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Exhibition {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using UI::StarCourtArt;

// Holds a row built straight onto a bare battle node and drives it frame by frame. Masks use bit r
// - 1 for rank r throughout.
class ExhibitionStarRowTest : public ::testing::Test {
protected:
    // Leaves an earlier battle node in place, so a test that builds twice destroys the first one
    // itself.
    ExhibitionStarRow& Build(const std::string& hero) {
        battle = &canvas.root.CreateChild("BattleScreen");
        battle->Transform().Stretch();
        unit = Hero(hero);
        return ExhibitionStarRow::Build(*battle, *unit);
    }
    const Ui::Node& Witness(int32_t r) const { return Find(*battle, "Witness" + std::to_string(r)); }
    float Scale(int32_t r) const { return Witness(r).Transform().LocalScale().x; }
    // Runs count frames of the given length, so the time that passes is count times seconds.
    void Frames(int32_t count, double seconds) {
        for (int32_t i = 0; i < count; ++i) canvas.engine.Frame(seconds);
    }

    Pelloran::Testing::HeadlessCanvas canvas;
    std::shared_ptr<Core::Units::UnitDefinition> unit;
    Ui::Node* battle = nullptr;
};

// The allowed mask decides which nodes exist: 0b11110 shifted by 0 ends in 0, so "hunter-x" has no
// Witness1, while ranks 2 to 5 each find a 1.
TEST_F(ExhibitionStarRowTest, HasEveryRankButTheDuelHerosFirstAndStartsIdle) {
    const struct {
        const char* hero;
        int32_t allowed;
    } cases[] = {{"flare", 0b11111}, {"hunter-x", 0b11110}};
    for (const auto& c : cases) {
        ExhibitionStarRow& row = Build(c.hero);
        EXPECT_EQ(row.Allowed(), c.allowed) << c.hero;
        EXPECT_EQ(row.VisibleMask(), 0);
        EXPECT_FALSE(row.Ticking());
        for (int32_t r = 1; r <= 5; ++r) {
            const bool has = (c.allowed >> (r - 1)) & 1;
            EXPECT_EQ(battle->FindDescendant("Witness" + std::to_string(r)) != nullptr, has) << c.hero << " " << r;
            if (!has) continue;
            EXPECT_EQ(MedalOf(Witness(r), "Mount").Enamel(), StarCourtArt::Ink);
            // The gleam exists from the start but is inactive, so it is looked up with the hidden
            // flag; without it Find would throw.
            EXPECT_FALSE(Find(Witness(r), "Gleam", true).ActiveSelf());
        }
        battle->DestroyImmediate();
    }
}

TEST_F(ExhibitionStarRowTest, TakesNoTouches) {
    Build("flare");
    std::vector<Ui::Graphic*> graphics;
    // The flag includes inactive nodes, so the gleams that are still off are checked too.
    battle->GetComponentsInChildren(graphics, true);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(graphics.empty());
    for (const Ui::Graphic* graphic : graphics) EXPECT_FALSE(graphic->RaycastTarget()) << graphic->GetNode().Name();
}

TEST_F(ExhibitionStarRowTest, MarksOfAMissingOrLitRankChangeNothing) {
    ExhibitionStarRow& duel = Build("hunter-x");
    // Bit 0 lies outside this hero's allowed mask, so the mark is dropped whole: nothing lit,
    // nothing animating, no ticking.
    duel.Mark(0b00001);
    EXPECT_EQ(duel.VisibleMask(), 0);
    EXPECT_EQ(duel.Animating(), 0);
    EXPECT_FALSE(duel.Ticking());
    battle->DestroyImmediate();

    ExhibitionStarRow& row = Build("flare");
    row.Mark(0b00100);
    // 20 frames of 0.05 s make one second, longer than the light lasts, so the second mark meets a
    // rank that is lit and at rest.
    Frames(20, 0.05);
    ASSERT_EQ(row.Animating(), 0);
    ASSERT_FALSE(row.Ticking());
    row.Mark(0b00100);
    EXPECT_EQ(row.VisibleMask(), 0b00100);
    EXPECT_EQ(row.Animating(), 0);
    EXPECT_FALSE(row.Ticking());
    EXPECT_FLOAT_EQ(Scale(3), 1.0f);
    // A lit rank with a new one: only the new one animates.
    row.Mark(0b00110);
    // Rank 3 was lit before, so of 0b00110 only bit 1 is new: the visible mask holds both, the
    // animating mask 0b00010.
    EXPECT_EQ(row.VisibleMask(), 0b00110);
    EXPECT_EQ(row.Animating(), 0b00010);
}

TEST_F(ExhibitionStarRowTest, TwoRanksLitTogetherAnimateAndGoIdleAfterTheLight) {
    ExhibitionStarRow& row = Build("flare");
    // Time that passes before the mark must not count towards the light, or the timings below
    // would come early.
    Frames(1, 0.1);
    // Bits 1 and 4 are ranks 2 and 5, two seals that are not neighbours.
    row.Mark(0b10010);
    EXPECT_EQ(row.VisibleMask(), 0b10010);
    EXPECT_EQ(row.Animating(), 0b10010);
    EXPECT_TRUE(row.Ticking());
    for (int32_t r : {2, 5}) {
        EXPECT_EQ(MedalOf(Witness(r), "Mount").Enamel(), StarCourtArt::Jade) << r;
        EXPECT_TRUE(Find(Witness(r), "Gleam").ActiveSelf()) << r;
    }
    EXPECT_EQ(MedalOf(Witness(1), "Mount").Enamel(), StarCourtArt::Ink);

    // Halfway the seals swell most, both alike.
    Frames(6, 0.04);
    // Six frames of 0.04 s are 0.24 s. The seal peaks there, while the gleam has grown from 0.74
    // by 1.22 to 1.96 and turned 45 degrees.
    EXPECT_NEAR(Scale(2), 1.095f, 0.002f);
    EXPECT_FLOAT_EQ(Scale(2), Scale(5));
    EXPECT_NEAR(Find(Witness(2), "Gleam").Transform().LocalScale().x, 0.74f + 1.22f, 0.01f);
    EXPECT_NEAR(Find(Witness(2), "Gleam").Transform().Rotation(), 45.0f, 0.5f);
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);

    // Five more frames bring the total to 0.44 s, where both still animate; the 0.05 s frame makes
    // it 0.49 s, where both are done. The light's length is pinned between those two times.
    Frames(5, 0.04);
    EXPECT_EQ(row.Animating(), 0b10010) << "still lighting at 0.44 s";
    Frames(1, 0.05);
    EXPECT_EQ(row.Animating(), 0);
    EXPECT_FALSE(row.Ticking());
    EXPECT_NEAR(Scale(2), 1.0f, 1e-4f);
    EXPECT_NEAR(Scale(5), 1.0f, 1e-4f);
    // Going idle ends the animation only; the ranks stay lit.
    EXPECT_EQ(row.VisibleMask(), 0b10010);
}

TEST_F(ExhibitionStarRowTest, LightRunsOnTheUnscaledClock) {
    ExhibitionStarRow& row = Build("flare");
    // With the time scale at zero, scaled time stands still, so a light that used it would never
    // finish.
    canvas.engine.SetTimeScale(0);
    row.Mark(0b00001);
    // 13 frames of 0.04 s are 0.52 s, just past the end of the light.
    Frames(13, 0.04);
    EXPECT_EQ(row.Animating(), 0);
    EXPECT_FALSE(row.Ticking());
}

} // namespace
} // namespace Pelloran::Screens::Exhibition
