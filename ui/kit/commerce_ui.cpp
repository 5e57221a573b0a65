/*
 * Builds a vertical scroll list from a clipping viewport and a content node that grows with its
 * children. The layout group sizes and stacks the children, the fitter sets the content's height
 * from that, and the scroll rect moves the content inside the viewport. Callers just add children
 * to the returned node.
 */
#include "ui/kit/commerce_ui.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using namespace Platform::Ui;

Node& CommerceUi::ScrollContent(Node& root, const std::string& name, bool light) {
    // Light changes only the tint, to full transparency; the panel is still made, as the mask and
    // the scroll rect live on its node.
    Image& viewport = UiFactory::Panel(name + "Viewport", root, light ? Platform::Color{1, 1, 1, 0} : ViewportTint,
                                       {0.025f, 0.022f}, {0.975f, 0.978f});
    viewport.GetNode().AddComponent<RectMask>();
    Node& content = UiFactory::Rect(name + "Content", viewport.GetNode(), {0, 1}, {1, 1});
    // With the pivot on the top edge, added rows extend the list downwards and its start stays
    // put.
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetOffsets({0, 0}, {0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({8, 8, 12, 48});
    layout.SetSpacing(Spacing);
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    layout.SetChildControlSize(true, true);
    // Children stretch to the full width but keep their preferred height. Three rows of 100 take
    // 348 with the two gaps of 24, before padding.
    layout.SetChildForceExpand(true, false);
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.GetNode().AddComponent<ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(ScrollRect::MovementType::Elastic);
    scroll.SetDecelerationRate(Deceleration);
    scroll.SetScrollSensitivity(Sensitivity);
    return content;
}

} // namespace Pelloran::UI
