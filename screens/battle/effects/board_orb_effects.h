#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "core/combat/combat_fwd.h"
#include "platform/base/vector2.h"
#include "platform/canvas/node.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Core::Battle {
class BattleSession;
} // namespace Pelloran::Core::Battle
namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Screens::Battle {

class BoardAttackPips;

// The life of one board cell's ball: it breathes and glints while idle and recoils away from its target
// when it fires. Kept by value per cell by the board views; the drawn layers are created once per cell.
class BoardOrbEffects {
public:
    static constexpr float MergeSeconds = 0.115f;
    static constexpr float RecoilSeconds = 0.174f;

    void Bind(Platform::Canvas::Node* portrait, const Core::Units::UnitDefinition& def, int32_t id, int32_t stars,
              bool framed, BoardAttackPips* attackPips);
    void Clear();
    void Petrified(bool value);
    // `heading` points at the target in the cell's local space; any length, zero meaning up.
    void Fire(float stamp, bool crit, float elapsed, Platform::Vector2 heading);
    // The solo battlefield's step for board slot `index` of a live battle.
    void Tick(const Core::Battle::BattleSession& battle, const Core::Combat::CombatRuntime* lane, int32_t index,
              float now);
    void Tick(int32_t index, float now);

    BoardAttackPips* Pips() const { return pips.Get(); }
    bool Visible() const { return visible; }
    bool IsPetrified() const { return petrified; }
    bool Critical() const { return critical; }
    float FiredAt() const { return firedAt; }
    float LastVolley() const { return lastVolley; }
    Platform::Vector2 Recoil() const { return recoil; }
    int32_t RuntimeId() const { return runtimeId; }
    const Visuals::DuelOrbCell* Layers() const { return cell ? &*cell : nullptr; }

private:
    float Now() const;

    // The mantle, glass, glint, signature and crown layers over the face.
    std::optional<Visuals::DuelOrbCell> cell;
    Platform::Canvas::Ref<Platform::Canvas::Node> layersOn;
    int32_t runtimeId = 0;
    int32_t starRank = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> face;
    Platform::Canvas::Ref<BoardAttackPips> pips;
    float hand = 1.0f;
    Platform::Vector2 recoil{};
    bool electric = false;
    bool burningSword = false;
    bool hasMotif = false;
    bool petrified = false;
    bool visible = false;
    float lastVolley = -std::numeric_limits<float>::infinity();
    float firedAt = -std::numeric_limits<float>::infinity();
    float nextIdle = 0.0f;
    bool critical = false;
};

} // namespace Pelloran::Screens::Battle
