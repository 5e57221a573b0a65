#pragma once

#include <string>
#include <string_view>

namespace Pelloran::Platform {

// Why a network call failed. Messages name the scheme, host, port and path only: never a query
// string, a header or a body, so a token cannot reach a log through them.
enum class NetErrorKind {
    None = 0,
    InvalidRequest, // a malformed address or header, or a scheme the client does not speak
    Insecure,       // plain http or ws to a host that is not the loopback host
    Refused,        // the host could not be found or reached, or refused the connection
    Timeout,
    Tls,        // handshake failure: an untrusted certificate or a wrong host name among others
    Protocol,   // the peer answered something that is not HTTP or WebSocket
    HttpStatus, // a response came, with a status of 400 or more
    Aborted,    // the caller cancelled
    Closed      // the WebSocket connection ended
};

struct NetError {
    NetErrorKind Kind = NetErrorKind::None;
    std::string Message;

    bool Ok() const { return Kind == NetErrorKind::None; }
};

} // namespace Pelloran::Platform
