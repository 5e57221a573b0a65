#pragma once

#include <array>
#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// Up to sixteen short drawn bursts at once: the shards of a kill, a shattered shield and the crown of a
// merge. Bursts are plain values in a fixed array and the whole mesh is redrawn from their progress, so
// a burst costs no scene object and no allocation.
class StarBurstWeave final : public UI::AstrolabeGraphic {
public:
    // Also a priority: a burst may only displace bursts of the same or a lower kind.
    enum class Kind : uint8_t { Dismiss = 0, Shield = 1, Ascend = 2 };

    struct Mark {
        StarBurstWeave::Kind Kind = StarBurstWeave::Kind::Dismiss;
        Platform::Vector2 Point;
        // Where an Ascend comes from; not read for the other kinds.
        Platform::Vector2 Source;
        Platform::Color Hue;
        float Time = 0.0f;
        float Duration = 0.0f;
        bool Twin = false;
        bool Quiet = false;
    };

    static constexpr int32_t Capacity = 16;
    static constexpr float DismissDuration = 0.343f;
    static constexpr float ShieldDuration = 0.424f;
    static constexpr float AscendDuration = 0.935f;

    // A weave stretched over the parent that takes no pointer hits.
    static StarBurstWeave& Create(Platform::Canvas::Node& parent);

    // Starts a burst at the layer's load level (0, 1 or 2); a refused burst changes nothing.
    void Play(Kind kind, Platform::Vector2 at, Platform::Color hue, int32_t load, Platform::Vector2 source, bool twin);
    // Ages every live burst and drops the finished ones.
    void Step(float delta);

    int32_t Live() const { return size_; }
    int32_t Crowns() const;
    const Mark& MarkAt(int32_t index) const { return marks_[static_cast<size_t>(index)]; }

    static float DurationOf(Kind kind);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarBurstWeave() = default;
    void DrawScatter(const Mark& mark, float t);
    void DrawShatter(const Mark& mark, float t);
    void DrawCrown(const Mark& mark, float t);

    std::array<Mark, Capacity> marks_{};
    int32_t size_ = 0;
};

} // namespace Pelloran::Visuals
