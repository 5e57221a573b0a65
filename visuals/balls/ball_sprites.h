#pragma once

#include <string_view>

#include "platform/canvas/handles.h"

namespace Pelloran::Visuals {

// The sprites ball records name, by resource path: a PNG under the asset root, loaded once per graphics
// device and kept. A missing, unsafe or empty name is none.
struct BallSprites {
    static Platform::Canvas::SpriteRef Find(std::string_view resourcePath);
};

} // namespace Pelloran::Visuals
