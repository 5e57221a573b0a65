#pragma once

#include <cstdint>

#include "core/units/ball_visual_definition.h"
#include "platform/base/vector2.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"

namespace Pelloran::Visuals {

enum class BallVisualPresentationMode : int32_t { AnimatedHero = 0, StaticThumbnail = 1 };

// One hero ball drawn from its visual record: a frame ring over a circular mask that holds the
// composite, body and chroma pictures. A still thumbnail can pulse when its hero attacks; an animated
// showcase pops in, breathes and turns its chroma.
class BallVisualView final : public Platform::Canvas::Component {
public:
    static constexpr float SharedBodyBoundaryInsetNormalized = 0.03f;
    static constexpr float SharedFrameInsetNormalized = 0.02f;
    static constexpr float AttackPulseSeconds = 0.14f;
    static Platform::Vector2 SharedFramedBodyAlignmentOffsetNormalized() { return {0.0f, 0.0f}; }

    static BallVisualView& Create(Platform::Canvas::Node& parent, const Core::Units::BallVisualDefinition* visual,
                                  BallVisualPresentationMode mode);

    // Binds a look. No look puts the view back as it was built, so a rebound view never keeps showing
    // the last hero.
    void SetDefinition(const Core::Units::BallVisualDefinition* visual);
    void PlayAttackPulse();
    const Core::Units::BallVisualDefinition* Definition() const { return definition_; }
    Platform::Canvas::Image* PaintedBody() const;
    BallVisualPresentationMode PresentationMode() const { return presentationMode_; }
    Platform::Canvas::Vector3 BaseScale() const { return baseScale_; }
    bool Animating() const { return updating_; }

    Platform::Canvas::Image* OuterFrame() const { return outerFrame_; }
    Platform::Canvas::Image* CompositeLayer() const { return compositeLayer_; }
    Platform::Canvas::Image* BodyLayer() const { return bodyLayer_; }
    Platform::Canvas::Image* ChromaLayer() const { return chromaLayer_; }
    Platform::Canvas::Node* ContentRoot() const { return contentRoot_; }

    // One frame: the engine calls it while the view animates; hosts that drive time themselves may too.
    void Step(float deltaSeconds, float unscaledTime);
    void Update(float unscaledDeltaTime) override;

    static Platform::Canvas::Image& CreateImage(const char* name, Platform::Canvas::Node& parent,
                                                Platform::Color color);
    static void SetNormalizedInset(Platform::Canvas::RectTransform& rect, float inset);
    static void SetInset(Platform::Canvas::RectTransform& rect, float inset);
    static void SetNormalizedShift(Platform::Canvas::RectTransform& rect, Platform::Vector2 shift);
    // The generated 128 x 128 disc, made once per graphics device and shared by every view.
    static Platform::Canvas::SpriteRef GetCircleSprite();
    // Its pixels, rows bottom first.
    static void PaintCircle(Platform::Canvas::Color32* pixels);
    // The body drawn when a look has no body picture: a lit sphere (a highlight above left, a shade
    // towards the lower right rim) whose tint is the look's body colour, so it never reads as a flat disc.
    static Platform::Canvas::SpriteRef GetSphereSprite();
    static void PaintSphere(Platform::Canvas::Color32* pixels);

private:
    friend class Platform::Canvas::Node;
    BallVisualView() = default;
    void Build();
    void SetUpdating(bool on);
    void ResetToBuiltState();

    Platform::Canvas::Node* contentRoot_ = nullptr;
    Platform::Canvas::Image* outerFrame_ = nullptr;
    Platform::Canvas::Image* compositeLayer_ = nullptr;
    Platform::Canvas::Image* bodyLayer_ = nullptr;
    Platform::Canvas::Image* chromaLayer_ = nullptr;
    const Core::Units::BallVisualDefinition* definition_ = nullptr;
    Platform::Canvas::Vector3 baseScale_{1, 1, 1};
    float phase_ = 0.0f;
    float spawnElapsed_ = 0.0f;
    float attackRemaining_ = 0.0f;
    BallVisualPresentationMode presentationMode_ = BallVisualPresentationMode::StaticThumbnail;
    bool updating_ = false;
};

} // namespace Pelloran::Visuals
