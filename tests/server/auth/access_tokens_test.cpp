// The server's bearer tokens on a real database: a sign-in replaces the player's other signed-in
// sessions (never a development grant), a rotation retires the old token, a revoke ends it, only a
// hash is stored, and a request is owned only by the bearer of an active token of that player.
#include "server/auth/access_tokens.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace Pelloran::Server::Auth {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own folder,
// database and token store, and "p1" in one test has no sessions left over from another.
class AccessTokensTest : public ::testing::Test {
protected:
    // An empty argument leaves the header out altogether instead of sending a blank one, which is
    // what the "no header" case below needs.
    Http::HttpRequest Bearing(const std::string& authorization) {
        Http::HttpRequest request;
        request.Method = "GET";
        request.Path = "/profiles/p1";
        if (!authorization.empty()) request.Headers["Authorization"] = authorization;
        return request;
    }

    // The order of these three matters: the database path comes from the folder and the token
    // store is built on the database. Destruction runs in reverse, so the database is closed
    // before its folder goes.
    Testing::TempFolder folder;
    Store::Database database{folder.Path() / "server.db"};
    AccessTokens tokens{database};
};

TEST_F(AccessTokensTest, ASignInReplacesTheOtherSignedInSessionsButNotADevelopmentGrant) {
    const std::string granted = tokens.Grant("p1");
    const std::string first = tokens.SignIn("p1", "game-account");
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(tokens.PlayerFor(first), "p1");
    const std::string second = tokens.SignIn("p1", "google");
    EXPECT_EQ(tokens.PlayerFor(second), "p1");
    EXPECT_EQ(tokens.PlayerFor(first), std::nullopt);
    // A replaced token keeps its record, so Find still returns it with its state while PlayerFor
    // answers nothing. The assert stops the test before an empty result is dereferenced.
    ASSERT_TRUE(tokens.Find(first));
    EXPECT_EQ(tokens.Find(first)->Status, AccessTokens::State::Replaced);
    EXPECT_EQ(tokens.Find(second)->Provider, "google");
    EXPECT_EQ(tokens.PlayerFor(granted), "p1") << "a development grant is no sign-in";
    // Another player's sessions are left alone.
    const std::string other = tokens.SignIn("p2", "game-account");
    EXPECT_EQ(tokens.PlayerFor(second), "p1");
    EXPECT_EQ(tokens.PlayerFor(other), "p2");
    EXPECT_EQ(tokens.Find("not-a-token"), std::nullopt);
}

TEST_F(AccessTokensTest, ARotationRetiresTheOldTokenAndARevokeEndsTheSession) {
    const std::string first = tokens.SignIn("p1", "game-account");
    // With false the rotation retires just the token it is given; the second half of the test
    // passes true.
    const auto next = tokens.Rotate(first, false);
    ASSERT_TRUE(next);
    EXPECT_NE(*next, first);
    EXPECT_EQ(tokens.PlayerFor(*next), "p1");
    EXPECT_EQ(tokens.Find(first)->Status, AccessTokens::State::Rotated);
    EXPECT_EQ(tokens.Rotate(first, false), std::nullopt) << "a retired token rotates no more";
    // Revoke reports whether it ended an active token, so repeating it returns false and leaves
    // the state at Revoked.
    EXPECT_TRUE(tokens.Revoke(*next));
    EXPECT_FALSE(tokens.Revoke(*next));
    EXPECT_EQ(tokens.Find(*next)->Status, AccessTokens::State::Revoked);
    EXPECT_EQ(tokens.PlayerFor(*next), std::nullopt);

    // A rotation that replaces the others ends the player's other sign-ins.
    const std::string phone = tokens.SignIn("p1", "game-account");
    const std::string tablet = tokens.Grant("p1");
    const std::string kept = tokens.SignIn("p3", "game-account");
    // The rotated token is itself a grant, yet passing true still ends the phone's sign-in. The p3
    // session shows that the sweep stays within one player.
    const auto rotated = tokens.Rotate(tablet, true);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(tokens.PlayerFor(phone), std::nullopt);
    EXPECT_EQ(tokens.PlayerFor(kept), "p3");
}

TEST_F(AccessTokensTest, TheDatabaseKeepsOnlyTheTokensHash) {
    const std::string token = tokens.SignIn("p1", "game-account");
    // The lock is taken before the statement is prepared and is held to the end of the test, so
    // the rows are read directly and no call to the token store follows.
    auto lock = database.Lock();
    auto rows = database.Prepare("SELECT token_sha256, player_id, granted_utc, state, provider FROM access_tokens");
    int found = 0;
    while (rows.Step()) {
        ++found;
        EXPECT_EQ(rows.Text(0).size(), 64u) << "a SHA-256 in hex";
        // A token is also 64 characters long, so the length check alone could not tell a stored
        // hash from the token itself.
        EXPECT_NE(rows.Text(0), token);
        // Searching inside each selected column also catches a token embedded in a longer text,
        // which a plain comparison would miss.
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(rows.Text(column).find(token), std::string::npos) << "column " << column;
    }
    // Without this count an empty table would pass, because the checks in the loop would not have
    // run.
    EXPECT_EQ(found, 1);
}

TEST_F(AccessTokensTest, ARequestIsOwnedOnlyByTheBearerOfAnActiveTokenOfThatPlayer) {
    const std::string token = tokens.SignIn("p1", "game-account");
    const std::string stranger = tokens.SignIn("p2", "game-account");
    const struct {
        const char* Name;
        std::string Authorization;
        int Status; // 0: owned
        const char* Code;
    } cases[] = {
        {"the owner", "Bearer " + token, 0, ""},
        {"the scheme in any case", "bEARER " + token, 0, ""},
        {"no header", "", 401, "not-authenticated"},
        {"another scheme", "Basic " + token, 401, "not-authenticated"},
        {"a blank token", "Bearer   ", 401, "not-authenticated"},
        {"a token never granted", "Bearer " + std::string(64, 'a'), 401, "not-authenticated"},
        {"another player's token", "Bearer " + stranger, 403, "forbidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The refusal is 401 when the header yields no active token and 403 when it yields one of
        // another player. The stranger's token belongs to p2, so asking for p1 gives 403.
        const auto refusal = tokens.RefuseUnlessOwner(Bearing(c.Authorization), "p1");
        if (c.Status == 0) {
            EXPECT_EQ(refusal, std::nullopt);
            EXPECT_EQ(tokens.PlayerOf(Bearing(c.Authorization)), "p1");
            continue;
        }
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->Status, c.Status);
        EXPECT_EQ(refusal->ErrorCode, c.Code);
    }
    // The same header was accepted in the loop above, so the 401 here comes from the revoke alone.
    EXPECT_TRUE(tokens.Revoke(token));
    EXPECT_EQ(tokens.RefuseUnlessOwner(Bearing("Bearer " + token), "p1")->Status, 401) << "a revoked token";
}

} // namespace
} // namespace Pelloran::Server::Auth
