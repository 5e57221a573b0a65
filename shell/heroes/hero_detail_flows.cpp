// The hero detail screen's side in the shell: opening it for a hero, filling its pages, the level
// upgrade with its receipt and the constellation unlock. Every change rebuilds the screen from the
// profile.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cosmetics/cosmetic_contracts.h"
#include "core/missions/game_event.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "screens/heroes/star_fate_text.h"
#include "screens/heroes/unit_detail_screen_view.h"
#include "shell/heroes/heroes_controller.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Shell {

using Screens::Heroes::UnitDetailConstellationNodeContext;
using Screens::Heroes::UnitDetailScreenContext;
using Screens::Heroes::UnitDetailScreenView;
using Screens::Heroes::UnitDetailTabsContext;
using Screens::Heroes::UnitDetailViewModel;

namespace {

// The pointer leads into the profile's own list, so it holds only until Units changes: read it at
// once and look it up again after an upgrade or unlock. If an id were listed twice, the first
// entry wins.
const Core::Profile::UnitProgressionEntry* EntryFor(const Core::Profile::PlayerProfile& profile,
                                                    std::string_view unitId) {
    for (const Core::Profile::UnitProgressionEntry& entry : profile.Units)
        if (entry.UnitId == unitId) return &entry;
    // A hero without an entry gives null, and the callers below choose their own fallback for it.
    return nullptr;
}

} // namespace

// Looks up the definition, builds the model, derives the tabs from it and hands both to the view.
// unlockedRank travels to the tabs as JustUnlocked; 0 stands for no unlock, since ranks count from
// 1.
void HeroDetailController::OpenStarFolio(std::string_view unitId, std::string_view initialTabId, int32_t unlockedRank) {
    const GameDefinitions& definitions = context_.Definitions();
    PlayerRuntime* runtime = context_.Runtime();
    // These checks come before anything changes, so an unknown hero or a missing detail service
    // leaves the selected hero and the current screen as they were.
    const auto found = definitions.unitsById.find(unitId);
    if (found == definitions.unitsById.end() || !found->second || !runtime || !runtime->unitDetails) {
        context_.Screens().ShowMessage("找不到英雄", "這位英雄的正式資料尚未載入。", [this] {
            context_.Areas().Formation().ShowFormationPage(context_.Areas().Formation().FormationReturnPage(), "units");
        });
        return;
    }
    const std::shared_ptr<const Core::Units::UnitDefinition> unit = found->second;
    // The text is copied into a new string before the member is replaced, so the argument may even
    // be a view of selectedDetailUnitId_ itself.
    selectedDetailUnitId_ = std::string(unitId);
    Platform::Canvas::Node& screen = context_.BeginScreen("UnitDetailScreen");
    UnitDetailViewModel model = runtime->unitDetails->Build(unit);
    // The tabs read the model by reference, so they must be built before the model is moved into
    // the screen context below.
    UnitDetailTabsContext tabs = BuildUnitDetailTabs(model, initialTabId);
    tabs.JustUnlocked = unlockedRank;

    UnitDetailScreenContext context;
    context.Model = std::move(model);
    // This callback and the ones after it hold the bare controller pointer and run on later taps,
    // so the controller must outlive the screen.
    context.Back = [this] {
        context_.Areas().Formation().ShowFormationPage(context_.Areas().Formation().FormationReturnPage(), "units");
    };
    context.RequestUpgradeConfirmation = [this](const std::string& id,
                                                const Core::Profile::UnitUpgradePreview& preview) {
        RequestUnitUpgrade(id, preview);
    };
    context.OpenCosmetics = [this](const std::string& id) { OpenUnitCosmetics(id); };
    context.Tabs = std::move(tabs);
    // The look is the definition's or a cached cosmetic's: held with the definition, never owned here.
    if (const Core::Units::BallVisualDefinition* visual = context_.Road().ResolveUnitVisual(unit.get()))
        context.VisualDefinition = std::shared_ptr<const Core::Units::BallVisualDefinition>(unit, visual);
    UnitDetailScreenView::Build(&screen, std::move(context));
}

