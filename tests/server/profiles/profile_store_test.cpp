// Saves from many threads at once while a read stays open: each is answered, and each is on disk
// when the file is opened again.

#include "server/profiles/profile_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using namespace Pelloran::Server;

// Eight threads each save their own player five times, 40 saves in all, and the players' revision
// chains do not depend on one another.
TEST(ProfileStore, ConcurrentSavesBesideAnOpenReadAreAllAnsweredAndAllKeptAfterReopening) {
    constexpr int Players = 8;
    constexpr int SavesEach = 5;
    Pelloran::Testing::TempFolder folder;
    const auto file = folder.Path() / "server.db";
    // The text follows from player and revision alone, so it can be built again after reopening
    // and compared exactly.
    const auto Body = [](int player, int revision) {
        return "{\"Player\":" + std::to_string(player) + ",\"Revision\":" + std::to_string(revision) + "}";
    };
    {
        // This scope closes the first database before the file is opened again, so what is found
        // later cannot come from its memory.
        Store::Database database(file);
        Profiles::ProfileStore profiles(database);
        std::optional<Store::Session> reading;
        // Held in an optional so the read can be ended at a chosen point, before the scope closes.
        reading.emplace(database);
        {
            auto before = database.Prepare("SELECT COUNT(*) FROM profiles");
            ASSERT_TRUE(before.Step());
        }

        std::vector<std::future<bool>> saves;
        for (int player = 0; player < Players; ++player)
            saves.push_back(std::async(std::launch::async, [&profiles, &Body, player] {
                for (int revision = 1; revision <= SavesEach; ++revision) {
                    // Each save names the revision before it, starting from 0 for a player with
                    // nothing stored. One lost or reordered save would break the rest of that
                    // player's chain.
                    const auto outcome = profiles.Save("p" + std::to_string(player), "r" + std::to_string(revision),
                                                       revision - 1, Body(player, revision));
                    if (outcome.Result != Profiles::SaveOutcome::Kind::Saved || outcome.Revision != revision)
                        return false;
                }
                return true;
            }));
        // Bounded only so that a save stuck behind the read fails the test instead of hanging it.
        for (auto& save : saves) EXPECT_EQ(save.wait_for(std::chrono::seconds(30)), std::future_status::ready);
        // The waits above use EXPECT so that this line is reached even after a timeout. Futures
        // from std::async block in their destructor, and they are destroyed before the session, so
        // leaving early could hang on a save waiting for the read.
        reading.reset();
        for (auto& save : saves) EXPECT_TRUE(save.get());
    }
    Store::Database reopened(file);
    Profiles::ProfileStore profiles(reopened);
    for (int player = 0; player < Players; ++player) {
        const auto stored = profiles.Find("p" + std::to_string(player));
        ASSERT_TRUE(stored.has_value()) << player;
        EXPECT_EQ(stored->Revision, SavesEach);
        EXPECT_EQ(stored->ProfileJson, Body(player, SavesEach));
    }
}

} // namespace
