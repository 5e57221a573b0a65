#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Core::Cosmetics {

enum class CosmeticType : int32_t {
    UnitFrame = 0,
    UnitAppearance = 1,
    ChromaticEffect = 2,
    BattlefieldSkin = 3,
    BattleIntro = 4,
    ResultAnimation = 5,
};

// The key under which the profile stores the equipped cosmetic of a type: the member's name
// ("UnitFrame", ...), or the number in decimal for a value outside the enumeration.
std::string CosmeticTypeKey(CosmeticType type);
// The type whose member name is the key; none for anything else.
std::optional<CosmeticType> ParseCosmeticTypeKey(std::string_view key);

struct CosmeticEquipCommand {
    std::string RequestId;
    std::string PlayerId;
    std::string CosmeticId;
    CosmeticType Type = CosmeticType::UnitFrame;
};

struct CosmeticTransactionResult {
    bool Success = false;
    bool Duplicate = false;
    std::string RequestId;
    std::string ErrorCode;
    std::string Message;

    static CosmeticTransactionResult Accepted(std::string requestId, bool duplicate);
    static CosmeticTransactionResult Rejected(std::string requestId, std::string code, std::string message);
};

// The cosmetics a player owns and wears.
class ICosmeticProfileStore {
public:
    virtual ~ICosmeticProfileStore() = default;
    virtual std::string PlayerId() const = 0;
    virtual bool Owns(std::string_view cosmeticId) const = 0;
    virtual std::string EquippedCosmeticId(CosmeticType type) const = 0;
    virtual void SetEquippedCosmetic(CosmeticType type, std::string_view cosmeticId) = 0;
};

// Applies equip commands to a store as idempotent requests.
class ICosmeticTransactionService {
public:
    virtual ~ICosmeticTransactionService() = default;
    virtual CosmeticTransactionResult Equip(ICosmeticProfileStore& store, const CosmeticEquipCommand& command) = 0;
};

} // namespace Pelloran::Core::Cosmetics
