// The commander bar across the top of a screen and the social landing below it, drawn on Mesa at
// 1080 x 1920 through the screen scaler over the lobby's backdrop in each of the six languages: every
// label whole (but a name too long for the bar) and reading on what it stands on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "platform/device/system_clipboard.h"
#include "screens/social/player_top_bar_view.h"
#include "screens/social/social_landing_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Longer than the bar's name box can show, for the one form in which a cut name is accepted.
constexpr const char* LongName = "Nova Tide of the Northern Starlight Harbor Guard";

// Shows the bar and the landing together on one screen and judges the drawn result. The
// clipboard's writer is shared by the whole process, so SetUp replaces it and TearDown takes the
// replacement away again.
class SocialLandingDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    SocialLandingDrawTest() : ReferenceScreenTest("SocialLanding") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        UI::UiBackdropView::BuildPersistentLobby(*root);
        // This writer answers true, so a copy counts as done without a real clipboard and the key
        // can show its copied label.
        Platform::Device::SystemClipboard::SetWriter([](std::string_view) { return true; });
    }
    void TearDown() override {
        Platform::Device::SystemClipboard::SetWriter(nullptr);
        ReferenceScreenTest::TearDown();
    }

    Ui::Node& Show(const PlayerTopBarContext& bar, const SocialLandingContext& landing, bool copied) {
        if (screen) screen->DestroyImmediate();
        screen = &UI::UiFactory::Rect("SocialScreen", *root, {0, 0}, {1, 1});
        // Where the hero screens put the bar.
        Ui::Node& region = UI::UiFactory::Rect("TopBarRoot", *screen, {0.012f, 0.895f}, {0.988f, 0.995f});
        PlayerTopBarView::Build(region, bar);
        SocialLandingView::Build(*screen, landing);
        // The tap comes before the frames: twenty of a thirtieth second are two thirds of a
        // second, and the copied label must still stand when the picture is taken.
        if (copied) screen->FindDescendant("CopyPlayerId", false)->GetComponent<Ui::Button>()->OnClick().Raise();
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    Ui::Node* screen = nullptr;
};

TEST_F(SocialLandingDrawTest, BothViewsShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    Core::Profile::PlayerProfile named;
    named.DisplayName = "星夜旅人";
    named.AccountLevel = 37;
    named.Currencies.Gold = 1234567;
    named.Currencies.Diamonds = 98000;
    Core::Profile::PlayerProfile longNamed = named;
    longNamed.DisplayName = LongName;
    longNamed.AccountLevel = 9999;
    // The largest int32_t gives the longest positive amount, 2,147,483,647, beside a level of four
    // digits.
    longNamed.Currencies.Gold = 2147483647;
    longNamed.Currencies.Diamonds = 9876543;

    const std::vector<std::string> landingLabels = {"SocialTitle", "SocialDescription", "PlayerName", "PlayerId"};
    // signed has a short name and an id to copy; guest has no id, which disables the copy key,
    // under a bar filled with long values; copied hides the commander, which is why its profile
    // may be null, and taps the copy key.
    const struct {
        const char* frame;
        const Core::Profile::PlayerProfile* profile;
        bool hideCommander;
        std::string playerId, displayName;
        bool copied;
    } forms[] = {
        {"signed", &named, false, "p-7f3a91c2d0", "星夜旅人", false},
        {"guest", &longNamed, false, "", "", false},
        {"copied", nullptr, true, "p-7f3a91c2d0", "Lưu Ly", true},
    };
    for (const auto& form : forms)
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(form.frame) + " " + std::string(code));
            GameLanguage::Select(code);
            PlayerTopBarContext bar;
            bar.Profile = form.profile;
            bar.HideCommander = form.hideCommander;
            SocialLandingContext landing;
            landing.PlayerId = form.playerId;
            landing.DisplayName = form.displayName;
            Ui::Node& shown = Show(bar, landing, form.copied);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("social_landing_" + std::string(form.frame) + "_" + std::string(code));

            // CutLabels gives one line for each cut label. The bar's PlayerName is let through
            // only for longNamed; any other label, and the short name too, ends up in others and
            // fails. The space at the end of the search text keeps a longer node name from
            // matching.
            std::istringstream cut(CutLabels(shown));
            std::string others;
            for (std::string line; std::getline(cut, line);)
                if (line.find("/TeamAccountChip/PlayerName ") == std::string::npos || form.profile != &longNamed)
                    others += line + "\n";
            EXPECT_EQ(others, "");

            std::vector<Ui::Text*> texts;
            shown.GetComponentsInChildren(texts, false);
            for (const Ui::Text* label : texts) {
                if (label->GetText().empty()) continue;
                // The disabled copy key is dimmed on purpose.
                if (form.playerId.empty() && label->GetNode().Parent()->Name() == "CopyPlayerId") continue;
                EXPECT_GE(InkContrast(*label), ReadableContrast)
                    << label->GetNode().Parent()->Name() << "/" << label->GetNode().Name() << " " << label->GetText();
            }
            // The landing's labels are looked up by name, since a label that is absent would pass
            // the loops above unnoticed.
            for (const std::string& name : landingLabels) ASSERT_NE(shown.FindDescendant(name, false), nullptr) << name;
            const Ui::Text* copy =
                shown.FindDescendant("CopyPlayerId", false)->FindDescendant("Label", false)->GetComponent<Ui::Text>();
            // The expected text goes through the translation table in the selected language, so
            // one line serves both states of the key in each language.
            EXPECT_EQ(copy->GetText(), GameLanguage::Translate(form.copied ? "已複製" : "複製 ID"));
        }
}

} // namespace
} // namespace Pelloran::Screens::Social
