/*
 * Checks how a solved puzzle becomes a record in the player's journal, and how the halo that comes
 * with it is put on and taken off. Record holds the puzzle against the player, the accepted
 * heroes, the current day and the chapters already solved; it then saves, reports a duplicate or
 * refuses with a code. Wear changes the equipped halo and marks the change as pending. Both act on
 * the profile held by the player service, which a memory repository backs, so tests can compare
 * the live profile with the stored one.
 */
#include <gtest/gtest.h>

#include "core/profile/player_service.h"
#include "core/profile/star_wish_puzzle.h"
#include "core/profile/star_wish_service.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
namespace Time = Pelloran::Platform::Time;

namespace {

Time::TimePoint At(std::string_view text) { return *Time::ParseRoundTrip(text); }

const Time::TimePoint Noon = At("2026-03-01T12:00:00+08:00");

// Solves the board along the hints after extra full turns of the entry cell (four steps each).
StarWishPuzzle Solved(std::string_view owner, std::string_view hero, int32_t chapter, int32_t extraRounds = 0,
                      Time::TimePoint at = Noon) {
    StarWishPuzzle puzzle(owner, hero, chapter, at);
    // The extra turns must come before the hints, because a complete board takes no more taps. A
    // full round leaves the entry's mask as it was and only adds steps.
    for (int32_t i = 0; i < 4 * extraRounds; ++i) puzzle.Turn(puzzle.Entry());
    for (int guard = 0; guard < 200 && !puzzle.Complete(); ++guard) puzzle.Turn(puzzle.NextHint());
    return puzzle;
}

// The order of the members matters: they are built as declared, players needs the repository, and
// wishes takes the address of players. The hero check accepts only flare and volt, so frost, void
// and stone are units that the wish service does not accept.
struct Fixture {
    std::shared_ptr<MemoryPlayerRepository> repository = std::make_shared<MemoryPlayerRepository>();
    PlayerService players{repository, MakeUnits({"flare", "frost", "volt", "void", "stone"}), "p1"};
    StarWishService wishes{&players, [](std::string_view hero) { return hero == "flare" || hero == "volt"; }};

    StarJournal& Journal() { return players.Profile().Journal; }
    // Writes straight into the live journal, past the service's checks and without saving, so a
    // test can also set up a record with no solved chapter.
    void Store(std::string hero, int32_t first, int32_t second = 0, int32_t third = 0) {
        StarWishRecord record;
        record.Hero = std::move(hero);
        record.First = first;
        record.Second = second;
        record.Third = third;
        Journal().Wishes.push_back(record);
    }
};

} // namespace

TEST(StarWishService, RequiresPlayersAndAHeroCheck) {
    Fixture f;
    try {
        StarWishService service(nullptr, [](std::string_view) { return true; });
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "players");
    }
    try {
        // An empty std::function would throw only when it is first called, so the constructor has
        // to refuse it at once.
        StarWishService service(&f.players, {});
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "validHero");
    }
}

TEST(StarWishService, RecordKeepsTheFewestStepsPerChapter) {
    Fixture f;
    const StarWishPuzzle first = Solved("p1", "flare", 1, 2); // 3 + 8 steps
    ASSERT_EQ(first.Steps(), 11);
    const auto recorded = f.wishes.Record(&first, Noon);
    ASSERT_TRUE(recorded.Success) << recorded.ErrorCode;
    EXPECT_FALSE(recorded.Duplicate);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the id open.
    EXPECT_EQ(recorded.TransactionId.rfind("voyage-", 0), 0u);
    ASSERT_NE(f.Journal().Wish("flare"), nullptr);
    EXPECT_EQ(f.Journal().Wish("flare")->First, 11);
    // The stored profile equals the live one, so the record was saved before Record returned.
    EXPECT_EQ(Fields(*f.repository->Load()), Fields(f.players.Profile()));

    // Set by hand to 12, between the two attempts: 15 steps are then worse and 11 are better.
    f.Journal().Wish("flare")->First = 12;
    const StarWishPuzzle worse = Solved("p1", "flare", 1, 3); // 15 steps
    const auto duplicate = f.wishes.Record(&worse, Noon);
    EXPECT_TRUE(duplicate.Success);
    EXPECT_TRUE(duplicate.Duplicate);
    // A result that is not better still counts as a success, but it is marked as a duplicate, has
    // the bare id without a suffix and leaves the 12 in place.
    EXPECT_EQ(duplicate.TransactionId, "voyage");
    EXPECT_EQ(f.Journal().Wish("flare")->First, 12);

    const auto better = f.wishes.Record(&first, Noon);
    EXPECT_TRUE(better.Success);
    EXPECT_FALSE(better.Duplicate);
    EXPECT_EQ(f.Journal().Wish("flare")->First, 11);

    // The second chapter is open once the first is solved.
    const StarWishPuzzle second = Solved("p1", "flare", 2);
    EXPECT_TRUE(f.wishes.Record(&second, Noon).Success);
    EXPECT_EQ(f.Journal().Wish("flare")->Second, second.Steps());
    EXPECT_EQ(f.Journal().Wishes.size(), 1u);
}

