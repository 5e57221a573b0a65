#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "audio/service/game_sfx.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_flights.h"
#include "visuals/effects/projectile_shape.h"
#include "visuals/effects/star_fate_light.h"

namespace Pelloran::Visuals {

// The figure family a hero's signature accent is drawn from.
enum class Motif : int32_t { None = 0, Comet, Orbit, Shatter, Prism, Funnel, Fork, Petal, Mark, Chime };

struct HeroSignature {
    Audio::GameSfx Cue = static_cast<Audio::GameSfx>(0);
    Visuals::Motif Motif = Visuals::Motif::None;
    int32_t Variant = 0;
};

// The rate limits of one side's accents, on the unscaled clock.
struct AccentBudget {
    static constexpr int32_t CueCount = 74;
    // Per cue: the time before which it may not accent again.
    std::array<float, CueCount> Times{};
    // The end of the current window and the accents started in it.
    float Window = 0.0f;
    int32_t Count = 0;
};

// The star-fate light of one board slot of one side.
struct FateChannel {
    Platform::Canvas::Node* Anchor = nullptr;
    Visuals::StarFateLight* Light = nullptr;
    std::string Hero;
    // Nodes shown in the last 1.42 s (bits 0..4 for ranks 1..5).
    int32_t Recent = 0;
    // The rank last shown, 0 for none.
    int32_t Cursor = 0;
    // A channel that never played is as long ago as can be.
    float Time = -std::numeric_limits<float>::infinity();
};

// The hero signature accents of one effects layer, the wardrobe outfit engraving and trail of the local
// player's effects, and the star-fate lights over the board slots. Everything draws with the layer's
// particle and ring pools and goes by the unscaled clock; a call that meets a limit draws nothing.
class HeroAccents final : public Platform::Canvas::Component {
public:
    static constexpr float CueGap = 0.32f;
    static constexpr float WindowSeconds = 0.12f;
    static constexpr int32_t AccentsPerWindow = 3;
    static constexpr int32_t EngraveParticleLimit = 159;
    static constexpr int32_t TrailParticleLimit = 105;
    static constexpr float FateMemory = 1.42f;
    static constexpr float FateJoin = 0.25f;

    // The accents of the layer, made on first use; they live as long as the layer.
    static HeroAccents& Of(CombatParticleSystem& layer);
    // What the projectile flights hand their trails and critical-hit engravings to.
    static IShotAccents& ShotHooks();

    // The accent cue, motif and variant of a hero id; cue 0 and no motif for any other id.
    static HeroSignature Signature(std::string_view id);
    // The particle shape of a wardrobe ball-style item.
    static ProjectileShape Flourish(int32_t theme);

    // The hero's signature burst at a point, limited per cue and per side; audible for the local player's
    // own heroes, who also get the outfit engraving and the accent cue.
    void HeroAccent(const Core::Units::UnitDefinition* source, Platform::Vector2 at, bool audible);
    // The outfit engraving of the layer's wardrobe item; full for a confirmed accent or a star fate.
    void Engrave(Platform::Vector2 at, bool full) { Engrave(at, full, layer_->Regalia()); }
    // The same for the item given (a shot carries its side's item).
    void Engrave(Platform::Vector2 at, bool full, int32_t item);
    // The outfit trail of a shot at the load level.
    void EnamelTrail(const ProjectileView& p, Platform::Vector2 at, Platform::Vector2 forward, int32_t load);
    // The star-fate light over a board slot of one side for the nodes of the mask.
    void PlayStarFate(int32_t slot, bool own, const Core::Units::UnitDefinition* hero, int32_t mask,
                      Platform::Vector2 position, float side);

    int32_t StarLightCount() const { return static_cast<int32_t>(starLights_.size()); }
    const FateChannel* Channel(bool own, int32_t slot) const;
    const AccentBudget& OwnAccents() const { return ownAccents_; }
    const AccentBudget& OtherAccents() const { return otherAccents_; }
    float NextSignature() const { return nextSignature_; }

private:
    friend class Platform::Canvas::Node;
    HeroAccents() = default;
    float Now() const;
    void DrawFigure(const Core::Units::UnitDefinition& hero, HeroSignature signature, Platform::Vector2 at);
    bool DrawOwnFigure(std::string_view id, Platform::Vector2 at, Platform::Color hero, Platform::Color light);
    void DrawMotif(HeroSignature signature, Platform::Vector2 at, Platform::Color hero, Platform::Color light);

    CombatParticleSystem* layer_ = nullptr;
    AccentBudget ownAccents_;
    AccentBudget otherAccents_;
    std::map<std::pair<bool, int32_t>, FateChannel> starLights_;
    float nextSignature_ = 0.0f;
};

} // namespace Pelloran::Visuals
