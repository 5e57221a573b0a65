#pragma once

// What a header needs to hold the match, its authority or its co-op team by pointer, without the
// session's includes; the sources that use them include the defining headers.
namespace Pelloran::Core::Match {

class ArenaFrameBuffers;
class CoopTeam;
class IBattleAuthority;
class IRunningMatch;
class IServerOrderedBattleAuthority;
class IVersionedBattleAuthority;
class LocalBattleAuthority;
class MatchSession;

} // namespace Pelloran::Core::Match
