/*
 * Fills a skin's five text fields by one of two routes: Configure trims the text it is given,
 * while FromAsset stores what it reads from JSON without trimming.
 */
#include "core/maps/battlefield_skin_definition.h"

#include "platform/assets/asset_database.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Maps {

using Platform::Json::Read;

// Overwrites all five fields, so an empty argument clears the earlier value. The parameters share
// one type, so swapped arguments still compile.
void BattlefieldSkinDefinition::Configure(std::string_view id, std::string_view label, std::string_view visualKey,
                                          std::string_view vfxTheme, std::string_view music) {
    skinId = Platform::Text::Trim(id);
    displayName = Platform::Text::Trim(label);
    visualAssetKey = Platform::Text::Trim(visualKey);
    vfxThemeId = Platform::Text::Trim(vfxTheme);
    musicId = Platform::Text::Trim(music);
}

std::shared_ptr<BattlefieldSkinDefinition>
BattlefieldSkinDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    auto skin = std::make_shared<BattlefieldSkinDefinition>();
    // The keys are the names used in the asset data, so renaming one also means changing the
    // assets.
    Read(j, "skinId", skin->skinId);
    Read(j, "displayName", skin->displayName);
    Read(j, "visualAssetKey", skin->visualAssetKey);
    Read(j, "vfxThemeId", skin->vfxThemeId);
    Read(j, "musicId", skin->musicId);
    return skin;
}

} // namespace Pelloran::Core::Maps
