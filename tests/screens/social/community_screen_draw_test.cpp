// The community body drawn on Mesa at 1080 x 1920 through the screen scaler in each of the six
// languages: the leaderboard, the friends list under the search card, and the failure card; every label
// whole and reading on what it stands on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/social/community_screen_view.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Social {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityPageData;
using Core::Online::PublicPlayerData;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Builds the community body over the lobby backdrop in four forms, a ranking, a friends search, a
// failure and an empty page, and draws each one in every language of GameLanguage::Codes. Players
// fills the page from Someone's records, Show swaps the body under the shared root, and the test
// then draws the frame and measures its labels. The order matters: the language is selected before
// the body is built, and the frame is drawn before contrast is read.
PublicPlayerData Someone(std::string id, std::string name, std::string relationship, int32_t rank,
                         std::string inviteId = "", std::string inviteMode = "") {
    PublicPlayerData p;
    p.PlayerId = std::move(id);
    p.DisplayName = std::move(name);
    p.Relationship = std::move(relationship);
    p.Rank = rank;
    // The figures fall as the rank grows, so no two rows look alike: rank 31 gives 4860 - 31 * 47
    // = 3403 trophies and 688 - 31 * 9 = 409 wins.
    p.Trophies = 4860 - rank * 47;
    p.VersusWins = 688 - rank * 9;
    p.InviteId = std::move(inviteId);
    p.InviteMode = std::move(inviteMode);
    return p;
}

CommunityPageData Players() {
    CommunityPageData data;
    data.Total = 1284;
    // Pages count from zero, so this is the second page, and the ranks from 31 on follow a first
    // page of thirty.
    data.Page = 1;
    data.Players = {Someone("p-7f3a91c2d0", "星核指揮官", "Friend", 31, "inv-9", "coop"),
                    Someone("p-aa01bb02cc", "Nova Tide of the Northern Starlight Harbor Guard", "Friend", 32),
                    Someone("p-me-00000001", "月光旅人", "Self", 33),
                    Someone("p-51e0c4d7a9", "Lưu Ly", "Received", 34),
                    Someone("p-0c9d8e7f6a", "はるかぜ", "Sent", 35, "inv-2", "duel"),
                    Someone("p-4b3c2d1e0f", "", "None", 36)};
    // Index 2 must stay the "Self" entry, and the copy must follow the filling of the list, so
    // that the summary and the player's own row agree.
    data.Me = data.Players[2];
    return data;
}

class CommunityScreenDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    CommunityScreenDrawTest() : ReferenceScreenTest("CommunityScreen") {}

    // The base set-up has to run first, since it decides Ready() and the backdrop needs root. The
    // backdrop is there because contrast is measured against what lies under each label.
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (Ready()) UI::UiBackdropView::BuildPersistentLobby(*root);
    }

    // The reference returned is good until the next call, which destroys this body. Without that
    // step the old body would stay under root and be drawn together with the new one.
    Ui::Node& Show(bool ranking, std::optional<std::string> query, const CommunityPageData* data,
                   std::optional<std::string> message) {
        if (body) body->DestroyImmediate();
        // Where the social page puts its body, under the player's top bar.
        body = &UI::UiFactory::Rect("CommunityBody", *root, {0, 0}, {1, 0.91f});
        // The callbacks do nothing but are not null: with null ones a friend's row loses its
        // invite button and a failure card its retry button, and neither would be drawn.
        CommunityScreenView::Build(
            *body, ranking, std::move(query), data, std::move(message), [](const std::string&) {}, [](int32_t) {},
            [](const PublicPlayerData&) {}, [] {}, [] {}, [] {}, [](const PublicPlayerData&) {});
        // Twenty steps of 1/30 s advance the screen by two thirds of a second before anything is
        // measured.
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        return *body;
    }

    Ui::Node* body = nullptr;
};

TEST_F(CommunityScreenDrawTest, EachModeShowsWholeAndReadsInEveryLanguage) {
    if (!Ready()) return;
    const CommunityPageData data = Players();
    // Zero players with a valid page gives the empty card, whereas a null page with a message
    // gives the failure card.
    CommunityPageData none;
    const struct {
        const char* frame;
        bool ranking;
        std::optional<std::string> query;
        const CommunityPageData* data;
        std::optional<std::string> message;
        std::vector<std::string> labels;
    } forms[] = {
        {"ranking",
         true,
         std::nullopt,
         &data,
         std::nullopt,
         {"CommunityHeading", "MyRank", "TrophyRules", "RankingListHeading", "CommunityStatus", "CommunityPage"}},
        {"friends",
         false,
         "Nova",
         &data,
         std::nullopt,
         {"CommunityHeading", "MyRank", "SearchHeading", "CommunityStatus"}},
        {"failure", false, "Nova", nullptr, std::string("連線暫時無法完成。"), {"StateTitle", "StateDetail"}},
        {"empty",
         false,
         std::nullopt,
         &none,
         std::nullopt,
         {"MyRank", "Placeholder", "CommunityStatus", "StateTitle", "StateDetail"}},
    };
    for (const auto& form : forms)
        for (std::string_view code : GameLanguage::Codes) {
            SCOPED_TRACE(std::string(form.frame) + " " + std::string(code));
            // Must come before Show, because the labels take their language while the body is
            // being built.
            GameLanguage::Select(code);
            Ui::Node& shown = Show(form.ranking, form.query, form.data, form.message);
            ASSERT_NO_FATAL_FAILURE(Draw());
            SaveFrame("community_" + std::string(form.frame) + "_" + std::string(code));
            // Only the name too long for its row is cut, after shrinking.
            std::istringstream cut(CutLabels(shown));
            std::string others;
            // CutLabels gives one label per line. The space that ends the pattern pins the match
            // to the Name label itself, so any other cut label in that row still fails.
            for (std::string line; std::getline(cut, line);)
                if (line.find("/Player_p-aa01bb02cc/Name ") == std::string::npos) others += line + "\n";
            EXPECT_EQ(others, "");
            for (const std::string& name : form.labels) {
                const Ui::Node* node = shown.FindDescendant(name, false);
                ASSERT_NE(node, nullptr) << name;
                const Ui::Text* label = node->GetComponent<Ui::Text>();
                // Checked ahead of the contrast, as an empty label has no ink to measure.
                ASSERT_FALSE(label->GetText().empty()) << name;
                EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
            }
            // The failure form has no page and the empty form no rows. The null test must stand
            // first, since the second half reads through the pointer.
            if (!form.data || form.data->Players.empty()) continue;
            // Every row that the list shows at its head reads on its card.
            for (const char* row : {"Player_p-7f3a91c2d0", "Player_p-aa01bb02cc", "Player_p-me-00000001"}) {
                const Ui::Node* card = shown.FindDescendant(row, false);
                ASSERT_NE(card, nullptr) << row;
                // Looked up from the card and not from the body, because the rows share these
                // child names.
                for (const char* name : {"Rank", "Name", "Details"}) {
                    const Ui::Text* label = card->FindDescendant(name, false)->GetComponent<Ui::Text>();
                    EXPECT_GE(InkContrast(*label), ReadableContrast) << row << "/" << name << " " << label->GetText();
                }
            }
        }
}

} // namespace
} // namespace Pelloran::Screens::Social
