/*
 * Checks the pure rules of duel tactics, without a running lane: how long each tactic lasts, how
 * much of it is left at a given time, and whether a lane snapshot describes a state that can
 * exist. Validate judges one snapshot by itself, and ValidateContinuation judges it against the
 * tactic the lane had before. Remaining time follows from start, duration and lane clock, so the
 * tables give these values together and alter one of them at a time.
 */
#include "core/combat/duel_tactic_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/records/lane_snapshot.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {
namespace {

// Sets only the tactic fields and the lane clock; the rest of the snapshot keeps its defaults. The
// arguments run start, remaining, elapsed.
Records::LaneSnapshot Lane(std::string id, float startedAt, float remaining, float elapsed) {
    Records::LaneSnapshot lane;
    lane.DuelTacticId = std::move(id);
    lane.DuelTacticStartedAt = startedAt;
    lane.DuelTacticRemaining = remaining;
    lane.CombatElapsedSeconds = elapsed;
    return lane;
}

TEST(DuelTacticRules, DurationsByExactId) {
    struct Case {
        const char* id;
        float seconds;
    };
    // Ids are matched by exact spelling: a capital letter or a trailing space makes the tactic
    // unknown, and an unknown tactic lasts 0 seconds. IsKnown has to agree with the duration in
    // each row.
    for (const Case& c : {Case{"nova", 6}, Case{"aegis", 6}, Case{"pulse", 5}, Case{"stasis", 5}, Case{"Nova", 0},
                          Case{"", 0}, Case{"nova ", 0}}) {
        EXPECT_EQ(DuelTacticRules::Duration(c.id), c.seconds) << c.id;
        EXPECT_EQ(DuelTacticRules::IsKnown(c.id), c.seconds > 0) << c.id;
    }
}

TEST(DuelTacticRules, RemainingEndsJustBeforeTheLastTwoMilliseconds) {
    EXPECT_EQ(DuelTacticRules::Remaining("nova", 10.0f, 12.0f), 4.0f);
    // A nova started at 10 ends at 16. At 15.999 about one millisecond is left, which is inside
    // the cut-off and reads as zero.
    EXPECT_EQ(DuelTacticRules::Remaining("nova", 10.0f, 15.999f), 0.0f);
    EXPECT_EQ(DuelTacticRules::Remaining("nova", 10.0f, 30.0f), 0.0f);
    EXPECT_EQ(DuelTacticRules::Remaining("unknown", 0.0f, 0.0f), 0.0f);
}

TEST(DuelTacticRules, ValidateLaneTacticState) {
    // Comparisons with NaN are false, so a check written only as "less than" or "greater than"
    // would let it through. The last two rows make sure that it is refused.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Records::LaneSnapshot lane;
        bool enabled;
        bool valid;
        const char* why;
    };
    // The pulse rows start at 2 and last 5 seconds, so at 4 the remaining time should be 3. A
    // value of 3.00005 passes as rounding, and 3.01 does not. At 40 the tactic is long over, and 0
    // is the right remainder.
    const Case cases[] = {
        {Lane("", 0, 0, 9), false, true, "no tactic"},
        {Lane("", 3, 0, 9), true, false, "start without a tactic"},
        {Lane("", 0, 1, 9), true, false, "remaining without a tactic"},
        {Lane("pulse", 2, 3.00005f, 4), true, true, "within the tolerance"},
        {Lane("pulse", 2, 3.01f, 4), true, false, "outside the tolerance"},
        {Lane("pulse", 2, 0, 40), false, false, "finished but tactics are off"},
        {Lane("pulse", 2, 0, 40), true, true, "finished"},
        {Lane("storm", 2, 0, 40), true, false, "unknown id"},
        {Lane("nova", 5, 0, 4), true, false, "started in the future"},
        {Lane("nova", -1, 0, 40), true, false, "negative start"},
        {Lane("nova", nan, 0, 40), true, false, "start is not a number"},
        {Lane("nova", 0, nan, 40), true, false, "remaining is not a number"},
    };
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(DuelTacticRules::Validate(c.lane, c.enabled)) << c.why;
        } else {
            try {
                DuelTacticRules::Validate(c.lane, c.enabled);
                ADD_FAILURE() << c.why;
            } catch (const Platform::InvalidOperationError& error) {
                // The rejected rows share one message, so the row's own text is added to tell
                // which of them failed.
                EXPECT_STREQ(error.what(), "Invalid duel tactic or activation time.") << c.why;
            }
        }
    }
}

TEST(DuelTacticRules, ContinuationNeverRefundsReplacesOrExtends) {
    struct Case {
        Records::LaneSnapshot next;
        bool valid;
        const char* why;
    };
    // The lane had aegis from 5 with 2 seconds left, which puts it at 9 on the clock. The extended
    // row would be consistent by itself, as 5 + 6 - 8.5 is 2.5, but remaining time may not grow
    // from 2 to 2.5.
    const Case cases[] = {
        {Lane("aegis", 5, 2.0f, 9), true, "same"},         {Lane("aegis", 5, 1.0f, 10), true, "ran on"},
        {Lane("aegis", 5, 2.5f, 8.5f), false, "extended"}, {Lane("", 0, 0, 9), false, "refunded"},
        {Lane("nova", 5, 2.0f, 9), false, "replaced"},     {Lane("aegis", 4, 2.0f, 9), false, "moved start"},
    };
    for (const Case& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(DuelTacticRules::ValidateContinuation("aegis", 5, 2, c.next)) << c.why;
        } else {
            EXPECT_THROW(DuelTacticRules::ValidateContinuation("aegis", 5, 2, c.next), Platform::InvalidOperationError)
                << c.why;
        }
    }
    // A lane that had no tactic may have started one since: nova from 1 has 1 second left at 6.
    EXPECT_NO_THROW(DuelTacticRules::ValidateContinuation("", 0, 0, Lane("nova", 1, 1, 6)));
}

} // namespace
} // namespace Pelloran::Core::Combat
