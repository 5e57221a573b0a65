/*
 * Plays whole drafts through DraftTrainingSession and compares offers, picks and round numbers
 * with fixed expected values. The tests read Offers, hand one id to Choose, and repeat until
 * IsComplete, which comes after the fifth pick. The ids of a session and its seed settle the
 * offers, so a test can write out a whole draft in advance or compare two sessions round by round.
 */
#include <gtest/gtest.h>

#include "core/match/draft_training_session.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match {
namespace {

using Ids = std::vector<std::string>;

// Picks the first offer each round and keeps every round's offers.
std::vector<Ids> DraftFirstOffers(DraftTrainingSession& session) {
    std::vector<Ids> rounds;
    while (!session.IsComplete()) {
        // Offers and round are read before Choose, because a successful choice moves the session
        // on to the next round and its offers.
        rounds.push_back(session.Offers());
        EXPECT_EQ(session.Round(), static_cast<int32_t>(rounds.size()));
        const std::string pick = session.Offers().front();
        EXPECT_TRUE(session.Choose(pick));
    }
    return rounds;
}

TEST(DraftTrainingSession, TheSeedFixesTheWholeDraft) {
    const Ids heroes = {"flare", "frost", "volt", "void", "stone", "bloom", "alder"};
    DraftTrainingSession session(heroes, 12345);
    const std::vector<Ids> rounds = DraftFirstOffers(session);
    const std::vector<Ids> expected = {{"frost", "stone", "volt"},
                                       {"flare", "void", "stone"},
                                       {"void", "alder", "stone"},
                                       {"alder", "bloom", "volt"},
                                       {"bloom", "volt", "stone"}};
    EXPECT_EQ(rounds, expected);
    EXPECT_EQ(session.Selected(), (Ids{"frost", "flare", "void", "alder", "bloom"}));
    EXPECT_EQ(session.Seed(), 12345);
    // The round number stays at 5 after the fifth pick, so it cannot tell the last round from a
    // finished draft.
    EXPECT_EQ(session.Round(), 5);
    EXPECT_TRUE(session.Offers().empty());
    EXPECT_FALSE(session.Choose("stone"));
    EXPECT_EQ(session.Selected().size(), 5u);

    // The same heroes in another order give the same draft.
    DraftTrainingSession again({"alder", "void", "bloom", "volt", "flare", "stone", "frost", "volt"}, 12345);
    // volt stands twice in this list and is counted once.
    EXPECT_EQ(DraftFirstOffers(again), expected);
}

TEST(DraftTrainingSession, CatalogueSkipsBlankAndRepeatedIds) {
    DraftTrainingSession session({"b", "a", "a", " ", "", "c", "e", "d"}, 7);
    // Five heroes: the fourth round offers two and the last one.
    const std::vector<Ids> expected = {{"d", "e", "b"}, {"b", "c", "a"}, {"c", "e", "a"}, {"a", "e"}, {"e"}};
    EXPECT_EQ(DraftFirstOffers(session), expected);

    try {
        // The ideographic space counts as blank and the second a as a repeat, which leaves a, b, c
        // and d: one short of five.
        DraftTrainingSession four({"b", "a", "a", "\u3000", "c", "d"}, 7);
        FAIL();
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Drafting requires at least five distinct units.");
        EXPECT_EQ(e.ParamName(), "unitIds");
    }
    try {
        DraftTrainingSession none(nullptr, 7);
        FAIL();
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "unitIds");
    }
}

TEST(DraftTrainingSession, SeedZeroDealsAsTheGoldenRatioSeed) {
    const Ids heroes = {"a", "b", "c", "d", "e", "f", "g", "h"};
    DraftTrainingSession zero(heroes, 0);
    // 2654435769 - 4294967296 = -1640531527: the cast keeps the 32 bits and changes only how they
    // are read.
    DraftTrainingSession golden(heroes, static_cast<int32_t>(2654435769u));
    EXPECT_EQ(zero.Seed(), 0);
    EXPECT_EQ(golden.Seed(), -1640531527);
    EXPECT_EQ(DraftFirstOffers(zero), DraftFirstOffers(golden));
}

TEST(DraftTrainingSession, OnlyACurrentOfferCanBeChosen) {
    DraftTrainingSession session({"flare", "frost", "volt", "void", "stone", "bloom", "alder"}, 12345);
    const Ids offers = session.Offers();   // frost, stone, volt
    EXPECT_FALSE(session.Choose("alder")); // in the catalogue, not offered
    EXPECT_FALSE(session.Choose("Frost"));
    EXPECT_FALSE(session.Choose(""));
    // Three refused ids, one of them differing only in case, leave offers, selection and round as
    // they were.
    EXPECT_EQ(session.Offers(), offers);
    EXPECT_TRUE(session.Selected().empty());
    EXPECT_EQ(session.Round(), 1);
    EXPECT_TRUE(session.Choose("volt"));
    EXPECT_EQ(session.Selected(), Ids{"volt"});
    EXPECT_EQ(session.Round(), 2);
    for (const std::string& id : session.Offers()) EXPECT_NE(id, "volt");
}

} // namespace
} // namespace Pelloran::Core::Match
