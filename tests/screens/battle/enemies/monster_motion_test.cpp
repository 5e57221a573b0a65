// The walking mesh of a monster's body picture: its 5 x 5 grid at known gait frames, the pictures it
// leaves alone, the gait clock's phase and wrap, and the stride pose swap.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/monster_motion.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Canvas::Canvas;
using Platform::Canvas::Image;
using Platform::Canvas::ImageType;
using Platform::Canvas::Node;
using Platform::Canvas::SpriteRef;

// Drives the walking motion of one 100 by 200 picture and reads back the mesh, frame, clock and
// sprite. The fixture puts an image and a motion component on the same node under a canvas. Tests
// choose a pose with ResetPose or move the clock with Advance, which also takes the standing and
// stride sprites, and then rebuild the image to see the bent grid. The gait has eight frames and
// its clock counts in frames, so 0.05 seconds is one frame and 0.4 seconds a full cycle.
// Rebuilding also clears the redraw flag, so tests that watch the flag rebuild first.
class MonsterMotionTest : public ::testing::Test {
protected:
    MonsterMotionTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        root.AddComponent<Canvas>();
        body = &root.CreateChild("Body");
        // A 100 x 200 picture with its lower left corner at (-50, -100).
        body->Transform().SetSizeDelta({100, 200});
        image = &body->AddComponent<Image>();
        motion = &body->AddComponent<MonsterMotion>();
    }
    // Rebuilds before returning, so the mesh shows the current pose. The result refers to the
    // image's own mesh; a test that compares two states copies the first.
    const Platform::Canvas::Mesh& Mesh() {
        image->Rebuild();
        return image->GetMesh();
    }

    // Members are built in this order: the scene needs the engine and the root comes from the
    // scene, so these three must not be rearranged.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* body = nullptr;
    Image* image = nullptr;
    MonsterMotion* motion = nullptr;
    SpriteRef standing = Platform::Canvas::MakeSprite("Stand", {7, 64, 64, "stand"});
    SpriteRef stride = Platform::Canvas::MakeSprite("Stride", {8, 64, 64, "stride"});
};

TEST_F(MonsterMotionTest, SimpleImageQuadHasFourVertices) {
    // The grid needs the simple image's quad: exactly four vertices, V0 bottom-left and V2 top-right.
    motion->SetEnabled(false);
    const auto& quad = Mesh();
    // Ends the test on a wrong count, since the lines below index the vertices.
    ASSERT_EQ(quad.VertexCount(), 4u);
    EXPECT_FLOAT_EQ(quad.vertices[0].position.x, -50.0f);
    EXPECT_FLOAT_EQ(quad.vertices[0].position.y, -100.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].position.x, 50.0f);
    EXPECT_FLOAT_EQ(quad.vertices[2].position.y, 100.0f);
}

