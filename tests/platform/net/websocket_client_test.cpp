/*
 * Drives WebSocketClient through connecting, sending, receiving and closing against a loopback
 * server. EchoSocket is the far end in most tests and picks its reaction by the text of the
 * message, so a test can ask for an echo, a cut message or a close by what it sends. Await runs a
 * task to its end; where a test holds a task back and awaits it later, the order of the operations
 * is what is being tested.
 */
#include "platform/net/websocket_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "tests/support/await_task.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"

using namespace Pelloran::Platform;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;
using Pelloran::Testing::LoopbackSocket;
using Pelloran::Testing::TestAuthority;

namespace {

using Pelloran::Testing::Await;

// Answers ordinary requests. A server given this handler and no socket handler refuses the upgrade
// with 404.
LoopbackReply NotFound(const LoopbackRequest&) { return {404, "{}"}; }

// Echoes each message; "cut" is answered with half a message and a dropped connection, "bye" with a
// normal close.
void EchoSocket(LoopbackSocket& socket, const LoopbackRequest&) {
    // Read returns nothing once no further message can come, which ends the loop and the handler
    // with it.
    while (auto message = socket.Read()) {
        if (*message == "cut") return socket.WriteHalfAndDrop("{\"Frame\":12345678901234567890}");
        if (*message == "bye") return socket.Close();
        if (!socket.Write("echo:" + *message)) return;
    }
}

} // namespace

TEST(WebSocketClient, SendsAndReceivesTextInOrder) {
    LoopbackServer server(NotFound, EchoSocket);
    WebSocketClient client;
    // The query and the header travel with the upgrade request and are checked on the server's
    // side below.
    const NetError opened =
        Await(client.ConnectAsync(server.Url("ws", "/matches/7?revision=skyport-5"), {{"Authorization", "Bearer t"}}));
    ASSERT_TRUE(opened.Ok()) << opened.Message;
    EXPECT_TRUE(client.IsOpen());
    // The three sends finish before the first receive, so replies may pile up and must still come
    // out in the order they were sent.
    for (const char* text : {"ready", "command-1", "command-2"}) EXPECT_TRUE(Await(client.SendTextAsync(text)).Ok());
    for (const char* text : {"echo:ready", "echo:command-1", "echo:command-2"}) {
        const auto received = Await(client.ReceiveAsync());
        ASSERT_TRUE(received.Ok()) << received.Error.Message;
        EXPECT_EQ(received.Text, text);
    }
    // The upgrade is the one request on record; messages sent over the socket do not add to it.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Target, "/matches/7?revision=skyport-5");
    EXPECT_EQ(requests[0].Header("authorization"), "Bearer t");
}

TEST(WebSocketClient, SendsMadeWhileConnectingGoOutOnceOpen) {
    LoopbackServer server(NotFound, EchoSocket);
    WebSocketClient client;
    Task<NetError> connect = client.ConnectAsync(server.Url("ws", "/s"));
    // Called before the connect task is awaited, so the client has to hold the text until the
    // connection is open.
    Task<NetError> send = client.SendTextAsync("early");
    EXPECT_TRUE(Await(connect).Ok());
    EXPECT_TRUE(Await(send).Ok());
    EXPECT_EQ(Await(client.ReceiveAsync()).Text, "echo:early");
}

TEST(WebSocketClient, AMessageCutOffByTheConnectionIsNeverDelivered) {
    LoopbackServer server(NotFound, EchoSocket);
    WebSocketClient client;
    ASSERT_TRUE(Await(client.ConnectAsync(server.Url("ws", "/s"))).Ok());
    // A complete message is sent ahead of the cut one, to show that the broken connection does not
    // swallow what arrived whole before it.
    Await(client.SendTextAsync("whole"));
    Await(client.SendTextAsync("cut"));
    EXPECT_EQ(Await(client.ReceiveAsync()).Text, "echo:whole");
    // The half that did arrive must not surface as text, neither here nor through TryReceive.
    const auto ended = Await(client.ReceiveAsync());
    EXPECT_EQ(ended.Error.Kind, NetErrorKind::Closed);
    EXPECT_TRUE(ended.Text.empty());
    EXPECT_FALSE(client.IsOpen());
    std::string text;
    EXPECT_FALSE(client.TryReceive(text));
    EXPECT_EQ(Await(client.SendTextAsync("late")).Kind, NetErrorKind::Closed);
    EXPECT_EQ(Await(client.ReceiveAsync()).Error.Kind, NetErrorKind::Closed) << "the end stays reported";
}

