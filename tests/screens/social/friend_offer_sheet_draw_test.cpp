// The friend offer sheet drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: a new offer, a co-op invitation from a friend whose name is as long as a name may be, and
// a duel invitation from a friend without a name; every label whole and reading on what it stands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/text.h"
#include "screens/social/friend_offer_sheet.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::PublicPlayerData;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

PublicPlayerData Friend(std::string name, std::string invite, std::string mode) {
    PublicPlayerData p;
    p.PlayerId = "p-7f3a91c2d0";
    p.DisplayName = std::move(name);
    p.Relationship = "Friend";
    p.InviteId = std::move(invite);
    p.InviteMode = std::move(mode);
    return p;
}

class FriendOfferSheetDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    FriendOfferSheetDrawTest() : ReferenceScreenTest("FriendOfferSheet") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (Ready()) UI::UiBackdropView::BuildPersistentLobby(*root);
    }

    Ui::Node& Show(const PublicPlayerData& player) {
        if (sheet) sheet->DestroyImmediate();
        FriendOfferSheet::Actions actions;
        actions.choose = [](bool) {};
        actions.decline = [] {};
        actions.later = [] {};
        actions.withdraw = [] {};
        sheet = &FriendOfferSheet::Build(*root, player, std::move(actions));
        // Past the modal's entrance.
        for (int i = 0; i < 30; ++i) engine.Frame(1 / 30.0);
        return *sheet;
    }

    // A rimmed caption's letters read against their rim, which must itself stand out of its plate; a
    // plain one reads against what lies under it.
    float Legibility(const Ui::Text& label) const {
        const auto* rim = label.GetNode().GetComponent<Ui::Outline>();
        if (!rim || !rim->Enabled()) return InkContrast(label);
        const Platform::Color under = BackdropOf(label.GetNode().Transform().WorldBounds());
        const Platform::Color edge = Pelloran::Testing::Over(rim->EffectColor(), under);
        EXPECT_GE(Pelloran::Testing::ContrastRatio(edge, under), 2.0f) << label.GetText() << " rim";
        return Pelloran::Testing::ContrastRatio(Pelloran::Testing::Over(label.GetColor(), edge), edge);
    }

    Ui::Node* sheet = nullptr;
};

TEST_F(FriendOfferSheetDrawTest, EachOfferShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const struct {
        const char* frame;
        PublicPlayerData player;
        std::vector<std::string> labels;
    } forms[] = {
        {"offer", Friend("星核指揮官", "", ""), {"InvitationHeading", "FriendName", "Effect"}},
        {"coop",
         Friend("Nova Tide of the Northern Starlight Harbor Guard", "inv-9", "coop"),
         {"InvitationHeading", "FriendName", "OfferMode", "Effect"}},
        {"duel", Friend("", "inv-2", "duel"), {"InvitationHeading", "FriendName", "OfferMode", "Effect"}},
    };
    for (const auto& form : forms)
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(form.frame) + " " + std::string(code));
            GameLanguage::Select(code);
            Ui::Node& shown = Show(form.player);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("friend_offer_" + std::string(form.frame) + "_" + std::string(code));
            EXPECT_EQ(CutLabels(shown), "");
            for (const std::string& name : form.labels) {
                const Ui::Node* node = shown.FindDescendant(name, false);
                ASSERT_NE(node, nullptr) << name;
                const Ui::Text* label = node->GetComponent<Ui::Text>();
                ASSERT_FALSE(label->GetText().empty()) << name;
                EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
            }
            // The plates' and the buttons' captions read on their paint.
            std::vector<Ui::Text*> captions;
            shown.GetComponentsInChildren(captions, false);
            for (const Ui::Text* caption : captions) {
                const std::string& name = caption->GetNode().Name();
                if (name != "Action" && name != "Label") continue;
                EXPECT_GE(Legibility(*caption), ReadableContrast) << caption->GetText();
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Social
