#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/net/net_error.h"
#include "platform/net/tls_options.h"

namespace Pelloran::Platform {

enum class HttpMethod { Get = 0, Post = 1, Put = 2, Delete = 3 };

struct HttpHeader {
    std::string Name;
    std::string Value;
};

struct HttpRequest {
    HttpMethod Method = HttpMethod::Get;
    std::string Url;
    std::vector<HttpHeader> Headers;
    std::string Body; // bytes
    // The whole exchange, from looking up the host to the last byte of the response.
    double TimeoutSeconds = 30.0;
};

struct HttpResponse {
    int32_t StatusCode = 0;
    std::vector<HttpHeader> Headers;
    std::string Body;

    // The first header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
};

// A response whenever one came (also with a status of 400 or more, whose kind is HttpStatus).
struct HttpResult {
    NetError Error;
    std::optional<HttpResponse> Response;

    bool Ok() const { return Error.Ok(); }
};

// One request per connection, run on the network thread; the task completes on the main thread and
// never fails: every failure is a kind in the result. Plain http is refused unless the host is the
// loopback host.
class HttpClient {
public:
    explicit HttpClient(TlsOptions tls = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Cancelling aborts the exchange at once (kind Aborted).
    Task<HttpResult> SendAsync(HttpRequest request, CancellationToken cancellation = {}) const;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace Pelloran::Platform
