#pragma once

#include <cstdint>
#include <memory>

#include "server/host/server_options.h"

namespace Pelloran::Server::Host {

// The whole server: the database (migrated on opening), the routes of every feature and the HTTP
// listener. Opening throws when the database or the address cannot be had.
class ServerHost final {
public:
    explicit ServerHost(const ServerOptions& options);
    ~ServerHost();
    ServerHost(const ServerHost&) = delete;
    ServerHost& operator=(const ServerHost&) = delete;

    uint16_t Port() const;
    void Stop();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace Pelloran::Server::Host
