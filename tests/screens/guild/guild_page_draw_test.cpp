// The guild page drawn on Mesa at 1080 x 1920 through the screen scaler, on the star chart's guild tab
// over the lobby's backdrop, in each of the six languages: a player outside a guild, a leader's guild
// with its member list, and the invite code. Every label shows whole and reads on the chart's folio.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/match/coop_week.h"
#include "platform/async/task.h"
#include "platform/canvas/text.h"
#include "screens/chart/star_chart_view.h"
#include "screens/guild/guild_page.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Guild {
namespace {

namespace Ui = Platform::Canvas;
using Core::Match::CoopWeek;
using Core::Online::GuildMemberData;
using Core::Online::GuildSummary;
using UI::GameLanguage;

// Draws the guild page inside the star chart once per language code and state, and checks that its
// labels are whole and readable. Week makes the summary, Show builds a new chart whose page is
// answered at once with that summary, and Check draws the result and inspects it. A test selects
// the language before Show, and calls Show before Check, because Show sets the chart that Check
// searches.
constexpr const char* Monday = "2027-01-04";

// Zero members stands for a player outside a guild: the early return leaves name, invite, seat and
// members at their defaults. Otherwise the first member is both the leader and the player.
GuildSummary Week(int32_t members) {
    GuildSummary s;
    s.Week = Monday;
    s.Boss = CoopWeek::Boss(Monday);
    s.Personal = 4;
    if (members == 0) return s;
    s.Name = CoopWeek::Name(6);
    s.Invite = "K7M2Q9XZ";
    s.Seat = "seat-1";
    s.Points = 17;
    s.Leader = true;
    const char* names[] = {"Nova Tide of the Northern Harbor", "星核指揮官", "Mira", "雲端旅人", "Kestrel", "月影"};
    for (int32_t i = 0; i < members; ++i) {
        GuildMemberData m;
        // Six names are reused in turn, so with eight members the last two rows repeat the first
        // two names. The mix covers a long Latin name and Chinese ones.
        m.DisplayName = names[i % 6];
        m.Contribution = 9 - i;
        m.Leader = i == 0;
        m.Self = i == 0;
        s.Members.push_back(m);
    }
    return s;
}

class GuildPageDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    GuildPageDrawTest() : ReferenceScreenTest("GuildPage") {}

    void SetUp() override {
        // The base goes first, since Ready and root belong to it.
        ReferenceScreenTest::SetUp();
        if (Ready()) UI::UiBackdropView::BuildPersistentLobby(*root);
    }

    // Replaces the previous chart, so a page returned by an earlier call must not be used after
    // this one.
    GuildPage& Show(const GuildSummary& summary) {
        if (chart) chart->DestroyImmediate();
        chart = &root->CreateChild("StarChartScreen");
        chart->Transform().Stretch();
        Chart::ChartContext c;
        c.Back = [] {};
        c.Open = [](Chart::ChartTab, int32_t) {};
        GuildPage* shown = nullptr;
        c.Guild = [&](Ui::Node& body) {
            shown = &body.AddComponent<GuildPage>();
            shown->Fleet = [] {};
            shown->StartPage(
                Monday,
                [summary](std::optional<Core::Online::GuildAction>, Platform::CancellationToken) {
                    return Platform::FromResult(GuildPage::Reply::Succeeded(200, summary));
                },
                nullptr, [] {});
        };
        Chart::StarChartView::Build(*chart, c, Chart::ChartTab::Guild, 0);
        // A third of a second for the reply to reach the page; by the return the Guild callback
        // must have run, as shown is dereferenced.
        for (int i = 0; i < 10; ++i) engine.Frame(1 / 30.0);
        return *shown;
    }
    void Check(const std::string& frame, const std::vector<std::string>& names) {
        for (int i = 0; i < 4; ++i) engine.Frame(1 / 30.0);
        // A fatal failure inside Draw ends Check here, before contrast is measured on a picture
        // that was not drawn.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame(frame);
        // Cut text is looked for across the whole chart, contrast just on the named labels.
        EXPECT_EQ(CutLabels(*chart), "");
        for (const std::string& name : names) {
            const Ui::Node* node = chart->FindDescendant(name, false);
            ASSERT_NE(node, nullptr) << name;
            const Ui::Text* text = node->GetComponent<Ui::Text>();
            ASSERT_FALSE(text->GetText().empty()) << name;
            EXPECT_GE(InkContrast(*text), 4.5f) << name << " " << text->GetText();
        }
    }

    Ui::Node* chart = nullptr;
};

TEST_F(GuildPageDrawTest, APlayerOutsideAGuildSeesTheWaysInWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        Show(Week(0));
        Check("guild_outside_" + std::string(code),
              {"WeeklyTitle", "BossName", "WeeklyMove", "Scoring", "MyScore", "FormParty", "GuildNotice"});
    }
}

TEST_F(GuildPageDrawTest, ALeadersGuildItsMembersAndItsCodeShowWholeInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        // The reference stays valid through the three checks because Show is not called again in
        // between. Eight members need two pages of six, so the page counter is on screen.
        GuildPage& page = Show(Week(8));
        Check("guild_member_" + std::string(code), {"GuildName", "GuildPoints", "PersonalPoints", "GuildNotice"});
        page.ShowMembers();
        Check("guild_members_" + std::string(code),
              {"MembersTitle", "MembersNote", "Member0", "Member1", "Role0", "Contribution0", "MemberPage"});
        page.ShowMain();
        page.ShowInvite();
        Check("guild_invite_" + std::string(code), {"InvitationTitle", "PrivateCode", "InvitationHint"});
    }
}

} // namespace
} // namespace Pelloran::Screens::Guild
