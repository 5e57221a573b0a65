// A database that cannot take writes, behind the routes in one process: a save answers 503 with the
// reason's own code, and health says that writes fail.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/profile/player_profile.h"
#include "server/auth/access_tokens.h"
#include "server/host/health_routes.h"
#include "server/profiles/profile_routes.h"
#include "server/profiles/profile_store.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;
using nlohmann::json;

// What a test needs of an answer: the status and the body already parsed as JSON.
struct Reply {
    int Status = 0;
    json Body;
};

// Puts the database, token store, profile store and router together in one process, without a
// socket, so that a test can reach the database file and break it under working routes.
class StorageFaults {
public:
    explicit StorageFaults(Store::Database::Options options)
        : database(folder.Path() / "server.db", options), tokens(database), profiles(database) {
        Profiles::AddProfileRoutes(router, profiles, tokens);
        // A clock that stands still: health rewrites its probe row once, then goes by the latest write.
        Host::AddHealthRoutes(router, database, [] { return Pelloran::Platform::Time::FromUnixSeconds(1797336000); });
        // Granted here, while writes still succeed, because tokens are kept in the same database
        // that the test goes on to break.
        token = tokens.Grant("p1");
    }

    Reply Call(const std::string& method, const std::string& path, const std::string& body = {}) {
        Http::HttpRequest request;
        request.Method = method;
        request.Path = path;
        request.Body = body;
        request.Headers["Authorization"] = "Bearer " + token;
        const auto reply = router.Dispatch(request);
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing.
        return {reply.Status, json::parse(reply.Body, nullptr, false)};
    }

    // Expects revision 0, which fits because no profile of p1 is stored; without the fault nothing
    // about the request itself would be refused.
    Reply Save(const std::string& requestId) {
        const json profile = ToJson(Pelloran::Core::Profile::PlayerProfile::CreateDefault({"flare", "frost"}, "p1"));
        return Call("PUT", "/profiles/p1",
                    json{{"RequestId", requestId}, {"ExpectedRevision", 0}, {"Profile", profile}}.dump());
    }

    // Declared first so that it exists before the database opens its file inside it, and is
    // destroyed last, after the database has closed.
    Pelloran::Testing::TempFolder folder;
    Store::Database database;
    Auth::AccessTokens tokens;
    Profiles::ProfileStore profiles;
    Http::Router router;
    std::string token;
};

// Fills the capped file's profile tables until not even a small row fits.
void Fill(StorageFaults& server) {
    // Counts on across both tables and all sizes, so no key repeats and an insert cannot fail for
    // a duplicate.
    int64_t row = 0;
    // Both tables are filled, because room left in the pages of one cannot be used by the other.
    for (const char* insert :
         {"INSERT INTO profile_saves VALUES ('q', ?1, 1, ?2)", "INSERT INTO profiles VALUES (?1, 1, ?2, 'now')"})
        for (const size_t size : {size_t{8000}, size_t{600}, size_t{40}}) {
            try {
                // Left only by an exception. The sizes shrink from 8000 to 600 to 40, so smaller
                // rows use up the gaps that larger ones no longer fit.
                for (;;) {
                    // One transaction per row, so the insert that fails loses only itself and the
                    // earlier rows keep the file full.
                    Store::Transaction transaction(server.database);
                    server.database.Prepare(insert)
                        .Bind(1, "q" + std::to_string(++row))
                        .Bind(2, std::string(size, 'x'))
                        .Run();
                    transaction.Commit();
                }
            } catch (const Store::DatabaseError& error) {
                ASSERT_EQ(error.ErrorCode(), "database-full") << error.what();
            }
        }
}

TEST(StorageFaults, ASaveTheDatabaseCannotTakeAnswers503WithItsReasonAndHealthSaysWritesFail) {
    // Shared by the first case's two lambdas: one opens this connection and the other closes it.
    sqlite3* other = nullptr;
    const struct {
        const char* name;
        Store::Database::Options options;
        std::function<void(StorageFaults&)> breakIt;
        std::function<void()> mendIt;
        const char* code;
    } cases[] = {
        {"another process holds the write lock",
         {std::chrono::milliseconds(20), 0},
         [&other](StorageFaults& server) {
             ASSERT_EQ(sqlite3_open((server.folder.Path() / "server.db").string().c_str(), &other), SQLITE_OK);
             // BEGIN IMMEDIATE takes the write lock at once, without changing any data, so the
             // server's writes are blocked while its reads go on.
             ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [&other] {
             sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         "database-busy"},
        {"the file is full", {std::chrono::milliseconds(5000), 1}, Fill, [] {}, "database-full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StorageFaults server(c.options);
        // Health is asked before the fault, so the 503 further down is a change and not how the
        // server started.
        const auto healthy = server.Call("GET", "/health");
        EXPECT_EQ(healthy.Status, 200);
        EXPECT_EQ(healthy.Body["WritesOk"], true);

        c.breakIt(server);
        // The save has to come before the next health call, which goes by the latest write while
        // the clock stands still.
        const auto save = server.Save("r1");
        EXPECT_EQ(save.Status, 503);
        EXPECT_EQ(save.Body["ErrorCode"], c.code);
        const auto health = server.Call("GET", "/health");
        EXPECT_EQ(health.Status, 503);
        EXPECT_EQ(health.Body["Ok"], false);
        EXPECT_EQ(health.Body["WritesOk"], false);
        // Reads go on meanwhile.
        EXPECT_EQ(server.Call("GET", "/profiles/p1").Status, 404);
        // Releases the second connection while the server and its folder still exist, since both
        // go away at the end of this round.
        c.mendIt();
    }
}

} // namespace
