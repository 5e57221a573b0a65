// What a two-lane server match keeps of itself: the film, sampled to at most 320 frames over any
// length, and the delayed view a watching friend gets.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "server/matches/arena_tape.h"

namespace {

using namespace Pelloran;
using Core::Records::MatchSnapshot;
using Server::Matches::ArenaTape;
using namespace std::chrono_literals;

// A hero's place in this list matters below: board cells and damage are stored by it, so
// reordering the names changes the expected numbers.
const std::vector<std::string> TeamA = {"flare", "frost", "arc", "volt", "nova"};
const std::vector<std::string> TeamB = {"arc", "nova"};

// The smallest two-lane snapshot. The lanes start with different lives, 20 and 18, so a swapped
// side shows up.
MatchSnapshot At(int64_t tick, int32_t round = 1) {
    MatchSnapshot s;
    s.ServerTick = tick;
    s.RoundIndex = round;
    s.Lanes.resize(2);
    s.Lanes[0].PlayerId = "pa";
    s.Lanes[0].Lives = 20;
    s.Lanes[1].PlayerId = "pb";
    s.Lanes[1].Lives = 18;
    return s;
}

ArenaTape Tape() { return ArenaTape({"pa", "pb"}, {TeamA, TeamB}, false); }

} // namespace

TEST(ArenaTape, AFilmOfAnyLengthKeepsAtMost320EvenlySpreadFramesAndTheLastTick) {
    const auto start = ArenaTape::Clock::time_point{};
    // One short film, then one exactly at the cap, one a tick past it, and two long enough to be
    // thinned out.
    for (const int64_t ticks : {5, 320, 321, 2000, 9001}) {
        ArenaTape tape = Tape();
        for (int64_t t = 1; t <= ticks; ++t) tape.Observe(At(t), t == ticks, start + t * 100ms);
        const auto reel = ArenaTape::ReelFor(tape.Stored(), "pa", "m", "versus", "pa", 4);
        ASSERT_TRUE(reel) << ticks;
        EXPECT_TRUE(reel->Readable()) << ticks;
        EXPECT_LE(reel->Frames.size(), 320u) << ticks;
        // A film of 5 ticks must keep all 5; a long one may be thinned to half the cap, 160, but
        // no further.
        EXPECT_GE(reel->Frames.size(), std::min<size_t>(ticks, 160)) << ticks;
        EXPECT_EQ(reel->Frames.front().Tick, 2) << "film ticks are 1/20 s, the session's 1/10 s";
        EXPECT_EQ(reel->Frames.back().Tick, ticks * 2) << "the end is always in the film";
        // Spread evenly: no gap (but the one before the end) more than twice the smallest.
        int64_t smallest = INT64_MAX;
        int64_t largest = 0;
        // Stops before the last gap, because the final tick is kept wherever it falls between
        // samples.
        for (size_t i = 1; i + 1 < reel->Frames.size(); ++i) {
            const int64_t gap = reel->Frames[i].Tick - reel->Frames[i - 1].Tick;
            smallest = std::min(smallest, gap);
            largest = std::max(largest, gap);
        }
        // With two frames or fewer the loop never runs, and doubling the untouched INT64_MAX would
        // overflow.
        if (reel->Frames.size() > 2) {
            EXPECT_LE(largest, 2 * smallest) << ticks;
        }
    }
}

TEST(ArenaTape, EachPlayerWatchesFromTheirOwnSide) {
    ArenaTape tape = Tape();
    MatchSnapshot s = At(7, 3);
    // pa: seat 1 at 7 stars in cell 0; an unknown hero stays off the board; stars past 7 read 7.
    s.Lanes[0].Board = {{0, 1, "frost", 7}, {4, 2, "stranger", 2}, {14, 3, "nova", 9}};
    // Damage is listed by roster place and cut to whole numbers: volt is at index 3, so 1234.9
    // lands there as 1234. The unknown hero's 50 is left out.
    s.Lanes[0].HeroDamage = {{"volt", 1234.9f}, {"stranger", 50.0f}};
    s.Lanes[0].ShopDispatchCount = 2;
    s.Lanes[1].Board = {{3, 1, "nova", 2}};
    s.Lanes[1].TransferredEnemyCount = 5;
    s.Lanes[1].Surrendered = true;
    tape.Observe(s, true, {});

    // Both reels are read from the same stored film. Only the viewer differs, which decides whose
    // lane is near and whether the winner "pa" counts as a win or a loss.
    const auto a = ArenaTape::ReelFor(tape.Stored(), "pa", "m-7", "versus", "pa", 2);
    const auto b = ArenaTape::ReelFor(tape.Stored(), "pb", "m-7", "versus", "pa", 2);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->Readable());
    EXPECT_TRUE(b->Readable());
    EXPECT_EQ(a->Id, "m-7");
    EXPECT_EQ(a->Outcome, 1);
    EXPECT_EQ(b->Outcome, 2);
    EXPECT_EQ(a->EndReason, "OpponentSurrender");
    EXPECT_EQ(b->EndReason, "SelfSurrender");
    EXPECT_EQ(a->A, TeamA);
    EXPECT_EQ(a->B, std::vector<std::string>({"arc", "nova", "", "", ""})) << "a short roster fills to five";
    EXPECT_EQ(b->A, a->B);
    const auto& near = a->Frames[0].Near;
    // A cell holds the hero's roster index times 8 plus the stars. Frost is at index 1 with 7
    // stars, so 15; nova at index 4 gives 39. Without the cap at 7, nine stars would give 41, the
    // value of index 5 with one star.
    EXPECT_EQ(near.Slots[0], 1 * 8 + 7);
    EXPECT_EQ(near.Slots[4], 0);
    EXPECT_EQ(near.Slots[14], 4 * 8 + 7);
    EXPECT_EQ(near.Damage, std::vector<int64_t>({0, 0, 0, 1234, 0}));
    EXPECT_EQ(near.Sent, 2 + 5) << "its own dispatches and the clears that arrived over there";
    // Read against pb's own roster, where nova is at index 1; in TeamA it is at index 4.
    EXPECT_EQ(a->Frames[0].Far.Slots[3], 1 * 8 + 2);
    EXPECT_EQ(b->Frames[0].Near.Slots[3], 1 * 8 + 2);
    EXPECT_EQ(b->Frames[0].Far.Lives, 20);
    EXPECT_EQ(a->Frames[0].Round, 3);
    EXPECT_FALSE(ArenaTape::ReelFor(tape.Stored(), "pc", "m-7", "versus", "pa", 2)) << "not a player of it";
    EXPECT_FALSE(ArenaTape::ReelFor(nlohmann::json::object(), "pa", "m-7", "versus", "pa", 2));
}

