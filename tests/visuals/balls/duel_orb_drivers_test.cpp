// The board cell and wardrobe preview drivers of the orb art: what they create, in which order, and the
// values they pose over time, with reduced effects on and off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Layer = DuelOrbArt::Layer;

// A shot time of minus infinity makes the time since the shot plus infinity, so any fade computed
// from it clamps to zero.
constexpr float Never = -std::numeric_limits<float>::infinity();

class OrbDriverTest : public ::testing::Test {
protected:
    // The root gets its canvas before the portrait is created, and the portrait is a fixed 100 by
    // 100 box, so positions and scales come out the same in each test.
    OrbDriverTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        portrait = &root.CreateChild("Portrait");
        portrait->Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        // Attached to this fixture's own engine, so quality changes made through that engine reach
        // the drivers under test.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    // The destructor body runs before the members are destroyed, so the kit is detached while the
    // engine it was given still exists.
    ~OrbDriverTest() override { UI::UiKit::Detach(); }

    // Names in child order, which the tests read as drawing order: the first child lies lowest.
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < portrait->ChildCount(); ++i) names.push_back(portrait->Child(i).Name());
        return names;
    }

    // Declaration order matters: the scene is built from the engine and the root from the scene,
    // and they are destroyed in reverse.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* portrait = nullptr;
    Color tint{1.0f, 0.5f, 0.2f, 1.0f};
};

TEST_F(OrbDriverTest, BindingCreatesTheLayersOnceInDrawingOrder) {
    // A scale and an offset left over from earlier use, which binding has to put back to 1 and
    // zero.
    portrait->Transform().SetLocalScale({1.2f, 1.2f, 1});
    portrait->Transform().SetAnchoredPosition({4, 4});
    DuelOrbCell cell(*portrait);
    cell.Bind("volt", tint, 6, true, 0);
    EXPECT_EQ(portrait->Transform().LocalScale().x, 1);
    EXPECT_EQ(portrait->Transform().AnchoredPosition(), (Platform::Vector2{0, 0}));
    EXPECT_EQ(Children(),
              (std::vector<std::string>{"DuelGlass", "DuelGlint", "DuelSignature", "DuelMotes", "DuelOrbit"}));
    // A bound cell shows neither glint nor orbit until its first tick poses them.
    EXPECT_EQ(cell.Glint()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Orbit()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Glass()->Rank(), 6);
    EXPECT_TRUE(cell.Glass()->Framed());
    EXPECT_EQ(cell.Signature()->Motes()->Hero(), "volt");

    // Another hero reuses the layers; four stars switch the orbit off, a hero without a motif hides it.
    cell.Bind("frost", tint, 4, false, 0);
    // The orbit needs more than four stars. At four its node is switched off but kept, so the
    // child count stays at five.
    EXPECT_EQ(portrait->ChildCount(), 5u);
    EXPECT_FALSE(cell.Orbit()->GetNode().ActiveSelf());
    EXPECT_EQ(cell.Signature()->Hero(), "frost");
    cell.Tick(1, 0, Never, false);
    EXPECT_GT(cell.Signature()->RendererAlpha(), 0);
    // Seven stars would earn an orbit, so here it is the missing motif alone that keeps it off.
    cell.Bind("nobody", tint, 7, false, 0);
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Signature()->Motes()->RendererAlpha(), 0);
    EXPECT_FALSE(cell.Orbit()->GetNode().ActiveSelf());
    cell.Tick(2, 0, Never, false);
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0); // no motif: not animated

    // A mantle item that is no jewel builds none.
    cell.Bind("volt", tint, 5, false, 9);
    EXPECT_EQ(cell.Mantle(), nullptr);
}

