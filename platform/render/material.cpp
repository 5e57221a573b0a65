/*
 * Stores a shader's parameters by name in one map, where each entry carries a kind tag beside a
 * four-component value and a texture handle. Setters create or retag the entry and raise the
 * revision; getters check the tag and fall back to zeros or nullopt instead of throwing.
 */
#include "platform/render/material.h"

#include "platform/base/errors.h"

namespace Pelloran::Platform::Render {

Material::Material(uint32_t id, std::shared_ptr<const Shader> shader, std::string name)
    : id_(id), shader_(RequireNotNull(shader, "shader")), name_(std::move(name)) {}

void Material::SetFloat(std::string_view name, float value) {
    auto& p = properties_[std::string(name)];
    p.kind = PropertyKind::Float;
    p.value = {value, 0, 0, 0};
    // Raised even when the value is equal to the old one, so a repeated write still looks like a
    // change.
    ++revision_;
}

void Material::SetVector(std::string_view name, Canvas::Vector4 value) {
    auto& p = properties_[std::string(name)];
    p.kind = PropertyKind::Vector;
    p.value = value;
    ++revision_;
}

// Stored as a plain vector with r, g, b, a in x, y, z, w; GetColor undoes the mapping.
void Material::SetColor(std::string_view name, Color value) { SetVector(name, {value.r, value.g, value.b, value.a}); }

void Material::SetTexture(std::string_view name, Canvas::TextureHandle texture) {
    auto& p = properties_[std::string(name)];
    p.kind = PropertyKind::Texture;
    p.texture = std::move(texture);
    ++revision_;
}

bool Material::HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }

float Material::GetFloat(std::string_view name) const {
    auto it = properties_.find(name);
    // A vector entry answers with its x: after SetVector with {3, 4, 5, 6} this returns 3.
    return it == properties_.end() || it->second.kind == PropertyKind::Texture ? 0.0f : it->second.value.x;
}

Canvas::Vector4 Material::GetVector(std::string_view name) const {
    auto it = properties_.find(name);
    return it == properties_.end() || it->second.kind == PropertyKind::Texture ? Canvas::Vector4{} : it->second.value;
}

Color Material::GetColor(std::string_view name) const {
    const Canvas::Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::optional<Canvas::TextureHandle> Material::GetTexture(std::string_view name) const {
    auto it = properties_.find(name);
    if (it == properties_.end() || it->second.kind != PropertyKind::Texture) return std::nullopt;
    return it->second.texture;
}

} // namespace Pelloran::Platform::Render
