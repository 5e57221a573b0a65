/*
 * Turns away a change with a blank id or no mutation and passes the rest to the player service's
 * ExecuteAtomic. The id is checked first, so it decides the error code when both are missing.
 */
#include "core/profile/transaction_service.h"

#include "core/profile/player_service.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

std::string TransactionService::PlayerId() const { return players_.Profile().PlayerId; }

TransactionResult TransactionService::Execute(std::string_view transactionId, std::string_view operation,
                                              const Profile::ProfileMutation& mutation) {
    if (Platform::Text::IsBlank(transactionId))
        return TransactionResult::Rejected(std::string(transactionId), "missing-request-id",
                                           "每筆操作都需要 RequestId。 ");
    if (!mutation)
        return TransactionResult::Rejected(std::string(transactionId), "missing-mutation", "交易內容不存在。 ");
    return players_.ExecuteAtomic(transactionId, operation, mutation);
}

// Each call gives a fresh id, so two selections made through Select are separate transactions;
// "team-select" becomes "team-select-" followed by the GUID.
std::string TransactionService::NewId(std::string_view prefix) {
    const std::string head = Platform::Text::IsBlank(prefix) ? std::string("tx") : std::string(prefix);
    return head + "-" + Platform::Guid::NewGuid();
}

} // namespace Pelloran::Core::Profile
