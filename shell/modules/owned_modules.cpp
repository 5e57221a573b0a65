// The owned modules page: the list of the player's modules with the server's record fetched
// over it, the owners screen of one module and the loadout change asked from a hero's slot.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "platform/canvas/controls.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/modules/overclock_equipment_view.h"
#include "screens/modules/owned_modules_view.h"
#include "shell/modules/modules_controller.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Overclock::OverclockModuleDefinition;
using Core::Overclock::OverclockProfileData;
using Screens::Lobby::LobbyPage;
using Screens::Modules::ModuleFilter;
using Screens::Modules::OverclockEquipmentContext;
using Screens::Modules::OwnedModulesView;

namespace {

// A resumed lobby page already holds its rows, so the list is looked up instead of built again.
// Null means the page has no scroll view, and the caller must allow for it.
Ui::Node* FirstScrollContent(Ui::Node& root) {
    std::vector<Ui::ScrollRect*> views;
    root.GetComponentsInChildren(views, false);
    if (views.empty()) return nullptr;
    return views.front()->Content();
}

} // namespace

// The preview copy wins over the profile. The pointer is borrowed from this controller or from the
// live profile, and is null when there is neither a preview nor a runtime.
const OverclockProfileData* ModuleController::ShownModuleRecord() const {
    if (previewModules_) return &*previewModules_;
    PlayerRuntime* runtime = context_.Runtime();
    return runtime ? &runtime->playerService->Profile().Overclock : nullptr;
}

Ui::Node* ModuleController::BuildOwnedModuleContent(Ui::Node& root) {
    const OverclockProfileData* data = ShownModuleRecord();
    return OwnedModulesView::BuildContent(
        root, moduleFilter_,
        [this](ModuleFilter filter) {
            // Tapping the filter already in use rebuilds nothing. A new one is stored before the
            // page is shown again, because the rebuild reads moduleFilter_.
            if (filter == moduleFilter_) return;
            moduleFilter_ = filter;
            ShowOwnedModules();
        },
        data, [this](const OverclockModuleDefinition& module) { ShowModuleOwners(module); });
}

void ModuleController::ShowOwnedModules() {
    Ui::Node& screen = context_.BeginScreen("OwnedModulesScreen");
    Ui::Node* content =
        context_.State().resumedLobbyPage ? FirstScrollContent(screen) : BuildOwnedModuleContent(screen);
    // The answer may come after these nodes are gone, so they are held as refs and looked up again
    // when it arrives.
    Ui::Ref<Ui::Node> host = screen.FindChild("ModuleHub");
    Ui::Ref<Ui::Node> list = content;
    Ui::Ref<Ui::Node> shownOn = &screen;
    // What the list shows now, so that an unchanged answer leaves its rows alone.
    const OverclockProfileData* rendered = ShownModuleRecord();
    // Kept as text because the pointer leads into the live record: once that record changes,
    // comparing through it would compare the new data with itself.
    const std::string shown = rendered ? ToJson(*rendered).dump() : std::string();
    // This comes before the load because LoadModuleEquipment can answer before it returns, with a
    // preview or without an owned session.
    context_.ConfigureLobbyPage(LobbyPage::Modules);
    LoadModuleEquipment(
        [this, host, list, shownOn, shown](std::optional<OverclockProfileData> data, std::optional<std::string> error) {
            Ui::Node* hub = host.Get();
            Ui::Node* rows = list.Get();
            // A late answer is dropped unless its hub still hangs on the current screen and is
            // active, so it can't draw over a page the player has moved on to.
            if (!hub || !rows || hub->Parent() != context_.Screens().Screen() || !hub->ActiveInHierarchy()) return;
            OwnedModulesView::RemoveSyncError(*rows);
            // If the fetched record gives the same text as the one on screen, the rows stay as
            // they are; one changed field is enough to draw them again. A failed load brings no
            // data and also leaves the rows.
            if (data && ToJson(*data).dump() != shown) {
                OwnedModulesView::Render(*rows, &*data, moduleFilter_,
                                         [this](const OverclockModuleDefinition& module) { ShowModuleOwners(module); });
            }
            if (Ui::Node* page = shownOn.Get())
                context_.LobbyPages().Cache(LobbyPage::Modules, *page, context_.LobbyFreshness());
            if (error) OwnedModulesView::ShowSyncError(*rows, *error, [this] { ShowOwnedModules(); });
        });
}

// Answers from the preview, from the local profile when no session is owned, or from the server.
// Without a session the answer carries no error, and no data either if there is no runtime.
void ModuleController::LoadModuleEquipment(OverclockEquipmentContext::LoadAnswer answer) {
    // A capture's stocked record is shown as it is, never replaced by the server's.
    if (previewModules_) {
        if (answer) answer(*previewModules_, std::nullopt);
        return;
    }
    const std::optional<ModuleSession> session = CurrentModuleSession();
    if (!OwnsModuleSession(session)) {
        if (answer)
            answer(context_.Runtime() ? std::optional(context_.Runtime()->playerService->Profile().Overclock)
                                      : std::nullopt,
                   std::nullopt);
        return;
    }
    // Everything is passed as a parameter and nothing is captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension. The weak pointer lets the task notice the teardown without delaying it.
    [](ModuleController* app, std::weak_ptr<bool> life, ModuleSession owned,
       OverclockEquipmentContext::LoadAnswer reply) -> Platform::Task<void> {
        std::optional<std::string> failure;
        try {
            const std::shared_ptr<Core::Overclock::OverclockClient> client = app->ModuleClient();
            auto fetch = client->State(owned.AccessToken, owned.PlayerId);
            const auto state = co_await fetch;
            // Life is tested first, since app may be touched only while the area stands. A session
            // that changed during the wait drops the reply without an answer.
            if (life.expired() || !app->OwnsModuleSession(owned)) co_return;
            if (state.Success && state.Value && state.Value->Success) {
                app->ApplyModuleState(owned, &*state.Value);
                // The state is applied first, so the answer carries the profile's record as it
                // stands afterwards, not the raw server result.
                if (reply) reply(app->Context().Runtime()->playerService->Profile().Overclock, std::nullopt);
                co_return;
            }
            failure = "超頻資料尚未同步，請確認連線後重試。";
        } catch (...) {
            failure = "連線中斷，請重試。";
        }
        // Checked again because an exception from the fetch jumps past the check above.
        if (life.expired() || !app->OwnsModuleSession(owned)) co_return;
        if (reply) reply(std::nullopt, failure);
    }(this, alive_, *session, std::move(answer));
}

