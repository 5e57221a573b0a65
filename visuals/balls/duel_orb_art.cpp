/*
 * Paints the layers of a duel orb as triangles around the centre of its rect and poses them over
 * time. Configure turns a hero id into a motif key; a signature layer then binds a motes
 * companion, or an ember flow for Ruzezire, and drives it from then on. Draw picks the painting by
 * layer, and DrawMotif by the source of the motif. The Animate methods change transform and
 * renderer alpha without marking the mesh dirty, so motion doesn't ask for a rebuild. Lengths are
 * fractions of half the rect's shorter side.
 */
#include "visuals/balls/duel_orb_art.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/units/hero_ids.h"
#include "core/units/legendary_roster.h"
#include "platform/base/numbers.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/ruzezire_ember_flow.h"

namespace Pelloran::Visuals {

namespace HeroIds = Core::Units::HeroIds;
using Platform::Color;
using Platform::Vector2;

// The compact key that the drawing and animation switches branch on instead of comparing ids. A
// new hero needs a value here and a row in MotifHeroes; one with a Painter source also needs a
// slot in Painters, or its motif draws nothing.
enum class DuelOrbArt::MotifHero : uint8_t {
    None,
    Arc,
    Needle,
    Stone,
    Ironthorn,
    Hexmist,
    Burstwave,
    Tripulse,
    Mint,
    Taiji,
    Moonfan,
    Growth,
    Nightveil,
    Staranchor,
    Eclipse,
    Judicator,
    Mirrorchant,
    Tidecaller,
    Dragonvein,
    Firefly,
    Soulpact,
    Stormcrown,
    Dawnwarden,
    Starfall,
    Hourglass,
    Iriscrown,
    Frostqueen,
    Volt,
    Void,
    Flare,
    Frost,
    Syl,
    Swift,
    Lens,
    Nova,
    Twin,
    Bloom,
    Chaos,
    Forge,
    Prism,
    Shock,
    Tempo,
    Chorus,
    Hunter,
    Pursue,
    Reaper,
    Xuanwu,
    Breaker,
    Gravity,
    Dawnray,
    Snowbell,
    Guardian,
    HunterX,
    Sentinel,
    Ascender,
    Emberseed,
    Equalizer,
    Rankcatalyst,
    Ruzezire
};

namespace {

using H = DuelOrbArt::MotifHero;
using S = DuelOrbArt::MotifSource;

struct MotifEntry {
    std::string_view id;
    H hero;
    S source;
};

// The size is written out, so a row added without raising 58 doesn't compile, while a row removed
// without lowering it leaves a blank entry whose empty id matches an empty hero id. The id Ranger
// maps to the key Syl; the other rows use the same name on both sides. A row's source decides who
// paints the motif: a member function from Painters, one of four figures, DrawCrest, or the ember
// flow.
constexpr std::array<MotifEntry, 58> MotifHeroes{{
    {HeroIds::Arc, H::Arc, S::Painter},
    {HeroIds::Needle, H::Needle, S::Painter},
    {HeroIds::Stone, H::Stone, S::Painter},
    {HeroIds::Ironthorn, H::Ironthorn, S::Painter},
    {HeroIds::Hexmist, H::Hexmist, S::Painter},
    {HeroIds::Burstwave, H::Burstwave, S::Painter},
    {HeroIds::Tripulse, H::Tripulse, S::Painter},
    {HeroIds::Mint, H::Mint, S::Painter},
    {HeroIds::Taiji, H::Taiji, S::Painter},
    {HeroIds::Moonfan, H::Moonfan, S::Painter},
    {HeroIds::Growth, H::Growth, S::Painter},
    {HeroIds::Nightveil, H::Nightveil, S::Painter},
    {HeroIds::Staranchor, H::Staranchor, S::Painter},
    {HeroIds::Eclipse, H::Eclipse, S::Painter},
    {HeroIds::Judicator, H::Judicator, S::Painter},
    {HeroIds::Mirrorchant, H::Mirrorchant, S::Painter},
    {HeroIds::Tidecaller, H::Tidecaller, S::Painter},
    {HeroIds::Dragonvein, H::Dragonvein, S::Painter},
    {HeroIds::Firefly, H::Firefly, S::Painter},
    {HeroIds::Soulpact, H::Soulpact, S::Painter},
    {HeroIds::Stormcrown, H::Stormcrown, S::Painter},
    {HeroIds::Dawnwarden, H::Dawnwarden, S::Painter},
    {HeroIds::Starfall, H::Starfall, S::Painter},
    {HeroIds::Hourglass, H::Hourglass, S::Painter},
    {HeroIds::Iriscrown, H::Iriscrown, S::Painter},
    {HeroIds::Frostqueen, H::Frostqueen, S::Painter},
    {HeroIds::Volt, H::Volt, S::Figure},
    {HeroIds::Void, H::Void, S::Figure},
    {HeroIds::Flare, H::Flare, S::Figure},
    {HeroIds::Frost, H::Frost, S::Figure},
    {HeroIds::Ranger, H::Syl, S::Crest},
    {HeroIds::Swift, H::Swift, S::Crest},
    {HeroIds::Lens, H::Lens, S::Crest},
    {HeroIds::Nova, H::Nova, S::Crest},
    {HeroIds::Twin, H::Twin, S::Crest},
    {HeroIds::Bloom, H::Bloom, S::Crest},
    {HeroIds::Chaos, H::Chaos, S::Crest},
    {HeroIds::Forge, H::Forge, S::Crest},
    {HeroIds::Prism, H::Prism, S::Crest},
    {HeroIds::Shock, H::Shock, S::Crest},
    {HeroIds::Tempo, H::Tempo, S::Crest},
    {HeroIds::Chorus, H::Chorus, S::Crest},
    {HeroIds::Hunter, H::Hunter, S::Crest},
    {HeroIds::Pursue, H::Pursue, S::Crest},
    {HeroIds::Reaper, H::Reaper, S::Crest},
    {HeroIds::Xuanwu, H::Xuanwu, S::Crest},
    {HeroIds::Breaker, H::Breaker, S::Crest},
    {HeroIds::Gravity, H::Gravity, S::Crest},
    {HeroIds::Dawnray, H::Dawnray, S::Crest},
    {HeroIds::Snowbell, H::Snowbell, S::Crest},
    {HeroIds::Guardian, H::Guardian, S::Crest},
    {HeroIds::HunterX, H::HunterX, S::Crest},
    {HeroIds::Sentinel, H::Sentinel, S::Crest},
    {HeroIds::Ascender, H::Ascender, S::Crest},
    {HeroIds::Emberseed, H::Emberseed, S::Crest},
    {HeroIds::Equalizer, H::Equalizer, S::Crest},
    {HeroIds::Rankcatalyst, H::Rankcatalyst, S::Crest},
    {HeroIds::Ruzezire, H::Ruzezire, S::EmberFlow},
}};

// A linear scan over a constant table. The returned pointer stays valid for the whole program, and
// null means the id has no motif.
const MotifEntry* FindMotif(std::string_view id) {
    for (const MotifEntry& entry : MotifHeroes)
        if (entry.id == id) return &entry;
    return nullptr;
}

using Platform::Numbers::Pi;
constexpr float Radians = Pi / 180.0f;
constexpr Color White = Color::White();

using Platform::Numbers::Clamp01;
// Floor makes negative input wrap upwards, so -0.25 gives 0.75. The clamp holds the result within
// 0 to 1 where float rounding might step outside.
float Frac01(float x) { return Clamp01(x - std::floor(x)); }
// 3x^2 - 2x^3, kept as written: it rounds apart from Numbers::SmoothStep's t * t * (3 - 2t).
float SmoothExpanded(float x) { return 3.0f * x * x - 2.0f * x * x * x; }
Vector2 Dir(float degrees) { return UI::AstrolabeGraphic::Axis(degrees * Radians); }
// Blends alpha along with the colour channels and doesn't clamp k; callers whose factor could pass
// 1 clamp it themselves.
Color Mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
Color Lift(Color a, float k) { return Mix(a, White, k); }

// The switch has no default, which lets a compiler warn when a layer is added without a name. The
// return after it covers a value outside the enum.
const char* LayerName(DuelOrbArt::Layer layer) {
    switch (layer) {
    case DuelOrbArt::Layer::Contact: return "DuelContact";
    case DuelOrbArt::Layer::Glass: return "DuelGlass";
    case DuelOrbArt::Layer::Signature: return "DuelSignature";
    case DuelOrbArt::Layer::Orbit: return "DuelOrbit";
    case DuelOrbArt::Layer::Glint: return "DuelGlint";
    case DuelOrbArt::Layer::Fusion: return "DuelFusion";
    case DuelOrbArt::Layer::Motes: return "DuelMotes";
    }
    return "Duel";
}

} // namespace

// clang-format off
const std::array<DuelOrbArt::PainterSlot, 26> DuelOrbArt::Painters{{
    {HeroIds::Arc, &DuelOrbArt::DrawArcRelay},
    {HeroIds::Needle, &DuelOrbArt::DrawStarNeedle},
    {HeroIds::Stone, &DuelOrbArt::DrawStoneClamps},
    {HeroIds::Ironthorn, &DuelOrbArt::DrawIronThorn},
    {HeroIds::Hexmist, &DuelOrbArt::DrawHexMist},
    {HeroIds::Burstwave, &DuelOrbArt::DrawBurstWave},
    {HeroIds::Tripulse, &DuelOrbArt::DrawThreePhases},
    {HeroIds::Mint, &DuelOrbArt::DrawGoldenSeed},
    {HeroIds::Taiji, &DuelOrbArt::DrawTwinFish},
    {HeroIds::Moonfan, &DuelOrbArt::DrawMoonFan},
    {HeroIds::Growth, &DuelOrbArt::DrawSprouts},
    {HeroIds::Nightveil, &DuelOrbArt::DrawNightveil},
    {HeroIds::Staranchor, &DuelOrbArt::DrawStarAnchor},
    {HeroIds::Eclipse, &DuelOrbArt::DrawEclipse},
    {HeroIds::Judicator, &DuelOrbArt::DrawVerdict},
    {HeroIds::Mirrorchant, &DuelOrbArt::DrawMirrorSong},
    {HeroIds::Tidecaller, &DuelOrbArt::DrawTidalCrests},
    {HeroIds::Dragonvein, &DuelOrbArt::DrawDragonVein},
    {HeroIds::Firefly, &DuelOrbArt::DrawLanternGuides},
    {HeroIds::Soulpact, &DuelOrbArt::DrawPactWisps},
    {HeroIds::Stormcrown, &DuelOrbArt::DrawStormCrown},
    {HeroIds::Dawnwarden, &DuelOrbArt::DrawDawn},
    {HeroIds::Starfall, &DuelOrbArt::DrawMeteorShower},
    {HeroIds::Hourglass, &DuelOrbArt::DrawTimeSand},
    {HeroIds::Iriscrown, &DuelOrbArt::DrawPrism},
    {HeroIds::Frostqueen, &DuelOrbArt::DrawIceCrown},
}};
// clang-format on

DuelOrbArt& DuelOrbArt::Create(Platform::Canvas::Node& parent, Layer layer) {
    Platform::Canvas::Node& node = UI::UiFactory::Rect(LayerName(layer), parent, {0, 0}, {1, 1});
    DuelOrbArt& art = node.AddComponent<DuelOrbArt>();
    // Must be set before Configure is called, since Configure binds a motif only on a signature
    // layer and Draw branches on the same field.
    art.layer = layer;
    art.SetRaycastTarget(false);
    art.SetCullTransparentMesh(true);
    return art;
}

bool DuelOrbArt::SupportsMotif(std::string_view id) { return FindMotif(id) != nullptr; }

DuelOrbArt::MotifSource DuelOrbArt::MotifSourceOf(std::string_view id) {
    const MotifEntry* entry = FindMotif(id);
    return entry ? entry->source : MotifSource::None;
}

// Returns a pointer to a member function, which needs an object to be called on: see
// (this->*painter) in DrawMotif. Null means the hero has no painter.
DuelOrbArt::Painter DuelOrbArt::PainterFor(std::string_view id) {
    for (const PainterSlot& slot : Painters)
        if (slot.hero == id) return slot.painter;
    return nullptr;
}

// Puts one layer in its place for the current frame. A null art is accepted, so callers can pass a
// companion that was never created. The offsets are fractions of the layer's own size, which keeps
// motion in proportion on small and large orbs: x = 0.05 on a layer 200 wide shifts it by 10.
// Opacity is clamped because the animations add a shot's gain on top of a base and can pass 1.
void DuelOrbArt::Pose(DuelOrbArt* art, float scale, float angle, float opacity, float y, float x) {
    if (!art) return;
    Platform::Canvas::RectTransform& rect = art->Transform();
    rect.SetLocalScale({scale, scale, 1.0f});
    rect.SetRotation(angle);
    const Platform::Rect own = rect.GetRect();
    rect.SetAnchoredPosition({own.width * x, own.height * y});
    art->SetRendererAlpha(Clamp01(opacity));
}

// Stores the look before binding, because BindMotif hands hero, tint, rank and framed on to the
// companion. The lookup reads the member and not the parameter, whose text has been moved away by
// then.
void DuelOrbArt::Configure(std::string id, Color hue, int32_t stars, bool frame) {
    hero = std::move(id);
    tint = hue;
    rank = stars;
    framed = frame;
    const MotifEntry* entry = FindMotif(hero);
    key = entry ? entry->hero : MotifHero::None;
    if (layer == Layer::Signature) BindMotif();
    SetVerticesDirty();
}

// Brings the signature layer and its helpers in line with the current key, and has to cope with
// any earlier hero. The anchored position is reset first because the last Pose may have left the
// layer shifted. The companion is shown for motif heroes other than Ruzezire and switched off
// otherwise, but it isn't destroyed, so a later hero can use it again.
void DuelOrbArt::BindMotif() {
    hasMotif = key != MotifHero::None;
    Transform().SetAnchoredPosition({0, 0});
    if (DuelOrbArt* companion = motes.Get()) companion->GetNode().SetActive(hasMotif && key != MotifHero::Ruzezire);
    if (key == MotifHero::Ruzezire) {
        // The ember flow is bound to the parent node rather than to this layer, so without a
        // parent there is no flow. This layer's own alpha goes to 0, as the flow does the showing
        // for this hero.
        Platform::Canvas::Node* portrait = GetNode().Parent();
        sword = portrait ? RuzezireEmberFlow::Bind(*portrait) : nullptr;
        SetRendererAlpha(0.0f);
        return;
    }
    sword = nullptr;
    if (!hasMotif) return;
    Platform::Canvas::Node* parent = GetNode().Parent();
    // Made on first need, as a sibling under the same parent, and kept for later heroes. It is
    // created as a Motes layer, so its own Configure doesn't come back into BindMotif and the
    // recursion ends after one step.
    if (!motes && parent) motes = &Create(*parent, Layer::Motes);
    if (DuelOrbArt* companion = motes.Get()) companion->Configure(hero, tint, rank, framed);
    // Both layers start invisible; the next AnimateMotif call gives them their pose and opacity.
    // Without this a rebound orb would show the new motif in the old hero's pose for a moment.
    HideMotif();
}

// Changes alpha alone: the nodes stay active and keep their meshes, so the next Pose brings them
// back without any redrawing.
void DuelOrbArt::HideMotif() {
    SetRendererAlpha(0.0f);
    if (DuelOrbArt* companion = motes.Get()) companion->SetRendererAlpha(0.0f);
}

// Prefers the roster's colour for a hero listed there. A hero that isn't listed, or whose text
// doesn't parse as a colour, gets the configured tint.
Color DuelOrbArt::SkillHue() const {
    const Core::Units::LegendaryRoster::Entry* entry = Core::Units::LegendaryRoster::Find(hero);
    Color parsed;
    if (entry && Platform::TryParseHtmlColor(entry->Hex, parsed)) return parsed;
    return tint;
}

// ---- Drawing ----

void DuelOrbArt::Draw(const Platform::Rect& rect) {
    // p is the centre and s half the shorter side, so a rect of 120 by 100 at the origin gives p =
    // (60, 50) and s = 50. The painting stays round in a rect that isn't square.
    const Vector2 p{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    const float s = std::min(rect.width, rect.height) / 2.0f;
    const Color black = Color::Black();
    switch (layer) {
    case Layer::Contact:
        // The wide glow goes down first and a narrower one lands on top, so the shade is deepest
        // near the centre and still fades out at the rim.
        Glow(p, 0.99f * s, Fade(black, 0.93f), Fade(black, 0.0f));
        Glow(p, 0.7f * s, Fade(black, 0.68f), Fade(black, 0.0f));
        break;
    case Layer::Glass: Glass(p, s); break;
    case Layer::Signature:
        // The signature layer asks for the main part of the motif and the motes layer for the
        // detail part. The two are separate meshes so that AnimateMotif can turn them against each
        // other.
        if (hasMotif)
            DrawMotif(p, s, false);
        else
            Signature(p, s);
        break;
    case Layer::Orbit: Orbit(p, s); break;
    case Layer::Glint:
        Glow(p, 0.23f * s, Fade(White, 0.79f), Fade(White, 0.0f));
        Star(p, 0.178f * s, White);
        break;
    case Layer::Fusion: Fusion(p, s); break;
    case Layer::Motes: DrawMotif(p, s, true); break;
    }
}

void DuelOrbArt::Glass(Vector2 p, float s) {
    // A framed orb is drawn smaller to leave room for the frame ring. An unframed one is larger
    // and gets two rim rings of its own just below.
    const float R = s * (framed ? 0.785f : 0.91f);
    const Color dark{0.025f, 0.018f, 0.06f, 1.0f};
    if (!framed) {
        Ring(p, R, 0.048f * s, Fade(dark, 0.58f), 48);
        Ring(p, 0.97f * R, 0.021f * s, Fade(Lift(tint, 0.42f), 0.72f), 48);
    }
    // A dark arc on one side and pale arcs on the other build the curved look. The colours run
    // from the inner edge to the outer one, and several start at zero alpha so the inner edge
    // doesn't show as a line.
    Arc(p, 0.52f * R, 0.965f * R, 151, 374, Fade(dark, 0.0f), Fade(dark, framed ? 0.46f : 0.72f), 24);
    Arc(p, 0.27f * R, 0.83f * R, 37, 168, Fade(White, 0.0f), Fade(White, 0.13f), 18);
    Arc(p, 0.7f * R, 0.92f * R, 46, 169, Fade(White, 0.0f), Fade(White, 0.32f), 16);
    Arc(p, 0.762f * R, 0.879f * R, 106, 149, Fade(White, 0.34f), Fade(White, 0.84f), 12);
    Arc(p, 0.86f * R, 0.94f * R, 267, 345, Fade(tint, 0.0f), Fade(White, 0.54f), 10);
    if (rank > 1) {
        const Color g = Mix(tint, Light, rank >= 7 ? 0.81f : 0.52f);
        const float h = rank < 4 ? 11.0f : 17.0f;
        // Rank marks around the rim: none at rank 1, then one per rank up to four. Rank 3 puts
        // them at 270, 390 and 510 degrees, the last two being 30 and 150. From rank 4 on the
        // number stays the same, and the marks are longer instead, 17 degrees to either side
        // rather than 11.
        const int32_t n = std::min(rank, 4);
        for (int32_t i = 0; i < n; ++i) {
            const float a = 270.0f + 360.0f * static_cast<float>(i) / static_cast<float>(n);
            Arc(p, 0.927f * R, 0.987f * R, a - h, a + h, Fade(Bronze, 0.88f), Fade(g, 0.98f), 7);
            Arc(p, 0.954f * R, 0.971f * R, a - 0.76f * h, a + 0.76f * h, Fade(Light, 0.92f), White, 5);
        }
    }
    Glow(p + Vector2{-0.695f, 0.306f} * R, 0.086f * R, White, Fade(White, 0.0f));
}

void DuelOrbArt::Orbit(Vector2 p, float s) {
    auto polar = [&](float a, float r) { return p + Dir(a) * (r * s); };
    Color base;
    int32_t n = 2;
    float offset = 0;
    // Rank picks the number of arcs and where they start. Rank 7 and up has four from 45 degrees
    // over a gold ring with ticks 15 degrees apart, rank 6 has three at 27, 147 and 267, and lower
    // ranks have two at 0 and 180.
    if (rank >= 7) {
        Ring(p, 0.978f * s, 0.067f * s, Fade(Bronze, 0.96f), 48);
        Ring(p, 0.978f * s, 0.041f * s, Gold, 48);
        Ring(p, 0.992f * s, 0.014f * s, Light, 48);
        for (int32_t i = 0; i < 24; ++i) {
            const float a = 15.0f * static_cast<float>(i);
            Line(polar(a, 0.939f), polar(a, 0.982f), 0.019f * s, Light);
        }
        base = Gold;
        n = 4;
        offset = 45;
    } else if (rank == 6) {
        base = Color::FromBytes(222, 177, 255);
        n = 3;
        offset = 27;
    } else {
        base = Color::FromBytes(86, 237, 229);
    }
    // The hero's tint is mixed in more weakly at the top rank, so the gold stays recognisable.
    const Color k = Mix(base, tint, rank >= 7 ? 0.17f : 0.33f);
    for (int32_t i = 0; i < n; ++i) {
        const float a = offset + 360.0f * static_cast<float>(i) / static_cast<float>(n);
        Arc(p, 0.9f * s, 0.966f * s, a - 33, a + 33, Fade(k, 0.0f), k, 10);
        if (rank >= 7) {
            Gem(polar(a, 0.978f), 0.093f * s, Light);
            Star(polar(a, 0.978f), 0.079f * s, White);
        } else {
            Arc(p, 0.933f * s, 0.998f * s, a - 24, a + 24, Fade(Bronze, 0.83f), k, 9);
            Arc(p, 0.942f * s, 0.978f * s, a - 22, a + 22, k, Light, 9);
            Star(polar(a, 0.954f), 0.096f * s, White);
        }
    }
}

void DuelOrbArt::Fusion(Vector2 p, float s) {
    const Color q = rank >= 7 ? Light : Mix(tint, Light, 0.64f);
    Ring(p, 0.92f * s, 0.069f * s, Fade(Bronze, 0.8f), 36);
    Ring(p, 0.92f * s, 0.041f * s, Light, 36);
    if (rank >= 6) Ring(p, 0.812f * s, 0.026f * s, Gold, 36);
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f * static_cast<float>(i);
        const Vector2 d = Dir(a);
        // cw is d turned a quarter, which gives the spike its width. The tip lies at 1.1 s, past
        // the shorter half side, so the spikes reach beyond the orb's own circle.
        const Vector2 base = p + d * (0.88f * s), tip = p + d * (1.1f * s), cw{d.y, -d.x};
        // The two halves of a spike share the line from base to tip and differ in shade, one
        // lighter and one darker, which makes it look folded along that line.
        Tri(base + cw * (0.146f * s), tip, base, Gold, Light, White);
        Tri(base - cw * (0.146f * s), tip, base, Bronze, Gold, Light);
        Star(p + d * (0.831f * s), 0.155f * s, q);
        // Runs from this spike to the next one 45 degrees on, so the eight arcs close the circle.
        Arc(p, 0.65f * s, 0.907f * s, a, a + 45, Fade(tint, 0.0f), q, 5);
    }
}

void DuelOrbArt::Signature(Vector2 p, float s) {
    // Two equal arcs half a turn apart, 165 degrees long with gaps of 15 between them. The tint
    // gathers at the outer edge, as the inner one has no alpha.
    Arc(p, 0.57f * s, 0.98f * s, -35, 130, Fade(tint, 0.0f), Fade(tint, 0.88f), 19);
    Arc(p, 0.57f * s, 0.98f * s, 145, 310, Fade(tint, 0.0f), Fade(tint, 0.88f), 19);
    const Color L = Lift(tint, 0.52f);
    if (key == MotifHero::Bloom) {
        for (int32_t i = 0; i < 8; ++i) {
            const Vector2 d = Dir(45.0f * static_cast<float>(i));
            Tri(p + d * (0.9f * s), p + d * (0.68f * s) + Vector2{d.y, -d.x} * (0.14f * s),
                p + d * (1.1f * s) + Vector2{-d.y, d.x} * (0.14f * s), Fade(tint, 0.0f), tint, L);
        }
        return;
    }
    for (int32_t i = 0; i < 5; ++i) Star(p + Dir(72.0f * static_cast<float>(i)) * (0.94f * s), 0.139f * s, L);
}

// ---- Shared drawing operations ----

void DuelOrbArt::Arc(Vector2 p, float inner, float outer, float from, float to, Color a, Color b, int32_t steps) {
    // A count below 1 draws nothing and keeps the division by steps below away from zero. The
    // angles are in degrees and to may be smaller than from; the arc is then swept backwards, as
    // some crests do.
    if (steps < 1) return;
    // Taken before the first vertex and triangle go in, because CoverArc is given this mark
    // together with the finished arc's measures.
    const uint32_t mark = IndexMark();
    uint32_t lastInner = Vertex(p + Dir(from) * inner, Fade(a, 0.0f));
    uint32_t lastOuter = Vertex(p + Dir(from) * outer, Fade(b, 0.0f));
    for (int32_t k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        const Vector2 d = Dir(from + (to - from) * Clamp01(t));
        // Softens both ends: alpha climbs over the first quarter, holds, and drops over the last.
        // With 8 steps the factors are 0.5 at k = 1, 1 from k = 2 to 6, 0.5 at k = 7 and 0 at k =
        // 8. The two vertices before the loop carry alpha 0 for the same reason.
        const float f = std::min(1.0f, 4.0f * std::min(t, 1.0f - t));
        const uint32_t i = Vertex(p + d * inner, Fade(a, a.a * f));
        const uint32_t o = Vertex(p + d * outer, Fade(b, b.a * f));
        Triangle(lastInner, lastOuter, i);
        Triangle(i, lastOuter, o);
        lastInner = i;
        lastOuter = o;
    }
    CoverArc(mark, p, inner, outer, from, to, a, b, steps);
}

// Draws a comet-like trail that starts at angle start and radius r0 and ends at start + sweep and
// r1, so a negative sweep runs the other way. The end is the bright head; callers put a star or
// gem where a ribbon ends. The alpha of the passed colour is ignored, since the trail sets its
// own.
void DuelOrbArt::Ribbon(Vector2 p, float s, float start, float sweep, float r0, float r1, float breadth, Color c) {
    constexpr int32_t Steps = 14;
    const Vector2 first = p + Dir(start) * (s * r0);
    uint32_t lastInner = Vertex(first, Fade(c, 0.0f));
    uint32_t lastMain = Vertex(first, Fade(c, 0.0f));
    for (int32_t k = 1; k <= Steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(Steps);
        const float R = r0 + (r1 - r0) * t;
        // The inner edge is pulled in by a sine that is zero at both ends, so the trail is pointed
        // there and widest a little past the middle. Half way along, the inset is 0.775 of
        // breadth.
        const float innerR = R - (0.55f + 0.45f * t) * breadth * std::sin(Pi * t);
        const Vector2 d = Dir(start + sweep * t);
        // The inner vertices are transparent and the main ones grow stronger and whiter towards
        // the head, so the trail has one crisp edge and one soft edge.
        const uint32_t i = Vertex(p + d * (s * innerR), Fade(c, 0.0f));
        const uint32_t m =
            Vertex(p + d * (s * R), Fade(Lift(c, Clamp01(0.92f * t * t)), t < 0.9f ? 0.22f + 0.78f * t : 1.0f));
        Triangle(lastInner, lastMain, i);
        Triangle(i, lastMain, m);
        lastInner = i;
        lastMain = m;
    }
}

// A four-point gem split along its axis into two facets of different brightness. h and w are
// multiplied by the axis as given, so an axis that isn't about one unit long changes the size of
// the gem as well as its direction.
void DuelOrbArt::Crystal(Vector2 p, Vector2 axis, float h, float w, Color hue) {
    const Vector2 back = p - axis * h, front = p + axis * h;
    const Vector2 right = p + Vector2{axis.y, -axis.x} * w, left = p + Vector2{-axis.y, axis.x} * w;
    Tri(back, right, front, Fade(hue, 0.15f), hue, White);
    Tri(back, left, front, hue, White, White);
}

void DuelOrbArt::Flame(Vector2 origin, float height, float bend) {
    constexpr int32_t Steps = 9;
    // The edge colour has zero alpha but keeps a fire hue, so the blend from core to edge stays
    // orange instead of turning dark.
    const Color e{1.0f, 0.3412f, 0.0549f, 0.0f};
    uint32_t left = Vertex(origin, e), centre = Vertex(origin, e), right = Vertex(origin, e);
    for (int32_t k = 1; k <= Steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(Steps);
        // The centre line rises straight and sways sideways by a sine less a steady lean. bend
        // scales that sideways part alone, so a value of 0 would give an upright flame.
        const Vector2 c = origin + Vector2{(0.135f * std::sin(7.2f * t) - 0.17f * t) * bend * height, t * height};
        // Half the flame's width: zero at the root and at the tip, so both ends close, and fuller
        // in the lower half because of the falling factor.
        const float w = (1.0f - 0.62f * t) * 0.395f * height * std::sin(Pi * t);
        // Zero at 0.52 of the height, where the core is yellowest, and larger towards both ends,
        // where the core nears the edge colour.
        const float u = Clamp01(1.85f * std::abs(t - 0.52f));
        const Color core{1.0f, 0.8824f - 0.5412f * u, 0.3216f - 0.2667f * u, Clamp01(4.0f * t)};
        const uint32_t l = Vertex(c - Vector2{w, 0}, e), m = Vertex(c, core), r = Vertex(c + Vector2{w, 0}, e);
        Triangle(left, centre, l);
        Triangle(l, centre, m);
        Triangle(centre, right, m);
        Triangle(m, right, r);
        left = l;
        centre = m;
        right = r;
    }
}

void DuelOrbArt::Bolt(Vector2 p, float s, float angle, Color electric) {
    auto at = [&](float a, float r) { return p + Dir(angle + a) * (r * s); };
    // Eight joints of a jagged path, given as an angle relative to the bolt and a radius. Points 0
    // to 6 form the main stroke, and point 7 is the end of a short fork off point 4.
    const std::array<Vector2, 8> P{at(0, 0.82f), at(16, 0.98f), at(15, 0.86f), at(39, 0.93f),
                                   at(34, 0.8f), at(55, 0.88f), at(69, 0.78f), at(43, 0.71f)};
    struct Segment {
        int a, b;
        float weight;
    };
    static constexpr std::array<Segment, 7> segments{
        {{0, 1, 0.56f}, {1, 2, 1.0f}, {2, 3, 1.0f}, {3, 4, 1.0f}, {4, 5, 0.82f}, {5, 6, 0.52f}, {4, 7, 0.46f}}};
    // A wide faint stroke, a coloured one and a thin white one lie on top of each other, in that
    // order, so the bolt looks hot in the middle. The weight thins the strokes towards the ends
    // and the fork.
    for (const Segment& g : segments) {
        const Vector2 a = P[static_cast<size_t>(g.a)], b = P[static_cast<size_t>(g.b)];
        Line(a, b, 0.083f * s * g.weight, Fade(electric, 0.36f));
        Line(a, b, 0.042f * s * g.weight, electric);
        Line(a, b, 0.018f * s * g.weight, White);
    }
    Star(P[3], 0.085f * s, White);
}

// ---- Motifs ----

void DuelOrbArt::DrawMotif(Vector2 p, float s, bool detail) {
    // Chooses the drawing code by the source in the table. An id without a motif, and the ember
    // flow hero, fall to DrawCrest, whose switch has no case for their keys and so draws nothing.
    switch (MotifSourceOf(hero)) {
    case MotifSource::Painter:
        // The lookup is tested before the call, because calling through a null member pointer is
        // undefined behaviour.
        if (const Painter painter = PainterFor(hero)) (this->*painter)(p, s, detail);
        return;
    case MotifSource::Figure:
        if (key == MotifHero::Volt) DrawVolt(p, s, detail);
        if (key == MotifHero::Void) DrawVoid(p, s, detail);
        if (key == MotifHero::Flare) DrawFlare(p, s, detail);
        if (key == MotifHero::Frost) DrawFrost(p, s, detail);
        return;
    default: DrawCrest(p, s, detail); return;
    }
}

void DuelOrbArt::DrawVolt(Vector2 p, float s, bool detail) {
    // The detail copy has its own pale blue and sits 104 degrees further round, so the two layers
    // don't hide each other at rest. Each layer has two bolts half a turn apart.
    const Color e = detail ? Color{0.5255f, 0.8f, 1.0f, 1.0f} : tint;
    const float a = detail ? 104.0f : 0.0f;
    Bolt(p, s, a, e);
    Bolt(p, s, a + 180.0f, e);
}

void DuelOrbArt::DrawVoid(Vector2 p, float s, bool detail) {
    for (const float a : {0.0f, 120.0f, 240.0f}) {
        if (detail) {
            Ribbon(p, s, a, -46, 0.99f, 0.82f, 0.065f, tint);
            // Placed where the ribbon ends: its start angle a less the sweep of 46, at its end
            // radius of 0.82.
            Star(p + Dir(a - 46) * (0.82f * s), 0.09f * s, White);
        } else {
            Ribbon(p, s, a, -118, 0.99f, 0.61f, 0.215f, {0.7569f, 0.4941f, 1.0f, 1.0f});
            Ribbon(p, s, a - 38, -70, 1.01f, 0.9f, 0.075f, Lift(tint, 0.36f));
        }
    }
}

void DuelOrbArt::DrawFlare(Vector2 p, float s, bool detail) {
    for (int32_t i = 0; i < 5; ++i) {
        // Five spots from 21 to 157 degrees in steps of 34, an arc centred close to 90.
        const float a = 21.0f + 34.0f * static_cast<float>(i);
        const bool even = i % 2 == 0;
        if (detail) {
            const Vector2 q = p + Dir(a) * ((even ? 0.88f : 0.69f) * s);
            Crystal(q, {0.32f, 0.95f}, (even ? 0.075f : 0.048f) * s, 0.03f * s, Light);
            Star(q + Vector2{0.08f * s, 0.077f * s}, 0.045f * s, Light);
        } else {
            // The remainder mixes up the heights without random numbers, so the flames look the
            // same on each redraw: i from 0 to 4 gives 0, 2, 1, 0, 2 and so 0.36, 0.49, 0.425,
            // 0.36 and 0.49 of s.
            const float height = (0.36f + 0.065f * static_cast<float>((5 * i) % 3)) * s;
            Flame(p + Dir(a) * (0.68f * s), height, even ? 1.0f : 0.72f);
        }
    }
    if (!detail) Ribbon(p, s, 192, 132, 0.81f, 0.94f, 0.16f, tint);
}

void DuelOrbArt::DrawFrost(Vector2 p, float s, bool detail) {
    for (int32_t i = 0; i < 6; ++i) {
        const float b = 60.0f * static_cast<float>(i);
        // d points outwards and n is d turned a quarter. The side crystals below use both to
        // branch off evenly to the left and right; their axis of 0.8 d and 0.6 n has length 1, so
        // Crystal doesn't resize them.
        const Vector2 d = Dir(b), n{-d.y, d.x};
        if (detail) {
            Star(p + d * (0.84f * s), (i % 2 == 0 ? 0.116f : 0.068f) * s, White);
            continue;
        }
        Crystal(p + d * (0.915f * s), d, 0.17f * s, 0.069f * s, tint);
        for (const float e : {-1.0f, 1.0f})
            Crystal(p + (d * 0.862f + n * (0.092f * e)) * s, d * 0.8f + n * (0.6f * e), 0.098f * s, 0.035f * s, tint);
        Arc(p, 0.73f * s, 0.92f * s, b - 23, b + 23, Fade(tint, 0.0f), tint, 7);
    }
}

void DuelOrbArt::DrawCrest(Vector2 p, float s, bool detail) {
    const Color light = Lift(tint, 0.66f);
    // The detail pass uses the lighter colour for the shared strokes, so the motes stand out
    // against the crest beneath.
    const Color c = detail ? light : tint;
    auto At = [&](float a, float r) { return p + Dir(a) * (r * s); };
    auto Tick = [&](float a) { Star(At(a, 0.86f), 0.087f * s, light); };
    auto Ray = [&](float a, float h, float w) { Crystal(At(a, 0.86f), Dir(a), h * s, w * s, c); };
    // w is the thickness measured inwards from a fixed outer radius of 0.91, so edges of different
    // weight still line up on the outside.
    auto Edge = [&](float a, float b, float w) { Arc(p, (0.91f - w) * s, 0.91f * s, a, b, Fade(c, 0.18f), light, 8); };
    // A chevron that points outwards: both strokes end at angle a and radius r, and start 10
    // degrees to either side and 0.1 further in.
    auto V = [&](float a, float r) {
        Line(At(a - 10, r - 0.1f), At(a, r), 0.045f * s, c);
        Line(At(a + 10, r - 0.1f), At(a, r), 0.045f * s, light);
    };
    auto Streak = [&](float a, float sweep) { Ribbon(p, s, a, sweep, 0.97f, 0.78f, 0.105f, c); };
    auto F = [](int32_t i) { return static_cast<float>(i); };

    switch (key) {
    case H::Syl:
        // Two groups of three mirrored about 90 degrees: 42 and 138, 19 and 161, -4 and 184 each
        // add up to 180.
        for (const float d : {42.0f, 19.0f, -4.0f, 138.0f, 161.0f, 184.0f}) {
            if (detail) {
                Tick(d);
            } else {
                Edge(d - 9, d + 9, 0.044f);
                Ray(d, 0.15f, 0.064f);
            }
        }
        break;
    case H::Swift:
        if (detail) {
            for (const float d : {42.0f, 19.0f, -4.0f, 138.0f, 161.0f, 184.0f}) Ray(d, 0.09f, 0.033f);
        } else {
            // The first three streaks sweep forwards and the other three backwards, so the two
            // wings mirror each other.
            for (const float d : {42.0f, 19.0f, -4.0f}) Streak(d - 17, 31);
            for (const float d : {138.0f, 161.0f, 184.0f}) Streak(d + 17, -31);
        }
        break;
    case H::Lens:
        for (int32_t i = 0; i < 6; ++i) {
            const float a = 60.0f * F(i);
            if (detail) {
                Tick(a + 30);
            } else {
                Edge(a, a + 48, 0.044f);
                Ray(a, 0.117f, 0.047f);
            }
        }
        break;
    case H::Nova:
        for (int32_t i = 0; i < 8; ++i) {
            const float a = 45.0f * F(i);
            if (detail)
                Tick(a + 22);
            else
                Ray(a, i % 2 == 0 ? 0.183f : 0.097f, 0.061f);
        }
        break;
    case H::Twin:
        for (const float a : {45.0f, 225.0f}) {
            if (detail) {
                Star(At(a, 0.86f), 0.16f * s, light);
            } else {
                // The two streaks come from opposite sides and both finish at angle a, which is
                // where the detail pass puts its large star.
                Streak(a - 90, 90);
                Streak(a + 71, -71);
            }
        }
        break;
    case H::Bloom:
        for (const float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            if (detail) {
                Tick(a + 45);
            } else {
                Crystal(At(a - 6, 0.86f), Dir(a + 33), 0.17f * s, 0.083f * s, tint);
                Crystal(At(a + 6, 0.86f), Dir(a - 33), 0.17f * s, 0.083f * s, Mix(tint, Light, 0.27f));
            }
        }
        break;
    case H::Chaos:
        for (int32_t i = 0; i < 5; ++i) {
            if (detail)
                Ray(137.5f * F(i) + 17, 0.085f, 0.065f);
            else
                Ribbon(p, s, 137.5f * F(i), 32 + 8 * F(i), 0.76f, 0.98f, 0.09f, Mix(tint, Gold, Clamp01(0.15f * F(i))));
        }
        break;
    case H::Forge:
        for (const float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            if (detail) {
                Tick(a + 12);
            } else {
                Ray(a, 0.153f, 0.108f);
                V(a, 0.99f);
                Edge(a - 31, a - 9, 0.044f);
            }
        }
        break;
    case H::Prism:
        for (int32_t i = 0; i < 3; ++i) {
            // Three corners at 90, 210 and 330 degrees, with ribbons that get lighter from one to
            // the next: 0, 0.33 and 0.66 of the way.
            const float a = 90.0f + 120.0f * F(i);
            if (detail) {
                Tick(a);
            } else {
                Ray(a, 0.157f, 0.122f);
                Ribbon(p, s, a + 12, 92, 0.89f, 0.91f, 0.096f, Mix(tint, light, 0.33f * F(i)));
            }
        }
        break;
    case H::Shock:
        for (const float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            if (detail) {
                Tick(a + 15);
            } else {
                // The three strokes share their end points, so they join into one zigzag that
                // finishes 34 degrees from where it began.
                Line(At(a, 0.99f), At(a + 15, 0.77f), 0.052f * s, c);
                Line(At(a + 15, 0.77f), At(a + 19, 0.91f), 0.042f * s, light);
                Line(At(a + 19, 0.91f), At(a + 34, 0.7f), 0.044f * s, c);
            }
        }
        break;
    case H::Tempo:
        if (detail) {
            for (const int32_t i : {0, 4, 8}) Tick(30.0f * F(i));
        } else {
            // Twelve marks 30 degrees apart, with a longer one at each quarter, where i divides by
            // 3.
            for (int32_t i = 0; i < 12; ++i) Ray(30.0f * F(i), i % 3 == 0 ? 0.134f : 0.067f, 0.026f);
            Edge(30, 90, 0.044f);
        }
        break;
    case H::Chorus:
        for (const float b : {0.0f, 180.0f}) {
            if (detail) {
                Tick(b - 22);
                Tick(b + 22);
                continue;
            }
            // Seven bars from 24 degrees before b to 24 after it. The cosine takes radians and is
            // even, so the heights mirror around the middle bar, which is the tallest at 0.157;
            // its neighbours are about 0.1.
            for (int32_t k = 0; k < 7; ++k)
                Ray(b - 24 + 8 * F(k), 0.06f + 0.097f * std::abs(std::cos(static_cast<float>(-6 + 2 * k))), 0.032f);
        }
        break;
    case H::Hunter:
        for (const float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            if (detail) {
                Ray(a, 0.13f, 0.04f);
            } else {
                Edge(a - 26, a + 26, 0.083f);
                V(a, 0.91f);
            }
        }
        break;
    case H::Pursue:
        for (const float b : {0.0f, 180.0f}) {
            if (detail) {
                Tick(b);
                Tick(b - 22);
            } else {
                // Three streaks of 26 degrees at offsets of 32, which leaves gaps of 6 between
                // them, like a trail of dashes.
                for (const float o : {0.0f, 32.0f, 64.0f}) Streak(b - o - 26, 26);
            }
        }
        break;
    case H::Reaper:
        for (const float b : {0.0f, 180.0f}) {
            if (detail) {
                Tick(b);
                Ray(b + 17, 0.083f, 0.052f);
            } else {
                Ribbon(p, s, b, -149, 0.99f, 0.79f, 0.19f, c);
            }
        }
        break;
    case H::Xuanwu:
        for (int32_t i = 0; i < 6; ++i) {
            const float a = 60.0f * F(i);
            if (detail) {
                Ray(a, 0.097f, 0.072f);
            } else {
                // A straight chord between two corners, so the six lines form a hexagon. The
                // curved edge drawn next stops 6 degrees short of the corners and leaves them
                // visible.
                Line(At(a, 0.94f), At(a + 60, 0.94f), 0.054f * s, c);
                Edge(a + 6, a + 54, 0.032f);
            }
        }
        break;
    case H::Breaker:
        for (int32_t i = 0; i < 12; ++i) {
            const float a = 30.0f * F(i);
            if (!detail)
                Ray(a, i % 3 == 0 ? 0.17f : 0.095f, 0.053f);
            else if (i % 3 == 0)
                V(a, 0.92f);
        }
        break;
    case H::Gravity:
        for (const float b : {0.0f, 120.0f, 240.0f}) {
            if (detail)
                Edge(b + 63, b, 0.044f);
            else
                Ribbon(p, s, b, -112, 1.02f, 0.69f, 0.165f, tint);
        }
        break;
    case H::Dawnray:
        for (int32_t i = 0; i < 9; ++i) {
            // Nine rays fan from 10 to 170 degrees, and the edge after the loop, from 195 to 345,
            // closes the other half without touching them.
            const float a = 10.0f + 20.0f * F(i);
            if (!detail)
                Ray(a, i % 2 == 0 ? 0.175f : 0.1f, 0.056f);
            else if (i % 3 == 0)
                Tick(a);
        }
        if (!detail) Edge(195, 345, 0.044f);
        break;
    case H::Snowbell:
        for (int32_t i = 0; i < 6; ++i) {
            const float a = 30.0f + 60.0f * F(i);
            if (detail) {
                Tick(a + 30);
            } else {
                Ray(a, 0.167f, 0.035f);
                V(a, 0.92f);
            }
        }
        break;
    case H::Guardian:
        if (detail) {
            V(270, 0.96f);
            Tick(22);
            Tick(158);
        } else {
            // Both thick edges run to 270 degrees and meet there, under the ray that covers the
            // join.
            Edge(195, 270, 0.105f);
            Edge(345, 270, 0.105f);
            Ray(270, 0.14f, 0.13f);
            Edge(45, 135, 0.044f);
        }
        break;
    case H::HunterX:
        for (const float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
            if (detail) {
                V(a, 0.97f);
            } else {
                Ray(a, 0.18f, 0.042f);
                Streak(a - 36, 36);
            }
        }
        break;
    case H::Sentinel:
        for (const float a : {90.0f, 270.0f}) {
            if (detail) {
                Ray(a, 0.14f, 0.1f);
                Tick(a + 90);
            } else {
                V(a, 0.97f);
                Edge(a - 54, a, 0.044f);
                Edge(a + 54, a, 0.044f);
            }
        }
        break;
    case H::Ascender:
        for (const float a : {90.0f, 210.0f, 330.0f}) {
            if (detail) {
                Tick(a);
            } else {
                V(a, 0.98f);
                V(a, 0.83f);
            }
        }
        break;
    case H::Emberseed:
        for (const float a : {30.0f, 150.0f, 270.0f}) {
            if (detail) {
                Star(At(a, 0.86f), 0.12f * s, Light);
            } else {
                // The streak starts 61 degrees before a and sweeps 61, so it ends at the ray drawn
                // there.
                Streak(a - 61, 61);
                Ray(a, 0.12f, 0.086f);
            }
        }
        break;
    case H::Equalizer:
        for (const float b : {0.0f, 180.0f}) {
            if (detail) {
                V(b + 90, 0.94f);
                Tick(b);
            } else {
                Edge(b - 39, b + 39, 0.044f);
                Edge(b + 33, b - 33, 0.105f);
            }
        }
        break;
    case H::Rankcatalyst:
        // Five points 72 degrees apart; 378 is the same direction as 18, written on so the series
        // stays even.
        for (const float a : {90.0f, 162.0f, 234.0f, 306.0f, 378.0f}) {
            if (detail)
                Star(At(a, 0.86f), 0.14f * s, Light);
            else
                V(a, 0.98f);
        }
        break;
    // Reached by keys that another painter handles and by None.
    default: break;
    }
}

// ---- Motion ----

void DuelOrbArt::AnimateGlint(float beat, bool electric, float intensity) {
    // An infinite or NaN beat would pass through floor and sine into the anchored position, so it
    // is replaced before any maths.
    if (!std::isfinite(beat)) beat = 0.0f;
    const float w = Transform().GetRect().width;
    // A modulo built on floor, so a negative beat still lands inside the cycle: mod(-1, 3.84) is
    // 2.84. fmod would return -1.
    auto mod = [](float x, float m) { return x - std::floor(x / m) * m; };
    if (electric) {
        // The electric glint circles without a pause, one turn per 1.94 of beat. The clamp catches
        // a remainder that rounding pushes outside the cycle. Opacity swells from 0.57 to 1 and
        // back within a turn, so it matches where one turn meets the next.
        const float u = std::clamp(mod(beat, 1.94f), 0.0f, 1.94f) / 1.94f;
        const float phi = 2.84f - 2.0f * Pi * u;
        Transform().SetAnchoredPosition(Vector2{std::cos(phi), std::sin(phi)} * (0.356f * w));
        SetRendererAlpha(Clamp01((0.57f + 0.43f * std::sin(Pi * u)) * intensity));
        return;
    }
    // Here the glint passes during the first 1.42 of a cycle of 3.84 and rests for the remainder.
    // A beat of 5 leaves 1.16, so u is about 0.82 and the glint shows; a beat of 2 gives 1.41 and
    // hides it.
    const float u = std::clamp(mod(beat, 3.84f), 0.0f, 3.84f) / 1.42f;
    if (u >= 1.0f) {
        SetRendererAlpha(0.0f);
        return;
    }
    const float phi = 2.62f - 0.85f * u;
    Transform().SetAnchoredPosition(Vector2{std::cos(phi), std::sin(phi)} * (0.344f * w));
    // The sine is zero at u = 0 and near zero just before u = 1, so the glint fades in and out
    // around the hidden stretch instead of blinking.
    SetRendererAlpha(Clamp01(std::sin(Pi * u) * intensity * 0.96f));
}

void DuelOrbArt::AnimateCrest(float beat, float fit, float power, float gain, float kick) {
    // The pulse rate, used inside a sine. Keys without a case keep this middle rate.
    float f = 2.7f;
    switch (key) {
    case H::Twin:
    case H::Pursue: f = 4; break;
    case H::Tempo: f = 6; break;
    case H::Shock:
    case H::Swift: f = 5; break;
    case H::Gravity:
    case H::Guardian:
    case H::Snowbell: f = 1.5f; break;
    default: break;
    }
    const float b = std::sin(f * beat);
    // The default turn is a sway of up to 5 degrees either way. The keys in the next switch turn
    // steadily instead, at a rate in degrees per unit of beat whose sign sets the direction.
    float c = 5.0f * b;
    switch (key) {
    case H::Lens: c = 19 * beat; break;
    case H::Nova: c = 14 * beat; break;
    case H::Chaos: c = 39 * beat; break;
    case H::Prism: c = 22 * beat; break;
    case H::Tempo: c = -6 * beat; break;
    case H::Reaper: c = -17 * beat; break;
    case H::Gravity: c = -54 * beat; break;
    default: break;
    }
    const bool lifts = key == H::Ascender || key == H::Rankcatalyst || key == H::Emberseed || key == H::Chorus;
    const float d = lifts ? 0.036f * kick + 0.015f * b : 0.0f;
    // How far the motes change size on a shot: for these three keys they pull inwards, for the
    // others they spread.
    const float e = (key == H::Gravity || key == H::Hunter || key == H::Lens) ? -0.11f : 0.085f;
    // The signature takes the turn as it is and the motes take -1.5 times it, so the layers slide
    // against each other. With Nova at beat 2 and no shot, the signature stands at 28 degrees and
    // the motes at -42. A missing companion is let through by Pose.
    Pose(this, (0.963f + 0.014f * b + 0.075f * kick) * fit, 6 * kick + c, (0.78f + 0.1f * b + gain) * power, d, 0);
    Pose(motes.Get(), (0.96f - 0.023f * b + e * kick) * fit, -1.5f * c - 16 * kick, (0.69f - 0.14f * b + gain) * power,
         0.6f * d, 0);
}

void DuelOrbArt::AnimateMotif(float beat, float shotAge, bool crit, float intensity) {
    if (!std::isfinite(beat)) beat = 0.0f;
    // A shot age that is not a number counts as no shot at all.
    if (std::isnan(shotAge)) shotAge = std::numeric_limits<float>::infinity();
    // Progress of the shot reaction, longer for a critical hit. An infinite age clamps to 1, which
    // makes c and gain 0 and kick practically 0, so the orb idles.
    const float t = Clamp01(shotAge / (crit ? 0.3f : 0.235f));
    // v goes out and back while c runs down from 1 to 0; kick is built from v and gain from c. For
    // a normal shot at age 0.1175, t is 0.5, kick 0.72 and gain 0.25 * 0.55 = 0.1375.
    const float v = std::sin(Pi * t), c = 1.0f - t;
    // The motif shrinks with a frame so that it stays clear of the ring.
    const float fit = framed ? 0.885f : 0.955f;
    const float gain = c * c * (crit ? 0.85f : 0.55f);
    const float kick = crit ? v : 0.72f * v;
    const float power = rank <= 4 ? intensity : 0.85f * intensity;
    // Picks between a critical amount, given first, and a normal one.
    auto K = [crit](float x, float y) { return crit ? x : y; };

    if (key == H::Ruzezire) {
        // The flow is reached through a handle that can be empty, for instance when binding found
        // no parent. Either way the code returns, since this hero has no poses of its own below.
        if (RuzezireEmberFlow* flow = sword.Get()) flow->Animate(beat, intensity, gain);
        return;
    }

    // The plain names hold scale, angle, opacity and offsets of this layer, and those ending in 2
    // the same for the motes. A case may leave out what it doesn't move, since the start values
    // mean no change; opacity starts at 0, so a new case must set O and O2 to be visible.
    float S = 1, A = 0, O = 0, Y = 0, X = 0, S2 = 1, A2 = 0, O2 = 0, Y2 = 0, X2 = 0;
    const float k = kick, g = gain;
    switch (key) {
    case H::Arc: {
        // o runs from 0 to 1 while l goes from 0.48 to 0.78 and then holds, so the motes rest,
        // swing by 120 degrees and rest again. When l wraps, the angle drops from 120 back to 0,
        // which can't be seen because the motif repeats at that angle.
        const float l = Frac01(0.78f * beat), m = std::sin(Pi * l), o = Clamp01((l - 0.48f) / (0.78f - 0.48f));
        S = 0.956f + 0.028f * m + 0.092f * k, A = 4 * m, O = 0.76f + 0.14f * m + g;
        S2 = 0.92f + 0.066f * m + 0.095f * k, A2 = 120 * SmoothExpanded(o) + K(29, 16) * k, O2 = 0.51f + 0.39f * m + g;
        break;
    }
    case H::Void: {
        // The motes shrink from 1.04 to 0.71 over a cycle and then jump back. Their sine opacity
        // is near zero at that moment, so at rest the jump is hidden. Many of the cases below hide
        // their restart in the same way.
        const float l = Frac01(0.66f * beat), o = std::sin(3 * beat);
        S = 0.98f - 0.12f * k, A = 28 * c * c - 56 * beat, O = 0.84f + 0.12f * o + g;
        S2 = 1.04f - 0.33f * l, A2 = -98 * beat, O2 = g + 0.96f * std::sin(Pi * l);
        break;
    }
    case H::Volt: {
        // A short spike around l = 0.68 that is above zero within a seventh of the cycle to either
        // side. It brightens the bolts and dims the motes at the same moment, so the light seems
        // to jump across.
        const float l = Frac01(1.25f * beat), m = Clamp01(1 - 7 * std::abs(l - 0.68f));
        S = 0.96f + 0.044f * k, A = 38 * beat + 9 * m, O = 0.46f + 0.32f * m + g;
        S2 = 0.94f + 0.06f * k, A2 = -44 * beat - 12 * m, O2 = g + 0.18f + 0.34f * (1 - m);
        break;
    }
    case H::Mint: {
        // Written as one minus a cosine, so the swell begins at its low point when beat is 0. The
        // motes rise from about -0.044 to 0.051 of their height during a cycle of m.
        const float l = 0.5f - 0.5f * std::cos(2.05f * beat), m = Frac01(0.68f * beat);
        S = 0.926f + 0.074f * l + 0.071f * k, A = 3.8f * std::sin(2.05f * beat), O = 0.72f + 0.16f * l + g;
        Y = -0.013f * (1 - l);
        S2 = 0.879f + 0.124f * m + 0.056f * k, A2 = 5.8f * std::sin(2.71f * beat), O2 = g + 0.92f * std::sin(Pi * m);
        Y2 = 0.018f * k + 0.095f * (m - 0.46f);
        break;
    }
    case H::Stone: {
        // o swings both ways during one shot and c damps it, so the clamps shake and settle at
        // zero. The motes shake in the opposite direction.
        const float l = std::sin(1.48f * beat), o = std::sin(2 * Pi * t);
        S = 0.952f + 0.016f * l + 0.106f * k, A = 3.4f * l + 9 * c * o, O = 0.81f + 0.08f * l + g;
        Y = 0.013f * l - 0.045f * k;
        S2 = 0.958f - 0.022f * l + 0.129f * k, A2 = -2.2f * l - 10 * c * o, O2 = 0.65f - 0.16f * l + g + 0.28f * k;
        Y2 = 0.026f * k - 0.008f * l;
        break;
    }
    case H::Frost: {
        // Signature and motes take turns: one brightens with m and the other with 1 - m.
        const float m = 0.5f + 0.5f * std::sin(2.5f * beat);
        S = 0.9f + 0.045f * m + 0.064f * k, A = 12 * beat, O = 0.5f + 0.23f * m + g;
        S2 = 0.99f - 0.085f * m + 0.06f * k, A2 = -21 * beat, O2 = 0.42f + 0.54f * (1 - m) + g;
        break;
    }
    case H::Flare: {
        // Two sines whose weights add up to 1, so l stays between -1 and 1 while the flicker looks
        // uneven.
        const float l = 0.66f * std::sin(7 * beat) + 0.34f * std::sin(11 * beat), m = Frac01(1.13f * beat);
        S = 0.935f + 0.033f * l + 0.058f * k, A = 5 * l, O = 0.77f + 0.14f * l + g, Y = 0.01f * l + 0.017f * k;
        S2 = 0.91f + 0.09f * m, A2 = 7 * std::sin(4 * beat), O2 = g + 0.89f * std::sin(Pi * m);
        Y2 = 0.128f * (m - 0.45f);
        break;
    }
    case H::Taiji: {
        const float l = std::sin(2.15f * beat);
        S = 0.98f + 0.016f * l + 0.043f * k, A = 54 * beat + 9 * l + K(46, 26) * k, O = 0.81f + 0.08f * l + g;
        S2 = 0.99f - 0.035f * l + 0.055f * k, A2 = -29 * beat - 32 * k, O2 = 0.58f - 0.18f * l + g;
        break;
    }
    case H::Growth: {
        const float l = 0.5f - 0.5f * std::cos(2.42f * beat), m = Frac01(0.62f * beat);
        S = 0.89f + 0.105f * l + 0.065f * k, A = 5 * std::sin(2.42f * beat) + 7 * k, O = 0.59f + 0.24f * l + g;
        Y = 0.008f * l;
        S2 = 0.87f + 0.11f * m + 0.07f * k, A2 = 11 * std::sin(3 * beat) + 17 * k, O2 = g + 0.91f * std::sin(Pi * m);
        Y2 = 0.145f * (m - 0.52f);
        break;
    }
    case H::Needle: {
        // Recoil along the needle: the factors 0.76 and 0.65 are the aim direction of
        // DrawStarNeedle, so changing one calls for changing the other. The sine turns negative
        // after t = 0.625, which gives a small swing past the rest point, and c brings it to zero
        // at the end. The motes move the opposite way.
        const float q = std::sin(2.15f * beat), h = K(0.081f, 0.055f) * c * std::sin(1.6f * Pi * t);
        S = 0.964f + 0.014f * q + 0.081f * k, A = 2 * q, O = 0.76f + 0.12f * q + g, Y = 0.65f * h, X = 0.76f * h;
        S2 = 0.932f - 0.026f * q + 0.115f * k, A2 = -1.5f * q, O2 = 0.7f - 0.17f * q + g + 0.24f * k;
        Y2 = -0.46f * h, X2 = -0.55f * h;
        break;
    }
    case H::Hexmist: {
        const float l = std::sin(1.83f * beat);
        S = 0.96f + 0.034f * l + 0.093f * k, A = 32 * beat + K(47, 24) * k, O = 0.75f + 0.14f * l + g;
        S2 = 0.992f - 0.023f * l - 0.11f * k, A2 = -6 * l - K(20, 9) * k, O2 = 0.68f - 0.15f * l + g + 0.29f * k;
        break;
    }
    case H::Moonfan: {
        // w runs at twice the rate of the sway m, with a delay of 0.6, so the fan opens twice for
        // each swing to and fro.
        const float m = std::sin(1.74f * beat), w = 0.5f + 0.5f * std::sin(3.48f * beat - 0.6f);
        S = 0.96f + 0.035f * w + 0.07f * k, A = 7 * m - 14 * k, O = 0.61f + 0.21f * w + g;
        S2 = 0.9f + 0.09f * w + 0.08f * k, A2 = 27 * m + K(66, 43) * k, O2 = 0.7f - 0.17f * w + g;
        break;
    }
    case H::Firefly: {
        const float l = 0.5f + 0.5f * std::sin(3.63f * beat), o = std::sin(12.4f * beat);
        S = 0.914f + 0.084f * l + 0.103f * k, A = 3.2f * o, O = 0.67f + 0.23f * l + g;
        S2 = 0.952f + 0.06f * l + 0.083f * k, A2 = 11 * o + K(32, 17) * k, O2 = 0.6f + 0.21f * o + g;
        Y2 = 0.015f * std::cos(4.2f * beat);
        break;
    }
    case H::Eclipse: {
        const float l = 0.5f + 0.5f * std::sin(2.18f * beat);
        S = 0.947f + 0.049f * l + 0.097f * k, A = 13 * l - 7 - 15 * k, O = 0.66f + 0.22f * l + g;
        S2 = 1.026f - 0.108f * l + 0.041f * k, A2 = K(65, 33) * k - 18 * beat, O2 = 0.82f - 0.29f * l + g;
        break;
    }
    case H::Soulpact: {
        const float o = std::sin(3.15f * beat), l = Frac01(0.74f * beat);
        S = 0.965f + 0.021f * o + 0.084f * k, A = 5 * std::sin(2.27f * beat), O = 0.78f + 0.13f * o + g;
        Y = 0.021f * o + 0.029f * k;
        S2 = 0.915f + 0.083f * l + 0.078f * k, A2 = -9 * o - K(42, 23) * k, O2 = g + 0.88f * std::sin(Pi * l);
        Y2 = 0.141f * (l - 0.5f);
        break;
    }
    case H::Tripulse: {
        // n counts the finished steps and m is the progress within the current one. The turn
        // happens in the first 71 percent of a step and then waits. As n is part of the angle
        // there is no jump back: at beat 0.3 m is about 0.5 and q about 94 degrees, and the next
        // step goes on from 120.
        const float n = std::floor(1.67f * beat), m = Clamp01(1.67f * beat - n);
        const float q = 120 * (n + SmoothExpanded(Clamp01(1.4f * m))), u = std::sin(Pi * m);
        S = 0.948f + 0.041f * u + 0.101f * k, A = q + K(46, 23) * k, O = 0.69f + 0.14f * u + g;
        S2 = 0.963f - 0.043f * u + 0.086f * k, A2 = q - 33 * u - 16 * k, O2 = 0.76f - 0.16f * u + g + 0.24f * k;
        break;
    }
    case H::Starfall: {
        // The motes drift in a straight line from a positive offset on both axes to the same
        // distance negative, brightest half way.
        const float l = Frac01(0.97f * beat), o = std::sin(Pi * l);
        S = 0.982f + 0.068f * k, A = 4 * std::sin(2.1f * beat), O = 0.72f + 0.22f * o + g;
        S2 = 0.975f + 0.044f * k, A2 = 0, O2 = g + 0.88f * o;
        Y2 = 0.149f * (0.5f - l) - 0.036f * k, X2 = 0.218f * (0.5f - l) - 0.053f * k;
        break;
    }
    case H::Judicator: {
        // The sway is multiplied by 1 - k, so it stops at the height of a critical shot and the
        // kick reads clearly.
        const float q = std::sin(2.06f * beat);
        S = 0.967f + 0.022f * q + 0.082f * k, A = 6 * q * (1 - k), O = 0.76f + 0.11f * q + g;
        Y = 0.012f * q - 0.043f * c * std::sin(2 * Pi * t);
        S2 = 0.965f - 0.022f * q + 0.124f * k, A2 = -3 * q, O2 = 0.58f + 0.13f * q + g + 0.38f * k;
        Y2 = -0.015f * q - 0.039f * k;
        break;
    }
    case H::Iriscrown: {
        const float l = 0.5f + 0.5f * std::sin(2.4f * beat), o = std::sin(1.83f * beat);
        S = 0.95f + 0.064f * l + 0.093f * k, A = 5 * o, O = 0.67f + 0.2f * l + g;
        S2 = 0.95f + 0.042f * (1 - l) + 0.082f * k, A2 = K(51, 28) * k - 23 * o, O2 = 0.87f - 0.3f * l + g;
        break;
    }
    case H::Nightveil: {
        const float l = std::sin(1.69f * beat);
        S = 0.963f + 0.025f * l + 0.091f * k, A = 9 * l - 7 - 12 * k, O = 0.69f + 0.15f * l + g;
        S2 = 0.984f - 0.031f * l - K(0.105f, 0.067f) * k, A2 = 9 * k - 4 * l, O2 = 0.69f - 0.13f * l + g + 0.27f * k;
        Y2 = -0.013f * k, X2 = -0.021f * k;
        break;
    }
    case H::Ironthorn: {
        const float l = std::sin(2.14f * beat);
        S = 0.962f + 0.025f * l + 0.105f * k, A = 5 * l + K(30, 16) * c * std::sin(2 * Pi * t);
        O = 0.76f + 0.13f * l + g;
        S2 = 0.954f - 0.026f * l + 0.136f * k, A2 = -3 * l - K(27, 12) * k, O2 = 0.58f - 0.18f * l + g + 0.39f * k;
        break;
    }
    case H::Burstwave: {
        // o starts at t = 0.17, later than the kick, so the motes' swell follows the main one like
        // an echo.
        const float q = std::sin(2.71f * beat), o = std::sin(Pi * Clamp01((t - 0.17f) / 0.83f));
        S = 0.957f + 0.026f * q + 0.087f * k, A = 2.8f * q, O = 0.73f + 0.13f * q + g;
        Y = 0.013f * q + K(0.044f, 0.029f) * k;
        S2 = 0.944f - 0.033f * q + K(0.16f, 0.098f) * o, A2 = -2 * q, O2 = 0.7f - 0.14f * q + g + 0.35f * o;
        Y2 = -0.012f * q - 0.022f * o;
        break;
    }
    case H::Hourglass: {
        // Ticks like a clock: u moves one step in the first quarter of each unit of t2 and then
        // stands still, turning the layer by -15 degrees a step. The floor keeps the finished
        // steps in the sum, so the angle doesn't snap back.
        const float t2 = 2 * beat, u = std::floor(t2) + SmoothExpanded(Clamp01(4 * Frac01(t2))),
                    m = Frac01(0.81f * beat);
        S = 0.967f + 0.062f * k, A = -15 * u - K(27, 15) * k, O = 0.74f + 0.09f * std::cos(2 * Pi * t2) + g;
        S2 = 0.975f + 0.063f * k, A2 = 0, O2 = g + 0.98f * std::sin(Pi * m);
        // The motes go from 0.078 down to -0.052, quickly at first and then more slowly because of
        // the square.
        Y2 = 0.13f * (1 - m) * (1 - m) - 0.052f - 0.021f * k;
        break;
    }
    case H::Dragonvein: {
        // The sway runs at half the rate of the swell, so the motif leans to a different side from
        // one swell to the next.
        const float l = 0.5f - 0.5f * std::cos(2.84f * beat), o = std::sin(1.42f * beat);
        S = 0.938f + 0.058f * l + 0.082f * k, A = 3.3f * o, O = 0.63f + 0.23f * l + g;
        S2 = 0.88f + 0.119f * l + 0.123f * k, A2 = 0, O2 = 0.44f + 0.44f * l + g;
        Y2 = 0.009f * std::sin(2.84f * beat);
        break;
    }
    case H::Dawnwarden: {
        const float h = 0.5f - 0.5f * std::cos(2.55f * beat);
        S = 0.936f + 0.072f * h + 0.105f * k, A = 0, O = 0.59f + 0.28f * h + g, Y = 0.018f * h + 0.012f * k;
        S2 = 0.96f + 0.041f * h + 0.108f * k, A2 = 6 * std::sin(1.275f * beat) + 9 * k, O2 = 0.81f - 0.31f * h + g;
        Y2 = 0.012f * h;
        break;
    }
    case H::Frostqueen: {
        const float l = 0.5f + 0.5f * std::sin(2.1f * beat), o = std::sin(1.35f * beat);
        S = 0.935f + 0.04f * l + 0.045f * k, A = 3 * o + 3 * k, O = 0.62f + 0.21f * l + g;
        Y = 0.008f * l + 0.014f * k;
        S2 = 1 - 0.045f * l + 0.034f * k, A2 = -21 * beat - K(40, 25) * k, O2 = 0.83f - 0.29f * l + g;
        break;
    }
    case H::Staranchor: {
        const float q = std::sin(1.77f * beat);
        S = 0.975f + 0.013f * q + 0.086f * k, A = 4 * q * (1 - k), O = 0.79f + 0.09f * q + g;
        // The minus sign makes the layer dip first and come up past its rest height later, while c
        // fades the move out.
        Y = 0.01f * q + 0.042f * c * std::sin(-1.7f * Pi * t);
        S2 = 0.939f - 0.025f * q + 0.131f * k, A2 = -2.7f * q, O2 = 0.66f - 0.16f * q + g + 0.32f * k;
        Y2 = 0.027f * k - 0.012f * q;
        break;
    }
    case H::Tidecaller: {
        const float o = 0.5f - 0.5f * std::cos(2.83f * beat), l = Frac01(0.83f * beat);
        S = 0.92f + 0.077f * o + 0.086f * k, A = 31 * beat + K(37, 21) * k, O = 0.7f + 0.19f * o + g;
        // The motes grow from 0.842 to 1.018 over a cycle like a spreading ripple, and turn
        // against the signature.
        S2 = 0.842f + 0.176f * l + 0.084f * k, A2 = -22 * beat - 28 * k, O2 = g + 0.91f * std::sin(Pi * l);
        break;
    }
    case H::Stormcrown: {
        const float l = Frac01(0.91f * beat), m = Clamp01(1 - 7 * std::abs(l - 0.24f)), u = std::sin(5 * beat);
        S = 0.973f + 0.026f * m + 0.087f * k, A = 2.8f * u + 5 * k, O = 0.57f + 0.37f * m + g;
        Y = 0.016f * k + 0.014f * m;
        S2 = 0.955f + 0.058f * k, A2 = -40 * beat - K(62, 35) * k, O2 = g + 0.34f + 0.52f * (1 - m);
        break;
    }
    case H::Mirrorchant: {
        // Waits until t = 0.28, so the motes answer the shot after the main layer has begun to
        // move.
        const float h = std::sin(2.31f * beat), o = std::sin(Pi * Clamp01((t - 0.28f) / 0.72f));
        S = 0.961f + 0.027f * h + 0.075f * k, A = 11 * h + K(22, 14) * k, O = 0.74f + 0.14f * h + g;
        S2 = 0.973f - 0.026f * h + 0.088f * o, A2 = -16 * h - K(44, 27) * o, O2 = 0.67f - 0.18f * h + g + 0.49f * o;
        Y2 = 0.018f * h;
        break;
    }
    // Crest heroes, and a key of None, have no case here. AnimateCrest makes both Pose calls
    // itself, so the return keeps the shared calls below from overwriting them.
    default: AnimateCrest(beat, fit, power, gain, kick); return;
    }
    // fit and power are applied here once, so the numbers in the cases don't need to know about
    // frames, rank or intensity.
    Pose(this, fit * S, A, power * O, Y, X);
    Pose(motes.Get(), fit * S2, A2, power * O2, Y2, X2);
}

} // namespace Pelloran::Visuals