TEST_F(OrbDriverTest, AMantleSitsUnderTheLayers) {
    DuelOrbCell cell(*portrait);
    cell.Bind("volt", tint, 3, false, 2);
    ASSERT_NE(cell.Mantle(), nullptr);
    EXPECT_EQ(Children().front(), "SkyFiligree");
    EXPECT_EQ(cell.Mantle()->RendererAlpha(), DuelOrbCell::MantleAlpha);
    // The mantle is 1.066 times the portrait's width and centred: its left anchor is (1 - 1.066) /
    // 2 = -0.033, an overhang of 3.3% on each side.
    EXPECT_NEAR(cell.Mantle()->Transform().AnchorMin().x, (1 - 1.066f) / 2, 1e-6f);
    cell.Bind("volt", tint, 3, false, 3); // another jewel replaces it, still under the glass
    scene.UpdateCanvas();
    EXPECT_EQ(Children().front(), "SkyFiligree");
    cell.Bind("volt", tint, 3, false, 0);
    // Taking the mantle off deactivates its node and keeps the object, so Mantle() stays non-null
    // here, whereas a cell that never had a jewel returns null.
    EXPECT_FALSE(cell.Mantle()->GetNode().ActiveSelf());
}

// Poses equal to the layers' own motion driven by hand with the board's values.
void ExpectSamePose(const DuelOrbArt& got, const DuelOrbArt& want, const char* what) {
    // The label names the hero or layer in a failure message, since the same checks run for many
    // poses.
    EXPECT_FLOAT_EQ(got.RendererAlpha(), want.RendererAlpha()) << what;
    EXPECT_FLOAT_EQ(got.Transform().Rotation(), want.Transform().Rotation()) << what;
    EXPECT_FLOAT_EQ(got.Transform().LocalScale().x, want.Transform().LocalScale().x) << what;
    EXPECT_FLOAT_EQ(got.Transform().AnchoredPosition().x, want.Transform().AnchoredPosition().x) << what;
    EXPECT_FLOAT_EQ(got.Transform().AnchoredPosition().y, want.Transform().AnchoredPosition().y) << what;
}

TEST_F(OrbDriverTest, ATickPosesGlintOrbitAndMotif) {
    struct Case {
        const char* hero;
        int32_t stars, slot;
        float now, firedAt;
        bool critical;
        // Alpha of the orbit with no recent shot: higher at seven stars than at five or six. The
        // three-star row has no orbit, so its zero is not read.
        float orbitBase;
    } cases[] = {
        {"volt", 7, 2, 10, 9.9f, true, 0.76f},
        {"void", 5, 0, 3, Never, false, 0.4028f},
        {"lens", 6, 4, 7.5f, 7.45f, false, 0.4028f},
        {"syl", 3, 1, 1, 0.5f, false, 0},
    };
    for (const Case& c : cases) {
        // Driver and hand-posed layers get separate parents with the same rectangle, so their
        // anchored positions can be compared directly.
        Node& board = root.CreateChild("Board");
        board.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        Node& hand = root.CreateChild("Hand");
        hand.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
        DuelOrbCell cell(board);
        cell.Bind(c.hero, tint, c.stars, false, 0);
        cell.Tick(c.now, c.slot, c.firedAt, c.critical);

        // The slot shifts the phase, so cells ticked at the same time do not move in step. Slot 2
        // at time 10 gives 2 * 2.39996 + 10 = 14.79992.
        const float beat = 2.39996f * static_cast<float>(c.slot) + c.now;
        DuelOrbArt& glint = DuelOrbArt::Create(hand, Layer::Glint);
        // The flag is true for volt alone and selects the electric glint.
        glint.AnimateGlint(beat, std::string(c.hero) == "volt", 1);
        DuelOrbArt& signature = DuelOrbArt::Create(hand, Layer::Signature);
        signature.Configure(c.hero, tint, c.stars, false);
        signature.AnimateMotif(beat, c.now - c.firedAt, c.critical, 1);
        ExpectSamePose(*cell.Glint(), glint, c.hero);
        ExpectSamePose(*cell.Signature(), signature, c.hero);
        ExpectSamePose(*cell.Signature()->Motes(), *signature.Motes(), c.hero);
        if (c.stars > 4) {
            // The shot's kick fades linearly to zero over a quarter of a second. For volt, fired
            // 0.1 s ago, a = 1 - 0.4 = 0.6, so the orbit alpha is 0.138 + 0.76 = 0.898 and 4.2 is
            // added to its rotation. With Never, a is 0.
            const float a = std::clamp(1 - 4 * (c.now - c.firedAt), 0.0f, 1.0f);
            EXPECT_FLOAT_EQ(cell.Orbit()->RendererAlpha(), 0.23f * a + c.orbitBase) << c.hero;
            EXPECT_FLOAT_EQ(cell.Orbit()->Transform().Rotation(), 11 * beat + 7 * a) << c.hero;
        } else {
            // A cell first bound with four stars or fewer creates no orbit at all, so callers must
            // expect null as well as an inactive node.
            EXPECT_EQ(cell.Orbit(), nullptr);
        }
    }
}