TEST_F(MonsterMotionTest, GridVerticesFollowTheGaitAtFrameGoldens) {
    struct Case {
        // The frame is the id modulo 8, so 0 gives frame 0 and 12 gives frame 4.
        int32_t runtimeId;
        int32_t index; // row * 5 + column
        float x, y, u, v;
    };
    // Frame 0: feet -0.1, lift 0.02, lean 0.04. Frame 4: feet 0.1, lift 0.08, lean -0.045.
    for (const Case c : {
             // With u and v running 0 to 1 across and up, x is u - (1 - 2u)(1 - v)² · feet + v ·
             // lean, and y is v + (0.35 + 0.65v) · lift. The feet therefore move most at the
             // bottom and the lean most at the top, while the middle column ignores the feet. For
             // index 11 in frame 0, x is 0.25 + 0.0125 + 0.02 = 0.2825, or -21.75 in the picture,
             // and y is 0.5135, or 2.7.
             Case{0, 0, -50 + 100 * (0 + 0.1f), -100 + 200 * (0.35f * 0.02f), 0, 0},
             Case{0, 4, -50 + 100 * (1 - 0.1f), -100 + 200 * (0.35f * 0.02f), 1, 0},
             Case{0, 2, -50 + 100 * 0.5f, -100 + 200 * (0.35f * 0.02f), 0.5f, 0},
             // Row 2, column 1: v 0.5, u 0.25.
             Case{0, 11, -50 + 100 * (0.25f - 0.5f * 0.25f * -0.1f + 0.5f * 0.04f),
                  -100 + 200 * (0.5f + (0.35f + 0.325f) * 0.02f), 0.25f, 0.5f},
             Case{0, 24, -50 + 100 * (1 + 0.04f), -100 + 200 * (1 + 0.02f), 1, 1},
             Case{12, 0, -50 + 100 * (0 - 0.1f), -100 + 200 * (0.35f * 0.08f), 0, 0},
             Case{12, 20, -50 + 100 * (0 - 0.045f), -100 + 200 * (1 + 0.08f), 0, 1},
             Case{12, 18, -50 + 100 * (0.75f + 0.5f * 0.0625f * 0.1f + 0.75f * -0.045f),
                  -100 + 200 * (0.75f + (0.35f + 0.4875f) * 0.08f), 0.75f, 0.75f},
         }) {
        motion->ResetPose(c.runtimeId);
        const auto& grid = Mesh();
        ASSERT_EQ(grid.VertexCount(), 25u);
        // Five by five vertices enclose four by four cells of two triangles each.
        ASSERT_EQ(grid.TriangleCount(), 32u);
        const auto& vertex = grid.vertices[static_cast<size_t>(c.index)];
        EXPECT_NEAR(vertex.position.x, c.x, 1e-3f) << c.runtimeId << " " << c.index;
        EXPECT_NEAR(vertex.position.y, c.y, 1e-3f) << c.runtimeId << " " << c.index;
        // Texture coordinates stay on the even grid while positions move, which is what bends the
        // picture along with the mesh.
        EXPECT_NEAR(vertex.uv0.x, c.u, 1e-6f) << c.runtimeId << " " << c.index;
        EXPECT_NEAR(vertex.uv0.y, c.v, 1e-6f) << c.runtimeId << " " << c.index;
    }
}

TEST_F(MonsterMotionTest, GridTrianglesCoverEachCellAndCopyTheCornerColour) {
    image->SetColor({1, 0.5f, 0, 0.25f});
    motion->ResetPose(3);
    const auto& grid = Mesh();
    // 32 triangles of three indices each.
    ASSERT_EQ(grid.indices.size(), 96u);
    // The first cell ends at vertex 6 (row 1, column 1); the last at vertex 24.
    const uint32_t first[] = {0, 5, 6, 6, 1, 0};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(grid.indices[i], first[i]) << i;
    // Cells are written row by row with six indices each, so the sixteenth starts at 15 · 6 = 90.
    // Both cells go lower left, upper left, upper right, then upper right, lower right, lower
    // left.
    const uint32_t last[] = {18, 23, 24, 24, 19, 18};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(grid.indices[90 + i], last[i]) << i;
    for (const auto& vertex : grid.vertices) {
        EXPECT_EQ(vertex.color.r, 255);
        // 0.25 · 255 is 63.75, which rounds to 64.
        EXPECT_EQ(vertex.color.a, 64);
    }
}

TEST_F(MonsterMotionTest, SlicedOrTiledPicturesAreLeftUnchanged) {
    image->SetSprite(Platform::Canvas::MakeSprite("Sliced", {9, 64, 64, "sliced"}, {8, 8, 8, 8}));
    image->SetType(ImageType::Sliced);
    motion->SetEnabled(false);
    // A copy and not a reference, because the next rebuild works on the same image.
    const auto plain = Mesh();
    // If the sliced picture had four vertices, it would look like a simple quad and the comparison
    // below would prove nothing.
    ASSERT_NE(plain.VertexCount(), 4u);
    motion->SetEnabled(true);
    const auto& edited = Mesh();
    ASSERT_EQ(edited.VertexCount(), plain.VertexCount());
    for (size_t i = 0; i < plain.vertices.size(); ++i) {
        EXPECT_EQ(edited.vertices[i].position.x, plain.vertices[i].position.x);
        EXPECT_EQ(edited.vertices[i].position.y, plain.vertices[i].position.y);
    }
}

TEST_F(MonsterMotionTest, PhaseComesFromTheRuntimeId) {
    struct Case {
        int32_t id, frame;
    };
    // The phase is never negative: -1 gives 7, where the plain C++ remainder would be -1. Ids 1, 9
    // and 17 all start at frame 1.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{7, 7}, Case{8, 0}, Case{9, 1}, Case{17, 1}, Case{-1, 7}}) {
        motion->ResetPose(c.id);
        EXPECT_EQ(motion->Frame(), c.frame) << c.id;
        EXPECT_FLOAT_EQ(motion->Clock(), static_cast<float>(c.frame)) << c.id;
    }
}

