/*
 * Stores each player's queue of unsettled match results as JSON on disk and loads it again. Read
 * and Write reach the file through the same hashed name, so they meet at one path. Nothing is
 * cached or merged in between: a caller that adds a result passes Write the whole queue, including
 * what it read before.
 */
#include "core/online/session/pending_results_store.h"

#include <cctype>
#include <utility>

#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "platform/base/time.h"
#include "platform/crypto/sha256.h"
#include "platform/storage/atomic_file.h"

namespace Pelloran::Core::Online {

namespace {

bool Blank(std::string_view text) {
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

// Only the address of files is kept, so the file system must outlive the store.
PendingResultsStore::PendingResultsStore(std::filesystem::path folder, Platform::Storage::IFileSystem& files)
    : folder_(std::move(folder)), files_(&files) {}

std::string PendingResultsStore::FileName(std::string_view playerId) {
    std::string hex;
    {
        Platform::Crypto::Sha256 hash;
        // The digest makes 64 hex digits whatever the id holds, so no character of an id can act
        // as a path separator.
        hash.Append(playerId);
        const Platform::Crypto::Sha256::Digest digest = hash.Finish();
        hex = Platform::Crypto::Sha256::ToLowerHex(digest);
    }
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "pending-results-" + hex + ".json";
}

std::string PendingResultsStore::Serialize(const PendingCommunityResults& queue) {
    // Bytes that are not valid UTF-8 become U+FFFD; the default handler would throw instead and
    // the queue would not be saved.
    return ToJson(queue).dump(-1, ' ', false, Platform::Json::json::error_handler_t::replace);
}

std::filesystem::path PendingResultsStore::PathOf(std::string_view playerId) const {
    return folder_ / FileName(playerId);
}

PendingCommunityResults PendingResultsStore::Read(std::string_view playerId) const {
    const std::filesystem::path path = PathOf(playerId);
    PendingCommunityResults queue;
    if (!files_->Exists(path)) return queue;
    const std::string text = files_->ReadAllText(path);
    if (Blank(text)) return queue;
    // With exceptions off, broken text gives a discarded value, which is neither null nor an
    // object and so is set aside below.
    const Platform::Json::json parsed = Platform::Json::json::parse(text, nullptr, false);
    if (parsed.is_null()) return queue;
    const auto results = parsed.is_object() ? parsed.find("Results") : parsed.end();
    // {} and {"Results":null} pass as a queue, while [1] and {"Results":5} do not.
    const bool readable = parsed.is_object() && (results == parsed.end() || results->is_array() || results->is_null());
    if (readable) {
        FromJson(parsed, queue);
        return queue;
    }
    // Kept as it was for support; the next write starts a new queue in its place.
    const std::string stamp = std::to_string(Platform::Time::ToUnixMilliseconds(Platform::Time::Now()));
    std::filesystem::path aside = path;
    aside += ".corrupt-" + stamp;
    // A name already taken in the same millisecond gets "-1", then "-2"; starting again from path
    // each round keeps the suffixes from piling up.
    for (int32_t n = 1; files_->Exists(aside); ++n) {
        aside = path;
        aside += ".corrupt-" + stamp + "-" + std::to_string(n);
    }
    files_->Rename(path, aside);
    Platform::Log::Warning("The pending match results file did not read as a queue; it was kept as " +
                           aside.filename().string() + " and a new queue was started.");
    return {};
}

void PendingResultsStore::Write(std::string_view playerId, const PendingCommunityResults& queue) const {
    Platform::Storage::AtomicFile::Replace(*files_, PathOf(playerId), Serialize(queue));
}

} // namespace Pelloran::Core::Online
