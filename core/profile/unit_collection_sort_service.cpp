/*
 * Copies the matching items out of the source, then orders the copy by ownership, a chain of four
 * keys and the unit id. Matches also drops null items, which the comparison relies on because it
 * dereferences both sides. The source list keeps its order.
 */
#include "core/profile/unit_collection_sort_service.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace {

enum class Key { Rarity, Level, Power, Name };

// A NaN power would break the ordering: it sorts as the lowest.
float Comparable(float power) { return std::isnan(power) ? -std::numeric_limits<float>::infinity() : power; }

// Negative when a comes first.
int CompareBy(Key key, const IUnitCollectionQueryItem& a, const IUnitCollectionQueryItem& b) {
    switch (key) {
    case Key::Rarity:
        // The operands are swapped so that the higher rank comes first: Legendary against Rare
        // gives 2 - 4 = -2. Ranks stay within 0 to 4, so the subtraction cannot overflow.
        return UnitCollectionSortService::RarityRank(b.Rarity()) - UnitCollectionSortService::RarityRank(a.Rarity());
    // Compared rather than subtracted, since the difference of two extreme levels could overflow.
    case Key::Level: return a.Level() == b.Level() ? 0 : (a.Level() > b.Level() ? -1 : 1);
    case Key::Power: {
        // Two NaN powers become equal here, which leaves the decision to the next key.
        const float pa = Comparable(a.Power());
        const float pb = Comparable(b.Power());
        return pa == pb ? 0 : (pa > pb ? -1 : 1);
    }
    case Key::Name: return Platform::Text::CompareOrdinalIgnoreCase(a.Name(), b.Name());
    }
    return 0;
}

} // namespace

// Takes in every role outside the three named ones, so an item passes exactly one of the four role
// filters.
bool UnitCollectionSortService::IsSpecial(Units::UnitRole role) {
    return role != Units::UnitRole::Attack && role != Units::UnitRole::Support && role != Units::UnitRole::Control;
}

// The order is spelled out here and does not depend on the enum's own values; an unlisted rarity
// ranks 0 and sorts last.
int32_t UnitCollectionSortService::RarityRank(Units::UnitRarity rarity) {
    switch (rarity) {
    case Units::UnitRarity::Legendary: return 4;
    case Units::UnitRarity::Epic: return 3;
    case Units::UnitRarity::Rare: return 2;
    case Units::UnitRarity::Common: return 1;
    default: return 0;
    }
}

bool UnitCollectionSortService::Matches(const IUnitCollectionQueryItem* item, UnitCollectionFilterMode filter) {
    if (item == nullptr) return false;
    switch (filter) {
    case UnitCollectionFilterMode::Attack: return item->Role() == Units::UnitRole::Attack;
    case UnitCollectionFilterMode::Support: return item->Role() == Units::UnitRole::Support;
    case UnitCollectionFilterMode::Control: return item->Role() == Units::UnitRole::Control;
    case UnitCollectionFilterMode::Special: return IsSpecial(item->Role());
    case UnitCollectionFilterMode::Legendary: return item->Rarity() == Units::UnitRarity::Legendary;
    case UnitCollectionFilterMode::Upgradeable: return item->CanUpgrade();
    default: return true;
    }
}

std::vector<UnitCollectionSortService::Item> UnitCollectionSortService::Query(const std::vector<Item>* source,
                                                                              UnitCollectionFilterMode filter,
                                                                              UnitCollectionSortMode sort) {
    std::vector<Item> items;
    if (source == nullptr) return items;
    for (const Item& item : *source)
        if (Matches(item.get(), filter)) items.push_back(item);

    // Each chain holds all four keys and differs only in which one leads.
    std::vector<Key> keys;
    switch (sort) {
    case UnitCollectionSortMode::Level: keys = {Key::Level, Key::Rarity, Key::Power, Key::Name}; break;
    case UnitCollectionSortMode::Power: keys = {Key::Power, Key::Rarity, Key::Level, Key::Name}; break;
    case UnitCollectionSortMode::Name: keys = {Key::Name, Key::Rarity, Key::Level, Key::Power}; break;
    // Same chain as Rarity, because the comparison below puts obtained items first in every mode.
    case UnitCollectionSortMode::ObtainStatus: keys = {Key::Rarity, Key::Level, Key::Power, Key::Name}; break;
    default: // Rarity and any other value
        keys = {Key::Rarity, Key::Level, Key::Power, Key::Name};
        break;
    }
    std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a->IsObtained() != b->IsObtained()) return a->IsObtained();
        // The first key that differs decides. Sorting by level, a level 20 Epic and a level 20
        // Rare tie on level, and rarity then puts the Epic first.
        for (Key key : keys)
            if (const int c = CompareBy(key, *a, *b); c != 0) return c < 0;
        // Reached only when all four keys tie; items that also share an id keep their source order
        // through the stable sort.
        return Platform::Text::CompareOrdinalUtf16(a->UnitId(), b->UnitId()) < 0;
    });
    return items;
}

} // namespace Pelloran::Core::Profile
