/*
 * Turns one hero and one player's state into a list of ways to get or strengthen that hero,
 * keeping nothing between calls. List checks the supply page, the workshop, the draw pool, the
 * festival wish and the practice stage in turn and appends a route when its conditions hold. The
 * append order is the order of the result, so moving a block reorders the list. The growth
 * service, the pool and the festival may each be null, which just leaves out their routes.
 */
#include "screens/voyage/hero_routes.h"

#include <algorithm>

#include "core/gacha/gacha_pool_definition.h"
#include "core/profile/player_profile.h"
#include "core/progression/growth_journey_service.h"
#include "core/units/unit_definition.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Voyage {

using Core::Progression::GrowthJourneyService;
using UI::GameLanguage;

namespace {

constexpr int32_t TicketEmblem = 6;
constexpr int32_t WorkshopEmblem = 4;
constexpr int32_t DrawEmblem = 7;
constexpr int32_t WishEmblem = 0;
constexpr int32_t PracticeEmblem = 3;
constexpr size_t PracticeNodes = 5;

// Linear search with ==, so the list needs no sorted order; an empty list gives false.
template <class List, class Id>
bool Holds(const List& list, const Id& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

} // namespace

std::vector<HeroRoutes::Route> HeroRoutes::List(const Core::Units::UnitDefinition* hero,
                                                const Core::Profile::PlayerProfile* owner,
                                                const Core::Progression::IGrowthJourneyService* growth,
                                                const Core::Gacha::GachaPoolDefinition* pool,
                                                const HeroRouteFestival* harbor) {
    std::vector<Route> routes;
    if (!hero || !owner) return routes;
    // Five is the most one call can add, because Ticket and Seven exclude each other.
    routes.reserve(5);
    const std::string& id = hero->Id();
    const bool owned = Holds(owner->UnlockedUnits, id);

    if (growth) {
        const auto& choices = growth->LegendaryChoices();
        const bool offered = std::any_of(choices.begin(), choices.end(),
                                         [&](const auto& choice) { return choice && choice->Id() == id; });
        if (offered) {
            const int32_t tokens =
                GrowthJourneyService::InventoryAmount(*owner, GrowthJourneyService::LegendaryChoiceToken);
            // A token in hand wins over the seventh day. With 0 tokens and day seven already
            // claimed, neither route appears, although the hero is among the choices.
            if (tokens >= 1) {
                routes.push_back({HeroStop::Ticket, "傳奇自選",
                                  owned ? GameLanguage::Format("使用一張券可換 {0} 枚專屬碎片。",
                                                               GrowthJourneyService::DuplicateLegendaryShards)
                                        : GameLanguage::Format("持有 {0} 張自選券，可指定解鎖。", tokens),
                                  "選擇英雄", TicketEmblem});
            } else if (!growth->IsClaimed(7)) {
                routes.push_back({HeroStop::Seven, "七日航海圖",
                                  GameLanguage::Translate(growth->CanClaim(7) ? "第七天的傳奇自選券已可領取。"
                                                                              : "累計登入七天可領取傳奇自選券。"),
                                  "查看補給", TicketEmblem});
            }
        }
        if (owned)
            routes.push_back(
                {HeroStop::Workshop, "星命工坊",
                 GameLanguage::Format("可用自選碎片 {0:N0} 枚，可指定兌換。", growth->AvailableShardChoices(id)),
                 "指定碎片", WorkshopEmblem});
    }

    if (pool && !pool->units.empty() && !pool->rates.empty()) {
        // An entry of weight 0 is passed over, and the search goes on to a later one for the same
        // hero.
        const auto entry = std::find_if(pool->units.begin(), pool->units.end(),
                                        [&](const auto& unit) { return unit.UnitId == id && unit.Weight > 0; });
        if (entry != pool->units.end()) {
            // Weight alone is not enough: a hero of weight 5 whose rarity has a rate of 0 gets no
            // Draw route.
            const bool drawn = std::any_of(pool->rates.begin(), pool->rates.end(), [&](const auto& rate) {
                return rate.Rarity == entry->Rarity && rate.Probability > 0;
            });
            if (drawn)
                routes.push_back({HeroStop::Draw, pool->title,
                                  owned ? GameLanguage::Format("隨機召喚，重複可獲得 {0} 枚專屬碎片。",
                                                               pool->DuplicateShards(entry->Rarity))
                                        : GameLanguage::Translate("隨機召喚，無法指定這位英雄。"),
                                  "查看召喚", DrawEmblem});
        }
    }

    // The route is hidden when this player's snapshot has the wish event off; without a snapshot
    // it stays.
    if (harbor && Holds(harbor->Heroes, id) && !(harbor->SnapshotOwned && !harbor->WishEnabled)) {
        // At tier 2 with the wish on another hero the hint says locked; at tier 0, or with the
        // wish already on this hero, it does not.
        const bool locked = harbor->SnapshotOwned && harbor->WishTier > 0 && harbor->Wish != id;
        routes.push_back(
            {HeroStop::Wish, "英雄心願祭",
             GameLanguage::Translate(locked ? "本週心願已鎖定，下週可再更換。" : "連線戰鬥可得碎片，無法直接解鎖。"),
             "查看心願", WishEmblem});
    }

    // Needs neither ownership nor the optional sources, so this can be the one route left; four or
    // six nodes give none.
    if (hero->Constellation().Nodes().size() == PracticeNodes)
        routes.push_back({HeroStop::Practice, "星命演武", GameLanguage::Translate("免費體驗技能，無法解鎖英雄。"),
                          "先試玩", PracticeEmblem});
    return routes;
}

} // namespace Pelloran::Screens::Voyage
