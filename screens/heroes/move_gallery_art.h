#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/render/texture.h"

namespace Pelloran::Screens::Heroes {

// The showcase's two pictures: the training court behind the practice stage and the hero-folio
// parchment under the notes. Each is the authored sheet when one ships, else painted in code at the
// proportions the showcase shows it at.
struct MoveGalleryArt {
    static constexpr std::string_view Court = "UI/LobbyRefresh/OrisonCourt";
    static constexpr int32_t CourtWidth = 540;
    static constexpr int32_t CourtHeight = 360;
    static constexpr std::string_view Folio = "UI/LobbyRefresh/HeroFolio";
    static constexpr int32_t FolioWidth = 640;
    static constexpr int32_t FolioHeight = 372;

    static std::shared_ptr<Platform::Render::Texture2D> CourtTexture();
    static std::shared_ptr<Platform::Render::Texture2D> FolioTexture();
    // A full-size picture `id` of the texture under the parent, taking no input.
    static Platform::Ui::RawImage& Picture(Platform::Ui::Node& parent, std::string id,
                                           const std::shared_ptr<Platform::Render::Texture2D>& texture);
};

} // namespace Pelloran::Screens::Heroes
