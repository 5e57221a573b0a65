/*
 * Builds the scrolling events page from one EventScreenContext: feature banners first, then the
 * recharge banner, then a card per active event. Build gathers the events before it creates any
 * node, because an empty result may replace the list with a single notice. Banner makes the card
 * and its picture, and the callers then lay captions and buttons over it. Event cards read the
 * profile, reward and mission services while building; what a countdown or button needs later is
 * copied into its callback, so those callbacks never touch the context again.
 */
#include "screens/events/event_screen_view.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/liveops/live_ops_reward_service.h"
#include "core/missions/mission_definition.h"
#include "core/missions/service/mission_service.h"
#include "core/online/live_ops_service.h"
#include "core/profile/player_profile.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce/season_treasury.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/events/event_paintings.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/event_countdown.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_festival_motion.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Events {

using namespace Platform::Canvas;
using Core::Missions::MissionState;
using Core::Online::EventDefinition;
using Core::Online::LiveOpsEventType;
using UI::GameLanguage;
using UI::StarCourtArt;

namespace {

// Shown both when there is no context at all and when the context has no live-ops service,
// provided no banner can be offered instead.
constexpr std::string_view UnavailableTitle = "活動資料無法取得";
constexpr std::string_view UnavailableDetail = "目前無法取得活動，請稍後再來看看。";

// An empty Clock falls back to the platform time. The recharge window is tested against this, and
// the countdowns receive the same Clock.
Platform::Time::TimePoint Now(const EventScreenContext& context) {
    return context.Clock ? context.Clock() : Platform::Time::Now();
}

// The edges l, b, r and t are fractions of the card, bottom to top, so a taller card stretches its
// captions too.
Text& Caption(Node& card, std::string id, std::string_view text, float size, float l, float b, float r, float t,
              bool wrap = false) {
    Text& label =
        StarCourtArt::Label(card, std::move(id), text, size, l, b, r, t, TextAnchor::MiddleLeft, std::nullopt, wrap);
    // The caption takes no pointer hits, so it cannot catch a touch meant for the card or the
    // scroll list.
    label.SetRaycastTarget(false);
    return label;
}

// The feature banner's touch area and main button both open the feature.
void Feature(Node& card, std::string_view button, std::string_view caption, std::string_view touch,
             const std::function<void()>& open, float buttonRight, Platform::Rect area) {
    // The button ends at buttonRight (0.367 or 0.382 in Build) and the touch zones there start at
    // 0.43 or further right, so the two do not overlap. Moving one edge means checking the other.
    StarCourtArt::Action(card, std::string(button), caption, open, 0.052f, 0.091f, buttonRight, 0.31f, 30, true);
    // The rect holds an origin and a size, while Box wants four edges: the harbor's {0.43, 0.052,
    // 0.54, 0.9} becomes left 0.43, bottom 0.052, right 0.97, top 0.952.
    Node& zone = StarCourtArt::Box(card, std::string(touch), area.x, area.y, area.x + area.width, area.y + area.height);
    StarCourtArt::Touch(zone, open);
}

std::string_view TypeName(LiveOpsEventType type) {
    switch (type) {
    case LiveOpsEventType::Battle: return "戰鬥";
    case LiveOpsEventType::Mission: return "任務";
    case LiveOpsEventType::Season: return "賽季";
    case LiveOpsEventType::Reward: return "獎勵";
    case LiveOpsEventType::Announcement: return "公告";
    }
    // Reached by a type value that has no case above; it gets the general word for an event.
    return "活動";
}

// Without a profile the event counts as unclaimed. The profile stores keys made by ClaimKey, not
// bare event ids, so the lookup must build its key the same way.
bool Claimed(const EventScreenContext& context, const EventDefinition& event) {
    if (!context.Profile) return false;
    const std::string key = Core::LiveOps::LiveOpsRewardService::ClaimKey(event.EventId);
    const auto& keys = context.Profile->ClaimedEventRewards;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// One state per mission of a mission event; none for an id the mission service does not know.
std::vector<std::optional<MissionState>> States(const EventScreenContext& context, const EventDefinition& event) {
    std::vector<std::optional<MissionState>> states;
    if (event.EventType != LiveOpsEventType::Mission) return states;
    for (const std::string& id : event.MissionIds) {
        // With no mission service each id still adds an empty slot. The result stays as long as
        // MissionIds, and EventCard derives the card height from that length.
        std::optional<MissionState> state = context.Missions ? context.Missions->StateFor(id) : std::nullopt;
        // A state without a definition is treated like an unknown mission, which lets Describer
        // read Title and Target without checking again.
        if (state && !state->Definition) state.reset();
        states.push_back(std::move(state));
    }
    return states;
}

// Takes the event and states by value and copies the rewards out of the table, so the returned
// function can run after EventCard has returned and its locals are gone. It holds mission progress
// as it was at build time; newer progress needs a new build.
UI::EventCountdown::Describe Describer(EventDefinition event, std::vector<std::optional<MissionState>> states,
                                       const Core::Rewards::RewardTableEntry* table) {
    std::vector<Core::Rewards::RewardDefinition> rewards;
    if (table) rewards = table->Rewards;
    // Kept apart from the list because a missing table and an empty one read differently: only the
    // missing one gives the "in preparation" text.
    const bool hasTable = table != nullptr;
    // Translation happens inside the function, so each call uses the language current at that
    // moment. The pair is the description first, the reward line second.
    return [event = std::move(event), states = std::move(states), rewards = std::move(rewards), hasTable] {
        std::string description = GameLanguage::Translate(event.Description);
        for (const std::optional<MissionState>& state : states) {
            // The break goes in only after existing text, so an event without a description does
            // not start with an empty line. A description and two missions give three lines, a
            // mission at 3 of 5 ending in "3/5".
            if (!description.empty()) description += "\n";
            if (!state) {
                description += GameLanguage::Translate("任務資料待更新");
                continue;
            }
            description += GameLanguage::TranslateNumbers(state->Definition->Title) + GameLanguage::Spaced(" ") +
                           std::to_string(state->Progress) + "/" + std::to_string(state->Definition->Target());
        }
        if (!hasTable) return std::pair{description, GameLanguage::Translate("獎勵準備中")};
        std::string names;
        for (const auto& reward : rewards) {
            if (!names.empty()) names += " · ";
            names += MetaArt::PassRewardVisuals::Name(reward);
        }
        return std::pair{description, GameLanguage::Format("活動獎勵：{0}", names)};
    };
}

void EventCard(Node& content, const EventScreenContext& context, const EventDefinition& event) {
    const bool claimed = Claimed(context, event);
    // Null when there is no reward service, no table id or no such table. The card is still drawn,
    // but its button stays off.
    const Core::Rewards::RewardTableEntry* table =
        context.Rewards && !event.RewardTableId.empty() ? context.Rewards->FindTable(event.RewardTableId) : nullptr;
    std::vector<std::optional<MissionState>> states = States(context, event);
    const bool ready = Core::LiveOps::LiveOpsRewardService::MeetsObjectives(event, context.Missions);

    // Must be computed before states is moved into Describer below. A mission event with two
    // missions gets 530 + 2 * 51 = 632; other types have no states and stay at 530.
    const float height =
        EventScreenView::EventCardHeight + EventScreenView::MissionLineHeight * static_cast<float>(states.size());
    const std::string_view art = event.EventType == LiveOpsEventType::Battle ? "WishRift" : "WishLedger";
    Node& card =
        EventScreenView::Banner(content, "Event_" + event.EventId, height, art, EventScreenView::EventArtFloor);

    Caption(card, "Title", event.Title, 39, 0.058f, 0.669f, 0.415f, 0.905f, true);
    Caption(card, "Type", TypeName(event.EventType), 25, 0.058f, 0.518f, 0.406f, 0.676f);
    Text& detail = Caption(card, "Detail", "", 27, 0.05f, 0.032f, 0.61f, 0.437f, true);

    // Claimed is tested first, so a collected event keeps that caption whatever its missions say
    // now.
    const char* caption = claimed ? "已領取" : ready ? "領取活動獎勵" : "尚未完成";
    // Stricter than the caption: an event can be ready and show the claim text, yet stay disabled
    // because it has no reward table or no Claim action was given.
    const bool open = ready && !claimed && table != nullptr && static_cast<bool>(context.Claim);
    // The action and the id are copied, since the event lives in a list local to Build and the
    // context is given for one build.
    Button& claim = StarCourtArt::Action(
        card, "Claim", caption,
        [claimFn = context.Claim, id = event.EventId] {
            if (claimFn) claimFn(id);
        },
        0.642f, 0.133f, 0.952f, 0.319f, 28, ready && !claimed);
    claim.SetInteractable(open);

    // The detail caption was created empty; its text comes from the function bound here. Moving
    // states is the last use of it in this method.
    detail.GetNode().AddComponent<UI::EventCountdown>().Bind(detail, Describer(event, std::move(states), table),
                                                             event.EndAtUtc, &claim, context.Clock);
}

} // namespace

// Holds only the fallback side: Banner asks for the authored picture first and comes here when
// that has no texture id.
Platform::Canvas::TextureHandle EventScreenView::Picture(std::string_view texture) {
    // The market sky is the season treasury's own picture: one painting for both pages.
    if (texture == "WishMarket") return Commerce::SeasonTreasury::SkyTexture();
    return EventPaintings::Texture(texture);
}

// The floor is the share of the card left free under the picture. Event cards pass 0.431, so their
// art starts at 0.469, above the detail text that ends at 0.437; the feature banners pass 0 and
// the art nearly fills the card.
Node& EventScreenView::Banner(Node& content, std::string id, float height, std::string_view texture, float floor) {
    Node& card = StarCourtArt::Card(content, std::move(id), StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
    card.GetOrAddComponent<LayoutElement>().SetPreferredHeight(height);
    RawImage& art = StarCourtArt::Art(card, "StoryArt", "LobbyRefresh/" + std::string(texture), 0.017f, floor + 0.038f,
                                      0.983f, 0.962f);
    if (!art.Texture().id) {
        art.SetTexture(Picture(texture));
        art.SetColor(Platform::Color::White());
    }
    // Read after the fallback, so the size is that of the picture really shown. The check keeps a
    // zero height out of the division; a 960 by 300 picture gives an aspect of 3.2.
    const TextureHandle& shown = art.Texture();
    if (shown.width > 0 && shown.height > 0)
        art.GetNode().AddComponent<UI::ArtworkUvCover>().Initialize({0, 0, 1, 1}, static_cast<float>(shown.width) /
                                                                                      static_cast<float>(shown.height));
    UI::StarFestivalMotion::LightUp(art.GetNode(), texture);
    return card;
}

void EventScreenView::Build(Node& root, const EventScreenContext* context) {
    std::vector<EventDefinition> events;
    if (context && context->LiveOps)
        for (EventDefinition& event : context->LiveOps->FetchActiveEvents())
            if (!context->MissionsOnly || event.EventType == LiveOpsEventType::Mission)
                events.push_back(std::move(event));
    // The recharge banner needs both an action and an open campaign, and it does not depend on the
    // MissionsOnly filter.
    const bool recharge = context && context->OpenRecharge && Core::Rewards::RechargeCampaign::IsOpen(Now(*context));

    // A null context leaves events empty and recharge false, so it always returns inside this
    // block. The code after it relies on that and uses context unchecked.
    if (events.empty() && !recharge) {
        if (!context) {
            CommerceKit::CommerceUi::State(root, UnavailableTitle, UnavailableDetail);
            return;
        }
        // Any feature action is enough to build the list even with no events. Otherwise the notice
        // tells a working service with nothing running from an absent one.
        if (!context->OpenHarbor && !context->OpenVoyage && !context->OpenExhibition) {
            if (context->LiveOps)
                CommerceKit::CommerceUi::State(root,
                                               context->MissionsOnly ? "目前沒有限時任務" : "目前沒有進行中的活動", "");
            else
                CommerceKit::CommerceUi::State(root, UnavailableTitle, UnavailableDetail);
            return;
        }
    }

    // The light list's viewport stays clear: whitening it, as the masked meta pages do, would lay a white
    // sheet behind the cards here, where the viewport clips by its rectangle and draws its own image.
    Node& content = CommerceKit::CommerceUi::ScrollContent(root, "EventScroll", true);

    // This card skips Banner because its picture comes from PaintHarbor. The painting runs before
    // the captions are added, so they are later siblings and draw over it.
    if (context->OpenHarbor) {
        Node& card = StarCourtArt::Card(content, "HarborEvent", StarCourtArt::Deep, 0, 0, 1, 1).GetNode();
        card.GetOrAddComponent<LayoutElement>().SetPreferredHeight(351);
        if (context->PaintHarbor) context->PaintHarbor(card);
        Caption(card, "Title", "星港遠征", 48, 0.057f, 0.625f, 0.433f, 0.916f);
        Caption(card, "Story", "簽到開星箱，選擇航線，週末合力迎戰巡天鯨。", 27, 0.058f, 0.323f, 0.413f, 0.665f, true);
        Feature(card, "OpenHarbor", "前往星港", "TakeFlight", context->OpenHarbor, 0.367f,
                {0.43f, 0.052f, 0.54f, 0.9f});
    }
    if (context->OpenVoyage) {
        Node& card = Banner(content, "WishEvent", 377, "WishFlight", 0);
        Caption(card, "Title", "星願引航", 49, 0.058f, 0.635f, 0.45f, 0.901f);
        Caption(card, "Story", "選一顆心願球，接通星路，收集專屬頭像星環。", 26, 0.058f, 0.333f, 0.435f, 0.666f, true);
        Feature(card, "OpenVoyage", "免費啟航", "WingedCompass", context->OpenVoyage, 0.382f,
                {0.469f, 0.06f, 0.496f, 0.88f});
    }
    if (context->OpenExhibition) {
        Node& card = Banner(content, "FateEvent", 377, "FateArena", 0);
        Caption(card, "Title", "星命演武", 48, 0.058f, 0.635f, 0.444f, 0.901f);
        Caption(card, "Story", "試用滿星命英雄，守住兩波怪潮，集齊演武勳章。", 26, 0.058f, 0.333f, 0.419f, 0.666f,
                true);
        Feature(card, "OpenExhibition", "免費試戰", "ArenaPortal", context->OpenExhibition, 0.382f,
                {0.469f, 0.06f, 0.496f, 0.88f});
    }
    // No touch zone here, unlike the feature banners: the button is made directly because the
    // countdown below needs a reference to it.
    if (recharge) {
        Node& card = Banner(content, "RechargeEvent", 377, "WishMarket", 0);
        Caption(card, "Title", "累計儲值", 43, 0.058f, 0.665f, 0.458f, 0.903f);
        Text& detail = Caption(card, "Detail", "", 25, 0.058f, 0.322f, 0.469f, 0.69f, true);
        Button& open = StarCourtArt::Action(card, "OpenRecharge", "查看獎勵", context->OpenRecharge, 0.052f, 0.091f,
                                            0.382f, 0.31f, 30, true);
        // Bind takes the end time as text, as with EndAtUtc on the event cards, so the campaign's
        // end is formatted first. The second string is empty because this banner has no reward
        // line.
        detail.GetNode().AddComponent<UI::EventCountdown>().Bind(
            detail,
            [] {
                return std::pair{GameLanguage::Translate("累積儲值鑽石，解鎖五階獎勵"), std::string()};
            },
            Platform::Time::FormatRoundTrip(Core::Rewards::RechargeCampaign::End, 8 * 60), &open, context->Clock);
    }
    for (const EventDefinition& event : events) EventCard(content, *context, event);
}

} // namespace Pelloran::Screens::Events
