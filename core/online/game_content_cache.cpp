/*
 * Stores content releases on disk by digest and switches between them through one small pointer
 * file. KeepDownload puts checked files in the workshop folder; Install moves them to the releases
 * folder, writes the manifest and then the pointer, and Evict clears what neither kept release
 * names. ReadFile looks in both folders and hashes what it finds on each read, so a spoilt file
 * counts as missing. Storage errors while writing reach the caller as exceptions, while failed
 * reads come back as empty results.
 */
#include "core/online/game_content_cache.h"

#include <set>

#include "platform/base/json_fields.h"
#include "platform/base/log.h"
#include "platform/crypto/sha256.h"
#include "platform/storage/atomic_file.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;
namespace fs = std::filesystem;
using Platform::Storage::AtomicFile;

namespace {

constexpr std::string_view PointerFile = "current.json";
constexpr std::string_view PartSuffix = ".part";

std::string ManifestName(int64_t version) { return std::to_string(version) + ".json"; }

} // namespace

GameContentCache::GameContentCache(fs::path root, Platform::Storage::IFileSystem& files)
    : root_(std::move(root)), files_(&files) {}

fs::path GameContentCache::Workshop() const { return root_ / WorkshopFolder; }
fs::path GameContentCache::Releases() const { return root_ / ReleasesFolder; }

GameContentCache::Pointer GameContentCache::ReadPointer() {
    Pointer pointer;
    const fs::path path = Releases() / PointerFile;
    try {
        if (!files_->Exists(path)) return pointer;
        // Parsing without exceptions yields a value that is not an object for broken JSON, which
        // the next test turns into an empty pointer.
        const Json::json j = Json::json::parse(files_->ReadAllText(path), nullptr, false);
        if (!j.is_object() || !Json::Read(j, "Current", pointer.Current) ||
            !Json::Read(j, "Previous", pointer.Previous) || !Json::Read(j, "ContentHash", pointer.ContentHash) ||
            pointer.Current < 0 || pointer.Previous < 0)
            return {};
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("The content cache's pointer does not read: ") + error.what());
        return {};
    }
    return pointer;
}

std::optional<std::string> GameContentCache::ManifestText(int64_t version) {
    const fs::path path = Releases() / ManifestName(version);
    try {
        // Versions start at 1; 0 stands for no release in the pointer.
        if (version > 0 && files_->Exists(path)) return files_->ReadAllText(path);
    } catch (const std::exception&) {}
    return std::nullopt;
}

// Tries the installed files first, then the downloads. A copy whose hash differs is deleted and
// the search goes on, so a good copy in the other folder is still found.
std::optional<std::string> GameContentCache::ReadFile(std::string_view sha256) {
    if (!IsLowerHexSha256(sha256)) return std::nullopt;
    for (const fs::path& path : {Releases() / "files" / std::string(sha256), Workshop() / std::string(sha256)}) {
        try {
            if (!files_->Exists(path)) continue;
            std::string content = files_->ReadAllText(path);
            if (Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(content)) == sha256) return content;
            Platform::Log::Warning("A cached content file no longer matches its digest; it is fetched again.");
            files_->Remove(path);
        } catch (const std::exception&) {}
    }
    return std::nullopt;
}

// Reads and hashes the whole file, so a true answer covers the content and not just the name.
bool GameContentCache::HasFile(std::string_view sha256) { return ReadFile(sha256).has_value(); }

void GameContentCache::RemovePartialDownloads() {
    for (const std::string& name : files_->ListFolder(Workshop())) {
        if (name.size() > PartSuffix.size() && name.ends_with(PartSuffix)) files_->Remove(Workshop() / name);
    }
}

