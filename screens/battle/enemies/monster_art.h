#pragma once

#include <cstdint>
#include <string_view>

#include "core/battle/enemy_definition.h"
#include "platform/base/rect.h"
#include "platform/canvas/handles.h"

namespace Pelloran::UI {

class IconCanvas;

} // namespace Pelloran::UI

namespace Pelloran::Screens::Battle {

// The monsters' pictures: the four quarters of the enemy atlas, one figure per group of kinds. When the
// authored atlas does not ship, the same geometry is painted in code, with a second painted atlas of
// stride poses for `MonsterMotion`. The painted figures are drawn light so the kind's display colour
// tints them; an authored atlas keeps its own colours.
struct MonsterArt {
    static constexpr std::string_view AtlasResource = "Enemies/EnemyAtlas_Dorovori_Premium";
    static constexpr std::string_view StrideAtlasName = "EnemyAtlas_Dorovori_Stride";
    // Normal's own picture, shown instead of its quarter when it ships.
    static constexpr std::string_view NormalPicture = "Enemies/Enemy_Normal_ArmoredEye";
    static constexpr int32_t AtlasSize = 512;

    enum class Figure { Imp, Fox, Beetle, Boss };

    static Figure FigureOf(Core::Battle::EnemyKind kind);
    // The kind's quarter of an atlas of that size, in pixels from the lower-left corner.
    static Platform::Rect Quarter(Core::Battle::EnemyKind kind, float width, float height);
    // "Enemy_" + the kind's name, cut from the atlas; pivot at the centre, 100 pixels per unit. Normal
    // shows its own picture when that ships.
    static Platform::Canvas::SpriteRef Standing(Core::Battle::EnemyKind kind);
    // The trial pages' monster of a kind ("TrialEmberFox", ...) under "Enemies/"; the kind's atlas
    // picture while that does not ship, except the winged "TrialDuskBat", which is painted like the atlas.
    static std::string_view TrialMonsterName(Core::Battle::EnemyKind kind);
    static Platform::Canvas::SpriteRef TrialMonster(Core::Battle::EnemyKind kind);
    // A boss's own standing picture when it has one, otherwise the trial monster of its kind.
    static Platform::Canvas::SpriteRef TrialPortrait(const Core::Battle::EnemyDefinition& enemy);
    // The painted stride pose of the kind; none when the authored atlas is in use.
    static Platform::Canvas::SpriteRef Stride(Core::Battle::EnemyKind kind);
    // The stride pose that belongs with a standing picture made here; none for any other picture.
    static Platform::Canvas::SpriteRef StrideOf(const Platform::Canvas::SpriteRef& standing);
    // Whether the picture is one of the painted figures, which take the kind's colour as their tint.
    static bool Painted(const Platform::Canvas::SpriteRef& sprite);

    // Paints all four figures into an atlas-sized canvas, standing or mid-stride.
    static void PaintAtlas(UI::IconCanvas& canvas, bool stride);
};

} // namespace Pelloran::Screens::Battle
