// The own profile page and another player's page drawn on Mesa at 1080 x 1920 through the screen
// scaler over the lobby's backdrop, in each of the six languages, at the head and the foot of the
// list: every label of a section in view shows whole and the section texts read on their cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/online/harbor_wardrobe.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/social/player_profile_screen_view.h"
#include "tests/screens/social/player_profile_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/hero_thumbnail_source.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/star_court_art.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_thumbnail_source.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using UI::GameLanguage;
using namespace Testing;

// Draws the profile page over a lobby backdrop and checks the sections that lie wholly in the
// scroll viewport for cut labels and weak text contrast. The fixture holds the ball thumbnails and
// one page node, which Show replaces on each call. The free functions prepare two contexts, the
// player's own page and a visited one, and the single test takes both through every language code
// at two scroll positions. The thumbnail source has to be installed before Show builds a page and
// removed before the fixture goes.
class PlayerProfileDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    PlayerProfileDrawTest() : ReferenceScreenTest("PlayerProfile") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        // When Ready() is false neither the backdrop nor the thumbnails are set up, and the test
        // body returns on the same check.
        if (!Ready()) return;
        UI::UiBackdropView::BuildPersistentLobby(*root);
        UI::HeroThumbnails::Install(&balls);
    }
    void TearDown() override {
        // The installed pointer aims at the member balls, so it is cleared while that member still
        // exists.
        UI::HeroThumbnails::Install(nullptr);
        ReferenceScreenTest::TearDown();
    }

    Ui::Node& Show(const PlayerProfileScreenContext& context) {
        // The old page goes at once, so two pages never overlap in a drawing. A reference from an
        // earlier Show is dead after this.
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("PlayerProfileScreen");
        screen->Transform().Stretch();
        // Where the shell puts a screen's content, under its header.
        Ui::Node& content = UI::StarCourtArt::Box(*screen, "ProfileContent", 0.02f, 0.025f, 0.98f, 0.87f);
        PlayerProfileScreenView::Build(content, context);
        // Ten frames, a third of a second, let the layout settle: the biography card can only take
        // its height once its label has a width.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *screen;
    }

    Visuals::BallThumbnailSource balls;
    Ui::Node* screen = nullptr;
};

// The game's own heroes in their default looks, so the avatars and name cards show their balls.
void ShowBalls(PlayerProfileScreenContext& c, const char* avatar) {
    c.Units.clear();
    for (const char* id : {"flare", "volt", "frostqueen", "moonfan"}) {
        auto unit = std::make_shared<Core::Units::UnitDefinition>();
        unit->Configure(id, id, 24.0f, 1.0f, Core::Units::UnitRarity::Epic, nullptr);
        c.Units.push_back(unit);
    }
    c.ResolveVisual = [](const Core::Units::UnitDefinition&) { return std::string(); };
    // The own page takes its avatar from the profile, another player's from the server details.
    // For a visited page Details must therefore be filled before this call, since it is
    // dereferenced here.
    if (c.IsSelf)
        c.Profile.AvatarUnitId = avatar;
    else
        c.Details->AvatarUnitId = avatar;
}

int32_t Look(int32_t sky, int32_t frame, int32_t title) {
    using Core::Online::HarborWardrobe;
    // Each Set takes the code so far and returns it with one more part, so the three calls must be
    // chained; starting again from 0 would lose the earlier parts.
    int32_t code = HarborWardrobe::Set(0, HarborWardrobe::Card, sky);
    code = HarborWardrobe::Set(code, HarborWardrobe::Frame, frame);
    return HarborWardrobe::Set(code, HarborWardrobe::Title, title);
}

