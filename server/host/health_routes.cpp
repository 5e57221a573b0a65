#include "server/host/health_routes.h"

#include <exception>
#include <string>

#include "platform/base/log.h"

namespace Pelloran::Server::Host {

void AddHealthRoutes(Http::Router& router, Store::Database& database, Platform::Time::UtcNow clock) {
    router.Add("GET", "/health", [&database, clock = std::move(clock)](Http::HttpRequest&) {
        try {
            auto lock = database.Lock();
            auto read = database.Prepare("SELECT version FROM schema_version");
            if (read.Step() && read.Int(0) == Store::Database::LatestSchemaVersion())
                return Http::HttpReply::Json(
                    200, {{"Ok", true}, {"ServerTimeUtc", Platform::Time::FormatRoundTrip(clock())}});
        } catch (const std::exception& error) {
            Platform::Log::Warning(std::string("Health check: the database failed: ") + error.what());
        }
        return Http::HttpReply::Json(503, {{"Ok", false}});
    });
}

} // namespace Pelloran::Server::Host
