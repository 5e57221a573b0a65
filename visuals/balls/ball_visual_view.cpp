/*
 * Draws a ball as stacked images: a frame, and under a round mask a composite picture, a body and
 * a chroma overlay. Create builds the layers once, and SetDefinition then fits them to a record
 * or, for null, returns them to their built state. Pictures come from BallSprites, with a painted
 * disc or sphere standing in for a missing frame or body. Step animates by writing the root's
 * scale as a multiple of baseScale_, and updates are switched on only while there is motion to
 * show.
 */
#include "visuals/balls/ball_visual_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/render/graphics_device.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

constexpr Color ChromaTint{1.0f, 1.0f, 1.0f, 0.34f};
constexpr Color FrameTint{1.0f, 0.72f, 0.18f, 1.0f};
constexpr int32_t CircleSize = 128;

// Gives an angle within one full turn, so that balls created together do not breathe in step.
float RandomPhase() {
    static std::minstd_rand generator(std::random_device{}());
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator) * 2.0f * std::numbers::pi_v<float>;
}

} // namespace

void BallVisualView::PaintCircle(Color32* pixels) {
    for (int32_t y = 0; y < CircleSize; ++y) {
        for (int32_t x = 0; x < CircleSize; ++x) {
            const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to a distance of 62.72 from the centre and clear from 63.72, with a soft
            // edge between. Pixel (0, 64) lies at about 63.50, which gives coverage 0.218 and
            // alpha 56.
            const float coverage = std::clamp(62.72f - d + 1.0f, 0.0f, 1.0f);
            pixels[y * CircleSize + x] = {255, 255, 255,
                                          static_cast<uint8_t>(Platform::Numbers::RoundHalfToEven(coverage * 255.0f))};
        }
    }
}

void BallVisualView::PaintSphere(Color32* pixels) {
    // Supplies the alpha of the disc; the loop below replaces just the three colour channels and
    // so keeps the soft edge.
    PaintCircle(pixels);
    // Rows run bottom first: the light comes from above left.
    const float lx = 44.0f, ly = 86.0f;
    for (int32_t y = 0; y < CircleSize; ++y) {
        for (int32_t x = 0; x < CircleSize; ++x) {
            const float dx = static_cast<float>(x) - 63.5f, dy = static_cast<float>(y) - 63.5f;
            const float rim = std::clamp(std::sqrt(dx * dx + dy * dy) / 63.0f, 0.0f, 1.0f);
            const float hx = static_cast<float>(x) - lx, hy = static_cast<float>(y) - ly;
            const float spot = std::clamp(1.0f - std::sqrt(hx * hx + hy * hy) / 70.0f, 0.0f, 1.0f);
            // Brightness falls off from the light spot, and the fourth power keeps the darkening
            // close to the rim. Pixel (44, 86), right under the light, comes to 253; pixel (108,
            // 19), at the lower right edge, comes to 82. The result is grey, so the image's colour
            // can tint it.
            const float shade = std::clamp(0.5f + 0.5f * spot - 0.18f * rim * rim * rim * rim, 0.0f, 1.0f);
            const auto v = static_cast<uint8_t>(Platform::Numbers::RoundHalfToEven(shade * 255.0f));
            Color32& p = pixels[y * CircleSize + x];
            p.r = p.g = p.b = v;
        }
    }
}

SpriteRef BallVisualView::GetSphereSprite() {
    static UI::PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            // The texture goes out through the reference parameter and the sprite through the
            // return value, so the cache receives both.
            texture = device.CreateTexture(CircleSize, CircleSize, Platform::Render::TextureFormat::RGBA32,
                                           "RuntimeBallSphere", Platform::Render::FilterMode::Bilinear);
            std::vector<Color32> pixels(static_cast<size_t>(CircleSize * CircleSize));
            PaintSphere(pixels.data());
            texture->SetPixels32(pixels);
            texture->Apply(true);
            return Platform::Render::CreateSprite(*texture, {0, 0, CircleSize, CircleSize}, {0.5f, 0.5f}, 128.0f, {},
                                                  "RuntimeBallSphereSprite");
        });
}

