#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "core/records/status_effect_runtime.h"
#include "platform/base/color.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// Boss and event marks around a monster (arrival burst, fission orbs, cast warning, rush chevrons, ice
// crown) and its status marks (acid, fire, fracture). Frames come from the battle seconds of each bind.
class EnemySkyCues final : public UI::AstrolabeGraphic {
public:
    static const Platform::Color Ink;
    static const Platform::Color Mist;
    static const Platform::Color Violet;
    static const Platform::Color Hot;

    static void Bind(Platform::Canvas::Ref<EnemySkyCues>& slot, Platform::Canvas::Node& anchor, int32_t runtimeId,
                     bool boss, bool nearPortal, float seconds, float castAt,
                     const std::vector<Core::Records::StatusEffectRuntime>* effects, bool splitOffspring,
                     float rushingUntil, bool snowCrest);
    static void Release(EnemySkyCues* cues);

    int32_t Fission = -1;
    int32_t Arrival = -1;
    int32_t Warning = -1;
    bool Acid = false;
    bool Fire = false;
    bool Fracture = false;

    int32_t Subject() const { return subject; }
    int32_t Rush() const { return rush; }
    float Arrived() const { return arrived; }
    Platform::Canvas::RawImage* Crown() const { return crown.Get(); }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    EnemySkyCues() { SetRaycastTarget(false); }

    int32_t subject = -1;
    int32_t rush = -1;
    Platform::Canvas::Ref<Platform::Canvas::RawImage> crown;
    float arrived = -std::numeric_limits<float>::infinity();
};

} // namespace Pelloran::Screens::Battle
