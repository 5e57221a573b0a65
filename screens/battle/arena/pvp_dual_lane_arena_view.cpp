/*
 * Checks a PvP arena context step by step, then builds the arena under the given screen and hands
 * back its controller. The context, the map and the authority's first frame are checked before
 * anything is added to the screen, so a refused context leaves nothing to undo. Once the root node
 * exists, a failure removes it again and passes the exception on.
 */
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"

#include <string>

#include "core/maps/battle_map_definition.h"
#include "core/match/battle_authority.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"
#include "platform/canvas/node.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "ui/kit/safe_area_fitter.h"

namespace Pelloran::Screens::Battle {

using Platform::ArgumentError;
using Platform::ArgumentNullError;

PvpDualLaneArenaController& PvpDualLaneArenaView::Build(Platform::Canvas::Node* screen,
                                                        const PvpDualLaneArenaContext* context) {
    if (!screen) throw ArgumentNullError("screen");
    if (!context) throw ArgumentNullError("context");
    if (!context->Authority) throw ArgumentError("PvP arena requires a battle authority.", "context");
    if (!context->Map) throw ArgumentError("PvP arena requires a resolved battle map instance.", "context");
    if (context->Map->Lanes().size() != 2)
        throw ArgumentError("PvP dual lane map must contain exactly two lanes.", "context");
    std::string error;
    const auto& definition = context->Map->Definition();
    // The null test comes first because the call needs a definition; with none, error stays empty
    // and the message ends after its colon.
    if (!definition || !definition->ValidatePvpDualLaneV3(error))
        throw ArgumentError("PvP dual lane map validation failed: " + error, "context");

    // Taken once and kept by value, so the controller starts from the very frame that passed the
    // checks below.
    const Core::Records::MatchSnapshot first = context->Authority->GetSnapshot();
    {
        Core::Match::PvpMatchSnapshotValidator validator;
        validator.ValidateFrame(&first, context->Map.get(), &context->Enemies);
    }
    PvpDualLaneArenaController::ValidateEnemyPresentationSnapshot(&first, context->Map.get());

    Platform::Canvas::Node& root = screen->CreateChild(std::string(RootName));
    root.Transform().Stretch();
    root.AddComponent<UI::SafeAreaFitter>();
    try {
        auto& controller = root.AddComponent<PvpDualLaneArenaController>();
        controller.Initialize(root, context, first);
        return controller;
    } catch (...) {
        // A half-built screen never stays behind.
        root.DestroyImmediate();
        throw;
    }
}

} // namespace Pelloran::Screens::Battle
