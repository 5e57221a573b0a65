#pragma once

#include <string>

namespace Pelloran::Platform {

// Which authorities a TLS connection trusts. The server's certificate chain and its host name are
// always verified; there is no switch to turn that off.
struct TlsOptions {
    // PEM text of the authorities to trust instead of the system store; empty: the system store.
    std::string AuthorityPem;
};

} // namespace Pelloran::Platform
