/*
 * Draws and animates short light effects, all driven by one component whose style decides how its
 * age advances and what it moves. The static makers build or find the nodes, store references to
 * the band, spark or bell, and call Show so the first state is applied at once. After that Update
 * advances the age and Show turns it into position, rotation, scale and alpha. Because Show
 * derives everything from the age, restarting an effect only means setting the age to zero and
 * showing again. References must be stored before Show, which skips parts it cannot find.
 */
#include "ui/kit/enamel_glint.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"

namespace Pelloran::UI {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Numbers::Clamp01;
using Platform::Numbers::Pi;

namespace {

// A soft slanted band of light with a bright core: the sheen every sweeping glint shows.
Platform::Canvas::SpriteRef SheenSprite() {
    // Static, so all bands draw from the one cached sprite.
    static PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            constexpr int32_t n = 64;
            return PaintedSprite::WhiteMask(device, texture, n, "EnamelSheen", "EnamelSheen", 100.0f,
                                            [](int32_t x, int32_t y) {
                                                const float u = (static_cast<float>(x) + 0.5f) / n - 0.5f;
                                                const float v = (static_cast<float>(y) + 0.5f) / n - 0.5f;
                                                // Distance from a slanted centre line: at v = 0 the
                                                // core sits at u = 0, at v = 0.5 it sits at u =
                                                // -0.16. On the line the two falloffs sum to 1.2,
                                                // which the min below caps at 1 so the byte cannot
                                                // overflow; at d = 0.1 the core has almost gone and
                                                // the result is about 0.51.
                                                const float d = u + 0.32f * v;
                                                const float soft = std::exp(-d * d / 0.03f);
                                                const float core = std::exp(-d * d / 0.0025f);
                                                const float a = std::min(1.0f, 0.7f * soft + 0.5f * core);
                                                return static_cast<uint8_t>(std::lround(255.0f * a));
                                            });
        });
}

Image& Band(Node& parent, Vector2 min, Vector2 max) {
    // Starts with zero alpha, so nothing is visible until ShowBand sets a colour.
    Image& band = UiFactory::Panel("EnamelGlint", parent, {1, 1, 1, 0}, min, max);
    band.SetSprite(SheenSprite());
    band.SetRaycastTarget(false);
    return band;
}

} // namespace

void GlintSpark::Draw(const Platform::Rect& rect) {
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const float r = 0.5f * std::min(rect.width, rect.height);
    if (r < 2.0f) return;
    Glow(c, r * 0.7f, Fade(Light, 0.65f), Fade(Gold, 0));
    Ring(c, r * 0.52f, r * 0.05f, Fade({1, 1, 1, 1}, 0.55f), 40);
    Star(c, r, {1, 1, 1, 0.95f});
    Star(c, r * 0.45f, Fade(Light, 0.9f));
    Disc(c, r * 0.1f, {1, 1, 1, 1}, {1, 1, 1, 1});
}

void FestivalBell::Draw(const Platform::Rect& rect) {
    const float s = std::min(rect.width, rect.height);
    if (s < 8.0f) return;
    const Vector2 c{rect.x + 0.5f * rect.width, rect.y + 0.5f * rect.height};
    const Vector2 top = c + Vector2{0, 0.34f * s};
    const Color red{0.86f, 0.16f, 0.2f, 1}, redDark{0.5f, 0.05f, 0.1f, 1};
    // Shadow under the bell.
    Glow(c + Vector2{0, -0.36f * s}, 0.34f * s, Fade(ShadowInk, 0.55f), Fade(ShadowInk, 0));
    // The bell body: a dome over a flared mouth, lit from the left.
    const float rim = -0.26f * s, shoulder = 0.12f * s;
    // The dome's radius equals the body's half width at the shoulder (0.2s), so the two join
    // without a step; change them together.
    Disc(c + Vector2{0, shoulder}, 0.2f * s, Mix(Light, Gold, 0.3f), Bronze);
    // The body is twelve upright strips of two triangles each. Neighbours share edge positions and
    // shades, so no seam shows. Half the width is 0.34s at the rim and 0.2s at the shoulder.
    for (int32_t i = 0; i < 12; ++i) {
        const float u0 = static_cast<float>(i) / 12.0f, u1 = static_cast<float>(i + 1) / 12.0f;
        auto at = [&](float u, float y) {
            const float t = (y - rim) / (shoulder - rim);
            const float half = (0.2f + 0.14f * (1 - t) * (1 - t)) * s;
            return Vector2{c.x - half + 2 * half * u, c.y + y};
        };
        // The blend towards bronze grows from 0.15 at the left edge to 1.25 at the right, clamped
        // to 1.
        auto shade = [&](float u) { return Mix(Light, Bronze, Clamp01(0.15f + 1.1f * u * u)); };
        const Vector2 a = at(u0, rim), b = at(u1, rim), d = at(u0, shoulder), e = at(u1, shoulder);
        Tri(a, b, e, shade(u0), shade(u1), shade(u1));
        Tri(e, d, a, shade(u1), shade(u0), shade(u0));
    }
    // The lip and the clapper.
    Plate(c + Vector2{0, rim}, 0.36f * s, 0.04f * s, 0.03f * s, Light, Bronze, 0);
    Disc(c + Vector2{0, rim - 0.07f * s}, 0.07f * s, Light, Bronze);
    // Rim highlight and the bow on top.
    Line(c + Vector2{-0.12f * s, 0.2f * s}, c + Vector2{-0.2f * s, -0.16f * s}, 0.035f * s, Fade({1, 1, 1, 1}, 0.6f));
    Tri(top, top + Vector2{-0.2f * s, 0.1f * s}, top + Vector2{-0.18f * s, -0.08f * s}, redDark, red, red);
    Tri(top, top + Vector2{0.2f * s, 0.1f * s}, top + Vector2{0.18f * s, -0.08f * s}, redDark, red, red);
    Disc(top, 0.055f * s, red, redDark);
}

