#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

// Writes of the co-op HUD to widgets that may be missing; a widget already skips a value it holds.
namespace Pelloran::Screens::Battle::CoopHudWrites {

inline void Write(Platform::Canvas::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

inline void Paint(Platform::Canvas::Graphic* graphic, Platform::Color colour) {
    if (graphic) graphic->SetColor(colour);
}

inline void Show(Platform::Canvas::Component* part, bool visible) {
    if (part) part->GetNode().SetActive(visible);
}

inline void Show(Platform::Canvas::Node* node, bool visible) {
    if (node) node->SetActive(visible);
}

inline int32_t Ceil(float v) { return static_cast<int32_t>(std::ceil(v)); }

} // namespace Pelloran::Screens::Battle::CoopHudWrites
