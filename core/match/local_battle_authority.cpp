/*
 * Stamps each player command with an owner and a rising sequence number, then hands it to an
 * in-process session or to a transport, from which Tick collects snapshots.
 */
#include "core/match/local_battle_authority.h"

#include <utility>

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

LocalBattleAuthority::LocalBattleAuthority(std::string localPlayerId, std::shared_ptr<MatchSession> session)
    : session_(std::move(session)), localPlayerId_(std::move(localPlayerId)) {
    // Tests the member because the parameter has already been moved from.
    if (session_ == nullptr) throw Platform::ArgumentNullError("session");
}

bool LocalBattleAuthority::Submit(Records::MatchCommand* command) {
    if (command == nullptr) return false;
    if (Platform::Text::IsNullOrWhiteSpace(command->PlayerId)) command->PlayerId = localPlayerId_;
    command->Sequence = ++sequence_;
    return session_->Submit(command);
}

NetworkBattleAuthority::NetworkBattleAuthority(std::string localPlayerId, std::shared_ptr<IMatchTransport> transport)
    : transport_(std::move(transport)), localPlayerId_(std::move(localPlayerId)) {
    if (transport_ == nullptr) throw Platform::ArgumentNullError("transport");
}

bool NetworkBattleAuthority::Submit(Records::MatchCommand* command) {
    const bool connected = transport_->IsConnected();
    if (!connected || command == nullptr) return false;
    // Replaces whatever id the caller set, whereas the local authority only fills a blank one.
    command->PlayerId = localPlayerId_;
    // Numbered after the checks, so a refused command uses up no number.
    command->Sequence = ++sequence_;
    transport_->SendCommand(*command);
    return true;
}

void NetworkBattleAuthority::Tick(float) {
    // Drains the backlog: of three waiting snapshots only the last is kept, and with none waiting
    // latest_ stays.
    Records::MatchSnapshot next;
    while (transport_->TryReadSnapshot(next)) latest_ = std::move(next);
}

} // namespace Pelloran::Core::Match
