#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/render/texture.h"
#include "ui/kit/star_court_medal.h"

namespace Pelloran::Screens::MetaArt {

// The guild fleet's art: the nine keepsakes and their pictures, the three fleet vistas (bell, hall,
// race and messenger) and the three-slot display shelf.
class FleetArtwork {
public:
    static constexpr int32_t Keepsakes = 9;
    static constexpr const char* KeepsakeAtlas = "LobbyRefresh/BellVault";
    static constexpr const char* VistaAtlas = "LobbyRefresh/CovenantSkies";
    static constexpr float VistaAspect = 2.87f;
    // What an empty shelf slot and an unknown keepsake show.
    static constexpr const char* Empty = "＋";

    // The keepsake's name (the source text; callers translate) for 1..9, else "＋".
    static const char* Name(int32_t id);
    // Keepsake id's cell of the keepsake atlas, as a uv rectangle from the bottom left (id 1..9).
    static Platform::Rect Cell(int32_t id);
    // Vista i's strip of the vista atlas (i = 0 the top strip).
    static Platform::Rect Strip(int32_t i);

    // Keepsake id's picture "Craft" in a square "Keepsake" + id fitted inside the box of host; swaying
    // gently with shine unless effects are reduced. Null for an id outside 1..9.
    static Platform::Canvas::RawImage* Keep(Platform::Canvas::Node& host, int32_t id, float l, float b, float r,
                                            float t, bool shine);
    // Vista i as a gilded 2.87 : 1 card between bottom and top, with its heading and line; answers the card.
    static UI::StarCourtMedal& Vista(Platform::Canvas::Node& host, int32_t i, std::string_view title,
                                     std::string_view line, float bottom, float top);
    // The three keepsakes of a display code on a gallery card, a "＋" hole where a slot holds none.
    static void Shelf(Platform::Canvas::Node& host, int32_t code);

    // The atlases (an authored texture when one ships, else painted in code).
    static std::shared_ptr<Platform::Render::Texture2D> KeepsakeTexture();
    static std::shared_ptr<Platform::Render::Texture2D> VistaTexture();
};

} // namespace Pelloran::Screens::MetaArt
