// The blaze shader warm-up: its rects, its frames and its clean-up.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battle_shader_preparation.h"

namespace Pelloran::Screens::Battle {
namespace {

// Fixture with a canvas root that already holds a Lobby child. Without that sibling, the check for
// index 0 would pass wherever the preparation node was inserted.
class ShaderPreparation : public ::testing::Test {
protected:
    ShaderPreparation() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.CreateChild("Lobby");
    }
    // Searches by name on each call, so it gives null before the routine has started and again
    // once its node is gone.
    Platform::Canvas::Node* Preparation() const { return root.FindChild(BattleShaderPreparation::RootName); }
    void Frame() { engine.Frame(1.0 / 60.0); }

    // Members are built in declaration order and destroyed in reverse: the scene needs the engine,
    // and root refers to a node made by the scene.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

TEST_F(ShaderPreparation, DrawsBehindEverythingAndEndsWithinFourFrames) {
    // The node is read with no frame in between, so the routine has to build its tree inside
    // StartRoutine, before it first waits.
    root.StartRoutine(BattleShaderPreparation::DuringLoading(&root));
    Platform::Canvas::Node* prep = Preparation();
    ASSERT_NE(prep, nullptr);
    EXPECT_EQ(prep->SiblingIndex(), 0);
    EXPECT_EQ(prep->Transform().GetRect().width, 2.0f);
    EXPECT_EQ(prep->Transform().GetRect().height, 2.0f);
    Platform::Canvas::Node* mask = prep->FindChild("PortraitBoundary");
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(mask->GetComponent<Platform::Canvas::Mask>(), nullptr);
    EXPECT_FALSE(mask->GetComponent<Platform::Canvas::Mask>()->ShowMaskGraphic());
    Platform::Canvas::Node* surface = mask->FindChild("Surface");
    ASSERT_NE(surface, nullptr);
    auto* image = surface->GetComponent<Platform::Canvas::Image>();
    ASSERT_NE(image, nullptr);
    // Alpha 0 keeps the surface invisible, while culling of transparent meshes has to be off or
    // nothing would be drawn to warm the shader.
    EXPECT_EQ(image->GetColor().a, 0.0f);
    EXPECT_FALSE(image->CullTransparentMesh());
    EXPECT_FALSE(image->RaycastTarget());

    Frame();
    ASSERT_NE(Preparation(), nullptr);
    // After one frame the surface has moved from the mask to the preparation node and the mask is
    // inactive, so the same image is drawn first masked, then unmasked.
    EXPECT_EQ(surface->Parent(), prep);
    EXPECT_FALSE(mask->ActiveSelf());
    Frame();
    ASSERT_NE(Preparation(), nullptr);
    // The node outlives two frames and is gone after the third.
    Frame();
    EXPECT_EQ(Preparation(), nullptr);
}

TEST_F(ShaderPreparation, StoppingEarlyCleansUp) {
    const auto handle = root.StartRoutine(BattleShaderPreparation::DuringLoading(&root));
    ASSERT_NE(Preparation(), nullptr);
    root.StopRoutine(handle);
    // The removal is checked after a frame, which leaves room for a destruction that is deferred
    // to the frame's end.
    Frame();
    EXPECT_EQ(Preparation(), nullptr);
}

TEST_F(ShaderPreparation, EndsWhenTheSurfaceIsGone) {
    root.StartRoutine(BattleShaderPreparation::DuringLoading(&root));
    // The surface vanishes while the routine waits. On its next step it has to notice this, stop
    // using the image and still remove its own root.
    Preparation()->Find("PortraitBoundary/Surface")->DestroyImmediate();
    Frame();
    EXPECT_EQ(Preparation(), nullptr);
}

TEST_F(ShaderPreparation, WithoutACanvasDoesNothing) {
    const auto handle = root.StartRoutine(BattleShaderPreparation::DuringLoading(nullptr));
    // A null canvas yields a handle that tests false, since there is nothing left to run or to
    // stop.
    EXPECT_FALSE(handle);
    EXPECT_EQ(Preparation(), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
