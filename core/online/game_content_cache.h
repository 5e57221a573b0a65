#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/online/game_content_manifest.h"
#include "platform/storage/file_system.h"

namespace Pelloran::Core::Online {

// The content cache, the folder "game-content" of the persistent data folder:
//   workshop-v1/<sha256>.part   a download in flight; whatever is left of one is deleted
//   workshop-v1/<sha256>        a downloaded file whose length and digest checked out, kept so that
//                               an interrupted update resumes without fetching it again
//   releases-v2/files/<sha256>  the files of the installed releases, by digest
//   releases-v2/<version>.json  the manifest of an installed release, as it arrived
//   releases-v2/current.json    {"Current", "Previous", "ContentHash"}: the one switch between releases
// A release becomes current only when its pointer is replaced (atomically), after every file and its
// manifest are in place; until then the earlier release stays in use. Only the current and the
// previous release are kept.
class GameContentCache {
public:
    static constexpr std::string_view FolderName = "game-content";
    static constexpr std::string_view WorkshopFolder = "workshop-v1";
    static constexpr std::string_view ReleasesFolder = "releases-v2";

    struct Pointer {
        int64_t Current = 0;
        int64_t Previous = 0;
        // The canonical hash of the current release's manifest body.
        std::string ContentHash;
    };

    GameContentCache(std::filesystem::path root, Platform::Storage::IFileSystem& files);

    const std::filesystem::path& Root() const { return root_; }

    // The switch as it stands; zeros when nothing was ever installed or it does not read.
    Pointer ReadPointer();
    std::optional<std::string> ManifestText(int64_t version);
    // A file of an installed or a downloaded release, only when its content still has that digest.
    std::optional<std::string> ReadFile(std::string_view sha256);
    bool HasFile(std::string_view sha256);

    // Deletes what interrupted downloads left.
    void RemovePartialDownloads();
    // Keeps a downloaded file: written beside its final name, checked for length and digest, then
    // renamed into place. False (and nothing kept) when the content is not the manifest's.
    bool KeepDownload(const GameContentFile& file, std::string_view content);
    // Makes the release current: its files, then its manifest, then the pointer. The release that was
    // current becomes the previous one; older ones are deleted afterwards.
    void Install(const GameContentManifest& manifest);

private:
    std::filesystem::path Workshop() const;
    std::filesystem::path Releases() const;
    void Evict(const Pointer& pointer);

    std::filesystem::path root_;
    Platform::Storage::IFileSystem* files_;
};

} // namespace Pelloran::Core::Online
