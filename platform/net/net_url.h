#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Pelloran::Platform {

// An absolute http, https, ws or wss address.
struct NetUrl {
    std::string Scheme; // lower case
    std::string Host;   // without the brackets of an IPv6 literal
    uint16_t Port = 0;
    std::string Path;  // begins with '/'
    std::string Query; // without the '?', may be empty

    bool IsSecure() const { return Scheme == "https" || Scheme == "wss"; }
    // Path and query as sent on the request line.
    std::string Target() const { return Query.empty() ? Path : Path + "?" + Query; }
    // The value of the Host header.
    std::string HostHeader() const;
    // scheme://host:port/path: what error messages may show. Never the query.
    std::string Redacted() const;

    // False (with a message free of the address's query) when the text is not such an address.
    // User information ("user:pass@") is refused: credentials travel in headers.
    static bool TryParse(std::string_view text, NetUrl& url, std::string& error);
};

// Whether the host is the loopback host by itself: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHostName(std::string_view host);

} // namespace Pelloran::Platform
