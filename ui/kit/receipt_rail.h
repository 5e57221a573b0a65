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
    friend class Platform::Ui::Node;
    ReceiptRailPart() = default;

    bool mark_ = false;
};

// A "ReadingMark" rail beside a scrolled list: a groove along the frame's right edge and a mark whose place
// and length show where in the list the reader is and how much of it the frame shows.
class ReceiptRail final : public Platform::Ui::Component {
public:
    static constexpr float Gap = 6.0f;
    static constexpr float Width = 10.0f;
    // The shortest mark, as a share of the rail, so that a long list still leaves something to see.
    static constexpr float MinimumShare = 0.12f;

    static Platform::Ui::Node& Add(Platform::Ui::ScrollRect& scrollView, Platform::Ui::Node& frame);

    Platform::Ui::Node* MarkNode() const { return mark_.Get(); }
    void LateUpdate(float unscaledDeltaTime) override;

private:
    friend class Platform::Ui::Node;
    ReceiptRail() = default;

    void Follow();

    Platform::Ui::Ref<Platform::Ui::ScrollRect> scroll_;
    Platform::Ui::Ref<Platform::Ui::Node> mark_;
};

} // namespace Pelloran::UI
