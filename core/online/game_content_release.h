#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/lobby_directory.h"
#include "core/online/page_layout_rules.h"
#include "core/online/training_content.h"
#include "core/records/recommendation_definition.h"

namespace Pelloran::Core::Online {

// A downloaded content release, as the game reads it: data only, every part validated when the
// release is read. A part the release does not carry is null, and the built-in content applies.
class GameContentRelease {
public:
    // The data files a release may carry; a manifest naming any other file is refused.
    static constexpr std::string_view LobbyFile = "lobby.json";
    static constexpr std::string_view TeamsFile = "teams.json";
    static constexpr std::string_view ChaptersFile = "chapters.json";
    static constexpr std::string_view TrainingFile = "training.json";
    static constexpr std::string_view LayoutFile = "layout.json";
    static constexpr std::array<std::string_view, 5> FileNames = {LobbyFile, TeamsFile, ChaptersFile, TrainingFile,
                                                                  LayoutFile};
    static constexpr size_t MaximumTeams = 64;
    static constexpr size_t MaximumChapters = 100;
    static constexpr size_t MaximumChapterNameLength = 40;

    GameContentRelease() = default;
    virtual ~GameContentRelease() = default;

    // The release built from its files (name to content); null with the reason when a file is not
    // JSON or breaks its rules.
    static std::shared_ptr<const GameContentRelease>
    FromFiles(int64_t version, const std::map<std::string, std::string>& files, std::string& error);

    int64_t Version() const { return version_; }
    // The release's recommended teams; null when the release carries none (an empty list is a list).
    virtual const std::vector<Records::RecommendationDefinition>* Teams() const;
    const LobbyDirectory* Lobby() const { return lobby_.get(); }
    // The challenge tower's chapter names.
    const std::vector<std::string>* Chapters() const { return chapters_ ? &*chapters_ : nullptr; }
    const TrainingContent* Training() const { return training_.get(); }
    const PageLayoutRules* Layout() const { return layout_.get(); }

    // The same data, shared with the release that carries it.
    std::shared_ptr<const LobbyDirectory> SharedLobby() const { return lobby_; }

private:
    int64_t version_ = 0;
    std::optional<std::vector<Records::RecommendationDefinition>> teams_;
    std::shared_ptr<const LobbyDirectory> lobby_;
    std::optional<std::vector<std::string>> chapters_;
    std::shared_ptr<const TrainingContent> training_;
    std::shared_ptr<const PageLayoutRules> layout_;
};

// The content updates of the game: which downloaded release is active, and the state of the check
// that the boot and the lobby start. This base has no server: the launch check passes at once and no
// release is ever loaded.
class WorkshopContentUpdates {
public:
    virtual ~WorkshopContentUpdates() = default;

    // The process-wide updater; an offline one until the composition root installs another.
    static std::shared_ptr<WorkshopContentUpdates> Instance();
    static void SetInstance(std::shared_ptr<WorkshopContentUpdates> updates);

    // The active release, or null when none is loaded and the built-in content applies. The same
    // object until another release is installed, so readers can tell a change by identity.
    virtual std::shared_ptr<const GameContentRelease> Current() const { return nullptr; }

    // Requests the launch check (once; later calls do nothing).
    virtual void CheckAtLaunch() {}
    // From the lobby: a new check when the launch check was requested, none runs, and the re-check
    // time has passed since the last one.
    virtual void CheckFromLobby() {}

    virtual bool ManifestChecked() const { return true; }
    virtual bool IsBusy() const { return false; }
    virtual bool LaunchVerified() const { return true; }
    virtual bool Maintenance() const { return false; }
    // 0..1 of the running check.
    virtual float Progress() const { return 1.0f; }
    // The status in the game's source language, and in the interface language.
    virtual std::string activity() const { return {}; }
    virtual std::string LocalizedActivity() const { return activity(); }
};

// Without a content server: no release is ever loaded.
class OfflineWorkshopContentUpdates final : public WorkshopContentUpdates {};

} // namespace Pelloran::Core::Online