TEST(WebSocketClient, ANormalCloseEndsPendingReceives) {
    LoopbackServer server(NotFound, EchoSocket);
    WebSocketClient client;
    ASSERT_TRUE(Await(client.ConnectAsync(server.Url("ws", "/s"))).Ok());
    // Started before "bye" goes out, so this receive is already waiting when the server closes.
    Task<WebSocketReceiveResult> pending = client.ReceiveAsync();
    Await(client.SendTextAsync("bye"));
    EXPECT_EQ(Await(pending).Error.Kind, NetErrorKind::Closed);

    // The second half closes from the client's own side, which must also end a waiting receive and
    // not leave it hanging.
    WebSocketClient closing;
    ASSERT_TRUE(Await(closing.ConnectAsync(server.Url("ws", "/s"))).Ok());
    Task<WebSocketReceiveResult> waiting = closing.ReceiveAsync();
    closing.Close();
    EXPECT_EQ(Await(waiting).Error.Kind, NetErrorKind::Closed);
    EXPECT_FALSE(closing.IsOpen());
}

TEST(WebSocketClient, CancellingAReceiveKeepsTheConnectionAndTheNextMessage) {
    LoopbackServer server(NotFound, EchoSocket);
    WebSocketClient client;
    ASSERT_TRUE(Await(client.ConnectAsync(server.Url("ws", "/s"))).Ok());
    CancellationSource cancel;
    Task<WebSocketReceiveResult> given = client.ReceiveAsync(cancel.Token());
    // Nothing has been sent yet, so the receive is cancelled while it has no message to give.
    cancel.Cancel();
    EXPECT_EQ(Await(given).Error.Kind, NetErrorKind::Aborted);
    // The echo must go to the next receive; if the cancelled one still held its place, this
    // message would be lost.
    Await(client.SendTextAsync("after"));
    EXPECT_EQ(Await(client.ReceiveAsync()).Text, "echo:after");
    EXPECT_TRUE(client.IsOpen());
}

TEST(WebSocketClient, ConnectFailuresComeBackAsKinds) {
    LoopbackServer plainHttp(NotFound);
    // Answers 101 from the ordinary handler with no socket handler behind it, which the client
    // must report as Protocol.
    LoopbackServer garbage([](const LoopbackRequest&) { return LoopbackReply{101, "", "text/plain"}; });
    LoopbackServer silent([](const LoopbackRequest&) { return LoopbackReply{200, "", "text/plain", 5.0}; });
    struct Case {
        const char* name;
        std::string url;
        NetErrorKind expected;
    };
    const std::vector<Case> cases = {
        {"the upgrade refused", plainHttp.Url("ws", "/s?token=secret"), NetErrorKind::HttpStatus},
        {"not HTTP at all", garbage.Url("ws", "/s"), NetErrorKind::Protocol},
        {"no answer in time", silent.Url("ws", "/s"), NetErrorKind::Timeout},
        {"plain to a remote host", "ws://example.invalid/s?token=secret", NetErrorKind::Insecure},
        {"an http address", plainHttp.Url("http", "/s"), NetErrorKind::InvalidRequest},
    };
    // Each case needs its own client, because a client accepts one ConnectAsync in its life, even
    // if that one failed.
    for (const auto& c : cases) {
        WebSocketClient client;
        // The limit of 0.3 is well below the silent server's delay of 5.0.
        const NetError error = Await(client.ConnectAsync(c.url, {}, 0.3));
        EXPECT_EQ(error.Kind, c.expected) << c.name << ": " << error.Message;
        EXPECT_EQ(error.Message.find("secret"), std::string::npos) << error.Message;
        EXPECT_FALSE(client.IsOpen());
    }
    WebSocketClient once;
    ASSERT_FALSE(Await(once.ConnectAsync(plainHttp.Url("ws", "/s"))).Ok());
    // The server would answer 404 again, so InvalidRequest in place of HttpStatus shows that the
    // second call is turned down by the client itself.
    EXPECT_EQ(Await(once.ConnectAsync(plainHttp.Url("ws", "/s"))).Kind, NetErrorKind::InvalidRequest)
        << "one connection per client";
}

TEST(WebSocketClient, TlsVerifiesTheHostName) {
    TestAuthority authority;
    auto good = authority.Issue({"DNS:localhost"});
    LoopbackServer server(NotFound, EchoSocket, LoopbackServer::Tls{good.CertificatePem, good.KeyPem});
    WebSocketClient trusted(TlsOptions{authority.CertificatePem()});
    ASSERT_TRUE(Await(trusted.ConnectAsync(server.Url("wss", "/s", "localhost"))).Ok());
    Await(trusted.SendTextAsync("secure"));
    EXPECT_EQ(Await(trusted.ReceiveAsync()).Text, "echo:secure");

    WebSocketClient wrongName(TlsOptions{authority.CertificatePem()});
    EXPECT_EQ(Await(wrongName.ConnectAsync(server.Url("wss", "/s", "127.0.0.1"))).Kind, NetErrorKind::Tls);
}
