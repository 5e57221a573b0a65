/*
 * Keeps a monster's health between 0 and MaxHp and moves its state to and from snapshots. Both
 * snapshot directions assign the shared EnemyState part in one step, then treat the definition and
 * the status effects separately, because those live outside that base.
 */
#include "core/battle/enemy_runtime.h"

#include <utility>

#include "core/battle/battle_math.h"

namespace Pelloran::Core::Battle {

float EnemyRuntime::HpRatio() const {
    if (MaxHp <= 0.0f) return 0.0f;
    return ClampF(Hp / MaxHp, 0.0f, 1.0f);
}

void EnemyRuntime::ApplyHealthLoss(float loss) {
    if (!AccumulateHealthRounding) {
        Hp = ClampF(Hp - loss, 0.0f, MaxHp);
        return;
    }
    const double total = pendingHealthLoss + static_cast<double>(loss);
    const double h = static_cast<double>(Hp);
    if (total >= h) {
        Hp = 0.0f;
        pendingHealthLoss = 0.0;
    } else if (total <= h - static_cast<double>(MaxHp)) {
        // Healing past full drops the carry: at 90 of 100 with a loss of -15, -15 <= -10 holds, so
        // Hp becomes 100.
        Hp = MaxHp;
        pendingHealthLoss = 0.0;
    } else {
        const float next = static_cast<float>(h - total);
        Hp = next;
        // Keeps what the float could not express. At Hp 16777216, three losses of 0.25 leave
        // carries of 0.25 and 0.5, then Hp falls by 1 and the carry is -0.25.
        pendingHealthLoss = total - (h - static_cast<double>(next));
    }
}

float EnemyRuntime::ResistanceFor(Records::DamageElement element) const {
    // The first entry for the element wins over the general physical or magic value.
    for (const auto& e : ElementResistances) {
        if (e.Element() == element) return e.Resistance();
    }
    return element == Records::DamageElement::Neutral ? PhysicalResistance : MagicResistance;
}

void EnemyRuntime::WriteSnapshot(Records::EnemySnapshot& s) const {
    // Copy assignment overwrites the lists' entries in place, keeping their storage.
    static_cast<Records::EnemyState&>(s) = *this;
    if (Definition != nullptr) {
        s.EnemyId.assign(Definition->Id());
    } else {
        s.EnemyId.clear();
    }
    s.IsBoss = Definition != nullptr && Definition->IsBoss();
    s.ActiveEffects.clear();
    StatusEffects.CopyToSnapshot(s.ActiveEffects);
}

void EnemyRuntime::Restore(const Records::EnemySnapshot& s, std::shared_ptr<const EnemyDefinition> definition) {
    static_cast<Records::EnemyState&>(*this) = s;
    Definition = std::move(definition);
    // A monster that reached the goal has left the lane.
    Escaped = s.ReachedGoal;
    StatusEffects.Restore(s.ActiveEffects);
}

} // namespace Pelloran::Core::Battle
