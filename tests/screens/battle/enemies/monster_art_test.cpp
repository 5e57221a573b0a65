// The monsters' painted pictures: which atlas quarter each kind takes, and that each figure reads as a
// creature (a cut-out silhouette, shading, a face) distinct from the others, with a stride pose whose
// feet have moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/battle/enemy_definition.h"
#include "platform/render/png_codec.h"
#include "screens/battle/enemies/monster_art.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::EnemyKind;
using Platform::Rect;
using Platform::Canvas::Color32;

// Checks the painted monster pictures by reading their pixels, and the sprites cut from them by
// comparing names, rects and references. Both atlases come from one cached helper, so the tests
// share the same two canvases and must not depend on running order. Coordinates count up from the
// lower-left corner: a quarter at y = Half is in the top row. The pixel tests take a kind's
// quarter, read through it with a cell-relative lookup, and hold the result against limits on
// opacity, brightness or outline. The last test applies the same measures to the bat, which has a
// canvas of its own.
constexpr int32_t Size = MonsterArt::AtlasSize;
constexpr int32_t Half = Size / 2;

// The first call paints both atlases, whichever one it asks for, because control passes both
// static initialisers before the choice. Later calls return the same canvases, so a comparison of
// standing and striding pixels costs no repainting.
const UI::IconCanvas& Atlas(bool stride) {
    static const UI::IconCanvas standing = [] {
        UI::IconCanvas c(Size, Size);
        MonsterArt::PaintAtlas(c, false);
        return c;
    }();
    static const UI::IconCanvas striding = [] {
        UI::IconCanvas c(Size, Size);
        MonsterArt::PaintAtlas(c, true);
        return c;
    }();
    return stride ? striding : standing;
}

// The three weights add up to 1, so white gives 1, black 0 and pure green 0.7152. Alpha plays no
// part, which is why callers drop pixels that aren't nearly opaque before asking for the
// brightness.
float Luma(Color32 p) { return (0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b) / 255.0f; }

// A cell's pixels: x, y from the cell's lower-left corner.
Color32 At(const UI::IconCanvas& c, Rect cell, int32_t x, int32_t y) {
    return c.At(static_cast<int32_t>(cell.x) + x, static_cast<int32_t>(cell.y) + y);
}

// With PELLORAN_TEST_FRAMES set, the atlases are written there for a look, as the drawing tests' frames are.
void MaybeSave(const UI::IconCanvas& c, const char* name) {
    const char* dir = std::getenv("PELLORAN_TEST_FRAMES");
    // An empty value counts as unset, so an ordinary run writes no files.
    if (!dir || !*dir) return;
    std::error_code ec;
    // The overload taking an error code doesn't throw. The code is not read here; the expectation
    // on the encoder below reports a picture that could not be written.
    std::filesystem::create_directories(dir, ec);
    Platform::Render::PngImage image{c.Width(), c.Height(), {}};
    // Flattens each pixel to four bytes in the order red, green, blue, alpha, keeping the canvas's
    // own pixel order.
    for (const Color32& p : c.Pixels()) image.Pixels.insert(image.Pixels.end(), {p.r, p.g, p.b, p.a});
    std::string error;
    EXPECT_TRUE(Platform::Render::PngCodec::EncodeFile(std::string(dir) + "/" + name, image, error)) << error;
}

