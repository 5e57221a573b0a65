#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class EnemyOmenBand;

// The enemies' health numbers of one pool: their style and font size, where each stands this pass, a
// short lift above the damage numbers while those crowd a number, and where each omen band fits.
// A pass is Clear, one Place per shown number, then Decorate; it allocates nothing.
class EnemyHealthRows {
public:
    static constexpr float RowHeight = 0.3f;
    static constexpr float MaxCompactWidthEm = 4.5f;
    static constexpr float OutlinePadding = 6.0f;
    static constexpr int32_t NormalFontSize = 28;
    static constexpr int32_t Order = 122;
    static constexpr int32_t ElevatedOrder = 126;
    static constexpr float ElevatedSeconds = 0.22f;

    // The layer becomes its own sorting layer at the enemy health order when a canvas is above it.
    // A number that gives way moves a row up or down before it hides; the versus lanes, whose crowd
    // keeps each monster's presentation at its own place on the path, only hide one.
    EnemyHealthRows(int32_t capacity, Platform::Canvas::Node& layer, bool givesWay = true);

    static void Configure(Platform::Canvas::Text& text);
    static void FitArena(Platform::Canvas::Text& text, float diameter);
    static Platform::Vector2 LabelSize(float diameter) { return {diameter, RowHeight * diameter}; }
    // Where a monster's number stands: on the ground line of its body, its lower edge on the body's lower
    // edge. Damage numbers start near the centre and rise, so they leave it clear, and the face stays in view.
    static Platform::Vector2 Anchor(Platform::Vector2 centre, float bodyHeight, float labelHeight) {
        return {centre.x, centre.y - std::max(0.0f, 0.5f * (bodyHeight - labelHeight))};
    }

    void Clear();
    // Claims a number's row at its centre; numbers placed first claim rooms first. A number whose
    // digits would run into an earlier number's moves a row up or down to the first clear place, and is
    // hidden (scale zero) when neither is clear, so two numbers never print over each other. Its digits
    // also stay inside its layer's width.
    void Place(Platform::Canvas::Text& text, Platform::Vector2 centre, EnemyOmenBand* band,
               const Visuals::DamageNumberSystem* damageNumbers);
    void Decorate();
    void Release();

    int32_t Used() const { return used; }
    int32_t Marked() const { return marked; }
    bool Crowded() const { return crowded; }
    float ElevatedUntil() const { return elevatedUntil; }
    const Platform::Rect& Row(int32_t index) const { return rows[static_cast<size_t>(index)]; }
    // The box of the digits of a placed number (a row is the whole label).
    const Platform::Rect& Digits(int32_t index) const { return digits[static_cast<size_t>(index)]; }
    // Numbers of this pass hidden for lack of a clear place.
    int32_t Hidden() const { return hidden; }
    Platform::Canvas::Canvas* Surface() const { return surface.Get(); }

private:
    bool HasRoom(const Platform::Rect& box, int32_t own) const;
    bool DigitsClear(const Platform::Rect& box) const;
    void UpdateOrder();
    void WriteOrder(int32_t order);

    std::vector<Platform::Rect> rows;
    std::vector<Platform::Rect> digits;
    std::vector<EnemyOmenBand*> bands;
    std::vector<int32_t> owner;
    int32_t used = 0;
    int32_t marked = 0;
    int32_t hidden = 0;
    Platform::Canvas::Ref<Platform::Canvas::Canvas> surface;
    float elevatedUntil = 0.0f;
    bool crowded = false;
    bool givesWay = true;
};

} // namespace Pelloran::Screens::Battle
