#include "screens/battle/enemies/enemy_health_rows.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_omen_band.h"
#include "ui/kit/combat_visual_layers.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::UI {

using Platform::Rect;
using Platform::Vector2;

EnemyHealthRows::EnemyHealthRows(int32_t capacity, Platform::Ui::Node& layer)
    : rows(static_cast<size_t>(std::max(capacity, 0))), bands(rows.size(), nullptr), owner(rows.size(), 0) {
    if (layer.GetComponentInParent<Platform::Ui::Canvas>())
        surface = &CombatVisualLayers::Apply(&layer, CombatVisualLayers::EnemyHealth);
}

void EnemyHealthRows::Configure(Platform::Ui::Text& text) {
    text.SetFont(DamageNumberSystem::ArcadeFont());
    text.SetFontStyle(Platform::Ui::FontStyle::Normal);
    text.SetAlignment(Platform::Ui::TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(Platform::Ui::HorizontalWrapMode::Overflow);
    text.SetVerticalOverflow(Platform::Ui::VerticalWrapMode::Overflow);
    text.SetBestFit(false, text.Settings().minSize, text.Settings().maxSize);
    text.SetRichText(false);
    text.SetRaycastTarget(false);
    text.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void EnemyHealthRows::FitArena(Platform::Ui::Text& text, float diameter) {
    float size =
        std::min(std::floor((diameter - OutlinePadding) / MaxCompactWidthEm), static_cast<float>(NormalFontSize));
    if (size < 2.0f) size = 1.0f;
    text.SetFontSize(size);
}

void EnemyHealthRows::Clear() {
    used = 0;
    marked = 0;
    crowded = false;
}

void EnemyHealthRows::Place(Platform::Ui::Text& text, Vector2 centre, EnemyOmenBand* band,
                            const DamageNumberSystem* damageNumbers) {
    auto& transform = text.Transform();
    transform.SetAnchoredPosition(centre);
    if (!crowded && surface && damageNumbers && damageNumbers->ActiveCount() > 5)
        crowded = damageNumbers->Crowds(transform.TransformPoint(transform.GetRect().center()));
    // A pass never grows the arrays: numbers past the capacity are shown but claim no room.
    if (used >= static_cast<int32_t>(rows.size())) return;
    if (band && band->Shown()) {
        owner[static_cast<size_t>(marked)] = used;
        bands[static_cast<size_t>(marked)] = band;
        ++marked;
    }
    const Rect local = transform.GetRect();
    rows[static_cast<size_t>(used)] = {centre.x - local.width / 2.0f, centre.y - local.height / 2.0f, local.width,
                                       local.height};
    ++used;
}

bool EnemyHealthRows::HasRoom(const Rect& box, int32_t own) const {
    for (int32_t i = 0; i < used; ++i) {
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
        const Rect below{r.x, r.y - 0.43f * r.width, r.width, r.height + 0.43f * r.width};
        if (HasRoom(below, own)) {
            layout = EnemyOmenBand::Below;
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
    if (crowded) elevatedUntil = now + ElevatedSeconds;
    WriteOrder(now < elevatedUntil ? ElevatedOrder : Order);
}

void EnemyHealthRows::WriteOrder(int32_t order) {
    if (surface && surface->SortingOrder() != order) surface->SetSortingOrder(order);
}

void EnemyHealthRows::Release() {
    used = 0;
    marked = 0;
    crowded = false;
    elevatedUntil = 0.0f;
    std::fill(bands.begin(), bands.end(), nullptr);
    WriteOrder(Order);
}

} // namespace Pelloran::UI
