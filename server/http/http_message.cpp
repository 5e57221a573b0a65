/*
 * Holds the parts of request handling that need no socket: header lookup, reply building, decoding
 * of paths and queries, JSON parsing behind depth and NUL checks, and the process-wide count of
 * held answers. Broken input is reported through an empty optional or false rather than an
 * exception.
 */
#include "server/http/http_message.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace Pelloran::Server::Http {

// The casts matter because tolower is undefined for negative char values.
bool Caseless::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

// An absent header and an empty one look alike. The view points into Headers, so it lasts only
// while that entry does.
std::string_view HttpRequest::Header(std::string_view name) const {
    const auto it = Headers.find(std::string(name));
    return it == Headers.end() ? std::string_view() : std::string_view(it->second);
}

HttpReply HttpReply::Json(int status, const nlohmann::json& body) {
    HttpReply reply;
    reply.Status = status;
    // Invalid UTF-8 that slipped into a value is replaced rather than failing the reply.
    reply.Body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply;
}

HttpReply HttpReply::Error(int status, std::string_view code, std::string_view message) {
    return Json(status, {{"Success", false}, {"ErrorCode", code}, {"Message", message}});
}

std::optional<std::string> PercentDecode(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        // Two characters must follow the "%": "%41" passes as 2 < 3, while "%4" fails as 2 >= 2.
        if (i + 2 >= segment.size()) return std::nullopt;
        const auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        const int high = hex(segment[i + 1]);
        const int low = hex(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The first pair with the key decides, and keys are compared undecoded. "+" is replaced before the
// escapes are decoded, so "a+b%2Bc" gives "a b+c" and an escaped plus survives. A key without "="
// has an empty value, not none.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        const size_t equals = pair.find('=');
        if (pair.substr(0, equals) == key) {
            std::string raw(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1));
            std::replace(raw.begin(), raw.end(), '+', ' ');
            return PercentDecode(raw);
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::nullopt;
}

// Counts brackets outside strings only and does not validate: mismatched pairs are left to the
// parser. The depth > 0 test keeps a stray closer from wrapping the unsigned count.
bool NestingWithin(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view body) {
    // Copying and writing a JSON value recurse once per level: a body nested deeply enough would
    // overflow the connection thread's stack and end the whole server.
    if (!NestingWithin(body, MaxJsonDepth)) return std::nullopt;
    // The parser stops at a NUL as at the end of input, which would let a tail past it through unseen.
    if (body.find('\0') != std::string_view::npos) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

namespace {
std::atomic<int> holds{0};
} // namespace

HoldSlot::HoldSlot() {
    // A failed exchange reloads now, and the loop ends when a place is taken or none is left.
    // After success now still has the old count, so 7 means held, while 8 means full.
    int now = holds.load();
    while (now < Limit && !holds.compare_exchange_weak(now, now + 1)) {}
    held_ = now < Limit;
}

HoldSlot::~HoldSlot() {
    if (held_) --holds;
}

} // namespace Pelloran::Server::Http