TEST(MonsterArtTest, KindsTakeTheirAtlasQuarters) {
    struct Case {
        EnemyKind Kind;
        Rect Quarter;
    };
    // Fast and Lightning share the upper right, Armored, Shield and Elite the lower left, and Boss
    // has the lower right. The last four kinds take the upper left.
    const Case cases[] = {
        {EnemyKind::Fast, {Half, Half, Half, Half}},
        {EnemyKind::Lightning, {Half, Half, Half, Half}},
        {EnemyKind::Armored, {0, 0, Half, Half}},
        {EnemyKind::Shield, {0, 0, Half, Half}},
        {EnemyKind::Elite, {0, 0, Half, Half}},
        {EnemyKind::Boss, {Half, 0, Half, Half}},
        {EnemyKind::Normal, {0, Half, Half, Half}},
        {EnemyKind::Sprinter, {0, Half, Half, Half}},
        {EnemyKind::HitShieldElite, {0, Half, Half, Half}},
        {EnemyKind::Flying, {0, Half, Half, Half}},
    };
    for (const Case& c : cases) {
        const Rect r = MonsterArt::Quarter(c.Kind, Size, Size);
        EXPECT_EQ(r.x, c.Quarter.x) << Core::Battle::ToString(c.Kind);
        EXPECT_EQ(r.y, c.Quarter.y) << Core::Battle::ToString(c.Kind);
        EXPECT_EQ(r.width, c.Quarter.width);
        EXPECT_EQ(r.height, c.Quarter.height);
    }
    // An authored atlas of another size is cut in the same proportions.
    const Rect boss = MonsterArt::Quarter(EnemyKind::Boss, 300, 200);
    // Half of 300 by 200 is 150 by 100, and the boss sits in the right column of the bottom row,
    // hence x 150 and y 0.
    EXPECT_EQ(boss.x, 150);
    EXPECT_EQ(boss.y, 0);
    EXPECT_EQ(boss.width, 150);
    EXPECT_EQ(boss.height, 100);
}

// A figure, not a card: clear corners, a solid but not full body, light and dark shading, and in the
// face band (the upper middle of the body) eye whites and dark pupils side by side.
void ExpectCreature(const UI::IconCanvas& c, Rect cell) {
    const int32_t side = static_cast<int32_t>(cell.width);
    // The last pixel is side - 1, so side - 3 lies as far in from its edge as 2 does from the
    // opposite one.
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{side - 3, 2}, std::pair{2, side - 3}, {side - 3, side - 3}})
        EXPECT_LT(At(c, cell, x, y).a, 8);
    int32_t opaque = 0;
    // Both start at the wrong end so that the first opaque pixel replaces them. With no opaque
    // pixel the difference below is -1, and the contrast check fails along with the area check.
    float darkest = 1, lightest = 0;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const Color32 p = At(c, cell, x, y);
            // Half-clear edge pixels are left out, so the soft outline adds neither to the area
            // nor to the contrast.
            if (p.a < 250) continue;
            ++opaque;
            darkest = std::min(darkest, Luma(p));
            lightest = std::max(lightest, Luma(p));
        }
    // The body must fill more than a fifth and less than three quarters of the cell; a side of 100
    // would allow 2001 to 7499 pixels.
    EXPECT_GT(opaque, side * side / 5);
    EXPECT_LT(opaque, side * side * 3 / 4);
    EXPECT_GT(lightest - darkest, 0.75f);
    int32_t whites = 0, pupils = 0;
    // Rows 40 to 62 percent up and columns 25 to 90 percent across. The band scales with the cell,
    // but the two limits of 150 pixels below are fixed counts.
    for (int32_t y = side * 40 / 100; y < side * 62 / 100; ++y)
        for (int32_t x = side / 4; x < side * 90 / 100; ++x) {
            const Color32 p = At(c, cell, x, y);
            if (p.a < 250) continue;
            // A grey of 238 is bright enough at 0.933, while 237 falls just short at 0.929.
            if (Luma(p) > 0.93f) ++whites;
            if (Luma(p) < 0.2f) ++pupils;
        }
    EXPECT_GT(whites, 150);
    EXPECT_GT(pupils, 150);
}

TEST(MonsterArtTest, EachFigureIsAShadedCutOutWithAFace) {
    MaybeSave(Atlas(false), "enemy_atlas.png");
    MaybeSave(Atlas(true), "enemy_atlas_stride.png");
    // One kind for each quarter, so these four cover the whole atlas.
    for (const EnemyKind kind : {EnemyKind::Normal, EnemyKind::Fast, EnemyKind::Armored, EnemyKind::Boss}) {
        // The helper's own messages don't say which kind it was given, so the trace adds the name
        // to a failure.
        SCOPED_TRACE(Core::Battle::ToString(kind));
        ExpectCreature(Atlas(false), MonsterArt::Quarter(kind, Size, Size));
    }
}

