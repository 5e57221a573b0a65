#pragma once

#include "platform/base/rect.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "ui/kit/kit_drawn_graphic.h"

namespace Pelloran::UI {

// The rail's groove, or, as the mark, the gilded slider that rides in it.
class ReceiptRailPart final : public KitDrawnGraphic {
public:
    void SetMark(bool mark);
    bool Mark() const { return mark_; }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    ReceiptRailPart() = default;

    bool mark_ = false;
};

// A "ReadingMark" rail beside a scrolled list: a groove along the frame's right edge and a mark whose place
// and length show where in the list the reader is and how much of it the frame shows.
class ReceiptRail final : public Platform::Canvas::Component {
public:
    static constexpr float Gap = 6.0f;
    static constexpr float Width = 10.0f;
    // The shortest mark, as a share of the rail, so that a long list still leaves something to see.
    static constexpr float MinimumShare = 0.12f;

    static Platform::Canvas::Node& Add(Platform::Canvas::ScrollRect& scrollView, Platform::Canvas::Node& frame);

    Platform::Canvas::Node* MarkNode() const { return mark_.Get(); }
    void LateUpdate(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    ReceiptRail() = default;

    void Follow();

    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    Platform::Canvas::Ref<Platform::Canvas::Node> mark_;
};

} // namespace Pelloran::UI
