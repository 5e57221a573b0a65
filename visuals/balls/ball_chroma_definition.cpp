/*
 * Fills a chroma record from JSON, one string per field; the sprite, material, animation and
 * effect entries stay plain names, as nothing is loaded here, and the key strings must match the
 * asset's.
 */
#include "visuals/balls/ball_chroma_definition.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Visuals {

std::shared_ptr<const BallChromaDefinition>
BallChromaDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    auto v = std::make_shared<BallChromaDefinition>();
    using Platform::Json::Read;
    Read(j, "id", v->id);
    Read(j, "displayName", v->displayName);
    Read(j, "overlaySprite", v->overlaySprite);
    Read(j, "material", v->material);
    Read(j, "loopAnimation", v->loopAnimation);
    Read(j, "vfxTemplate", v->vfxTemplate);
    return v;
}

} // namespace Pelloran::Visuals
