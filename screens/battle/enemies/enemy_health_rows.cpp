/*
 * Places health numbers one by one against those already placed in the pass, shifting or hiding
 * those whose digits would collide. Place records a label row and a narrower digit box for each
 * number and remembers its omen band. Decorate comes last because a band can be fitted only when
 * all rows of the pass are known; it then sets the canvas order. The arrays are sized once, in the
 * constructor, with used counting rows and marked counting bands.
 */
#include "screens/battle/enemies/enemy_health_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_omen_band.h"
#include "ui/kit/combat_visual_layers.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Platform::Rect;
using Platform::Vector2;

EnemyHealthRows::EnemyHealthRows(int32_t capacity, Platform::Canvas::Node& layer, bool givesWay)
    : rows(static_cast<size_t>(std::max(capacity, 0))), digits(rows.size()), bands(rows.size(), nullptr),
      owner(rows.size(), 0), givesWay(givesWay) {
    // Without a canvas above, surface stays empty, and both the crowding test and the order
    // changes are skipped.
    if (layer.GetComponentInParent<Platform::Canvas::Canvas>())
        surface = &UI::CombatVisualLayers::Apply(&layer, UI::CombatVisualLayers::EnemyHealth);
}

void EnemyHealthRows::Configure(Platform::Canvas::Text& text) {
    text.SetFont(Visuals::DamageNumberSystem::ArcadeFont());
    text.SetFontStyle(Platform::Canvas::FontStyle::Normal);
    text.SetAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(Platform::Canvas::VerticalWrapMode::Overflow);
    text.SetBestFit(false, text.Settings().minSize, text.Settings().maxSize);
    text.SetRichText(false);
    text.SetRaycastTarget(false);
    text.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void EnemyHealthRows::FitArena(Platform::Canvas::Text& text, float diameter) {
    // The widest text is taken as 4.5 em. A diameter of 60 gives floor(54 / 4.5) = 12, while 150
    // gives 32 and is cut to 28. Results below 2, negative ones included, become 1.
    float size =
        std::min(std::floor((diameter - OutlinePadding) / MaxCompactWidthEm), static_cast<float>(NormalFontSize));
    if (size < 2.0f) size = 1.0f;
    text.SetFontSize(size);
}

void EnemyHealthRows::Clear() {
    used = 0;
    marked = 0;
    hidden = 0;
    crowded = false;
}

void EnemyHealthRows::Place(Platform::Canvas::Text& text, Vector2 centre, EnemyOmenBand* band,
                            const Visuals::DamageNumberSystem* damageNumbers) {
    auto& transform = text.Transform();
    const Rect local = transform.GetRect();
    // Only the digits need a clear place: a label is the enemy's width, its number often narrower, and a
    // long one runs past the label's sides.
    const float inkWidth = text.GetText().empty() ? 0.0f : text.PreferredWidth() + 2.0f * OutlinePadding;
    // Numbers are anchored at the layer's centre; one that fits stays inside the layer on both axes.
    Vector2 reach{-1.0f, -1.0f};
    if (const Platform::Canvas::Node* layer = text.GetNode().Parent(); layer && inkWidth > 0.0f) {
        const Rect bounds = layer->Transform().GetRect();
        // How far the centre may stand from the layer's middle before the ink crosses an edge: a
        // layer 200 wide with ink 60 wide gives 70. A negative reach means the number cannot fit,
        // and that axis is left unclamped.
        reach = {0.5f * (bounds.width - inkWidth), 0.5f * (bounds.height - local.height)};
        if (reach.x >= 0.0f) centre.x = std::clamp(centre.x, -reach.x, reach.x);
        if (reach.y >= 0.0f) centre.y = std::clamp(centre.y, -reach.y, reach.y);
    }
    Rect ink{centre.x - inkWidth / 2.0f, centre.y - local.height / 2.0f, inkWidth, local.height};
    bool shown = true;
    if (used < static_cast<int32_t>(rows.size()) && inkWidth > 0.0f && !DigitsClear(ink)) {
        shown = false;
        // Up first: a row up stays on the body, a row down may leave the lane.
        for (const float step : {1.0f, -1.0f}) {
            if (!givesWay) break;
            const float y = centre.y + step * local.height;
            if (reach.y >= 0.0f && std::abs(y) > reach.y) continue;
            const Rect moved{ink.x, ink.y + step * local.height, ink.width, ink.height};
            if (DigitsClear(moved)) {
                centre.y = y;
                ink = moved;
                shown = true;
                break;
            }
        }
    }
    const float scale = shown ? 1.0f : 0.0f;
    if (transform.LocalScale().x != scale) transform.SetLocalScale({scale, scale, 1.0f});
    transform.SetAnchoredPosition(centre);
    if (!shown) {
        ++hidden;
        return;
    }
    // One crowded number lifts the whole surface, so after the first hit the rest of the pass
    // skips the query.
    if (!crowded && surface && damageNumbers && damageNumbers->ActiveCount() > 5)
        crowded = damageNumbers->Crowds(transform.TransformPoint(transform.GetRect().center()));
    // A pass never grows the arrays: numbers past the capacity are shown but claim no room.
    if (used >= static_cast<int32_t>(rows.size())) return;
    if (band && band->Shown()) {
        // Numbers without a shown band take a row but no band slot, so the two indexes drift apart
        // and owner links them.
        owner[static_cast<size_t>(marked)] = used;
        bands[static_cast<size_t>(marked)] = band;
        ++marked;
    }
    rows[static_cast<size_t>(used)] = {centre.x - local.width / 2.0f, centre.y - local.height / 2.0f, local.width,
                                       local.height};
    digits[static_cast<size_t>(used)] = ink;
    ++used;
}

bool EnemyHealthRows::DigitsClear(const Rect& box) const {
    for (int32_t i = 0; i < used; ++i) {
        const Rect& other = digits[static_cast<size_t>(i)];
        const float w = std::min(box.xMax(), other.xMax()) - std::max(box.xMin(), other.xMin());
        const float h = std::min(box.yMax(), other.yMax()) - std::max(box.yMin(), other.yMin());
        if (w > 0.0f && h > 0.0f) return false;
    }
    return true;
}

bool EnemyHealthRows::HasRoom(const Rect& box, int32_t own) const {
    for (int32_t i = 0; i < used; ++i) {
        // A number's own row overlaps its grown box and would otherwise always refuse the band.
        if (i == own) continue;
        const Rect& row = rows[static_cast<size_t>(i)];
        const float w = std::min(box.xMax(), row.xMax()) - std::max(box.xMin(), row.xMin());
        const float h = std::min(box.yMax(), row.yMax()) - std::max(box.yMin(), row.yMin());
        if (w > 0.0f && h > 0.0f) return false;
    }
    return true;
}

void EnemyHealthRows::Decorate() {
    for (int32_t k = 0; k < marked; ++k) {
        const int32_t own = owner[static_cast<size_t>(k)];
        Rect& row = rows[static_cast<size_t>(own)];
        const Rect r = row;
        int32_t layout = EnemyOmenBand::Hidden;
        // Grows the row downward with its top edge kept: a row 100 wide and 30 high at y = 0
        // becomes 73 high from y = -43.
        const Rect below{r.x, r.y - 0.43f * r.width, r.width, r.height + 0.43f * r.width};
        if (HasRoom(below, own)) {
            layout = EnemyOmenBand::Below;
            // Writing the grown box back reserves the space, so bands handled later in the loop
            // see it as taken.
            row = below;
        } else {
            const float strip = 0.115f * r.width;
            if (HasRoom({r.x - strip, r.y, strip, r.height}, own) &&
                HasRoom({r.x + r.width, r.y, strip, r.height}, own)) {
                layout = EnemyOmenBand::Beside;
                row = {r.x - strip, r.y, 1.23f * r.width, r.height};
            }
        }
        bands[static_cast<size_t>(k)]->Layout(layout);
        bands[static_cast<size_t>(k)] = nullptr;
    }
    UpdateOrder();
}

void EnemyHealthRows::UpdateOrder() {
    if (!surface) return;
    const float now = surface->GetScene().GetEngine().UnscaledTime();
    // Each crowded pass renews the hold, so the order drops back only once 0.22 s have gone by
    // without crowding and does not flicker between passes.
    if (crowded) elevatedUntil = now + ElevatedSeconds;
    WriteOrder(now < elevatedUntil ? ElevatedOrder : Order);
}

void EnemyHealthRows::WriteOrder(int32_t order) {
    if (surface && surface->SortingOrder() != order) surface->SetSortingOrder(order);
}

// Goes further than Clear: it ends a running lift at once and drops band pointers left by a pass
// that never reached Decorate.
void EnemyHealthRows::Release() {
    used = 0;
    marked = 0;
    hidden = 0;
    crowded = false;
    elevatedUntil = 0.0f;
    std::fill(bands.begin(), bands.end(), nullptr);
    WriteOrder(Order);
}

} // namespace Pelloran::Screens::Battle
