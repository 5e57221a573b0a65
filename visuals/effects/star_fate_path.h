#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// The drawn path of a constellation chart: a heart with a dial and five stations joined by arcs that
// draw themselves in over about a second.
class StarFatePath final : public UI::AstrolabeGraphic {
public:
    static constexpr std::array<Platform::Vector2, 5> Stations{
        {{0.126f, 0.835f}, {0.198f, 0.439f}, {0.5f, 0.209f}, {0.802f, 0.439f}, {0.874f, 0.835f}}};
    static constexpr Platform::Vector2 Heart{0.5f, 0.665f};

    // The cubic ease-out of the heart's growth.
    static float Ease(float v);
    // The finished chart in the colour (moved 16 % toward white), its first `level` legs enamelled.
    void Set(Platform::Color color, int32_t level);
    // Redraws the chart as it stands that many seconds into its reveal.
    void Step(float seconds);

    int32_t ActiveCount() const { return activeCount_; }
    Platform::Color EnamelColor() const { return enamel_; }
    float Time() const { return time_; }
    // How far leg j (0..5) has drawn itself in, 0..1.
    float LegProgress(int32_t leg) const;
    // The colour line of leg j at step fraction s.
    Platform::Color LegColor(int32_t leg, float s) const;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarFatePath() = default;
    int32_t activeCount_ = 0;
    Platform::Color enamel_ = Platform::Color::White();
    float time_ = 2.0f;
};

} // namespace Pelloran::Visuals