EnamelGlint& EnamelGlint::Make(Node& node, Style style) {
    EnamelGlint& glint = node.AddComponent<EnamelGlint>();
    glint.style_ = style;
    glint.ReceiveUpdates(true, false);
    return glint;
}

// Returns null under reduced effects, so callers must check. A sweep already running on the parent
// is rewound instead of a second band being stacked on it; the style test keeps a glint of another
// kind from being taken for it.
EnamelGlint* EnamelGlint::Appear(Node& parent) {
    if (UiMotionPolicy::ReducedEffects()) return nullptr;
    if (Node* existing = parent.FindChild("EnamelGlint"))
        if (auto* running = existing->GetComponent<EnamelGlint>(); running && running->style_ == Style::Sweep) {
            running->Restart();
            return running;
        }
    Image& band = Band(parent, {-0.3f, 0}, {0, 1});
    EnamelGlint& glint = Make(band.GetNode(), Style::Sweep);
    glint.band = &band;
    glint.Show();
    return &glint;
}

// An existing sheen is returned as it is, so min and max count only on the first call.
EnamelGlint& EnamelGlint::ButtonSheen(Node& parent, Platform::Vector2 min, Platform::Vector2 max) {
    if (Node* existing = parent.FindChild("ButtonSheen"))
        if (auto* sheen = existing->GetComponent<EnamelGlint>()) return *sheen;
    Node& layer = UiFactory::Rect("ButtonSheen", parent, min, max);
    // The band travels from wholly left of the layer to wholly right of it, and the mask hides the
    // parts outside.
    layer.AddComponent<Platform::Canvas::RectMask>();
    EnamelGlint& glint = Make(layer, Style::Sheen);
    glint.band = &Band(layer, {-0.3f, 0}, {0, 1});
    // The first sweep comes a moment after the button appears.
    glint.age = SheenPeriod - 0.6f - SheenSeconds;
    glint.Show();
    return glint;
}

EnamelGlint& EnamelGlint::Festival(Node& icon) {
    if (Node* existing = icon.FindChild("FestivalBell"))
        if (auto* bell = existing->GetComponent<EnamelGlint>()) return *bell;
    Node& art = UiFactory::Rect("FestivalBell", icon, {0.1f, 0.06f}, {0.9f, 0.94f});
    // It swings from the bow.
    art.Transform().SetPivot({0.5f, 0.88f});
    art.AddComponent<FestivalBell>();
    EnamelGlint& glint = Make(art, Style::Bell);
    Node& spark = UiFactory::Rect("BellGlint", art, {0.14f, 0.1f}, {0.44f, 0.4f});
    spark.AddComponent<GlintSpark>();
    glint.bell_ = &art;
    glint.spark_ = &spark;
    glint.Show();
    return glint;
}

// The holder carries the glint from one call to the next. While it still yields one, that glint is
// rewound and `icon` is ignored; otherwise a new one is built and stored. Under reduced effects
// the result is null and the holder is left untouched.
EnamelGlint* EnamelGlint::Pulse(Node& parent, Platform::Canvas::Ref<EnamelGlint>& holder, bool icon) {
    if (UiMotionPolicy::ReducedEffects()) return nullptr;
    EnamelGlint* glint = holder.Get();
    if (!glint) {
        if (icon) {
            Node& spark = UiFactory::Rect("GlintPulse", parent, {0.5f, 0.5f}, {0.5f, 0.5f});
            spark.Transform().SetAnchors({-0.1f, -0.1f}, {1.1f, 1.1f});
            spark.AddComponent<GlintSpark>();
            glint = &Make(spark, Style::Coin);
            glint->spark_ = &spark;
        } else {
            Image& band = Band(parent, {-0.3f, 0}, {0, 1});
            // Renamed from Band's "EnamelGlint" so that Appear, which searches by that name, does
            // not come upon the pulse when both share a parent.
            band.GetNode().SetName("GlintPulse");
            glint = &Make(band.GetNode(), Style::Coin);
            glint->band = &band;
        }
        holder = glint;
    }
    glint->Restart();
    return glint;
}

void EnamelGlint::Restart() {
    age = 0.0f;
    Show();
}

