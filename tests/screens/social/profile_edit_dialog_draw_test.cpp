// The profile editors drawn on Mesa at 1080 x 1920 through the screen scaler over the lobby's backdrop,
// in each of the six languages: every label shows whole and reads on its card, and the avatar
// choices show their heroes' balls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/social/profile_edit_dialog.h"
#include "tests/ui/kit/hero_reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;

// Each test opens an editor over the same profile, draws the canvas and judges the picture. Where
// the fixture is not Ready nothing is built, so both tests start with that check before they touch
// root or screen.
class ProfileEditDialogDrawTest : public UI::Testing::HeroReferenceScreenTest {
protected:
    ProfileEditDialogDrawTest() : HeroReferenceScreenTest("ProfileEditDialog") {}

    void SetUp() override {
        HeroReferenceScreenTest::SetUp();
        if (!Ready()) return;
        UI::UiBackdropView::BuildPersistentLobby(*root);
        profile.DisplayName = "Vexmoor";
        profile.Currencies.Diamonds = 12480;
        profile.AvatarUnitId = "frost";
        profile.Biography = "每天都在星港守線，歡迎一起組隊！";
        profile.UnlockedUnits = {"frost", "arc", "prism", "mint", "nova", "bloom", "guardian", "hourglass"};
    }

    // Opens one editor on a fresh screen and lets its entrance finish.
    Ui::Node& Open(int which) {
        // The last editor goes before the next is built; otherwise both would be on the canvas and
        // in the picture.
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("PlayerProfileScreen");
        screen->Transform().Stretch();
        if (which == 0) {
            dialog = ProfileEditDialog::Biography(
                *screen, profile, [] {}, [](const std::string&, const std::string&) {});
        } else if (which == 1) {
            dialog = ProfileEditDialog::Avatar(
                *screen, profile, units, [](const Core::Units::UnitDefinition&) { return std::string(); }, [] {},
                [](const std::string&) {});
            // The stored avatar is frost; picking arc draws the picker as it looks after a change,
            // with the message that names the chosen hero.
            screen->FindDescendant("AvatarChoice_arc")->GetComponent<Ui::Button>()->OnClick().Raise();
        } else {
            PlayerNameModalContext context;
            context.CurrentName = profile.DisplayName;
            context.CurrentDiamonds = profile.Currencies.Diamonds;
            context.Confirm = [](const std::string&) {};
            context.Cancel = [] {};
            PlayerNameModalView::Build(*screen, context);
        }
        // Thirty steps of a thirtieth make one second, the time given to the entrance; a drawing
        // made earlier could catch the editor still on its way in.
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    Core::Profile::PlayerProfile profile;
    std::shared_ptr<ProfileEditDialog> dialog;
    Ui::Node* screen = nullptr;
};

TEST_F(ProfileEditDialogDrawTest, EveryEditorShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const char* frames[] = {"biography", "avatar", "rename"};
    for (int which = 0; which < 3; ++which)
        for (std::string_view code : GameLanguage::Codes) {
            // The language comes before Open, since the editor is built anew with its texts for
            // each pass: three editors times every code in Codes.
            GameLanguage::Select(code);
            Ui::Node& shown = Open(which);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("profile_edit_" + std::string(frames[which]) + "_" + std::string(code));
            // CutLabels answers with text, so an empty string means no label was cut and a failure
            // prints the ones that were.
            EXPECT_EQ(CutLabels(shown), "") << frames[which] << " in " << code;
            std::vector<Ui::Text*> texts;
            shown.GetComponentsInChildren(texts, false);
            for (Ui::Text* text : texts) {
                // An empty text has no ink to measure, and placeholders are left out of the
                // contrast rule.
                if (text->GetText().empty() || text->GetNode().Name() == "Placeholder") continue;
                EXPECT_GE(InkContrast(*text), 3.0f)
                    << frames[which] << " " << text->GetNode().Name() << " \"" << text->GetText() << "\" in " << code;
            }
        }
}

TEST_F(ProfileEditDialogDrawTest, TheChoicesShowTheirHeroesBalls) {
    if (!Ready()) return;
    GameLanguage::Select("en");
    Ui::Node& shown = Open(1);
    ASSERT_NO_FATAL_FAILURE(Draw());
    int shownChoices = 0;
    // flare is not among the unlocked units of this profile, yet the picker must offer it; the
    // other three are unlocked.
    for (const char* id : {"flare", "frost", "arc", "prism"}) {
        const Ui::Node* choice = shown.FindDescendant(std::string(ProfileEditDialog::ChoicePrefix) + id, false);
        ASSERT_NE(choice, nullptr) << id;
        // The search starts at the choice, so each hero is judged by the ball on its own card.
        const Ui::Node* face = choice->FindDescendant("PlayerAvatar", false);
        ASSERT_NE(face, nullptr) << id;
        // A lit ball spans light and shade; a blank plate would not.
        EXPECT_GT(ShadeSpread(face->Transform().WorldBounds()), 0.15f) << id;
        ++shownChoices;
    }
    EXPECT_EQ(shownChoices, 4);
}

} // namespace
} // namespace Pelloran::Screens::Social
