// The painted light over an illustration: its box, its redraw clock on unscaled time, its still frame
// under reduced effects, and each key's light staying within its picture while it moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/mesh.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;

// The constructor hands the kit a host that points at the fixture's own engine. The base
// destructor detaches the kit before its engine member is destroyed, so the kit does not keep that
// pointer into the next test.
class StarFestivalMotionTest : public Testing::StyleKitTest {
protected:
    // The kit reads the quality level through its host.
    StarFestivalMotionTest() { UiKit::Attach({&engine, nullptr, nullptr}); }
    // This body runs before the base destructor, so the kit is still attached while the level goes
    // back to 2.
    ~StarFestivalMotionTest() override { engine.SetQualityLevel(2); }
    // The anchors span 0.8 of the width and 0.2 of the height, which is 864 by 384 on the 1080 by
    // 1920 canvas. Each call adds another child of the same name in the same place, so the loops
    // below destroy theirs at the end of each turn.
    Node& Art() { return UiFactory::Rect("StoryArt", root, {0.1f, 0.4f}, {0.9f, 0.6f}); }
    // The explicit canvas update comes once, after the last frame, so Step(0.6f, 4) passes 2.4
    // seconds and then brings the meshes up to date for reading.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
        scene.UpdateCanvas();
    }
    // Copies the positions, so an earlier set can be compared after the mesh has been rebuilt.
    // Depth and colour are dropped: two frames that differ only in tint count as equal.
    static std::vector<Platform::Vector2> Points(const StarFestivalMotion& light) {
        std::vector<Platform::Vector2> points;
        for (const auto& v : light.GetMesh().vertices) points.push_back({v.position.x, v.position.y});
        return points;
    }
};

