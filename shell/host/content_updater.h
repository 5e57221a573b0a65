#pragma once

#include <memory>
#include <string>

#include "core/online/game_content_release.h"

namespace Pelloran::Shell {

// The content manifest check the boot waits for (the version gate).
class IContentUpdater {
public:
    virtual ~IContentUpdater() = default;
    virtual void CheckAtLaunch() = 0;
    virtual bool ManifestChecked() const = 0;
    virtual bool IsBusy() const = 0;
    // 0..1.
    virtual float Progress() const = 0;
    virtual bool LaunchVerified() const = 0;
    virtual bool Maintenance() const = 0;
    virtual std::string LocalizedActivity() const = 0;
};

// Without a content server the installed content is the release: checked and verified at once.
class OfflineContentUpdater final : public IContentUpdater {
public:
    void CheckAtLaunch() override { checked_ = true; }
    bool ManifestChecked() const override { return checked_; }
    bool IsBusy() const override { return false; }
    float Progress() const override { return checked_ ? 1.0f : 0.0f; }
    bool LaunchVerified() const override { return checked_; }
    bool Maintenance() const override { return false; }
    std::string LocalizedActivity() const override { return "正在檢查遊戲版本…"; }

private:
    bool checked_ = false;
};

// The game's content updates (the process-wide updater of the online layer), as the boot sees them.
class WorkshopContentUpdater final : public IContentUpdater {
public:
    explicit WorkshopContentUpdater(std::shared_ptr<Core::Online::WorkshopContentUpdates> updates)
        : updates_(std::move(updates)) {}
    void CheckAtLaunch() override { updates_->CheckAtLaunch(); }
    bool ManifestChecked() const override { return updates_->ManifestChecked(); }
    bool IsBusy() const override { return updates_->IsBusy(); }
    float Progress() const override { return updates_->Progress(); }
    bool LaunchVerified() const override { return updates_->LaunchVerified(); }
    bool Maintenance() const override { return updates_->Maintenance(); }
    std::string LocalizedActivity() const override { return updates_->LocalizedActivity(); }

private:
    std::shared_ptr<Core::Online::WorkshopContentUpdates> updates_;
};

} // namespace Pelloran::Shell
