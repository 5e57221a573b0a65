/*
 * Lays a hero ball out as nested nodes: an anchor sized as a share of the cell, a square root
 * inside it, and four stacked layers inside the root. ResolveOccupancy picks the share from the
 * board and the rarity, and Create or ApplyOccupancy turns a share into anchors. The two clamp
 * separately, because ApplyOccupancy also takes shares that did not come from ResolveOccupancy.
 */
#include "screens/battle/look/unit_visual_fitter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"

namespace Pelloran::Screens::Battle {

using Platform::Canvas::Node;

namespace {

float Clamp(float value, float low, float high) {
    // NaN reads as the lowest share rather than spreading into the rect.
    if (std::isnan(value)) return low;
    return std::clamp(value, low, high);
}

bool IsBlank(std::string_view text) {
    // Blank includes empty, as all_of holds for no characters. The cast matters because isspace is
    // undefined for negative char values, which UTF-8 bytes can be.
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

Node& Stretched(Node& parent, std::string name) {
    Node& node = parent.CreateChild(std::move(name));
    node.Transform().Stretch();
    return node;
}

} // namespace

float UnitVisualFitter::ResolveOccupancy(float boardOccupancy, Core::Units::UnitRarity rarity) {
    const float occupancy =
        Clamp(boardOccupancy, MinimumBoardOccupancy, Core::Maps::BoardRenderMetrics::MaximumUnitOccupancy);
    // The factor comes after the clamp, so a lower rarity can end below the board minimum: 0.88
    // becomes about 0.795, still above the 0.75 that ApplyOccupancy accepts.
    return occupancy * (rarity == Core::Units::UnitRarity::Legendary ? 1.0f : NonLegendaryFactor);
}

void UnitVisualFitter::ApplyOccupancy(Node* anchor, float occupancy) {
    if (!anchor) return;
    const float o = Clamp(occupancy, MinimumAppliedOccupancy, Core::Maps::BoardRenderMetrics::MaximumUnitOccupancy);
    // The inset is the same on all sides: 0.8 gives anchors 0.1 to 0.9, and 1.12 gives -0.06 to
    // 1.06, past the cell's edges.
    const float i = (1.0f - o) / 2.0f;
    anchor->Transform().Place({i, i}, {1.0f - i, 1.0f - i});
}

void UnitVisualFitter::CenterBoardPortrait(Node* portrait, const Core::Units::BallVisualDefinition& visual) {
    if (!portrait) return;
    const std::string& frame = visual.FrameSprite();
    // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole name is kept.
    const std::string_view texture = std::string_view(frame).substr(frame.rfind('/') + 1);
    if (texture == CrimsonMoonbladeFrame)
        portrait->Transform().Place({0.008f, 0.0045f}, {0.972f, 0.9685f});
    else
        portrait->Transform().Place({0.0f, 0.0f}, {1.0f, 1.0f});
}

UnitVisualLayers UnitVisualFitter::Create(Node* cell, float occupancy, std::string_view compatibilityRootName) {
    if (!cell) throw Platform::ArgumentNullError("cell");
    Node* parent = cell;
    if (!IsBlank(compatibilityRootName)) parent = &Stretched(*cell, std::string(compatibilityRootName));
    UnitVisualLayers layers;
    layers.Anchor = &parent->CreateChild("UnitAnchor");
    ApplyOccupancy(layers.Anchor, occupancy);
    layers.Root = &Stretched(*layers.Anchor, "UnitRoot");
    auto& fitter = layers.Root->AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    // Targets and names pair up by index, and creation order sets the sibling order, portrait
    // first and effect last.
    Node** targets[] = {&layers.Portrait, &layers.Frame, &layers.Aura, &layers.Effect};
    const char* names[] = {"PortraitLayer", "FrameLayer", "AuraLayer", "EffectLayer"};
    for (size_t k = 0; k < 4; ++k) {
        Node& layer = Stretched(*layers.Root, names[k]);
        layer.AddComponent<Platform::Canvas::CanvasGroup>().SetBlocksRaycasts(false);
        *targets[k] = &layer;
    }
    return layers;
}

} // namespace Pelloran::Screens::Battle
