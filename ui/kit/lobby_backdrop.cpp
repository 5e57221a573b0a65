/*
 * Paints a night plaza into a texture and lays it behind a screen, optionally with a soft light
 * that drifts over it. The builders share one helper for the picture and one for the light layer,
 * and both layers ignore layout and raycasts. The persistent lobby view keeps a pointer to its
 * light so that a page change can move the point it wanders around. The light then recomputes its
 * anchors and alpha from that point and its own age.
 */
#include "ui/kit/lobby_backdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/base/color.h"
#include "platform/base/numbers.h"
#include "platform/canvas/layout.h"
#include "platform/render/texture.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using C = IconCanvas;

namespace {

// The plaza at night: a deep sky over a teal horizon, a field of stars, a great astrolabe moon, and the
// plaza's arches and stairs in silhouette with lit windows, under a low mist.
void PaintPlaza(IconCanvas& c) {
    // Coordinates are texture pixels with y upward, and each Box takes a centre and half extents.
    // Later fills cover earlier ones, so the scene is painted from the sky forward.
    const float w = UiBackdropView::PaintedWidth, h = UiBackdropView::PaintedHeight;
    IconShape all = C::Box({w / 2, h / 2}, {w, h}, 0);
    c.Fill(all, Color::FromRgb24(0x0b0f33), Color::FromRgb24(0x1d5b73), h * 0.3f, h);
    c.Fill(all, Color::FromRgb24(0x23256e, 0), Color::FromRgb24(0x3a2a78, 0.55f), h * 0.55f, h * 0.25f);
    for (uint32_t s = 0; s < 170; ++s) {
        // The star's index is scrambled by wrapping 32-bit multiplications and shifts, so the
        // field is the same at each painting. Adding 1 keeps the first star's input from being 0,
        // which would stay 0 throughout.
        uint32_t k = (s + 1) * 2654435761u;
        k ^= k >> 15;
        k *= 2246822519u;
        k ^= k >> 13;
        // The moduli keep the stars inside the 540 x 960 picture and above its lowest 30 percent:
        // x runs from 0 to 539 and y from 288 to 959. They must change with the painted size.
        const float x = static_cast<float>(k % 540u), y = h * 0.3f + static_cast<float>((k >> 10) % 672u);
        const float size = 1.2f + static_cast<float>((k >> 20) % 5u) * 0.5f;
        c.Glow({x, y}, size * 2.4f, Color{0.9f, 0.95f, 1, 0.5f + 0.1f * static_cast<float>((k >> 24) % 5u)});
    }
    const Vector2 moon{w * 0.74f, h * 0.8f};
    c.Glow(moon, 150, Color::FromRgb24(0x9fe8ff, 0.3f));
    c.Fill(C::Circle(moon, 54), Color::FromRgb24(0xfff6dc), Color::FromRgb24(0xbfd8e8), moon.y - 54, moon.y + 54);
    c.Stroke(C::Circle(moon, 44), 2, Color::FromRgb24(0xd8b46a, 0.7f));
    c.Stroke(C::Circle(moon, 32), 1.5f, Color::FromRgb24(0xd8b46a, 0.5f));
    for (int32_t k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * Platform::Numbers::Pi / 6;
        const Vector2 d{std::cos(a), std::sin(a)};
        c.Fill(C::Capsule(moon + d * 35, moon + d * 43, 1.2f), Color::FromRgb24(0xc9a45a, 0.6f));
    }
    // Far towers, then the plaza's colonnade and the stairs.
    const Color far = Color::FromRgb24(0x16385a), near = Color::FromRgb24(0x0c1a33),
                lit = Color::FromRgb24(0xffd98a, 0.9f);
    for (int32_t t = 0; t < 5; ++t) {
        // The heights step through 0.38, 0.43 and 0.48 of the picture and then repeat. The box
        // centred at top / 2 with the same half height stands on the bottom edge, and the roof
        // starts where it ends.
        const float x = 40 + static_cast<float>(t) * 115, top = h * (0.38f + 0.05f * static_cast<float>((t * 7) % 3));
        c.Fill(C::Box({x, top / 2}, {22, top / 2}, 4), far);
        c.Fill(C::Polygon({{x - 26, top}, {x + 26, top}, {x, top + 46}}), far);
    }
    IconShape colonnade = C::Box({w / 2, h * 0.16f}, {w, h * 0.16f}, 0);
    for (int32_t a = 0; a < 6; ++a) {
        // Six arches 90 pixels apart, each 60 wide, leave piers of 30 between them. Each opening
        // is a box from y = 96 to 211.2 with a circle centred on its top edge for the round head.
        const float x = 45 + static_cast<float>(a) * 90;
        colonnade =
            C::Cut(colonnade, C::Union(C::Circle({x, h * 0.22f}, 30), C::Box({x, h * 0.16f}, {30, h * 0.06f}, 0)));
    }
    c.Fill(colonnade, Color::FromRgb24(0x1b2f55), near, 0, h * 0.32f);
    for (int32_t a = 0; a < 6; ++a) {
        // The same spacing as the arch cuts, so each lit window stands in its opening. Change both
        // loops together.
        const float x = 45 + static_cast<float>(a) * 90;
        c.Glow({x, h * 0.17f}, 34, Color::FromRgb24(0xffc86a, 0.35f));
        c.Fill(C::Box({x, h * 0.16f}, {9, 14}, 4), lit);
    }
    c.Fill(C::Box({w / 2, 30}, {w, 30}, 0), Color::FromRgb24(0x22365e), Color::FromRgb24(0x0a1328), 0, 60);
    c.Fill(C::Box({w / 2, h * 0.1f}, {w, h * 0.1f}, 0), Color::FromRgb24(0x6fd6d0, 0),
           Color::FromRgb24(0x6fd6d0, 0.22f), h * 0.2f, 0);
}

} // namespace

