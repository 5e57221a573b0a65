#pragma once

#include <memory>
#include <string_view>

#include "platform/render/material.h"

namespace Pelloran::Visuals {

// The fire hero's three shared materials, each made once from its shader asset on the attached graphics
// device. A missing or unsupported shader gives none and is looked for again on the next access; a new
// device (a new attach of the UI kit) makes them afresh.
struct RuzezireMaterials {
    static constexpr std::string_view EmberShaderPath = "VFX/Ruzezire/RuzezireEmberFlow";
    static constexpr std::string_view FlowShaderPath = "VFX/PremiumCombat/RuzezireFlow";
    static constexpr std::string_view DetailShaderPath = "VFX/PremiumCombat/RuzezireFlameDetail";
    static constexpr std::string_view EmberMaterialName = "RuzezireEmberFlowShared";
    static constexpr std::string_view FlowMaterialName = "RuzezireFlowShared";
    static constexpr std::string_view DetailMaterialName = "RuzezireFlameDetailShared";

    // The ball body's ember material: phase and heat in the third and fourth texture components.
    static std::shared_ptr<Platform::Render::Material> Ember();
    // The path ribbon's material.
    static std::shared_ptr<Platform::Render::Material> Flow();
    // The plume and head flame material.
    static std::shared_ptr<Platform::Render::Material> Detail();

    // The cached material, or a new one named `label` on the shader at `path`; none (nothing cached)
    // when there is no device, or the shader is missing or unsupported.
    static std::shared_ptr<Platform::Render::Material> Get(std::shared_ptr<Platform::Render::Material>& cached,
                                                           std::string_view path, std::string_view label);
};

} // namespace Pelloran::Visuals
