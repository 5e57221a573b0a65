/*
 * Fills a battlefield look, either from code through the two Configure methods or from a JSON
 * asset through FromAsset, which hands it out read-only.
 */
#include "visuals/balls/battlefield_visual_definition.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Visuals {

void BattlefieldVisualDefinition::Configure(std::string visualId, std::string label) {
    id = std::move(visualId);
    displayName = std::move(label);
}

// Decorations, environment effect and animation slots keep their values; this path sets three
// sprites and no more.
void BattlefieldVisualDefinition::ConfigureArt(std::string backgroundSprite, std::string pathSprite,
                                               std::string foregroundSprite) {
    background = std::move(backgroundSprite);
    pathVisual = std::move(pathSprite);
    foreground = std::move(foregroundSprite);
}

// The database and the path aren't used: sprites stay resource paths, and nothing is loaded here.
std::shared_ptr<const BattlefieldVisualDefinition>
BattlefieldVisualDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    auto v = std::make_shared<BattlefieldVisualDefinition>();
    using Platform::Json::Read;
    Read(j, "id", v->id);
    Read(j, "displayName", v->displayName);
    Read(j, "background", v->background);
    Read(j, "pathVisual", v->pathVisual);
    Read(j, "decorations", v->decorations);
    Read(j, "foreground", v->foreground);
    Read(j, "environmentVfx", v->environmentVfx);
    // A missing or non-object "animations" value is skipped, which leaves the four clip names
    // empty.
    if (auto it = j.find("animations"); it != j.end() && it->is_object()) {
        Read(*it, "Entry", v->animations.Entry);
        Read(*it, "Loop", v->animations.Loop);
        Read(*it, "Victory", v->animations.Victory);
        Read(*it, "Defeat", v->animations.Defeat);
    }
    return v;
}

} // namespace Pelloran::Visuals
