// The film and broadcast records: what makes them showable, their key moments, and their JSON.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/online/reels/arena_reel.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Online;
using Pelloran::Platform::Json::json;

namespace {

// Builds a lane that passes Valid() by default, so a test names just the cells it cares about. A
// filled cell is seat * 8 + stars: 4 * 8 + 3 = 35 is seat 4 at three stars, and 0 is an empty
// cell. The list is brought to fifteen cells, padded with zeros or cut, so a lane with a wrong
// number of cells has to be spoiled after this call. Damage is passed on as given, whatever its
// length.
CupLane Lane(std::vector<int32_t> cells = {}, std::vector<int64_t> damage = {0, 0, 0, 0, 0}) {
    CupLane lane;
    lane.Lives = 20;
    lane.Slots = std::move(cells);
    lane.Slots.resize(15, 0);
    lane.Damage = std::move(damage);
    return lane;
}

// Near and far default to empty boards. For Compare that matters: a step from two empty boards to
// one with a unit sets the first-units bit, so tests of other bits put a cell in the earlier
// frame.
CupFrame Frame(int64_t tick, int32_t round = 1, CupLane near = Lane(), CupLane far = Lane()) {
    return CupFrame{tick, round, std::move(near), std::move(far)};
}

// One name for each of the seats 0 to 4, none blank, so a cell on any valid seat finds its name.
const std::vector<std::string> Five = {"flare", "frost", "arc", "volt", "nova"};

// Fills in all that Readable() asks for besides the frames, which are taken unchecked. Whether the
// result is readable then depends on the frames, or on what a test changes afterwards.
ArenaReel Reel(std::vector<CupFrame> frames) {
    ArenaReel reel;
    reel.Id = "m-1";
    reel.Outcome = 1;
    reel.A = Five;
    reel.B = Five;
    reel.Frames = std::move(frames);
    return reel;
}

} // namespace

TEST(CupLane, ValidNeedsFifteenCellCodesFiveDamagesAndNoNegativeCounter) {
    struct Case {
        const char* name;
        std::function<void(CupLane&)> change;
        bool valid;
    };
    // The codes test both parts of seat * 8 + stars. 39 is 4 * 8 + 7, the last seat at the highest
    // rank. 41 is 5 * 8 + 1, a seat that does not exist. 8 is 1 * 8 + 0, a unit without stars,
    // which is not the same as the empty cell 0.
    const Case cases[] = {
        {"an empty board", [](CupLane&) {}, true},
        {"seat 4 at seven stars, the highest code", [](CupLane& l) { l.Slots[3] = 39; }, true},
        {"seat 0 at one star", [](CupLane& l) { l.Slots[0] = 1; }, true},
        {"a code past 39", [](CupLane& l) { l.Slots[0] = 41; }, false},
        {"a star rank of 0", [](CupLane& l) { l.Slots[0] = 8; }, false},
        {"a negative code", [](CupLane& l) { l.Slots[0] = -1; }, false},
        {"fourteen cells", [](CupLane& l) { l.Slots.pop_back(); }, false},
        {"sixteen cells", [](CupLane& l) { l.Slots.push_back(0); }, false},
        {"four damages", [](CupLane& l) { l.Damage.pop_back(); }, false},
        {"a negative damage", [](CupLane& l) { l.Damage[2] = -1; }, false},
        {"negative lives", [](CupLane& l) { l.Lives = -1; }, false},
        {"negative kills", [](CupLane& l) { l.Kills = -1; }, false},
        {"negative sent", [](CupLane& l) { l.Sent = -1; }, false},
        {"negative gold", [](CupLane& l) { l.Gold = -1; }, false},
        {"negative enemies", [](CupLane& l) { l.Enemies = -1; }, false},
    };
    for (const Case& c : cases) {
        // A new lane for each case keeps the changes from adding up, so a failure points to one
        // rule.
        CupLane lane = Lane();
        c.change(lane);
        EXPECT_EQ(lane.Valid(), c.valid) << c.name;
    }
    // A default-built lane must not pass for an empty board: the empty board above is valid with
    // fifteen zero cells and five zero damages in place.
    EXPECT_FALSE(CupLane{}.Valid()) << "a lane that was never filled in";
}

