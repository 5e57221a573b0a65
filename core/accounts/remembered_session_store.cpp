/*
 * Keeps one player id and access token on disk as sealed text. Save turns the pair into JSON, then
 * Base64, has the crypto seal it and replaces the file; loading runs the same steps backwards and
 * deletes a file that fails one of them. Load, Save and ClearIfMatches take one lock shared by all
 * stores, and LoadLocked must run only with it held.
 */
#include "core/accounts/remembered_session_store.h"

#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/backend/game_identity.h"
#include "platform/base/base64.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/base/utf8_strict.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Accounts {

namespace {

// The static is built once, on first use, even when threads race to it. The mutex is not recursive
// and covers this process only.
std::mutex& StoreLock() {
    static std::mutex lock;
    return lock;
}

std::filesystem::path FolderOrDefault(std::filesystem::path folder) {
    return folder.empty() ? Backend::GameIdentity::PersistentDataPath() : std::move(folder);
}

std::string ToBase64(std::string_view text) {
    return Platform::Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

} // namespace

// Members are built in declaration order, folder_ first, because path_ and crypto_ both read it.
RememberedSessionStore::RememberedSessionStore(std::filesystem::path folder)
    : folder_(FolderOrDefault(std::move(folder))), path_(folder_ / std::string(FileName)), crypto_(folder_) {}

std::optional<RememberedSession> RememberedSessionStore::Load() {
    std::lock_guard lock(StoreLock());
    return LoadLocked();
}

std::optional<RememberedSession> RememberedSessionStore::LoadLocked() {
    auto& files = Platform::Storage::PosixFileSystem::Instance();
    std::string sealed;
    try {
        if (!files.Exists(path_)) return std::nullopt;
        sealed = files.ReadAllText(path_);
    } catch (const Platform::Storage::StorageError&) {
        sealed.clear();
    }
    std::optional<RememberedSession> session;
    if (const auto plain = crypto_.Decrypt(Platform::Text::Trim(sealed))) {
        std::vector<uint8_t> bytes;
        std::string error;
        if (Platform::Base64::TryDecode(*plain, bytes, error)) {
            const auto json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
            // Asking for a json default lets a missing or wrongly typed member fail is_string()
            // instead of throwing.
            if (json.is_object() && json.value("PlayerId", nlohmann::json()).is_string() &&
                json.value("AccessToken", nlohmann::json()).is_string()) {
                RememberedSession read{json["PlayerId"].get<std::string>(), json["AccessToken"].get<std::string>()};
                if (!Platform::Text::IsNullOrWhiteSpace(read.PlayerId) &&
                    !Platform::Text::IsNullOrWhiteSpace(read.AccessToken))
                    session = std::move(read);
            }
        }
    }
    // Failed reads, a missing key, an altered box and blank fields all end here; an absent file
    // has already returned, without a warning.
    if (!session) {
        Platform::Log::Warning("The remembered session could not be read back and was forgotten.");
        files.Remove(path_);
    }
    return session;
}

void RememberedSessionStore::Save(std::string_view playerId, std::string_view accessToken) {
    std::lock_guard lock(StoreLock());
    // The record is JSON, which holds only UTF-8 text: anything else is refused before a byte is written.
    if (!Platform::Utf8Strict::IsValid(playerId) || !Platform::Utf8Strict::IsValid(accessToken))
        throw Platform::Storage::StorageError("The session holds text that is not UTF-8.");
    const nlohmann::json record = {{"PlayerId", std::string(playerId)}, {"AccessToken", std::string(accessToken)}};
    // The crypto takes Base64 and not raw text, so the JSON is encoded first: "{}" would go in as
    // "e30=".
    const auto sealed = crypto_.Encrypt(ToBase64(record.dump()));
    if (!sealed) throw Platform::Storage::StorageError("The session cannot be protected on this device.");
    Platform::Storage::AtomicFile::Replace(Platform::Storage::PosixFileSystem::Instance(), path_, *sealed);
}

bool RememberedSessionStore::ClearIfMatches(std::string_view accessToken) {
    std::lock_guard lock(StoreLock());
    if (accessToken.empty()) return false;
    // LoadLocked and not Load, which would lock the same mutex twice. A different token in the
    // file does not match and stays.
    const auto held = LoadLocked();
    if (!held || held->AccessToken != accessToken) return false;
    return Platform::Storage::PosixFileSystem::Instance().Remove(path_);
}

} // namespace Pelloran::Core::Accounts
