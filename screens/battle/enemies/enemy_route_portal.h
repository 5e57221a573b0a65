#pragma once

#include <cstdint>
#include <string>

#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

class SkyEnamel;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

// The swirling gate where enemies enter a lane (cyan, turning counter-clockwise) and the one where they
// leave it (amber, clockwise): a spiked frame, a turning three-armed vortex and a pulsing passage wave,
// in the wardrobe gate style's colours when one is chosen.
class EnemyRoutePortal final : public UI::AstrolabeGraphic {
public:
    enum class Layer : int32_t { Frame = 0, Vortex = 1, Wave = 2 };

    static constexpr float EntryTurnDegreesPerSecond = 62.0f;
    static constexpr float ExitTurnDegreesPerSecond = -49.0f;
    static constexpr float EllipseSquash = 0.84f;
    static constexpr float JewelScale = 1.025f;
    static constexpr int32_t GateSlot = 2;

    // The gate's root rectangle (the frame), a diameter square centred on the anchor point of the path
    // rectangle, squashed into an ellipse.
    static Platform::Canvas::Node& Build(std::string name, Platform::Canvas::Node& pathRect, Platform::Vector2 anchor,
                                         bool isExit, float diameter, bool styled);
    // How large a monster is drawn at a normalized progress: it grows out of the entry vortex and
    // shrinks into the exit vortex.
    static float PassageScale(float normalizedProgress);

    // The accent and pearl colours of a gate in a wardrobe style (0: the base colours).
    static Platform::Color Accent(bool exit, int32_t style);
    static Platform::Color PearlLight(bool exit, int32_t style);

    bool Exit() const { return exit; }
    Layer GetLayer() const { return layer; }
    float Phase() const { return phase; }
    int32_t Style() const { return style; }
    Platform::Canvas::Node* Wave() const { return wave.Get(); }
    Visuals::SkyEnamel* Diadem() const { return diadem.Get(); }

    // Turns the vortex, the crown and the wave by a step of scaled frame time.
    void Animate(float deltaSeconds);
    void Update(float unscaledDeltaTime) override;

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;
    EnemyRoutePortal() { SetRaycastTarget(false); }
    void Setup(bool isExit, Layer kind);
    void DrawSpiral(Platform::Vector2 c, float r, Platform::Color jewel, Platform::Color light);
    void DrawFrame(Platform::Vector2 c, float r, Platform::Color a, Platform::Color b);

    bool exit = false;
    Layer layer = Layer::Frame;
    Platform::Canvas::Ref<Platform::Canvas::Node> wave;
    Platform::Canvas::Ref<EnemyRoutePortal> waveRenderer;
    float phase = 0.0f;
    int32_t style = 0;
    Platform::Canvas::Ref<Visuals::SkyEnamel> diadem;
};

} // namespace Pelloran::Screens::Battle
