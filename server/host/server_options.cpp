/*
 * Turns the command line into a filled ServerOptions, a request for help or one error text. Parse
 * walks the arguments from left to right and returns at the first one it cannot take; the checks
 * that relate several switches run after the walk, so the order of switches does not matter to
 * them. Most numeric switches come from a table that pairs a setter with the text of its range, so
 * that the bounds applied and the bounds reported are the same. Paths are only stored here: no
 * file is opened and no key is read.
 */
#include "server/host/server_options.h"

#include <charconv>
#include <functional>
#include <map>
#include <string>

#include <boost/asio/ip/address.hpp>

namespace Pelloran::Server::Host {

namespace {

// The whole text has to be the number. from_chars skips no leading space and takes no plus sign,
// and the test of end refuses a tail, as in "30s". A value too large for T comes back as an error
// rather than wrapped, so "65536" fails for uint16_t before the range is looked at. out is written
// only on success.
template <class T>
bool ParseNumber(std::string_view text, T& out, T low, T high) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// One numeric switch: Set parses and stores the value and returns false when it is refused, and
// Range is the wording the error message uses.
struct Limit {
    std::function<bool(ServerOptions&, std::string_view)> Set;
    std::string Range;
};

// Captures the member pointer and both bounds by value, since the closure outlives this call. For
// "--io-threads" Range becomes "1 to 64", so the value 65 is answered with "--io-threads takes 1
// to 64". Callers name T explicitly, because plain literals such as 1 would otherwise be deduced
// as int and clash with the field's type.
template <class T>
Limit LimitOf(T ServerOptions::*field, T low, T high) {
    return {
        [=](ServerOptions& options, std::string_view text) { return ParseNumber<T>(text, options.*field, low, high); },
        std::to_string(low) + " to " + std::to_string(high)};
}

// A row here is all that Parse needs to take a further numeric switch: it asks this map both
// whether the name is known and how to store the value. The text of Usage is separate and has to
// be extended by hand. The keys view string literals, so they stay valid.
const std::map<std::string_view, Limit> Limits = {
    {"--max-connections", LimitOf<size_t>(&ServerOptions::MaxConnections, 1, 1000000)},
    {"--header-timeout", LimitOf<int64_t>(&ServerOptions::HeaderTimeoutSeconds, 1, 3600)},
    {"--read-timeout", LimitOf<int64_t>(&ServerOptions::ReadTimeoutSeconds, 1, 3600)},
    {"--idle-timeout", LimitOf<int64_t>(&ServerOptions::IdleTimeoutSeconds, 1, 86400)},
    {"--max-channel-message-bytes",
     LimitOf<size_t>(&ServerOptions::MaxChannelMessageBytes, 1024, size_t{16} * 1024 * 1024)},
    {"--io-threads", LimitOf<size_t>(&ServerOptions::IoThreads, 1, 64)},
    {"--workers", LimitOf<size_t>(&ServerOptions::Workers, 1, 1024)},
};

} // namespace

// The view is of a string literal and stays valid for the whole run. The defaults and ranges in it
// are typed out, not derived, so a change to a default in ServerOptions or to a bound in Parse has
// to be repeated here.
std::string_view ServerOptions::Usage() {
    return "Usage: pelloran-server [--address IP] [--port N] [--database FILE] [--max-body-bytes N]\n"
           "                       [--tls-certificate PEM --tls-key PEM] [--log-requests]\n"
           "                       [--password-iterations N]\n"
           "                       [--dev-tokens] [--dev-accounts] [--fault-injection] [--stepped-matches]\n"
           "                       [--content-folder DIR --content-signing-key PEM]\n"
           "                       [--billing-sandbox-key PEM]\n"
           "                       [--max-connections N] [--header-timeout S] [--read-timeout S]\n"
           "                       [--idle-timeout S] [--max-channel-message-bytes N] [--io-threads N]\n"
           "                       [--workers N]\n"
           "  --address IP          address to listen on (default 127.0.0.1)\n"
           "  --port N              port to listen on, 0 for any free one (default 5050)\n"
           "  --database FILE       the SQLite database file, created when missing (default pelloran-server.db)\n"
           "  --max-body-bytes N    largest request body taken (default 1048576)\n"
           "  --tls-certificate PEM serve HTTPS and WSS with this certificate chain (with --tls-key)\n"
           "  --tls-key PEM         the private key of the certificate\n"
           "  --password-iterations N PBKDF2 rounds of new password hashes, 10000 to 10000000 (default 600000)\n"
           "  --log-requests        one line per request: method, path and status\n"
           "  --dev-tokens          development: POST /dev/tokens grants an access token for a player id\n"
           "  --dev-accounts        development: codes go to POST /dev/mailbox; \"dev-\" identity tokens sign in\n"
           "  --fault-injection     tests: /dev/faults injects delays, statuses and dropped connections\n"
           "  --stepped-matches     tests: matches tick only when POST /dev/matches/step asks\n"
           "  --content-folder DIR  publish the content releases of DIR (one subfolder per version)\n"
           "  --content-signing-key PEM  the P-256 private key that signs their manifests\n"
           "  --billing-sandbox-key PEM  the P-256 public key of the sandbox store's purchase receipts\n"
           "  --max-connections N   open connections past N are closed at once (default 900)\n"
           "  --header-timeout S    seconds from a request's first byte to the end of its header (default 10)\n"
           "  --read-timeout S      seconds for a request's body and for its reply (default 30)\n"
           "  --idle-timeout S      seconds a connection may wait for its next request (default 60)\n"
           "  --max-channel-message-bytes N  largest match channel message taken (default 65536)\n"
           "  --io-threads N        threads that run the sockets (default 2)\n"
           "  --workers N           threads that run route handlers, and as many again for reads (default 32)\n"
           "The development switches are refused unless the address is a loopback one.\n";
}

// A result carries Help, Error or Options, and Options is set only on the last lines, so a caller
// never receives half-checked settings. A repeated switch overwrites the earlier value. Help ends
// the walk where it stands: "--help --port x" gives help, while "--port x --help" reports the
// port.
ServerOptions::Parsed ServerOptions::Parse(std::span<const std::string_view> arguments) {
    Parsed parsed;
    ServerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view name = arguments[i];
        // Moves i onto the value so that the loop does not read it as a switch. For "--port 8080"
        // at i = 0 it returns element 1 and leaves i at 1, and the loop goes on at 2. The next
        // argument is taken as it is, even when it begins with dashes.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= arguments.size()) return std::nullopt;
            return arguments[++i];
        };
        if (name == "--help" || name == "-h") {
            parsed.Help = true;
            return parsed;
        }
        if (name == "--dev-tokens") {
            options.DevTokens = true;
        } else if (name == "--dev-accounts") {
            options.DevAccounts = true;
        } else if (name == "--fault-injection") {
            options.FaultInjection = true;
        } else if (name == "--stepped-matches") {
            options.SteppedMatches = true;
        } else if (name == "--log-requests") {
            options.LogRequests = true;
        } else if (name == "--address" || name == "--port" || name == "--database" || name == "--max-body-bytes" ||
                   name == "--tls-certificate" || name == "--tls-key" || name == "--password-iterations" ||
                   name == "--content-folder" || name == "--content-signing-key" || name == "--billing-sandbox-key" ||
                   Limits.contains(name)) {
            // Read only once the name is known to want a value. An explicitly empty value is
            // refused like a missing one, which lets the pair checks below take an empty path to
            // mean that the switch was not given.
            const auto text = value();
            if (!text || text->empty()) {
                parsed.Error = std::string(name) + " needs a value";
                return parsed;
            }
            if (name == "--address") {
                options.Address = std::string(*text);
            } else if (name == "--database") {
                options.DatabasePath = std::string(*text);
            } else if (name == "--tls-certificate") {
                options.TlsCertificate = std::string(*text);
            } else if (name == "--tls-key") {
                options.TlsKey = std::string(*text);
            } else if (name == "--content-folder") {
                options.ContentFolder = std::string(*text);
            } else if (name == "--content-signing-key") {
                options.ContentSigningKey = std::string(*text);
            } else if (name == "--billing-sandbox-key") {
                options.BillingSandboxKey = std::string(*text);
            } else if (name == "--password-iterations") {
                if (!ParseNumber<int64_t>(*text, options.PasswordIterations, 10000, 10000000)) {
                    parsed.Error = "--password-iterations takes 10000 to 10000000";
                    return parsed;
                }
            } else if (const auto limit = Limits.find(name); limit != Limits.end()) {
                if (!limit->second.Set(options, *text)) {
                    parsed.Error = std::string(name) + " takes " + limit->second.Range;
                    return parsed;
                }
            } else if (name == "--port") {
                if (!ParseNumber<uint16_t>(*text, options.Port, 0, 65535)) {
                    parsed.Error = "--port takes 0 to 65535";
                    return parsed;
                }
            } else if (!ParseNumber<size_t>(*text, options.MaxBodyBytes, 1024, size_t{256} * 1024 * 1024)) {
                // Reached only for --max-body-bytes, the one name the outer condition admits that
                // no branch above has handled. Another name added to that condition needs its own
                // branch before this one, or its value would be stored as the body limit.
                parsed.Error = "--max-body-bytes takes 1024 to 268435456";
                return parsed;
            }
        } else {
            parsed.Error = "Unknown switch " + std::string(name);
            return parsed;
        }
    }
    // The two sides differ exactly when one of the pair was given without the other. This has to
    // wait for the end of the walk, because either switch may come first.
    if (options.TlsCertificate.empty() != options.TlsKey.empty()) {
        parsed.Error = "--tls-certificate and --tls-key go together";
        return parsed;
    }
    if (options.ContentFolder.empty() != options.ContentSigningKey.empty()) {
        parsed.Error = "--content-folder and --content-signing-key go together";
        return parsed;
    }
    // make_address reads literal IPv4 and IPv6 addresses and looks up no names, so "localhost" is
    // refused. The overload with an error code reports that without throwing.
    boost::system::error_code ec;
    const auto address = boost::asio::ip::make_address(options.Address, ec);
    if (ec) {
        parsed.Error = "--address is not an IP address: " + options.Address;
        return parsed;
    }
    // Either switch lets anyone who reaches the port act as any player.
    if ((options.DevTokens || options.DevAccounts || options.FaultInjection || options.SteppedMatches) &&
        !address.is_loopback()) {
        parsed.Error = "--dev-tokens, --dev-accounts, --fault-injection and --stepped-matches are only taken with a "
                       "loopback --address";
        return parsed;
    }
    parsed.Options = std::move(options);
    return parsed;
}

} // namespace Pelloran::Server::Host
