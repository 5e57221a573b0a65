// The guild hall with its wood and weekly tasks, the sky-ship race and the medal shop.
#include <algorithm>
#include <string>

#include "core/match/coop_week.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/fleet/cloud_fleet_view.h"
#include "screens/fleet/fleet_page_parts.h"
#include "screens/meta_art/fleet_artwork.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Fleet {

using namespace Platform::Canvas;
using Core::Online::CloudFleet;
using Core::Online::FleetDeck;
using MetaArt::FleetArtwork;
using UI::GameLanguage;
using UI::StarCourtArt;
using UI::VoyagePage;

namespace {

// Black at 72 percent, so the shop behind the trade panel stays faintly visible.
constexpr Platform::Color Veil{0, 0, 0, 0.72f};

// Fraction for a meter, kept within 0 and 1. A part of 30 in a whole of 40 gives 0.75, and 50 in
// 40 gives 1. A whole of zero or less gives 0, which avoids a division by zero.
float Share(int32_t part, int32_t whole) {
    return whole <= 0 ? 0.0f : std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f);
}

} // namespace

// Two wood figures are in play here. deck.Wood decides the level and fills the construction meter,
// while deck.Stock is shown in the header and decides whether a delivery is possible.
void CloudFleetView::DrawHall(Node& page) {
    const FleetDeck& deck = Deck();
    const int32_t level = CloudFleet::Port(deck.Wood);
    // The goal follows from the level, so meter and caption both move to a new goal as soon as the
    // level rises.
    const int32_t goal = CloudFleet::Goal(level);
    const int32_t stock = deck.Stock;
    const int32_t wood = deck.Wood;
    Node& header =
        Parts::Vista(
            page, 1, "浮空會館",
            [level, stock] { return GameLanguage::Format("建設 Lv.{0}　·　木料 {1}", level, stock); }, 0.753f, 0.994f)
            .GetNode();
    VoyagePage::Meter(header, "Construction", Share(wood, goal), 0.057f, 0.202f, 0.355f, 0.266f, StarCourtArt::Aqua);
    Parts::Literal(Parts::Caption(header, "Timber", std::to_string(wood) + " / " + std::to_string(goal), 23, 0.052f,
                                  0.018f, 0.36f, 0.2f, TextAnchor::MiddleCenter));

    Node& shop = VoyagePage::Paper(page, "Workshop", 0.023f, 0.091f, 0.977f, 0.745f);
    FleetArtwork::Keep(shop, 2, 0.017f, 0.757f, 0.195f, 0.99f, false);
    // From level 3 on the wording changes from building to upkeep. The order stays "build" and the
    // button stays usable under the same conditions.
    const bool finished = level >= 3;
    Parts::Ink(shop, "Craft", finished ? "會館完工，可協助維護" : "升級會館可解鎖更多藏品", 29, 0.208f, 0.812f, 0.685f,
               0.991f, TextAnchor::MiddleLeft, true);
    Parts::Ink(shop, "ExchangeRate", "木料 1　→　勳章 1", 25, 0.208f, 0.732f, 0.682f, 0.838f, TextAnchor::MiddleLeft);
    Button& supply = StarCourtArt::Action(
        shop, "Supply", finished ? "維護" : "交付", [this] { Attempt("build", -1, -1); }, 0.691f, 0.785f, 0.984f, 0.96f,
        32, true);
    // A delivery needs membership, at least one wood in stock and no delivery recorded in Built.
    Gate(supply, deck.Member() && deck.Stock >= 1 && !deck.Built);
    Parts::Ink(shop, "Tasks", "每週任務", 40, 0.013f, 0.605f, 0.518f, 0.746f, TextAnchor::MiddleLeft);
    const int32_t medals = deck.Medals;
    Parts::Made(Parts::Ink(shop, "Wallet", "", 29, 0.52f, 0.605f, 0.976f, 0.746f, TextAnchor::MiddleRight),
                [medals] { return GameLanguage::Format("勳章　{0}", medals); });

    for (int32_t i = 0; i < CloudFleet::Tasks; ++i) {
        // Rows go downwards in steps of 0.147 and are 0.142 high, which leaves a thin gap. Row 2
        // runs from 0.313 down to 0.171.
        const float top = 0.607f - 0.147f * static_cast<float>(i);
        Node& item = StarCourtArt::Box(shop, "Item" + std::to_string(i), 0.018f, top - 0.142f, 0.982f, top);
        const int32_t target = CloudFleet::TaskGoal(i);
        // Progress beyond the target is cut off, so 7 of 5 reads 5 / 5. The index is within bounds
        // because Receive accepts a deck only if Progress has exactly Tasks entries.
        const int32_t count = std::min(deck.Progress[static_cast<size_t>(i)], target);
        Parts::Ink(item, "Task", TaskNames[static_cast<size_t>(i)], 29, 0.005f, 0.307f, 0.49f, 0.963f,
                   TextAnchor::MiddleLeft);
        Parts::Literal(Parts::Ink(item, "Value", std::to_string(count) + " / " + std::to_string(target), 27, 0.495f,
                                  0.307f, 0.67f, 0.963f, TextAnchor::MiddleRight));
        VoyagePage::Meter(item, "Gauge", Share(count, target), 0.002f, 0.127f, 0.658f, 0.26f, StarCourtArt::Jade);
        const bool done = deck.Done(i);
        const bool claimable = deck.CanClaim(i);
        const int32_t value = CloudFleet::TaskValue(i);
        // The task index travels as the order's choice, and NoticeOf later uses it to look up the
        // medals for the notice. The highlighted style is kept for a reward that is waiting to be
        // claimed.
        Button& harvest = StarCourtArt::Action(
            item, "Harvest" + std::to_string(i), "", [this, i] { Attempt("claim", i, -1); }, 0.703f, 0.066f, 0.996f,
            0.946f, 27, !done && claimable);
        // Done comes first, then claimable. The last case shows the same medal value as a
        // prospect, so the player sees what the task is worth before finishing it.
        Parts::Titled(harvest,
                      done ? Parts::Fixed("已領取")
                      : claimable
                          ? std::function<std::string()>([value] { return GameLanguage::Format("領取 +{0}", value); })
                          : std::function<std::string()>([value] { return GameLanguage::Format("勳章 +{0}", value); }));
        Gate(harvest, claimable);
    }
}

