#pragma once

#include <cstdint>

// What a header needs to hold a lane's combat by pointer or name its outcome, without the runtime's
// includes; the sources that use them include core/combat/combat_runtime.h.
namespace Pelloran::Core::Combat {

enum class BattleOutcome : int32_t;
class CombatRuntime;

} // namespace Pelloran::Core::Combat
