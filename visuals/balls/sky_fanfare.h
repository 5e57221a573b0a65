#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// The victory laurels: a short mirrored particle fanfare over a whole overlay in one of the five
// wardrobe styles, once or in a loop, on the unscaled clock.
class SkyFanfare final : public UI::AstrolabeGraphic {
public:
    static constexpr const char* ObjectName = "LaurelsOfVictory";
    // One pass, and the loop's period: a looping fanfare rests for the difference.
    static constexpr float Pass = 1.81f;
    static constexpr float Period = 2.35f;
    // The least time between two mesh rebuilds at full effects and at the economy levels.
    static constexpr float FullInterval = 0.025f;
    static constexpr float EconomyInterval = 0.0455f;

    // None for an item outside 1..5 or under reduced effects; else a full-size "LaurelsOfVictory" under
    // the overlay playing from now.
    static SkyFanfare* Play(Platform::Canvas::Node& overlay, int32_t item, bool loop);

    int32_t Style() const { return style_; }
    bool Repeat() const { return repeat_; }
    float Step() const { return step_; }
    float Started() const { return started_; }
    float Next() const { return next_; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    SkyFanfare() = default;

    float Now() const;
    void Comet(const Platform::Rect& rect, float s);
    void Particle(const Platform::Rect& rect, float s, int32_t i, int32_t count, Platform::Color tint,
                  Platform::Color pearl);

    int32_t style_ = 1;
    bool repeat_ = false;
    float started_ = 0.0f;
    float step_ = 1.0f;
    float next_ = 0.0f;
};

} // namespace Pelloran::Visuals
