// The painted lobby icons, the enamel glint and the drawn medal of the meta kits.
#include <gtest/gtest.h>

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

using namespace Platform::Ui;
using Platform::Vector2;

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

TEST_F(MetaKitTest, LobbyIconsAreWhiteUntouchableSymbolsPaintedOncePerKind) {
    Image& swords = LobbyChrome::Icon(root, LobbyIcon::Swords, {0.35f, 0.49f}, {0.65f, 0.89f});
    EXPECT_EQ(swords.GetNode().Name(), "Icon");
    EXPECT_EQ(swords.GetNode().Transform().AnchorMin(), (Vector2{0.35f, 0.49f}));
    EXPECT_FALSE(swords.RaycastTarget());
    EXPECT_TRUE(swords.PreserveAspect());
    EXPECT_EQ(swords.GetColor(), Platform::Color::White());

    const SpriteRef collection = LobbyChrome::Symbol(LobbyIcon::Collection);
    const SpriteRef disc = LobbyChrome::Symbol(LobbyIcon::Trophy);
    ASSERT_TRUE(swords.GetSprite() && collection && disc);
    EXPECT_NE(swords.GetSprite(), collection);
    EXPECT_NE(collection, disc);
    EXPECT_EQ(LobbyChrome::Symbol(LobbyIcon::Collection), collection);
    EXPECT_EQ(LobbyChrome::Symbol(LobbyIcon::Shield), disc); // kinds not drawn yet share the disc
}

TEST_F(MetaKitTest, TheGlintSweepsOnceAndGoesUnlessEffectsAreQuiet) {
    Node& portrait = root.CreateChild("Portrait");
    EnamelGlint* glint = EnamelGlint::Appear(portrait);
    ASSERT_NE(glint, nullptr);
    Node& band = glint->GetNode();
    EXPECT_EQ(band.Parent(), &portrait);
    EXPECT_FALSE(band.GetComponent<Image>()->RaycastTarget());
    const float start = band.Transform().AnchorMin().x;
    engine.Frame(EnamelGlint::Seconds / 2);
    EXPECT_GT(band.Transform().AnchorMin().x, start);
    EXPECT_NEAR(band.GetComponent<Image>()->GetColor().a, EnamelGlint::PeakAlpha, 1e-3f);
    engine.Frame(EnamelGlint::Seconds);
    engine.Frame(0.01f);
    EXPECT_EQ(portrait.FindChild("EnamelGlint"), nullptr);

    engine.SetQualityLevel(0);
    EXPECT_EQ(EnamelGlint::Appear(portrait), nullptr);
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
    goal.DrawAs(StarCourtMedal::Cut::Seal, StarCourtArt::Jade, 0);
    EXPECT_EQ(goal.Level(), 1);
}

} // namespace
} // namespace Pelloran::UI
