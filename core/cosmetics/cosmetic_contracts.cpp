/*
 * Converts cosmetic types to and from their text keys and builds the two kinds of transaction
 * result, accepted and rejected.
 */
#include "core/cosmetics/cosmetic_contracts.h"

#include <array>
#include <utility>

namespace Pelloran::Core::Cosmetics {

namespace {

// Indexed by the enumeration's value, so the order must follow CosmeticType and a new type needs
// its key at the same position.
constexpr std::array<std::string_view, 6> Keys = {"UnitFrame",       "UnitAppearance", "ChromaticEffect",
                                                  "BattlefieldSkin", "BattleIntro",    "ResultAnimation"};

} // namespace

std::string CosmeticTypeKey(CosmeticType type) {
    const auto index = static_cast<int32_t>(type);
    if (index >= 0 && index < static_cast<int32_t>(Keys.size())) return std::string(Keys[static_cast<size_t>(index)]);
    return std::to_string(index);
}

// Exact match on names only: the "7" that CosmeticTypeKey gives for value 7 does not read back.
std::optional<CosmeticType> ParseCosmeticTypeKey(std::string_view key) {
    for (size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key) return static_cast<CosmeticType>(i);
    return std::nullopt;
}

// A duplicate is still a success with an empty error code; just the flag and the message differ.
CosmeticTransactionResult CosmeticTransactionResult::Accepted(std::string requestId, bool duplicate) {
    return {true,
            duplicate,
            std::move(requestId),
            {},
            duplicate ? "Cosmetic request already processed." : "Cosmetic equipped."};
}

CosmeticTransactionResult CosmeticTransactionResult::Rejected(std::string requestId, std::string code,
                                                              std::string message) {
    return {false, false, std::move(requestId), std::move(code), std::move(message)};
}

} // namespace Pelloran::Core::Cosmetics