TEST(ArenaReel, ReadableChecksOutcomeRostersFrameCountTicksRoundsAndLanes) {
    struct Case {
        const char* name;
        std::function<void(ArenaReel&)> change;
        bool readable;
    };
    const Case cases[] = {
        {"as made", [](ArenaReel&) {}, true},
        {"a draw", [](ArenaReel& r) { r.Outcome = 0; }, true},
        {"a defeat", [](ArenaReel& r) { r.Outcome = 2; }, true},
        {"outcome 3", [](ArenaReel& r) { r.Outcome = 3; }, false},
        {"outcome -1", [](ArenaReel& r) { r.Outcome = -1; }, false},
        {"four heroes of the viewer", [](ArenaReel& r) { r.A.pop_back(); }, false},
        {"six heroes of the opponent", [](ArenaReel& r) { r.B.push_back("x"); }, false},
        {"blank hero ids still count",
         [](ArenaReel& r) {
             // Readable() counts the names and does not look into them, unlike a live broadcast,
             // where a cell on a blank seat is refused.
             r.B = {"", "", "", "", ""};
         },
         true},
        {"no frames", [](ArenaReel& r) { r.Frames.clear(); }, false},
        {"one frame",
         [](ArenaReel& r) {
             r.Frames.resize(1);
             r.Frames[0] = Frame(0);
         },
         true},
        {"320 frames",
         [](ArenaReel& r) {
             r.Frames.clear();
             // Ticks have to rise strictly, so each frame gets its own. With equal ticks the film
             // would fail for that reason and say nothing about the limit of 320 frames.
             for (int64_t t = 0; t < 320; ++t) r.Frames.push_back(Frame(t));
         },
         true},
        {"321 frames",
         [](ArenaReel& r) {
             r.Frames.clear();
             // The ticks still rise here, which leaves the count as the one thing wrong.
             for (int64_t t = 0; t < 321; ++t) r.Frames.push_back(Frame(t));
         },
         false},
        {"a repeated tick", [](ArenaReel& r) { r.Frames[1].Tick = r.Frames[0].Tick; }, false},
        {"a tick going back", [](ArenaReel& r) { r.Frames[2].Tick = 1; }, false},
        {"a negative first tick", [](ArenaReel& r) { r.Frames[0].Tick = -1; }, false},
        {"the last tick allowed", [](ArenaReel& r) { r.Frames[2].Tick = 20'000'000; }, true},
        {"a tick past it", [](ArenaReel& r) { r.Frames[2].Tick = 20'000'001; }, false},
        {"round 0", [](ArenaReel& r) { r.Frames[1].Round = 0; }, true},
        {"a negative round", [](ArenaReel& r) { r.Frames[1].Round = -1; }, false},
        {"an invalid near lane", [](ArenaReel& r) { r.Frames[1].Near.Slots[0] = 40; }, false},
        {"an invalid far lane", [](ArenaReel& r) { r.Frames[2].Far.Damage.clear(); }, false},
    };
    for (const Case& c : cases) {
        // Three frames give a first, a middle and a last one to spoil. Setting the last tick to 1
        // leaves it above the first frame's 0 but below the middle one's 40, so the check has to
        // compare neighbours. Round 0 in the middle follows round 1 and is accepted: rounds may
        // fall, they just may not be negative.
        ArenaReel reel = Reel({Frame(0), Frame(40), Frame(80)});
        c.change(reel);
        EXPECT_EQ(reel.Readable(), c.readable) << c.name;
    }
}

