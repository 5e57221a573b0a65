/*
 * Loads a summon pool from JSON and answers the questions a draw asks of it. Parse fills a pool
 * that starts from its member defaults, runs Validate and hands out a read-only pool only if both
 * succeed; FromAsset adds logging. Drawing then works in whole parts: a caller rolls below
 * PartsFrom(minimum) and passes that roll with the same minimum to RarityAt. Both build on Parts,
 * so the total and the edges agree. Validate also makes sure that a rarity which can be rolled has
 * a hero to give.
 */
#include "core/gacha/gacha_pool_definition.h"

#include <cmath>
#include <limits>
#include <set>

#include "platform/base/json_fields.h"
#include "platform/base/json_strict.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Gacha {

namespace Text = Platform::Text;
using Platform::Json::json;

namespace {

// RarityAt stacks its edges in this order, so changing it changes which rarity a given roll lands
// on.
constexpr std::array<GachaRarity, 4> Ascending = {GachaRarity::Common, GachaRarity::Rare, GachaRarity::Epic,
                                                  GachaRarity::Legendary};
// Published rates are written with a few decimals; a table that sums further from one than this
// does not publish what it draws.
constexpr double RateSumTolerance = 1e-4;

using Platform::Json::Strict::Field;
using Platform::Json::Strict::FieldError;
using Platform::Json::Strict::Quoted;
using Platform::Json::Strict::ReadBool;
using Platform::Json::Strict::ReadInt;
using Platform::Json::Strict::ReadList;
using Platform::Json::Strict::ReadText;

void ReadFloat(const json& j, std::string_view key, float& out) {
    // When Field finds nothing, out keeps the value it came with, which is how member defaults
    // survive an absent key.
    if (const json* v = Field(j, key)) {
        if (!v->is_number()) throw FieldError{Quoted(key) + " must be a number"};
        out = v->get<float>();
    }
}

void ReadRarity(const json& j, std::string_view key, GachaRarity& out) {
    // Starting from the current rarity keeps the default if ReadInt leaves the value untouched.
    // The check after the cast matters because an enum with a fixed underlying type can hold any
    // int32.
    int32_t value = static_cast<int32_t>(out);
    ReadInt(j, key, value);
    out = static_cast<GachaRarity>(value);
    if (!IsKnown(out)) throw FieldError{Quoted(key) + " holds an unknown rarity"};
}

} // namespace

bool IsKnown(GachaRarity rarity) {
    // Relies on the enumerators running from 0 to Legendary without gaps. A rarity added above
    // Legendary would be refused here until the bound moves.
    const auto v = static_cast<int32_t>(rarity);
    return v >= 0 && v <= static_cast<int32_t>(GachaRarity::Legendary);
}

int32_t GachaPoolDefinition::DuplicateShards(GachaRarity rarity) const {
    // The first match wins, so the order of duplicateRewards matters if a rarity is listed more
    // than once.
    for (const GachaDuplicateRewardDefinition& reward : duplicateRewards)
        if (reward.Rarity == rarity) return reward.UnitShardAmount;
    return DefaultDuplicateShards;
}

int32_t GachaPoolDefinition::Parts(GachaRarity rarity) const {
    double sum = 0;
    for (const GachaRateDefinition& rate : rates)
        if (rate.Rarity == rarity && std::isfinite(rate.Probability) && rate.Probability > 0)
            sum += static_cast<double>(rate.Probability);
    // Rounding is needed because a float rarely holds a decimal exactly: 0.015 is stored slightly
    // low and gives about 14999.9997, which truncation would turn into 14999 instead of 15000. The
    // cap at 1.0 keeps the result within RollScale.
    return static_cast<int32_t>(std::lround(std::min(sum, 1.0) * RollScale));
}

int32_t GachaPoolDefinition::PartsFrom(GachaRarity minimum) const {
    // Adds the rounded parts instead of assuming RollScale. Rates that sum to 0.9999 pass Validate
    // but give about 999900 parts, and a roll over the full scale could then land past the last
    // edge.
    int32_t total = 0;
    for (GachaRarity rarity : Ascending)
        if (rarity >= minimum) total += Parts(rarity);
    return total;
}

std::optional<GachaRarity> GachaPoolDefinition::RarityAt(int32_t roll, GachaRarity minimum) const {
    // With rates 0.8, 0.15, 0.035 and 0.015 the edges are 800000, 950000, 985000 and 1000000, so a
    // roll of 960000 is Epic. From Rare upward they restart at 150000, 185000 and 200000, so the
    // roll must come from that smaller total.
    int32_t edge = 0;
    for (GachaRarity rarity : Ascending) {
        if (rarity < minimum) continue;
        edge += Parts(rarity);
        // The strict comparison means a rarity with 0 parts is never hit, because its edge equals
        // the one before it.
        if (roll < edge) return rarity;
    }
    return std::nullopt;
}

bool GachaPoolDefinition::HasUnits(GachaRarity rarity) const {
    for (const GachaPoolUnitDefinition& unit : units)
        if (unit.Rarity == rarity) return true;
    return false;
}

