/*
 * Maps each failure kind to a short fixed text through one switch, so a caller can print a kind
 * without building a string.
 */
#include "platform/net/net_error.h"

namespace Pelloran::Platform {

std::string_view NetErrorKindName(NetErrorKind kind) {
    switch (kind) {
    case NetErrorKind::None: return "none";
    case NetErrorKind::InvalidRequest: return "invalid-request";
    case NetErrorKind::Insecure: return "insecure";
    case NetErrorKind::Refused: return "refused";
    case NetErrorKind::Timeout: return "timeout";
    case NetErrorKind::Tls: return "tls";
    case NetErrorKind::Protocol: return "protocol";
    case NetErrorKind::HttpStatus: return "http-status";
    case NetErrorKind::Aborted: return "aborted";
    case NetErrorKind::Closed: return "closed";
    }
    // Reached when the value matches no enumerator, such as one cast from an integer.
    return "unknown";
}

} // namespace Pelloran::Platform
