/*
 * Runs HttpClient against small loopback servers built inside the tests and checks two sides of an
 * exchange: what reached the server, and the response or NetErrorKind that came back. Send starts
 * a request and pumps the main thread queue until its task completes, so a test can be written as
 * if the call blocked. Failures are read from the result's Error and are not expected as
 * exceptions. The TLS tests issue their certificates from an authority held by the fixture, and
 * the last two tests check URL parsing and loopback host names without a server.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/main_thread.h"
#include "platform/net/net_url.h"
#include "tests/support/loopback_server.h"
#include "tests/support/test_certificates.h"

using namespace Pelloran::Platform;
using Pelloran::Testing::LoopbackReply;
using Pelloran::Testing::LoopbackRequest;
using Pelloran::Testing::LoopbackServer;
using Pelloran::Testing::TestAuthority;

namespace {

// Leaves the method at HttpRequest's default, which the TLS tests rely on when they expect the
// body "GET /a ".
HttpRequest Get(std::string url) {
    HttpRequest request;
    request.Url = std::move(url);
    return request;
}

// The pump limit of 10.0 lies above the longest TimeoutSeconds set in these tests, 5, so a
// time-out inside the client can come back as a result before the pump gives up.
HttpResult Send(const HttpClient& client, HttpRequest request, CancellationToken cancellation = {}) {
    Task<HttpResult> task = client.SendAsync(std::move(request), cancellation);
    EXPECT_TRUE(MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 10.0));
    return task.Get();
}

// Joins method, target and body with single spaces, so a request without a body gives a trailing
// space: GET /a comes back as "GET /a ". The expected strings below depend on that.
LoopbackReply Echo(const LoopbackRequest& request) {
    return {200, request.Method + " " + request.Target + " " + request.Body};
}

} // namespace

TEST(HttpClient, SendsEachMethodWithItsBodyAndHeaders) {
    LoopbackServer server(Echo);
    HttpClient client;
    struct Case {
        HttpMethod method;
        std::string body;
        std::string expected;
    };
    // The GET and DELETE rows end in a space because their bodies are empty.
    const std::vector<Case> cases = {
        {HttpMethod::Get, "", "GET /things?page=2 "},
        {HttpMethod::Post, "{\"a\":1}", "POST /things?page=2 {\"a\":1}"},
        {HttpMethod::Put, "{}", "PUT /things?page=2 {}"},
        {HttpMethod::Delete, "", "DELETE /things?page=2 "},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.Method = c.method;
        // The query is part of the target, so the echoed text also proves that "?page=2" was sent.
        request.Url = server.Url("http", "/things?page=2");
        request.Body = c.body;
        request.Headers = {{"Accept", "application/json"}, {"X-Probe", "yes"}};
        const HttpResult result = Send(client, request);
        // Must be fatal, since the lines after it dereference the optional response.
        ASSERT_TRUE(result.Ok()) << result.Error.Message;
        EXPECT_EQ(result.Response->StatusCode, 200);
        EXPECT_EQ(result.Response->Body, c.expected);
        EXPECT_EQ(result.Response->Header("content-type"), "application/json");
    }
    // The exchanges ran one after another, so the recorded requests line up with the cases by
    // index.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), cases.size());
    // The header was sent as "X-Probe" and is looked up in lower case, so the lookup must not
    // depend on the case it was written in.
    EXPECT_EQ(requests[0].Header("x-probe"), "yes");
    EXPECT_EQ(requests[0].Header("accept"), "application/json");
    // requests[1] is the POST, whose body {"a":1} is 7 bytes long.
    EXPECT_EQ(requests[1].Header("content-length"), "7");
}

// An error status sets both halves of the result: the kind says HttpStatus, and the response still
// carries the body from which a caller can read the server's own error code.
TEST(HttpClient, AStatusOf400OrMoreKeepsTheResponse) {
    LoopbackServer server([](const LoopbackRequest&) { return LoopbackReply{409, "{\"ErrorCode\":\"stale\"}"}; });
    HttpClient client;
    const HttpResult result = Send(client, Get(server.Url("http", "/x")));
    EXPECT_EQ(result.Error.Kind, NetErrorKind::HttpStatus);
    ASSERT_TRUE(result.Response.has_value());
    EXPECT_EQ(result.Response->StatusCode, 409);
    EXPECT_EQ(result.Response->Body, "{\"ErrorCode\":\"stale\"}");
}

TEST(HttpClient, FailuresComeBackAsKinds) {
    // The reply is held back for 5.0, far beyond the 0.2 second time-out of the case that uses it.
    // The server after this one drops the connection in place of an answer.
    LoopbackServer slow([](const LoopbackRequest&) { return LoopbackReply{200, "late", "text/plain", 5.0}; });
    LoopbackServer dropping([](const LoopbackRequest&) { return LoopbackReply{200, "", "text/plain", 0, true}; });
    // The server lives only for the inner block. Once it is destroyed nothing listens on its port,
    // which gives an address where a connection is refused.
    uint16_t closedPort = 0;
    {
        LoopbackServer gone(Echo);
        closedPort = gone.Port();
    }
    HttpClient client;
    struct Case {
        const char* name;
        std::string url;
        double timeout;
        NetErrorKind expected;
    };
    const std::vector<Case> cases = {
        {"time-out", slow.Url("http", "/slow"), 0.2, NetErrorKind::Timeout},
        {"dropped", dropping.Url("http", "/drop"), 5, NetErrorKind::Protocol},
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/", 5, NetErrorKind::Refused},
        {"plain to a remote host", "http://example.invalid/x", 5, NetErrorKind::Insecure},
        {"plain to a public address", "http://93.184.216.34/x", 5, NetErrorKind::Insecure},
        {"not an address", "profiles/1", 5, NetErrorKind::InvalidRequest},
        {"a WebSocket address", "ws://127.0.0.1:1/", 5, NetErrorKind::InvalidRequest},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.Url = c.url;
        request.TimeoutSeconds = c.timeout;
        const HttpResult result = Send(client, request);
        EXPECT_EQ(result.Error.Kind, c.expected) << c.name << ": " << result.Error.Message;
        // Unlike an error status, none of these failures leaves a response behind.
        EXPECT_FALSE(result.Response.has_value()) << c.name;
    }
}

TEST(HttpClient, CancellingAbortsAnExchangeInFlight) {
    LoopbackServer slow([](const LoopbackRequest&) { return LoopbackReply{200, "late", "text/plain", 5.0}; });
    HttpClient client;
    CancellationSource cancel;
    Task<HttpResult> task = client.SendAsync(Get(slow.Url("http", "/slow")), cancel.Token());
    // Waiting until the server has counted the request makes sure the cancel meets an exchange
    // under way and not one that has yet to be sent.
    MainThreadQueue::Default().PumpUntil([&] { return slow.RequestCount() > 0; }, 5.0);
    cancel.Cancel();
    // The limit of 2.0 is shorter than the reply's delay of 5.0, so completion in time must come
    // from the cancel and not from the late answer.
    ASSERT_TRUE(MainThreadQueue::Default().PumpUntil([&] { return task.IsCompleted(); }, 2.0));
    EXPECT_EQ(task.Get().Error.Kind, NetErrorKind::Aborted);

    // A token cancelled before the call gives the same kind as one cancelled during the exchange.
    CancellationSource before;
    before.Cancel();
    EXPECT_EQ(Send(client, Get(slow.Url("http", "/slow")), before.Token()).Error.Kind, NetErrorKind::Aborted);
}

TEST(HttpClient, HeadersThatCouldSplitTheRequestAreRefused) {
    LoopbackServer server(Echo);
    HttpClient client;
    // The three cases are a value whose line break would start a second header line, a name with a
    // space in it, and an empty name.
    for (const HttpHeader& header : std::vector<HttpHeader>{{"X-A", "1\r\nX-Injected: 1"}, {"X A", "1"}, {"", "1"}}) {
        HttpRequest request = Get(server.Url("http", "/"));
        request.Headers = {header};
        EXPECT_EQ(Send(client, request).Error.Kind, NetErrorKind::InvalidRequest) << header.Name;
    }
    // A count of zero shows that the headers are checked before anything is sent.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(HttpClient, ErrorMessagesNeverHoldTheQueryOrHeaders) {
    // The delay of 0.5 lies between the two time-outs below: with 0.1 the request times out, with
    // 5.0 it receives the status 500. One server thus covers two different ways to build the
    // message.
    LoopbackServer slow([](const LoopbackRequest&) { return LoopbackReply{500, "", "text/plain", 0.5}; });
    HttpClient client;
    const std::string secret = "tok-3f9a1c";
    for (double timeout : {0.1, 5.0}) {
        HttpRequest request = Get(slow.Url("http", "/status?token=" + secret));
        request.Headers = {{"Authorization", "Bearer " + secret}};
        request.TimeoutSeconds = timeout;
        const HttpResult result = Send(client, request);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.Error.Message.find(secret), std::string::npos) << result.Error.Message;
        // The path must stay in the message, so that a failure can still be traced to its request
        // once the query is left out.
        EXPECT_NE(result.Error.Message.find("/status"), std::string::npos) << result.Error.Message;
    }
    // Covers a third message, for a plain request that is refused because its host is remote.
    HttpRequest remote = Get("http://example.invalid/a?token=" + secret);
    EXPECT_EQ(Send(client, remote).Error.Message.find(secret), std::string::npos);
}

// GoogleTest builds the fixture anew for each test, so an authority and the certificates it issued
// are not shared between tests.
class HttpClientTls : public ::testing::Test {
protected:
    TestAuthority authority;
};

TEST_F(HttpClientTls, VerifiesTheCertificateAndTheHostName) {
    auto good = authority.Issue({"DNS:localhost", "IP:127.0.0.1"});
    auto otherName = authority.Issue({"DNS:pelloran.test"});
    // This certificate lists the same names as the good one, so the issuer is the one thing that
    // can make it fail.
    TestAuthority stranger("Someone Else");
    auto untrusted = stranger.Issue({"DNS:localhost", "IP:127.0.0.1"});
    LoopbackServer goodServer(Echo, {}, LoopbackServer::Tls{good.CertificatePem, good.KeyPem});
    LoopbackServer wrongHost(Echo, {}, LoopbackServer::Tls{otherName.CertificatePem, otherName.KeyPem});
    LoopbackServer strangerServer(Echo, {}, LoopbackServer::Tls{untrusted.CertificatePem, untrusted.KeyPem});

    HttpClient client(TlsOptions{authority.CertificatePem()});
    struct Case {
        const char* name;
        std::string url;
        NetErrorKind expected;
    };
    // The third argument of Url picks the host to connect by; without it the address is used. The
    // good certificate lists both forms, the other one neither. The last row passes the plain http
    // check because the host is loopback, and then fails because the TLS port gives no HTTP
    // answer.
    const std::vector<Case> cases = {
        {"by name", goodServer.Url("https", "/a", "localhost"), NetErrorKind::None},
        {"by address", goodServer.Url("https", "/a"), NetErrorKind::None},
        {"a certificate for another name", wrongHost.Url("https", "/a", "localhost"), NetErrorKind::Tls},
        {"a certificate without the address", wrongHost.Url("https", "/a"), NetErrorKind::Tls},
        {"an authority not trusted", strangerServer.Url("https", "/a", "localhost"), NetErrorKind::Tls},
        {"plain http to a TLS port", goodServer.Url("http", "/a"), NetErrorKind::Protocol},
    };
    for (const auto& c : cases) {
        const HttpResult result = Send(client, Get(c.url));
        EXPECT_EQ(result.Error.Kind, c.expected) << c.name << ": " << result.Error.Message;
        if (c.expected == NetErrorKind::None) {
            EXPECT_EQ(result.Response->Body, "GET /a ");
        }
    }
    // The two requests are those by name and by address; the plain http attempt does not count as
    // a request.
    EXPECT_EQ(goodServer.RequestCount(), 2u);
    EXPECT_EQ(wrongHost.RequestCount(), 0u) << "nothing is sent to a server that failed verification";
}

// The certificate matches the host here, so the failure comes from the issuer: a client made
// without TlsOptions does not know this test's authority.
TEST_F(HttpClientTls, TheSystemStoreDoesNotTrustATestAuthority) {
    auto good = authority.Issue({"DNS:localhost", "IP:127.0.0.1"});
    LoopbackServer server(Echo, {}, LoopbackServer::Tls{good.CertificatePem, good.KeyPem});
    HttpClient client;
    EXPECT_EQ(Send(client, Get(server.Url("https", "/a", "localhost"))).Error.Kind, NetErrorKind::Tls);
    // Constructing the client with unusable text succeeds, and the error shows up with the
    // request.
    HttpClient broken(TlsOptions{"not a certificate"});
    EXPECT_EQ(Send(broken, Get(server.Url("https", "/a", "localhost"))).Error.Kind, NetErrorKind::Tls);
}

// The authorities load with the first secure request, so a list that does not load leaves the
// client's plain loopback traffic alone and fails each secure request with its reason.
TEST_F(HttpClientTls, AuthoritiesThatDoNotLoadFailOnlySecureRequests) {
    auto good = authority.Issue({"DNS:localhost", "IP:127.0.0.1"});
    LoopbackServer secure(Echo, {}, LoopbackServer::Tls{good.CertificatePem, good.KeyPem});
    LoopbackServer plain(Echo);
    HttpClient broken(TlsOptions{"not a certificate"});
    const HttpResult first = Send(broken, Get(plain.Url("http", "/a")));
    ASSERT_TRUE(first.Response.has_value()) << first.Error.Message;
    EXPECT_EQ(first.Response->StatusCode, 200);
    // The second attempt shows that a failed load goes on being reported and is not passed over
    // once it has been tried.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const HttpResult refused = Send(broken, Get(secure.Url("https", "/a", "localhost")));
        EXPECT_EQ(refused.Error.Kind, NetErrorKind::Tls);
        EXPECT_NE(refused.Error.Message.find("certificate authorities could not be loaded"), std::string::npos)
            << refused.Error.Message;
    }
    EXPECT_EQ(secure.RequestCount(), 0u);
    EXPECT_TRUE(Send(broken, Get(plain.Url("http", "/b"))).Response.has_value());
}

TEST(NetUrl, ParsesWhatTheClientsTake) {
    struct Case {
        std::string text;
        bool ok;
        std::string scheme, host;
        uint16_t port;
        std::string path, query;
    };
    // Accepted rows show the normal form: scheme and host in lower case, 443 when https or wss
    // names no port, "/" for an empty path, no brackets around an IPv6 host, no "?" on the query
    // and the fragment dropped. Rejected rows cover an unknown scheme, user info, ports that are
    // 0, above 65535 or not a number, an empty host, a space, and an open bracket.
    const std::vector<Case> cases = {
        {"http://127.0.0.1:5050", true, "http", "127.0.0.1", 5050, "/", ""},
        {"HTTPS://Api.Example.com/v1/x?a=1&b=2#frag", true, "https", "api.example.com", 443, "/v1/x", "a=1&b=2"},
        {"ws://[::1]:9/matches/7?token=t", true, "ws", "::1", 9, "/matches/7", "token=t"},
        {"wss://h", true, "wss", "h", 443, "/", ""},
        {"ftp://h/", false, "", "", 0, "", ""},
        {"http://user:pw@h/", false, "", "", 0, "", ""},
        {"http://h:0/", false, "", "", 0, "", ""},
        {"http://h:70000/", false, "", "", 0, "", ""},
        {"http://h:1a/", false, "", "", 0, "", ""},
        {"http:///x", false, "", "", 0, "", ""},
        {"http://h/a b", false, "", "", 0, "", ""},
        {"http://[::1/", false, "", "", 0, "", ""},
    };
    for (const auto& c : cases) {
        NetUrl url;
        std::string error;
        ASSERT_EQ(NetUrl::TryParse(c.text, url, error), c.ok) << c.text << " " << error;
        // The parsed parts are not checked after a failure, so the empty fields of those rows are
        // mere fillers.
        if (!c.ok) continue;
        EXPECT_EQ(url.Scheme, c.scheme);
        EXPECT_EQ(url.Host, c.host);
        EXPECT_EQ(url.Port, c.port);
        EXPECT_EQ(url.Path, c.path);
        EXPECT_EQ(url.Query, c.query);
    }
    NetUrl url;
    std::string error;
    ASSERT_TRUE(NetUrl::TryParse("https://h:8443/p?token=secret", url, error));
    // The redacted form keeps a port that was given and drops the whole query.
    EXPECT_EQ(url.Redacted(), "https://h:8443/p");
    EXPECT_FALSE(NetUrl::TryParse("gopher://h/?token=secret", url, error));
    // The parse error must not quote the query either, since it may end up in a log.
    EXPECT_EQ(error.find("secret"), std::string::npos);
}

// The whole 127.x.x.x range counts, in addition to ::1 and localhost in any letter case.
TEST(NetUrl, OnlyTheLoopbackHostCountsAsLoopback) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.8.9.1", "::1"})
        EXPECT_TRUE(IsLoopbackHostName(host)) << host;
    for (const char* host : {"localhost.example.com", "10.0.0.1", "0.0.0.0", "::", "example.com", "127.0.0.1.nip.io"})
        EXPECT_FALSE(IsLoopbackHostName(host)) << host;
}
