// The opening module choice of a solo or co-op battle: dealt once the entry presentation is over, the
// pick sent as a command, the overlay closed once the session no longer waits for it.
#include "core/overclock/overclock_catalog.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/road/battle_road_controller.h"
#include "ui/kit/module_presentation.h"

namespace Pelloran::UI {

namespace {

constexpr const char* GradeNames[] = {"C", "B", "A", "S"};

} // namespace

void BattleRoadController::RefreshOverclockOpening() {
    const bool pending = battle_ && match_ && !pvpArena_ && battle_->OverclockSelectionPending();
    OverclockOpeningSelectionView* view = overclockOpening_.Get();
    if (!pending || battleEntryTransitionActive_) {
        if (view && !pending) view->Close();
        if (!pending) overclockOpening_ = nullptr;
        return;
    }
    if (view) return;
    for (const auto& choice : battle_->OverclockChoices()) {
        if (!choice.SelectedModuleId.empty()) continue;
        std::vector<OverclockPresentationItem> items;
        for (const auto& id : choice.Options) {
            const auto* module = Core::Overclock::OverclockCatalog::Find(id);
            if (!module || items.size() >= 2) continue;
            OverclockPresentationItem item;
            item.Id = module->Id;
            item.Name = module->Name;
            item.Description = module->Description;
            item.Grade = GradeNames[static_cast<int32_t>(module->Tier) & 3];
            items.push_back(std::move(item));
        }
        if (items.empty()) continue;
        const Core::Units::UnitDefinition* hero = battle_->FindTeamMember(choice.UnitId);
        const std::string unitId = choice.UnitId;
        overclockOpening_ = OverclockOpeningSelectionView::Show(
            screen_.Get(), hero ? hero->DisplayName() : unitId, items,
            [this, unitId](const std::string& moduleId) {
                if (!authority_) return;
                Core::Match::MatchCommand command;
                command.Type = Core::Match::MatchCommandType::SelectOverclock;
                command.UnitId = unitId;
                command.ModuleId = moduleId;
                authority_->Submit(&command);
                authority_->Tick(0.0001f);
            },
            match_->OverclockSelectionRemaining(), true);
        return;
    }
}

} // namespace Pelloran::UI
