#include "core/battle/enemy_runtime.h"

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
        Hp = MaxHp;
        pendingHealthLoss = 0.0;
    } else {
        const float next = static_cast<float>(h - total);
        Hp = next;
        pendingHealthLoss = total - (h - static_cast<double>(next));
    }
}

float EnemyRuntime::ResistanceFor(DamageElement element) const {
    for (const auto& e : ElementResistances) {
        if (e.Element() == element) return e.Resistance();
    }
    return element == DamageElement::Neutral ? PhysicalResistance : MagicResistance;
}

} // namespace Pelloran::Core::Battle
