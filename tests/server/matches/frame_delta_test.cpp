// The versus frames' change form: written from the records, applied on the device to the snapshot of
// the frame before, it must give exactly the next whole snapshot.
#include "server/matches/frame_delta.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/online/session/match_frame_change.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "server/matches/match_room.h"

namespace {

using namespace Pelloran;
using Core::Records::MatchSnapshot;
using Json = Platform::Json::json;
using Server::Matches::MatchRoom;

// Loaded on first use and shared by all rooms in these tests.
std::shared_ptr<const Server::Matches::MatchContent> Content() {
    static const auto content = Server::Matches::MatchContent::Load(Platform::AssetDatabase::Default());
    return content;
}

// Parsed back so that comparisons are between JSON trees, and neither key order nor spacing
// counts.
Json Whole(const MatchSnapshot& snapshot) {
    std::string text;
    Server::Matches::WriteSnapshot(snapshot, text);
    return Json::parse(text);
}

// A versus room played for `ticks` with both players summoning once a second; each frame's
// snapshot as the device reads it.
std::vector<MatchSnapshot> Played(int ticks) {
    Server::Matches::Matchmaker::Match match;
    match.MatchId = "delta-1";
    match.Mode = "versus";
    match.PvpRevision = MatchRoom::RulesWord;
    // The seed is fixed, as is the rhythm of commands below, so nothing in this setup varies
    // between runs.
    match.Seed = 41;
    for (const char* id : {"pa", "pb"}) {
        match.PlayerIds.push_back(id);
        match.Players.push_back({{"PlayerId", id}, {"TeamUnitIds", {"flare", "frost", "arc", "volt", "nova"}}});
    }
    MatchRoom room(match, Content());
    // Only pa's outbox is kept and read. The one given to pb just fills the second seat.
    auto outbox = std::make_shared<Server::Matches::ChannelOutbox>();
    room.Attach("pa", 0, outbox);
    room.Attach("pb", 0, std::make_shared<Server::Matches::ChannelOutbox>());
    std::vector<MatchSnapshot> frames;
    for (int tick = 1; tick <= ticks; ++tick) {
        // Offered before the tick is advanced. Dividing by 10 numbers each player's commands 1, 2,
        // 3 without gaps.
        if (tick % 10 == 0)
            for (const char* id : {"pa", "pb"})
                room.Offer(id, {{"Sequence", tick / 10}, {"PlayerId", id}, {"Type", 0}});
        room.Advance(0.0);
        // Emptied after each tick. Other messages, such as the greeting on attaching, are skipped,
        // so the result holds frames only and in the order they were sent.
        while (auto message = outbox->TryPop()) {
            const auto frame = Json::parse(**message);
            if (frame["Type"] != "frame") continue;
            MatchSnapshot snapshot;
            Core::Records::FromJson(frame["Snapshot"], snapshot);
            frames.push_back(std::move(snapshot));
        }
    }
    return frames;
}

// Played once and kept for the whole run. The tests only read it and copy a frame before altering
// it.
const std::vector<MatchSnapshot>& Match() {
    static const auto frames = Played(250);
    return frames;
}

// The change from before to now, applied to before's tree.
Json Applied(const MatchSnapshot& before, const MatchSnapshot& now, size_t* bytes = nullptr) {
    std::string change;
    // The writer returns false and leaves the text empty when nothing changed. An empty text is
    // not JSON, so the empty change is put in its place.
    if (!Server::Matches::WriteSnapshotChange(before, now, change)) change = "{}";
    if (bytes) *bytes = change.size();
    // Starts from the records' own JSON, the form a device holds, so the writer and the applier
    // are tested together.
    Json tree = Core::Records::ToJson(before);
    std::string error;
    EXPECT_TRUE(Core::Online::ApplyFrameChange(tree, Json::parse(change), error)) << error;
    return tree;
}

} // namespace

// Every field of every record is written, with the records' own keys and values: a field added to a
// record and not to the frame writer shows here.
TEST(FrameDelta, TheWholeSnapshotIsTheRecordsOwnJson) {
    // Makes sure the room really played on; with only a few frames the three picked below would be
    // nearly the same.
    ASSERT_GE(Match().size(), 200u);
    for (size_t at : {size_t{0}, Match().size() / 2, Match().size() - 1}) {
        const MatchSnapshot& snapshot = Match()[at];
        EXPECT_EQ(Whole(snapshot), Core::Records::ToJson(snapshot)) << "frame " << at;
    }
}

