/*
 * Draws random modules for diamonds and puts modules into a hero's sockets, working directly on
 * the caller's profile record. Draw and Equip follow one path: check the arguments, normalize the
 * record, answer a repeated request id from its receipt, test the remaining rules, and only then
 * change anything. A refusal therefore changes nothing beyond what Normalize repaired.
 * ValidatedLoadouts reuses Equip on a scratch record to filter stored loadouts.
 */
#include "core/overclock/overclock_service.h"

#include <algorithm>
#include <map>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Overclock {

namespace {

constexpr const char* kDrawInvalid = "抽獎資料無效。";
constexpr const char* kDrawConflict = "交易編號已用於另一筆抽獎。";
constexpr const char* kInsufficientDiamonds = "鑽石不足。";
constexpr const char* kInventoryLimit = "模組數量已達上限。";
constexpr const char* kDrawRepeated = "已取得先前抽獎結果。";
constexpr const char* kDrawDone = "模組已加入收藏。";
constexpr const char* kUnitNotOwned = "尚未取得這位英雄。";
constexpr const char* kEquipInvalid = "配置資料無效。";
constexpr const char* kEquipConflict = "交易編號已用於另一筆配置。";
constexpr const char* kSlotMismatch = "此模組不適用該欄位。";
constexpr const char* kDuplicateEffect = "同種類模組不能重複裝備。";
constexpr const char* kInvalidAmplifiers = "每位英雄只能裝備一個超級增幅。";
constexpr const char* kModuleNotOwned = "模組不足，或已裝備於其他英雄。";
constexpr const char* kEquipDone = "超頻配置已儲存。";

// Counts UTF-16 units, not bytes: 鑽石 is 2 units but 6 bytes in UTF-8.
bool TooLong(std::string_view requestId) {
    return Platform::Text::Utf16Length(requestId) > OverclockService::MaximumRequestIdLength;
}

// Tells a true repeat from a reused request id. Amplifier lists compare in order, and a socket
// left out here would let a different request pass as a repeat.
bool SameLoadout(const Records::OverclockLoadout& a, const Records::OverclockLoadout& b) {
    return a.UnitId == b.UnitId && a.AttackModuleId == b.AttackModuleId && a.BreachModuleId == b.BreachModuleId &&
           a.UniversalModuleId == b.UniversalModuleId && a.AmplifierModuleIds == b.AmplifierModuleIds;
}

OverclockOperationResult Succeed(std::string requestId, const OverclockProfileData& state, int32_t diamonds,
                                 std::string message) {
    OverclockOperationResult result;
    result.Success = true;
    result.RequestId = std::move(requestId);
    result.Diamonds = diamonds;
    result.State = state;
    result.Message = std::move(message);
    return result;
}

} // namespace

// Only the insufficient-diamonds and inventory-limit refusals of Draw pass a state and balance.
// For the others Diamonds is 0 and State stays unset, so that 0 says nothing about the real
// balance.
OverclockOperationResult OverclockService::Reject(std::string code, std::string message,
                                                  const OverclockProfileData* state, int32_t diamonds) {
    OverclockOperationResult result;
    result.Success = false;
    result.ErrorCode = std::move(code);
    result.Message = std::move(message);
    result.Diamonds = diamonds;
    if (state != nullptr) result.State = *state;
    return result;
}

