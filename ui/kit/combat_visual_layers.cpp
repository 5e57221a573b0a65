/*
 * Turns nodes into separately sorted overlays, either passive ones at a fixed order or modal ones
 * stacked above each other. Modal canvases are remembered in one process-wide list, and the next
 * order is worked out from the layers in it that are still alive. Both kinds take their sorting
 * layer from the nearest ancestor canvas that sorts itself.
 */
#include "ui/kit/combat_visual_layers.h"

#include <algorithm>
#include <vector>

#include "platform/base/errors.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;

namespace {

// The walk starts at the parent, so a canvas already on the node itself has no say. Without a
// sorted ancestor the result is layer 0.
int32_t ParentSortingLayer(const Node& layer) {
    for (const Node* n = layer.Parent(); n; n = n->Parent()) {
        const Canvas* canvas = n->GetComponent<Canvas>();
        if (canvas && canvas->Enabled() && canvas->SortsItself()) return canvas->SortingLayer();
    }
    return 0;
}

// Modal layers made so far; an order is free again once its layer is gone.
std::vector<Ref<Canvas>>& ModalLayers() {
    static std::vector<Ref<Canvas>> layers;
    return layers;
}

} // namespace

Canvas& CombatVisualLayers::Apply(Node* layer, int32_t order) {
    if (!layer) throw Platform::ArgumentNullError("layer");
    const int32_t sortingLayer = ParentSortingLayer(*layer);
    Canvas& canvas = layer->GetOrAddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayer(sortingLayer);
    canvas.SetSortingOrder(order);
    CanvasGroup& group = layer->GetOrAddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    return canvas;
}

// Reads the current orders, so a layer its caller raised counts too: live layers at 200 and 205
// give 206. Nothing is reserved; the number stays the same until a layer is registered. A disabled
// canvas still holds its place, as only destroyed ones are dropped.
int32_t CombatVisualLayers::NextModalOrder() {
    auto& layers = ModalLayers();
    std::erase_if(layers, [](const Ref<Canvas>& c) { return !c || c->IsDestroyed() || c->GetNode().IsDestroyed(); });
    int32_t order = Modal - 1;
    for (const Ref<Canvas>& c : layers) order = std::max(order, c->SortingOrder());
    return order + 1;
}

Canvas& CombatVisualLayers::ConfigureModalLayer(Node* layer) {
    if (!layer) throw Platform::ArgumentNullError("layer");
    Canvas* existing = layer->GetComponent<Canvas>();
    // A canvas configured before keeps its place when this runs again; one that sorts at 115, say,
    // is moved up to a new modal order.
    const bool keep = existing && existing->OverrideSorting() && existing->SortingOrder() > Modal - 1;
    const int32_t order = keep ? existing->SortingOrder() : NextModalOrder();
    Canvas& canvas = existing ? *existing : layer->AddComponent<Canvas>();
    canvas.SetEnabled(true);
    if (!keep) {
        canvas.SetSortingLayer(ParentSortingLayer(*layer));
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(order);
    }
    layer->GetOrAddComponent<GraphicRaycaster>().SetEnabled(true);
    CanvasGroup& group = layer->GetOrAddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(true);
    group.SetInteractable(true);
    auto& layers = ModalLayers();
    // Register a canvas once only, since configuring the same node again is allowed.
    if (std::none_of(layers.begin(), layers.end(), [&](const Ref<Canvas>& c) { return c.Is(&canvas); }))
        layers.emplace_back(&canvas);
    return canvas;
}

} // namespace Pelloran::UI