TEST_F(OrbDriverTest, ClearingAndPetrifyingHideTheArt) {
    DuelOrbCell cell(*portrait);
    cell.Bind("taiji", tint, 6, false, 0);
    cell.Tick(1, 0, Never, false);
    cell.Petrify();
    EXPECT_EQ(cell.Glint()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Signature()->Motes()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Orbit()->RendererAlpha(), 0);
    // Petrifying only takes the alphas to zero. The orbit node stays active so that a later tick
    // can show it again without a new Bind, while Clear switches the node off.
    EXPECT_TRUE(cell.Orbit()->GetNode().ActiveSelf());
    cell.TickPetrified(2, 0, false); // only the fire hero moves while petrified
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0);
    cell.Tick(3, 0, Never, false); // petrification over: the next tick poses them again
    EXPECT_GT(cell.Signature()->RendererAlpha(), 0);
    cell.Clear();
    EXPECT_EQ(cell.Glint()->RendererAlpha(), 0);
    EXPECT_EQ(cell.Signature()->RendererAlpha(), 0);
    EXPECT_FALSE(cell.Orbit()->GetNode().ActiveSelf());

    DuelOrbCell fire(root.CreateChild("Fire"));
    fire.Bind("ruzezire", tint, 7, false, 0);
    // This hero's signature has no motes layer, so Motes() has to be checked before use.
    EXPECT_EQ(fire.Signature()->Motes(), nullptr);
    fire.Tick(1, 0, Never, false);
    // A marker value: if the petrified tick wrote to the glint, 0.5 would not survive.
    fire.Glint()->SetRendererAlpha(0.5f);
    fire.TickPetrified(2, 0, false);
    EXPECT_EQ(fire.Glint()->RendererAlpha(), 0.5f); // left alone
    // Petrify was not called on this cell, so it is TickPetrified itself that takes the orbit down
    // after the normal tick.
    EXPECT_EQ(fire.Orbit()->RendererAlpha(), 0);
    EXPECT_EQ(fire.Signature()->RendererAlpha(), 0);
}

TEST_F(OrbDriverTest, IdleTicksAreThrottledByCadence) {
    DuelOrbCell cell(*portrait);
    cell.Bind("volt", tint, 3, false, 0);
    EXPECT_TRUE(cell.Due(0, Never, 0)); // never ticked
    cell.Tick(1, 0, Never, false);
    // Due does not record a tick, so the checks below all measure from the Tick at 1. With a last
    // argument of 0 the interval is 0.025 s: 0.02 is too early, 0.026 is enough.
    EXPECT_FALSE(cell.Due(1.02f, Never, 0));
    EXPECT_TRUE(cell.Due(1.026f, Never, 0));
    // A last argument of 2 stretches the interval to 0.0525 s, so 0.05 is still too early and
    // 0.053 is due.
    EXPECT_FALSE(cell.Due(1.05f, Never, 2)); // 0.025 (1 + 1.1)
    EXPECT_TRUE(cell.Due(1.053f, Never, 2));
    EXPECT_TRUE(cell.Due(1.001f, 0.9f, 2)); // a fresh shot ticks every frame
    // A shot 0.401 s old no longer counts as fresh, so the cadence applies again; the one above
    // was 0.101 s old.
    EXPECT_FALSE(cell.Due(1.001f, 0.6f, 2));
}

