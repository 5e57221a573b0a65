/*
 * Plays the star-fate light as a function of one number, its progress from 0 to 1. Play fixes the
 * hero, tier, tint, symbol cell and start time; after that Update reads the clock and PoseAt turns
 * the light's age into seal positions and a redraw request. Draw then rebuilds the mesh from the
 * stored progress, with the signature first, then the rings, ornaments and rank stars. Seals are
 * separate nodes moved through their anchors, while everything else is mesh. Include reads the
 * hero and tier, so they must be set before it runs. Reaching progress 1 hides the light and its
 * seals.
 */
#include "visuals/effects/star_fate_light.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/ui_math.h"
#include "platform/engine/engine.h"
#include "visuals/effects/hero_visual_traits.h"
#include "visuals/effects/moonfan_emblems.h"
#include "visuals/effects/star_fate_symbols.h"

namespace Pelloran::Visuals {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Visuals::FateSignature;
using Visuals::HeroVisualTraits;
using namespace Platform::Canvas;
using Platform::Numbers::Clamp01;

namespace {

using Platform::Numbers::Pi;

Color TowardWhite(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

// Hue is a share of a full turn, not degrees; with channels in 0..1, saturation and value are in
// 0..1 too.
struct Hsv {
    float h, s, v;
};

// The strongest channel picks the third of the colour wheel and the other two give the offset
// within it. Alpha is dropped. A grey has d = 0 and keeps hue 0, which avoids a division by zero.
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
        // fmod keeps the sign, so hues between magenta and red come out negative: (1, 0, 0.5)
        // gives -0.5 / 6 = -0.083, which wraps to 0.917.
        if (h < 0.0f) h += 1.0f;
    }
    // Black has no strongest channel to divide by, so its saturation is set to 0.
    return {h, hi > 0.0f ? d / hi : 0.0f, hi};
}

// Inverse of ToHsv, with alpha fixed at 1. Hue 0.917 at full saturation and value gives h = 5.5,
// so sector 5 with f = 0.5 and q = 0.5, which returns (1, 0, 0.5).
Color FromHsv(Hsv c) {
    const float h = c.h * 6.0f;
    // The remainder folds a hue of exactly 1 from sector 6 back to sector 0, which is red again.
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

Color Dim(Color c, float k) { return {c.r, c.g, c.b, c.a * k}; }
// A quarter turn that keeps the length, so the result is a unit vector only for a unit input;
// callers with longer vectors divide by the length themselves.
Vector2 Normal(Vector2 d) { return {-d.y, d.x}; }

constexpr Color RedOrange = Color::FromBytes(238, 49, 17);
constexpr Color DeepPurple = Color::FromBytes(93, 45, 151);
constexpr Color Lilac = Color::FromBytes(244, 213, 255);
constexpr Color DarkHead = Color::FromBytes(21, 35, 70);
constexpr Color LightHead = Color::FromBytes(247, 248, 243);

// How many ornaments stand around the ring, and a factor on the turn they make during the light's
// life.
struct OrnamentPlan {
    int32_t count;
    float spin;
};

// Cells without an entry of their own take their count from the tier, so tiers 1 to 5 give 6 to 10
// ornaments.
OrnamentPlan Plan(int32_t cell, int32_t tier) {
    switch (cell) {
    case 0: return {8, 1};
    case 4: return {6, 0.16f};
    case 8: return {6, 1};
    case 9: return {4, 2.5f};
    case 10:
    case 12: return {3, 2.5f};
    case 11: return {3, 0.81f};
    case 13: return {4, 1};
    case 15: return {6, 1};
    case 16: return {4, 2.5f};
    case 17: return {8, 1};
    default: return {tier + 5, 1}; // 1, 2, 3, 5, 6, 7, 14
    }
}

// These three groups and cell 4 do not overlap; DrawOrnaments draws whatever is left as a blade. A
// cell added here changes both its shape and whether a celebration gives it a flare.
bool Sweeping(int32_t cell) { return cell == 9 || cell == 10 || cell == 11 || cell == 12 || cell == 16; }
bool Leaf(int32_t cell) { return cell == 1 || cell == 7 || cell == 15; }
bool SplitTip(int32_t cell) { return cell == 5 || cell == 6; }

} // namespace

// The seal.

void StarFateSeal::Hide() {
    // Either box can still be null, since Set creates each one only when a hero first needs it.
    // The pointers are kept so that a later Set can reuse the nodes.
    if (metalBox_) metalBox_->SetActive(false);
    if (fanBox_) fanBox_->SetActive(false);
}

void StarFateSeal::Set(Node& parent, std::string_view hero, int32_t rank, const char* name) {
    // The last hero may have used the other kind of image, whose box would otherwise stay visible
    // beside the new one.
    Hide();
    rank_ = rank;
    // Takes the slot by reference so that a new node is stored in the member. The name matters
    // only on that first creation.
    const auto box = [&](Node*& slot) -> Node& {
        if (!slot) {
            slot = &parent.CreateChild(name);
            slot->Transform().Stretch();
        }
        return *slot;
    };
    if (HeroVisualTraits::For(hero).Fate == FateSignature::MoonSeal) {
        if (!fan_) {
            fan_ = &box(fanBox_).AddComponent<Image>();
            fan_->SetRaycastTarget(false);
        }
        MoonfanEmblems::DrawMoonSeal(*fan_, rank);
        // The moon seal has no symbol cell, and resetting it here keeps Cell() from reporting the
        // previous hero's.
        cell_ = -1;
        box_ = fanBox_;
        visible_ = fan_;
    } else {
        if (!metal_) metal_ = &StarFateSymbols::Create(box(metalBox_));
        cell_ = StarFateSymbols::Cell(hero, rank);
        StarFateSymbols::Set(*metal_, cell_, Color::White());
        box_ = metalBox_;
        visible_ = metal_;
    }
    box_->SetActive(true);
    visible_->SetEnabled(true);
}

void StarFateSeal::Move(float x, float y, float radius, float opacity) {
    // Set assigns box_ and visible_ together, so this one check covers both pointers.
    if (!box_) return;
    // Positions are shares of the parent's box: x = 0.5 with radius 0.1 spans 0.4 to 0.6 of its
    // width. Values past 1 are allowed and place the seal beyond the edge. The zero size delta and
    // position below make the box match its anchors exactly.
    box_->Transform().SetAnchors({x - radius, y - radius}, {x + radius, y + radius});
    box_->Transform().SetSizeDelta({0, 0});
    box_->Transform().SetAnchoredPosition({0, 0});
    visible_->SetColor({1, 1, 1, opacity});
}

// The light.

StarFateLight& StarFateLight::Create(Node& parent) {
    Node& node = parent.CreateChild("FateLight");
    node.Transform().Stretch();
    StarFateLight& light = node.AddComponent<StarFateLight>();
    // Starts disabled; Play is what enables it.
    light.SetEnabled(false);
    return light;
}

void StarFateLight::Awake() {
    SetRaycastTarget(false);
    ReceiveUpdates(true, false);
}

// For a hero without a fixed enamel, (0.5, 0.25, 0.25) has saturation 0.5 and value 0.5; they
// become 0.69 and 0.85, giving about (0.85, 0.26, 0.26). The given alpha is ignored on this path.
Color StarFateLight::Enamel(std::string_view hero, Color color) {
    if (const std::optional<Color>& enamel = HeroVisualTraits::For(hero).Enamel) return *enamel;
    // Clamped first, because channels outside 0..1 could push saturation and value out of the
    // range FromHsv expects.
    Hsv hsv = ToHsv({Clamp01(color.r), Clamp01(color.g), Clamp01(color.b), 1});
    hsv.s = std::min(1.0f, hsv.s * 1.21f + 0.085f);
    hsv.v = std::max(hsv.v, 0.85f);
    return FromHsv(hsv);
}

float StarFateLight::Now() const { return GetScene().GetEngine().UnscaledTime(); }

void StarFateLight::Play(std::string_view hero, Color enamel, int32_t rank, bool celebration, int32_t contributions) {
    tier_ = rank < 2 ? 1 : std::min(rank, 5);
    tint_ = Enamel(hero, enamel);
    hero_.assign(hero);
    grand_ = celebration;
    // Looked up with the clamped tier, not the raw rank, so the ornaments match the leader seal
    // and the star count.
    cell_ = StarFateSymbols::Cell(hero, tier_);
    start_ = Now();
    life_ = celebration ? CelebrationLife : Life;
    leader_.Set(GetNode(), hero, tier_, "RisingSeal");
    // Cleared so that Include sees a change: the played rank's bit is in the mask below, so its
    // early return cannot be taken here.
    contributions_ = 0;
    // Companions are rebuilt from scratch for the new play.
    for (int32_t k = 0; k < companions_; ++k) pearls_[static_cast<size_t>(k)].Hide();
    companions_ = 0;
    // Must come before Include, which hides the companion seals it sets while the light is
    // disabled.
    SetEnabled(true);
    progress_ = 0.0f;
    // Bit r - 1 stands for rank r. Playing rank 3 with contributions 1 passes 1 | 4 = 5, which
    // yields one companion, for rank 1.
    Include(contributions | (1 << (tier_ - 1)));
    PoseAt(0.0f);
}

// Rebuilds the companions from the merged mask. With tier 3 and contributions 4, Include(17) gives
// 21, so ranks 1 and 5 take slots 0 and 1.
void StarFateLight::Include(int32_t mask) {
    const int32_t next = contributions_ | (mask & 31);
    // A mask that adds nothing leaves the seals as they are.
    if (next == contributions_) return;
    contributions_ = next;
    int32_t k = 0;
    // Slots are filled in rising rank order, so a lower rank joining late shifts the higher ones
    // along; that is why each seal is set again. Five ranks less the played one fit MaxCompanions.
    for (int32_t r = 1; r <= 5 && k < MaxCompanions; ++r) {
        if (r == tier_ || !(next & (1 << (r - 1)))) continue;
        StarFateSeal& seal = pearls_[static_cast<size_t>(k++)];
        seal.Set(GetNode(), hero_, r, "CompanionSeal");
        // A hidden light shows no seals until it plays.
        if (!Enabled()) seal.Hide();
    }
    // Merging only adds bits, but SetContributions can replace the mask with a smaller one, which
    // leaves seals past the new count to hide.
    for (int32_t j = k; j < companions_; ++j) pearls_[static_cast<size_t>(j)].Hide();
    companions_ = k;
    // Places new companions at the current progress at once instead of leaving them unposed until
    // the next update.
    if (Enabled()) PoseAt(progress_);
}

// The hero, tier, cell and tint keep their last values. Progress 1 makes InFlight false and gives
// a drawing opacity of 0.
void StarFateLight::Hide() {
    SetEnabled(false);
    leader_.Hide();
    for (StarFateSeal& seal : pearls_) seal.Hide();
    companions_ = 0;
    contributions_ = 0;
    progress_ = 1.0f;
}

void StarFateLight::Update(float unscaledDeltaTime) {
    UI::AstrolabeGraphic::Update(unscaledDeltaTime);
    // The age comes from the clock and the start time rather than from summed deltas, so uneven
    // frames cannot make the light drift.
    Pose();
}

void StarFateLight::Pose() {
    if (Enabled()) PoseAt((Now() - start_) / life_);
}

void StarFateLight::PoseAt(float t) {
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
    if (!(t > 0.0f)) t = 0.0f;
    if (t >= 1.0f) {
        Hide();
        return;
    }
    progress_ = t;
    // Eases out: half the life already covers 1 - 0.25 = 0.75 of the movement.
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    // Stays at 1 until t is about 0.73, then falls to 0 at the end.
    const float fade = Clamp01(3.7f * (1.0f - t));
    // Swells from 0.55 to 1.04 at t of about 0.42 and is back at 0.55 from about 0.84 on.
    const float pulse = 0.55f + 0.49f * std::sin(Pi * Clamp01(1.19f * t));
    const float opacity = std::min(1.0f, 13.0f * t) * fade;
    // The leader climbs from 0.721 to 0.964 of the box height, or to 1.031 in a celebration, just
    // past the top edge.
    leader_.Move(0.5f, 0.721f + ease * (grand_ ? 0.31f : 0.243f), 0.201f * pulse, opacity);
    const float radius = 0.309f + 0.161f * ease;
    const float size = pulse * (companions_ > 2 ? 0.107f : 0.126f);
    for (int32_t k = 0; k < companions_; ++k) {
        // The angle is measured from straight up, hence sine for x and cosine for y below. The
        // integer k / 2 pairs the seals: at full ease slots 0 and 1 stand at -0.66 and 0.66
        // radians, slots 2 and 3 at -1.17 and 1.17.
        const float a =
            (0.78f + 0.22f * ease) * (0.66f + 0.51f * static_cast<float>(k / 2)) * (k % 2 == 0 ? -1.0f : 1.0f);
        // Staggers the entrances: slot 0 starts to appear at t = 0.038 and slot 3 at 0.101, each
        // taking about 0.07 to reach full strength.
        const float alpha = opacity * Clamp01((t - 0.038f - 0.021f * static_cast<float>(k)) * 14.0f);
        pearls_[static_cast<size_t>(k)].Move(0.5f + radius * std::sin(a), 0.5f + radius * std::cos(a), size, alpha);
    }
    // The seals move by themselves, but the mesh is built from progress_ and must be redrawn.
    SetVerticesDirty();
}

// The drawing.

void StarFateLight::Draw(const Rect& rect) {
    const Vector2 c = rect.center();
    // Half the shorter edge is the unit for every size below, which keeps the ring round in a box
    // that is not square.
    const float side = 0.5f * std::min(rect.width, rect.height);
    const float p = progress_;
    const float open = 1.0f - (1.0f - p) * (1.0f - p);
    // The mesh begins to fade at about p = 0.55, well before the seals do, so the seals outlast
    // it.
    const float opacity = std::min(1.0f, 15.0f * p) * Clamp01(2.2f * (1.0f - p));
    // Drawn first so that it lies under the ring; its result also dims the shared parts, which
    // lets the signature stand out.
    const bool signature = DrawSignature(c, side, p, open, opacity);
    const Color tint = Fade(tint_, opacity * (signature ? 0.41f : 1.0f));
    const Color light = Fade(Light, opacity * (signature ? 0.6f : 0.94f));
    const Color pale = Fade(TowardWhite(tint_, 0.72f), opacity * (signature ? 0.56f : 1.0f));
    // Grows from 0.57 to 1.33 half-sides, or 1.5 in a celebration, so the ring ends outside the
    // box.
    const float radius = side * (0.57f + open * (grand_ ? 0.93f : 0.76f));
    Ring(c, radius, radius * (0.036f - 0.023f * p), tint, 40);
    Ring(c, 0.933f * radius, 0.014f * side, light, 40);
    DrawOrnaments(c, side, radius, p, open, opacity * (signature ? 0.55f : 1.0f), signature);
    // The rank's stars in an arc under the centre.
    for (int32_t i = 0; i < tier_; ++i) {
        // Centred on straight down: one star sits exactly there, while three are at -0.235, 0 and
        // 0.235 radians from it.
        const float a = -0.5f * Pi + 0.235f * (static_cast<float>(i) - 0.5f * static_cast<float>(tier_ - 1));
        const Vector2 at = c + Axis(a) * (side * (0.72f + 0.22f * open));
        Star(at, 0.11f * side, light);
        Star(at, 0.052f * side, pale);
    }
}

// Each ornament runs from an anchor on the ring to a tip beyond it. The branch for the cell draws
// the shape and may move the tip, and the shared star, glow and flare come afterwards, the last
// two using that final tip.
void StarFateLight::DrawOrnaments(Vector2 c, float side, float radius, float p, float open, float opacity,
                                  bool signed_) {
    const Color tint = Fade(tint_, opacity);
    const Color pale = Fade(TowardWhite(tint_, 0.72f), opacity);
    const Color light = Fade(Light, 0.94f * opacity);
    // The tint at zero alpha, so that glows and flares fade out without shifting towards another
    // colour.
    const Color clearTint = Fade(tint_, 0.0f);
    const OrnamentPlan plan = Plan(cell_, tier_);
    const float turn = cell_ % 2 == 0 ? 1.0f : -1.0f;
    const float spin = 1.7f * open * plan.spin * turn;
    // Higher tiers reach further, by 0.43 half-sides at tier 5 against 0.238 at tier 1; the extra
    // length shrinks to 44 percent by the end.
    const float reach = radius + (1.0f - 0.56f * p) * side * (0.19f + 0.048f * static_cast<float>(tier_));
    const bool blade = !Sweeping(cell_) && !Leaf(cell_) && !SplitTip(cell_) && cell_ != 4;
    for (int32_t i = 0; i < plan.count; ++i) {
        const bool even = i % 2 == 0;
        const float angle = spin + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(plan.count);
        const Vector2 dir = Axis(angle), n = Normal(dir);
        const Vector2 anchor = c + dir * radius;
        const Color own = even ? light : pale;
        Vector2 tip = c + dir * reach;
        if (Sweeping(cell_)) {
            float sweep = 1.25f, widthK = 0.085f;
            if (cell_ == 10) sweep = 1.42f;
            if (cell_ == 11) sweep = 1.9f, widthK = 0.192f;
            if (cell_ == 12) sweep = 1.81f;
            const Color from = even || cell_ == 12 ? light : pale;
            // A point on the tail, with d from 0 at the ring to 1 at its end, trailing against the
            // turn. Each f is 0 at d = 0, so the curve starts exactly on the anchor.
            const auto at = [&](float d) {
                float f = 0.0f;
                switch (cell_) {
                case 9: f = -0.24f * d * d; break;
                case 10: f = 0.15f * std::sin(2.0f * Pi * d); break;
                case 11: f = -0.13f * d; break;
                case 12: f = -0.29f * d; break;
                default: f = (even ? 0.17f : -0.17f) * std::sin(Pi * d); break;
                }
                return c + Axis(angle - turn * sweep * d) * (radius + side * f);
            };
            Vector2 last = anchor;
            for (int32_t k = 1; k <= 12; ++k) {
                const float d = static_cast<float>(k) / 12.0f;
                const Vector2 next = at(d);
                const Color col = Platform::Canvas::Lerp(from, tint, d);
                // Width and alpha both fall along the tail; the floor of 0.4 keeps the thin part
                // from collapsing before it has faded.
                Line(last, next, std::max(0.4f, side * (1.0f - d) * widthK), Dim(col, 1.0f - d * d));
                last = next;
            }
            // Moves the tip to the tail's end so that the glow below lands there.
            tip = last;
            if (cell_ == 9 || cell_ == 16) Gem(anchor, 0.138f * side, own);
            if (cell_ == 12) Star(anchor, 0.168f * side, pale);
            if (cell_ == 10) {
                const Vector2 point = anchor + dir * (0.12f * side);
                Tri(anchor + n * (0.045f * side), point, anchor - n * (0.045f * side), tint, light, tint);
                Gem(point, 0.036f * side, pale);
            }
        } else if (Leaf(cell_)) {
            const float bend = cell_ == 1 ? 0.35f : cell_ == 7 ? 0.196f : 0.014f;
            tip = tip + n * (bend * side);
            const Vector2 axis = tip - anchor;
            const float len = axis.Magnitude();
            // An empty box gives a side of 0 and so a zero length; the fallback avoids dividing by
            // it.
            const Vector2 across = len > 0 ? Normal(axis) * (1.0f / len) : n;
            const float half = (cell_ == 15 ? 0.151f : 0.092f) * side;
            const Vector2 wide = anchor + axis * 0.51f;
            // Two triangles share the midrib and swap pale and light, so the halves are shaded
            // differently.
            Tri(anchor, wide + across * half, tip, tint, pale, light);
            Tri(anchor, tip, wide - across * half, tint, light, pale);
            Line(anchor, tip, 0.017f * side, light);
            if (cell_ == 1)
                for (const float f : {0.17f, 0.368f, 0.566f}) {
                    const Vector2 q = anchor + axis * f;
                    const Vector2 out = axis * 0.16f;
                    Line(q, q + out + across * half, 0.017f * side, light);
                    Line(q, q + out - across * half, 0.017f * side, light);
                }
        } else if (SplitTip(cell_)) {
            // The midpoint pushed sideways makes an elbow: a stalk leads to it and a narrow
            // triangle goes on to the tip.
            const Vector2 half = (anchor + tip) * 0.5f + n * (0.096f * side);
            Line(anchor, half, 0.033f * side, own);
            const Vector2 axis = tip - half;
            const float len = axis.Magnitude();
            const Vector2 across = len > 0 ? Normal(axis) * (0.04f * side / len) : n;
            Tri(half + across, tip, half - across, tint, light, pale);
        } else if (cell_ == 4) {
            Line(anchor, tip, 0.037f * side, own);
            const Vector2 axis = tip - anchor;
            for (const float sign : {1.0f, -1.0f}) {
                // A branch at 45 degrees to either side, as long as the whole stem before it is
                // scaled down.
                const Vector2 prong = (dir * 0.7071f + n * (0.7071f * sign)) * axis.Magnitude();
                const Vector2 q1 = anchor + axis * 0.31f, q2 = anchor + axis * 0.68f;
                Line(q1, q1 + prong * 0.34f, 0.034f * side, own);
                Line(q2, q2 + prong * 0.2f, 0.024f * side, own);
            }
            Gem(tip, 0.066f * side, own);
        } else {
            float half = side * (even ? 0.042f : 0.066f);
            if (cell_ == 14 || cell_ == 17) {
                half *= 2.3f;
                if (even) tip = tip + dir * (0.14f * side);
            }
            Vector2 base = anchor;
            if (cell_ == 13) {
                tip = tip + dir * (0.233f * side);
                Line(anchor, tip, 0.026f * side, own);
                // The base moves up to just behind the tip, so the two triangles form only a head
                // on the shaft drawn above.
                base = tip - dir * (0.226f * side);
                half = 0.109f * side;
            }
            Tri(base, base + n * half, tip, tint, pale, light);
            Tri(base, tip, base - n * half, tint, light, pale);
            if (cell_ == 0 || cell_ == 2 || cell_ == 17) Star(tip, side * (even ? 0.065f : 0.099f), light);
            if (cell_ == 8) Line(anchor, anchor - dir * (side * (even ? 0.27f : 0.14f)), 0.022f * side, light);
        }
        Star(c + Axis(angle - turn * 0.27f) * (side * (0.81f + 0.89f * open)), side * (even ? 0.058f : 0.036f), pale);
        // Left out under a signature. Otherwise every second ornament glows, or all of them in a
        // celebration.
        if (!signed_ && (even || grand_)) Glow(tip, 0.22f * side, Fade(tint_, 0.62f * opacity), clearTint);
        if (cell_ == 3 || (grand_ && (blade || SplitTip(cell_) || cell_ == 4))) {
            // The flare rises straight up whatever the ornament's direction, growing from 0.09 to
            // 0.54 half-sides.
            const float w = 0.035f * side;
            Tri(tip - Vector2{w, 0}, tip + Vector2{0, side * (0.09f + 0.45f * open)}, tip + Vector2{w, 0}, own,
                clearTint, even ? pale : light);
        }
    }
}

bool StarFateLight::DrawSignature(Vector2 c, float side, float p, float open, float opacity) {
    const float rho = side * (0.855f + 0.256f * open);
    const Color light = Fade(Light, opacity);
    const FateSignature fate = HeroVisualTraits::For(hero_).Fate;
    if (fate == FateSignature::Taiji) {
        // The pair makes a little less than one full turn, 6.03 of 6.28 radians.
        const float turn = open * 6.03f + static_cast<float>(tier_) * 0.08f;
        for (int32_t k = 0; k < 2; ++k) {
            const Color head = k == 0 ? DarkHead : LightHead;
            const Color other = k == 0 ? LightHead : DarkHead;
            const float a0 = turn + Pi * static_cast<float>(k);
            const Vector2 at = c + Axis(a0) * rho;
            Vector2 last = at;
            for (int32_t j = 1; j <= 21; ++j) {
                const float d = static_cast<float>(j) / 21.0f;
                // The tail wavers and then drifts inward, ending about 0.165 half-sides closer to
                // the centre than its head.
                const float distance = rho + side * (0.082f * std::sin(4.0f * d) - 0.103f * d);
                const Vector2 next = c + Axis(a0 - 2.78f * d) * distance;
                const float width = 0.256f * side * (1.0f - 0.65f * d) * (1.0f - d * d);
                const float fade = opacity * (1.0f - d * d);
                Line(last, next, width, Fade(head, fade));
                const Vector2 step = next - last;
                const float len = step.Magnitude();
                if (len > 0) {
                    // Half the segment's width to one side, so the light line follows the tail's
                    // edge as it narrows.
                    const Vector2 edge = Normal(step) * (0.5f * width / len);
                    Line(last + edge, next + edge, 0.022f * side, Fade(Light, fade));
                }
                last = next;
            }
            // The head comes after its tail and covers the blunt start; the smaller glow in the
            // other head's colour goes on top.
            Glow(at, 0.178f * side, Fade(head, opacity), Fade(head, 0.0f));
            Ring(at, 0.175f * side, 0.025f * side, light, 16);
            Glow(at, 0.067f * side, Fade(other, opacity), Fade(other, 0.0f));
        }
        return true;
    }
    if (fate == FateSignature::MoonSeal) {
        const float turn = 0.39f * open - 0.15f;
        // Each fan is fully open by p of about 0.19, at 0.684 radians for tier 1 and 0.86 for tier
        // 5.
        const float span = std::min(1.0f, 5.2f * p) * (0.64f + 0.044f * static_cast<float>(tier_));
        const float reach = side * (0.414f + 0.353f * open);
        for (int32_t k = 0; k < 2; ++k) {
            const float axis = turn + Pi * static_cast<float>(k);
            const Vector2 hinge = c + Axis(axis) * (0.654f * side);
            std::array<Vector2, 9> edge{};
            for (int32_t i = 0; i < 9; ++i) {
                // Nine rim points centred on the axis: point 4 lies on it, and points 0 and 8 half
                // a span to either side. Pulling in the odd points gives the rim its zigzag.
                const float a = axis + span * (static_cast<float>(i) / 8.0f - 0.5f);
                edge[static_cast<size_t>(i)] = hinge + Axis(a) * (reach * (i % 2 == 1 ? 0.926f : 1.0f));
            }
            for (size_t i = 0; i + 1 < edge.size(); ++i) {
                const Color face = Fade(i % 2 == 0 ? DeepPurple : Lilac, opacity);
                Tri(hinge, edge[i], edge[i + 1], face, face, face);
            }
            for (size_t i = 0; i < edge.size(); ++i) {
                Line(hinge, edge[i], 0.016f * side, light);
                if (i + 1 < edge.size()) Line(edge[i], edge[i + 1], 0.024f * side, light);
            }
            for (size_t i = 0; i < edge.size(); i += 2) Star(edge[i], 0.087f * side, Fade(Lilac, opacity));
            const Vector2 guard = Normal(Axis(axis)) * (0.09f * side);
            Line(hinge - guard, hinge + guard, 0.018f * side, light);
            Star(hinge, 0.156f * side, light);
        }
        return true;
    }
    const bool ruzezire = fate == FateSignature::SwordFlames;
    if (ruzezire || fate == FateSignature::Flames) {
        const int32_t count = ruzezire ? 5 : 7;
        const float half = (ruzezire ? 0.094f : 0.147f) * side;
        for (int32_t i = 0; i < count; ++i) {
            // Dividing by count - 1 puts the first flame at 0.2 and the last at 2.94 radians, a
            // fan over the upper half.
            const float a = 0.2f + 2.74f * static_cast<float>(i) / static_cast<float>(count - 1);
            const Vector2 dir = Axis(a), n = Normal(dir);
            // The flicker depends only on progress and the flame's index, so the same progress
            // redraws the same shape; the offset of 1.9 keeps neighbours out of step.
            const float f = std::sin(8.0f * p + 1.9f * static_cast<float>(i));
            const Vector2 base = c + dir * (rho - 0.19f * side);
            const Vector2 shoulder = base + dir * (side * (0.38f + 0.12f * f));
            Vector2 tip = shoulder + dir * (side * (0.18f + 0.28f * open));
            if (!ruzezire) tip = tip + n * (0.19f * f * side);
            const Color root = Fade(RedOrange, opacity), mid = Fade(tint_, opacity), top = Fade(Light, 0.25f * opacity);
            Tri(base, shoulder + n * half, tip, root, mid, top);
            Tri(base, tip, shoulder - n * half, root, top, mid);
            if (ruzezire) Line(base - n * (0.09f * side), base + n * (0.09f * side), 0.042f * side, root);
        }
        return true;
    }
    const bool ice = fate == FateSignature::IceShards;
    if (ice || fate == FateSignature::Sparks) {
        const int32_t count = ice ? 6 : 3;
        for (int32_t i = 0; i < count; ++i) {
            const float a =
                0.52f + 2.0f * Pi * static_cast<float>(i) / static_cast<float>(count) + open * (ice ? 0.16f : 0.51f);
            const Vector2 dir = Axis(a), n = Normal(dir);
            const Vector2 from = c + dir * (rho - 0.273f * side), to = c + dir * (rho + 0.427f * side);
            const Vector2 middle = (from + to) * 0.5f;
            const Color tint = Fade(tint_, opacity);
            if (ice) {
                const Vector2 w = n * (0.117f * side);
                Tri(from, middle + w, to, tint, tint, light);
                Tri(from, to, middle - w, Fade(Color::White(), opacity), light, Fade(Color::White(), opacity));
                const float twig = 0.16f * side;
                // (0.6, 0.8) has length 1, so both twigs are exactly this long.
                Line(middle, middle + (dir * 0.6f + n * 0.8f) * twig, 0.037f * side, light);
                Line(middle, middle + (dir * 0.6f - n * 0.8f) * twig, 0.037f * side, light);
            } else {
                // The middle swings from side to side as the light opens, with a different phase
                // for each spark.
                const Vector2 kink =
                    middle + n * (0.15f * side * std::sin(11.4f * open + 17.0f * static_cast<float>(i)));
                const Vector2 w = n * (0.05f * side);
                Tri(from - w, kink + w * 1.6f, from + w, tint, light, tint);
                Tri(kink - w * 1.6f, to, kink + w * 0.4f, tint, light, tint);
                Line(from, kink, 0.078f * side, Fade(tint_, 0.7f * opacity));
            }
            Star(to, 0.106f * side, light);
        }
        return true;
    }
    // Nothing was drawn, so Draw keeps the ring and ornaments at full strength.
    return false;
}

} // namespace Pelloran::Visuals
