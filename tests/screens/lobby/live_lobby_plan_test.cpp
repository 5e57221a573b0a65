// The live entry strip's plan: visibility over time, the next boundary, paging and names.
#include "screens/lobby/live_lobby_plan.h"

#include <gtest/gtest.h>

#include "core/online/game_content_release.h"

namespace Pelloran::Screens::Lobby {
namespace {

using Core::Online::LobbyDirectory;
using Core::Online::LobbyEntry;
using P = LiveLobbyPlan;

// Runs the live strip's planning on small hand-built directories and a fixed time in seconds,
// without a page. The builder here fills the id, the route and the times, where a start or end of
// 0 leaves that side open. One directory is walked across its own boundaries to show that the
// visible list and the next boundary agree; the remaining cases pin the paging, the plate
// measures, the shortcut names and the identity of the built-in directory.
LobbyEntry Entry(std::string id, int64_t start = 0, int64_t end = 0) {
    LobbyEntry e;
    e.id = std::move(id);
    e.route = "store";
    e.startUtc = start;
    e.endUtc = end;
    return e;
}

TEST(LiveLobbyPlanTest, EntriesComeAndGoAtTheirTimes) {
    const int64_t now = 1'800'000'000;
    LobbyDirectory d;
    d.entries = {Entry("always"), Entry("soon", now + 60), Entry("ending", 0, now + 600), Entry("over", 0, now)};
    auto ids = [](const std::vector<const LobbyEntry*>& v) {
        std::vector<std::string> out;
        for (const auto* e : v) out.push_back(e->id);
        return out;
    };
    // A start is inclusive and an end exclusive: "over" ends at now and is already gone, while
    // "soon" appears exactly at now + 60. The visible entries keep the directory's order.
    EXPECT_EQ(ids(P::Visible(d, now)), (std::vector<std::string>{"always", "ending"}));
    EXPECT_EQ(P::NextBoundary(d, now), now + 60);
    EXPECT_EQ(ids(P::Visible(d, now + 60)), (std::vector<std::string>{"always", "soon", "ending"}));
    EXPECT_EQ(P::NextBoundary(d, now + 60), now + 600);
    EXPECT_EQ(ids(P::Visible(d, now + 600)), (std::vector<std::string>{"always", "soon"}));
    // Times already reached are no longer boundaries, so with "soon" begun and "ending" over there
    // is nothing left to wait for.
    EXPECT_EQ(P::NextBoundary(d, now + 600), P::Never);
    LobbyDirectory timeless;
    timeless.entries = {Entry("a"), Entry("b")};
    EXPECT_EQ(P::NextBoundary(timeless, now), P::Never);
}

TEST(LiveLobbyPlanTest, MoreThanFourEntriesArePagedAroundARing) {
    struct Case {
        int32_t Visible, Last;
    };
    // Pages count from zero and hold four entries: (5 - 1) / 4 = 1 and (9 - 1) / 4 = 2. An empty
    // strip still has page 0.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{4, 0}, Case{5, 1}, Case{8, 1}, Case{9, 2}})
        EXPECT_EQ(P::LastPage(c.Visible), c.Last) << c.Visible;
    // The arguments are the page, the step and the last page. A single page turns onto itself.
    EXPECT_EQ(P::Turn(0, -1, 1), 1);
    EXPECT_EQ(P::Turn(1, 1, 1), 0);
    EXPECT_EQ(P::Turn(1, 1, 2), 2);
    EXPECT_EQ(P::Turn(0, -1, 0), 0);
    // On a single page the fourth plate ends at 0.035 + 3 * 0.241 + 0.21 = 0.968. With more pages
    // it ends at 0.077 + 3 * 0.212 + 0.196 = 0.909, which leaves a margin at both sides for the
    // arrows.
    EXPECT_FLOAT_EQ(P::Layout(0).X0, 0.035f);
    EXPECT_FLOAT_EQ(P::Layout(0).Step, 0.241f);
    EXPECT_FLOAT_EQ(P::Layout(0).Width, 0.21f);
    EXPECT_FLOAT_EQ(P::Layout(1).X0, 0.077f);
    EXPECT_FLOAT_EQ(P::Layout(1).Step, 0.212f);
    EXPECT_FLOAT_EQ(P::Layout(1).Width, 0.196f);
}

TEST(LiveLobbyPlanTest, ShortcutsAreNamedByTheirEntry) {
    EXPECT_EQ(P::ShortcutName("daily"), "DailyMissionQuick");
    EXPECT_EQ(P::ShortcutName("rookie"), "NewPlayerMissionQuick");
    EXPECT_EQ(P::ShortcutName("growth"), "GrowthJourneyQuick");
    EXPECT_EQ(P::ShortcutName("ranking"), "Leaderboard");
    EXPECT_EQ(P::ShortcutName("timed-missions"), "LobbyEntry_timed-missions");
}

TEST(LiveLobbyPlanTest, WithoutAReleaseTheBuiltInDirectoryIsOneObject) {
    // Compares addresses, not contents: a fresh but equal directory on each call would fail here.
    EXPECT_EQ(P::Current().get(), P::Current().get());
    EXPECT_EQ(P::Current().get(), LobbyDirectory::BuiltIn().get());
}

} // namespace
} // namespace Pelloran::Screens::Lobby