TEST(SkyBroadcast, ValidTakesACountdownOrALiveViewWhoseCellsNameTheirRoster) {
    const auto live = [] {
        SkyBroadcast b;
        b.State = "live";
        b.Tick = 400;
        b.Round = 2;
        b.A = Five;
        // Seat 2 is blank on purpose. That alone is allowed, as long as no far cell stands on it;
        // the far lane below uses seat 1.
        b.B = {"flare", "frost", "", "volt", "nova"};
        b.Near = Lane({4 * 8 + 3});
        b.Far = Lane({1 * 8 + 7});
        return b;
    };
    // Rosters and lanes stay as default-built, which a live feed could not pass with. While
    // waiting, the countdown decides, and it must lie between 1 and 20 seconds.
    const auto waiting = [](int32_t wait) {
        SkyBroadcast b;
        b.State = "waiting";
        b.Wait = wait;
        return b;
    };
    struct Case {
        const char* name;
        SkyBroadcast feed;
        bool valid;
    };
    std::vector<Case> cases = {
        {"waiting 1 s", waiting(1), true},
        {"waiting 20 s", waiting(20), true},
        {"waiting 0 s: nothing to watch", waiting(0), false},
        {"waiting 21 s", waiting(21), false},
        {"live", live(), true},
    };
    // Starts from a fresh live feed, applies one change and appends the result to the cases. It
    // must be called before the loop below, which is where the cases are checked.
    const auto changed = [&](const char* name, std::function<void(SkyBroadcast&)> change, bool valid) {
        SkyBroadcast b = live();
        change(b);
        cases.push_back({name, b, valid});
    };
    changed(
        "another state word", [](SkyBroadcast& b) { b.State = "Live"; }, false);
    changed(
        "a negative tick", [](SkyBroadcast& b) { b.Tick = -1; }, false);
    changed(
        "a negative round", [](SkyBroadcast& b) { b.Round = -1; }, false);
    changed(
        "a roster of four", [](SkyBroadcast& b) { b.A.pop_back(); }, false);
    changed(
        "an invalid lane", [](SkyBroadcast& b) { b.Far.Lives = -1; }, false);
    changed(
        "a near cell on a blank seat of A", [](SkyBroadcast& b) { b.A[4].clear(); }, false);
    // 2 * 8 + 1 = 17 is seat 2 at one star. A names that seat and B does not, so the feed is
    // refused only if far cells are looked up in B.
    changed(
        "a far cell on the blank seat of B", [](SkyBroadcast& b) { b.Far.Slots[5] = 2 * 8 + 1; }, false);
    changed(
        "the far lane is checked against B, not A", [](SkyBroadcast& b) { b.A[2].clear(); }, true);
    for (const Case& c : cases) {
        EXPECT_EQ(c.feed.Valid(), c.valid) << c.name;
        // The static form takes what a poll may or may not have brought. It has to agree with the
        // member for a feed that is there, and to answer false for none.
        EXPECT_EQ(SkyBroadcast::Valid(std::optional<SkyBroadcast>(c.feed)), c.valid) << c.name;
    }
    EXPECT_FALSE(SkyBroadcast::Valid(std::nullopt)) << "a poll that brought nothing";
}

