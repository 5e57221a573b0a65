#pragma once

#include <cstdint>
#include <vector>

#include "core/records/status_effect_runtime.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// The drawn band around an enemy's health number: for a boss a health gauge and, while a cast is
// pending, its charge; for any enemy a sign of its worst status or of breaching the goal. The health
// rows choose whether it sits below the number, beside it, or hides for lack of room.
class EnemyOmenBand final : public UI::AstrolabeGraphic {
public:
    enum class Sign : int32_t { None = 0, Exposed = 1, Scorch = 2, Stunned = 3, Breach = 4 };

    static constexpr int32_t Below = 0;
    static constexpr int32_t Beside = 1;
    static constexpr int32_t Hidden = 2;

    static constexpr Platform::Color Ink = Platform::Color::FromBytes(29, 25, 40, 244);
    static constexpr Platform::Color Jade = Platform::Color::FromBytes(89, 244, 199, 255);
    static constexpr Platform::Color Vermilion = Platform::Color::FromBytes(255, 94, 52, 255);
    static constexpr Platform::Color Orchid = Platform::Color::FromBytes(225, 170, 255, 255);

    using Effects = std::vector<Core::Records::StatusEffectRuntime>;

    // Creates, updates, shows or hides the band of one enemy in its slot. Effects may be absent.
    static void Bind(EnemyOmenBand*& slot, Platform::Canvas::Text& number, bool boss, double hp, double maxHp,
                     double castAtSeconds, double battleSeconds, bool breach, const Effects* effects);
    static Sign ReadSign(const Effects* effects, bool breach);
    // The health gauge's colour at a percentage.
    static Platform::Color HealthColor(int32_t health);

    int32_t Health() const { return health; }
    int32_t Charge() const { return charge; }
    Sign GetSign() const { return sign; }
    int32_t GetLayout() const { return layout; }
    bool Shown() const { return GetNode().ActiveSelf(); }

    void Layout(int32_t next);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    EnemyOmenBand() { SetRaycastTarget(false); }

    void Arc(Platform::Vector2 centre, float radius, float from, float to, float width, Platform::Color color);
    void DrawSign(Platform::Vector2 s, float v);

    int32_t health = -1;
    int32_t charge = -1;
    Sign sign = Sign::None;
    int32_t layout = Below;
};

} // namespace Pelloran::Screens::Battle