bool GachaPoolDefinition::Validate(std::string& error) const {
    // Stores the message and returns false, so a check can report and leave in one statement. The
    // first failing check decides the text.
    auto fail = [&error](std::string message) {
        error = std::move(message);
        return false;
    };
    error.clear();
    if (Text::IsBlank(poolId)) return fail("'poolId' is missing");
    if (Text::IsBlank(title)) return fail("'title' is missing");
    if (singleCost < 1) return fail("'singleCost' must be at least 1");
    if (tenPullCost < 1) return fail("'tenPullCost' must be at least 1");
    if (legendaryPity < 0) return fail("'legendaryPity' must not be negative");
    if (!IsKnown(tenPullMinimumRarity)) return fail("'tenPullMinimumRarity' holds an unknown rarity");

    std::set<GachaRarity> rated;
    double sum = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        const GachaRateDefinition& rate = rates[i];
        const std::string where = "rates[" + std::to_string(i) + "]";
        if (!IsKnown(rate.Rarity)) return fail(where + ": unknown rarity");
        // One rate per rarity, although Parts would add several together.
        if (!rated.insert(rate.Rarity).second)
            return fail(where + ": the rarity " + GachaRarityName(rate.Rarity) + " has a rate already");
        // The finite test comes first because NaN compares false with both bounds and would slip
        // through them.
        if (!std::isfinite(rate.Probability) || rate.Probability < 0 || rate.Probability > 1)
            return fail(where + ": 'Probability' must lie between 0 and 1");
        sum += static_cast<double>(rate.Probability);
    }
    // Also refuses an empty rate list, whose sum is 0.
    if (std::abs(sum - 1.0) > RateSumTolerance) return fail("the rates add up to " + std::to_string(sum) + ", not 1");

    // Together with the weight limit below this caps a rarity's total at 2048 * 1000000 =
    // 2048000000, just under the int32 maximum that DrawUnit accepts.
    if (units.size() > MaxUnits) return fail("the pool lists more than 2048 heroes");
    std::set<std::string, std::less<>> seen;
    for (size_t i = 0; i < units.size(); ++i) {
        const GachaPoolUnitDefinition& unit = units[i];
        const std::string where = "units[" + std::to_string(i) + "]";
        if (Text::IsBlank(unit.UnitId)) return fail(where + ": 'UnitId' is missing");
        if (!IsKnown(unit.Rarity)) return fail(where + ": unknown rarity");
        if (unit.Weight < 1 || unit.Weight > MaxWeight)
            return fail(where + ": 'Weight' must lie between 1 and 1000000");
        if (!seen.insert(unit.UnitId).second) return fail(where + ": the hero '" + unit.UnitId + "' is listed twice");
    }
    // Asks for parts, not for a listed rate: a probability of 0.0000004 rounds to 0 parts, cannot
    // be rolled and needs no hero.
    for (GachaRarity rarity : Ascending)
        if (Parts(rarity) > 0 && !HasUnits(rarity))
            return fail("no hero of rarity " + GachaRarityName(rarity) + " although it has a rate");
    // Pity hands out a legendary without consulting the rates, so a hero is required even when the
    // legendary rate is 0 or absent.
    if (legendaryPity > 0 && !HasUnits(GachaRarity::Legendary))
        return fail("'legendaryPity' promises a legendary hero but the pool has none");
    // Without parts at or above the minimum, the guaranteed redraw would have nothing to land on.
    if (guaranteeTenPull && PartsFrom(tenPullMinimumRarity) <= 0)
        return fail("'guaranteeTenPull' promises a rarity that has no rate");

    for (size_t i = 0; i < duplicateRewards.size(); ++i) {
        const GachaDuplicateRewardDefinition& reward = duplicateRewards[i];
        const std::string where = "duplicateRewards[" + std::to_string(i) + "]";
        if (!IsKnown(reward.Rarity)) return fail(where + ": unknown rarity");
        if (reward.UnitShardAmount < 1) return fail(where + ": 'UnitShardAmount' must be at least 1");
    }
    return true;
}

std::shared_ptr<const GachaPoolDefinition> GachaPoolDefinition::Parse(const json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "the pool must be an object";
        return nullptr;
    }
    // Absent keys keep the member defaults, but an empty object still fails: it has no rates, so
    // Validate reports a sum of 0.
    auto pool = std::make_shared<GachaPoolDefinition>();
    // Only FieldError becomes a message and a null result; other exceptions pass to the caller.
    try {
        ReadText(j, "poolId", pool->poolId);
        ReadText(j, "title", pool->title);
        ReadInt(j, "singleCost", pool->singleCost);
        ReadInt(j, "tenPullCost", pool->tenPullCost);
        ReadInt(j, "legendaryPity", pool->legendaryPity);
        ReadBool(j, "guaranteeTenPull", pool->guaranteeTenPull);
        ReadRarity(j, "tenPullMinimumRarity", pool->tenPullMinimumRarity);
        ReadList(j, "rates", pool->rates, [](const json& item, GachaRateDefinition& rate) {
            ReadRarity(item, "Rarity", rate.Rarity);
            ReadFloat(item, "Probability", rate.Probability);
        });
        ReadList(j, "units", pool->units, [](const json& item, GachaPoolUnitDefinition& unit) {
            ReadText(item, "UnitId", unit.UnitId);
            ReadRarity(item, "Rarity", unit.Rarity);
            ReadInt(item, "Weight", unit.Weight);
        });
        ReadList(j, "duplicateRewards", pool->duplicateRewards,
                 [](const json& item, GachaDuplicateRewardDefinition& reward) {
                     ReadRarity(item, "Rarity", reward.Rarity);
                     ReadInt(item, "UnitShardAmount", reward.UnitShardAmount);
                 });
    } catch (const FieldError& e) {
        error = e.message;
        return nullptr;
    }
    if (!pool->Validate(error)) return nullptr;
    return pool;
}

std::shared_ptr<const GachaPoolDefinition> GachaPoolDefinition::FromAsset(const json& j, Platform::AssetDatabase&,
                                                                          std::string_view path) {
    std::string error;
    auto pool = Parse(j, error);
    if (!pool) Platform::Log::Warning("Summon pool '" + std::string(path) + "' was not loaded: " + error);
    return pool;
}

} // namespace Pelloran::Core::Gacha