TEST(ArenaTape, AFriendSeesTheMatchTwentySecondsLateAndUntilItsEndHasBeenShown) {
    ArenaTape tape = Tape();
    const auto start = ArenaTape::Clock::time_point{} + 1h;
    EXPECT_EQ(tape.Broadcast("pa", start)->State, "waiting");
    EXPECT_EQ(tape.Broadcast("pa", start)->Wait, 20) << "no tick yet";
    // One session tick each 100 ms for 30 s, the view sampled each second; pb's lane loses lives.
    for (int64_t t = 1; t <= 300; ++t) {
        MatchSnapshot s = At(t);
        // Lives fall by one each tick, so the number in a view tells exactly which tick it shows.
        s.Lanes[1].Lives = static_cast<int32_t>(300 - t);
        const auto now = start + t * 100ms;
        tape.Observe(s, t == 300, now);
        if (t == 50) {
            const auto early = tape.Broadcast("pb", now);
            EXPECT_EQ(early->State, "waiting");
            // The first tick, at 0.1 s, can be shown at 20.1 s. At 5.0 s that leaves 15.1 s,
            // rounded up to 16.
            EXPECT_EQ(early->Wait, 16) << "ticking began at 0.1 s";
            EXPECT_TRUE(early->Valid());
        }
        if (t == 250) {
            const auto live = tape.Broadcast("pb", now);
            ASSERT_TRUE(live);
            EXPECT_EQ(live->State, "live");
            EXPECT_TRUE(live->Valid());
            // Samples are taken at 0.1 s, 1.1 s and so on. At 25.0 s the view may reach 5.0 s, so
            // the newest is the one at 4.1 s, tick 41; the next, at 5.1 s, is too recent.
            EXPECT_EQ(live->Tick, 41 * 2) << "the newest sample at least 20 s old";
            EXPECT_EQ(live->Near.Lives, 300 - 41) << "the friend's lane is near";
            EXPECT_EQ(live->A, std::vector<std::string>({"arc", "nova", "", "", ""}));
            EXPECT_FALSE(live->Coop);
            EXPECT_EQ(tape.Broadcast("pa", now)->Near.Lives, 20);
        }
    }
    EXPECT_EQ(tape.Broadcast("pb", start + 49s)->Tick, 281 * 2) << "the end plays out late too";
    // By the one-second rhythm the last sample would be tick 291. The final tick is kept besides,
    // and can be shown once it is 20 s old.
    EXPECT_EQ(tape.Broadcast("pb", start + 50s)->Tick, 300 * 2);
    EXPECT_FALSE(tape.Broadcast("pb", start + 51s)) << "shown to its end: nothing left to watch";
    EXPECT_FALSE(tape.Broadcast("pc", start + 40s)) << "a player not in the match";
}

TEST(ArenaTape, ACoopViewNamesItsTeammateAndCountsWaves) {
    ArenaTape tape({"pa", "pb"}, {TeamA, TeamA}, true);
    const auto start = ArenaTape::Clock::time_point{} + 1h;
    for (int64_t t = 1; t <= 250; ++t) {
        // The round stays 0, so the number in the view can only come from the lanes' waves.
        MatchSnapshot s = At(t, 0);
        s.Lanes[0].Wave = static_cast<int32_t>(t / 20);
        s.Lanes[1].Wave = static_cast<int32_t>(t / 20 + 1);
        tape.Observe(s, false, start + t * 100ms);
    }
    const auto view = tape.Broadcast("pa", start + 25s);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->State, "live");
    EXPECT_TRUE(view->Coop);
    // At 25 s the view shows tick 41, where the lanes are at waves 2 and 3; the larger one counts.
    EXPECT_EQ(view->Round, 41 / 20 + 1) << "the further lane's wave, as the pair has reached it";
    EXPECT_TRUE(view->Valid());
}
