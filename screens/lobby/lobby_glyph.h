#pragma once

#include <cstdint>

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Lobby {

enum class LobbyGlyphKind : int32_t { Social, Gacha, Modules };

// The lobby pages' icons that the kit's lobby icons have no kind for (friends, summons, modules), drawn
// as shaded vector art. Square, centred in their rectangle.
class LobbyGlyph final : public UI::AstrolabeGraphic {
public:
    static LobbyGlyph& Build(Platform::Canvas::Node& parent, LobbyGlyphKind kind, Platform::Vector2 anchorMin,
                             Platform::Vector2 anchorMax);
    void SetKind(LobbyGlyphKind kind);
    LobbyGlyphKind Kind() const { return kind_; }
    // Selected glyphs are drawn in full colour; the others in a quieter tone.
    void SetLit(bool lit);

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    LobbyGlyphKind kind_ = LobbyGlyphKind::Social;
    bool lit_ = true;
};

} // namespace Pelloran::Screens::Lobby
