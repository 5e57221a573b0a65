#pragma once

#include <cstdint>
#include <string>

#include "core/gacha/gacha_pool_definition.h"
#include "core/gacha/gacha_rarity.h"
#include "core/profile/player_profile.h"
#include "platform/canvas/node.h"
#include "screens/commerce/store_screen_context.h"

namespace Pelloran::Screens::Summons {

// The hero summon page, or its unavailable state card when no pool is configured.
struct GachaScreenView {
    static void Build(Platform::Canvas::Node& root, const Commerce::StoreScreenContext* context);
};

// The dorovori summon page: the chest, the pity card, the two pull buttons and the rules link.
struct DorovoriGachaScreenView {
    static void Build(Platform::Canvas::Node& root, const Commerce::StoreScreenContext& context);

    // "稀有", "史詩", "傳奇", else "一般".
    static std::string RarityLabel(Core::Gacha::GachaRarity rarity);
    // "召喚券 ×1" / "鑽石 300" and "召喚券 ×10" / "鑽石 2,900" from the tickets held.
    static std::string SinglePriceText(const Core::Profile::PlayerProfile& profile,
                                       const Core::Gacha::GachaPoolDefinition& pool);
    static std::string TenPriceText(const Core::Profile::PlayerProfile& profile,
                                    const Core::Gacha::GachaPoolDefinition& pool);
    // The guarantee line of the pity card.
    static std::string GuaranteeText(const Core::Profile::PlayerProfile& profile,
                                     const Core::Gacha::GachaPoolDefinition& pool);
    // The whole text of the rules dialogue, translated.
    static std::string RulesText(const Core::Gacha::GachaPoolDefinition& pool);
};

} // namespace Pelloran::Screens::Summons
