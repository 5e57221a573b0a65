/*
 * Declares a plain record of five strings that Configure or FromAsset fills and the accessors
 * return without copying.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Maps {

// An authored battlefield look: art, effect theme and music keys.
class BattlefieldSkinDefinition {
public:
    static constexpr std::string_view AssetType = "BattlefieldSkinDefinition";

    std::string skinId;
    std::string displayName;
    std::string visualAssetKey;
    std::string vfxThemeId;
    std::string musicId;

    // The accessors return references to the fields, so they stay valid only while the skin lives,
    // and a later Configure changes the text seen through them.
    const std::string& SkinId() const { return skinId; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& VisualAssetKey() const { return visualAssetKey; }
    const std::string& VfxThemeId() const { return vfxThemeId; }
    const std::string& MusicId() const { return musicId; }

    void Configure(std::string_view id, std::string_view label, std::string_view visualKey, std::string_view vfxTheme,
                   std::string_view music);

    // Each call creates a new skin, owned by the returned pointer and not shared with earlier
    // loads.
    static std::shared_ptr<BattlefieldSkinDefinition> FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view path);
};

} // namespace Pelloran::Core::Maps
