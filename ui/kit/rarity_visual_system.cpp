/*
 * Maps a rarity to a label and three colours, and dresses a graphic in them. Both Resolve forms
 * end in the one switch, so a hero and its bare rarity can't differ in style. Decorate resolves
 * the hero's style, then applies the accent as an outline and the glow as a separate shadow.
 */
#include "ui/kit/rarity_visual_system.h"

#include <algorithm>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {

using Core::Units::UnitRarity;
using Platform::Color;

// A value outside the named rarities falls to default and gets the legendary style. The labels are
// string literals, so the returned views stay valid.
RarityStyle RarityVisualSystem::Resolve(UnitRarity rarity) {
    switch (rarity) {
    case UnitRarity::Basic:
        return {"基礎", Color::FromBytes(62, 72, 88), Color::FromBytes(176, 190, 208),
                Color::FromBytes(150, 170, 200, 110)};
    case UnitRarity::Common:
        return {"一般", Color::FromBytes(34, 86, 66), Color::FromBytes(120, 222, 160),
                Color::FromBytes(90, 220, 150, 120)};
    case UnitRarity::Rare:
        return {"稀有", Color::FromBytes(28, 62, 128), Color::FromBytes(102, 178, 255),
                Color::FromBytes(80, 160, 255, 140)};
    case UnitRarity::Epic:
        return {"史詩", Color::FromBytes(70, 34, 120), Color::FromBytes(200, 140, 255),
                Color::FromBytes(180, 110, 255, 150)};
    case UnitRarity::Legendary:
    default:
        return {"傳奇", Color::FromBytes(110, 64, 18), Color::FromBytes(255, 208, 102),
                Color::FromBytes(255, 190, 70, 170)};
    }
}

RarityStyle RarityVisualSystem::Resolve(const Core::Units::UnitDefinition& hero) { return Resolve(hero.Rarity()); }

void RarityVisualSystem::Decorate(Platform::Canvas::Graphic& graphic, const Core::Units::UnitDefinition& hero,
                                  float strength) {
    const RarityStyle style = Resolve(hero);
    // A negative strength counts as zero.
    const float width = std::max(0.0f, strength);
    UiFactory::AddOutline(graphic, style.Accent, {width, -width});
    // The glow is a plain shadow beside the outline, found or added once.
    Platform::Canvas::Node& node = graphic.GetNode();
    // Outline derives from Shadow, so this list can hold outlines too. The cast filters them out;
    // without it the glow's colour and offset could overwrite the accent outline. With several
    // plain shadows, the last one found is used.
    std::vector<Platform::Canvas::Shadow*> shadows;
    node.GetComponents(shadows);
    Platform::Canvas::Shadow* glow = nullptr;
    for (Platform::Canvas::Shadow* shadow : shadows)
        if (!dynamic_cast<Platform::Canvas::Outline*>(shadow)) glow = shadow;
    if (!glow) glow = &node.AddComponent<Platform::Canvas::Shadow>();
    glow->SetEffectColor(style.Glow);
    glow->SetEffectDistance(GlowDistance);
}

} // namespace Pelloran::UI
