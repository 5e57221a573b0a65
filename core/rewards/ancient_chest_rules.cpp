/*
 * Counts the chests a co-op run earns, rolls their prizes, names them for display and credits
 * modules to the inventory. Open takes its randomness from the caller's draw and returns totals
 * without touching a profile; crediting is a separate step. The number and order of draws depend
 * on the bonus rows hit, so reordering them changes the prizes the same draw sequence gives.
 */
#include "core/rewards/ancient_chest_rules.h"

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_profile_data.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Rewards {

using Overclock::OverclockCatalog;
using Overclock::OverclockCategory;
using Overclock::OverclockModuleDefinition;
using Overclock::OverclockTier;
namespace Numbers = Platform::Numbers;

namespace {

// Totals by id in first-appearance order; a handful of ids, so a list beats a map.
void Add(std::vector<AncientChestPrize>& totals, std::string_view id, int32_t amount) {
    for (AncientChestPrize& prize : totals) {
        if (prize.Id == id) {
            prize.Amount = Numbers::CheckedAdd(prize.Amount, amount);
            return;
        }
    }
    totals.push_back({std::string(id), amount});
}

// Without tacticalGear, modules that carry Tactical data are left out. The list keeps catalogue
// order, and a draw picks an index into it.
std::vector<const OverclockModuleDefinition*> Amplifiers(OverclockTier tier, bool tacticalGear) {
    std::vector<const OverclockModuleDefinition*> out;
    for (const OverclockModuleDefinition& module : OverclockCatalog::All())
        if (module.Category == OverclockCategory::Amplifier && module.Tier == tier &&
            (tacticalGear || module.Tactical == nullptr))
            out.push_back(&module);
    return out;
}

} // namespace

int32_t AncientChestRules::Earned(int32_t bestWave, bool completedFinalWave) {
    if (completedFinalWave) return MaximumChests;
    // Wave 5 gives 4 / 5 = 0 chests, wave 6 gives 1 and wave 800 gives 159; the max keeps a
    // negative wave at 0.
    return std::max(0, std::min(bestWave, LastWave) - 1) / Interval;
}

bool AncientChestRules::IsSelectable(std::string_view id) {
    const OverclockModuleDefinition* module = OverclockCatalog::Find(id);
    return module != nullptr && module->Category == OverclockCategory::Amplifier && module->Tier == OverclockTier::S;
}

std::vector<AncientChestPrize> AncientChestRules::Open(int32_t count, const Draw& next, bool tacticalGear) {
    if (count < 1 || count > MaximumChests)
        throw Platform::ArgumentOutOfRangeError("count", "Chest count must be between 1 and 160.");
    if (!next) throw Platform::ArgumentNullError("next");
    // A draw out of its range would pick past the end of the candidates.
    const auto draw = [&next](int32_t n) {
        const int32_t value = next(n);
        if (value < 0 || value >= n) throw Platform::InvalidOperationError("A chest draw must answer from 0 to n - 1.");
        return value;
    };
    std::vector<AncientChestPrize> totals;
    for (int32_t chest = 0; chest < count; ++chest) {
        // The draw of 3001 values gives 0 to 3000, so gold runs from 2000 to 5000, both ends
        // included.
        Add(totals, "gold", draw(MaxGold - MinGold + 1) + MinGold);
        Add(totals, "diamonds", draw(MaxDiamonds - MinDiamonds + 1) + MinDiamonds);
        for (const BonusRow& row : Bonuses) {
            // A row with odds 1000 hits on draws 0 to 999 of 100000, which is 1%. Each row is
            // drawn on its own, so one chest can win several.
            if (draw(RollScale) >= row.Odds) continue;
            if (row.Id == "diamonds") {
                // Gives 13 to 20 diamonds, added to the base ones; this row's Amount of 0 is not
                // used.
                Add(totals, "diamonds", draw(8) + 13);
            } else if (row.Id == "random-amp-a" || row.Id == "random-amp-s") {
                const auto candidates =
                    Amplifiers(row.Id == "random-amp-a" ? OverclockTier::A : OverclockTier::S, tacticalGear);
                if (candidates.empty())
                    throw Platform::InvalidOperationError("The overclock catalogue holds no amplifier of this tier.");
                // The total is kept under the drawn module's own id, not the random-amp id.
                Add(totals, candidates[static_cast<size_t>(draw(static_cast<int32_t>(candidates.size())))]->Id, 1);
            } else {
                Add(totals, row.Id, row.Amount);
            }
        }
    }
    return totals;
}

std::string AncientChestRules::PrizeName(std::string_view id) {
    // The catalogue is asked first, so a module id never reaches the table of fixed names.
    if (const OverclockModuleDefinition* module = OverclockCatalog::Find(id))
        return std::string(Overclock::TierName(module->Tier)) + " 級超級增幅・" + module->Name;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> Names = {{
        {"gold", "金幣"},
        {"diamonds", "鑽石"},
        {"random-amp-a", "A 級隨機超級增幅"},
        {"random-amp-s", "S 級隨機超級增幅"},
        {"gacha_ticket", "星核召喚券"},
        {"legendary_shard", "S 級自選碎片"},
        {"s_amplifier_choice", "S 級超級增幅自選券"},
        {"legendary_choice_token", "S 級傳奇英雄自選券"},
    }};
    for (const auto& [key, name] : Names)
        if (key == id) return std::string(name);
    return {};
}

void AncientChestRules::CreditModule(Overclock::OverclockProfileData& gear, std::string_view id, int32_t count) {
    for (Overclock::OverclockInventoryEntry& entry : gear.Inventory) {
        if (entry.ModuleId == id) {
            // CheckedAdd runs before the assignment, so an overflow leaves the entry's count as it
            // was.
            entry.Count = Numbers::CheckedAdd(entry.Count, count);
            return;
        }
    }
    Overclock::OverclockInventoryEntry entry;
    entry.ModuleId = std::string(id);
    entry.Count = count;
    gear.Inventory.push_back(std::move(entry));
}

} // namespace Pelloran::Core::Rewards