void BackdropAmbient::Follow(Vector2 focus) {
    focus_ = focus;
    // Applied at once rather than at the next update, because under reduced effects Update returns
    // early and the light would stay at the old point.
    Apply();
}

void BackdropAmbient::Update(float unscaledDeltaTime) {
    if (UiMotionPolicy::ReducedEffects()) return;
    // A negative step is taken as 0, so the age never runs backwards.
    age_ += std::max(0.0f, unscaledDeltaTime);
    Apply();
}

void BackdropAmbient::Apply() {
    const float t = age_ / LoopSeconds * 2 * Platform::Numbers::Pi;
    // The vertical wave runs at twice the horizontal rate, which traces a flat figure of eight
    // around the focus once per loop. At 2.25 seconds, a quarter of the loop, the light is 0.06 to
    // the right and level with the focus.
    const Vector2 at = focus_ + Vector2{0.06f * std::sin(t), 0.03f * std::sin(2 * t)};
    Transform().SetAnchors(at - Vector2{0.45f, 0.28f}, at + Vector2{0.45f, 0.28f});
    if (Graphic* glow = GetNode().GetComponent<Graphic>()) {
        Color c = glow->GetColor();
        // The alpha swings between 0.3 and 0.7 once every 6 seconds and replaces the alpha the
        // layer was created with.
        c.a = 0.5f + 0.2f * std::sin(t * 1.5f);
        glow->SetColor(c);
    }
}

TextureHandle UiBackdropView::PlazaTexture() {
    return KitTextures::Get(PlazaResource, PaintedWidth, PaintedHeight, PaintPlaza);
}

namespace {

RawImage& Picture(Node& parent, std::string name) {
    Node& node = UiFactory::Rect(std::move(name), parent, {0, 0}, {1, 1});
    // Keeps a layout group on the parent from placing the picture as one of its items.
    node.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    auto& image = node.AddComponent<RawImage>();
    image.SetTexture(UiBackdropView::PlazaTexture());
    image.SetRaycastTarget(false);
    return image;
}

// A soft radial light, white so the layer's tint colours it.
SpriteRef SoftLight() {
    static PaintedSprite light;
    return light.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            IconCanvas canvas(128, 128);
            canvas.Glow({64, 64}, 63, Color{1, 1, 1, 1});
            texture = canvas.Upload(device, "BackdropAmbientLight");
            return Platform::Render::CreateSprite(*texture, {0, 0, 128, 128}, {0.5f, 0.5f}, 100.0f, {},
                                                  "BackdropAmbientLight");
        });
}

// The starting anchors equal the default focus (0.5, 0.7) plus and minus the half extents 0.45 and
// 0.28 used in BackdropAmbient::Apply, so the first update does not make the light jump.
BackdropAmbient& AmbientLayer(Node& parent) {
    Image& glow =
        UiFactory::Panel("AmbientLight", parent, Color{0.62f, 0.92f, 1.0f, 0.5f}, {0.05f, 0.42f}, {0.95f, 0.98f});
    glow.SetSprite(SoftLight());
    glow.SetRaycastTarget(false);
    glow.GetNode().AddComponent<LayoutElement>().SetIgnoreLayout(true);
    return glow.GetNode().AddComponent<BackdropAmbient>();
}

} // namespace

RawImage& UiBackdropView::Build(Node& parent, bool rich) {
    RawImage& image = Picture(parent, "SharedBackdrop");
    image.GetNode().SetSiblingIndex(0);
    if (rich) AmbientLayer(image.GetNode());
    return image;
}

UiBackdropView& UiBackdropView::BuildPersistentLobby(Node& canvasRoot) {
    // An existing node is reused only if it also carries the view component; otherwise a new one
    // is built.
    if (Node* existing = canvasRoot.FindChild("PersistentLobbyBackdrop"))
        if (UiBackdropView* view = existing->GetComponent<UiBackdropView>()) return *view;
    Node& node = UiFactory::Rect("PersistentLobbyBackdrop", canvasRoot, {0, 0}, {1, 1});
    node.SetSiblingIndex(0);
    node.AddComponent<LayoutElement>().SetIgnoreLayout(true);
    UiBackdropView& view = node.AddComponent<UiBackdropView>();
    // The picture is built without its own light so that the light can be made here, as a sibling,
    // and its pointer kept for Follow.
    Build(node, false);
    view.ambient_ = &AmbientLayer(node);
    return view;
}

Vector2 UiBackdropView::FocusOf(int32_t page) {
    // Pages outside 0 to 4 use the nearest end. Page 0 gives x = 0.18, page 2 the middle at 0.5
    // and page 4 gives 0.82.
    const int32_t slot = std::clamp(page, 0, 4);
    return {0.18f + 0.16f * static_cast<float>(slot), 0.7f};
}

void UiBackdropView::Follow(int32_t page) {
    if (ambient_) ambient_->Follow(FocusOf(page));
}

RawImage& CollectionBackdrop::Build(Node& root) {
    // The sibling index is not set here, unlike in UiBackdropView::Build, so the order in which
    // the root's children are made decides what the picture lies behind.
    RawImage& image = Picture(root, "CollectionMistBackground");
    image.SetColor(Color{0.82f, 0.9f, 0.95f, 1});
    AmbientLayer(image.GetNode());
    return image;
}

} // namespace Pelloran::UI