// Copies the model's numbers first, then adds what needs the profile or a runtime service. A
// missing service leaves only its own part of the tabs empty.
UnitDetailTabsContext HeroDetailController::BuildUnitDetailTabs(const UnitDetailViewModel& model,
                                                                std::string_view initialTabId) {
    UnitDetailTabsContext tabs;
    tabs.Definition = model.Definition;
    tabs.Progression = model.Progression;
    tabs.Upgrade = model.Upgrade;
    tabs.CritRate = model.CritRate;
    tabs.CritDamage = model.CritDamage;
    tabs.PassiveName = model.PassiveName;
    tabs.PassiveDescription = model.PassiveDescription;
    tabs.InitialTabId = std::string(initialTabId);
    tabs.Theme = &UI::UiFactory::SharedTheme();
    // Without a definition there is no hero id, so the early return leaves the constellations
    // empty and the callbacks below unset.
    if (!model.Definition) return tabs;
    const std::string unitId = model.Definition->Id();

    PlayerRuntime* runtime = context_.Runtime();
    const Core::Profile::PlayerProfile* profile =
        runtime && runtime->playerService ? &runtime->playerService->Profile() : nullptr;
    // With no player service the profile is null and the hero counts as not owned, which also
    // blocks the unlock buttons.
    const bool owned = profile && std::find(profile->UnlockedUnits.begin(), profile->UnlockedUnits.end(), unitId) !=
                                      profile->UnlockedUnits.end();
    // Both levels passed are the current one, so the rows describe the hero as it stands, and only
    // the current text of each row is taken.
    if (runtime && runtime->unitUpgradeStats)
        for (const Core::Units::UnitStatPresentedValue& row : runtime->unitUpgradeStats->Preview(
                 unitId, model.Progression.Level, model.Progression.Level, nullptr, model.Progression.Constellation))
            tabs.PresentedStats.emplace_back(row.Id, row.Label, row.CurrentText, std::string(), false, 0);

    for (size_t i = 0; i < model.Constellations.size(); ++i) {
        const Screens::Heroes::ConstellationNodeViewModel& node = model.Constellations[i];
        // The list counts from 0 and ranks from 1: the node at index 2 is rank 3. Names and extra
        // texts are looked up by rank.
        const int32_t rank = static_cast<int32_t>(i) + 1;
        UnitDetailConstellationNodeContext entry;
        entry.Id = node.Id;
        entry.Index = rank;
        entry.Name = Screens::Heroes::StarFateText::Name(unitId, rank, node.Name);
        entry.Description = node.Description;
        entry.Effect = Screens::Heroes::StarFateText::Extra(unitId, rank);
        entry.ShardsOwned = model.Shards;
        // The price is filled in only for an owned hero; otherwise the field keeps its default
        // even when the node has a cost.
        if (owned) entry.ShardsRequired = node.ShardCost;
        // The order decides the label: an unlocked node says so whatever else holds, and a missing
        // hero comes before any price. With 12 shards and a cost of 20 the label reads "12/20
        // 星命碎片".
        if (node.Unlocked)
            entry.RequiredResource = "已解鎖";
        else if (!owned)
            entry.RequiredResource = "先取得英雄";
        else if (node.ShardCost)
            entry.RequiredResource =
                Platform::NumberFormat::Composite("{0:N0}/{1:N0} 星命碎片", {model.Shards, *node.ShardCost});
        else
            entry.RequiredResource = "需求待設定";
        entry.Unlocked = node.Unlocked;
        // Ranks open in order. At constellation 2 only index 2, rank 3, can pass; rank 4 stays
        // shut even with enough shards. A node without a set cost cannot be unlocked here.
        entry.CanUnlock = !node.Unlocked && owned && static_cast<int32_t>(i) == model.Progression.Constellation &&
                          node.ShardCost && model.Shards >= *node.ShardCost;
        tabs.Constellations.push_back(std::move(entry));
    }

    if (runtime && runtime->cosmeticService)
        tabs.Cosmetics =
            context_.Areas().Formation().BuildPersonalizationContext(Core::Cosmetics::CosmeticType::UnitAppearance);
    tabs.Overclock = context_.Areas().Modules().BuildOverclockEquipmentContext(unitId);
    tabs.RequestUpgradeConfirmation = [this](const std::string& id, const Core::Profile::UnitUpgradePreview& preview) {
        RequestUnitUpgrade(id, preview);
    };
    tabs.ShowRoutes = [this](const std::string& id) { context_.Areas().Festival().OpenHeroRoutes(id, false); };
    tabs.RequestExhibition = [this](const std::string& id) {
        context_.Areas().Events().OpenExhibition(id, id, false, true, 0);
    };
    tabs.RequestConstellationUnlock = [this](const std::string& id) { RequestConstellationUnlock(id); };
    // Takes the same road as the plain request above, but the caller also hears whether the unlock
    // succeeded, before the screen is rebuilt.
    tabs.RequestConstellationUnlockResult = [this](const std::string& id, std::function<void(bool)> done) {
        RequestConstellationUnlockWithResult(id, std::move(done));
    };
    return tabs;
}

