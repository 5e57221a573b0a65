#pragma once

#include <cstdint>
#include <vector>

#include "core/records/status_effect_runtime.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Core::Records {
struct EnemySnapshot;
}
namespace Pelloran::Core::Battle {
class EnemyRuntime;
}

namespace Pelloran::Screens::Battle {

// A frost sigil with a downward chevron that pops in above a slowed monster and bobs; it animates by
// scale and position only.
class EnemySlowSigil final : public UI::AstrolabeGraphic {
public:
    static void Bind(Platform::Canvas::Ref<EnemySlowSigil>& slot, Platform::Canvas::Node& root, int32_t runtimeId,
                     bool visible);
    void Advance(float seconds);

    static bool ShouldShow(const Core::Records::EnemySnapshot& enemy);
    static bool ShouldShow(const Core::Battle::EnemyRuntime& enemy);
    static bool HasTimedSlow(const std::vector<Core::Records::StatusEffectRuntime>* effects);
    static bool ReducedSpeed(float speed, float normal) { return speed > 0.0f && speed < normal; }

    float Age() const { return age; }
    float Phase() const { return phase; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    EnemySlowSigil() { SetRaycastTarget(false); }

    float age = 0.0f;
    float phase = 0.0f;
};

} // namespace Pelloran::Screens::Battle
