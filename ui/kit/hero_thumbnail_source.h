#pragma once

#include <string>
#include <string_view>

#include "platform/base/vector2.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// A static hero-ball thumbnail. The ball art lives in the visuals layer above the kit, so the kit's
// portraits, avatars and shard cells ask this source, which the visuals install at start-up.
class IHeroThumbnailSource {
public:
    virtual ~IHeroThumbnailSource() = default;
    // Builds a non-interactive thumbnail of the hero named `lookId` (a hero id, or a hero's resolved
    // appearance id) stretched between the anchors inside `parent`, and returns its rectangle; nullptr
    // when the hero is unknown, so the caller draws its own placeholder.
    virtual Platform::Canvas::Node* Build(Platform::Canvas::Node& parent, std::string name, std::string_view lookId,
                                          Platform::Vector2 anchorMin, Platform::Vector2 anchorMax) = 0;
};

// The installed source; none until the visuals install theirs (tests may install a fake).
struct HeroThumbnails {
    static void Install(IHeroThumbnailSource* source) { Slot() = source; }
    static IHeroThumbnailSource* Current() { return Slot(); }

private:
    static IHeroThumbnailSource*& Slot() {
        static IHeroThumbnailSource* source = nullptr;
        return source;
    }
};

} // namespace Pelloran::UI