OverclockOperationResult OverclockService::Draw(OverclockProfileData* state, int32_t& diamonds, std::string_view pool,
                                                int32_t count, std::string_view requestId, const RandomSource& random,
                                                bool tacticalGear) {
    // The null test must come before Normalize. A blank request id is refused because each draw is
    // stored under its id, so that a retry isn't charged again.
    if (!random || state == nullptr || Platform::Text::IsNullOrWhiteSpace(requestId) || TooLong(requestId) ||
        !OverclockCatalog::IsPool(pool) || (count != 1 && count != 10)) {
        return Reject("invalid-request", kDrawInvalid, nullptr, 0);
    }

    state->Normalize();

    for (const OverclockDrawReceipt& receipt : state->DrawReceipts) {
        if (receipt.RequestId != requestId) continue;
        // The same id with another pool or count is a different order: a stored single draw asked
        // again with count 10 is refused, not answered with one module.
        if (receipt.PoolId != pool || receipt.Count != count) {
            return Reject("request-conflict", kDrawConflict, nullptr, 0);
        }
        // A replay is answered from its receipt, before the balance test: it was paid for already.
        OverclockOperationResult result = Succeed(std::string(requestId), *state, diamonds, kDrawRepeated);
        result.Duplicate = true;
        // The ids come from the receipt, while state and balance are the current ones, which later
        // draws may have changed.
        result.ModuleIds = receipt.ModuleIds;
        return result;
    }

    const int32_t cost = count == 10 ? OverclockCatalog::TenCost : OverclockCatalog::SingleCost;
    if (diamonds < cost) {
        return Reject("insufficient-diamonds", kInsufficientDiamonds, state, diamonds);
    }

    const bool amplifierPool = pool == OverclockCatalog::AmplifierPool;
    std::vector<std::string> drawn;
    drawn.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Each draw takes two random values, first the tier and then the position within it, so
        // ten draws use twenty. Changing this order changes what a seeded source yields.
        const OverclockTier tier = OverclockCatalog::TierForRoll(random(10000), amplifierPool);
        std::vector<const OverclockModuleDefinition*> candidates;
        for (const OverclockModuleDefinition& module : OverclockCatalog::All()) {
            if (module.Tier != tier) continue;
            if ((module.Category == OverclockCategory::Amplifier) != amplifierPool) continue;
            if (module.Tactical != nullptr && !tacticalGear) continue;
            candidates.push_back(&module);
        }
        const int32_t pick = random(static_cast<int32_t>(candidates.size()));
        // Also catches an empty candidate list, where no index is valid. The throw happens before
        // inventory or diamonds are touched.
        if (pick < 0 || static_cast<size_t>(pick) >= candidates.size()) {
            throw Platform::ArgumentOutOfRangeError("random",
                                                    "Specified argument was out of the range of valid values.");
        }
        drawn.push_back(candidates[static_cast<size_t>(pick)]->Id);
    }

    std::map<std::string, int64_t, std::less<>> drawnTimes;
    for (const std::string& id : drawn) ++drawnTimes[id];
    for (const auto& [id, times] : drawnTimes) {
        // Tested for the whole batch in 64 bits before anything is added: 2147483646 owned plus 2
        // drawn is over the limit, so the entire draw is refused and the increments below can't
        // overflow.
        if (static_cast<int64_t>(state->Owned(id)) + times > Platform::Numbers::Int32Max) {
            return Reject("inventory-limit", kInventoryLimit, state, diamonds);
        }
    }

    for (const std::string& id : drawn) {
        auto it = std::find_if(state->Inventory.begin(), state->Inventory.end(),
                               [&](const OverclockInventoryEntry& entry) { return entry.ModuleId == id; });
        if (it == state->Inventory.end()) {
            state->Inventory.push_back({id, 1});
        } else {
            it->Count += 1;
        }
    }
    diamonds -= cost;

    OverclockDrawReceipt receipt;
    receipt.RequestId = std::string(requestId);
    receipt.PoolId = std::string(pool);
    receipt.Count = count;
    receipt.Cost = cost;
    receipt.ModuleIds = drawn;
    state->DrawReceipts.push_back(std::move(receipt));

    // Built after the receipt is stored, so the copied state already contains it and the new
    // counts.
    OverclockOperationResult result = Succeed(std::string(requestId), *state, diamonds, kDrawDone);
    result.ModuleIds = std::move(drawn);
    return result;
}

