#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// A two-half heraldic shield with the hits a monster's hit shield still absorbs: it pops on each absorbed
// hit and splits, swells and fades when the shield breaks.
class EnemyHitShieldBadge final : public UI::AstrolabeGraphic {
public:
    static const Platform::Color Ink;
    static const Platform::Color Rim;
    static const Platform::Color BrassShade;
    static const Platform::Color Polish;
    static const Platform::Color Enamel;
    static const Platform::Color LitEnamel;
    static constexpr float HitSeconds = 0.16f;
    static constexpr float BreakSeconds = 0.34f;

    static void Bind(Platform::Canvas::Ref<EnemyHitShieldBadge>& slot, Platform::Canvas::Node& root, int32_t hits);
    void Advance(float seconds);
    void ResetForReuse();

    int32_t Remaining() const { return remaining; }
    float Feedback() const { return feedback; }
    bool Broken() const { return remaining <= 0; }
    Platform::Canvas::Text* Count() const { return count.Get(); }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    EnemyHitShieldBadge() { SetRaycastTarget(false); }
    void ApplyPose();
    void DrawHalf(Platform::Vector2 v, float radius, float s, Platform::Color color, bool broken);

    int32_t remaining = 0;
    float feedback = 0.0f;
    Platform::Canvas::Ref<Platform::Canvas::Text> count;
};

} // namespace Pelloran::Screens::Battle
