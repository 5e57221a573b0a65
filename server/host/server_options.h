#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Pelloran::Server::Host {

// The switches of pelloran-server.
struct ServerOptions {
    std::string Address = "127.0.0.1";
    // 5050 is where the game's local-server mode looks; 0 takes an ephemeral port.
    uint16_t Port = 5050;
    std::filesystem::path DatabasePath = "pelloran-server.db";
    size_t MaxBodyBytes = 1024 * 1024;
    // Both or neither: serve HTTPS and WSS with this PEM certificate chain and key.
    std::filesystem::path TlsCertificate;
    std::filesystem::path TlsKey;
    // One line per request on standard error (method, path, status; never a query or a header).
    bool LogRequests = false;
    // Development and tests only: POST "/dev/tokens" grants a token for any player id.
    bool DevTokens = false;
    // The PBKDF2 rounds of new password hashes; tests take fewer to run quickly.
    int64_t PasswordIterations = 600000;
    // Development and tests only: registration codes go to the mailbox POST "/dev/mailbox" reads, and
    // identity tokens beginning with "dev-" sign in as development identities.
    bool DevAccounts = false;
    // Tests only: "/dev/faults" sets injected faults, "/dev/echo" is a WebSocket echo, "/dev/clock"
    // moves or sets the server's clock.
    bool FaultInjection = false;
    // Tests only: matches tick only when POST "/dev/matches/step" asks.
    bool SteppedMatches = false;
    // Both or neither: publish the content releases of this folder, signed with this PEM P-256 key.
    std::filesystem::path ContentFolder;
    std::filesystem::path ContentSigningKey;
    // The PEM public key of the sandbox store's receipts; without it purchases cannot be verified.
    std::filesystem::path BillingSandboxKey;
    // Connections past this many are accepted and closed at once; kept below the descriptor limit.
    size_t MaxConnections = 900;
    // Seconds: from a request's first byte to the end of its header; for its body and its reply; and
    // a keep-alive connection's wait for its next request.
    int64_t HeaderTimeoutSeconds = 10;
    int64_t ReadTimeoutSeconds = 30;
    int64_t IdleTimeoutSeconds = 60;
    // A larger match channel message closes that channel.
    size_t MaxChannelMessageBytes = 64 * 1024;
    // The socket threads, and the workers route handlers run on.
    size_t IoThreads = 2;
    size_t Workers = 32;

    struct Parsed;
    // The options of a command line (without the program name); Parsed::Error says what is wrong.
    static Parsed Parse(std::span<const std::string_view> arguments);
    static std::string_view Usage();
};

struct ServerOptions::Parsed {
    std::optional<ServerOptions> Options;
    bool Help = false;
    std::string Error;
};

} // namespace Pelloran::Server::Host
