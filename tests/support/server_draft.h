#pragma once

// A draft practice the game server runs, played over a raw match channel and given up at a tick: its
// id, the tick it ended on and every frame message the channel received, once the server has recorded
// it in the player's history with its film. The caller's main-thread queue is pumped while it waits.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/match_enums.h"
#include "platform/net/websocket_client.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

namespace Pelloran::Testing {

struct SurrenderedDraft {
    std::string Id;
    int64_t LastTick = 0;
    std::vector<nlohmann::json> Frames;
};

inline SurrenderedDraft SurrenderDraft(const GameServer& server, const std::string& token, const std::string& playerId,
                                       const std::vector<std::string>& team, int64_t surrenderAt = 30) {
    using Json = nlohmann::json;
    SurrenderedDraft played;
    const Json ticket = server
                            .Call("POST", "/matchmaking/tickets",
                                  Json{{"Mode", "draft"},
                                       {"PvpRevision", "skyport-5"},
                                       {"Player", {{"DisplayName", "Ann"}, {"TeamUnitIds", team}}}}
                                      .dump(),
                                  token)
                            .Json();
    EXPECT_EQ(ticket["State"], "matched") << ticket.dump();
    played.Id = ticket.value("MatchId", "");
    Platform::WebSocketClient channel;
    const auto opened = Await(channel.ConnectAsync(
        server.WebSocketBase() + "/matches/" + played.Id + "?revision=skyport-5",
        {{"Authorization", "Bearer " + token}, {"X-Match-Token", ticket.value("MatchToken", "")}}));
    EXPECT_TRUE(opened.Ok());
    EXPECT_TRUE(Await(channel.SendTextAsync(R"({"Type":"ready","LastTick":0})")).Ok());
    constexpr auto Surrender = static_cast<int32_t>(Core::Records::MatchCommandType::Surrender);
    for (int i = 0; i < 400; ++i) {
        const auto received = Await(channel.ReceiveAsync());
        if (!received.Ok()) break;
        Json message = Json::parse(received.Text);
        if (message["Type"] != "frame") continue;
        played.LastTick = message["Tick"];
        const bool terminal = message.value("Terminal", false);
        played.Frames.push_back(std::move(message));
        if (played.LastTick == surrenderAt) {
            const Json surrender = {{"Type", "command"},
                                    {"Command", {{"Sequence", 1}, {"PlayerId", playerId}, {"Type", Surrender}}}};
            EXPECT_TRUE(Await(channel.SendTextAsync(surrender.dump())).Ok());
        }
        if (terminal) break;
    }
    channel.Close();
    for (int i = 0; i < 100; ++i) {
        if (server.Call("POST", "/matchmaking/finished/" + played.Id + "/ack", "{}", token).Status == 200) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return played;
}

} // namespace Pelloran::Testing