TEST(FrameDelta, EachTicksChangeAppliedToTheFrameBeforeGivesTheNextFrame) {
    size_t bytes = 0;
    size_t whole = 0;
    for (size_t i = 1; i < Match().size(); ++i) {
        size_t size = 0;
        // Each change starts from the recorded frame before and not from the last result, so a
        // failure belongs to this tick alone.
        ASSERT_EQ(Applied(Match()[i - 1], Match()[i], &size), Core::Records::ToJson(Match()[i])) << "tick " << i;
        bytes += size;
        whole += Core::Records::ToJson(Match()[i]).dump().size();
    }
    // Changes are the point: together they are a small part of the whole frames they stand for.
    EXPECT_LT(bytes * 4, whole);
}

TEST(FrameDelta, ChangesOfTheBoardApplyToExactlyTheChangedSnapshot) {
    // The busiest frame of the match: the most enemies on the first lane.
    const MatchSnapshot* busiest = &Match().back();
    for (const auto& frame : Match())
        if (frame.Lanes.size() == 2 && frame.Lanes[0].EnemyStates.size() > busiest->Lanes[0].EnemyStates.size())
            busiest = &frame;
    const MatchSnapshot& base = *busiest;
    ASSERT_EQ(base.Lanes.size(), 2u);
    // The cases below erase the second enemy or the first two, and merge the second unit into the
    // first. With fewer entries they would reach past the end or leave nothing to compare.
    ASSERT_GE(base.Lanes[0].EnemyStates.size(), 3u);
    ASSERT_GE(base.Lanes[0].Board.size(), 2u);
    struct Case {
        const char* name;
        std::function<void(MatchSnapshot&)> alter;
    };
    const Case cases[] = {
        {"an enemy added",
         [](MatchSnapshot& s) {
             auto enemy = s.Lanes[0].EnemyStates.front();
             // Gives the copy an id of its own, so it counts as a newcomer and not as a second
             // entry for the first enemy.
             enemy.RuntimeId += 1000;
             s.Lanes[0].EnemyStates.push_back(enemy);
         }},
        {"an enemy moved", [](MatchSnapshot& s) { s.Lanes[1].EnemyStates.back().PathProgressFixed += 17; }},
        {"an enemy removed from the middle",
         [](MatchSnapshot& s) { s.Lanes[0].EnemyStates.erase(s.Lanes[0].EnemyStates.begin() + 1); }},
        {"the first enemies gone",
         [](MatchSnapshot& s) {
             auto& enemies = s.Lanes[0].EnemyStates;
             enemies.erase(enemies.begin(), enemies.begin() + 2);
         }},
        {"every enemy gone", [](MatchSnapshot& s) { s.Lanes[0].EnemyStates.clear(); }},
        {"a unit merged",
         [](MatchSnapshot& s) {
             auto& board = s.Lanes[0].Board;
             // One entry changes and its neighbour goes in the same step, so the change has to
             // keep the two apart in one list.
             board[0].StarRank += 1;
             board.erase(board.begin() + 1);
         }},
        {"gold", [](MatchSnapshot& s) { s.Lanes[1].Gold += 35; }},
        {"a name with quotes and a line break", [](MatchSnapshot& s) { s.Lanes[0].PlayerId = "p\"a\n\\"; }},
        {"the end of the match",
         [](MatchSnapshot& s) {
             // Several fields change at once, both on the match and inside a lane.
             s.Phase = Core::Records::MatchPhase::Finished;
             s.Outcome = Core::Records::MatchOutcome::Victory;
             s.WinnerPlayerId = "pa";
             s.EndReason = Core::Records::MatchEndReason::Surrender;
             s.Lanes[1].Surrendered = true;
         }},
        {"the goal ledger gone", [](MatchSnapshot& s) { s.GoalTransitions.reset(); }},
        {"a zero turned negative", [](MatchSnapshot& s) { s.ElapsedSeconds = -0.0f; }},
    };
    for (const Case& c : cases) {
        MatchSnapshot next = base;
        c.alter(next);
        EXPECT_EQ(Applied(base, next), Core::Records::ToJson(next)) << c.name;
        // The way back turns each removal into an insertion, including from an empty list or from
        // a goal ledger that is absent.
        EXPECT_EQ(Applied(next, base), Core::Records::ToJson(base)) << c.name << ", undone";
    }
}

