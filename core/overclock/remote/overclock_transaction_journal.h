#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/remote/overclock_client.h"
#include "core/overclock/remote/pending_overclock_operation.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Overclock {

// A journal failure. Its message is player-facing and shown unchanged. Permanent failures repeat on
// every retry of the same record (its embedded profile disagrees, or the server keeps refusing it);
// the others may settle later (a lost connection, an account switched meanwhile).
class OverclockJournalError : public Platform::InvalidOperationError {
public:
    OverclockJournalError(const std::string& message, bool permanent)
        : Platform::InvalidOperationError(message), permanent_(permanent) {}
    bool Permanent() const { return permanent_; }

private:
    bool permanent_;
};

// Runs a stored operation to exactly one result: checkpoint (when not yet acknowledged), draw or
// equip with the record's request id, reconcile the wallet, save, clear. Every failure leaves the
// stored record as it was.
struct OverclockTransactionJournal {
    // Gives the current profile, or null when there is none.
    using Load = std::function<Profile::PlayerProfile*()>;
    using Save = std::function<void(Profile::PlayerProfile&)>;
    using Persist = std::function<void(const PendingOverclockOperation&)>;
    using Clear = std::function<void()>;

    static Platform::Task<OverclockOperationResult> Execute(std::shared_ptr<OverclockClient> client,
                                                            std::string accessToken, std::string playerId,
                                                            PendingOverclockOperation record, Load load, Save save,
                                                            Persist persist, Clear clear,
                                                            Platform::CancellationToken cancellation = {});
};

} // namespace Pelloran::Core::Overclock