class OrbPreviewTest : public OrbDriverTest {};

TEST_F(OrbPreviewTest, ThePreviewSpinsUnlessEffectsAreReduced) {
    DuelOrbPreview preview(*portrait);
    preview.Bind("flare", tint);
    // The preview binds at a fixed rank of four, which is below the orbit's threshold, hence four
    // layers and no orbit.
    EXPECT_EQ(Children(), (std::vector<std::string>{"DuelGlass", "DuelGlint", "DuelSignature", "DuelMotes"}));
    EXPECT_EQ(preview.Glass()->Rank(), 4);
    EXPECT_FALSE(preview.Glass()->Framed());
    EXPECT_EQ(preview.Signature()->Rank(), 4);

    Node& hand = root.CreateChild("Hand");
    hand.Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 100});
    DuelOrbArt& glint = DuelOrbArt::Create(hand, Layer::Glint);
    DuelOrbArt& signature = DuelOrbArt::Create(hand, Layer::Signature);
    signature.Configure("flare", tint, 4, false);
    for (const float time : {0.3f, 0.9f, 2.5f, 7.1f}) {
        preview.Step(time);
        // The preview uses the raw time with no slot shift, and passes 0.91 where the board passes
        // 1.
        glint.AnimateGlint(time, false, 0.91f);
        // Infinite time since the last shot: a preview never fires.
        signature.AnimateMotif(time, std::numeric_limits<float>::infinity(), false, 1);
        ExpectSamePose(*preview.Glint(), glint, "glint");
        ExpectSamePose(*preview.Signature(), signature, "signature");
        ExpectSamePose(*preview.Signature()->Motes(), *signature.Motes(), "motes");
        // The portrait itself breathes by up to 2.4% either way: at 0.3 s the scale is 1 + 0.024 *
        // sin(0.69), about 1.015.
        EXPECT_FLOAT_EQ(portrait->Transform().LocalScale().x, 1 + 0.024f * std::sin(2.3f * time));
    }

    engine.SetQualityLevel(0);
    // Taken after the last step at 7.1. Reduced effects must freeze this pose, not reset it; a
    // moving preview would go from a scale of about 0.986 to about 1.018 by 11.3.
    const float alpha = preview.Signature()->RendererAlpha(), scale = portrait->Transform().LocalScale().x;
    const float angle = preview.Signature()->Transform().Rotation();
    preview.Step(11.3f);
    EXPECT_EQ(preview.Signature()->RendererAlpha(), alpha);
    EXPECT_EQ(preview.Signature()->Transform().Rotation(), angle);
    EXPECT_EQ(portrait->Transform().LocalScale().x, scale);

    // A reduced-effects preview bound afresh stays still and shows no stray glint.
    Node& still = root.CreateChild("Still");
    DuelOrbPreview quiet(still);
    quiet.Bind("volt", tint);
    quiet.Step(1);
    EXPECT_EQ(quiet.Glint()->RendererAlpha(), 0);
    EXPECT_EQ(quiet.Signature()->RendererAlpha(), 0);
    engine.SetQualityLevel(2);
    // The quality level is read at each step, so the same preview starts moving without being
    // bound again.
    quiet.Step(1);
    EXPECT_GT(quiet.Glint()->RendererAlpha(), 0.5f); // the electric glint never rests
    EXPECT_GT(quiet.Signature()->RendererAlpha(), 0);

    // A hero without a motif hides the old motif.
    quiet.Bind("nobody", tint);
    // Effects are on again here, so the motif stays hidden because the hero has none, not because
    // the step was skipped.
    quiet.Step(2);
    EXPECT_EQ(quiet.Signature()->RendererAlpha(), 0);
}

} // namespace
} // namespace Pelloran::Visuals