TEST(ReelGuide, CompareNamesEachChangeBetweenTwoFrames) {
    const auto full = [](int32_t code) { return std::vector<int32_t>(15, code); };
    struct Case {
        const char* name;
        CupFrame before;
        CupFrame at;
        int32_t bits;
    };
    // Lane() starts with 20 lives, so 19 is a loss of one. The cell in it keeps the first-units
    // bit out of the cases that use this lane.
    CupLane lostLife = Lane({1});
    lostLife.Lives = 19;
    CupLane sentOne = Lane({1});
    sentOne.Sent = 1;
    // Each bit tells of a change, not of a state. A far board that already has a seven-star cell
    // (15 = 1 * 8 + 7) sets 0x40 again when a second one (39) appears, while a board that stays
    // full sets nothing. Going from round 0 to 1 is the start and does not count. When the tick
    // does not rise, the result is 0 even though the round and the lives differ.
    const Case cases[] = {
        {"nothing changed", Frame(0, 1, Lane({1})), Frame(2, 1, Lane({1})), 0},
        {"round 0 to 1 is not a new round", Frame(0, 0, Lane({1})), Frame(2, 1, Lane({1})), 0},
        {"round 1 to 2", Frame(0, 1, Lane({1})), Frame(2, 2, Lane({1})), 0x1},
        {"near lives fall", Frame(0, 1, Lane({1})), Frame(2, 1, lostLife), 0x2},
        {"far lives fall", Frame(0, 1, Lane({1})), Frame(2, 1, Lane({1}), lostLife), 0x4},
        {"near sends", Frame(0, 1, Lane({1})), Frame(2, 1, sentOne), 0x8},
        {"far sends", Frame(0, 1, Lane({1})), Frame(2, 1, Lane({1}), sentOne), 0x10},
        {"a near seven-star cell", Frame(0, 1, Lane({6})), Frame(2, 1, Lane({7})), 0x20},
        {"a far seven-star cell", Frame(0, 1, Lane({1}), Lane({15})), Frame(2, 1, Lane({1}), Lane({15, 39})), 0x40},
        {"the near board fills", Frame(0, 1, Lane({1, 1})), Frame(2, 1, Lane(full(1))), 0x80},
        {"the far board fills", Frame(0, 1, Lane({1}), Lane({1})), Frame(2, 1, Lane({1}), Lane(full(9))), 0x100},
        {"a board staying full", Frame(0, 1, Lane(full(1))), Frame(2, 1, Lane(full(2))), 0},
        {"first units on empty boards", Frame(0, 1), Frame(2, 1, Lane(), Lane({1})), 0x200},
        {"units again after one board held some", Frame(0, 1, Lane({1})), Frame(2, 1, Lane({1}), Lane({1})), 0},
        {"a tick that does not rise", Frame(2, 1, Lane({1})), Frame(2, 2, lostLife), 0},
        {"several at once", Frame(0, 1), Frame(2, 3, lostLife, Lane(full(7))), 0x1 | 0x2 | 0x40 | 0x100 | 0x200},
    };
    for (const Case& c : cases) EXPECT_EQ(ReelGuide::Compare(&c.before, &c.at), c.bits) << c.name;
    const CupFrame any = Frame(0);
    EXPECT_EQ(ReelGuide::Compare(nullptr, &any), 0);
    EXPECT_EQ(ReelGuide::Compare(&any, nullptr), 0);
    // Each group joins the near and the far bit of one kind: 0x2 | 0x4 = 6, 0x8 | 0x10 = 24, 0x20
    // | 0x40 = 96 and 0x80 | 0x100 = 384. Moving a bit means changing its group too.
    EXPECT_EQ(ReelGuide::Loss, 6);
    EXPECT_EQ(ReelGuide::Dispatch, 24);
    EXPECT_EQ(ReelGuide::Seven, 96);
    EXPECT_EQ(ReelGuide::Full, 384);
}

TEST(ReelGuide, ImportanceWeighsEachGroupOnce) {
    // A group counts once even if both sides set their bit: 0x2 | 0x4 weighs 7, not 14. With all
    // ten bits set the sum is 12 for first units, 12 for seven stars, 9 for the round, 7 for
    // lives, 3 for sending and 1 for a full board, 44 in all.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0},         {0x200, 12}, {0x20, 12}, {0x20 | 0x40, 12}, {0x1, 9},         {0x2, 7},
        {0x2 | 0x4, 7}, {0x8, 3},    {0x100, 1}, {0x3FF, 44},       {0x1 | 0x80, 10},
    };
    for (const auto& [bits, weight] : cases) EXPECT_EQ(ReelGuide::Importance(bits), weight) << bits;
}

