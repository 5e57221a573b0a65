/*
 * Builds a battle session and its combat runtime around a board that the test lays out, so that
 * single combat steps can be called on known heroes. The constructor arranges the heroes, creates
 * the runtime over the same session and subscribes to its damage events. Shot then turns a hero
 * looked up through At into a projectile aimed at a monster the test supplies.
 */
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "../battle/battle_session_test_support.h"
#include "combat_runtime_test_access.h"
#include "combat_test_support.h"

namespace Pelloran::Core::Combat::CombatTest {

// One 5 x 3 board of heroes over an endless lane of standing monsters; slot s is row s / 5, column
// s % 5. Damage events are recorded.
struct BoardLane {
    std::shared_ptr<Battle::BattleSession> session;
    std::unique_ptr<CombatRuntime> runtime;
    std::vector<Records::DamageAppliedEvent> events;
    // Declared last so that it is destroyed first, while the runtime and the vector its callback
    // fills still exist.
    Platform::Subscription subscription;

    BoardLane(std::vector<std::shared_ptr<const Units::UnitDefinition>> roster,
              std::vector<Records::BoardUnitSnapshot> board,
              std::shared_ptr<const Battle::BattleSession::UnitLevelMap> ranks = nullptr) {
        session = std::make_shared<Battle::BattleSession>(NormalOnlyRules(), roster, 7, nullptr, nullptr, ranks);
        Battle::TestSupport::Arrange(*session, std::move(board));
        runtime =
            std::make_unique<CombatRuntime>(session, Pool({Enemy("idle", Battle::EnemyKind::Normal, 100.0f, 0.0f)}),
                                            Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr, nullptr,
                                            nullptr, SoloRules(Battle::BattleModeId::Endless, 0, 1000.0f, 1000.0f));
        // The callback keeps this object's address, so a BoardLane must not be moved while it is
        // subscribed.
        subscription = CombatRuntimeTestAccess::DamageApplied(*runtime).Subscribe(
            [this](const Records::DamageAppliedEvent& e) { events.push_back(e); });
    }

    // The slot must lie on the board and hold a hero: neither the range nor the pointer is
    // checked.
    const Battle::BoardUnit& At(int32_t slot) const { return *session->Board()[static_cast<size_t>(slot)]; }

    // A basic shot of the hero in the slot at the target.
    Battle::ProjectileRuntime Shot(int32_t slot, const Battle::EnemyRuntime& target, float attack = 100.0f) {
        return CombatRuntimeTestAccess::CreateProjectile(*runtime, At(slot), &target,
                                                         Battle::AttackSnapshot(At(slot).RuntimeId, At(slot).Definition,
                                                                                attack, 1.0f, false, 1.5f, 1.0f, 1.0f,
                                                                                1.0f),
                                                         0.1f);
    }
};

} // namespace Pelloran::Core::Combat::CombatTest
