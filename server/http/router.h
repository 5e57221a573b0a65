#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/http/http_message.h"

namespace Pelloran::Server::Http {

class WebSocketChannel;

// What an open channel does with what comes in. Both run on the worker pool, one at a time per
// channel and in order; OnClose runs once, when the channel is gone for whatever reason.
struct ChannelCallbacks {
    // One text message, within the size and nesting limits.
    std::function<void(const std::string&)> OnMessage;
    std::function<void()> OnClose;
};

// Routes by method and path. A pattern is a path whose "{}" segments match any one non-empty
// segment ("/profiles/{}"); the matched segments reach the handler decoded in Params. Each feature
// adds its routes through one function of its own (AddProfileRoutes and the like).
class Router final {
public:
    using Handler = std::function<HttpReply(HttpRequest&)>;
    // Runs on the worker pool once the socket is open; the channel may be kept and written to from
    // any thread until it closes.
    using SocketHandler = std::function<ChannelCallbacks(const std::shared_ptr<WebSocketChannel>&, const HttpRequest&)>;
    // Decides on the upgrade request: none admits it, a reply refuses it before any socket opens.
    using SocketGate = std::function<std::optional<HttpReply>(const HttpRequest&)>;

    void Add(std::string method, std::string pattern, Handler handler);
    void AddSocket(std::string pattern, SocketHandler handler, SocketGate gate = {});

    // The route's answer; 404 "route-not-found" for a path no route has, 405 "method-not-allowed"
    // for a known path under another method, 400 "invalid-path" for a broken escape.
    HttpReply Dispatch(HttpRequest& request) const;
    // The socket handler of the path (its Params filled in), or none.
    const SocketHandler* FindSocket(HttpRequest& request) const;
    // The refusal of the socket route's gate for a request FindSocket matched; none admits it.
    std::optional<HttpReply> AdmitSocket(const HttpRequest& request) const;

private:
    struct Route {
        std::string Method;
        std::vector<std::string> Segments;
        Handler Call;
    };
    struct SocketRoute {
        std::vector<std::string> Segments;
        SocketHandler Call;
        SocketGate Gate;
    };
    std::vector<Route> routes_;
    std::vector<SocketRoute> sockets_;
};

// "/a/b/" is {"a", "b", ""}: a trailing slash is a segment of its own, so it does not match "/a/b".
std::vector<std::string_view> SplitPath(std::string_view path);

} // namespace Pelloran::Server::Http
