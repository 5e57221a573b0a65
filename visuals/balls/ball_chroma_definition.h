/*
 * Carries the six strings of a chroma overlay, which FromAsset fills once and then hands out as a
 * shared pointer to const, so holders read the record through its accessors and cannot assign to
 * it.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Visuals {

// A stand-alone chroma overlay as authored. At run time chroma looks travel as ball visuals.
class BallChromaDefinition {
public:
    static constexpr std::string_view AssetType = "BallChromaDefinition";

    // The accessors answer references into the record, so a caller must keep its shared pointer
    // while using them, or copy the string.
    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& OverlaySprite() const { return overlaySprite; }
    const std::string& Material() const { return material; }
    const std::string& LoopAnimation() const { return loopAnimation; }
    const std::string& VfxTemplate() const { return vfxTemplate; }

    static std::shared_ptr<const BallChromaDefinition> FromAsset(const Platform::Json::json& j,
                                                                 Platform::AssetDatabase& db, std::string_view path);

private:
    std::string id;
    std::string displayName;
    std::string overlaySprite;
    std::string material;
    std::string loopAnimation;
    std::string vfxTemplate;
};

} // namespace Pelloran::Visuals
