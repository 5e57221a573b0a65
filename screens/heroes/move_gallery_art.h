#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/render/texture.h"

namespace Pelloran::Screens::Heroes {

// The training court behind the showcase's practice stage: the authored picture when one ships, else
// painted in code at the proportions the stage shows it at.
struct MoveGalleryArt {
    static constexpr std::string_view Court = "UI/LobbyRefresh/OrisonCourt";
    static constexpr int32_t CourtWidth = 540;
    static constexpr int32_t CourtHeight = 360;

    static std::shared_ptr<Platform::Render::Texture2D> CourtTexture();
    // A full-size picture `id` of the texture under the parent, taking no input.
    static Platform::Canvas::RawImage& Picture(Platform::Canvas::Node& parent, std::string id,
                                               const std::shared_ptr<Platform::Render::Texture2D>& texture);
};

} // namespace Pelloran::Screens::Heroes
