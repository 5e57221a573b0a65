#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "ui/kit/icon_canvas.h"

namespace Pelloran::UI {

// The result crests and the laurel, each painted once in code in its own square texture.
enum class KitCrest : int32_t {
    Victory, // a gold cup on a laurel wreath with a ribbon, before a burst of light
    Defeat,  // a cracked steel shield on a withered wreath
    Draw,    // a blue seal with two crossed blades
    Laurel,  // the wreath alone
};

// The battle screens' code-made icon art. Atlases keep the cell geometry an authored file would have,
// so the file replaces the painting when it ships.
struct KitIcons {
    static constexpr int32_t CrestSize = 256;
    static constexpr int32_t TacticCell = 128;
    static constexpr int32_t TacticColumns = 5;
    static constexpr int32_t TacticRows = 4;
    static constexpr int32_t SpiritCell = 128;

    static std::string_view CrestName(KitCrest crest);
    static void PaintCrest(IconCanvas& canvas, KitCrest crest);
    static Platform::Canvas::TextureHandle Crest(KitCrest crest);
    // A square "Crest" image of the crest stretched between the anchors, aspect kept, not a raycast target.
    static Platform::Canvas::RawImage& CrestImage(Platform::Canvas::Node& parent, KitCrest crest,
                                                  Platform::Vector2 anchorMin, Platform::Vector2 anchorMax);

    static constexpr int32_t ModuleCellSize = 128;
    static constexpr int32_t RelicColumns = 5;
    static constexpr int32_t RelicRows = 8;

    // The overclock module seals in a 5 x 4 atlas, cells from the top left; the duel tactics cut four of
    // them: 0 the overclock flame, 4 the burst core, 6 the time ring and 15 the barrier.
    static void PaintModules(IconCanvas& canvas);
    // The three opening manuals side by side (luck, valour, armour).
    static void PaintManuals(IconCanvas& canvas);
    // The thunder halberd and the thunder blade side by side.
    static void PaintThunder(IconCanvas& canvas);
    static void PaintRevolver(IconCanvas& canvas);
    // The grade badges S, A, B, C and D side by side, each carrying its letter.
    static void PaintGrades(IconCanvas& canvas);
    // The tactical relics in a 5 x 8 atlas, cells from the top left by the family's art index: each
    // family's own object (arrowhead, anchor, hourglass, ...) on a medallion lit by its category.
    static void PaintRelics(IconCanvas& canvas);

    // The twin spirits in a 3 x 3 atlas, cells from the top left: 0 to 5 the spirit's faces (joy, love,
    // cheer, wow, cry, bravo), 6 the coupled twin star, 7 the lone star and 8 the ice crown.
    static void PaintSpirits(IconCanvas& canvas);
    static Platform::Canvas::TextureHandle Spirits(std::string_view resourcePath);

    // A soft shadow sprite for a panel to stand on: an image slice with a blurred rounded box.
    static Platform::Canvas::SpriteRef PanelShadow();
    // A "Shadow" image laid just below and behind `panel` (a child of `parent`), so it reads raised.
    static Platform::Canvas::Image& DropShadow(Platform::Canvas::Node& panel, float depth);
};

} // namespace Pelloran::UI