TEST(MonsterArtTest, FiguresDifferAndTheStrideMovesTheFeet) {
    const EnemyKind kinds[] = {EnemyKind::Normal, EnemyKind::Fast, EnemyKind::Armored, EnemyKind::Boss};
    // Counts the pixels where one figure is solid and the other clear, over the lowest rows of the
    // two cells. Colour is ignored: two figures with the same outline give 0 however differently
    // they are painted.
    const auto differing = [](const UI::IconCanvas& a, Rect ca, const UI::IconCanvas& b, Rect cb, int32_t rows) {
        int32_t n = 0;
        for (int32_t y = 0; y < rows; ++y)
            for (int32_t x = 0; x < Half; ++x)
                if ((At(a, ca, x, y).a > 128) != (At(b, cb, x, y).a > 128)) ++n;
        return n;
    };
    for (const EnemyKind a : kinds)
        for (const EnemyKind b : kinds) {
            if (a == b) continue;
            // A twelfth of the cell, about 8 percent, must differ in outline. The count is the
            // same in either order, so each pair is simply measured twice.
            EXPECT_GT(differing(Atlas(false), MonsterArt::Quarter(a, Size, Size), Atlas(false),
                                MonsterArt::Quarter(b, Size, Size), Half),
                      Half * Half / 12)
                << Core::Battle::ToString(a) << " vs " << Core::Battle::ToString(b);
        }
    for (const EnemyKind kind : kinds) {
        const Rect cell = MonsterArt::Quarter(kind, Size, Size);
        // The lowest fifth is where the feet stand.
        EXPECT_GT(differing(Atlas(false), cell, Atlas(true), cell, Half / 5), 200) << Core::Battle::ToString(kind);
    }
}

TEST(MonsterArtTest, SpritesAreCutPerKindWithTheirStride) {
    // These two kinds share an atlas quarter, yet each gets a sprite named after itself.
    const auto fox = MonsterArt::Standing(EnemyKind::Fast);
    const auto spark = MonsterArt::Standing(EnemyKind::Lightning);
    ASSERT_TRUE(fox);
    ASSERT_TRUE(spark);
    EXPECT_EQ(fox->name, "Enemy_Fast");
    EXPECT_EQ(spark->name, "Enemy_Lightning");
    EXPECT_EQ(fox->rect.x, Half);
    EXPECT_EQ(fox->rect.y, Half);
    EXPECT_EQ(fox->pivot.x, 0.5f);
    EXPECT_EQ(fox->pixelsPerUnit, 100.0f);
    // Asking again must give an equal reference; the later checks also compare sprites this way.
    EXPECT_EQ(MonsterArt::Standing(EnemyKind::Fast), fox);
    EXPECT_TRUE(MonsterArt::Painted(fox));

    const auto stride = MonsterArt::Stride(EnemyKind::Fast);
    ASSERT_TRUE(stride);
    // The stride pose is on a different texture from the standing one, so swapping poses changes
    // the texture as well.
    EXPECT_NE(stride->texture.id, fox->texture.id);
    EXPECT_EQ(MonsterArt::StrideOf(fox), stride);

    // A sprite made outside MonsterArt has no stride to find. It gives null, as a null sprite
    // does, so callers can ask about either.
    const auto stranger = Platform::Canvas::MakeSprite("Stranger", {3, 64, 64, "stranger"});
    EXPECT_FALSE(MonsterArt::Painted(stranger));
    EXPECT_EQ(MonsterArt::StrideOf(stranger), nullptr);
    EXPECT_EQ(MonsterArt::StrideOf(nullptr), nullptr);
    // An undefined kind draws as a common monster.
    EXPECT_EQ(MonsterArt::Standing(static_cast<EnemyKind>(99)), MonsterArt::Standing(EnemyKind::Normal));
}

