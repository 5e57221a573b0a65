#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_map_instance.h"
#include "core/maps/board_skin_resolver.h"
#include "core/match/match_fwd.h"
#include "core/profile/player_profile.h"
#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"
#include "platform/canvas/handles.h"

namespace Pelloran::Core::Combat {

class CombatRuntime;

} // namespace Pelloran::Core::Combat

namespace Pelloran::Core::Battle {

class EnemyDefinition;

} // namespace Pelloran::Core::Battle

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Core::Units {

class BallVisualDefinition;

} // namespace Pelloran::Core::Units

namespace Pelloran::Visuals {

class DamageNumberStyleCatalog;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

// What the shell hands the PvP arena before it is built. The arena keeps its own copy; the pointers
// it holds must outlive the arena.
struct PvpDualLaneArenaContext {
    using UnitList = std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>;
    using EnemyList = std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>>;
    using UnitVisualResolver =
        std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;
    using EnemySpriteResolver = std::function<Platform::Canvas::SpriteRef(const Core::Battle::EnemyDefinition&)>;

    // Decides the match; required.
    std::shared_ptr<Core::Match::IBattleAuthority> Authority;
    // The local player's simulation, for the local lane's effects when the session has no combat for it.
    Core::Combat::CombatRuntime* LocalCombat = nullptr;
    // Asked for each lane's battle session and combat; may be absent.
    std::shared_ptr<Core::Match::MatchSession> Session;
    // The resolved two-lane map; required.
    std::shared_ptr<const Core::Maps::BattleMapInstance> Map;
    // Blank: the authority's local player.
    std::string LocalPlayerId;
    std::string LocalAvatarId;
    UnitList Units;
    EnemyList Enemies;
    UnitVisualResolver ResolveUnitVisual;
    EnemySpriteResolver ResolveEnemySprite;
    std::shared_ptr<const Visuals::DamageNumberStyleCatalog> DamageNumberStyles;
    Core::Profile::DamageNumberDisplayMode DamageNumberMode = Core::Profile::DamageNumberDisplayMode::Floating;
    std::shared_ptr<const Core::Maps::BoardSkinResolver> BoardSkins;
    // The shell's background choice; the arena builds its own and does not read it.
    Platform::Canvas::SpriteRef BackgroundSprite;
    // The arena ticks the authority itself in Advance.
    bool DriveAuthority = true;
    bool MergeVibration = false;
    // Asks the shell to confirm a surrender; the shell runs the action to confirm.
    std::function<void(std::function<void()> confirm)> RequestSurrender;
    // Once, when a frame with an outcome has been shown (also when the arena ends the match itself).
    std::function<void(const Core::Records::MatchSnapshot&)> MatchFinished;
    // After every submit, with whether the authority accepted the command.
    std::function<void(const Core::Records::MatchCommand&, bool accepted)> CommandCompleted;
};

} // namespace Pelloran::Screens::Battle
