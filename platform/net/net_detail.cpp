#include "platform/net/net_detail.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/async/network_thread.h"

namespace Pelloran::Platform::NetDetail {

namespace {

void StopNetworkThread() { NetworkThread::Default().Stop(); }

// OpenSSL frees a thread's own state (its error queue, its random generators) when the thread ends,
// but only while the library is still up, and the library shuts down at exit in the reverse order of
// start-up. A context made after the network thread started would see the library shut down first and
// the handshakes' state of the network thread left behind, so the thread is stopped by a handler
// registered after both.
void StopNetworkThreadBeforeOpenSsl() {
    static const bool registered = [] {
        NetworkThread::Default();
        OPENSSL_init_ssl(0, nullptr);
        return std::atexit(StopNetworkThread) == 0;
    }();
    (void)registered;
}

} // namespace

std::chrono::steady_clock::duration TimeoutOf(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(std::clamp(seconds, 0.001, 86400.0)));
}

std::shared_ptr<ssl::context> MakeTlsContext(const TlsOptions& options, std::string& error) {
    StopNetworkThreadBeforeOpenSsl();
    auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
    context->set_verify_mode(ssl::verify_peer);
    ErrorCode ec;
    if (options.AuthorityPem.empty())
        context->set_default_verify_paths(ec);
    else
        context->add_certificate_authority(asio::buffer(options.AuthorityPem), ec);
    if (ec) {
        error = "the trusted certificate authorities could not be loaded: " + ec.message();
        return nullptr;
    }
    return context;
}

bool PrepareTlsStream(SSL* ssl, const std::string& host) {
    ErrorCode ec;
    asio::ip::make_address(host, ec);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (!ec) {
        // An address literal is checked against the certificate's IP entries; no name indication.
        return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    }
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
}

tcp::resolver::results_type AllowedEndpoints(const tcp::resolver::results_type& resolved, bool secure) {
    if (secure) return resolved;
    std::vector<tcp::endpoint> loopback;
    for (const auto& entry : resolved)
        if (entry.endpoint().address().is_loopback()) loopback.push_back(entry.endpoint());
    if (loopback.empty()) return {};
    const auto& first = *resolved.begin();
    return tcp::resolver::results_type::create(loopback.begin(), loopback.end(), first.host_name(),
                                               first.service_name());
}

NetError MakeError(NetErrorKind kind, const NetUrl& url, std::string_view what, const ErrorCode& error) {
    std::string message = std::string(what) + " (" + url.Redacted() + ")";
    if (error) message += ": " + error.message();
    return {kind, std::move(message)};
}

NetError MakeError(NetErrorKind kind, std::string message) { return {kind, std::move(message)}; }

NetErrorKind ConnectFailureKind(const ErrorCode& error) {
    if (error == asio::error::timed_out || error == beast::error::timeout) return NetErrorKind::Timeout;
    return NetErrorKind::Refused;
}

bool IsTlsError(const ErrorCode& error) {
    return error.category() == asio::error::get_ssl_category() || error.category() == ssl::error::get_stream_category();
}

bool IsUnsafeHeader(std::string_view name, std::string_view value) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return name.empty() ||
           std::any_of(name.begin(), name.end(), [&](char c) { return bad(c) || c == ':' || c == ' '; }) ||
           std::any_of(value.begin(), value.end(), bad);
}

NetError InsecureError(const NetUrl& url) {
    return MakeError(NetErrorKind::Insecure, url,
                     "plain " + url.Scheme + " is allowed only to the loopback host; use " +
                         (url.Scheme == "ws" ? std::string("wss") : std::string("https")));
}

} // namespace Pelloran::Platform::NetDetail
