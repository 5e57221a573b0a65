/*
 * Runs WebSocketClient against the game server's echo endpoint, first for a plain round trip and
 * then with an injected fault that cuts a message short. The server's log is read at the end to
 * check that the token from the first connection's query was not written to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/async/main_thread.h"
#include "platform/net/websocket_client.h"
#include "tests/support/await_task.h"
#include "tests/support/game_server.h"

using namespace Pelloran::Platform;
using Pelloran::Testing::GameServer;

namespace {

using Pelloran::Testing::Await;

} // namespace

TEST(WebSocketClientAgainstTheGameServer, EchoesAndNeverDeliversAMessageTheServerCutInHalf) {
    GameServer server;
    const std::string secret = "query-token-81f2";
    {
        WebSocketClient client;
        ASSERT_TRUE(Await(client.ConnectAsync(server.WebSocketBase() + "/dev/echo?token=" + secret)).Ok());
        ASSERT_TRUE(Await(client.SendTextAsync("ready")).Ok());
        EXPECT_EQ(Await(client.ReceiveAsync()).Text, "ready");
    }
    // Set up after the first client is gone and limited to one use, so it strikes the second
    // connection.
    server.InjectFault({{"PathPrefix", "/dev/echo"}, {"Drop", true}, {"Times", 1}});
    WebSocketClient client;
    ASSERT_TRUE(Await(client.ConnectAsync(server.WebSocketBase() + "/dev/echo")).Ok());
    ASSERT_TRUE(Await(client.SendTextAsync("{\"Frame\":1,\"Commands\":[\"a frame long enough to cut\"]}")).Ok());
    const auto received = Await(client.ReceiveAsync());
    EXPECT_EQ(received.Error.Kind, NetErrorKind::Closed) << "a part message arrived: " << received.Text;
    EXPECT_TRUE(received.Text.empty());
    EXPECT_FALSE(client.IsOpen());
    EXPECT_EQ(server.Log().find(secret), std::string::npos);
}
