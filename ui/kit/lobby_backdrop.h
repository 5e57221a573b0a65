#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::UI {

// The slow drift of a backdrop's ambient light: a soft glow that breathes and wanders around the point
// it follows. Reduced effects hold it still.
class BackdropAmbient final : public Platform::Canvas::Component {
public:
    static constexpr float LoopSeconds = 9.0f;

    // The point (normalised in the backdrop) the glow wanders around.
    void Follow(Platform::Vector2 focus);
    Platform::Vector2 Focus() const { return focus_; }
    float Age() const { return age_; }

    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    BackdropAmbient() = default;
    void Awake() override { ReceiveUpdates(true, false); }
    void Apply();

    Platform::Vector2 focus_{0.5f, 0.7f};
    float age_ = 0;
};

// The lobby's backdrop: the celestial plaza picture ("UI/LobbyBackgrounds/CelestialPlaza"), painted in code
// while the authored picture does not ship, with an ambient light layer.
class UiBackdropView final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view PlazaResource = "UI/LobbyBackgrounds/CelestialPlaza";
    static constexpr int32_t PaintedWidth = 540;
    static constexpr int32_t PaintedHeight = 960;

    // The persistent lobby backdrop under the canvas root, made once and then answered.
    static UiBackdropView& BuildPersistentLobby(Platform::Canvas::Node& canvasRoot);
    // Adds "SharedBackdrop" as the parent's first child; `rich` adds the ambient light over the picture.
    static Platform::Canvas::RawImage& Build(Platform::Canvas::Node& parent, bool rich);
    // Points the ambient light at a lobby page (its index along the lobby's bottom bar).
    void Follow(int32_t page);

    BackdropAmbient* Ambient() const { return ambient_; }
    static Platform::Vector2 FocusOf(int32_t page);

    static Platform::Canvas::TextureHandle PlazaTexture();

private:
    friend class Platform::Canvas::Node;
    UiBackdropView() = default;
    BackdropAmbient* ambient_ = nullptr;
};

// The hero collection's misty backdrop over the same picture, with its drifting light.
struct CollectionBackdrop {
    static Platform::Canvas::RawImage& Build(Platform::Canvas::Node& root);
};

} // namespace Pelloran::UI
