/*
 * Answers the health check by reading the schema version and then testing whether the database
 * takes writes. The write test runs only after a good read and shares one probe between all
 * requests, which limits how often the check itself writes. A database exception is logged and
 * turned into a 503 reply.
 */
#include "server/host/health_routes.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/log.h"

namespace Pelloran::Server::Host {

namespace {

// Whether writes reach the disk: the latest write's outcome, and a rewrite of the probe row when
// nothing was written for a second of the server's clock.
class WriteProbe {
public:
    WriteProbe(Store::Database& database, Platform::Time::UtcNow clock)
        : database_(database), clock_(std::move(clock)) {}

    bool WritesOk() {
        // Held through the write, so simultaneous requests wait for one probe instead of each
        // starting their own.
        std::lock_guard guard(mutex_);
        const int64_t now = Platform::Time::ToUnixSeconds(clock_());
        // A clock set back also triggers a probe. Otherwise, after a probe at 500 and a move to
        // 100, none would run for 401 seconds.
        if (!probedAt_ || now < *probedAt_ || now - *probedAt_ >= 1) {
            // Noted before the attempt, so a failed write also uses up its second.
            probedAt_ = now;
            try {
                Store::Transaction transaction(database_);
                database_.Prepare("UPDATE health_probe SET written_unix = ?1 WHERE id = 1").Bind(1, now).Run();
                transaction.Commit();
            } catch (const std::exception& error) {
                Platform::Log::Warning(std::string("Health check: a write failed: ") + error.what());
                return false;
            }
        }
        return database_.LastWrite().Ok;
    }

private:
    Store::Database& database_;
    Platform::Time::UtcNow clock_;
    std::mutex mutex_;
    std::optional<int64_t> probedAt_;
};

} // namespace

void AddHealthRoutes(Http::Router& router, Store::Database& database, Platform::Time::UtcNow clock) {
    // The probe takes its copy of the clock before the next statement moves the original into the
    // handler.
    auto probe = std::make_shared<WriteProbe>(database, clock);
    router.Add("GET", "/health", [&database, clock = std::move(clock), probe](Http::HttpRequest&) {
        bool readsOk = false;
        try {
            // The lock ends with this block, before the probe opens its transaction.
            auto lock = database.Lock();
            auto read = database.Prepare("SELECT version FROM schema_version");
            // A missing row or a version other than the latest counts as a failed read.
            readsOk = read.Step() && read.Int(0) == Store::Database::LatestSchemaVersion();
        } catch (const std::exception& error) {
            Platform::Log::Warning(std::string("Health check: a read failed: ") + error.what());
        }
        // After a failed read no write is tried, and WritesOk is reported as false.
        const bool writesOk = readsOk && probe->WritesOk();
        if (readsOk && writesOk)
            return Http::HttpReply::Json(
                200, {{"Ok", true}, {"WritesOk", true}, {"ServerTimeUtc", Platform::Time::FormatRoundTrip(clock())}});
        return Http::HttpReply::Json(503, {{"Ok", false}, {"WritesOk", writesOk}});
    });
}

} // namespace Pelloran::Server::Host
