#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/units/hero_ids.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::Visuals {

// The fire hero's ember flow, bound on the portrait in place of a motif.
class RuzezireEmberFlow;

// One layer of drawn orb art over a ball portrait: contact shadow, glass, the hero's motif, orbit crown,
// glint, fusion crown or the motif's motes. The mesh is static; all motion goes through Pose and the
// glint and motif animations, which change only the transform and the renderer alpha.
class DuelOrbArt final : public UI::AstrolabeGraphic {
public:
    enum class Layer : int32_t { Contact = 0, Glass = 1, Signature = 2, Orbit = 3, Glint = 4, Fusion = 5, Motes = 6 };

    // What draws a hero's motif.
    enum class MotifSource : int32_t { None = 0, Painter = 1, Figure = 2, Crest = 3, EmberFlow = 4 };

    // Draws the body (detail false) or the motes (detail true) of one hero's motif.
    using Painter = void (DuelOrbArt::*)(Platform::Vector2 p, float s, bool detail);
    struct PainterSlot {
        std::string_view hero;
        Painter painter;
    };
    // The heroes with a painter of their own, in dispatch order. An empty slot draws nothing.
    static const std::array<PainterSlot, 26> Painters;

    // The hero whose glint circles the ball, and the fire hero whose ember flow replaces its motif.
    static constexpr std::string_view ElectricHero = Core::Units::HeroIds::Volt;
    static constexpr std::string_view FireHero = Core::Units::HeroIds::Ruzezire;

    // A hero id among the motif heroes, worked out on Configure so that ticks compare no strings.
    enum class MotifHero : uint8_t;

    static DuelOrbArt& Create(Platform::Canvas::Node& parent, Layer layer);
    static bool SupportsMotif(std::string_view id);
    static MotifSource MotifSourceOf(std::string_view id);
    // The painter slot of a hero; null when the hero has none.
    static Painter PainterFor(std::string_view id);
    static void Pose(DuelOrbArt* art, float scale, float angle, float opacity, float y, float x);

    void Configure(std::string id, Platform::Color hue, int32_t stars, bool frame);
    void HideMotif();
    void AnimateGlint(float beat, bool electric, float intensity);
    void AnimateCrest(float beat, float fit, float power, float gain, float kick);
    void AnimateMotif(float beat, float shotAge, bool crit, float intensity);
    Platform::Color SkillHue() const;

    bool HasMotif() const { return hasMotif; }
    Layer GetLayer() const { return layer; }
    int32_t Rank() const { return rank; }
    const std::string& Hero() const { return hero; }
    Platform::Color Tint() const { return tint; }
    bool Framed() const { return framed; }
    DuelOrbArt* Motes() const { return motes.Get(); }
    RuzezireEmberFlow* Sword() const { return sword.Get(); }

protected:
    void Draw(const Platform::Rect& rect) override;

private:
    friend class Platform::Canvas::Node;

    DuelOrbArt() { SetRaycastTarget(false); }

    void BindMotif();
    void DrawMotif(Platform::Vector2 p, float s, bool detail);
    void DrawCrest(Platform::Vector2 p, float s, bool detail);
    void Glass(Platform::Vector2 p, float s);
    void Orbit(Platform::Vector2 p, float s);
    void Signature(Platform::Vector2 p, float s);
    void Fusion(Platform::Vector2 p, float s);
    void DrawVolt(Platform::Vector2 p, float s, bool detail);
    void DrawVoid(Platform::Vector2 p, float s, bool detail);
    void DrawFlare(Platform::Vector2 p, float s, bool detail);
    void DrawFrost(Platform::Vector2 p, float s, bool detail);
    void DrawArcRelay(Platform::Vector2 p, float s, bool detail);
    void DrawStarNeedle(Platform::Vector2 p, float s, bool detail);
    void DrawStoneClamps(Platform::Vector2 p, float s, bool detail);
    void DrawIronThorn(Platform::Vector2 p, float s, bool detail);
    void DrawHexMist(Platform::Vector2 p, float s, bool detail);
    void DrawBurstWave(Platform::Vector2 p, float s, bool detail);
    void DrawThreePhases(Platform::Vector2 p, float s, bool detail);
    void DrawGoldenSeed(Platform::Vector2 p, float s, bool detail);
    void DrawTwinFish(Platform::Vector2 p, float s, bool detail);
    void DrawMoonFan(Platform::Vector2 p, float s, bool detail);
    void DrawSprouts(Platform::Vector2 p, float s, bool detail);
    // The legendary heroes' painters, in legendary_orb_painters.cpp.
    void DrawNightveil(Platform::Vector2 p, float s, bool detail);
    void DrawStarAnchor(Platform::Vector2 p, float s, bool detail);
    void DrawEclipse(Platform::Vector2 p, float s, bool detail);
    void DrawVerdict(Platform::Vector2 p, float s, bool detail);
    void DrawMirrorSong(Platform::Vector2 p, float s, bool detail);
    void DrawTidalCrests(Platform::Vector2 p, float s, bool detail);
    void DrawDragonVein(Platform::Vector2 p, float s, bool detail);
    void DrawLanternGuides(Platform::Vector2 p, float s, bool detail);
    void DrawPactWisps(Platform::Vector2 p, float s, bool detail);
    void DrawStormCrown(Platform::Vector2 p, float s, bool detail);
    void DrawDawn(Platform::Vector2 p, float s, bool detail);
    void DrawMeteorShower(Platform::Vector2 p, float s, bool detail);
    void DrawTimeSand(Platform::Vector2 p, float s, bool detail);
    void DrawPrism(Platform::Vector2 p, float s, bool detail);
    void DrawIceCrown(Platform::Vector2 p, float s, bool detail);

    void Arc(Platform::Vector2 p, float inner, float outer, float from, float to, Platform::Color a, Platform::Color b,
             int32_t steps);
    void Ribbon(Platform::Vector2 p, float s, float start, float sweep, float r0, float r1, float breadth,
                Platform::Color c);
    void Crystal(Platform::Vector2 p, Platform::Vector2 axis, float h, float w, Platform::Color hue);
    void Flame(Platform::Vector2 origin, float height, float bend);
    void Bolt(Platform::Vector2 p, float s, float angle, Platform::Color electric);

    Platform::Canvas::Ref<DuelOrbArt> motes;
    Platform::Canvas::Ref<RuzezireEmberFlow> sword;
    bool hasMotif = false;
    Layer layer = Layer::Glass;
    int32_t rank = 1;
    std::string hero;
    Platform::Color tint = Platform::Color::White();
    bool framed = false;
    MotifHero key{};
};

} // namespace Pelloran::Visuals