OverclockOperationResult OverclockService::Equip(OverclockProfileData* state,
                                                 const std::vector<std::string>& ownedUnits,
                                                 const Records::OverclockLoadout* requested,
                                                 std::string_view requestId) {
    if (requested == nullptr || state == nullptr ||
        std::find(ownedUnits.begin(), ownedUnits.end(), requested->UnitId) == ownedUnits.end()) {
        return Reject("unit-not-owned", kUnitNotOwned, nullptr, 0);
    }

    state->Normalize();

    // An empty id means a plain call: no repeat test and no receipt. ValidatedLoadouts depends on
    // this.
    const bool idempotent = !requestId.empty();
    if (idempotent) {
        if (TooLong(requestId)) return Reject("invalid-request", kEquipInvalid, nullptr, 0);
        for (const OverclockEquipmentReceipt& receipt : state->EquipmentReceipts) {
            if (receipt.RequestId != requestId) continue;
            if (!SameLoadout(receipt.Loadout, *requested)) {
                return Reject("request-conflict", kEquipConflict, nullptr, 0);
            }
            // A repeat doesn't apply the loadout again, so a newer one set since then stays. Equip
            // is given no balance, hence the 0.
            OverclockOperationResult result = Succeed(std::string(requestId), *state, 0, "");
            result.Duplicate = true;
            return result;
        }
    }

    Records::OverclockLoadout copy = requested->Clone();

    const std::pair<const std::string*, OverclockSlot> sockets[] = {
        {&copy.AttackModuleId, OverclockSlot::Attack},
        {&copy.BreachModuleId, OverclockSlot::Breach},
        {&copy.UniversalModuleId, OverclockSlot::Universal},
    };
    std::vector<const OverclockModuleDefinition*> fitted;
    for (const auto& [id, slot] : sockets) {
        if (id->empty()) continue;
        const OverclockModuleDefinition* module = OverclockCatalog::Find(*id);
        if (!OverclockCatalog::Fits(module, slot)) {
            return Reject("slot-mismatch", kSlotMismatch, nullptr, 0);
        }
        fitted.push_back(module);
    }
    for (size_t i = 0; i < fitted.size(); ++i) {
        for (size_t k = i + 1; k < fitted.size(); ++k) {
            // Compares effects, not ids, so two tiers of one family can't be worn together.
            // Amplifiers aren't part of this test.
            if (fitted[i]->Effect == fitted[k]->Effect) {
                return Reject("duplicate-effect", kDuplicateEffect, nullptr, 0);
            }
        }
    }

    const auto& amplifiers = copy.AmplifierModuleIds;
    bool amplifiersValid = amplifiers.size() <= static_cast<size_t>(OverclockCatalog::MaximumAmplifiers);
    for (size_t i = 0; amplifiersValid && i < amplifiers.size(); ++i) {
        const OverclockModuleDefinition* module = OverclockCatalog::Find(amplifiers[i]);
        if (module == nullptr || module->Category != OverclockCategory::Amplifier) amplifiersValid = false;
        for (size_t k = 0; amplifiersValid && k < i; ++k) {
            if (amplifiers[k] == amplifiers[i]) amplifiersValid = false;
        }
    }
    if (!amplifiersValid) return Reject("invalid-amplifiers", kInvalidAmplifiers, nullptr, 0);

    // A module copy can be worn by one hero at a time.
    std::map<std::string, int64_t, std::less<>> worn;
    for (const Records::OverclockLoadout& loadout : state->Loadouts) {
        // The hero's current loadout is left out because the new one replaces it, which frees its
        // copies.
        if (loadout.UnitId == copy.UnitId) continue;
        for (const std::string& id : loadout.AllIds()) ++worn[id];
    }
    for (const std::string& id : copy.AllIds()) ++worn[id];
    for (const auto& [id, times] : worn) {
        // With 1 copy owned and another hero wearing it, the count reaches 2 and the request
        // fails. An id with no inventory entry counts as 0 owned.
        if (times > state->Owned(id)) return Reject("module-not-owned", kModuleNotOwned, nullptr, 0);
    }

    auto& loadouts = state->Loadouts;
    loadouts.erase(
        std::remove_if(loadouts.begin(), loadouts.end(),
                       [&](const Records::OverclockLoadout& loadout) { return loadout.UnitId == copy.UnitId; }),
        loadouts.end());
    // The newest loadout goes to the end. Order matters later, because ValidatedLoadouts gives
    // earlier entries precedence.
    loadouts.push_back(copy);

    if (idempotent) {
        OverclockEquipmentReceipt receipt;
        receipt.RequestId = std::string(requestId);
        receipt.Loadout = copy.Clone();
        state->EquipmentReceipts.push_back(std::move(receipt));
    }

    return Succeed(std::string(requestId), *state, 0, kEquipDone);
}

std::vector<Records::OverclockLoadout> OverclockService::ValidatedLoadouts(const OverclockProfileData* state,
                                                                           const std::vector<std::string>& ownedUnits) {
    // Starts with the inventory but no loadouts, so each candidate competes only with those
    // accepted before it. The stored record isn't changed.
    OverclockProfileData scratch;
    if (state == nullptr) return {};
    scratch.Inventory = state->Inventory;
    for (const Records::OverclockLoadout& stored : state->Loadouts) {
        Records::OverclockLoadout candidate = stored.Clone();
        // Equip refuses a longer list outright, which would cost the hero the whole loadout.
        if (candidate.AmplifierModuleIds.size() > 1) candidate.AmplifierModuleIds.resize(1);
        // The result is ignored: a refused loadout is simply missing from the scratch record. If
        // two heroes claim the only copy of a module, the one stored first keeps it and the other
        // loses the entire loadout.
        Equip(&scratch, ownedUnits, &candidate, "");
    }
    std::vector<Records::OverclockLoadout> out;
    out.reserve(scratch.Loadouts.size());
    for (const Records::OverclockLoadout& loadout : scratch.Loadouts) out.push_back(loadout.Clone());
    return out;
}

} // namespace Pelloran::Core::Overclock