// Draws the ranking and, below it, a single button whose role depends on last week: it claims a
// prize if there was a rank, and otherwise leads to the strike page.
void CloudFleetView::DrawRace(Node& page) {
    const FleetDeck& deck = Deck();
    const int32_t score = deck.Score;
    Node& header =
        Parts::Vista(
            page, 2, "飛舟競賽", [score] { return GameLanguage::Format("本週　{0} 里", score); }, 0.753f, 0.994f)
            .GetNode();
    StarCourtArt::Action(
        header, "Prizes", "規則",
        [this] {
            // The rules are not drawn on top of this page. Render sees the flag and draws them in
            // place of it, and location_ stays on Race, which selects the race rules.
            showHelp_ = true;
            Render();
        },
        0.056f, 0.068f, 0.337f, 0.323f, 28, false);

    Node& results = VoyagePage::Paper(page, "Results", 0.023f, 0.09f, 0.977f, 0.747f);
    Parts::Ink(results, "Rule", "每日取全盟最佳一擊，七天累計", 29, 0.03f, 0.893f, 0.97f, 0.997f,
               TextAnchor::MiddleCenter, true);
    // Receive turns away a deck without a Race, so the pointer can be followed here. The list may
    // still be empty.
    const auto& race = *deck.Race;
    // With an empty list the picture and the invitation take the place of the rows, and the loop
    // below does not run.
    if (race.empty()) {
        FleetArtwork::Keep(results, 7, 0.242f, 0.43f, 0.758f, 0.862f, true);
        Parts::Ink(results, "Start", "本週尚無排名，出擊後即可參賽", 32, 0.079f, 0.216f, 0.921f, 0.417f,
                   TextAnchor::MiddleCenter, true);
    }
    for (size_t b = 0; b < race.size(); ++b) {
        const Core::Online::RegattaLine& line = race[b];
        // Rows take the order of the list. Row 3 runs from 0.583 down to 0.489.
        const float top = 0.88f - 0.099f * static_cast<float>(b);
        Node& row = StarCourtArt::Box(results, "Row" + std::to_string(b), 0.018f, top - 0.094f, 0.983f, top);
        if (line.Home) StarCourtArt::Card(row, "Mine", StarCourtArt::Deep, 0, 0, 1, 1);
        const float size = line.Home ? 31.0f : 30.0f;
        // The own row stands on its deep card in gilt; the others are printed on the paper.
        auto cell = [&row, &line, size](std::string id, std::string_view text, float l, float r,
                                        TextAnchor anchor) -> Text& {
            return line.Home ? Parts::Caption(row, std::move(id), text, size, l, 0.027f, r, 0.973f, anchor,
                                              StarCourtArt::Gilt)
                             : Parts::Ink(row, std::move(id), text, size, l, 0.027f, r, 0.973f, anchor);
        };
        // The place comes from the line and not from its position in the list, because equal
        // distances share a rank and two rows may show the same number.
        Parts::Literal(cell("Place", "#" + std::to_string(line.Rank), 0.033f, 0.211f, TextAnchor::MiddleLeft));
        const std::string banner = Core::Match::CoopWeek::Name(line.Banner);
        const int32_t sail = line.Sail;
        // Banner and sail number are copied, since the list belongs to a deck that the next reply
        // replaces. The banner is translated each time the text is made, not once at drawing time.
        Parts::Made(cell("Ship", "", 0.214f, 0.725f, TextAnchor::MiddleLeft),
                    [banner, sail] { return GameLanguage::Translate(banner) + " · " + std::to_string(sail); });
        const int32_t distance = line.Score;
        Parts::Made(cell("Score", "", 0.729f, 0.968f, TextAnchor::MiddleRight),
                    [distance] { return GameLanguage::Format("{0} 里", distance); });
    }

    const int32_t last = deck.LastRank;
    // A rank below 1 means there is no prize to claim from last week. The early return also keeps
    // such a rank away from Prize.
    if (last < 1) {
        StarCourtArt::Action(
            results, "RegattaReward", "前往出擊", [this] { Move(Tab::Bell); }, 0.089f, 0.022f, 0.911f, 0.157f, 32,
            true);
        return;
    }
    // Rank and prize are fixed at drawing time for the label alone. The order carries neither of
    // them.
    const int32_t prize = CloudFleet::Prize(last);
    Button& reward = StarCourtArt::Action(
        results, "RegattaReward", "", [this] { Attempt("prize", -1, -1); }, 0.089f, 0.022f, 0.911f, 0.157f, 32, true);
    Parts::Titled(reward,
                  [last, prize] { return GameLanguage::Format("上週第 {0} 名　·　領取 {1} 枚勳章", last, prize); });
    Gate(reward, true);
}

