/*
 * Settles the local player's id and display name once, in the constructor, from a file that
 * matches the player or else from the default name, which is then written back.
 */
#include "core/accounts/local_authentication_service.h"

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Accounts {

namespace {
constexpr const char* DefaultDisplayName = "星核指揮官";
}

LocalAuthenticationService::LocalAuthenticationService(std::filesystem::path folder, std::string_view playerId)
    : path_(std::move(folder) / std::string(FileName)) {
    session_.PlayerId = Platform::Text::Trim(playerId);
    auto& files = Platform::Storage::PosixFileSystem::Instance();
    try {
        if (files.Exists(path_)) {
            // With exceptions off, bad JSON parses to a discarded value that fails is_object(); a
            // member of the wrong type still makes value() throw, which the catch below takes.
            const auto json = nlohmann::json::parse(files.ReadAllText(path_), nullptr, false);
            if (json.is_object() && json.value("PlayerId", std::string()) == session_.PlayerId) {
                const std::string name = Platform::Text::Trim(json.value("DisplayName", std::string()));
                // A blank stored name gives the default in memory only, as the return skips the
                // rewrite.
                session_.DisplayName = name.empty() ? DefaultDisplayName : name;
                return;
            }
        }
    } catch (const std::exception&) {
        // Read as missing and written again below.
    }
    session_.DisplayName = DefaultDisplayName;
    try {
        const nlohmann::json record = {{"PlayerId", session_.PlayerId}, {"DisplayName", session_.DisplayName}};
        Platform::Storage::AtomicFile::Replace(files, path_, record.dump(2));
    } catch (const Platform::Storage::StorageError& error) {
        Platform::Log::Warning(std::string("The local development identity could not be saved: ") + error.what());
    }
}

} // namespace Pelloran::Core::Accounts