TEST_F(StarFestivalMotionTest, LightUpLaysAFullSizeLightOverTheArtThatTakesNoTouches) {
    Node& art = Art();
    StarFestivalMotion& light = StarFestivalMotion::LightUp(art, "WishMarket");
    EXPECT_EQ(light.GetNode().Name(), "PaintedLight");
    EXPECT_EQ(light.GetNode().Parent(), &art);
    EXPECT_EQ(light.GetNode().Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(light.GetNode().Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_EQ(light.Illustration(), "WishMarket");
    EXPECT_FALSE(light.RaycastTarget());
}

TEST_F(StarFestivalMotionTest, ItRedrawsAboutThirtyTimesASecondAndRestsOnAStillFrameUnderReducedEffects) {
    StarFestivalMotion& light = StarFestivalMotion::LightUp(Art(), "WishLedger");
    Step(0.1f);
    EXPECT_FLOAT_EQ(light.Time(), engine.UnscaledTime());
    EXPECT_FALSE(light.Resting());
    // At about thirty redraws a second the interval is near 0.033 s. A step of 0.01 falls short of
    // it and leaves time and mesh alone; the further 0.03 brings the total to 0.04, and the light
    // draws again.
    const float drawn = light.Time();
    const auto rebuilt = light.RebuildCount();
    Step(0.01f); // sooner than the next redraw
    EXPECT_FLOAT_EQ(light.Time(), drawn);
    EXPECT_EQ(light.RebuildCount(), rebuilt);
    Step(0.03f);
    EXPECT_FLOAT_EQ(light.Time(), engine.UnscaledTime());

    engine.SetQualityLevel(0);
    Step(0.04f);
    EXPECT_TRUE(light.Resting());
    EXPECT_FLOAT_EQ(light.Time(), StarFestivalMotion::StillTime);
    // Counted once the still frame is up, so the 2.4 seconds that follow must not cause a single
    // rebuild.
    const auto still = light.RebuildCount();
    Step(0.6f, 4);
    EXPECT_EQ(light.RebuildCount(), still);
    EXPECT_FLOAT_EQ(light.Time(), StarFestivalMotion::StillTime);

    engine.SetQualityLevel(2);
    Step(0.6f);
    EXPECT_FALSE(light.Resting());
    EXPECT_FLOAT_EQ(light.Time(), engine.UnscaledTime());
}

TEST_F(StarFestivalMotionTest, EachKeysLightMovesAndStaysWithinItsPicture) {
    // The last key is not one of the Wish names, yet it too must give a light that has points and
    // moves.
    for (const char* key : {"WishFlight", "WishMarket", "WishLedger", "WishRift", "SomeOtherPainting"}) {
        SCOPED_TRACE(key);
        Node& art = Art();
        StarFestivalMotion& light = StarFestivalMotion::LightUp(art, key);
        Step(0.4f);
        const std::vector<Platform::Vector2> first = Points(light);
        // An empty mesh would pass the bounds loop without checking a point, so the test stops
        // here instead.
        ASSERT_FALSE(first.empty());
        const Platform::Rect r = light.Transform().GetRect();
        for (const Platform::Vector2 p : first) {
            EXPECT_GE(p.x, r.x);
            EXPECT_LE(p.x, r.x + r.width);
            EXPECT_GE(p.y, r.y);
            EXPECT_LE(p.y, r.y + r.height);
        }
        Step(0.7f);
        EXPECT_NE(Points(light), first) << "the light moves";
        art.DestroyImmediate();
    }
}

TEST_F(StarFestivalMotionTest, IlluminateLaysAFullSizeHarborLightForTheScene) {
    Node& frame = Art();
    StarFestivalMotion& light = StarFestivalMotion::Illuminate(frame, 6);
    EXPECT_EQ(light.GetNode().Name(), "HarborLight");
    EXPECT_EQ(light.GetNode().Parent(), &frame);
    EXPECT_EQ(light.GetNode().Transform().AnchorMin(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(light.GetNode().Transform().AnchorMax(), (Platform::Vector2{1, 1}));
    EXPECT_EQ(light.Festival(), 6);
    EXPECT_FALSE(light.RaycastTarget());
}

TEST_F(StarFestivalMotionTest, EachFestivalSceneMovesAboutItsPictureAndScenesPastTheLastDrawNothing) {
    // Scenes 0 to 11 draw and 12 and 13 do not. The loop variable hides the fixture's scene member
    // in this body, but Step still updates the member.
    for (int32_t scene = 0; scene <= 13; ++scene) {
        SCOPED_TRACE(scene);
        Node& frame = Art();
        StarFestivalMotion& light = StarFestivalMotion::Illuminate(frame, scene);
        Step(0.4f);
        const std::vector<Platform::Vector2> first = Points(light);
        // This branch leaves the turn early, so it has to destroy its own frame.
        if (scene > 11) {
            EXPECT_TRUE(first.empty());
            frame.DestroyImmediate();
            continue;
        }
        ASSERT_FALSE(first.empty());
        // A comet's glow may brush the edge; nothing strays far from the painting.
        const Platform::Rect r = light.Transform().GetRect();
        // The slack is a tenth of the height on both axes: a light 384 high may reach 38.4 past
        // any side.
        const float margin = 0.1f * r.height;
        for (const Platform::Vector2 p : first) {
            EXPECT_GE(p.x, r.x - margin);
            EXPECT_LE(p.x, r.x + r.width + margin);
            EXPECT_GE(p.y, r.y - margin);
            EXPECT_LE(p.y, r.y + r.height + margin);
        }
        Step(0.7f);
        EXPECT_NE(Points(light), first) << "the light moves";
        frame.DestroyImmediate();
    }
}

TEST_F(StarFestivalMotionTest, UnderReducedEffectsEveryFestivalSceneShowsTheSameStillPicture) {
    // Lowered before any light is made, so neither light of a pair has a moving frame behind it.
    engine.SetQualityLevel(0);
    for (int32_t scene = 0; scene <= 11; ++scene) {
        SCOPED_TRACE(scene);
        Node& early = Art();
        StarFestivalMotion& first = StarFestivalMotion::Illuminate(early, scene);
        Step(0.3f);
        Step(1.7f);
        // The second light joins 2 seconds after the first. When they are compared, the first has
        // lived 2.9 seconds and the second 0.9, in boxes with equal anchors, so their points can
        // match exactly.
        Node& late = Art();
        StarFestivalMotion& second = StarFestivalMotion::Illuminate(late, scene);
        Step(0.9f);
        EXPECT_TRUE(first.Resting());
        EXPECT_FLOAT_EQ(first.Time(), StarFestivalMotion::StillTime);
        EXPECT_FLOAT_EQ(second.Time(), StarFestivalMotion::StillTime);
        // Two empty meshes would also compare equal, so the picture must have points first.
        EXPECT_FALSE(Points(first).empty());
        EXPECT_EQ(Points(first), Points(second)) << "lit at different times, both rest on the same frame";
        early.DestroyImmediate();
        late.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::UI
