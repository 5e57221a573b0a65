#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {

// A light drawn in code over a painting: sparks, glints and orbiting comets keyed to the picture,
// redrawn about thirty times a second on unscaled time. Under reduced effects or the economy cadence it
// rests on one still frame.
class StarFestivalMotion final : public AstrolabeGraphic {
public:
    static constexpr float FrameSeconds = 0.032f;
    static constexpr float RestSeconds = 0.5f;
    static constexpr float StillTime = 0.42f;

    // A full-size "PaintedLight" over the artwork lit for the illustration key, taking no touches.
    static StarFestivalMotion& LightUp(Platform::Canvas::Node& art, std::string_view key);
    // A full-size "HarborLight" over a festival painting, lit for its scene (the activity 0..8, or the
    // fleet's scenes above them), taking no touches.
    static StarFestivalMotion& Illuminate(Platform::Canvas::Node& frame, int32_t index);

    const std::string& Illustration() const { return illustration_; }
    // The festival scene, -1 for an illustration key.
    int32_t Festival() const { return festival_; }
    // The scene clock the last frame was drawn at.
    float Time() const { return time_; }
    bool Resting() const { return resting_; }

    void Update(float unscaledDeltaTime) override;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarFestivalMotion() { SetRaycastTarget(false); }

    // A glow with a four-pointed star and a white core.
    void Point(Platform::Vector2 p, float size, float brightness, Platform::Color tint);
    // A comet on an ellipse with a fading tail.
    void Orbit(Platform::Vector2 p, float a, float b, float tilt, float speed, Platform::Color tint);
    // A pulsing twinkle at a fraction of the rectangle.
    void Glint(const Platform::Rect& r, float x, float y, float shift, float size);
    // Motes rising (or, with a negative rise, falling) across a band, fading in and out.
    void Drift(const Platform::Rect& r, float x, float y, float width, float rise, int32_t count,
               Platform::Color colour);
    void DrawFestival(const Platform::Rect& r);
    void DrawIllustration(const Platform::Rect& r);

    int32_t festival_ = -1;
    std::string illustration_;
    float time_ = 0;
    double next_ = 0;
    bool resting_ = false;
};

} // namespace Pelloran::UI
