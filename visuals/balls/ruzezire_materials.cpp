/*
 * Keeps one lazily made material for each of three shaders in a function-local static. Each
 * accessor first goes through Current, which empties the cache when the UI kit's generation has
 * changed, then passes its slot by reference to Get, which returns or fills it.
 */
#include "visuals/balls/ruzezire_materials.h"

#include <cstdint>
#include <string>

#include "platform/render/graphics_device.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Visuals {

using Platform::Render::Material;

namespace {

struct SharedMaterials {
    uint64_t generation = 0;
    std::shared_ptr<Material> ember;
    std::shared_ptr<Material> flow;
    std::shared_ptr<Material> detail;
};

// Materials belong to the device they were made on: a new attach drops them.
SharedMaterials& Current() {
    static SharedMaterials materials;
    if (materials.generation != UI::UiKit::Generation()) {
        // This releases only the cache's references: a caller still holding an old material keeps
        // that object alive. The reset also zeroes the generation, so it has to be stored
        // afterwards.
        materials = {};
        materials.generation = UI::UiKit::Generation();
    }
    return materials;
}

} // namespace

std::shared_ptr<Material> RuzezireMaterials::Ember() {
    return Get(Current().ember, EmberShaderPath, EmberMaterialName);
}

std::shared_ptr<Material> RuzezireMaterials::Flow() { return Get(Current().flow, FlowShaderPath, FlowMaterialName); }

std::shared_ptr<Material> RuzezireMaterials::Detail() {
    return Get(Current().detail, DetailShaderPath, DetailMaterialName);
}

std::shared_ptr<Material> RuzezireMaterials::Get(std::shared_ptr<Material>& cached, std::string_view path,
                                                 std::string_view label) {
    if (cached) return cached;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (device == nullptr) return nullptr;
    std::shared_ptr<const Platform::Render::Shader> shader = device->FindShader(path);
    if (!shader) return nullptr;
    std::shared_ptr<Material> material = device->CreateMaterial(std::move(shader), std::string(label));
    material->SetName(std::string(label));
    material->SetHidden(true);
    // Writes through the reference into the shared slot, so the next call returns at the first
    // line.
    cached = material;
    return material;
}

} // namespace Pelloran::Visuals