TEST(FrameDelta, AnUnchangedSnapshotWritesNoChange) {
    std::string change;
    // The false result and the untouched text go together; Applied relies on them to put in an
    // empty change.
    EXPECT_FALSE(Server::Matches::WriteSnapshotChange(Match().back(), Match().back(), change));
    EXPECT_TRUE(change.empty());
}

// A channel of the game takes changes while one of a game from before takes whole snapshots of the
// same ticks; both boards agree, and asking again gives the whole frame of the last tick.
TEST(FrameDelta, AChangesChannelAgreesWithAWholeChannelAndGetsTheWholeFrameWhenItAsks) {
    Server::Matches::Matchmaker::Match match;
    match.MatchId = "delta-2";
    match.Mode = "versus";
    match.PvpRevision = MatchRoom::RulesWord;
    match.Seed = 5;
    for (const char* id : {"pa", "pb"}) {
        match.PlayerIds.push_back(id);
        match.Players.push_back({{"PlayerId", id}, {"TeamUnitIds", {"flare", "frost", "arc"}}});
    }
    MatchRoom room(match, Content());
    auto changes = std::make_shared<Server::Matches::ChannelOutbox>();
    auto whole = std::make_shared<Server::Matches::ChannelOutbox>();
    // The last argument asks for changes; pb is attached without it and gets whole snapshots.
    room.Attach("pa", 0, changes, true);
    room.Attach("pb", 0, whole);
    // An empty outbox gives a null value and does not wait, so a missing message fails a later
    // check.
    const auto next = [](Server::Matches::ChannelOutbox& outbox) {
        auto message = outbox.TryPop();
        return message ? Json::parse(**message) : Json();
    };
    // The first message after attaching carries the whole board, the base for the change of tick
    // 1.
    Json board = next(*changes)["Match"]["State"];
    ASSERT_TRUE(board.is_object());
    // Drops pb's greeting so that both outboxes yield the same tick in the loop.
    next(*whole);
    for (int tick = 1; tick <= 30; ++tick) {
        room.Advance(0.0);
        const Json change = next(*changes);
        const Json plain = next(*whole);
        ASSERT_EQ(change["Tick"], tick);
        // A change fits only the snapshot it was written from, so its base must be the tick this
        // board already shows.
        ASSERT_EQ(change["Base"], tick - 1);
        ASSERT_FALSE(change.contains("Snapshot"));
        std::string error;
        // Applied to the same board over all 30 ticks, so a small error in one change would carry
        // on into the later comparisons.
        ASSERT_TRUE(Core::Online::ApplyFrameChange(board, change["Change"], error)) << error;
        ASSERT_EQ(board, plain["Snapshot"]) << "tick " << tick;
    }
    // This outbox was never attached, so the request must neither be answered nor use up pa's one
    // whole frame for the tick.
    room.Resync("pa", std::make_shared<Server::Matches::ChannelOutbox>());
    EXPECT_FALSE(changes->TryPop()) << "a channel the room does not hold asks for nothing";
    room.Resync("pa", changes);
    const Json again = next(*changes);
    // No tick has passed since the loop: the answer repeats tick 30 in full and does not move the
    // match on.
    EXPECT_EQ(again["Tick"], 30);
    EXPECT_EQ(again["Snapshot"], board);
    room.Resync("pa", changes);
    EXPECT_FALSE(changes->TryPop()) << "one whole frame a tick, however often it is asked for";
    room.Advance(0.0);
    // Takes the ordinary message of tick 31 out of the way, so the next one read is the answer to
    // the new request.
    next(*changes);
    room.Resync("pa", changes);
    EXPECT_EQ(next(*changes)["Tick"], 31) << "the next tick may ask again";
}
