#pragma once

#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Screens::Lobby {

// The celestial plaza behind every persistent lobby page, drawn in code: a deep violet sky, nebula
// light, far stars, a great astrolabe over the plaza's horizon and the lit floor below it.
class LobbyBackdropArt final : public UI::AstrolabeGraphic {
protected:
    void Draw(const Platform::Rect& rect) override;
};

struct LobbyBackdropView {
    static constexpr const char* PersistentName = "PersistentLobbyBackground";
    // A full-stretch backdrop under the canvas, first among its children, not a raycast target.
    static Platform::Canvas::Node& BuildPersistentLobby(Platform::Canvas::Node& canvas);
};

} // namespace Pelloran::Screens::Lobby