TEST(StarWishService, RecordRefusals) {
    Fixture f;
    // With its first chapter solved, flare may go on to the second but not to the third. volt has
    // no record, so its second chapter is locked.
    f.Store("flare", 9);
    const StarWishPuzzle solved = Solved("p1", "flare", 1);
    StarWishPuzzle unsolved("p1", "flare", 1, Noon);
    unsolved.Turn(0);
    const StarWishPuzzle stranger = Solved("p2", "flare", 1);
    const StarWishPuzzle unknown = Solved("p1", "frost", 1);
    // Solved at 23:59 but handed in 90 seconds later, when the day at UTC+8 has already changed.
    const StarWishPuzzle lateNight = Solved("p1", "flare", 1, 0, At("2026-03-01T23:59:00+08:00"));
    const StarWishPuzzle thirdChapter = Solved("p1", "flare", 3);
    const StarWishPuzzle secondOfVolt = Solved("p1", "volt", 2);
    struct Case {
        const char* what;
        const StarWishPuzzle* puzzle;
        Time::TimePoint now;
        std::string code;
        std::string message;
    };
    // The time given to Record must fall on the board's own day, and an earlier day fails like a
    // later one: 15:59:59Z on 28 February is one second before 1 March at UTC+8.
    const std::vector<Case> cases = {
        {"missing", nullptr, Noon, "invalid-voyage", "航線已更新"},
        {"not complete", &unsolved, Noon, "invalid-voyage", "航線已更新"},
        {"another player", &stranger, Noon, "invalid-voyage", "航線已更新"},
        {"not a hero", &unknown, Noon, "invalid-voyage", "航線已更新"},
        {"past midnight at UTC+8", &lateNight, At("2026-03-02T00:00:30+08:00"), "invalid-voyage", "航線已更新"},
        {"another day", &solved, At("2026-02-28T15:59:59Z"), "invalid-voyage", "航線已更新"},
        {"third before second", &thirdChapter, Noon, "locked-voyage", "先完成上一關"},
        {"second before first", &secondOfVolt, Noon, "locked-voyage", "先完成上一關"},
    };
    // Compared again after all eight refusals, so even a partial change made by one of them would
    // show.
    const std::string before = Fields(f.players.Profile());
    for (const Case& c : cases) {
        const auto result = f.wishes.Record(c.puzzle, c.now);
        EXPECT_FALSE(result.Success) << c.what;
        EXPECT_EQ(result.TransactionId, "") << c.what;
        EXPECT_EQ(result.ErrorCode, c.code) << c.what;
        EXPECT_EQ(result.Message, c.message) << c.what;
    }
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(StarWishService, WearingAndTakingOffWishFrames) {
    Fixture f;
    f.Store("volt", 7, 5);
    f.Store("flare", 0); // unsolved
    f.Journal().Haloes = {"2026-02"};

    const auto worn = f.wishes.Wear("volt");
    ASSERT_TRUE(worn.Success) << worn.ErrorCode;
    EXPECT_EQ(worn.TransactionId.rfind("wish-frame-", 0), 0u);
    EXPECT_EQ(f.Journal().EquippedHalo, "wish/volt");
    EXPECT_TRUE(f.Journal().HaloChangePending);
    // The equipped id carries no level. DisplayHalo adds it from the record, here 2 because volt
    // has two solved chapters.
    EXPECT_EQ(f.Journal().DisplayHalo(), "wish/volt/2");

    // flare has a record but no solved chapter, and the other two have no record. A refused call
    // must also leave the worn halo as it is.
    for (const char* refused : {"flare", "frost", "stone"}) {
        const auto result = f.wishes.Wear(refused);
        EXPECT_EQ(result.ErrorCode, "transaction-rejected") << refused;
        EXPECT_EQ(f.Journal().EquippedHalo, "wish/volt");
    }

    // Cleared by hand, so that the check below shows that taking the halo off marks a change
    // again.
    f.Journal().HaloChangePending = false;
    EXPECT_TRUE(f.wishes.Wear("").Success);
    EXPECT_EQ(f.Journal().EquippedHalo, "");
    EXPECT_TRUE(f.Journal().HaloChangePending);

    // A season halo is not taken off here.
    f.Journal().EquippedHalo = "2026-02";
    // Cleared first, so that the last check shows that a refused call marks no change.
    f.Journal().HaloChangePending = false;
    EXPECT_EQ(f.wishes.Wear("").ErrorCode, "transaction-rejected");
    EXPECT_EQ(f.Journal().EquippedHalo, "2026-02");
    EXPECT_FALSE(f.Journal().HaloChangePending);
}
