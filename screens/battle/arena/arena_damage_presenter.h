#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/damage_applied_event.h"
#include "core/records/match_snapshot.h"
#include "platform/base/vector2.h"
#include "screens/battle/lanes/blaze_cue_window.h"

namespace Pelloran::Screens::Battle {

class IArenaEffectPlayer;
class IArenaLaneProbe;
class PvpArenaScene;

// Shows every damage event of both lanes once, in sequence order: the floating number, the hero cues the
// event names, a hit accent on critical and killing hits and a tap for the local player's critical basic
// hits. Each lane's cursor is primed on first sight, so a late join or a restore replays no old hit.
class ArenaDamagePresenter {
public:
    static constexpr int32_t PathSampleCount = 97;
    static constexpr float SwiftBladeMonsterSize = 64.0f;

    ArenaDamagePresenter(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects);

    void SyncDamageNumbers(const Core::Records::MatchSnapshot& matchSnapshot);
    // The root-local hit point: the enemy, else the fixed path progress when it has one.
    bool TryResolveDamageAnchor(std::string_view playerId, const Core::Records::DamageAppliedEvent& damage,
                                Platform::Vector2& position) const;
    // The lane's enemy path at progress i / 96, root-local; unavailable points are left out.
    void BuildLanePathSamples(int32_t lane, std::vector<Platform::Vector2>& samples) const;

    // Forgets every lane (the controller's teardown).
    void Clear();

    // Per lane, the highest damage sequence handled; the preview hooks may set it.
    std::map<std::string, int64_t, std::less<>> latestDamageSequence;
    std::vector<const Core::Records::DamageAppliedEvent*> orderedDamageEvents;
    BlazeCueWindow seenRuzezireBlazeCues;

private:
    void Present(const Core::Records::DamageAppliedEvent& value, const std::string& playerId, int32_t lane,
                 bool audible);

    PvpArenaScene& scene_;
    IArenaLaneProbe& lanes_;
    IArenaEffectPlayer& effects_;
    std::vector<Platform::Vector2> pathSamples_;
    std::string pathKey_;
};

} // namespace Pelloran::Screens::Battle