// The gate before ApplyUnitUpgrade: it returns silently unless the preview allows an upgrade and
// belongs to this hero. A preview taken at level 4 passes once; after that upgrade the level is 5
// and the same preview is dropped.
void HeroDetailController::RequestUnitUpgrade(std::string_view unitId,
                                              const std::optional<Core::Profile::UnitUpgradePreview>& preview) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!preview || !preview->CanUpgrade || preview->UnitId != unitId || !runtime || !runtime->unitProgression) return;
    // A preview taken before another upgrade is stale: its tap is ignored.
    if (runtime->unitProgression->Preview(unitId).CurrentLevel != preview->CurrentLevel) return;
    ApplyUnitUpgrade(unitId);
}

// Does the upgrade without checking any preview, so taps should come through RequestUnitUpgrade.
void HeroDetailController::ApplyUnitUpgrade(std::string_view unitId) {
    PlayerRuntime* runtime = context_.Runtime();
    if (!runtime || !runtime->unitProgression || !runtime->playerService) return;
    const std::string id(unitId);
    // Must be read before the upgrade: the receipt needs the old level, which the profile no
    // longer shows afterwards.
    const Core::Profile::UnitUpgradePreview before = runtime->unitProgression->Preview(id);
    const Core::Profile::TransactionResult result =
        runtime->unitProgression->Upgrade(id, Core::Profile::TransactionService::NewId("unit-upgrade"));
    // Captures its own copy of the id because it runs when the message closes, after this call has
    // returned. Only one of the two messages takes it.
    auto reopen = [this, id] { ShowUnitDetail(id, "details"); };
    if (!result.Success) {
        context_.Screens().ShowMessage("無法升級", result.Message, std::move(reopen));
        return;
    }
    // Published only after a successful upgrade, with an amount of 1 for each. Without an event
    // hub the upgrade still stands and the receipt still follows.
    if (runtime->gameEvents) {
        Core::Missions::GameEvent notice;
        notice.Type = Core::Missions::GameEventType::UnitUpgraded;
        notice.PlayerId = runtime->playerId;
        notice.Amount = 1;
        runtime->gameEvents->Publish(notice);
    }
    const Core::Profile::UnitProgressionEntry* entry = EntryFor(runtime->playerService->Profile(), id);
    // The level reached is read back from the profile rather than assumed to be one higher.
    // Without an entry the receipt falls back to the old level on both sides.
    const int32_t target = entry ? entry->Level : before.CurrentLevel;
    std::vector<Core::Units::UnitStatPresentedValue> stats;
    if (runtime->unitUpgradeStats)
        stats = runtime->unitUpgradeStats->Preview(id, before.CurrentLevel, target,
                                                   context_.Definitions().unitStatPresentation.get(),
                                                   entry ? entry->Constellation : 0);
    const auto& units = context_.Definitions().unitsById;
    const auto found = units.find(id);
    const std::string name = found != units.end() && found->second ? found->second->DisplayName() : "英雄";
    context_.Screens().ShowMessage(
        "升級完成", Screens::Heroes::UnitUpgradeReceipt::Format(name, before.CurrentLevel, target, stats),
        std::move(reopen));
}

// Runs in a fixed order: unlock, start the upload, tell the caller, rebuild the screen. A
// non-empty callback is called once on every path. When the first check fails it gets false and
// the screen is not rebuilt; a refused unlock does rebuild it.
void HeroDetailController::RequestConstellationUnlockWithResult(std::string_view unitId,
                                                                std::function<void(bool)> completed) {
    PlayerRuntime* runtime = context_.Runtime();
    if (unitId.empty() || !runtime || !runtime->playerService) {
        if (completed) completed(false);
        return;
    }
    // Kept as a copy because the callback and the rebuild run before the last use of the id and
    // could drop the caller's string.
    const std::string id(unitId);
    const bool unlocked = runtime->playerService->TryUnlockConstellation(id);
    // The upload runs on; its answer matters only to the next match start.
    if (unlocked) static_cast<void>(context_.MatchStarts().SyncStarFateChanges({}));
    // The unlock has already been made, so a standard exception from the callback is logged and
    // the screen is still rebuilt to match the profile.
    try {
        if (completed) completed(unlocked);
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("Constellation unlock completion failed: ") + error.what());
    }
    // The page shows the new rank only when built again: it opens on it and celebrates it.
    const Core::Profile::UnitProgressionEntry* entry = EntryFor(context_.Runtime()->playerService->Profile(), id);
    // Going from constellation 2 to 3 passes 3, the Index of the node just opened. A refused
    // unlock passes 0, which matches no node.
    OpenStarFolio(id, "constellation", unlocked && entry ? entry->Constellation : 0);
}

} // namespace Pelloran::Shell