SpriteRef BallVisualView::GetCircleSprite() {
    static UI::PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            texture = device.CreateTexture(CircleSize, CircleSize, Platform::Render::TextureFormat::RGBA32,
                                           "RuntimeCircleMask", Platform::Render::FilterMode::Bilinear);
            std::vector<Color32> pixels(static_cast<size_t>(CircleSize * CircleSize));
            PaintCircle(pixels.data());
            texture->SetPixels32(pixels);
            texture->Apply(true);
            return Platform::Render::CreateSprite(*texture, {0, 0, CircleSize, CircleSize}, {0.5f, 0.5f}, 128.0f, {},
                                                  "RuntimeCircleMaskSprite");
        });
}

Image& BallVisualView::CreateImage(const char* name, Node& parent, Color color) {
    Node& node = parent.CreateChild(name);
    Image& image = node.AddComponent<Image>();
    image.SetSprite(GetCircleSprite());
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

void BallVisualView::SetNormalizedInset(RectTransform& rect, float inset) {
    // The limit keeps the anchors from meeting or crossing: even at 0.49 the box keeps 0.02 of the
    // parent's size.
    inset = std::clamp(inset, 0.0f, 0.49f);
    rect.SetAnchors({inset, inset}, {1.0f - inset, 1.0f - inset});
    rect.SetOffsets({}, {});
}

// Here the inset is a fixed distance on each side, not a share of the parent as in
// SetNormalizedInset.
void BallVisualView::SetInset(RectTransform& rect, float inset) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({inset, inset}, {-inset, -inset});
}

// Moves the box by a share of the parent without resizing it: a shift of (0.1, 0) gives anchors
// from (0.1, 0) to (1.1, 1).
void BallVisualView::SetNormalizedShift(RectTransform& rect, Vector2 shift) {
    rect.SetAnchors(shift, {shift.x + 1.0f, shift.y + 1.0f});
    rect.SetOffsets({}, {});
}

BallVisualView& BallVisualView::Create(Node& parent, const Core::Units::BallVisualDefinition* visual,
                                       BallVisualPresentationMode mode) {
    Node& node = parent.CreateChild("BallVisual");
    auto& fitter = node.AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1.0f);
    node.Transform().Place({0, 0}, {1, 1});
    BallVisualView& view = node.AddComponent<BallVisualView>();
    // The mode must be set before SetDefinition, which reads it to choose the starting scale, and
    // Build must run before it too, because it writes to the layers.
    view.presentationMode_ = mode;
    view.Build();
    view.SetDefinition(visual);
    return view;
}

void BallVisualView::Build() {
    Node& root = GetNode();
    outerFrame_ = &CreateImage("FrameLayer", root, FrameTint);
    SetNormalizedInset(outerFrame_->Transform(), SharedFrameInsetNormalized);
    Image& boundary = CreateImage("VisualBoundaryMask", root, Color::White());
    SetNormalizedInset(boundary.Transform(), SharedBodyBoundaryInsetNormalized);
    // The disc itself is not drawn but still clips the layers below it to a circle.
    boundary.GetNode().AddComponent<Mask>().SetShowMaskGraphic(false);
    contentRoot_ = &boundary.GetNode();
    // Siblings draw in order of creation, so chroma lies over the body and the body over the
    // composite.
    compositeLayer_ = &CreateImage("CompositeCompatibilityLayer", *contentRoot_, Color::White());
    compositeLayer_->SetPreserveAspect(false);
    bodyLayer_ = &CreateImage("BodyLayer", *contentRoot_, Color::White());
    bodyLayer_->SetPreserveAspect(true);
    chromaLayer_ = &CreateImage("ChromaLayer", *contentRoot_, ChromaTint);
    chromaLayer_->SetPreserveAspect(true);
    for (Image* layer : {compositeLayer_, bodyLayer_, chromaLayer_}) SetInset(layer->Transform(), 0.0f);
    outerFrame_->GetNode().SetAsLastSibling();
}

