// The community's records: which settlements the game may show, which replies a session may take,
// and the pending results' file shape.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/community_records.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Online;
using Pelloran::Core::Records::MatchOutcome;

namespace {

// The baseline that the cases alter: 1000 + 30 = 1030, settled, with a known outcome. Each case
// gets a fresh one, so a change never leaks into the next.
MatchResultReceipt Valid() {
    MatchResultReceipt r;
    r.MatchId = "m-1";
    r.Settled = true;
    r.Outcome = "Victory";
    r.HasTrophyChange = true;
    r.TrophiesBefore = 1000;
    r.TrophiesAfter = 1030;
    r.TrophyChange = 30;
    return r;
}

} // namespace

TEST(MatchResultReceipt, OnlyASelfConsistentSettlementOfThisMatchIsConfirmed) {
    // Several rows keep everything but one rule intact. In "negative before" the sum still holds,
    // -30 + 30 = 0, so only the sign can refuse it. In "sum off" 1000 + 29 is not 1030. In "blank
    // match" the asked id equals the receipt's, so being blank is what refuses it. "huge counts"
    // adds two values whose sum does not fit in 32 bits.
    const struct {
        const char* name;
        void (*change)(MatchResultReceipt&);
        const char* asked;
        // Playing stands for "not confirmed" here, and both queries are expected to refuse in that
        // case.
        MatchOutcome outcome;
    } cases[] = {
        {"victory", [](MatchResultReceipt&) {}, "m-1", MatchOutcome::Victory},
        {"defeat", [](MatchResultReceipt& r) { r.Outcome = "Defeat", r.TrophiesAfter = 980, r.TrophyChange = -20; },
         "m-1", MatchOutcome::Defeat},
        {"draw", [](MatchResultReceipt& r) { r.Outcome = "Draw", r.TrophiesAfter = 1000, r.TrophyChange = 0; }, "m-1",
         MatchOutcome::Draw},
        {"not settled", [](MatchResultReceipt& r) { r.Settled = false; }, "m-1", MatchOutcome::Playing},
        {"no trophy change", [](MatchResultReceipt& r) { r.HasTrophyChange = false; }, "m-1", MatchOutcome::Playing},
        {"another match", [](MatchResultReceipt&) {}, "m-2", MatchOutcome::Playing},
        {"blank match", [](MatchResultReceipt& r) { r.MatchId = " "; }, " ", MatchOutcome::Playing},
        {"unknown outcome", [](MatchResultReceipt& r) { r.Outcome = "victory"; }, "m-1", MatchOutcome::Playing},
        {"negative before", [](MatchResultReceipt& r) { r.TrophiesBefore = -30, r.TrophiesAfter = 0; }, "m-1",
         MatchOutcome::Playing},
        {"sum off", [](MatchResultReceipt& r) { r.TrophyChange = 29; }, "m-1", MatchOutcome::Playing},
        {"huge counts", [](MatchResultReceipt& r) { r.TrophiesBefore = INT32_MAX, r.TrophyChange = INT32_MAX; }, "m-1",
         MatchOutcome::Playing},
    };
    for (const auto& c : cases) {
        MatchResultReceipt receipt = Valid();
        c.change(receipt);
        // Starts as Victory on purpose: a refused receipt must overwrite it with Playing, and a
        // call that left it untouched would fail the check below.
        MatchOutcome outcome = MatchOutcome::Victory;
        const bool confirmed = receipt.TryGetConfirmedOutcome(c.asked, outcome);
        EXPECT_EQ(receipt.HasValidTrophySettlement(c.asked), c.outcome != MatchOutcome::Playing) << c.name;
        EXPECT_EQ(confirmed, c.outcome != MatchOutcome::Playing) << c.name;
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
}

TEST(CommunityProfileRevisionTracker, ASessionOwnsARepliesOnlyWithTheSamePlayerAndToken) {
    OnlineSessionSnapshot signedIn;
    signedIn.PlayerId = "p1";
    signedIn.AccessToken = "tok";
    // Copies the signed-in snapshot and changes just the player and token, so a refusal can come
    // from nothing else. The optional matches the table's fields.
    const auto with = [&](const char* player, const char* token) {
        OnlineSessionSnapshot s = signedIn;
        s.PlayerId = player;
        s.AccessToken = token;
        return std::optional<OnlineSessionSnapshot>(s);
    };
    // "blank token" compares two equal sessions and still expects false, so equality alone is not
    // enough. The last row shows that tokens are compared with their letter case.
    const struct {
        const char* name;
        std::optional<OnlineSessionSnapshot> expected, current;
        bool owns;
    } cases[] = {
        {"same", signedIn, signedIn, true},
        {"no expected", std::nullopt, signedIn, false},
        {"no current", signedIn, std::nullopt, false},
        {"blank token", with("p1", " "), with("p1", " "), false},
        {"other player", signedIn, with("p2", "tok"), false},
        {"renewed token", signedIn, with("p1", "tok2"), false},
        {"token in other case", signedIn, with("p1", "TOK"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommunityProfileRevisionTracker::OwnsSession(c.expected, c.current), c.owns) << c.name;
}

TEST(CommunityProfileRevisionTracker, AcceptsTheOwnersDataOnlyForward) {
    CommunityProfileRevisionTracker tracker;
    const auto card = [](const char* player, int64_t revision) {
        PublicPlayerData p;
        p.PlayerId = player;
        p.Revision = revision;
        return std::optional<PublicPlayerData>(p);
    };
    // The steps share one tracker, so their order matters. Revision 5 of another player is refused
    // and must not raise p1's mark, or the 4 after it would fail. Then 3 is refused, 4 is taken
    // again, 9 raises the mark and 5 is now too old. The mark is kept per owner, so p2 can start
    // at 0.
    const struct {
        const char* name;
        const char* owner;
        std::optional<PublicPlayerData> player;
        bool accepted;
    } steps[] = {
        {"none", "p1", std::nullopt, false},
        {"blank owner", " ", card(" ", 1), false},
        {"other player", "p1", card("p2", 5), false},
        {"negative", "p1", card("p1", -1), false},
        {"first", "p1", card("p1", 4), true},
        {"older", "p1", card("p1", 3), false},
        {"equal again", "p1", card("p1", 4), true},
        {"newer", "p1", card("p1", 9), true},
        {"older than the newest", "p1", card("p1", 5), false},
        {"another owner keeps its own", "p2", card("p2", 0), true},
    };
    for (const auto& step : steps) EXPECT_EQ(tracker.TryAccept(step.owner, step.player), step.accepted) << step.name;
}

TEST(PendingCommunityResults, IsWrittenAsOneResultsListAndReadBack) {
    PendingCommunityResults queue;
    EXPECT_TRUE(queue.Results.empty());
    queue.Results.push_back({"m-1", "p1"});
    // A result without a winner keeps its key with an empty text; the key is not dropped from the
    // file.
    queue.Results.push_back({"m-2", ""});
    const auto text = ToJson(queue).dump();
    // Comparing the whole text pins the key names and their order, which reading the list back
    // would not show by itself.
    EXPECT_EQ(text, R"({"Results":[{"MatchId":"m-1","WinnerPlayerId":"p1"},{"MatchId":"m-2","WinnerPlayerId":""}]})");
    PendingCommunityResults read;
    ASSERT_TRUE(Pelloran::Platform::Json::ReadValue(nlohmann::json::parse(text), read));
    // Must stop the test on a wrong size, because the next lines index into the list.
    ASSERT_EQ(read.Results.size(), 2u);
    EXPECT_EQ(read.Results[1].MatchId, "m-2");
    EXPECT_EQ(read.Results[0].WinnerPlayerId, "p1");
}
