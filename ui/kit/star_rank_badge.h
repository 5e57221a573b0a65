#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// A round star core: a disc with a rim shaded from the upper left and a soft outer glow, or, in the
// crown look, an eight-pointed golden crown. Its colour is the face; the edge colour rims it.
class StarCore final : public KitDrawnGraphic {
public:
    static constexpr int32_t Segments = 16;
    static constexpr Platform::Color WarmWhite{1, 0.96862745f, 0.7490196f, 1};
    static constexpr Platform::Color Honey{1, 0.6784314f, 0.1882353f, 1};
    static constexpr Platform::Color CrownBronze{0.37254903f, 0.18039216f, 0.043137256f, 1};

    void SetEdge(Platform::Color edge);
    void SetCrown(bool crown);
    Platform::Color Edge() const { return edge_; }
    bool Crown() const { return crown_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarCore() = default;

    Platform::Color edge_{1, 1, 1, 1};
    bool crown_ = false;
};

// The enamel face of the badge: a dark bevel under the rim and a gloss across the top.
class StarRankBezel final : public KitDrawnGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    StarRankBezel() = default;
};

// The attack pips that fire from a badge's pips belong to the battle screens above the kit: they
// install a binder, and every badge the kit styles is handed to it with its pip group and star mark.
class IStarRankPipBinder {
public:
    virtual ~IStarRankPipBinder() = default;
    virtual void Bind(Platform::Canvas::Node& badge, Platform::Canvas::Node& pipGroup, Platform::Canvas::Node& starMark,
                      int32_t rank) = 0;
};

struct StarRankPips {
    // Pip centres per star rank 1 to 6 in the pip group's unit square, in firing order.
    static const std::array<std::vector<Platform::Vector2>, 6>& Patterns();
    // Shows the rank's pips (none at rank 7, where the crown stands) on their places in the group.
    static void Layout(Platform::Canvas::Node& group, int32_t rank);

    static void Install(IStarRankPipBinder* binder) { Slot() = binder; }
    static IStarRankPipBinder* Current() { return Slot(); }

private:
    static IStarRankPipBinder*& Slot() {
        static IStarRankPipBinder* binder = nullptr;
        return binder;
    }
};

} // namespace Pelloran::UI