// Undoes what SetDefinition and Step may have changed: sprites, tints, shift, scale, rotation,
// visibility and frame order. A new property set there needs its reset here, or it survives into
// the empty state.
void BallVisualView::ResetToBuiltState() {
    SpriteRef circle = GetCircleSprite();
    outerFrame_->SetSprite(circle);
    outerFrame_->SetColor(FrameTint);
    SetNormalizedInset(contentRoot_->Transform(), SharedBodyBoundaryInsetNormalized);
    const Color tints[] = {Color::White(), Color::White(), ChromaTint};
    Image* layers[] = {compositeLayer_, bodyLayer_, chromaLayer_};
    for (int i = 0; i < 3; ++i) {
        layers[i]->SetSprite(circle);
        layers[i]->SetColor(tints[i]);
        SetInset(layers[i]->Transform(), 0.0f);
        layers[i]->Transform().SetLocalScale({1, 1, 1});
        layers[i]->Transform().SetRotation(0.0f);
    }
    for (Image* layer : {outerFrame_, compositeLayer_, bodyLayer_, chromaLayer_}) layer->SetEnabled(true);
    outerFrame_->GetNode().SetAsLastSibling();
    baseScale_ = {1, 1, 1};
    GetNode().Transform().SetLocalScale(baseScale_);
    attackRemaining_ = 0.0f;
    spawnElapsed_ = 0.0f;
    SetUpdating(false);
}

// In the built state every layer is enabled, so the answer is the composite layer. The body layer
// is the answer for a layered record, and also when a composite picture was not found.
Image* BallVisualView::PaintedBody() const {
    return compositeLayer_ && compositeLayer_->Enabled() ? compositeLayer_ : bodyLayer_;
}

void BallVisualView::SetDefinition(const Core::Units::BallVisualDefinition* visual) {
    definition_ = visual;
    if (!visual) {
        ResetToBuiltState();
        return;
    }
    const bool layered = visual->SourceMode() == Core::Units::BallVisualSourceMode::Layered;
    SpriteRef frame = BallSprites::Find(visual->FrameSprite());
    SpriteRef composite = BallSprites::Find(visual->CompositeSprite());
    SpriteRef body = BallSprites::Find(visual->BodySprite());
    SpriteRef chroma = BallSprites::Find(visual->ChromaSprite());
    // Materials are named by the records; no authored material exists yet, so every layer draws with the
    // default one.
    SetNormalizedInset(contentRoot_->Transform(),
                       frame ? SharedBodyBoundaryInsetNormalized : SharedFrameInsetNormalized);

    outerFrame_->SetSprite(frame ? frame : GetCircleSprite());
    outerFrame_->SetColor(frame ? Color::White() : visual->FallbackFrameColor());
    outerFrame_->SetEnabled(layered || frame);
    // A frame picture is a ring drawn over the body. The generated stand-in is a whole disc: over the body
    // it would hide it, so it lies under the body instead.
    if (frame)
        outerFrame_->GetNode().SetAsLastSibling();
    else
        outerFrame_->GetNode().SetAsFirstSibling();

    compositeLayer_->SetSprite(composite);
    compositeLayer_->SetEnabled(!layered && composite);

    bodyLayer_->SetSprite(body ? body : GetSphereSprite());
    bodyLayer_->SetEnabled(layered);
    // A real picture keeps its own colours under white; the grey sphere takes the record's colour.
    bodyLayer_->SetColor(body ? Color::White() : visual->FallbackBodyColor());

    chromaLayer_->SetSprite(chroma);
    chromaLayer_->SetEnabled(static_cast<bool>(chroma));

    Vector2 shift = visual->BodyOffset();
    if (frame) shift = shift + SharedFramedBodyAlignmentOffsetNormalized();
    const float bodyScale = visual->BodyScale();
    // The three layers share one shift and scale, so the chroma stays in register with the picture
    // below it.
    for (Image* layer : {compositeLayer_, bodyLayer_, chromaLayer_}) {
        SetNormalizedShift(layer->Transform(), shift);
        layer->Transform().SetLocalScale({bodyScale, bodyScale, bodyScale});
    }

    const float s = visual->Scale();
    baseScale_ = {s, s, s};
    const bool animated = presentationMode_ == BallVisualPresentationMode::AnimatedHero;
    // An animated ball starts at zero size and relies on Step to grow it, so updates must be
    // switched on below. A still one stands at its base scale at once.
    GetNode().Transform().SetLocalScale(animated ? Vector3{0, 0, 0} : baseScale_);
    spawnElapsed_ = 0.0f;
    phase_ = RandomPhase();
    SetUpdating(animated);
}

