#include "visuals/effects/star_fate_light.h"

#include <algorithm>
#include <cmath>

#include "core/units/hero_ids.h"
#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"

namespace Pelloran::UI {

namespace HeroIds = Core::Units::HeroIds;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using namespace Platform::Ui;

namespace {

using Platform::Numbers::Pi;

// Not-a-number reads as 0.
using Platform::Numbers::Clamp01;
Color TowardWhite(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(Color c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    float h = 0.0f;
    if (d > 0.0f) {
        if (hi == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0f);
        else if (hi == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h /= 6.0f;
        if (h < 0.0f) h += 1.0f;
    }
    return {h, hi > 0.0f ? d / hi : 0.0f, hi};
}

Color FromHsv(Hsv c) {
    const float h = c.h * 6.0f;
    const int32_t sector = static_cast<int32_t>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    const float p = c.v * (1 - c.s), q = c.v * (1 - c.s * f), t = c.v * (1 - c.s * (1 - f));
    switch (sector) {
    case 0: return {c.v, t, p, 1};
    case 1: return {q, c.v, p, 1};
    case 2: return {p, c.v, t, 1};
    case 3: return {p, q, c.v, 1};
    case 4: return {t, p, c.v, 1};
    default: return {c.v, p, q, 1};
    }
}

// A box of the given half size (as fractions of the light's rectangle) centred on a point of it.
void PlaceSeal(StarFateSeal& seal, Vector2 at, Vector2 size, float radius, float scale, float alpha) {
    RectTransform& box = seal.Transform();
    box.SetAnchors(at, at);
    box.SetSizeDelta({2.0f * radius * size.x, 2.0f * radius * size.y});
    box.SetLocalScale({scale, scale, 1});
    seal.SetRendererAlpha(alpha);
}

} // namespace

// The seal.

void StarFateSeal::Set(int32_t rank, Color tint) {
    if (rank == rank_ && tint == tint_) return;
    rank_ = rank;
    tint_ = tint;
    SetVerticesDirty();
}

void StarFateSeal::Draw(const Rect& rect) {
    const Vector2 c = rect.center();
    const float s = 0.5f * std::min(rect.width, rect.height);
    Glow(c, s, Fade(Light, 0.9f), Fade(tint_, 0.0f));
    Ring(c, 0.8f * s, 0.08f * s, Fade(Light, 0.94f), 24);
    Gem(c, 0.62f * s, tint_);
    // One point of light per rank around the jewel.
    for (int32_t i = 0; i < rank_; ++i)
        Star(c + Axis(Pi * 0.5f + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(rank_)) * (0.8f * s),
             0.16f * s, Color::White());
}

// The light.

StarFateLight& StarFateLight::Create(Node& parent) {
    Node& node = parent.CreateChild("FateLight");
    node.Transform().Stretch();
    StarFateLight& light = node.AddComponent<StarFateLight>();
    light.SetEnabled(false);
    return light;
}

void StarFateLight::Awake() {
    SetRaycastTarget(false);
    ReceiveUpdates(true, false);
}

Color StarFateLight::Enamel(std::string_view hero, Color color) {
    if (hero == HeroIds::Taiji) return Color::FromBytes(91, 137, 206);
    if (hero == HeroIds::Moonfan) return Color::FromBytes(185, 99, 239);
    if (hero == HeroIds::Ruzezire) return Color::FromBytes(255, 99, 31);
    if (hero == HeroIds::Frostqueen) return Color::FromBytes(87, 209, 255);
    Hsv hsv = ToHsv({Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), 1});
    hsv.s = std::min(1.0f, hsv.s * 1.21f + 0.085f);
    hsv.v = std::max(hsv.v, 0.85f);
    return FromHsv(hsv);
}

float StarFateLight::Now() const { return GetScene().GetEngine().UnscaledTime(); }

StarFateSeal& StarFateLight::MakeSeal(const char* name) {
    Node& node = GetNode().CreateChild(name);
    node.SetActive(false);
    StarFateSeal& seal = node.AddComponent<StarFateSeal>();
    seal.SetRaycastTarget(false);
    return seal;
}

void StarFateLight::Play(std::string_view hero, Color enamel, int32_t rank, bool celebration, int32_t contributions) {
    const int32_t tier = std::clamp(rank, 1, 5);
    const Color tint = Enamel(hero, enamel);
    if (tier != tier_ || tint != tint_) SetVerticesDirty();
    hero_.assign(hero);
    tier_ = tier;
    tint_ = tint;
    grand_ = celebration;
    start_ = Now();
    life_ = celebration ? CelebrationLife : Life;
    progress_ = 0.0f;
    if (!leader_) leader_ = &MakeSeal("RisingSeal");
    leader_->Set(tier_, tint_);
    leader_->GetNode().SetActive(true);
    SetEnabled(true);
    contributions_ = 0;
    Include(contributions | (1 << (tier_ - 1)));
    PoseAt(0.0f);
}

void StarFateLight::Include(int32_t mask) {
    const int32_t next = contributions_ | (mask & 31);
    if (next == contributions_) return;
    contributions_ = next;
    int32_t k = 0;
    for (int32_t r = 1; r <= 5; ++r) {
        if (r == tier_ || !(next & (1 << (r - 1)))) continue;
        StarFateSeal*& seal = pearls_[static_cast<size_t>(k++)];
        if (!seal) seal = &MakeSeal("CompanionSeal");
        seal->Set(r, tint_);
        seal->GetNode().SetActive(Enabled());
    }
    for (int32_t j = k; j < MaxCompanions; ++j)
        if (StarFateSeal* seal = pearls_[static_cast<size_t>(j)]) seal->GetNode().SetActive(false);
    companions_ = k;
    if (Enabled()) PoseAt(progress_);
}

void StarFateLight::Hide() {
    SetEnabled(false);
    if (leader_) leader_->GetNode().SetActive(false);
    for (StarFateSeal* seal : pearls_)
        if (seal) seal->GetNode().SetActive(false);
    companions_ = 0;
    contributions_ = 0;
    progress_ = 1.0f;
}

void StarFateLight::Update(float unscaledDeltaTime) {
    AstrolabeGraphic::Update(unscaledDeltaTime);
    Pose();
}

void StarFateLight::Pose() {
    if (Enabled()) PoseAt((Now() - start_) / life_);
}

void StarFateLight::PoseAt(float t) {
    if (!(t > 0.0f)) t = 0.0f;
    if (t >= 1.0f) {
        Hide();
        return;
    }
    progress_ = t;
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    const float fade = Clamp01(3.7f * (1.0f - t));
    const float pulse = 0.55f + 0.49f * std::sin(Pi * Clamp01(1.19f * t));
    const float opacity = std::min(1.0f, 13.0f * t) * fade;
    // The whole burst opens out; the seals ride on it.
    const float open = 0.7f + 0.3f * ease;
    Transform().SetLocalScale({open, open, 1});
    SetRendererAlpha(opacity);
    const Rect rect = Transform().GetRect();
    const Vector2 size = rect.size();
    if (leader_) PlaceSeal(*leader_, {0.5f, 0.721f + ease * (grand_ ? 0.31f : 0.243f)}, size, 0.201f, pulse, opacity);
    const float radius = 0.309f + 0.161f * ease;
    const float seal = companions_ > 2 ? 0.107f : 0.126f;
    for (int32_t k = 0; k < companions_; ++k) {
        const float a =
            (0.78f + 0.22f * ease) * (0.66f + 0.51f * static_cast<float>(k / 2)) * (k % 2 == 0 ? -1.0f : 1.0f);
        const float alpha = opacity * Clamp01((t - 0.038f - 0.021f * static_cast<float>(k)) * 14.0f);
        PlaceSeal(*pearls_[static_cast<size_t>(k)], {0.5f + radius * std::sin(a), 0.5f + radius * std::cos(a)}, size,
                  seal, pulse, alpha);
    }
}

void StarFateLight::Draw(const Rect& rect) {
    const Vector2 c = rect.center();
    const float s = 0.5f * std::min(rect.width, rect.height);
    const Color pale = TowardWhite(tint_, 0.72f);
    Glow(c, 0.9f * s, Fade(tint_, 0.34f), Fade(tint_, 0.0f));
    const float r = 0.82f * s;
    Ring(c, r, 0.05f * s, tint_, 40);
    Ring(c, 0.933f * r, 0.014f * s, Fade(Light, 0.94f), 40);
    // The rank's stars in an arc under the centre.
    for (int32_t i = 0; i < tier_; ++i) {
        const float a = -0.5f * Pi + 0.3f * (static_cast<float>(i) - 0.5f * static_cast<float>(tier_ - 1));
        const Vector2 at = c + Axis(a) * (0.62f * s);
        Star(at, 0.11f * s, Light);
        Star(at, 0.052f * s, pale);
    }
}

} // namespace Pelloran::UI
