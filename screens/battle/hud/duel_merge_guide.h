#pragma once

#include <cstdint>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Battle {

// The drawn mark over a board cell during a merge drag: where the drag started, which cells could take
// the ball and which one would take it now.
class DuelMergeGuide final : public UI::AstrolabeGraphic {
public:
    enum class Mark : int32_t { Origin = 0, Available = 1, Focus = 2 };

    static const Platform::Color Jade;
    static const Platform::Color Deep;

    // A guide stretched over the cell; it takes no hits.
    static DuelMergeGuide& Create(Platform::Canvas::Node& parent);

    // Redraws only when the mark changes, but always brings the guide over the cell's ball.
    void Show(Mark value);
    void Hide();
    Mark GetMark() const { return mark; }

protected:
    void Draw(const Platform::Rect& r) override;

private:
    friend class Platform::Canvas::Node;
    DuelMergeGuide() { SetRaycastTarget(false); }

    void Brackets(Platform::Vector2 c, float R);

    Mark mark = Mark::Origin;
};

} // namespace Pelloran::Screens::Battle
