// The painted lobby icons, the enamel glint and the drawn medal of the meta kits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Checks three small decorations against a real engine and canvas: shared icon symbols, a glint
// that removes itself after its sweep, and a medal that can be redrawn. The fixture attaches the
// kit to its own engine, and the tests drive time by calling Frame by hand. The kit must be
// detached before the engine goes, which the destructor body ensures, as members are destroyed
// after it.
class MetaKitTest : public ::testing::Test {
protected:
    MetaKitTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~MetaKitTest() override { UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(MetaKitTest, LobbyIconsAreUntouchableSymbolsPaintedOncePerKind) {
    Image& swords = LobbyChrome::Icon(root, LobbyIcon::Swords, {0.35f, 0.49f}, {0.65f, 0.89f});
    EXPECT_EQ(swords.GetNode().Name(), "Icon");
    EXPECT_EQ(swords.GetNode().Transform().AnchorMin(), (Vector2{0.35f, 0.49f}));
    EXPECT_FALSE(swords.RaycastTarget());
    EXPECT_TRUE(swords.PreserveAspect());
    EXPECT_EQ(swords.GetColor(), Platform::Color::White());

    // Every kind has a symbol of its own, painted once and then shared.
    std::vector<SpriteRef> seen;
    // Relies on Menu being the last enumerator and on the values running without gaps; a kind
    // added after Menu would escape this loop.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(LobbyIcon::Menu); ++kind) {
        const SpriteRef symbol = LobbyChrome::Symbol(static_cast<LobbyIcon>(kind));
        ASSERT_TRUE(symbol) << kind;
        EXPECT_EQ(LobbyChrome::Symbol(static_cast<LobbyIcon>(kind)), symbol) << kind;
        // Comparing with every earlier symbol makes the whole set pairwise distinct.
        for (const SpriteRef& other : seen) EXPECT_NE(other, symbol) << kind;
        seen.push_back(symbol);
    }
    EXPECT_EQ(swords.GetSprite(), LobbyChrome::Symbol(LobbyIcon::Swords));
}

TEST_F(MetaKitTest, TheGlintSweepsOnceAndGoesUnlessEffectsAreQuiet) {
    Node& portrait = root.CreateChild("Portrait");
    EnamelGlint* glint = EnamelGlint::Appear(portrait);
    ASSERT_NE(glint, nullptr);
    Node& band = glint->GetNode();
    EXPECT_EQ(band.Parent(), &portrait);
    EXPECT_FALSE(band.GetComponent<Image>()->RaycastTarget());
    const float start = band.Transform().AnchorMin().x;
    // Half of the sweep, where the band is at its brightest.
    engine.Frame(EnamelGlint::Seconds / 2);
    EXPECT_GT(band.Transform().AnchorMin().x, start);
    EXPECT_NEAR(band.GetComponent<Image>()->GetColor().a, EnamelGlint::PeakAlpha, 1e-3f);
    engine.Frame(EnamelGlint::Seconds);
    // One and a half sweeps have passed by now; this short extra frame lets the node disappear one
    // frame after the end.
    engine.Frame(0.01f);
    EXPECT_EQ(portrait.FindChild("EnamelGlint"), nullptr);

    // At quality level 0 no glint is made and null is returned, so callers must allow for null.
    engine.SetQualityLevel(0);
    EXPECT_EQ(EnamelGlint::Appear(portrait), nullptr);
    // Zero children also confirms that the earlier sweep left nothing behind.
    EXPECT_EQ(portrait.ChildCount(), 0u);
}

TEST_F(MetaKitTest, AMedalKeepsItsCutTintAndAtLeastOneLevel) {
    StarCourtMedal& goal =
        StarCourtArt::Medal(root, "Goal", StarCourtMedal::Cut::Spark, StarCourtArt::Gilt, 0.938f, 0.08f, 1, 0.36f, 1);
    EXPECT_EQ(goal.GetNode().Name(), "Goal");
    EXPECT_EQ(goal.GetNode().Transform().AnchorMax(), (Vector2{1, 0.36f}));
    EXPECT_EQ(goal.Shape(), StarCourtMedal::Cut::Spark);
    EXPECT_EQ(goal.Enamel(), StarCourtArt::Gilt);
    EXPECT_FALSE(goal.RaycastTarget());
    // Redrawing with level 0 is raised to 1, the lowest level a medal holds.
    goal.DrawAs(StarCourtMedal::Cut::Seal, StarCourtArt::Jade, 0);
    EXPECT_EQ(goal.Level(), 1);
}

} // namespace
} // namespace Pelloran::UI
