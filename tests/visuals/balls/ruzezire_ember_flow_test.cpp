// The fire hero's ember flow: which balls get it, the material switch, the phase fixed by the board's beat,
// the heat that follows the shots without idle rebuilds, and the vertex contract with the ember material.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/visuals/balls/shader_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/duel_orb_drivers.h"
#include "visuals/balls/ruzezire_ember_flow.h"
#include "visuals/balls/ruzezire_materials.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Visuals::BallVisualPresentationMode;
using Visuals::BallVisualView;

// As a shot time this puts the last shot infinitely far before any finite clock reading, so a tick
// given it stays at idle heat.
constexpr float Never = -std::numeric_limits<float>::infinity();

class EmberFlowTest : public ::testing::Test {
protected:
    // The ember shader is the only one the device supports, and the kit is attached before any
    // ball view exists. The clock is then moved on, so the tests do not start at time zero.
    EmberFlowTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        device.supported = {std::string(Visuals::RuzezireMaterials::EmberShaderPath)};
        UI::UiKit::Attach({&engine, &device, nullptr});
        engine.Frame(1.25);
    }
    // The kit was given pointers to the engine and device members; the destructor body runs before
    // members are destroyed, so it lets go of them while they still exist.
    ~EmberFlowTest() override { UI::UiKit::Detach(); }

    // A cell's portrait holding a ball view whose body shows a sprite of that name (none for empty).
    Node& Portrait(const std::string& bodySprite = "Ball_Body_Ruzezire_Premium_v2_Core") {
        // Each call adds another portrait under the same root, so one test can compare several
        // bodies; the sprite name decides whether the flow binds.
        Node& portrait = root.CreateChild("Portrait");
        portrait.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        BallVisualView& view = BallVisualView::Create(portrait, nullptr, BallVisualPresentationMode::StaticThumbnail);
        if (!bodySprite.empty()) view.PaintedBody()->SetSprite(MakeSprite(bodySprite, {9, 64, 64, "Body"}));
        return portrait;
    }
    // Takes the first ball view below the portrait; at() throws if there is none, so this cannot
    // be used once the view has been destroyed.
    static Image& Body(Node& portrait) {
        std::vector<BallVisualView*> views;
        portrait.GetComponentsInChildren(views, true);
        return *views.at(0)->PaintedBody();
    }

    // Members initialise in this order: the scene is built on the engine and the root comes from
    // the scene.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Visuals::Testing::ShaderDevice device;
};

TEST_F(EmberFlowTest, BindsOnlyThePremiumFireBodyWithTheEmberMaterial) {
    Node& portrait = Portrait();
    RuzezireEmberFlow* flow = RuzezireEmberFlow::Bind(portrait);
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(&flow->GetNode(), &Body(portrait).GetNode());
    EXPECT_EQ(Body(portrait).Material().name, "RuzezireEmberFlowShared");
    // Binding alone leaves the flow uninitialised at heat 1; the phase is fixed by the first tick.
    EXPECT_FALSE(flow->Initialized());
    EXPECT_EQ(flow->Heat(), 1.0f);
    EXPECT_EQ(RuzezireEmberFlow::Bind(portrait), flow) << "reused on a second bind";

    EXPECT_EQ(RuzezireEmberFlow::Bind(Portrait("Ball_Body_Ruzezire")), nullptr);
    EXPECT_EQ(RuzezireEmberFlow::Bind(Portrait("ball_body_ruzezire_premium_v2")), nullptr) << "ordinal";
    EXPECT_EQ(RuzezireEmberFlow::Bind(Portrait("")), nullptr);
    EXPECT_EQ(RuzezireEmberFlow::Bind(root.CreateChild("Empty")), nullptr);
    // A disabled body image is refused, whereas an inactive ball view is accepted.
    Node& disabled = Portrait();
    Body(disabled).SetEnabled(false);
    EXPECT_EQ(RuzezireEmberFlow::Bind(disabled), nullptr);
    Node& inactive = Portrait();
    inactive.Child(0).SetActive(false);
    EXPECT_NE(RuzezireEmberFlow::Bind(inactive), nullptr) << "inactive ball views are found too";
}

TEST_F(EmberFlowTest, WithoutTheEmberShaderNothingIsBoundAndTheBodyKeepsItsMaterial) {
    device.supported.clear();
    Node& portrait = Portrait();
    EXPECT_EQ(RuzezireEmberFlow::Bind(portrait), nullptr);
    // A refused bind leaves no trace: neither a material nor a flow component on the body.
    EXPECT_EQ(Body(portrait).Material().id, 0u);
    EXPECT_EQ(Body(portrait).GetNode().GetComponent<RuzezireEmberFlow>(), nullptr);
}

TEST_F(EmberFlowTest, BoardSlotsFixThePhaseFromTheBeatOnTheUnscaledClock) {
    // The phases step by 2.39996 per slot, wrapped at 3.2: slot 2 gives 4.79992 - 3.2 = 1.59992,
    // slot 3 gives 7.19988 - 6.4 = 0.79988.
    const float slots[] = {0.0f, 2.39996f, 1.59992f, 0.79988f};
    for (int32_t slot = 0; slot < 4; ++slot) {
        Node& portrait = Portrait();
        DuelOrbCell cell(portrait);
        cell.Bind("ruzezire", {1, 0.4f, 0.1f, 1}, 4, false, 0);
        RuzezireEmberFlow* flow = cell.Signature()->Sword();
        ASSERT_NE(flow, nullptr);
        cell.Tick(engine.UnscaledTime(), slot, Never, false);
        EXPECT_TRUE(flow->Initialized());
        EXPECT_NEAR(flow->Phase(), slots[slot], 2e-5f) << slot;
        EXPECT_FLOAT_EQ(flow->Heat(), 1.0f);
        // Later ticks never move the phase.
        engine.Frame(0.7);
        cell.Tick(engine.UnscaledTime(), slot, Never, false);
        EXPECT_NEAR(flow->Phase(), slots[slot], 2e-5f);
    }
    // The wardrobe drives the motif on the unscaled clock itself: phase 0.
    Node& portrait = Portrait();
    RuzezireEmberFlow* flow = RuzezireEmberFlow::Bind(portrait);
    // The time passed in equals the engine's unscaled clock, so the offset between them, which
    // becomes the phase, is 0.
    flow->Animate(engine.UnscaledTime(), 1, 0);
    EXPECT_EQ(flow->Phase(), 0.0f);
}

