// The wardrobe route over the server's own match records: sails, seals and the fund they open.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/online/harbor_wardrobe.h"
#include "core/records/match_enums.h"
#include "platform/base/json_fields.h"
#include "platform/base/time.h"
#include "server/matches/match_host.h"
#include "server/store/database.h"
#include "tests/support/game_server.h"

namespace {

using namespace Pelloran::Server;
using Pelloran::Core::Online::HarborWardrobe;
using Pelloran::Testing::GameServer;

// Builds a settled ranked versus match that p1 has won. Only the match id, the opponent and the
// end reason vary, so a difference in what the wardrobe counts comes from those alone. The
// opponent string serves as both player id and display name.
Matches::MatchSettlement Finished(const std::string& id, const std::string& opponent,
                                  Pelloran::Core::Records::MatchEndReason reason) {
    Matches::MatchSettlement settled;
    settled.MatchId = id;
    settled.Mode = "versus";
    settled.WinnerPlayerId = "p1";
    settled.PlayerIds = {"p1", opponent};
    settled.PlayerNames = {"Ann", opponent};
    settled.Ranked = true;
    settled.EndReason = static_cast<int32_t>(reason);
    settled.Descriptor = nlohmann::json::object();
    settled.Commands = nlohmann::json::array();
    return settled;
}

// Posts one wardrobe action for p1 and reads the reply into a fresh HarborWardrobe. The status
// check is an EXPECT, so a refused request is reported with its body and the reading still goes
// on.
HarborWardrobe Dress(const GameServer& server, const std::string& token, const nlohmann::json& request) {
    const auto reply = server.Call("POST", "/profiles/p1/wardrobe", request.dump(), token);
    EXPECT_EQ(reply.Status, 200) << reply.Body;
    HarborWardrobe wardrobe;
    Pelloran::Platform::Json::ReadValue(reply.Json(), wardrobe);
    return wardrobe;
}

} // namespace

TEST(HarborRoutes, PlayedOutMatchesAreTheSailsAndTheCupsWinsTheSeals) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("pelloran-harbor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "server.db";
    {
        using Reason = Pelloran::Core::Records::MatchEndReason;
        // The database and its records live only in this inner block, so they are closed before
        // the server opens the same path.
        Store::Database database(path);
        Matches::MatchRecords records(database);
        const int64_t now = Pelloran::Platform::Time::ToUnixSeconds(Pelloran::Platform::Time::Now());
        records.Record(Finished("m1", "p2", Reason::CoreIntegrityDepleted), now);
        // The one record that ends by RoundResult, and one seal is what the visit below expects.
        records.Record(Finished("m2", "p3", Reason::RoundResult), now);
        records.Record(Finished("m3", "p4", Reason::CoreIntegrityDepleted), now);
        // Won, but by the other side's surrender: no sail.
        records.Record(Finished("m4", "p5", Reason::Surrender), now);
    }
    GameServer::Options options;
    options.DatabasePath = path;
    {
        GameServer server(options);
        const std::string token = server.GrantToken("p1");

        const HarborWardrobe visit = Dress(server, token, {{"Action", "visit"}});
        // m1, m2 and m3 count, which gives 3; the surrendered m4 would make it 4.
        EXPECT_EQ(visit.Sails, 3);
        EXPECT_EQ(visit.Seals, 1);
        EXPECT_TRUE(visit.Owns(HarborWardrobe::Title, 1));
        EXPECT_FALSE(visit.Owns(HarborWardrobe::Title, 2));
        EXPECT_TRUE(visit.Owns(HarborWardrobe::Gate, 3));
        EXPECT_FALSE(visit.Owns(HarborWardrobe::Board, 3));

        struct Step {
            const char* name;
            int32_t slot, item;
            const char* status;
        };
        const Step claims[] = {
            {"free tier 0 after one sail", 0, 0, "applied"},
            {"free tier 1 after three", 0, 1, "applied"},
            {"free tier 2 needs six", 0, 2, "locked"},
            {"gold needs the lifetime card", 1, 0, "locked"},
            {"a tier taken already", 0, 0, "ok"},
        };
        // Each request carries the revision the reply before it returned. The two applied claims
        // bring it from 0 to 2, and the locked and repeated ones must not raise it.
        int64_t revision = 0;
        for (const Step& claim : claims) {
            const HarborWardrobe reply =
                Dress(server, token,
                      {{"Action", "claim"}, {"Slot", claim.slot}, {"Item", claim.item}, {"Revision", revision}});
            EXPECT_EQ(reply.Status, claim.status) << claim.name;
            revision = reply.Revision;
        }
        EXPECT_EQ(revision, 2);
        // Equipping sends revision 2, the value the loop has just been checked to end on.
        const HarborWardrobe worn =
            Dress(server, token, {{"Action", "equip"}, {"Slot", HarborWardrobe::Card}, {"Item", 1}, {"Revision", 2}});
        EXPECT_EQ(worn.Status, "applied");
        EXPECT_TRUE(worn.Owns(HarborWardrobe::Frame, 1));
        // The worn item is read back out of the packed code: the Card slot must hold item 1.
        EXPECT_EQ(HarborWardrobe::At(worn.VisibleCode(), HarborWardrobe::Card), 1);
    }
    // Runs after the server's block has ended, so the database file is no longer in use.
    std::filesystem::remove_all(folder);
}