// The grid comes first and the trade panel last, because the panel has to lie over the cards. Both
// belong to one drawing: touching a card sets pick_ and detail_, and the redraw then adds the
// panel.
void CloudFleetView::DrawShop(Node& page) {
    const FleetDeck& deck = Deck();
    const int32_t level = CloudFleet::Port(deck.Wood);
    const int32_t medals = deck.Medals;
    Node& shop = VoyagePage::Paper(page, "GuildShop", 0.023f, 0.092f, 0.977f, 0.995f);
    Parts::Ink(shop, "Market", "星盟商店", 45, 0.02f, 0.906f, 0.58f, 0.995f, TextAnchor::MiddleLeft);
    Parts::Made(Parts::Ink(shop, "Wallet", "", 34, 0.601f, 0.906f, 0.979f, 0.995f, TextAnchor::MiddleRight),
                [medals] { return GameLanguage::Format("勳章　{0}", medals); });
    for (int32_t i = 0; i < CloudFleet::Keepsakes; ++i) {
        const float left = 0.004f + 0.333f * static_cast<float>(i % 3);
        // Three cards to a row. Card 5 is column 2 of row 1: left 0.67, right 0.995, top 0.638,
        // bottom 0.393.
        const float top = 0.892f - 0.254f * static_cast<float>(i / 3);
        Node& find = StarCourtArt::Card(shop, "Find" + std::to_string(i), StarCourtArt::Deep, left, top - 0.245f,
                                        left + 0.325f, top)
                         .GetNode();
        FleetArtwork::Keep(find, i + 1, 0.105f, 0.348f, 0.895f, 0.951f, false);
        Parts::Caption(find, "Title", FleetArtwork::Name(i + 1), 28, 0.051f, 0.191f, 0.949f, 0.375f,
                       TextAnchor::MiddleCenter);
        const int32_t tier = CloudFleet::Tier(i);
        const int32_t price = CloudFleet::Price(i);
        const bool owned = deck.Has(i);
        // Starts with the wording for an owned piece, and the text is replaced below if the piece
        // is not owned.
        Text& cost = Parts::Caption(find, "Cost", "已收藏", 24, 0.043f, 0.027f, 0.957f, 0.191f,
                                    TextAnchor::MiddleCenter, owned ? StarCourtArt::Aqua : StarCourtArt::Gilt);
        // A level that is too low hides the price: at level 1 a piece of tier 2 shows the level it
        // needs, not its cost in medals.
        if (!owned)
            Parts::Made(
                cost,
                level < tier
                    ? std::function<std::string()>([tier] { return GameLanguage::Format("會館 Lv.{0}", tier); })
                    : std::function<std::string()>([price] { return GameLanguage::Format("{0} 枚勳章", price); }));
        // Owned and locked pieces open the panel too. It explains their state, and its trade
        // button decides whether a purchase can go ahead.
        StarCourtArt::Touch(find, [this, i] {
            message_ = nullptr;
            pick_ = i;
            detail_ = true;
            Render();
        });
    }
    StarCourtArt::Action(
        shop, "OpenCabinet", "佈置展示櫃", [this] { Move(Tab::Display); }, 0.108f, 0.012f, 0.892f, 0.113f, 31, true);

    // pick_ is shared with the display page and may be -1, so the range is checked along with the
    // flag before it is used as an index.
    if (!detail_ || pick_ < 0 || pick_ >= CloudFleet::Keepsakes) return;
    // A copy for the trade handler, so the order names the piece shown in the panel.
    const int32_t item = pick_;
    // The veil takes every touch, so only the panel's own actions answer.
    Image& veil = UI::UiFactory::Panel("ConfirmTrade", page, Veil, {0, 0}, {1, 1});
    Node& trays = VoyagePage::Paper(veil.GetNode(), "Trays", 0.041f, 0.192f, 0.959f, 0.91f);
    FleetArtwork::Keep(trays, item + 1, 0.169f, 0.454f, 0.831f, 0.973f, true);
    Parts::Ink(trays, "Name", FleetArtwork::Name(item + 1), 44, 0.046f, 0.355f, 0.954f, 0.465f,
               TextAnchor::MiddleCenter);
    const int32_t tier = CloudFleet::Tier(item);
    const int32_t price = CloudFleet::Price(item);
    Text& cost = Parts::Ink(trays, "Cost", "", 32, 0.039f, 0.202f, 0.961f, 0.342f, TextAnchor::MiddleCenter, true);
    // The first obstacle that applies is the one shown: already owned, then no membership, then
    // the hall level. With none of these, price and medals in hand appear side by side.
    Parts::Made(cost, deck.Has(item)   ? Parts::Fixed("已收藏")
                      : !deck.Member() ? Parts::Fixed("請先加入星盟")
                      : level < tier
                          ? std::function<std::string()>([tier] { return GameLanguage::Format("需會館 Lv.{0}", tier); })
                          : std::function<std::string()>([price, medals] {
                                return GameLanguage::Format("需 {0} 枚勳章　·　持有 {1}", price, medals);
                            }));
    // Back closes the panel first when it is open, so this returns to the shop and does not leave
    // the page.
    StarCourtArt::Action(
        trays, "CancelTrade", "返回", [this] { Back(); }, 0.049f, 0.032f, 0.461f, 0.183f, 29, false);
    Button& trade = StarCourtArt::Action(
        trays, "Trade", "兌換", [this, item] { Attempt("trade", item, -1); }, 0.484f, 0.032f, 0.951f, 0.183f, 32, true);
    Gate(trade, deck.Member() && deck.CanBuy(item));
}

} // namespace Pelloran::Screens::Fleet