namespace Pelloran::Visuals {

namespace {
// Quarter turns of a direction. For (1, 0) this one gives (0, 1) and Cw gives (0, -1).
Vector2 Ccw(Vector2 d) { return {-d.y, d.x}; }
Vector2 Cw(Vector2 d) { return {d.y, -d.x}; }
Vector2 Unit(Vector2 d) {
    const float l = std::hypot(d.x, d.y);
    // A zero vector comes back as zero instead of dividing by 0, so a degenerate direction leads
    // to no offset rather than NaN points.
    return l > 0.0f ? Vector2{d.x / l, d.y / l} : Vector2{0.0f, 0.0f};
}
} // namespace

void DuelOrbArt::DrawArcRelay(Vector2 p, float s, bool detail) {
    const Color light = Lift(tint, 0.43f);
    const Color violet{0.5765f, 0.3373f, 0.8275f, 1.0f};
    const Color pale{0.9804f, 0.9020f, 1.0f, 1.0f};
    for (int32_t k = 0; k < 3; ++k) {
        // Three copies at 90, 210 and 330 degrees. The Arc case in AnimateMotif relies on this
        // repeat of 120 degrees to restart its turn unseen.
        const float b = 90.0f + 120.0f * static_cast<float>(k);
        // Polar points relative to the copy: d is degrees away from its axis and r a share of s,
        // so a negative d mirrors a point.
        auto pt = [&](float d, float r) { return p + Dir(b + d) * (r * s); };
        if (!detail) {
            const Vector2 a1 = pt(0, 0.755f), a2 = pt(0, 0.88f);
            for (const float j : {-1.0f, 1.0f}) {
                Tri(a1, pt(18 * j, 0.954f), pt(15 * j, 0.831f), violet, pale, tint);
                Tri(a2, pt(5 * j, 0.914f), pt(18 * j, 0.954f), light, violet, pale);
            }
            // The glow goes under the ring and the ring under the crystal, so the order of these
            // three matters.
            Glow(a2, 0.123f * s, Fade(violet, 0.75f), Fade(violet, 0.0f));
            Ring(a2, 0.067f * s, 0.025f * s, violet, 12);
            Crystal(a2, Dir(b), 0.073f * s, 0.046f * s, light);
        } else {
            // The three lines form a chain whose links get thinner, 0.045, 0.035 and 0.024, with
            // small triangles filling the bends between them.
            Line(pt(6, 0.857f), pt(18, 0.954f), 0.045f * s, light);
            Tri(pt(18, 0.954f), pt(20, 0.852f), pt(15, 0.888f), pale, light, violet);
            Line(pt(20, 0.852f), pt(36, 0.94f), 0.035f * s, pale);
            Tri(pt(36, 0.94f), pt(32, 0.863f), pt(34, 0.926f), pale, light, violet);
            Line(pt(32, 0.863f), pt(48, 0.899f), 0.024f * s, light);
            Star(pt(18, 0.954f), 0.053f * s, pale);
        }
    }
}

void DuelOrbArt::DrawStarNeedle(Vector2 p, float s, bool detail) {
    const Color warm = Mix(tint, {1.0f, 0.8353f, 0.4392f, 1.0f}, 0.58f);
    const Color pale{1.0f, 0.9647f, 0.8039f, 1.0f};
    const Color amber{0.7569f, 0.4353f, 0.1451f, 1.0f};
    // A local frame for the needle: pt takes a distance along the aim and one across it, so the
    // shape can be turned by changing this one direction, apart from the arcs, which have their
    // angle written out.
    const Vector2 aim = Unit({0.76f, 0.65f}), across = Ccw(aim);
    auto pt = [&](float d, float l) { return p + (aim * d + across * l) * s; };
    for (const float j : {-1.0f, 1.0f}) {
        if (!detail) {
            const Vector2 b = pt(0.74f, 0.139f * j), c = pt(0.87f, 0);
            Tri(pt(1.083f, 0), b, c, pale, j < 0 ? amber : warm, pale);
            Tri(c, b, pt(0.744f, 0), warm, amber, tint);
            const Vector2 d = pt(-0.704f, 0.079f * j), e = pt(-0.968f, 0.246f * j);
            Tri(d, e, pt(-0.873f, 0.061f * j), pale, warm, amber);
            Line(e, d, 0.023f * s, pale);
            // The aim lies at about 40.5 degrees, so the two arcs stand at -4.5 and 85.5, evenly
            // to either side of it.
            const float t = 40.5f + 45.0f * j;
            Arc(p, 0.846f * s, 0.904f * s, t - 10, t + 10, Fade(amber, 0.31f), warm, 6);
        } else {
            Tri(pt(0.63f, 0.41f * j), pt(0.89f, 0.23f * j), pt(0.70f, 0.39f * j), Fade(amber, 0.14f), pale, warm);
            Line(pt(0.82f, 0.27f * j), pt(0.86f, 0.23f * j), 0.019f * s, pale);
            Tri(pt(-0.96f, 0.30f * j), pt(-0.70f, 0.22f * j), pt(-0.80f, 0.221f * j), Fade(amber, 0.08f), warm, pale);
        }
    }
    if (detail) {
        Star(pt(1, 0), 0.094f * s, pale);
        Crystal(pt(-0.88f, 0), aim, 0.1f * s, 0.029f * s, warm);
    }
}

void DuelOrbArt::DrawStoneClamps(Vector2 p, float s, bool detail) {
    const Color warm = Mix(tint, {0.8863f, 0.6471f, 0.3451f, 1.0f}, 0.45f);
    const Color chalk{0.8902f, 0.8392f, 0.7373f, 1.0f};
    const Color slate{0.3059f, 0.2627f, 0.2353f, 1.0f};
    for (const float b : {103.0f, 223.0f, 343.0f}) {
        const Vector2 out = Dir(b), along = Cw(out);
        // e goes outwards from the centre and a along the rim, both as shares of s, so the three
        // clamps are one shape turned by 120 degrees.
        auto pt = [&](float e, float a) { return p + (out * e + along * a) * s; };
        if (!detail) {
            const Vector2 a2 = pt(0.798f, 0.234f), a3 = pt(0.937f, 0.143f), c2 = pt(0.81f, -0.028f);
            const Vector2 b2 = pt(0.977f, -0.082f), b3 = pt(0.834f, -0.257f), b4 = pt(0.735f, -0.189f);
            const Vector2 e = pt(0.668f, -0.073f);
            // Five triangles that share the corner c2, like a fan. Their corner colours differ
            // from one to the next, and those breaks in shade make the stone look cut. The lines
            // that follow mark some of the edges.
            Tri(a2, a3, c2, slate, chalk, warm);
            Tri(a3, b2, c2, chalk, chalk, warm);
            Tri(b2, b3, c2, chalk, warm, slate);
            Tri(b3, b4, c2, warm, slate, slate);
            Tri(c2, b4, e, warm, slate, chalk);
            Line(a2, c2, 0.032f * s, slate);
            Line(c2, b4, 0.026f * s, slate);
            Line(a3, b2, 0.023f * s, chalk);
            Tri(pt(0.743f, 0.19f), pt(0.823f, 0.127f), pt(0.722f, 0.081f), slate, chalk, warm);
        } else {
            Line(pt(0.984f, 0.007f), pt(0.884f, 0.065f), 0.041f * s, warm);
            Line(pt(0.884f, 0.065f), pt(0.783f, -0.024f), 0.031f * s, chalk);
            Line(pt(0.783f, -0.024f), pt(0.744f, -0.015f), 0.023f * s, warm);
            Tri(pt(0.967f, -0.216f), pt(1.013f, -0.151f), pt(0.94f, -0.136f), chalk, warm, slate);
        }
    }
}

void DuelOrbArt::DrawIronThorn(Vector2 p, float s, bool detail) {
    const Color rose = Mix(tint, {1.0f, 0.2353f, 0.3608f, 1.0f}, 0.55f);
    const Color steel{0.9569f, 0.8824f, 0.8235f, 1.0f};
    const Color iron{0.4667f, 0.4392f, 0.4902f, 1.0f};
    for (const float b : {96.0f, 216.0f, 336.0f}) {
        auto pt = [&](float d, float r) { return p + Dir(b + d) * (r * s); };
        if (!detail) {
            for (int32_t k = 0; k < 3; ++k) {
                // Three thorns 23 degrees apart, the middle one reaching 1.094 s and the outer two
                // 1.047 s.
                const float d = 23.0f * static_cast<float>(k);
                const Vector2 q1 = pt(d - 13, 0.787f), q2 = pt(d - 17, 0.946f), q3 = pt(d + 1, 0.936f);
                const Vector2 q4 = pt(d + 11, 0.852f), tip = pt(d + 16, k == 1 ? 1.094f : 1.047f);
                // Two triangles make the plate of the thorn and two more the spike on its outer
                // side; the spike's halves differ in brightness to give it a ridge.
                Tri(q1, q2, q3, iron, steel, tint);
                Tri(q1, q3, q4, iron, steel, iron);
                Tri(q2, tip, q3, iron, steel, iron);
                Tri(q3, tip, q4, steel, White, iron);
                Line(q2, q3, 0.021f * s, steel);
            }
            Gem(pt(-11, 0.887f), 0.062f * s, rose);
        } else {
            const Vector2 m1 = pt(-25, 0.755f), m2 = pt(-17, 0.918f), m3 = pt(-11, 0.862f), m4 = pt(-4, 1.051f);
            Line(m1, m2, 0.056f * s, rose);
            Line(m2, m3, 0.043f * s, steel);
            Line(m3, m4, 0.034f * s, rose);
            Tri(m2, pt(-24, 0.984f), pt(-23, 0.895f), rose, steel, iron);
            Crystal(pt(6, 0.969f), Dir(b - 24), 0.099f * s, 0.049f * s, rose);
        }
    }
}

void DuelOrbArt::DrawThreePhases(Vector2 p, float s, bool detail) {
    const Color rose{1.0f, 0.6078f, 0.7725f, 1.0f};
    const Color periwinkle{0.498f, 0.6549f, 1.0f, 1.0f};
    for (const float a : {91.0f, 211.0f, 331.0f}) {
        const Vector2 d = Dir(a);
        if (!detail) {
            Arc(p, 0.678f * s, 0.975f * s, a - 97, a + 3, Fade(periwinkle, 0.0f), rose, 12);
            // Points are given along d and along d turned a quarter, so the blade trails to one
            // side of its tip B. The triangles go from the faint tail at t0 over the shoulder to B
            // and fade out again at E.
            const Vector2 t0 = p + (d * 0.177f + Cw(d) * 0.774f) * s, A = p + (d * 0.687f + Cw(d) * 0.626f) * s;
            const Vector2 C = p + (d * 0.694f + Cw(d) * 0.42f) * s, B = p + d * (1.051f * s);
            const Vector2 E = p + (d * 0.696f + Cw(d) * 0.245f) * s;
            Tri(t0, A, C, Fade(periwinkle, 0.0f), rose, periwinkle);
            Tri(A, B, C, rose, White, periwinkle);
            Tri(C, B, E, periwinkle, White, Fade(rose, 0.05f));
            Line(A, B, 0.029f * s, Light);
            // Starts 108 degrees back and sweeps 108, so it arrives at angle a with radius 1.049,
            // next to the blade's tip at 1.051.
            Ribbon(p, s, a - 108, 108, 0.832f, 1.049f, 0.139f, rose);
        } else {
            const Vector2 q = p + d * (0.934f * s);
            Crystal(q, d, 0.139f * s, 0.09f * s, rose);
            Star(q, 0.115f * s, White);
            // Ends at angle a and radius 0.934, under the star.
            Ribbon(p, s, a + 55, -55, 0.812f, 0.934f, 0.108f, rose);
        }
    }
}

void DuelOrbArt::DrawMoonFan(Vector2 p, float s, bool detail) {
    const Color blossom{1.0f, 0.6235f, 0.8314f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    if (!detail) {
        // The fan's pivot, a third of s away from the centre. Each blade starts 0.775 of the way
        // from the pivot to its tip, so the blades aim at a common point although their inner
        // parts aren't drawn.
        const Vector2 e0 = p - Vector2{0.0f, 0.33f * s};
        for (int32_t k = 0; k < 9; ++k) {
            // Nine blades from 22 to 158 degrees; the half width of 8.5 makes neighbours 17
            // degrees apart touch.
            const float t = 22.0f + 17.0f * static_cast<float>(k);
            const Vector2 c = polar(t, 0.969f);
            const Vector2 e = e0 + (c - e0) * 0.775f;
            Tri(e, polar(t - 8.5f, 0.891f), c, Fade(blossom, 0.0f), Fade(blossom, 0.82f), Light);
            Tri(e, c, polar(t + 8.5f, 0.891f), Fade(tint, 0.0f), Light, Fade(tint, 0.76f));
            Line(e + (c - e) * 0.28f, c, 0.018f * s, Fade(Light, 0.84f));
            if (k % 2 == 0) Star(c, 0.058f * s, White);
        }
        return;
    }
    // The detail lies between 196 and 334 degrees, the side the blades leave free.
    Ribbon(p, s, 196, 137, 0.98f, 1.0f, 0.145f, blossom);
    Ribbon(p, s, 334, -112, 1.0f, 0.98f, 0.07f, Light);
    for (const float t : {214.0f, 264.0f, 314.0f}) {
        Crystal(polar(t, 0.845f), Ccw(Dir(t)), 0.095f * s, 0.035f * s, blossom);
        Star(polar(t, 0.942f), (t == 264.0f ? 0.12f : 0.07f) * s, White);
    }
}

void DuelOrbArt::DrawSprouts(Vector2 p, float s, bool detail) {
    const Color sprout{0.4314f, 0.9451f, 0.5294f, 1.0f};
    const Color bud{0.9961f, 1.0f, 0.5176f, 1.0f};
    for (const float i : {-1.0f, 1.0f}) {
        // D mirrors a direction for the left and right halves through i, and N is the direction in
        // which D moves as t grows, so leaves can be laid along the rim on both sides with the
        // same numbers.
        auto D = [&](float t) { return Vector2{i * std::cos(t * Radians), std::sin(t * Radians)}; };
        auto N = [&](float t) { return Vector2{-i * std::sin(t * Radians), std::cos(t * Radians)}; };
        if (!detail) {
            Ribbon(p, s, 270 + 16 * i, 108 * i, 0.84f, 0.96f, 0.078f, sprout);
            for (int32_t k = 0; k < 3; ++k) {
                // Three leaves at -54, -20 and 14 degrees, each a little longer than the one
                // before: 0.139, 0.159 and 0.179 of s to either side of the middle.
                const float t = 34.0f * static_cast<float>(k) - 54.0f;
                const float f = (0.139f + 0.02f * static_cast<float>(k)) * s;
                const Vector2 d = D(t), n = N(t);
                const Vector2 A = p + d * (0.861f * s) - n * f, B = p + d * (0.985f * s) + n * f;
                const Vector2 M = (A + B) * 0.5f;
                // Both halves of the leaf share the line from A to B, which is then drawn as its
                // vein.
                Tri(A, M + d * (0.58f * f) - n * (0.24f * f), B, sprout, tint, bud);
                Tri(A, B, M - d * (0.55f * f) + n * (0.2f * f), Fade(sprout, 0.36f), bud, sprout);
                Line(A, B, 0.014f * s, Fade(Light, 0.86f));
            }
        } else {
            // Different starting angles break the mirror on purpose of the layout: -1, 32 and 65
            // degrees on one side, 13, 46 and 79 on the other.
            const float a0 = i < 0 ? -1.0f : 13.0f;
            for (int32_t k = 0; k < 3; ++k) {
                const float r = k == 1 ? 0.759f : 0.91f;
                const Vector2 q = p + D(a0 + 33.0f * static_cast<float>(k)) * (r * s);
                Crystal(q, {0.45f * i, 0.89f}, 0.092f * s, 0.043f * s, sprout);
                Star(q, 0.062f * s, bud);
            }
        }
    }
}

void DuelOrbArt::DrawHexMist(Vector2 p, float s, bool detail) {
    const Color lilac = Mix(tint, {0.8588f, 0.6235f, 1.0f, 1.0f}, 0.52f);
    const Color dusk{0.4196f, 0.2235f, 0.5647f, 1.0f};
    if (detail) {
        for (int32_t k = 0; k < 6; ++k) {
            const Vector2 d = Dir(90.0f + 60.0f * static_cast<float>(k));
            const Vector2 A = p + d * (0.792f * s), B = p + d * (0.937f * s);
            const Vector2 L = p + (d * 0.851f + Cw(d) * 0.144f) * s, R = p + (d * 0.851f + Ccw(d) * 0.144f) * s;
            Tri(L, B, A, Fade(lilac, 0.12f), lilac, dusk);
            Tri(A, B, R, dusk, White, Fade(lilac, 0.12f));
            Line(L, B, 0.029f * s, lilac);
            Line(B, R, 0.029f * s, lilac);
        }
        return;
    }
    for (const float b : {77.0f, 197.0f, 317.0f}) {
        const Vector2 out = Dir(b), side = Ccw(out);
        Vector2 lastC, lastE1, lastE2;
        Color lastCol;
        for (int32_t n = 0; n < 16; ++n) {
            // w goes from 0 to 1 along the wisp in 15 equal parts and t is the phase of its waves.
            // The wisp winds in and out by radial while it moves sideways by lateral.
            const float w = static_cast<float>(n) / 15.0f;
            const float t = 4.97f * w - 0.33f;
            const float radial = 0.81f + 0.153f * std::sin(t);
            const float lateral = 0.83f * w - 0.49f + 0.124f * std::sin(1.43f * t);
            const Vector2 C = p + (out * radial + side * lateral) * s;
            // The derivative of the two wave formulas above with respect to w: 0.153 * 4.97 =
            // 0.76041 and 0.124 * 1.43 * 4.97 = 0.88128. If a factor there changes, these must
            // follow, or the width won't stand square to the path.
            const Vector2 T = out * (0.76041f * std::cos(t)) + side * (0.83f + 0.88128f * std::cos(1.43f * t));
            const Vector2 N = Unit(Cw(T));
            // Half the width, zero at both ends like the alpha in col, so the wisp tapers and
            // fades together.
            const float M = 0.106f * s * std::sin(Pi * w);
            const Vector2 E1 = C - N * M, E2 = C + N * M;
            const Color col = Fade(Mix(lilac, White, Clamp01(0.58f * w)), 0.9f * std::sin(Pi * w));
            // The first sample has no predecessor to join, so it just fills the last values. Later
            // ones add two triangles on each side of the centre line, opaque there and faint at
            // the edges.
            if (n >= 1) {
                Tri(lastE1, lastC, E1, Fade(dusk, 0.0f), lastCol, Fade(dusk, 0.0f));
                Tri(E1, lastC, C, Fade(dusk, 0.0f), lastCol, col);
                Tri(lastC, lastE2, C, lastCol, Fade(lilac, 0.14f), col);
                Tri(C, lastE2, E2, col, Fade(lilac, 0.14f), Fade(lilac, 0.14f));
            }
            lastC = C;
            lastE1 = E1;
            lastE2 = E2;
            lastCol = col;
        }
    }
}

void DuelOrbArt::DrawBurstWave(Vector2 p, float s, bool detail) {
    const Color aqua = Mix(tint, {0.3176f, 0.9529f, 0.8549f, 1.0f}, 0.47f);
    const Color teal{0.2f, 0.6353f, 0.7529f, 1.0f};
    const Color foam{0.749f, 1.0f, 0.9804f, 1.0f};
    if (!detail) {
        for (const float i : {-1.0f, 1.0f}) {
            // Mirrors x through i, so one list of points serves both sides.
            auto m = [&](float x, float y) { return p + Vector2{i * x, y} * s; };
            const Vector2 P0 = m(0.543f, 0.514f), P1 = m(0.619f, 0.719f), P2 = m(0.791f, 0.691f);
            const Vector2 P3 = m(0.814f, 0.598f), P4 = m(0.731f, 0.548f), P5 = m(0.651f, 0.587f);
            Tri(P0, P1, P5, Fade(aqua, 0.04f), aqua, teal);
            Tri(P5, P1, P2, teal, aqua, foam);
            Tri(P5, P2, P4, teal, foam, aqua);
            Tri(P4, P2, P3, aqua, foam, aqua);
            Line(P1, P2, 0.029f * s, foam);
            Ribbon(p, s, 270 + 12 * i, 133 * i, 0.832f, 0.948f, 0.11f, aqua);
            for (int32_t k = 0; k < 2; ++k) {
                const float kf = static_cast<float>(k);
                // Two bubbles on each side: the first at 0.904 across and 0.463 up, the second at
                // 0.98 and 0.303 and a little smaller.
                const Vector2 q = p + Vector2{i * (0.904f + 0.076f * kf), 0.463f - 0.16f * kf} * s;
                const float z = (0.076f - 0.018f * kf) * s;
                Ring(q, 0.69f * z, 0.43f * z, aqua, 9);
                // Up and to the left of its bubble on both sides.
                Star(q + Vector2{-0.21f * z, 0.24f * z}, 0.47f * z, foam);
            }
        }
        return;
    }
    struct Crest {
        float x, y, h, k;
        Color c;
    };
    for (const Crest crest :
         {Crest{0.765f, -0.779f, 0.217f, 0.089f, aqua}, Crest{0.584f, -0.747f, 0.107f, 0.061f, foam}}) {
        Vector2 lastC, lastO;
        Color lastCol;
        for (int32_t n = 0; n <= 18; ++n) {
            const float t = static_cast<float>(n) / 18.0f;
            // Runs from -174 to -5 degrees, where the sine is negative, so the curve hangs below
            // crest.y and its ends lie near that height.
            const float a = (169.0f * t - 174.0f) * Radians;
            const float u = std::sin(Pi * t);
            const Vector2 C = p + Vector2{crest.x * std::cos(a), crest.y + crest.h * std::sin(a)} * s;
            // The upper edge is lifted by u, which is zero at both ends, so the crest closes to a
            // point on either side. It carries no alpha, so the colour fades away from the curve.
            const Vector2 O = C + Vector2{0.0f, crest.k * s * u};
            const Color col = Fade(crest.c, u);
            if (n >= 1) {
                Tri(lastC, lastO, C, lastCol, Fade(aqua, 0.0f), col);
                Tri(C, lastO, O, col, Fade(aqua, 0.0f), Fade(aqua, 0.0f));
            }
            lastC = C;
            lastO = O;
            lastCol = col;
        }
    }
}

void DuelOrbArt::DrawGoldenSeed(Vector2 p, float s, bool detail) {
    const Color gold{1.0f, 0.8157f, 0.2706f, 1.0f};
    const Color lime{0.7686f, 0.9843f, 0.3725f, 1.0f};
    for (const float i : {-1.0f, 1.0f}) {
        if (!detail) {
            Ribbon(p, s, 270 + 3 * i, 129 * i, 0.815f, 0.964f, 0.189f, gold);
            Ribbon(p, s, 270 + 34 * i, 107 * i, 0.727f, 0.979f, 0.066f, lime);
            for (int32_t k = 0; k < 3; ++k) {
                // Leaves at -53, -27 and -1 degrees. D points outwards and N along the rim, with i
                // mirroring both.
                const float t = (26.0f * static_cast<float>(k) - 53.0f) * Radians;
                const Vector2 D{i * std::cos(t), std::sin(t)}, N{-i * std::sin(t), std::cos(t)};
                const Vector2 c = p + D * (0.882f * s);
                const Vector2 A = c - N * (0.154f * s), B = c + (D * 0.138f - N * 0.067f) * s;
                const Vector2 C = c + (D * 0.161f + N * 0.121f) * s;
                Tri(A, B, C, tint, gold, Light);
                Tri(A, C, c, Light, White, Fade(gold, 0.25f));
            }
        } else {
            const Vector2 e = p + Vector2{0.0f, 0.789f * s}, l = e + Vector2{0.216f * i, 0.088f} * s;
            const Vector2 o = l + Vector2{0.0f, 0.131f * s}, t = e + Vector2{0.421f * i, 0.147f} * s;
            Tri(e, l, o, gold, Light, lime);
            Tri(l, o, t, Light, lime, White);
            Tri(e, l - Vector2{0.0f, 0.119f * s}, t, tint, lime, Light);
            Line(e, t, 0.018f * s, White);
            Star(p + Vector2{0.672f * i, 0.673f} * s, 0.086f * s, gold);
        }
    }
    // These pieces lie on the mirror axis, so they come after the loop; inside it they would be
    // drawn twice.
    if (detail)
        Crystal(p + Vector2{0.0f, 0.974f * s}, {0.0f, 1.0f}, 0.124f * s, 0.066f * s, gold);
    else
        Gem(p + Vector2{0.0f, -0.924f * s}, 0.107f * s, gold);
}

void DuelOrbArt::DrawTwinFish(Vector2 p, float s, bool detail) {
    const Color pale = Lift(tint, 0.72f);
    const Color ink{0.1098f, 0.0824f, 0.2039f, 1.0f};
    const Color darkRim{0.3882f, 0.3529f, 0.6078f, 1.0f};
    const Color darkBody{0.5882f, 0.5843f, 0.8431f, 1.0f};
    auto polar = [&](float t, float r) { return p + Dir(t) * (r * s); };
    for (int32_t f = 0; f < 2; ++f) {
        // The second fish is the first turned by half a circle, with the light and dark colours
        // swapped in the lines below.
        const float a0 = 180.0f * static_cast<float>(f);
        if (detail) {
            Ribbon(p, s, a0 + 14, 70, 0.83f, 1.025f, 0.056f, Light);
            // The end of the ribbon just drawn: 14 + 70 = 84 degrees at radius 1.025.
            const Vector2 q = polar(a0 + 84, 1.025f);
            Star(q, 0.1f * s, Light);
            Star(q, 0.057f * s, White);
            continue;
        }
        const Color H = f == 0 ? pale : ink, R = f == 0 ? tint : darkRim, Bc = f == 0 ? Light : darkBody;
        // The body begins 1.97 radians behind a0 and sweeps 2.1, so it ends 0.13 past it. The tail
        // fin reaches further back, to 2.42.
        const float a = a0 * Radians - 1.97f;
        const Vector2 da = UI::AstrolabeGraphic::Axis(a);
        const Vector2 V = p + da * (0.9f * s), F = p + UI::AstrolabeGraphic::Axis(a0 * Radians - 2.42f) * (0.91f * s);
        const Vector2 o = da * (0.111f * s);
        Tri(V, F + o, F, H, Fade(R, 0.1f), R);
        Tri(V, F - o, F, H, Fade(R, 0.1f), R);
        Vector2 lastInner = V - da * (0.018f * s), lastOuter = V + da * (0.018f * s);
        for (int32_t n = 1; n <= 18; ++n) {
            const float c = static_cast<float>(n) / 18.0f;
            const Vector2 d = UI::AstrolabeGraphic::Axis(a + 2.1f * c);
            const float rho = 0.9f + 0.055f * std::sin(-2.0f * Pi * c);
            // Half the body's thickness. It starts at 0.018, matching the two points set before
            // the loop, so there is no step. The cube moves the bulge towards the head, to about c
            // = 0.79, and at c = 1 both terms vanish and close the nose.
            const float W = (1.0f - c) * 0.018f + 0.118f * std::sin(Pi * c * c * c);
            const Vector2 inner = p + d * ((rho - W) * s), outer = p + d * ((rho + W) * s);
            Tri(lastInner, lastOuter, inner, H, Bc, H);
            Tri(inner, lastOuter, outer, H, Bc, Bc);
            lastInner = inner;
            lastOuter = outer;
        }
        // The eye takes the other fish's colour, which keeps it visible on its own body.
        const Color eye = f == 0 ? ink : pale;
        const Vector2 E = p + UI::AstrolabeGraphic::Axis(a0 * Radians - 0.079f) * (0.929f * s);
        const Vector2 J = Dir(a0) * (0.041f * s);
        // Two triangles that share the line from E - J to E + J make a small diamond.
        Tri(E - J, E + Ccw(J), E + J, eye, eye, eye);
        Tri(E - J, E + J, E - Ccw(J), eye, eye, eye);
    }
}

} // namespace Pelloran::Visuals