TEST(ReelGuide, JumpFindsTheNearestKeyMomentEitherWayAndRefusesNoDirection) {
    // Frames 0..5; key moments at frames 2 (tick 40) and 4 (tick 80); frame 5 changes too but is
    // the last, which the scan leaves out.
    CupLane hurt = Lane({1});
    hurt.Lives = 10;
    // Frame 2 is a key moment because the round goes from 1 to 2, frame 4 because near lives fall
    // from 20 to 10. The near cell is there from the start, so no first-units moment gets in
    // between.
    const ArenaReel film = Reel({Frame(0, 1, Lane({1})), Frame(20, 1, Lane({1})), Frame(40, 2, Lane({1})),
                                 Frame(60, 2, Lane({1})), Frame(80, 2, hurt), Frame(100, 5, hurt)});
    struct Case {
        double cursor;
        int32_t direction;
        int32_t frame;
    };
    // The cursor is a tick, the result a frame index. A key moment exactly at the cursor is
    // skipped, or repeated jumps would stay where they are: from tick 40 forward leads to frame 4,
    // and backward past frame 2 to frame 0. With no key moment left, the jump ends at the last or
    // the first frame.
    const Case cases[] = {
        {0, 1, 2},    {39.9, 1, 2}, {40, 1, 4},    {80, 1, 5},  {100, 1, 5},
        {100, -1, 4}, {80, -1, 2},  {40.5, -1, 2}, {40, -1, 0}, {0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReelGuide::Jump(film, c.cursor, c.direction), c.frame) << c.cursor << " " << c.direction;
    EXPECT_EQ(ReelGuide::Jump(Reel({Frame(0), Frame(5)}), 0, 1), 1) << "two frames: straight to the last";
    EXPECT_THROW(ReelGuide::Jump(film, 40, 0), Pelloran::Platform::ArgumentOutOfRangeError);
}

TEST(ReelGuide, StarsBiggestAndWaitingReadTheLane) {
    // Seat 0 stands on two cells, at 3 and 1 stars, and Stars adds them to 4. A seat without a
    // cell gives 0, and so does seat 5, which is past the roster.
    const CupLane lane = Lane({0 * 8 + 3, 2 * 8 + 7, 0 * 8 + 1, 4 * 8 + 2}, {5, 90, 90, 0, 3});
    const std::pair<int32_t, int32_t> stars[] = {{0, 4}, {1, 0}, {2, 7}, {4, 2}, {5, 0}};
    for (const auto& [seat, sum] : stars) EXPECT_EQ(ReelGuide::Stars(lane, seat), sum) << seat;

    // Seats 1 and 2 tie at 90 and the lower seat wins. If nobody did damage the answer is -1
    // rather than seat 0, and an empty list, which Lane() passes on without filling it up, gives
    // -1 as well.
    const std::pair<std::vector<int64_t>, int32_t> biggest[] = {
        {{5, 90, 90, 0, 3}, 1}, {{0, 0, 0, 0, 7}, 4}, {{0, 0, 0, 0, 0}, -1}, {{}, -1}};
    for (const auto& [damage, seat] : biggest) {
        CupLane l = Lane({}, damage);
        EXPECT_EQ(ReelGuide::Biggest(l), seat);
    }

    EXPECT_TRUE(ReelGuide::Waiting(Frame(0)));
    EXPECT_FALSE(ReelGuide::Waiting(Frame(0, 1, Lane(), Lane({0, 0, 9}))));
}

TEST(ArenaReel, JsonRoundTripsAndABrokenItemStaysInPlace) {
    // The last damage does not fit in 32 bits, so it comes back whole only if it stays 64 bits
    // wide through writing and reading.
    ArenaReel reel = Reel({Frame(0), Frame(2, 1, Lane({9}, {1, 2, 3, 4, 5'000'000'000}))});
    reel.Mode = "versus";
    reel.EndReason = "OpponentSurrender";
    ArenaReel back;
    FromJson(ToJson(reel), back);
    // Comparing the JSON of both covers each field ToJson writes: one that FromJson forgot would
    // show up here as soon as its value differs from the default.
    EXPECT_EQ(ToJson(back), ToJson(reel));
    EXPECT_TRUE(back.Readable());
    EXPECT_EQ(back.Frames[1].Near.Damage[4], 5'000'000'000);

    // A frame that is not one, or a cell of the wrong kind, is kept as a broken entry: dropping it
    // would slide the rest into other places and could make a broken film look whole.
    json text = ToJson(reel);
    text["Frames"][0] = nullptr;
    ArenaReel missingFrame;
    FromJson(text, missingFrame);
    EXPECT_EQ(missingFrame.Frames.size(), 2u);
    EXPECT_FALSE(missingFrame.Readable());

    text = ToJson(reel);
    text["Frames"][1]["Near"]["Slots"][0] = "nine";
    // The extra cell makes dropping visible. If the reader threw the text cell away, the added 0
    // would bring the count back to fifteen and the lane would look whole. Keeping both gives
    // sixteen.
    text["Frames"][1]["Near"]["Slots"].push_back(0);
    ArenaReel badCell;
    FromJson(text, badCell);
    EXPECT_EQ(badCell.Frames[1].Near.Slots.size(), 16u);
    EXPECT_FALSE(badCell.Readable());

    SkyBroadcast feed;
    feed.State = "live";
    feed.Coop = true;
    feed.A = Five;
    feed.B = Five;
    feed.Near = Lane({1});
    feed.Far = Lane();
    SkyBroadcast read;
    FromJson(ToJson(feed), read);
    EXPECT_EQ(ToJson(read), ToJson(feed));
    EXPECT_TRUE(read.Valid());
}
