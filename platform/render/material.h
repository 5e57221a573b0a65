#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/color.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Render {

enum class BlendMode : uint8_t { Alpha, Additive };

// A compiled program of the device, found by resource path ("UI/Default", "Shaders/RoyalBoardChroma").
class Shader {
public:
    Shader(std::string name, BlendMode blend, uint32_t programId)
        : name_(std::move(name)), blend_(blend), program_(programId) {}
    const std::string& Name() const { return name_; }
    BlendMode Blend() const { return blend_; }
    // The device's program (0 on a device that draws nothing).
    uint32_t ProgramId() const { return program_; }

private:
    std::string name_;
    BlendMode blend_;
    uint32_t program_;
};

// A shader with named float, vector, colour and texture properties ("_OutlineColor", "_Cell"), which the
// shader reads as uniforms of the same names. Made at run time; hidden materials are never saved.
class Material {
public:
    Material(uint32_t id, std::shared_ptr<const Shader> shader, std::string name);

    uint32_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    bool Hidden() const { return hidden_; }
    void SetHidden(bool value) { hidden_ = value; }

    // The handle the canvas's graphics carry (id 0 when destroyed: the default material).
    Canvas::MaterialHandle Handle() const { return {destroyed_ ? 0u : id_, name_}; }

    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, Canvas::Vector4 value);
    void SetColor(std::string_view name, Color value);
    void SetTexture(std::string_view name, Canvas::TextureHandle texture);
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;            // 0 when unset
    Canvas::Vector4 GetVector(std::string_view name) const; // zero when unset
    Color GetColor(std::string_view name) const;            // transparent black when unset
    std::optional<Canvas::TextureHandle> GetTexture(std::string_view name) const;

    // A destroyed material draws as the default one; references to it may test this.
    void Destroy() { destroyed_ = true; }
    bool IsDestroyed() const { return destroyed_; }

    enum class PropertyKind : uint8_t { Float, Vector, Texture };
    struct Property {
        PropertyKind kind = PropertyKind::Float;
        Canvas::Vector4 value;
        Canvas::TextureHandle texture;
    };
    const std::map<std::string, Property, std::less<>>& Properties() const { return properties_; }
    // Changes with every property write, so a renderer can tell when to set uniforms again.
    uint64_t Revision() const { return revision_; }

private:
    uint32_t id_;
    std::shared_ptr<const Shader> shader_;
    std::string name_;
    bool hidden_ = true;
    bool destroyed_ = false;
    uint64_t revision_ = 0;
    std::map<std::string, Property, std::less<>> properties_;
};

} // namespace Pelloran::Platform::Render
