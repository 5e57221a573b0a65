/*
 * Draws small boards as text and checks which Taiji formations are detected on them, both directly
 * through TaijiFormationRules and through BoardCache. Board turns the rows into a flat list of
 * balls, Resolve or ForUnits turns that into a state, and the state is compared slot by slot.
 * Cached states are also compared by pointer, because handing back the same instance is what the
 * cache promises while its key holds. Each cache is local to its test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/battle/taiji_formation.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

std::shared_ptr<const Units::UnitDefinition> Hero(const std::string& id) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    unit->Configure(id, id, 24.0f, 1.0f, Units::UnitRarity::Legendary, nullptr);
    return unit;
}

// A board drawn as rows of characters: 'T' a Taiji ball, 'o' another hero, '.' empty.
std::vector<BoardUnitPtr> Board(const std::vector<std::string>& rows) {
    // Built once and shared by later boards, so balls of one kind point to the same definition.
    static const auto taiji = Hero("taiji");
    static const auto other = Hero("ember");
    std::vector<BoardUnitPtr> board;
    int32_t id = 1;
    for (const std::string& row : rows) {
        // Slots run row by row, so on five columns the ball in row 1, column 0 is slot 5. Empty
        // slots are stored as null and use up no id.
        for (char c : row) {
            if (c == 'T')
                board.push_back(std::make_shared<BoardUnit>(id++, taiji, 1));
            else if (c == 'o')
                board.push_back(std::make_shared<BoardUnit>(id++, other, 1));
            else
                board.push_back(nullptr);
        }
    }
    return board;
}

// Flattens the connections to plain numbers so that a mismatch prints readably. The order is kept,
// so the tests also pin the order of detection.
std::vector<int32_t> Pairs(const TaijiFormationState& s) {
    std::vector<int32_t> out;
    for (const TaijiConnection& c : s.Connections()) {
        out.push_back(c.FirstSlot());
        out.push_back(c.SecondSlot());
    }
    return out;
}

// One board and what must be found on it. Slot numbers are row * 5 + column on a board of three
// rows and five columns, so the corners are 0, 4, 10 and 14.
struct FormationCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<int32_t> taiji;
    std::vector<int32_t> connections; // flattened pairs in detection order
    std::vector<int32_t> block;
    int32_t corners;
    bool borrowForce;
};

// Holds no state of its own; the parameterised tests need a fixture type to hang on.
class TaijiBoards : public ::testing::TestWithParam<FormationCase> {};

TEST_P(TaijiBoards, DetectsTheFormations) {
    const FormationCase& c = GetParam();
    const std::vector<BoardUnitPtr> board = Board(c.rows);
    const TaijiFormationStatePtr s = TaijiFormationRules::Resolve(board, 3, 5);
    EXPECT_EQ(s->TaijiSlots(), c.taiji);
    EXPECT_EQ(Pairs(*s), c.connections);
    EXPECT_EQ(s->CloudHandsSlots(), c.block);
    EXPECT_EQ(s->CornerCount(), c.corners);
    // The flags follow from the other results: one corner is enough for SingleWhip, one connection
    // for WhiteCrane, and CloudHands needs the full block of nine.
    EXPECT_EQ(s->SingleWhipActive(), c.corners > 0);
    EXPECT_EQ(s->WhiteCraneActive(), !c.connections.empty());
    EXPECT_EQ(s->CloudHandsActive(), c.block.size() == 9);
    EXPECT_EQ(s->BorrowForceActive(), c.borrowForce);

    // The cache agrees with the direct detection.
    TaijiFormationRules::BoardCache cache;
    const TaijiFormationStatePtr cached = cache.ForUnits(board, 0, 3, 5);
    EXPECT_EQ(cached->TaijiSlots(), c.taiji);
    EXPECT_EQ(cached->CornerCount(), c.corners);
    EXPECT_EQ(cached->BorrowForceActive(), c.borrowForce);
}

// Pairs are listed by their lower slot, the right neighbour before the one below: (0,1), then
// (0,5). Slots 4 and 5 follow each other in number but lie in different rows, so they do not
// connect. Of two possible blocks the leftmost is taken. A full Taiji board has 3 * 4 + 2 * 5 = 22
// pairs. With another hero in slot 14 the board is still full, yet BorrowForce stays off.
INSTANTIATE_TEST_SUITE_P(
    TaijiFormationRules, TaijiBoards,
    ::testing::Values(FormationCase{"empty", {".....", ".....", "....."}, {}, {}, {}, 0, false},
                      FormationCase{
                          "corner and pairs", {"TT...", "T....", "....T"}, {0, 1, 5, 14}, {0, 1, 0, 5}, {}, 2, false},
                      FormationCase{"row ends do not touch", {"....T", "T....", "....."}, {4, 5}, {}, {}, 1, false},
                      FormationCase{"centre block",
                                    {".TTT.", ".TTT.", ".TTT."},
                                    {1, 2, 3, 6, 7, 8, 11, 12, 13},
                                    {1, 2, 1, 6, 2, 3, 2, 7, 3, 8, 6, 7, 6, 11, 7, 8, 7, 12, 8, 13, 11, 12, 12, 13},
                                    {1, 2, 3, 6, 7, 8, 11, 12, 13},
                                    0,
                                    false},
                      FormationCase{"block in column 2",
                                    {"ooTTT", "ooTTT", "ooTTT"},
                                    {2, 3, 4, 7, 8, 9, 12, 13, 14},
                                    {2, 3, 2, 7, 3, 4, 3, 8, 4, 9, 7, 8, 7, 12, 8, 9, 8, 13, 9, 14, 12, 13, 13, 14},
                                    {2, 3, 4, 7, 8, 9, 12, 13, 14},
                                    2,
                                    false},
                      FormationCase{"leftmost of two blocks",
                                    {".TTTT", ".TTTT", ".TTTT"},
                                    {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14},
                                    {1,  2, 1, 6, 2,  3, 2, 7, 3,  4, 3,  8,  4,  9,  6,  7,  6,
                                     11, 7, 8, 7, 12, 8, 9, 8, 13, 9, 14, 11, 12, 12, 13, 13, 14},
                                    {1, 2, 3, 6, 7, 8, 11, 12, 13},
                                    2,
                                    false},
                      FormationCase{"full of Taiji",
                                    {"TTTTT", "TTTTT", "TTTTT"},
                                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                    {0, 1, 0, 5,  1, 2, 1, 6,  2, 3, 2, 7,  3, 4,  3,  8,  4,  9,  5,  6,  5,  10,
                                     6, 7, 6, 11, 7, 8, 7, 12, 8, 9, 8, 13, 9, 14, 10, 11, 11, 12, 12, 13, 13, 14},
                                    {0, 1, 2, 5, 6, 7, 10, 11, 12},
                                    4,
                                    true},
                      FormationCase{"full, one other hero",
                                    {"TTTTT", "TTTTT", "TTTTo"},
                                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                    {0, 1,  0, 5, 1, 2,  1, 6, 2, 3,  2, 7, 3, 4,  3,  8,  4,  9,  5,  6,
                                     5, 10, 6, 7, 6, 11, 7, 8, 7, 12, 8, 9, 8, 13, 10, 11, 11, 12, 12, 13},
                                    {0, 1, 2, 5, 6, 7, 10, 11, 12},
                                    3,
                                    false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "row ends do
        // not touch" becomes "row_ends_do_not_touch". Two case names that differ only in
        // punctuation would collide.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast is needed because isalnum has undefined behaviour for a negative char.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(TaijiFormationRules, ResolveSlotsIgnoresOutOfRangeAndRepeatedSlots) {
    // Fifteen slots run from 0 to 14, so -1, 15 and 99 fall away, and the second 0 counts once.
    // The result is sorted although 14 came first. The occupied count is the 4 passed in, not the
    // number of slots listed.
    const std::vector<int32_t> slots = {14, 0, 0, -1, 15, 99};
    const TaijiFormationStatePtr s = TaijiFormationRules::ResolveSlots(slots, 4, 3, 5);
    EXPECT_EQ(s->TaijiSlots(), (std::vector<int32_t>{0, 14}));
    EXPECT_EQ(s->OccupiedCount(), 4);
    EXPECT_EQ(s->CornerCount(), 2);
}

TEST(TaijiFormationRules, SmallAndDegenerateBoards) {
    const std::vector<int32_t> all = {0, 1, 2};
    // A one-row board has two distinct corners.
    EXPECT_EQ(TaijiFormationRules::ResolveSlots(all, 3, 1, 3)->CornerCount(), 2);
    // A single slot is its own only corner.
    const std::vector<int32_t> one = {0};
    EXPECT_EQ(TaijiFormationRules::ResolveSlots(one, 1, 1, 1)->CornerCount(), 1);
    EXPECT_TRUE(TaijiFormationRules::ResolveSlots(one, 1, 1, 1)->BorrowForceActive());
    // With no rows there are no slots, and the negative occupied count is raised to 0. Zero Taiji
    // on zero slots must not pass for a full board, so BorrowForce stays off.
    const TaijiFormationStatePtr none = TaijiFormationRules::ResolveSlots(all, -2, 0, 5);
    EXPECT_EQ(none->TaijiCount(), 0);
    EXPECT_EQ(none->OccupiedCount(), 0);
    EXPECT_FALSE(none->BorrowForceActive());
    // 65536 * 65536 is 2^32, which does not fit in 32 bits and would wrap to 0. The sizes are
    // therefore refused, and the cache has to refuse them too, even for an empty board.
    EXPECT_THROW(TaijiFormationRules::ResolveSlots(all, 0, 65536, 65536), Platform::OverflowError);
    TaijiFormationRules::BoardCache cache;
    EXPECT_THROW(cache.ForUnits({}, 0, 65536, 65536), Platform::OverflowError);
    EXPECT_THROW(cache.ForSnapshot({}, 65536, 65536), Platform::OverflowError);
}

// Ids are compared exactly, so a capital letter makes a different hero.
TEST(TaijiFormationRules, IsTaijiIsCaseSensitive) {
    EXPECT_TRUE(TaijiFormationRules::IsTaiji("taiji"));
    EXPECT_FALSE(TaijiFormationRules::IsTaiji("Taiji"));
    EXPECT_FALSE(TaijiFormationRules::IsTaiji(""));
}

TEST(TaijiFormationRules, SnapshotRecordsCountAsOccupiedWhateverTheirSlot) {
    const std::vector<Records::BoardUnitSnapshot> records = {
        {0, 1, "taiji", 1}, {1, 2, "taiji", 2}, {20, 3, "taiji", 1}, {7, 4, "ember", 1}};
    const TaijiFormationStatePtr direct =
        TaijiFormationRules::Resolve(std::span<const Records::BoardUnitSnapshot>(records), 3, 5);
    EXPECT_EQ(direct->OccupiedCount(), 4);
    EXPECT_EQ(direct->TaijiSlots(), (std::vector<int32_t>{0, 1}));
    TaijiFormationRules::BoardCache cache;
    const TaijiFormationStatePtr cached = cache.ForSnapshot(records, 3, 5);
    EXPECT_EQ(cached->OccupiedCount(), 4);
    EXPECT_EQ(cached->TaijiSlots(), (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(cached->WhiteCraneActive());
    // Compares pointers: a second call with the same records returns the stored state and does not
    // build an equal one.
    EXPECT_EQ(cache.ForSnapshot(records, 3, 5), cached);
}

TEST(TaijiFormationRules, CacheKeepsTheInstanceWhileTheKeyHolds) {
    std::vector<BoardUnitPtr> board = Board({"TT.o.", ".....", "....."});
    TaijiFormationRules::BoardCache cache;
    // Two Taiji at slots 0 and 1 and one other hero: the mask is 0b11 and three slots are
    // occupied. These two values stand for the board in the key, together with its size.
    const TaijiFormationStatePtr first = cache.ForUnits(board, 0, 3, 5);
    EXPECT_EQ(cache.ForUnits(board, 0, 3, 5), first);
    // Moving the other hero keeps the mask and the occupied count.
    std::swap(board[3], board[9]);
    EXPECT_EQ(cache.ForUnits(board, 0, 3, 5), first);
    // A new hero changes the occupied count.
    board[10] = board[9];
    // Slots 9 and 10 now share one ball, which counts twice because slots are counted and not
    // distinct balls. Occupied goes from 3 to 4, so a new state is made although the mask stays
    // the same.
    EXPECT_NE(cache.ForUnits(board, 0, 3, 5), first);
    EXPECT_EQ(cache.taijiMask, 0b11u);
}

TEST(TaijiFormationRules, CacheReadsItsBoardAtTheOffset) {
    // Two boards of 15 slots lie one after the other in the list. Offset 15 picks the second, and
    // the slots reported are relative to it: 0 and 14, not 15 and 29.
    std::vector<BoardUnitPtr> board = Board({".....", ".....", ".....", "T....", ".....", "....T"});
    TaijiFormationRules::BoardCache cache;
    const TaijiFormationStatePtr second = cache.ForUnits(board, 15, 3, 5);
    EXPECT_EQ(second->TaijiSlots(), (std::vector<int32_t>{0, 14}));
    // From 16 a board of 15 slots would end at 31, one past the 30 entries, so the range is
    // checked before it is read.
    EXPECT_THROW(cache.ForUnits(board, 16, 3, 5), Platform::IndexOutOfRangeError);
}

TEST(TaijiFormationRules, LargeBoardsAreDetectedUncached) {
    // 9 * 9 = 81 slots do not fit in the 64-bit mask that serves as the key. Such a board is still
    // resolved correctly, up to slot 80, but the cache stores nothing.
    std::vector<std::string> rows(9, std::string(9, '.'));
    rows[0][0] = 'T';
    rows[8][8] = 'T';
    const std::vector<BoardUnitPtr> board = Board(rows);
    TaijiFormationRules::BoardCache cache;
    const TaijiFormationStatePtr s = cache.ForUnits(board, 0, 9, 9);
    EXPECT_EQ(s->TaijiSlots(), (std::vector<int32_t>{0, 80}));
    EXPECT_EQ(s->CornerCount(), 2);
    EXPECT_EQ(cache.state, nullptr);
    // Comparing addresses works here because s keeps the first state alive, so the second cannot
    // be placed at the same address.
    EXPECT_NE(cache.ForUnits(board, 0, 9, 9), s);
}

TEST(TaijiFormationRules, SlotsListsSetBitsLowestFirst) {
    EXPECT_EQ(TaijiFormationRules::BoardCache::Slots(0), std::vector<int32_t>{});
    // Bit 63 is the highest the mask can hold. Shifting an unsigned 64-bit one keeps the sign bit
    // out of it, and the slots come out in rising order.
    EXPECT_EQ(TaijiFormationRules::BoardCache::Slots((1ull << 63) | 0b1010), (std::vector<int32_t>{1, 3, 63}));
}

} // namespace
} // namespace Pelloran::Core::Battle
