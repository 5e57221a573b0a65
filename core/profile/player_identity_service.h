#pragma once

#include <string_view>

#include "core/profile/transaction_result.h"

namespace Pelloran::Core::Profile {

class PlayerService;

// The paid rename: one wallet transaction that takes the diamonds and writes the new name.
class PlayerIdentityService final {
public:
    // The player service is required (ArgumentNullError naming "playerService").
    explicit PlayerIdentityService(PlayerService* playerService);

    // A request id already committed is answered as that duplicate, without judging the name again.
    Profile::TransactionResult Rename(std::string_view requestedName, std::string_view requestId);

private:
    PlayerService& players_;
};

} // namespace Pelloran::Core::Profile