// Applies to still thumbnails that have a record. A call during a pulse starts it again from its
// full length.
void BallVisualView::PlayAttackPulse() {
    if (presentationMode_ != BallVisualPresentationMode::StaticThumbnail || !definition_) return;
    attackRemaining_ = AttackPulseSeconds;
    SetUpdating(true);
}

// Changes the flag and the engine's update request together. Step tests the flag as well, so a
// direct call on a ball at rest changes nothing.
void BallVisualView::SetUpdating(bool on) {
    updating_ = on;
    ReceiveUpdates(on, false);
}

void BallVisualView::Update(float unscaledDeltaTime) { Step(unscaledDeltaTime, GetScene().GetEngine().UnscaledTime()); }

void BallVisualView::Step(float deltaSeconds, float unscaledTime) {
    if (!definition_ || !updating_) return;
    RectTransform& rect = GetNode().Transform();
    if (presentationMode_ == BallVisualPresentationMode::StaticThumbnail) {
        // Stopping at exactly zero is what lets the equality test below end the pulse.
        attackRemaining_ = std::max(0.0f, attackRemaining_ - deltaSeconds);
        const float s = std::sin(attackRemaining_ * std::numbers::pi_v<float> / AttackPulseSeconds);
        // The sine rises from zero to 1 and falls back as the time runs out. Halfway through, the
        // ball is 1.1 times as wide and 0.92 times as high; with a quarter left, about 1.071 and
        // 0.943.
        rect.SetLocalScale({baseScale_.x * (1.0f + 0.1f * s), baseScale_.y * (1.0f - 0.08f * s), baseScale_.z});
        if (attackRemaining_ == 0.0f) {
            // The sine of the exact end is not exactly zero: rest at the base scale.
            rect.SetLocalScale(baseScale_);
            SetUpdating(false);
        }
        return;
    }
    spawnElapsed_ += deltaSeconds;
    const float t = std::clamp(spawnElapsed_ * 5.0f, 0.0f, 1.0f);
    // An ease-out over 0.2 seconds: after 0.1 seconds t is 0.5 and the ball already has 0.875 of
    // its size. The clamp on t then holds pop at 1.
    const float pop = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    // Swings the size by 1.8 percent either way, about once every 2.6 seconds. It follows the
    // clock and not a running sum, so uneven frames cause no drift.
    const float breathe = 1.0f + 0.018f * std::sin(2.4f * unscaledTime + phase_);
    const float k = pop * breathe;
    rect.SetLocalScale({baseScale_.x * k, baseScale_.y * k, baseScale_.z * k});
    // The angle also comes straight from the clock, so chroma layers on different balls turn
    // together, whatever their phase.
    if (chromaLayer_->Enabled()) chromaLayer_->Transform().SetRotation(-18.0f * unscaledTime);
}

} // namespace Pelloran::Visuals
