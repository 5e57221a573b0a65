/*
 * Lets synchronous test bodies drive the asynchronous backend code and exchange player profiles
 * with a test game server. Await pumps the default main-thread queue until a task completes and
 * then takes its result, while GatewayTo builds a gateway over HTTP for a given base address. The
 * two profile helpers call the server's profile routes directly instead of going through that
 * gateway, so a test can prepare and inspect server state independently of the code it checks.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/online/remote_backend_gateway.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/async/main_thread.h"
#include "platform/async/task.h"
#include "tests/support/game_server.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Tests {

template <class T>
T Await(const Platform::Task<T>& task, double seconds = 15.0) {
    // Pumping on the calling thread lets work queued for the main thread run; merely blocking here
    // would stall a task that waits for such work.
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    return task.Get();
}

inline void Await(const Platform::Task<void>& task, double seconds = 15.0) {
    EXPECT_TRUE(Platform::MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, seconds));
    task.Get();
}

inline Core::Online::RemoteBackendGateway GatewayTo(const std::string& apiBase) {
    Core::Online::RemoteBackendConfiguration configuration;
    configuration.ApiBaseUrl = apiBase;
    return Core::Online::RemoteBackendGateway(configuration, std::make_shared<Core::Online::RemoteHttpTransport>());
}

// Puts a profile on the server as the player's next revision; answers that revision.
inline int64_t PutServerProfile(const Testing::GameServer& server, const std::string& token,
                                const Core::Profile::PlayerProfile& profile, int64_t expectedRevision) {
    // The profile passes through the game's own serializer and is parsed again, so it is embedded
    // as a JSON object and not as a quoted string. The request id follows the revision: expecting
    // revision 0 sends "seed-0".
    const nlohmann::json body = {
        {"RequestId", "seed-" + std::to_string(expectedRevision)},
        {"ExpectedRevision", expectedRevision},
        {"Profile", nlohmann::json::parse(Core::Profile::PlayerProfileJson::Serialize(profile, false))}};
    const auto reply = server.Call("PUT", "/profiles/" + profile.PlayerId, body.dump(), token);
    if (reply.Status != 200) throw std::runtime_error("Seeding the server profile failed: " + reply.Body);
    return reply.Json()["Revision"].get<int64_t>();
}

inline Core::Profile::PlayerProfile ServerProfile(const Testing::GameServer& server, const std::string& token,
                                                  const std::string& playerId, int64_t* revision = nullptr) {
    const auto reply = server.Call("GET", "/profiles/" + playerId, {}, token);
    const auto body = reply.Json();
    // A reply that carries no revision reports -1, which cannot be mistaken for a stored revision
    // such as 1.
    if (revision) *revision = body.value("Revision", int64_t{-1});
    auto parsed = Core::Profile::PlayerProfileJson::Parse(body["Profile"].dump());
    if (!parsed) throw std::runtime_error("No server profile: " + reply.Body);
    return *parsed;
}

using Testing::TempFolder;

} // namespace Pelloran::Tests
