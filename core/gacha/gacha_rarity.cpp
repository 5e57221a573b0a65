/*
 * Converts rarities to the names kept in summon history and back.
 */
#include "core/gacha/gacha_rarity.h"

#include <array>

namespace Pelloran::Core::Gacha {

namespace {

// Indexed by the enum's value, so the order must match it. Renaming an entry would stop older
// history from parsing.
constexpr std::array<std::string_view, 4> Names = {"Common", "Rare", "Epic", "Legendary"};

} // namespace

std::string GachaRarityName(GachaRarity rarity) {
    const auto index = static_cast<int32_t>(rarity);
    if (index >= 0 && index < static_cast<int32_t>(Names.size())) return std::string(Names[static_cast<size_t>(index)]);
    return std::to_string(index);
}

std::optional<GachaRarity> ParseGachaRarityName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<GachaRarity>(i);
    return std::nullopt;
}

} // namespace Pelloran::Core::Gacha
