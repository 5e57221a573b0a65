/*
 * Turns a rename request into one diamond payment that also writes the name. The request id and
 * the profile's processed ids decide first whether the name needs judging; a new request then goes
 * through the name policy, a comparison with the current name and a balance check. Whatever passes
 * ends in the wallet's Spend, which receives the cost, the id and the callback that edits the
 * profile.
 */
#include "core/profile/player_identity_service.h"

#include <algorithm>

#include "core/profile/player_name_policy.h"
#include "core/profile/player_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Economy::CurrencyKind;
using Profile::TransactionResult;

PlayerIdentityService::PlayerIdentityService(PlayerService* playerService)
    : players_(*Platform::RequireNotNull(playerService, "playerService")) {}

TransactionResult PlayerIdentityService::Rename(std::string_view requestedName, std::string_view requestId) {
    const std::string id(requestId);
    if (Platform::Text::IsBlank(id))
        return TransactionResult::Rejected(id, "missing-request-id", "改名操作缺少識別碼，請重試。");
    std::string name;
    const PlayerProfile& profile = players_.Profile();
    const auto& processed = profile.ProcessedTransactionIds;
    const bool committed = std::find(processed.begin(), processed.end(), id) != processed.end();
    // For a committed id the name stays empty, so Spend has to recognise the id before running the
    // callback, or the display name would be blanked.
    if (!committed) {
        std::string code, message;
        if (!PlayerNamePolicy::TryNormalize(requestedName, name, code, message))
            return TransactionResult::Rejected(id, code, message);
        // Compares the normalised name, so the current name with extra blanks around it counts as
        // unchanged.
        if (name == profile.DisplayName)
            return TransactionResult::Rejected(id, "name-unchanged", "新名字和目前名字相同，不會扣除鑽石。");
        // A balance of exactly 20 passes and 19 is refused.
        if (players_.Wallet().Balance(CurrencyKind::Diamond) < PlayerNamePolicy::RenameDiamondCost)
            return TransactionResult::Rejected(
                id, "insufficient-diamonds",
                Platform::NumberFormat::Composite("鑽石不足，改名需要 {0} 鑽石。",
                                                  {PlayerNamePolicy::RenameDiamondCost}));
    }
    // The lambda holds its own copy of the name and edits the profile it is handed, not the const
    // reference read above.
    return players_.Wallet().Spend(CurrencyKind::Diamond, PlayerNamePolicy::RenameDiamondCost, id, "profile-rename",
                                   [name](PlayerProfile& live) {
                                       if (live.DisplayName == name) return false;
                                       live.DisplayName = name;
                                       return true;
                                   });
}

} // namespace Pelloran::Core::Profile
