// The sign-in screen and the commander card drawn on Mesa at 1080 x 1920 through the screen scaler in
// each of the six languages: every label shows whole and reads on what lies under it, the title and
// its emblem are drawn, and the empty name field shows its hint inside a gilt rim.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/async/task.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/signin/commander_profile_view.h"
#include "screens/signin/login_screen_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::SignIn {
namespace {

namespace Ui = Platform::Canvas;
using Core::Accounts::PlatformIdentityAvailability;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

class SignInDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    SignInDrawTest() : ReferenceScreenTest("SignIn") {}

    void Clear() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
    }
    void BuildLogin() {
        Clear();
        LoginScreenContext context;
        context.GoogleAvailability = PlatformIdentityAvailability::DevelopmentPreview;
        context.AppleAvailability = PlatformIdentityAvailability::NotSupported;
        context.ResumeLogin = [] {};
        LoginScreenView::Build(*root, context);
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
    }
    void BuildCommander() {
        Clear();
        Ui::Node& screen = UI::UiFactory::Rect("CommanderProfileScreen", *root, {0, 0}, {1, 1});
        UI::CrystalUi::Background(screen, "CrystalBackdrop", "UI/LobbyBackgrounds/CelestialPlaza");
        CommanderProfileView::Build(screen, [](std::string, std::string) {
            return Platform::FromResult<std::optional<std::string>>(std::nullopt);
        });
        for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
    }
    const Ui::Text* TextAt(const std::string& path) const {
        const Ui::Node* node = root->Find(path);
        return node ? node->GetComponent<Ui::Text>() : nullptr;
    }
    void ExpectReads(const std::string& path, std::string_view code) {
        const Ui::Text* text = TextAt(path);
        ASSERT_NE(text, nullptr) << path;
        EXPECT_GE(InkContrast(*text), ReadableContrast) << path << " in " << code;
    }
    Platform::Canvas::Color32 At(Platform::Vector2 p) const {
        return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    }
};

TEST_F(SignInDrawTest, TheProviderCardReadsUnderATitleAndAnEmblem) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildLogin();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("login_" + std::string(code));
        for (const char* id : {"GoogleSignIn", "GameAccountSignIn", "ResumeLogin"})
            ExpectReads(std::string("LoginScreen/LoginControls/LoginCard/") + id + "/Label", code);
        ExpectReads("LoginScreen/GameSubtitle", code);
    }
    // The name is set large, and the crest and the gate are drawn: gilt where the gate's ring runs and
    // on the crest's star, a lit ball inside the portal.
    const Ui::Text* name = TextAt("LoginScreen/GameSubtitle");
    ASSERT_NE(name, nullptr);
    EXPECT_GE(name->FontSize(), 48);
    const Platform::Rect crest = root->Find("LoginScreen/GameTitle")->Transform().WorldBounds();
    const Platform::Canvas::Color32 star = At({crest.x + crest.width / 2, crest.y + crest.height / 2});
    EXPECT_GT(star.r + star.g + star.b, 600);
    const Platform::Vector2 gate{W * 0.5f, H * LoginStarGate::GateCentre};
    const float radius = W * LoginStarGate::GateRadius;
    const Platform::Canvas::Color32 ring = At({gate.x - radius, gate.y});
    EXPECT_GT(ring.r, ring.b + 60) << "a gilt ring";
    EXPECT_GT(ShadeSpread({gate.x - 0.3f * radius, gate.y - 0.1f * radius, 0.6f * radius, 0.6f * radius}), 0.1f);
}

TEST_F(SignInDrawTest, TheCommanderCardReadsAndItsEmptyFieldShowsTheHint) {
    if (!Ready()) return;
    const std::string card = "CommanderProfileScreen/CommanderCard/";
    for (std::string_view code : GameLanguage::Codes) {
        GameLanguage::Select(code);
        BuildCommander();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*root), "") << code;
        SaveFrame("commander_" + std::string(code));
        // The selected language's gold button, the others and the gold confirm button.
        for (std::string_view other : GameLanguage::Codes)
            ExpectReads(card + "Language_" + std::string(other) + "/Label", code);
        ExpectReads(card + std::string(CommanderProfileView::ConfirmName) + "/Label", code);
        ExpectReads(card + "RandomCommanderName/Label", code);
        const std::string field = card + std::string(CommanderProfileView::FieldName);
        const Ui::Text* hint = TextAt(field + "/Placeholder");
        ASSERT_NE(hint, nullptr) << code;
        EXPECT_TRUE(hint->GetNode().ActiveInHierarchy() && hint->Enabled()) << code;
        EXPECT_EQ(hint->GetText(), GameLanguage::Translate(CommanderProfileView::PlaceholderText)) << code;
        ExpectReads(field + "/Placeholder", code);
        // A gilt rim just outside the cream field.
        const Platform::Rect r = root->Find(field)->Transform().WorldBounds();
        const Platform::Canvas::Color32 rim = At({r.x + r.width / 2, r.y - 1.5f});
        EXPECT_GT(rim.r, rim.b + 60) << code;
    }
    // The card is one part of a composed screen: the game's name and crest above it, the star gate with
    // its hero balls below it, each clear of the card.
    const std::string sky = "CommanderProfileScreen/" + std::string(CommanderProfileView::BackdropName) + "/";
    ExpectReads(sky + "GameSubtitle", "vi");
    const Platform::Rect face = root->Find("CommanderProfileScreen/CommanderCard")->Transform().WorldBounds();
    const Platform::Rect crest = root->Find(sky + "GameTitle")->Transform().WorldBounds();
    const Platform::Rect name = root->Find(sky + "GameSubtitle")->Transform().WorldBounds();
    EXPECT_GE(name.y, face.y + face.height);
    const Platform::Canvas::Color32 star = At({crest.x + crest.width / 2, crest.y + crest.height / 2});
    EXPECT_GT(star.r + star.g + star.b, 600);
    const Platform::Vector2 gate{W * 0.5f, H * CommanderProfileView::GateCentre};
    const float radius = W * CommanderProfileView::GateRadius;
    EXPECT_LT(gate.y + 1.3f * radius, face.y) << "the gate and its star under the card";
    EXPECT_GT(gate.y - 1.1f * radius, 0.0f) << "the whole gate on the screen";
    const Platform::Canvas::Color32 ring = At({gate.x - radius, gate.y});
    EXPECT_GT(ring.r, ring.b + 60) << "a gilt ring";
    EXPECT_GT(ShadeSpread({gate.x - 0.3f * radius, gate.y - 0.1f * radius, 0.6f * radius, 0.6f * radius}), 0.1f);

    // Typing hides the hint.
    Ui::Node* field = root->Find(card + std::string(CommanderProfileView::FieldName));
    field->GetComponent<Ui::InputField>()->SetText("Nova");
    engine.Frame(1 / 30.0);
    const Ui::Text* hint = TextAt(card + std::string(CommanderProfileView::FieldName) + "/Placeholder");
    EXPECT_FALSE(hint->GetNode().ActiveInHierarchy() && hint->Enabled());
}

} // namespace
} // namespace Pelloran::Screens::SignIn
