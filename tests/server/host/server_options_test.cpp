/*
 * Checks how the server's command line is turned into options, without starting a server. Parse
 * gives back either a set of options or an error text, plus a flag for help, and the tests look at
 * these in turn. They cover the defaults, one line that sets many switches at once, a table of
 * lines that must be refused, and the rule that ties development switches to loopback addresses.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "server/host/server_options.h"

namespace {

using Pelloran::Server::Host::ServerOptions;

// Lets a test write its arguments as a braced list. The views are not copies of the text; here
// they point at string literals, which last for the whole run.
ServerOptions::Parsed Parse(std::vector<std::string_view> arguments) { return ServerOptions::Parse(arguments); }

TEST(ServerOptions, DefaultsToTheLoopbackAddressOnTheGamesPort) {
    const auto parsed = Parse({});
    // An ASSERT, because the lines after it read through Options, which is empty when parsing
    // fails.
    ASSERT_TRUE(parsed.Options);
    EXPECT_EQ(parsed.Options->Address, "127.0.0.1");
    EXPECT_EQ(parsed.Options->Port, 5050);
    // Development switches must be off unless asked for, since they bypass normal sign-in or let a
    // caller disturb the server.
    EXPECT_FALSE(parsed.Options->DevTokens);
    EXPECT_FALSE(parsed.Options->FaultInjection);
    EXPECT_FALSE(parsed.Options->DevAccounts);
    EXPECT_EQ(parsed.Options->PasswordIterations, 600000);
}

TEST(ServerOptions, ReadsEverySwitch) {
    // The values differ from the defaults checked above, so a switch that is read but not stored
    // shows up. Note that --log-requests takes no value: the next argument has to be read as a
    // switch of its own.
    const auto parsed = Parse({"--address",
                               "0.0.0.0",
                               "--port",
                               "0",
                               "--database",
                               "x.db",
                               "--max-body-bytes",
                               "4096",
                               "--tls-certificate",
                               "c.pem",
                               "--tls-key",
                               "k.pem",
                               "--log-requests",
                               "--password-iterations",
                               "20000",
                               "--content-folder",
                               "releases",
                               "--content-signing-key",
                               "content.pem",
                               "--billing-sandbox-key",
                               "sandbox-public.pem",
                               "--max-connections",
                               "50",
                               "--header-timeout",
                               "3",
                               "--read-timeout",
                               "4",
                               "--idle-timeout",
                               "5",
                               "--max-channel-message-bytes",
                               "2048",
                               "--io-threads",
                               "3",
                               "--workers",
                               "6"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_EQ(parsed.Options->Address, "0.0.0.0");
    // Port 0 is accepted here, while -1 and 65536 are refused below.
    EXPECT_EQ(parsed.Options->Port, 0);
    EXPECT_EQ(parsed.Options->DatabasePath, "x.db");
    EXPECT_EQ(parsed.Options->MaxBodyBytes, 4096u);
    EXPECT_EQ(parsed.Options->TlsCertificate, "c.pem");
    EXPECT_EQ(parsed.Options->TlsKey, "k.pem");
    EXPECT_TRUE(parsed.Options->LogRequests);
    EXPECT_EQ(parsed.Options->PasswordIterations, 20000);
    EXPECT_EQ(parsed.Options->ContentFolder, "releases");
    EXPECT_EQ(parsed.Options->ContentSigningKey, "content.pem");
    EXPECT_EQ(parsed.Options->BillingSandboxKey, "sandbox-public.pem");
    EXPECT_EQ(parsed.Options->MaxConnections, 50u);
    EXPECT_EQ(parsed.Options->HeaderTimeoutSeconds, 3);
    EXPECT_EQ(parsed.Options->ReadTimeoutSeconds, 4);
    EXPECT_EQ(parsed.Options->IdleTimeoutSeconds, 5);
    EXPECT_EQ(parsed.Options->MaxChannelMessageBytes, 2048u);
    EXPECT_EQ(parsed.Options->IoThreads, 3u);
    EXPECT_EQ(parsed.Options->Workers, 6u);
}

TEST(ServerOptions, RefusesWhatIsWrongOrUnsafe) {
    // Each row should fail for one reason. 65536 is one more than a 16-bit port can hold, a lone
    // --port lacks its value, and localhost is a name where a numeric address is needed. A
    // certificate without its key and a content folder without its signing key are refused because
    // each needs its partner. Other rows give numbers outside the accepted range or text that is
    // no number.
    const std::vector<std::vector<std::string_view>> refused = {
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port"},
        {"--address", "localhost"},
        {"--max-body-bytes", "10"},
        {"--tls-certificate", "c.pem"},
        {"--content-folder", "releases"},
        {"--frobnicate"},
        {"--password-iterations", "999"},
        {"--max-connections", "0"},
        {"--idle-timeout", "0"},
        {"--header-timeout", "3601"},
        {"--max-channel-message-bytes", "1023"},
        {"--io-threads", "65"},
        {"--workers", "x"},
        // Either development switch lets anyone who reaches the port act as any player.
        {"--address", "0.0.0.0", "--dev-tokens"},
        {"--address", "192.168.1.5", "--fault-injection"},
        {"--address", "10.0.0.2", "--dev-accounts"},
        {"--address", "10.0.0.3", "--stepped-matches"},
    };
    for (const auto& arguments : refused) {
        const auto parsed = Parse(arguments);
        // Names the first argument of the failing row, so each row must hold at least one.
        EXPECT_FALSE(parsed.Options) << arguments.front();
        // A refusal must also carry a reason, not just an empty result.
        EXPECT_FALSE(parsed.Error.empty());
    }
    for (const auto address : {"127.0.0.1", "127.5.0.1", "::1"})
        EXPECT_TRUE(Parse({"--address", address, "--dev-tokens", "--fault-injection"}).Options) << address;
    // No address is given, so the loopback default applies and the switch is allowed. The same
    // holds for --stepped-matches below; both are refused above with an outside address.
    const auto development = Parse({"--dev-accounts"});
    ASSERT_TRUE(development.Options);
    EXPECT_TRUE(development.Options->DevAccounts);
    const auto stepped = Parse({"--stepped-matches"});
    ASSERT_TRUE(stepped.Options);
    EXPECT_TRUE(stepped.Options->SteppedMatches);
}

TEST(ServerOptions, HelpAsksForTheUsage) {
    // Help is recognised even when it comes after another switch and its value.
    EXPECT_TRUE(Parse({"--port", "1", "--help"}).Help);
    EXPECT_NE(ServerOptions::Usage().find("--fault-injection"), std::string_view::npos);
}

} // namespace