TEST_F(EmberFlowTest, HeatFollowsTheShotsAndIdleTicksRebuildNothing) {
    Node& portrait = Portrait();
    DuelOrbCell cell(portrait);
    cell.Bind("ruzezire", {1, 0.4f, 0.1f, 1}, 4, false, 0);
    RuzezireEmberFlow* flow = cell.Signature()->Sword();
    ASSERT_NE(flow, nullptr);
    Image& body = Body(portrait);
    cell.Tick(engine.UnscaledTime(), 0, Never, false);
    // Rebuilding clears the dirty flag left by binding and the first tick, so the check below sees
    // only what the second tick does.
    body.Rebuild();
    cell.Tick(engine.UnscaledTime() + 0.1f, 0, Never, false);
    EXPECT_EQ(flow->Heat(), 1.0f);
    EXPECT_FALSE(body.VerticesDirty()) << "idle heat triggers no rebuild";

    // A critical shot right now: 0.22 + 0.78 + 0.85.
    const float shot = engine.UnscaledTime();
    cell.Tick(shot, 0, shot, true);
    EXPECT_FLOAT_EQ(flow->Heat(), 1.85f);
    EXPECT_TRUE(body.VerticesDirty());
    float last = flow->Heat();
    // Each age is compared with the one before, so the heat must still be falling between 0.2 and
    // 0.29; by 0.5 it is back at the idle 1.
    for (const float age : {0.05f, 0.1f, 0.2f, 0.29f}) {
        cell.Tick(shot + age, 0, shot, true);
        EXPECT_LT(flow->Heat(), last) << age;
        last = flow->Heat();
    }
    cell.Tick(shot + 0.5f, 0, shot, true);
    EXPECT_FLOAT_EQ(flow->Heat(), 1.0f);

    // Petrified: the embers keep going at intensity 0.24.
    cell.TickPetrified(shot + 1, 0, false);
    // The same sum as for a shot, without the shot's share: 0.22 + 0.78 * 0.24 = 0.4072.
    EXPECT_NEAR(flow->Heat(), 0.4072f, 1e-6f);
}

TEST_F(EmberFlowTest, ABallViewRemovedUnderTheOrbArtLeavesNothingToDrive) {
    Node& portrait = Portrait();
    DuelOrbCell cell(portrait);
    cell.Bind("ruzezire", {1, 0.4f, 0.1f, 1}, 4, false, 0);
    ASSERT_NE(cell.Signature()->Sword(), nullptr);
    // The flow sits on the body's node and goes with the view, so the signature has to report null
    // from here on, and a tick with a fresh critical shot must cope with that and leave the art at
    // alpha 0.
    portrait.Child(0).DestroyImmediate();
    EXPECT_EQ(cell.Signature()->Sword(), nullptr);
    cell.Tick(engine.UnscaledTime(), 0, engine.UnscaledTime(), true);
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0.0f);
}

TEST_F(EmberFlowTest, BodyVerticesCarryPhaseAndHeatOnlyUnderTheEmberMaterial) {
    Node& portrait = Portrait();
    RuzezireEmberFlow* flow = RuzezireEmberFlow::Bind(portrait);
    ASSERT_NE(flow, nullptr);
    // A time 1.5 ahead of the engine's clock fixes the phase at 1.5; full intensity plus 0.4 gives
    // a heat of 0.22 + 0.78 + 0.4 = 1.4. The vertices carry these in uv0.z and uv0.w.
    flow->Animate(engine.UnscaledTime() + 1.5f, 1, 0.4f);
    Image& body = Body(portrait);
    body.Rebuild();
    ASSERT_GT(body.GetMesh().VertexCount(), 0u);
    for (const UiVertex& v : body.GetMesh().vertices) {
        EXPECT_NEAR(v.uv0.z, 1.5f, 1e-5f);
        EXPECT_FLOAT_EQ(v.uv0.w, 1.4f);
        EXPECT_GE(v.uv0.x, 0.0f); // the sprite's own coordinates stay
        EXPECT_LE(v.uv0.x, 1.0f);
    }
    // Another visual put its own material back: the mesh is left as the image built it.
    body.SetMaterial({});
    body.Rebuild();
    for (const UiVertex& v : body.GetMesh().vertices) {
        EXPECT_EQ(v.uv0.z, 0.0f);
        EXPECT_EQ(v.uv0.w, 0.0f);
    }
    // With the ember material back but the flow disabled, the heat is still not written: it takes
    // both the material and an enabled flow.
    body.SetMaterial(Visuals::RuzezireMaterials::Ember()->Handle());
    flow->SetEnabled(false);
    body.Rebuild();
    EXPECT_EQ(body.GetMesh().vertices.front().uv0.w, 0.0f);
}

} // namespace
} // namespace Pelloran::Visuals
