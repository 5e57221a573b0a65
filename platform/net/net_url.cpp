/*
 * Splits an address into scheme, host, port, path and query, and puts the parts together again for
 * the Host header and for messages. TryParse works from left to right on views of the text: it
 * cuts off the scheme, drops the fragment, then separates the authority from the path. It writes
 * into the result as it goes, so after false the result may be half filled and just the error is
 * of use.
 */
#include "platform/net/net_url.h"

#include <algorithm>
#include <cctype>

#include <boost/asio/ip/address.hpp>

namespace Pelloran::Platform {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is unsigned because tolower is undefined for negative values other than EOF,
    // which bytes above 127 would be as a signed char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool HasControlOrSpace(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

} // namespace

std::string NetUrl::HostHeader() const {
    const bool ipv6 = Host.find(':') != std::string::npos;
    std::string host = ipv6 ? "[" + Host + "]" : Host;
    // A port that is the scheme's default is left out, so https on 443 gives the bare host and on
    // 8443 the host with ":8443".
    const bool defaultPort = (IsSecure() && Port == 443) || (!IsSecure() && Port == 80);
    return defaultPort ? host : host + ":" + std::to_string(Port);
}

std::string NetUrl::Redacted() const {
    const bool ipv6 = Host.find(':') != std::string::npos;
    return Scheme + "://" + (ipv6 ? "[" + Host + "]" : Host) + ":" + std::to_string(Port) + Path;
}

bool NetUrl::TryParse(std::string_view text, NetUrl& url, std::string& error) {
    url = {};
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) {
        error = "not an absolute address";
        return false;
    }
    url.Scheme = Lower(text.substr(0, schemeEnd));
    if (url.Scheme != "http" && url.Scheme != "https" && url.Scheme != "ws" && url.Scheme != "wss") {
        error = "unsupported scheme '" + url.Scheme + "'";
        return false;
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    const size_t authorityEnd = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view pathAndQuery = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
    if (authority.find('@') != std::string_view::npos) {
        error = "user information in an address is not allowed";
        return false;
    }
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            error = "unterminated IPv6 address";
            return false;
        }
        url.Host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                error = "malformed host";
                return false;
            }
            portText = after.substr(1);
        }
    } else {
        // IPv6 hosts need their brackets: without them this would cut the address at its last
        // colon.
        const size_t colon = authority.rfind(':');
        url.Host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (url.Host.empty() || HasControlOrSpace(url.Host)) {
        error = "missing or malformed host";
        return false;
    }
    if (portText.empty()) {
        url.Port = url.IsSecure() ? 443 : 80;
    } else {
        uint32_t port = 0;
        for (char c : portText) {
            // The limit is tested before each digit, so the number cannot overflow: 999999 stops
            // at its sixth digit, while 99999 leaves the loop and is refused below.
            if (c < '0' || c > '9' || port > 65535) {
                error = "malformed port";
                return false;
            }
            port = port * 10 + static_cast<uint32_t>(c - '0');
        }
        if (port == 0 || port > 65535) {
            error = "malformed port";
            return false;
        }
        url.Port = static_cast<uint16_t>(port);
    }
    if (HasControlOrSpace(pathAndQuery)) {
        error = "spaces or control characters in the address";
        return false;
    }
    const size_t question = pathAndQuery.find('?');
    url.Path = std::string(pathAndQuery.substr(0, question));
    if (question != std::string_view::npos) url.Query = std::string(pathAndQuery.substr(question + 1));
    // The request line needs a path, so an address whose query follows the host directly gets "/"
    // here.
    if (url.Path.empty()) url.Path = "/";
    return true;
}

bool IsLoopbackHostName(std::string_view host) {
    if (Lower(host) == "localhost") return true;
    // Just the text is judged and no name is looked up, so another name that resolves to loopback
    // gives false.
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(std::string(host), error);
    return !error && address.is_loopback();
}

} // namespace Pelloran::Platform