TEST(MonsterArtTest, TrialMonstersFallBackToTheirKindsAtlasPictureButTheBatIsPainted) {
    struct Case {
        EnemyKind Kind;
        const char* Name;
    };
    // Several kinds share a name here without sharing an atlas quarter: Sprinter and Lightning are
    // both TrialEmberFox, but their fallback pictures come from the upper left and the upper
    // right.
    const Case cases[] = {
        {EnemyKind::Sprinter, "TrialEmberFox"},  {EnemyKind::Lightning, "TrialEmberFox"},
        {EnemyKind::Tank, "TrialCrystalBeetle"}, {EnemyKind::Resistant, "TrialCrystalBeetle"},
        {EnemyKind::Boss, "TrialDewImp"},        {EnemyKind::Regeneration, "TrialDewImp"},
        {EnemyKind::SplitElite, "TrialDewImp"},  {EnemyKind::Normal, "TrialDewImp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MonsterArt::TrialMonsterName(c.Kind), c.Name) << Core::Battle::ToString(c.Kind);
        // None of them ships: each shows its own kind's quarter, so a boss stays a boss.
        EXPECT_EQ(MonsterArt::TrialMonster(c.Kind), MonsterArt::Standing(c.Kind)) << Core::Battle::ToString(c.Kind);
    }
    Core::Battle::EnemyDefinition boss;
    // The portrait follows the definition's kind and not its id, so "lord" still yields the sprite
    // named Enemy_Boss.
    boss.Configure("lord", "lord", EnemyKind::Boss, 100, 1, 0, 0, 1, Platform::Color::White());
    EXPECT_EQ(MonsterArt::TrialPortrait(boss), MonsterArt::Standing(EnemyKind::Boss));
    EXPECT_EQ(MonsterArt::TrialPortrait(boss)->name, "Enemy_Boss");

    // The winged kinds share one painted bat, tinted by their colour, with its wing beat as the stride.
    const auto bat = MonsterArt::TrialMonster(EnemyKind::Flying);
    ASSERT_TRUE(bat);
    EXPECT_EQ(bat->name, "TrialDuskBat");
    // Elite has the lower left quarter in the atlas, but as a trial monster it takes the bat
    // instead.
    for (const EnemyKind kind : {EnemyKind::Elite, EnemyKind::Summoned}) {
        EXPECT_EQ(MonsterArt::TrialMonsterName(kind), "TrialDuskBat");
        EXPECT_EQ(MonsterArt::TrialMonster(kind), bat);
    }
    EXPECT_TRUE(MonsterArt::Painted(bat));
    const auto beat = MonsterArt::StrideOf(bat);
    ASSERT_TRUE(beat);
    EXPECT_NE(beat, bat);
    EXPECT_TRUE(MonsterArt::Painted(beat));

    const UI::IconCanvas* picture = UI::KitTextures::Painted("Enemies/TrialDuskBat");
    ASSERT_NE(picture, nullptr);
    MaybeSave(*picture, "trial_dusk_bat.png");
    // The checks below read Half columns, so a narrower canvas would be read past its edge; a
    // wrong width therefore ends the test here.
    ASSERT_EQ(picture->Width(), Half);
    // The bat fills its own canvas, so its cell starts at the origin and not at an atlas quarter.
    const Rect whole{0, 0, Half, Half};
    ExpectCreature(*picture, whole);
    // Its wings spread it wider than any atlas figure at shoulder height.
    const auto span = [](const UI::IconCanvas& c, Rect cell, int32_t y) {
        // Measures from the first to the last solid pixel of a row, gaps included: solid ends at
        // 10 and 20 give 10. A row with none gives a negative number, so it can't pass for a wide
        // one.
        int32_t lo = Half, hi = -1;
        for (int32_t x = 0; x < Half; ++x)
            if (At(c, cell, x, y).a > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        return hi - lo;
    };
    const int32_t wings = span(*picture, whole, Half * 55 / 100);
    EXPECT_GT(wings, Half * 85 / 100);
    // Normal and Armored are measured on the same row, 55 percent up, in the standing atlas.
    for (const EnemyKind kind : {EnemyKind::Normal, EnemyKind::Armored})
        EXPECT_LT(span(Atlas(false), MonsterArt::Quarter(kind, Size, Size), Half * 55 / 100), wings)
            << Core::Battle::ToString(kind);
}

} // namespace
} // namespace Pelloran::Screens::Battle