// Looks at the band and the spark only. A festival glint can therefore report false while its bell
// is on screen, at the moments when the spark has faded to nothing.
bool EnamelGlint::Showing() const {
    if (const Image* image = band.Get(); image && image->GetColor().a > 0.0f) return true;
    if (const Node* spark = spark_.Get(); spark && spark->ActiveSelf()) {
        if (const auto* g = spark->GetComponent<GlintSpark>(); g && g->RendererAlpha() > 0.0f) return true;
    }
    return false;
}

void EnamelGlint::Update(float unscaledDeltaTime) {
    const float dt = std::max(0.0f, unscaledDeltaTime);
    switch (style_) {
    case Style::Sweep:
        age += dt;
        if (age >= Seconds) {
            // Destroys the node this component lives on, so the method must return without
            // reaching Show.
            GetNode().Destroy();
            return;
        }
        break;
    case Style::Coin:
        // Tests for past the end, not at it, so the step that crosses the end still reaches Show
        // and hides the glint: 0.44 plus 0.016 gives 0.456, drawn with zero alpha, and the next
        // update stops here.
        if (age > CoinSeconds) return; // spent: nothing moves until the next pulse
        age += dt;
        break;
    case Style::Sheen:
    case Style::Bell:
        if (UiMotionPolicy::ReducedEffects())
            age = 0.0f;
        else
            age = std::fmod(age + dt, style_ == Style::Sheen ? SheenPeriod : BellPeriod);
        break;
    }
    Show();
}

void EnamelGlint::ShowBand(float t, float peak) {
    Image* image = band.Get();
    if (!image) return;
    // The band is 0.3 of the parent wide. At t = 0 it ends at the left edge, at t = 0.5 it covers
    // 0.35 to 0.65 at peak alpha, and at t = 1 it starts at the right edge. Values outside 0 to 1
    // park it at an end with zero alpha, which is how the sheen waits between sweeps.
    const float left = -0.3f + 1.3f * Clamp01(t);
    const Vector2 min{left, 0}, max{left + 0.3f, 1};
    Node& node = image->GetNode();
    // Here and below, values are written only when they differ, so a resting glint does not touch
    // its nodes each frame.
    if (node.Transform().AnchorMin() != min || node.Transform().AnchorMax() != max) node.Transform().Place(min, max);
    const float alpha = t > 0.0f && t < 1.0f ? peak * std::sin(Pi * t) : 0.0f;
    if (image->GetColor().a != alpha) image->SetColor({1, 1, 1, alpha});
}

void EnamelGlint::Show() {
    switch (style_) {
    case Style::Sweep: ShowBand(age / Seconds, PeakAlpha); break;
    case Style::Sheen: {
        const bool still = UiMotionPolicy::ReducedEffects();
        // When effects are reduced, t = 1 gives zero alpha, so the sheen is hidden rather than
        // frozen midway.
        ShowBand(still ? 1.0f : (age - (SheenPeriod - SheenSeconds)) / SheenSeconds, PeakAlpha * 0.8f);
        break;
    }
    case Style::Coin: {
        const float t = Clamp01(age / CoinSeconds);
        // A coin glint has either a band or a spark, depending on how Pulse built it.
        if (band.Get()) {
            ShowBand(t, PeakAlpha);
            break;
        }
        if (Node* spark = spark_.Get()) {
            // Grows from 0.55 to 1.1 of its size, fastest at the start, while turning 40 degrees.
            const float s = 0.55f + 0.55f * std::sin(0.5f * Pi * t);
            if (spark->Transform().LocalScale().x != s) spark->Transform().SetLocalScale({s, s, 1});
            if (spark->Transform().Rotation() != 40.0f * t) spark->Transform().SetRotation(40.0f * t);
            if (auto* g = spark->GetComponent<GlintSpark>()) {
                const float a = t < 1.0f ? std::sin(Pi * t) : 0.0f;
                if (g->RendererAlpha() != a) g->SetRendererAlpha(a);
            }
        }
        break;
    }
    case Style::Bell: {
        const float phase = 2 * Pi * age / BellPeriod;
        const float swing = BellDegrees * std::sin(phase);
        if (Node* bell = bell_.Get(); bell && bell->Transform().Rotation() != swing)
            bell->Transform().SetRotation(swing);
        // The glint flares at each end of the swing, where the bell catches the light.
        if (Node* spark = spark_.Get())
            if (auto* g = spark->GetComponent<GlintSpark>()) {
                const bool still = UiMotionPolicy::ReducedEffects();
                // The sixth power narrows the flare to the ends of the swing: at age 0.4 the bell
                // is at 9 degrees with alpha 1, at age 0.2 alpha is already down to 0.125. Under
                // reduced effects Update holds the age at 0, so the bell hangs straight with a
                // steady glint of 0.6.
                const float a = still ? 0.6f : std::pow(std::abs(std::sin(phase)), 6.0f);
                if (g->RendererAlpha() != a) g->SetRendererAlpha(a);
                const float s = 0.6f + 0.4f * a;
                if (spark->Transform().LocalScale().x != s) spark->Transform().SetLocalScale({s, s, 1});
            }
        break;
    }
    }
}

} // namespace Pelloran::UI
