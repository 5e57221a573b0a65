#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Pelloran::Server::Http {

// Header names compare without letter case, as HTTP has them.
struct Caseless {
    bool operator()(std::string_view a, std::string_view b) const;
};

struct HttpRequest {
    std::string Method;
    // The path without its query, as sent (still percent-encoded).
    std::string Path;
    std::string Query;
    std::map<std::string, std::string, Caseless> Headers;
    std::string Body;
    // The segments a route's "{}" matched, percent-decoded.
    std::vector<std::string> Params;
    // The client's IP address as the server accepted it; empty for a request made in process.
    std::string RemoteAddress;
    // Set by the server: a route that holds its answer (a long poll) answers at once when this
    // turns true, so a stopping server does not wait out every hold.
    const std::atomic<bool>* Stopping = nullptr;

    std::string_view Header(std::string_view name) const;
    bool ServerStopping() const { return Stopping && Stopping->load(); }
};

struct HttpReply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";

    static HttpReply Json(int status, const nlohmann::json& body);
    // The body every refusal has: {"Success": false, "ErrorCode": code, "Message": message}.
    static HttpReply Error(int status, std::string_view code, std::string_view message);
};

// A path segment percent-decoded; none when an escape is broken.
std::optional<std::string> PercentDecode(std::string_view segment);
// The decoded value of a query key ("+" reads as a space); none when absent or badly escaped.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key);

// Deeper than any record of the game nests.
inline constexpr size_t MaxJsonDepth = 64;

// Whether the arrays and objects of a JSON text nest at most maxDepth deep.
bool NestingWithin(std::string_view text, size_t maxDepth);

// The body as a JSON object; none when it is not JSON, not an object, nested past MaxJsonDepth, or
// holds a raw NUL byte.
std::optional<nlohmann::json> ParseJsonObject(std::string_view body);

// Taken by a route before it holds its answer (a long poll). Holds sleep on a worker, so only a few
// may run at once: past them a route answers at once, and no crowd of pollers can take every worker.
class HoldSlot final {
public:
    static constexpr int Limit = 8;
    HoldSlot();
    ~HoldSlot();
    HoldSlot(const HoldSlot&) = delete;
    HoldSlot& operator=(const HoldSlot&) = delete;
    // Whether this route may hold.
    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};

} // namespace Pelloran::Server::Http
