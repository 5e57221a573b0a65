/*
 * Builds a rectangle with four cut corners as a fan of white triangles over the graphic's
 * pixel-adjusted rect.
 */
#include "screens/battle/look/duel_paper_inset.h"

#include <algorithm>

namespace Pelloran::Screens::Battle {

// A 40 by 100 rect gets a cut of 10; from a shorter side of 68 upwards it stays 17.
float DuelPaperInset::CornerCut(float width, float height) { return std::min(17.0f, 0.25f * std::min(width, height)); }

void DuelPaperInset::OnPopulateMesh(Platform::Canvas::Mesh& mesh) {
    mesh.Clear();
    const Platform::Rect r = GetPixelAdjustedRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const float c = CornerCut(r.width, r.height);
    const float x = r.x, y = r.y, w = r.width, h = r.height;
    const Platform::Canvas::Color32 white{255, 255, 255, 255};
    const Platform::Vector2 corners[] = {{x + c, y},         {x, y + c},         {x, y + h - c}, {x + c, y + h},
                                         {x + w - c, y + h}, {x + w, y + h - c}, {x + w, y + c}, {x + w - c, y}};
    for (const auto& p : corners) mesh.AddVertex(p, white, {0, 0});
    // Six triangles share corner 0. This works because the outline is convex and its corners are
    // listed in order round it.
    for (uint32_t i = 2; i <= 7; ++i) mesh.AddTriangle(0, i - 1, i);
}

} // namespace Pelloran::Screens::Battle