TEST_F(MonsterMotionTest, MonstersEightApartWalkInStepAndOneApartOneFrameApart) {
    Node& other = root.CreateChild("Other");
    other.AddComponent<Image>();
    auto& second = other.AddComponent<MonsterMotion>();
    for (const int32_t gap : {8, 1}) {
        motion->ResetPose(5);
        second.ResetPose(5 + gap);
        for (int32_t step = 0; step < 30; ++step) {
            // Each step is 0.346 of a frame, so thirty steps cover 10.38 frames. That takes both
            // clocks past the wrap, and no step lands exactly on a frame boundary, where rounding
            // could part them.
            motion->Advance(0.0173f, standing, stride);
            second.Advance(0.0173f, standing, stride);
            EXPECT_EQ((motion->Frame() + gap) % 8, second.Frame()) << gap << " " << step;
        }
    }
}

TEST_F(MonsterMotionTest, GaitRunsAtTwentyFramesPerSecondAndRedrawsOnlyOnAFrameChange) {
    motion->ResetPose(2);
    // Clears the redraw flag left by the reset, so the checks below see just what Advance does.
    Mesh();
    motion->Advance(0.04f, standing, stride); // clock 2.8
    EXPECT_EQ(motion->Frame(), 2);
    EXPECT_NEAR(motion->Clock(), 2.8f, 1e-4f);
    EXPECT_FALSE(image->VerticesDirty());
    motion->Advance(0.02f, standing, stride); // clock 3.2
    EXPECT_EQ(motion->Frame(), 3);
    EXPECT_TRUE(image->VerticesDirty());
    Mesh();
    motion->Advance(0.25f, standing, stride); // clock 8.2 wraps to 0.2
    EXPECT_EQ(motion->Frame(), 0);
    EXPECT_NEAR(motion->Clock(), 0.2f, 1e-4f);
}

TEST_F(MonsterMotionTest, AWholeCycleAtOnceLandsOnTheSameFrameAndRedrawsNothing) {
    motion->ResetPose(4);
    motion->Advance(0.01f, standing, stride); // clock 4.2
    // Frame 4 belongs to the stride pose, so standing is deliberately the other picture. It is
    // still there at the end because Advance swaps sprites on a frame change, and here the frame
    // number stays the same.
    image->SetSprite(standing);
    Mesh();
    // 0.4 seconds adds eight frames: 4.2 becomes 12.2 and wraps to 4.2.
    motion->Advance(0.4f, standing, stride);
    EXPECT_EQ(motion->Frame(), 4);
    EXPECT_NEAR(motion->Clock(), 4.2f, 1e-3f);
    EXPECT_FALSE(image->VerticesDirty());
    EXPECT_EQ(image->GetSprite(), standing);
}

TEST_F(MonsterMotionTest, StrideSpriteShowsInFramesThreeToFive) {
    motion->ResetPose(0);
    // Each step is one whole frame. The eighth wraps to frame 0, so the standing pose is checked
    // there too.
    for (int32_t frame = 1; frame <= 8; ++frame) {
        motion->Advance(0.05f, standing, stride);
        EXPECT_EQ(motion->Frame(), frame % 8);
        EXPECT_EQ(image->GetSprite(), frame >= 3 && frame <= 5 ? stride : standing) << frame;
    }
}

TEST_F(MonsterMotionTest, WithoutAStrideSpriteTheStandingPoseStaysWhileTheOutlineBends) {
    motion->ResetPose(0);
    float footX[8] = {};
    for (int32_t frame = 1; frame <= 8; ++frame) {
        // With no stride sprite, frames 3 to 5 must keep the standing one and not clear the
        // picture.
        motion->Advance(0.05f, standing, nullptr);
        EXPECT_EQ(image->GetSprite(), standing) << frame;
        // The eighth step is stored in slot 0, so all eight slots are filled before they are
        // compared.
        footX[frame % 8] = Mesh().vertices[0].position.x;
    }
    // Vertex 0 is the lower-left corner, where neither the lean nor the column changes the feet's
    // share. Feet of -0.1 in frame 0 put it at -40, and 0.1 in frame 4 at -60.
    for (int32_t frame = 0; frame < 8; ++frame)
        EXPECT_NEAR(footX[frame], -50.0f - 100.0f * MonsterMotion::Feet[static_cast<size_t>(frame)], 1e-3f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
