#pragma once

// Shared by the HTTP and WebSocket clients: TLS set-up, the loopback rule, error texts. Included by
// this folder's sources only.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include "platform/net/net_error.h"
#include "platform/net/net_url.h"
#include "platform/net/tls_options.h"

namespace Pelloran::Platform::NetDetail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// A client context that verifies the peer against the given authorities (or the system store), TLS
// 1.2 at least. None, with `error` set, when the authorities do not load.
std::shared_ptr<ssl::context> MakeTlsContext(const TlsOptions& options, std::string& error);

// A timeout kept between a millisecond and a day, so a zero, negative or huge one still arms a timer.
std::chrono::steady_clock::duration TimeoutOf(double seconds);

// Server name indication and the host-name check for one connection.
bool PrepareTlsStream(SSL* ssl, const std::string& host);

// Looks the host up, or, for an address literal, answers it at once (posted like a lookup) without
// the resolver's round trip through its own thread.
template <class Handler>
void ResolveHost(tcp::resolver& resolver, const NetUrl& url, Handler&& handler) {
    ErrorCode ec;
    const auto address = asio::ip::make_address(url.Host, ec);
    if (ec) return resolver.async_resolve(url.Host, std::to_string(url.Port), std::forward<Handler>(handler));
    const tcp::endpoint endpoint(address, url.Port);
    asio::post(resolver.get_executor(), [handler = std::forward<Handler>(handler), endpoint, url]() mutable {
        handler(ErrorCode{}, tcp::resolver::results_type::create(endpoint, url.Host, std::to_string(url.Port)));
    });
}

// The endpoints the client may use: every one for a secure scheme; only loopback ones otherwise.
tcp::resolver::results_type AllowedEndpoints(const tcp::resolver::results_type& resolved, bool secure);

NetError MakeError(NetErrorKind kind, const NetUrl& url, std::string_view what, const ErrorCode& error = {});
NetError MakeError(NetErrorKind kind, std::string message);

// The kind for a failure to connect, by the error's category.
NetErrorKind ConnectFailureKind(const ErrorCode& error);
// Whether a handshake error came from TLS (certificate, host name, protocol) rather than the socket.
bool IsTlsError(const ErrorCode& error);

// A header name or value that could split the request: CR, LF or NUL, or an empty name.
bool IsUnsafeHeader(std::string_view name, std::string_view value);

// The refusal of plain traffic to a remote host, with the rule in the text.
NetError InsecureError(const NetUrl& url);

} // namespace Pelloran::Platform::NetDetail
