#pragma once

#include <string>
#include <string_view>

#include "core/profile/profile_mutation.h"
#include "core/profile/transaction_result.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Core::Profile {

// The entry point of every atomic, request-id keyed profile change.
class TransactionService {
public:
    explicit TransactionService(Profile::PlayerService& players) : players_(players) {}

    std::string PlayerId() const;

    // Checks the request, then runs it as one transaction of the player service.
    TransactionResult Execute(std::string_view transactionId, std::string_view operation,
                              const Profile::ProfileMutation& mutation);

    // The prefix ("tx" when blank), "-" and a new GUID as 32 lower-case hex digits.
    static std::string NewId(std::string_view prefix);

private:
    Profile::PlayerService& players_;
};

} // namespace Pelloran::Core::Profile
