#include "ui/kit/combat_visual_layers.h"

#include "platform/base/errors.h"

namespace Pelloran::UI {

using namespace Platform::Ui;

Canvas& CombatVisualLayers::Apply(Node* layer, int32_t order) {
    if (!layer) throw Platform::ArgumentNullError("layer");
    int32_t sortingLayer = 0;
    for (const Node* n = layer->Parent(); n; n = n->Parent()) {
        const Canvas* canvas = n->GetComponent<Canvas>();
        if (canvas && canvas->Enabled() && canvas->SortsItself()) {
            sortingLayer = canvas->SortingLayer();
            break;
        }
    }
    Canvas& canvas = layer->GetOrAddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayer(sortingLayer);
    canvas.SetSortingOrder(order);
    CanvasGroup& group = layer->GetOrAddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return canvas;
}

} // namespace Pelloran::UI