PlayerProfileScreenContext OwnShown() {
    PlayerProfileScreenContext c = Own();
    c.StyleCode = Look(3, 3, 5);
    c.Details = Details();
    // The shelf travels in the details even on the own page. Its first slot is the lowest hex
    // digit, here 9, just as 0x123 puts Keepsake3 first in the view test.
    c.Details->Shelf = 0x159;
    c.Profile.Biography = "喜歡合成冰霜英雄，每天晚上都會上線打聯賽，歡迎一起組隊挑戰無盡模式！";
    ShowBalls(c, "frostqueen");
    return c;
}

PlayerProfileScreenContext VisitedShown() {
    PlayerProfileScreenContext c = Visited();
    c.Details = Details();
    // A visited page reads the style code from the details, while the own page reads it from the
    // context.
    c.Details->StyleCode = Look(1, 1, 3);
    c.Details->Shelf = 0x7;
    // As long as a name may be: twelve wide characters.
    c.Details->Player->DisplayName = "星港月光下的遠航船長們好";
    c.FriendAction = [] {};
    c.FriendActionLabel = "加入好友";
    c.OpenGift = [] {};
    c.Status = "等級、回合與收集數依帳號存檔顯示";
    ShowBalls(c, "moonfan");
    return c;
}

TEST_F(PlayerProfileDrawTest, BothPagesShowWholeAndReadInEveryLanguage) {
    if (!Ready()) return;
    const struct {
        const char* frame;
        PlayerProfileScreenContext context;
    } pages[] = {{"own", OwnShown()}, {"visited", VisitedShown()}};
    for (const auto& page : pages)
        for (std::string_view code : GameLanguage::Codes) {
            GameLanguage::Select(code);
            Ui::Node& shown = Show(page.context);
            // Position 1 is the head of the list and 0 its foot; the saved frame's name follows
            // from the same value.
            for (const float position : {1.0f, 0.0f}) {
                Ui::Node* viewport = shown.FindDescendant("PlayerProfileScrollViewport", false);
                ASSERT_NE(viewport, nullptr);
                viewport->GetComponent<Ui::ScrollRect>()->SetVerticalNormalizedPosition(position);
                for (int i = 0; i < 3; ++i) engine.Frame(1 / 30.0);
                // A fatal failure inside Draw would only leave Draw itself, so this wrapper ends
                // the test as well.
                ASSERT_NO_FATAL_FAILURE(Draw());
                SaveFrame("player_profile_" + std::string(page.frame) + (position > 0.5f ? "_head_" : "_foot_") +
                          std::string(code));
                const Platform::Rect view = viewport->Transform().WorldBounds();
                const Ui::Node* content = shown.FindDescendant("PlayerProfileScrollContent", false);
                ASSERT_NE(content, nullptr);
                for (size_t i = 0; i < content->ChildCount(); ++i) {
                    const Ui::Node& section = content->Child(i);
                    const Platform::Rect bounds = section.Transform().WorldBounds();
                    // A section that crosses an edge is passed over at this position, since its
                    // labels would be clipped by the viewport. With a view from 100 to 1100, a
                    // section from 1050 to 1150 is skipped.
                    if (bounds.y < view.y || bounds.y + bounds.height > view.y + view.height) continue;
                    SCOPED_TRACE(section.Name() + " in " + std::string(code));
                    EXPECT_EQ(CutLabels(section), "");
                    std::vector<Ui::Text*> texts;
                    section.GetComponentsInChildren(texts, false);
                    for (const Ui::Text* text : texts) {
                        // Button captions, the name card and the shelf keep their own looks, read on their plates.
                        if (text->GetText().empty() || text->GetNode().Name() == "Label") continue;
                        const Ui::Node* art =
                            section.FindDescendant(section.Name() == "SkyShowcase" ? "Display" : "Collection", false);
                        // In a section without such a node art is null, so its texts are all
                        // measured apart from the empty ones and the button captions.
                        if (art && text->GetNode().IsChildOf(*art)) continue;
                        EXPECT_GE(InkContrast(*text), 4.5f) << text->GetNode().Name() << ": " << text->GetText();
                    }
                }
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Social
