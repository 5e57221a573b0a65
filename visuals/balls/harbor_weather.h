#pragma once

#include <cstdint>

#include "platform/base/rect.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// Drifting weather motes over a painted harbor sky: snow, embers, petals or sparkles.
class HarborWeather final : public UI::AstrolabeGraphic {
public:
    static constexpr int32_t Motes = 13;
    // The least time between two mesh rebuilds.
    static constexpr float Interval = 0.055f;

    void Initialize(int32_t item);
    int32_t Theme() const { return theme_; }
    float Moment() const { return moment_; }
    float After() const { return after_; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    HarborWeather() = default;
    int32_t theme_ = 1;
    float moment_ = 0.0f;
    float after_ = 0.0f;
};

} // namespace Pelloran::Visuals
