// Damage numbers drawn by the GL renderer with the system font (Mesa under xvfb-run in CI): a critical
// number is red in a dark red outline, a skill number cyan, each where it was shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/sdf_text_layout.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render::Testing;
using Core::Records::DamageAppliedEvent;
using Core::Records::DamageSourceKind;
using Platform::Canvas::Color32;
using Mode = DamageNumberSystem::DamageNumberDisplayMode;

class DamageNumberDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 320, H = 160;

    DamageNumberDrawTest() : KitDrawTest(W, H, "DamageNumbers") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        layout = std::make_shared<Platform::Render::SdfTextLayout>(*renderer);
        if (!layout->HasCharacters({}, "0123456789!"))
            PELLORAN_TEST_UNAVAILABLE() << "No sans font with digits (scripts/install-deps installs the fonts)";
        scene->SetTextLayout(layout);
        UI::UiKit::Attach({&engine, renderer.get(), layout.get()});
    }
    // The text layout holds textures of the renderer: it goes before it, after the scene that uses it.
    void TearDown() override {
        scene.reset();
        layout.reset();
        KitDrawTest::TearDown();
    }

    // Near without its failure message, for counting many pixels.
    static bool Close(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    struct Ink {
        int32_t text = 0;
        int32_t outline = 0;
        int32_t other = 0;
    };
    // Pixels of the text colour, of the outline colour and of anything else lit, in a screen rectangle.
    Ink Count(const Platform::Rect& r, Color32 text, Color32 outline) const {
        Ink ink;
        for (int32_t y = static_cast<int32_t>(r.yMin()); y < static_cast<int32_t>(r.yMax()); ++y)
            for (int32_t x = static_cast<int32_t>(r.xMin()); x < static_cast<int32_t>(r.xMax()); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const Color32 c = Pixel(x, y);
                if (Close(c, text, 24))
                    ++ink.text;
                else if (Close(c, outline, 14))
                    ++ink.outline;
                else if (!Close(c, Black, 8))
                    ++ink.other;
            }
        return ink;
    }

    std::shared_ptr<Platform::Render::SdfTextLayout> layout;
};

DamageAppliedEvent Hit(int64_t sequence, float amount, DamageSourceKind kind, bool critical) {
    DamageAppliedEvent e;
    e.Sequence = sequence;
    e.TargetRuntimeId = 3;
    e.AppliedAmount = amount;
    e.SourceKind = kind;
    e.Critical = critical;
    e.SourceUnitId = "arc";
    e.LanePlayerId = "p1";
    return e;
}

TEST_F(DamageNumberDrawTest, ACriticalAndASkillNumberDrawInTheirColoursWhereTheyWereShown) {
    DamageNumberSystem& numbers = DamageNumberSystem::Create(root);
    ASSERT_TRUE(numbers.Show(Hit(1, 88, DamageSourceKind::Basic, true), {-80, 0}, Mode::Stationary, false));
    ASSERT_TRUE(numbers.Show(Hit(2, 47, DamageSourceKind::Skill, false), {80, 0}, Mode::Stationary, false));
    // Half-way through their lives both are fully shown at their own size.
    numbers.Advance(0.34f);
    Draw();
    const auto bounds = [&](int64_t sequence) {
        for (const auto& v : numbers.Views())
            if (v.Active && v.Sequence == sequence) return v.Rect->Transform().WorldBounds();
        return Platform::Rect{};
    };
    const Platform::Rect critical = bounds(1);
    const Platform::Rect skill = bounds(2);
    ASSERT_GT(critical.width, 40.0f);
    ASSERT_LT(critical.xMax(), skill.xMin());
    const Color32 red{255, 65, 71, 255};
    const Color32 darkRed{61, 12, 26, 255};
    const Color32 cyan{71, 230, 255, 255};
    const Color32 navy{5, 41, 71, 255};
    const Ink left = Count(critical, red, darkRed);
    const Ink right = Count(skill, cyan, navy);
    EXPECT_GT(left.text, 400);
    EXPECT_GT(left.outline, 600);
    EXPECT_GT(right.text, 120);
    EXPECT_GT(right.outline, 200);
    // Neither colour strays into the other number.
    EXPECT_EQ(Count(critical, cyan, navy).text, 0);
    EXPECT_EQ(Count(skill, red, darkRed).text, 0);
    // Away from both the layer is clear.
    EXPECT_TRUE(Near(Pixel(W / 2, 10), Black));
    EXPECT_TRUE(Near(Pixel(W / 2, H - 10), Black));
    EXPECT_TRUE(Near(Pixel(W / 2, H / 2), Black));
    // Released, they leave nothing behind.
    numbers.ReleaseAll();
    Draw();
    EXPECT_EQ(Count({0, 0, W, H}, red, darkRed).text, 0);
    EXPECT_EQ(Count({0, 0, W, H}, cyan, navy).text, 0);
}

TEST_F(DamageNumberDrawTest, ANumberFadesInOverItsFirstMoments) {
    DamageNumberSystem& numbers = DamageNumberSystem::Create(root);
    ASSERT_TRUE(numbers.Show(Hit(1, 88, DamageSourceKind::Basic, true), {0, 0}, Mode::Stationary, false));
    Draw();
    EXPECT_EQ(Count({0, 0, W, H}, {255, 65, 71, 255}, {61, 12, 26, 255}).text, 0);
    // A life fraction of 0.06 is half faded in: the red is half as bright over black.
    numbers.Advance(0.0408f);
    Draw();
    EXPECT_GT(Count({0, 0, W, H}, {128, 33, 36, 255}, {30, 6, 13, 255}).text, 40);
    EXPECT_EQ(Count({0, 0, W, H}, {255, 65, 71, 255}, {61, 12, 26, 255}).text, 0);
}

} // namespace
} // namespace Pelloran::Visuals
