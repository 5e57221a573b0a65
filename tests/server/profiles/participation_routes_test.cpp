// The play-statistics choice over its routes on a database of its own: only the owner reads or
// changes it, a change must name the revision it was read at, and the parity of the revision is
// the choice.

#include "server/profiles/participation_routes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;

// Requests go straight to the router, so no server or socket runs. The test fixture is built anew
// for each test, so every player starts without a stored choice and the revisions written below
// count from 0.
class ParticipationRoutes : public ::testing::Test {
protected:
    void SetUp() override { Profiles::AddParticipationRoutes(router, participation, tokens); }

    // The caller owns the token and the owner stands in the path, so a test can name two different
    // players. An empty caller sends no Authorization header at all.
    std::pair<int, json> Call(const std::string& method, const std::string& caller, const std::string& owner,
                              const std::string& body = {}) {
        Http::HttpRequest request;
        request.Method = method;
        request.Path = "/profiles/" + owner + "/participation";
        request.Body = body;
        if (!caller.empty()) {
            if (!tokenOf.count(caller)) tokenOf[caller] = tokens.Grant(caller);
            request.Headers["Authorization"] = "Bearer " + tokenOf[caller];
        }
        const auto reply = router.Dispatch(request);
        // A body that is not JSON throws here and fails the test, so refusals must answer with
        // JSON too.
        return {reply.Status, json::parse(reply.Body)};
    }
    std::pair<int, json> Change(const std::string& player, const json& body) {
        return Call("PUT", player, player, body.dump());
    }
    // Compared as a whole object, so a missing or additional key in the reply fails the test as
    // well as a wrong value.
    static json Choice(int64_t revision, bool enabled) {
        return {{"Revision", revision}, {"Enabled", enabled}, {"Format", "port-choice-1"}};
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before the
    // database file, and the database must outlive the tokens and the store that were given it.
    Pelloran::Testing::TempFolder folder;
    Store::Database database{folder.Path() / "participation.db"};
    Auth::AccessTokens tokens{database};
    Profiles::ParticipationStore participation{database};
    Http::Router router;
    std::map<std::string, std::string> tokenOf;
};

TEST_F(ParticipationRoutes, StartsOffAndEachChangeFromTheCurrentRevisionTurnsIt) {
    EXPECT_EQ(Call("GET", "p1", "p1"), std::make_pair(200, Choice(0, false)));
    // Revision 0 is even and reads as off; this change makes it 1, odd and on, and the next one 2,
    // even and off again.
    EXPECT_EQ(Change("p1", {{"Revision", 0}, {"Enabled", true}}), std::make_pair(200, Choice(1, true)));
    EXPECT_EQ(Call("GET", "p1", "p1"), std::make_pair(200, Choice(1, true)));
    EXPECT_EQ(Change("p1", {{"Revision", 1}, {"Enabled", false}}), std::make_pair(200, Choice(2, false)));
    // Another player's choice is their own.
    EXPECT_EQ(Call("GET", "p2", "p2"), std::make_pair(200, Choice(0, false)));
}

TEST_F(ParticipationRoutes, AStaleOrRepeatedChangeWritesNothing) {
    ASSERT_EQ(Change("p1", {{"Revision", 0}, {"Enabled", true}}).first, 200);
    // Made from the reading before the last change: refused with the choice as it stands.
    EXPECT_EQ(Change("p1", {{"Revision", 0}, {"Enabled", true}}), std::make_pair(409, Choice(1, true)));
    // A revision ahead of the stored one is refused like one behind it: 5 is named while 1 is
    // stored.
    EXPECT_EQ(Change("p1", {{"Revision", 5}, {"Enabled", false}}), std::make_pair(409, Choice(1, true)));
    // Asking for the choice already made leaves the revision where it is.
    EXPECT_EQ(Change("p1", {{"Revision", 1}, {"Enabled", true}}), std::make_pair(200, Choice(1, true)));
    EXPECT_EQ(participation.Revision("p1"), 1);
}

TEST_F(ParticipationRoutes, OnlyTheOwnerReadsOrChangesIt) {
    for (const std::string method : {"GET", "PUT"}) {
        SCOPED_TRACE(method);
        // The body is a valid change from the current revision, so the caller is the one reason
        // left to refuse it.
        EXPECT_EQ(Call(method, "", "p1", R"({"Revision":0,"Enabled":true})").first, 401);
        EXPECT_EQ(Call(method, "p2", "p1", R"({"Revision":0,"Enabled":true})").first, 403);
    }
    EXPECT_EQ(participation.Revision("p1"), 0);
}

TEST_F(ParticipationRoutes, RefusesABodyOfAnotherShape) {
    // The last body holds the largest int64: a whole number, but one with no next revision to move
    // to, and it is answered 400 rather than 409.
    const char* bodies[] = {"not json",
                            "[]",
                            R"({"Enabled":true})",
                            R"({"Revision":0})",
                            R"({"Revision":-1,"Enabled":true})",
                            R"({"Revision":"0","Enabled":true})",
                            R"({"Revision":0,"Enabled":1})",
                            R"({"Revision":0.5,"Enabled":true})",
                            R"({"Revision":9223372036854775807,"Enabled":true})"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        EXPECT_EQ(Call("PUT", "p1", "p1", body).first, 400);
    }
    EXPECT_EQ(participation.Revision("p1"), 0);
}

} // namespace
