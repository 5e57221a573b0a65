/*
 * Whitens masked scroll viewports and adds safe-area containers to pages.
 */
#include "ui/kit/meta_card_ui.h"

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

void MetaCardUi::ClearViewport(Node& content) {
    Node* viewport = content.Parent();
    if (!viewport) return;
    Image* image = viewport->GetComponent<Image>();
    // An image and a mask of either kind are both required, so an ordinary parent image keeps its
    // own colour.
    if (!image || (!viewport->GetComponent<Mask>() && !viewport->GetComponent<RectMask>())) return;
    image->SetColor({1, 1, 1, 1});
}

Node& MetaCardUi::SafeArea(Node& page) {
    Node& safe = UiFactory::Rect("RewardSafeArea", page, {0, 0}, {1, 1});
    safe.AddComponent<SafeAreaFitter>();
    return safe;
}

} // namespace Pelloran::UI
