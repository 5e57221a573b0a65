#pragma once

#include <cstdint>
#include <string>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Visuals {

// The player's wardrobe appearance code stored on a root, so that anything drawn below it can ask which
// style applies; and the kit that turns style items into colours and art.
class SkyStyle final : public Platform::Canvas::Component {
public:
    static constexpr const char* JewelAtlas = "UI/LobbyRefresh/SkyJewels";
    static constexpr const char* ProvinceAtlas = "UI/LobbyRefresh/SkyProvinces";
    static constexpr float JewelCrop = 0.0025f;
    static constexpr float ProvinceCrop = 0.006f;

    int32_t Selection() const { return selection; }

    static void Apply(Platform::Canvas::Node* scope, int32_t code);
    static int32_t Find(const Platform::Canvas::Node* node, int32_t slot);
    static Platform::Color Tint(int32_t item);
    static Platform::Color Pearl(int32_t item);
    static Platform::Color Enamel(int32_t item);
    static Platform::Rect ArtUV(int32_t index, float crop);
    static Platform::Canvas::RawImage& Paint(Platform::Canvas::Node& host, std::string name, int32_t item,
                                             Platform::Vector2 anchorMin, Platform::Vector2 anchorMax, bool jewel);
    static Platform::Canvas::RawImage* Jewel(Platform::Canvas::Node& parent, int32_t item, float scale);
    static void BoardArt(Platform::Canvas::Node& parent, int32_t theme);

private:
    friend class Platform::Canvas::Node;
    SkyStyle() = default;
    int32_t selection = 0;
};

} // namespace Pelloran::Visuals
