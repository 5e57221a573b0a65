#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Fleet {

// Three coloured balls flying in arcs into the bell after a strike, each ringing out on arrival, with
// sparkles after the last one and a chime run: three rising merge notes, then the verdict cue.
class BellFlight final : public UI::AstrolabeGraphic {
public:
    static constexpr float ChimeGap = 0.17f;      // between the balls' launches and their notes
    static constexpr float FlightSeconds = 0.44f; // one unit of a ball's phase
    static constexpr float VerdictAt = 0.789f;
    static constexpr float EndAt = 1.55f;
    static constexpr Platform::Vector2 Bell{0.719f, 0.842f};

    // A full-size "BellFlight" over the area with the three tints lightened; under reduced effects only
    // the reward cue plays and none is made (answers null).
    static BellFlight* Play(Platform::Canvas::Node& area, const std::array<Platform::Color, 3>& tints, bool perfect);

    // Ball i's position along its arc at progress t (clamped to 0..1), in the rectangle.
    static Platform::Vector2 Path(const Platform::Rect& rect, int32_t ball, float t);
    // The radius of ball i's impact ring at clock time, or a negative value while it is not shown.
    static float RingRadius(float width, int32_t ball, float clock);

    const std::array<Platform::Color, 3>& Inks() const { return inks_; }
    float Clock() const { return clock_; }
    // The sounds played: the three chimes, then the verdict as the fourth.
    int32_t Sounds() const { return sounds_; }
    bool Exact() const { return exact_; }
    bool VerdictPlayed() const { return sounds_ > 3; }

    // One frame on unscaled time: the clock, the chimes, the verdict and, past the end, the removal.
    void Step(float seconds);
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    BellFlight() { SetRaycastTarget(false); }

    std::array<Platform::Color, 3> inks_{};
    float clock_ = 0;
    int32_t sounds_ = 0;
    bool exact_ = false;
    bool done_ = false;
};

} // namespace Pelloran::Screens::Fleet
