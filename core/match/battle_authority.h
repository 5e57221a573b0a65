#pragma once

#include <cstdint>
#include <string>

#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"

namespace Pelloran::Core::Match {

// What decides a match: the screens hand it commands, tick it once per frame and read snapshots.
class IBattleAuthority {
public:
    virtual ~IBattleAuthority() = default;
    virtual const std::string& LocalPlayerId() const = 0;
    // True when the command was accepted for processing or sending.
    virtual bool Submit(Records::MatchCommand* command) = 0;
    // The frame's speed-scaled seconds.
    virtual void Tick(float elapsedSeconds) = 0;
    virtual Records::MatchSnapshot GetSnapshot() = 0;
};

// An authority whose revision changes whenever its snapshot changes.
class IVersionedBattleAuthority {
public:
    virtual ~IVersionedBattleAuthority() = default;
    virtual int64_t SnapshotRevision() const = 0;
};

// The authority of server-ordered matches: GetSnapshot answers a private copy of the latest applied
// frame and the revision is the last applied server tick.
class IServerOrderedBattleAuthority : public IVersionedBattleAuthority {
public:
    // True while a restore replay is being applied.
    virtual bool Restoring() const = 0;
};

// The match channel of a network authority. Main thread only; TryReadSnapshot never blocks.
class IMatchTransport {
public:
    virtual ~IMatchTransport() = default;
    virtual bool IsConnected() const = 0;
    virtual void Connect(const std::string& endpoint, const std::string& authenticationToken) = 0;
    virtual void Disconnect() = 0;
    // Sends in call order, as stamped by the authority.
    virtual void SendCommand(const Records::MatchCommand& command) = 0;
    // Each snapshot received since the last call, one per call, in arrival order.
    virtual bool TryReadSnapshot(Records::MatchSnapshot& snapshot) = 0;
};

} // namespace Pelloran::Core::Match
