#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/remote/overclock_client.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/canvas/node.h"
#include "platform/storage/stored_settings.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/modules/overclock_equipment_view.h"
#include "screens/modules/owned_modules_view.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the overclock modules: the owned pages, the draws, equipping and the pending operations on the game server.
class ModuleController final : public IModuleArea {
public:
    explicit ModuleController(IAreaContext& context) : context_(context) {}
    ~ModuleController() { Stop(); }
    ModuleController(const ModuleController&) = delete;
    ModuleController& operator=(const ModuleController&) = delete;

    // The owned modules page and the owners screen of one module.
    void ShowOwnedModules() override;
    Platform::Canvas::Node* BuildOwnedModuleContent(Platform::Canvas::Node& root) override;
    void LoadModuleEquipment(Screens::Modules::OverclockEquipmentContext::LoadAnswer answer);
    void ShowModuleOwners(const Core::Overclock::OverclockModuleDefinition& module);
    void TapModuleHeroSlot(const Screens::Modules::ModuleOwnerSlotTap& tap,
                           const Core::Overclock::OverclockModuleDefinition& module);
    // Shows a stocked throw-away copy of the module record; the live profile is never touched.
    void PreviewOwnedModules() override;

    // Overclock operations on the game server and the record that makes them safe to retry.
    std::shared_ptr<Core::Overclock::OverclockClient> ModuleClient() const;
    std::optional<ModuleSession> CurrentModuleSession() const override;
    bool OwnsModuleSession(const std::optional<ModuleSession>& session) const override;
    Platform::Task<void> RequireModuleServer(ModuleSession session);
    void ApplyModuleState(const ModuleSession& session, const Core::Overclock::OverclockOperationResult* result);
    static Screens::MetaArt::OverclockPresentationItem ModulePresentation(std::string_view moduleId) {
        return Screens::MetaArt::ModulePresentationStyle::Presentation(moduleId);
    }
    Platform::Task<Core::Overclock::OverclockOperationResult>
    RunPendingModule(ModuleSession session, Core::Overclock::PendingOverclockOperation record);
    Platform::Task<void> RecoverPendingModuleBeforeImport(ModuleSession session,
                                                          Platform::CancellationToken cancellation) override;
    std::shared_ptr<Screens::Modules::OverclockEquipmentContext>
    BuildOverclockEquipmentContext(std::string_view unitId) override;
    void EquipModule(std::shared_ptr<Screens::Modules::OverclockEquipmentContext> context, std::string slot,
                     std::string moduleId, int32_t index,
                     Screens::Modules::OverclockEquipmentContext::EquipAnswer answer);
    static std::string PendingModuleKey(std::string_view ownerId);
    void SavePendingModule(std::string_view ownerId, const Core::Overclock::PendingOverclockOperation& record);
    void ClearPendingModule(std::string_view ownerId);
    std::optional<Core::Overclock::PendingOverclockOperation> ReadPendingModule(std::string_view ownerId) override;
    void RequestModuleDraw(std::string_view poolId, int32_t count) override;
    void DrawModules(std::string poolId, int32_t count);
    void ShowModuleRecovery(const Core::Overclock::PendingOverclockOperation& record) override;
    // Where the pending records are kept: the device's stored settings, a capture's own, or a test's.
    void UseModuleSettings(Platform::Storage::IStoredSettings* settings) { moduleSettings_ = settings; }
    Platform::Storage::IStoredSettings& ModuleSettings();
    bool OverclockTransactionPending() const override { return overclockTransactionPending_; }
    void SetOverclockTransactionPending(bool pending);
    // Whether a record was set aside at sign-in and not yet told; telling it once clears it.
    bool TakeSetAsideModuleNotice() override;
    // The support copy of a record that could never settle: "Support/overclock-<id>.json" in the
    // player's profile folder.
    static std::filesystem::path SetAsideRecordPath(const std::filesystem::path& profileFolder,
                                                    std::string_view requestId);

    // The host's teardown: replies still to come find the area gone and do nothing.
    void Stop() { alive_.reset(); }
    IAreaContext& Context() const { return context_; }

private:
    // The module record the owned modules screens show: the capture's stocked copy, else the profile's.
    const Core::Overclock::OverclockProfileData* ShownModuleRecord() const;

    IAreaContext& context_;
    // Held while the area stands; its operations on the server end with it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool overclockTransactionPending_ = false;
    std::map<std::string, int64_t, std::less<>> overclockRevisions_;
    Platform::Storage::IStoredSettings* moduleSettings_ = nullptr;
    // A capture's records, never the device's.
    Platform::Storage::MemoryStoredSettings captureSettings_;
    Screens::Modules::ModuleFilter moduleFilter_ = Screens::Modules::ModuleFilter::All;
    // The capture route "modules-stocked"'s copy of the module record, which its page shows.
    std::optional<Core::Overclock::OverclockProfileData> previewModules_;
    // A record set aside at sign-in, told to the player once the lobby opens.
    bool setAsideModuleNotice_ = false;
};

} // namespace Pelloran::Shell