// Both length and digest are checked before anything is written, so a wrong body leaves no trace
// on disk.
bool GameContentCache::KeepDownload(const GameContentFile& file, std::string_view content) {
    if (!IsLowerHexSha256(file.Sha256) || static_cast<int64_t>(content.size()) != file.ByteLength ||
        Platform::Crypto::Sha256::ToLowerHex(Platform::Crypto::Sha256::Hash(content)) != file.Sha256)
        return false;
    files_->CreateDirectories(Workshop());
    const fs::path part = Workshop() / (file.Sha256 + std::string(PartSuffix));
    // Clears a leftover from an interrupted attempt, as the write below creates a new file.
    files_->Remove(part);
    files_->WriteNewFile(part, content);
    // Flushed before the rename, so that the final name does not appear ahead of its content after
    // a crash.
    files_->SyncFile(part);
    files_->Rename(part, Workshop() / file.Sha256);
    files_->SyncDirectory(Workshop());
    return true;
}

// The order matters: files, manifest, pointer, eviction. A stop before the pointer is replaced
// leaves the earlier release current, with its files still in place.
void GameContentCache::Install(const GameContentManifest& manifest) {
    const fs::path kept = Releases() / "files";
    files_->CreateDirectories(kept);
    for (const auto& file : manifest.Files) {
        const fs::path target = kept / file.Sha256;
        const fs::path downloaded = Workshop() / file.Sha256;
        // A file shared with an earlier release is not downloaded again and already lies in the
        // target folder; one found in neither place stops the install before the pointer changes.
        if (files_->Exists(downloaded)) {
            files_->Rename(downloaded, target);
        } else if (!files_->Exists(target)) {
            throw Platform::Storage::StorageError("A file of the release is missing from the cache.");
        }
    }
    files_->SyncDirectory(kept);
    AtomicFile::Replace(*files_, Releases() / ManifestName(manifest.ReleaseVersion), manifest.Text);

    const Pointer before = ReadPointer();
    Pointer after;
    after.Current = manifest.ReleaseVersion;
    // Installing 8 over Current 7 makes Previous 7. Installing 7 again keeps the old Previous, so
    // a release does not become its own fallback.
    after.Previous = before.Current != manifest.ReleaseVersion ? before.Current : before.Previous;
    after.ContentHash = manifest.ContentHash;
    const Json::json pointer = {
        {"Current", after.Current}, {"Previous", after.Previous}, {"ContentHash", after.ContentHash}};
    AtomicFile::Replace(*files_, Releases() / PointerFile, pointer.dump());
    Evict(after);
}

void GameContentCache::Evict(const Pointer& pointer) {
    // What the current and the previous release name stays; everything else goes.
    std::set<std::string> keepFiles;
    // The pointer file also ends in .json and would be swept away with the old manifests if it
    // were not listed here.
    std::set<std::string> keepManifests = {std::string(PointerFile)};
    for (const int64_t version : {pointer.Current, pointer.Previous}) {
        const auto text = ManifestText(version);
        if (!text) continue;
        keepManifests.insert(ManifestName(version));
        const Json::json j = Json::json::parse(*text, nullptr, false);
        if (!j.is_object() || !j.contains("Body") || !j["Body"].is_object()) continue;
        const auto list = j["Body"].find("Files");
        if (list == j["Body"].end() || !list->is_array()) continue;
        for (const auto& file : *list)
            if (file.is_object() && file.contains("Sha256") && file["Sha256"].is_string())
                keepFiles.insert(file["Sha256"].get<std::string>());
    }
    // Files are shared by digest, so one named by either kept release stays even when the release
    // that brought it is gone.
    for (const std::string& name : files_->ListFolder(Releases() / "files"))
        if (!keepFiles.contains(name)) files_->Remove(Releases() / "files" / name);
    for (const std::string& name : files_->ListFolder(Releases()))
        if (name.ends_with(".json") && !keepManifests.contains(name)) files_->Remove(Releases() / name);
    // Install has moved the new release's files out by now; what is left belongs to no installed
    // release.
    for (const std::string& name : files_->ListFolder(Workshop())) files_->Remove(Workshop() / name);
}

} // namespace Pelloran::Core::Online
