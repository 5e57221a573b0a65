#pragma once

#include <string>

#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Visuals {

// The falling star's mesh: the flickering tail of a diving comet (head at the origin, the tail along +y)
// or the nine-ray burst where it lands. Rebuilt only when one of its four inputs changes.
class StarfallGraphic final : public Platform::Canvas::Graphic {
public:
    static const Platform::Color Gold;
    static const Platform::Color Ice;
    static const Platform::Color Cobalt;
    static const Platform::Color Ember;
    static const Platform::Color Pearl;

    // A 480 x 480 graphic centred under the parent that takes no pointer hits.
    static StarfallGraphic& Create(const char* name, Platform::Canvas::Node& parent);

    void Draw(bool impact, float time, float variation, float scale);
    // Ages a burst by a fraction of its life; hides the object when the life is over.
    void AdvanceBurst(float delta);

    bool Burst() const { return burst_; }
    float Progress() const { return progress_; }
    float Phase() const { return phase_; }
    float Intensity() const { return intensity_; }

    static Platform::Color WithAlpha(Platform::Color tint, float alpha) { return {tint.r, tint.g, tint.b, alpha}; }
    static void Triangle(Platform::Canvas::Mesh& mesh, Platform::Vector2 a, Platform::Vector2 b, Platform::Vector2 c,
                         Platform::Color ca, Platform::Color cb, Platform::Color cc);
    static void Ribbon(Platform::Canvas::Mesh& mesh, float shift, float halfWidth, float start, float height,
                       float bend, Platform::Color baseTint, Platform::Color tipTint);
    static void Spark(Platform::Canvas::Mesh& mesh, Platform::Vector2 center, float x, float y, Platform::Color tint);
    static void DrawTail(Platform::Canvas::Mesh& mesh, float progress, float phase, float intensity);
    static void DrawBurst(Platform::Canvas::Mesh& mesh, float progress, float phase, float intensity);

protected:
    void OnPopulateMesh(Platform::Canvas::Mesh& mesh) override;

private:
    friend class Platform::Canvas::Node;
    StarfallGraphic() = default;

    bool burst_ = false;
    float progress_ = 0.0f;
    float phase_ = 0.0f;
    float intensity_ = 1.0f;
    bool drawn_ = false;
};

} // namespace Pelloran::Visuals
