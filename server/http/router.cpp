/*
 * Matches request paths against route tables in the order the routes were added, and the first fit
 * wins. Patterns are split once, at registration; each lookup splits the request path the same way
 * and compares segment by segment. Dispatch runs a plain route's handler and turns some database
 * errors into replies, while a socket upgrade goes through FindSocket and then AdmitSocket.
 * Lookups read the tables without a lock, so routes must be added before requests are served.
 */
#include "server/http/router.h"

#include <optional>
#include <string>

#include "platform/base/log.h"
#include "server/store/database.h"

namespace Pelloran::Server::Http {

namespace {

// Copies the segments, since SplitPath's views would dangle once the caller's pattern string is
// gone.
std::vector<std::string> SplitOwned(std::string_view pattern) {
    std::vector<std::string> out;
    for (const auto part : SplitPath(pattern)) out.emplace_back(part);
    return out;
}

enum class Match { No, Yes, BadEscape };

Match MatchSegments(const std::vector<std::string>& pattern, const std::vector<std::string_view>& path,
                    std::vector<std::string>& params) {
    if (pattern.size() != path.size()) return Match::No;
    std::vector<std::string> found;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == "{}") {
            if (path[i].empty()) return Match::No;
            // Decoding comes after splitting, so "a%2Fb" stays one segment and reaches the handler
            // as "a/b". Literal segments are compared undecoded.
            auto decoded = PercentDecode(path[i]);
            if (!decoded) return Match::BadEscape;
            found.push_back(std::move(*decoded));
        } else if (pattern[i] != path[i]) {
            return Match::No;
        }
    }
    // Assigned only on a full match, so a failed attempt leaves the caller's params untouched.
    params = std::move(found);
    return Match::Yes;
}

} // namespace

// The views point into the caller's buffer, which must outlive them. The result is never empty: ""
// and "/" both give {""}, and "//a" gives {"", "a"}.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> out;
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            out.push_back(path.substr(start));
            return out;
        }
        out.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
}

void Router::Add(std::string method, std::string pattern, Handler handler) {
    routes_.push_back({std::move(method), SplitOwned(pattern), std::move(handler)});
}

void Router::AddSocket(std::string pattern, SocketHandler handler, SocketGate gate) {
    sockets_.push_back({SplitOwned(pattern), std::move(handler), std::move(gate)});
}

HttpReply Router::Dispatch(HttpRequest& request) const {
    const auto path = SplitPath(request.Path);
    bool pathKnown = false;
    for (const auto& route : routes_) {
        std::vector<std::string> params;
        const Match match = MatchSegments(route.Segments, path, params);
        if (match == Match::BadEscape) return HttpReply::Error(400, "invalid-path", "The path has a broken escape.");
        if (match == Match::No) continue;
        pathKnown = true;
        // The search goes on, as a later route may have the same path under this method; 405 is
        // certain only after the loop.
        if (route.Method != request.Method) continue;
        request.Params = std::move(params);
        try {
            return route.Call(request);
        } catch (const Store::DatabaseError& error) {
            // Busy, full or unreadable: the client may try again later; a broken statement is a fault.
            if (error.ErrorCode().empty()) throw;
            Platform::Log::Error(std::string("A route could not use the database: ") + error.what());
            return HttpReply::Error(503, error.ErrorCode(),
                                    "The server's database cannot take this request now; try again later.");
        }
    }
    if (pathKnown) return HttpReply::Error(405, "method-not-allowed", "The route does not take this method.");
    return HttpReply::Error(404, "route-not-found", "No route has this path.");
}

// A broken escape counts as no match here. The pointer refers into sockets_, so a later AddSocket
// may invalidate it.
const Router::SocketHandler* Router::FindSocket(HttpRequest& request) const {
    const auto path = SplitPath(request.Path);
    for (const auto& route : sockets_) {
        std::vector<std::string> params;
        if (MatchSegments(route.Segments, path, params) == Match::Yes) {
            request.Params = std::move(params);
            return &route.Call;
        }
    }
    return nullptr;
}

// None also comes back when no route matches, so only a prior FindSocket tells admission from an
// unknown path.
std::optional<HttpReply> Router::AdmitSocket(const HttpRequest& request) const {
    const auto path = SplitPath(request.Path);
    for (const auto& route : sockets_) {
        std::vector<std::string> params;
        if (MatchSegments(route.Segments, path, params) == Match::Yes)
            return route.Gate ? route.Gate(request) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace Pelloran::Server::Http