void ModuleController::ShowModuleOwners(const OverclockModuleDefinition& module) {
    // The callbacks below outlive this call, so they keep the id and look the module up in the
    // catalog again instead of holding the reference.
    const std::string moduleId = module.Id;
    context_.BeginScreen("ModuleOwnersScreen");
    context_.Screens().AddHeader(
        UI::GameLanguage::Translate(module.Name), true, [this] { ShowOwnedModules(); }, "Back", "‹");
    Ui::Node& content = context_.Screens().ScreenContent("ModuleOwners");
    Ui::Node& list = Screens::CommerceKit::GrowthJourneyArtwork::Scroll(content, "ModuleHeroes");
    std::vector<const Core::Units::UnitDefinition*> heroes;
    const OverclockProfileData* data = ShownModuleRecord();
    if (PlayerRuntime* runtime = context_.Runtime()) {
        const Core::Profile::PlayerProfile& profile = runtime->playerService->Profile();
        // Lists the unlocked heroes in the order of the definitions, skipping null entries. The
        // pointers stay owned by the definitions; without a runtime the list is empty.
        for (const auto& unit : context_.Definitions().allUnits)
            if (unit && std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), unit->Id()) !=
                            profile.UnlockedUnits.end())
                heroes.push_back(unit.get());
    }
    Screens::Modules::ModuleOwnersView::Build(
        list, module, std::move(heroes), data, [this, moduleId](const Screens::Modules::ModuleOwnerSlotTap& tap) {
            if (const auto* found = Core::Overclock::OverclockCatalog::Find(moduleId)) TapModuleHeroSlot(tap, *found);
        });
}

void ModuleController::TapModuleHeroSlot(const Screens::Modules::ModuleOwnerSlotTap& tap,
                                         const OverclockModuleDefinition& module) {
    if (!tap.Hero) return;
    const std::string moduleId = module.Id;
    const std::string unitId = tap.Hero->Id();
    // The slot's numeric value is the index into SlotIds, so the two must keep the same order.
    const std::string slot(Screens::Modules::OverclockEquipmentView::SlotIds[static_cast<size_t>(tap.Slot)]);
    const bool active = tap.Active;
    // Captures copies only, because a confirmation may run it after the tap and the module
    // reference are gone.
    auto apply = [this, moduleId, unitId, slot, active] {
        Ui::Ref<Ui::Node> screen = context_.Screens().Screen();
        auto context = BuildOverclockEquipmentContext(unitId);
        if (!context->Equip) return;
        // The callback holds the context, keeping it alive until the answer comes.
        context->Equip(slot, active ? std::string() : moduleId, 0,
                       [this, screen, moduleId, context](bool ok, std::optional<std::string> error) {
                           // If another screen has opened meanwhile, the result is not shown
                           // there.
                           if (!screen.Get() || context_.Screens().Screen() != screen.Get()) return;
                           const auto* found = Core::Overclock::OverclockCatalog::Find(moduleId);
                           if (!found) return;
                           if (ok) {
                               ShowModuleOwners(*found);
                               return;
                           }
                           context_.Screens().ShowMessage("超頻配置", error.value_or(std::string()), [this, moduleId] {
                               if (const auto* again = Core::Overclock::OverclockCatalog::Find(moduleId))
                                   ShowModuleOwners(*again);
                           });
                       });
    };
    // Only replacing a different module asks first: with module B in the slot, tapping for module
    // A opens the confirmation, while an empty slot or an already active module goes straight
    // through.
    if (active || !tap.Existing) {
        apply();
        return;
    }
    context_.Screens().ShowConfirmation("更換模組",
                                        UI::GameLanguage::Format("將{0}的{1}換成{2}？",
                                                                 UI::GameLanguage::Translate(tap.Hero->DisplayName()),
                                                                 UI::GameLanguage::Translate(tap.Existing->Name),
                                                                 UI::GameLanguage::Translate(module.Name)),
                                        apply, nullptr);
}

void ModuleController::PreviewOwnedModules() {
    PlayerRuntime* runtime = context_.Runtime();
    OverclockProfileData stocked = runtime ? runtime->playerService->Profile().Overclock : OverclockProfileData{};
    OwnedModulesView::StockPreview(stocked);
    stocked.Normalize();
    // Set before the page is shown, since both the rows and the load read it. The load then
    // answers with this same copy, so the comparison finds no change.
    previewModules_ = std::move(stocked);
    ShowOwnedModules();
}

} // namespace Pelloran::Shell
