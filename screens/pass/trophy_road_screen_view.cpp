/*
 * Builds the trophy road page and the reward help, and keeps the page current. Build copies the
 * context into a shared Page, lays out the fixed parts, groups the milestones into rows by trophy
 * count and returns a function that runs Refresh. Refresh asks the service for new states and
 * rewrites cards, offers, the claim-all button and the count through references kept in Page. Taps
 * leave through the context's callbacks, or go to the store to reload a price. Badges, track lines
 * and the next-milestone panel show the state at build time, so a changed rating needs a new
 * Build.
 */
#include "screens/pass/trophy_road_screen_view.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/iap/iap_service.h"
#include "core/iap/mobile_store_iap_service.h"
#include "core/profile/player_profile.h"
#include "core/progression/trophy_road_service.h"
#include "platform/base/number_format.h"
#include "platform/base/time.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "screens/pass/trophy_road_art.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/label_group_fit.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Pass {

namespace Ui = Platform::Canvas;
using Core::Iap::IapServiceState;
using Core::Iap::MobileStoreIapService;
using Core::Progression::TrophyRoadMilestoneState;
using Core::Progression::TrophyRoadService;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;
using UI::VexmoorText;

namespace {

constexpr Color White{1, 1, 1, 1};
constexpr Color RibbonColor{0.27f, 0.14f, 0.68f, 0.62f};
constexpr Color HelpBackdrop{0.1f, 0.08f, 0.22f, 0.6f};
constexpr Color DividerColor{0.23f, 0.42f, 0.58f, 0.4f};
constexpr Color ViewportTint{1, 1, 1, 0.02f};
// The lowest sorting order the help layer may have; a higher one already set is kept.
constexpr int32_t OverlayOrder = 510;
// Serves both as text and as a marker: Refresh compares a card's last source text with it to
// decide whether the seal is animated. It must stay the untranslated source.
constexpr std::string_view TapToClaim = "點擊領取";
// The stamp over a claimed card: tall enough for its "已領取" to show whole on a row of 205.
constexpr Vector2 SealMin{0.25f, 0.02f};
constexpr Vector2 SealMax{0.75f, 0.52f};
// Indexed by lane: 0 free, 1 lifetime card, 2 collector card.
constexpr const char* CardNames[] = {"FreeReward", "LifetimeReward", "CollectorReward"};

// One reward card the refresh keeps up to date.
struct Control {
    std::string id;
    // Selects the ownership check and also the surface style and ink, since lane numbers and card
    // styles coincide.
    int32_t lane = 0;
    Ui::Ref<Ui::Button> button;
    Ui::Ref<Ui::Text> status;
    Ui::Ref<Ui::Text> requirement;
    // The status source shown by the last refresh: a card that read "點擊領取" and is now claimed was
    // claimed in between and stamps its seal in.
    std::string shown;
};

// State shared by the refresher and the button listeners. The refresher and the two purchase
// listeners own it; the other listeners hold it weakly.
struct Page {
    TrophyRoadScreenContext context;
    Ui::Ref<Ui::Node> root;
    Ui::Ref<Ui::Button> lifetime;
    Ui::Ref<Ui::Button> collector;
    Ui::Ref<Ui::Button> claimAll;
    Ui::Ref<Ui::Text> claimedCount;
    std::vector<Control> controls;
};

// The ink that reads on a card face of the style: the kit's crystal faces are dark but for the gold one.
Color InkOn(int style) { return UI::CrystalUi::InkOn(style); }

// Lets Build return something callable even when there is no page, so its caller needs no special
// case.
const std::function<void()>& DoNothing() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

// Shows make's text now and again after each language change.
void Show(Ui::Text& label, std::function<std::string()> make) { VexmoorText::Reformat(label, std::move(make)); }

// Keeps the source text, not its translation, in the closure, so a language change translates it
// afresh.
void ShowSource(Ui::Text& label, std::string source) {
    Show(label, [source = std::move(source)] { return GameLanguage::Translate(source); });
}

// Continues the search behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, as an empty one matches at every position.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Gives null for a null service as well as for one of another kind, so callers need one check.
MobileStoreIapService* MobileStore(Core::Iap::IIapService* iap) { return dynamic_cast<MobileStoreIapService*>(iap); }

// True when the product is known, marked available and the store itself is ready. Both the label
// and the tap use this test, so they agree on what counts as buyable.
bool ProductReady(Core::Iap::IIapService* iap, std::string_view productId) {
    if (!iap) return false;
    const std::optional<Core::Iap::IapProductInfo> product = iap->Product(productId);
    return product && product->Available && iap->State() == IapServiceState::Ready;
}

// Chooses between three faces of a purchase button: owned, priced, or a fallback text. It runs
// again on each refresh, because ownership, price and store state can change while the page is
// open.
void UpdateOffer(const Page& page, Ui::Button* button, int32_t lane, std::string name, std::string_view productId) {
    if (!button) return;
    Core::Iap::IIapService* iap = page.context.Iap;
    MobileStoreIapService* mobile = MobileStore(iap);
    const bool owned = page.context.Service->HasCard(lane);
    const bool ready = ProductReady(iap, productId);
    // A reload is offered when the mobile store says it can retry, or when it is ready and yet
    // this product is not.
    const bool retry = mobile && (mobile->CanRetryProducts() || (!ready && mobile->State() == IapServiceState::Ready));
    std::string price;
    if (ready) price = iap->Product(productId)->LocalizedPrice;
    // The order matters: a possible retry wins, then a service that is not the mobile store says
    // to buy on a phone, and what remains is a store still loading.
    const char* fallback = retry ? "重載價格" : !mobile ? "手機購買" : "載入中";
    // The closure holds copies because it runs again after a language change, long after this call
    // has returned. The name is translated at that time, while the price stays as last read.
    Show(UI::CrystalUi::Label(*button), [owned, ready, name = std::move(name), price, fallback] {
        if (owned) return GameLanguage::Format("{0}已啟用", GameLanguage::Translate(name));
        return GameLanguage::Translate(name) + "\n" + (ready ? price : GameLanguage::Translate(fallback));
    });
    // A fallback text can still be tappable: with a retry possible, the tap reloads prices. A
    // purchase under way blocks the button.
    button->SetInteractable(!owned && (ready || retry) && !(mobile && mobile->IsPurchaseBusy()));
}

// The member pointer selects which purchase callback of the context to run, so both cards share
// this code.
std::function<void()> BuyOrReload(std::shared_ptr<Page> page, std::string productId,
                                  std::function<void()> TrophyRoadScreenContext::*action) {
    return [page = std::move(page), productId = std::move(productId), action] {
        Core::Iap::IIapService* iap = page->context.Iap;
        // Tests again at the moment of the tap, since the store may have changed since the label
        // was written. When the product is not ready the tap reloads products, and without a
        // mobile store it does nothing.
        if (ProductReady(iap, productId)) {
            if (const std::function<void()>& purchase = page->context.*action) purchase();
        } else if (MobileStoreIapService* mobile = MobileStore(iap)) {
            mobile->RetryProductLoad();
        }
    };
}

// Brings the existing nodes up to date without rebuilding them, and stops at once when the page's
// root is gone. It can be run repeatedly.
void Refresh(Page& page) {
    if (!page.root) return;
    UpdateOffer(page, page.lifetime.Get(), TrophyRoadService::LifetimeLane, "永久卡",
                TrophyRoadService::LifetimeProductId);
    UpdateOffer(page, page.collector.Get(), TrophyRoadService::CollectorLane, "典藏",
                TrophyRoadScreenView::CollectorProductId);

    TrophyRoadService& service = *page.context.Service;
    const std::vector<TrophyRoadMilestoneState> states = service.States(true);
    std::map<std::string, const TrophyRoadMilestoneState*, std::less<>> byId;
    // The map points into states, which must stay unchanged until the loop below is done. If an id
    // occurs twice, the first entry is kept.
    for (const TrophyRoadMilestoneState& state : states) byId.emplace(state.Definition.Id, &state);
    for (Control& control : page.controls) {
        const auto found = byId.find(control.id);
        Ui::Button* button = control.button.Get();
        Ui::Text* status = control.status.Get();
        if (found == byId.end() || !button || !status) continue;
        const TrophyRoadMilestoneState& state = *found->second;
        // This also re-enables a card that its own tap switched off, if the claim did not go
        // through and the milestone is still claimable.
        button->SetInteractable(!state.Claimed && state.Claimable);
        if (!state.Claimed) {
            // Locked and not reached are told apart by the card: without the lane's card the text
            // says locked, with it the trophies are what is lacking.
            control.shown = state.Claimable ? TapToClaim : service.HasCard(control.lane) ? "未達成" : "未解鎖";
            ShowSource(*status, control.shown);
            status->SetColor(InkOn(control.lane));
        } else {
            Ui::Node& card = button->GetNode();
            // The child lookup keeps later refreshes from adding a second seal. The last argument
            // is true only if the previous refresh showed the card as claimable; on the first
            // refresh shown is empty, so rewards claimed earlier appear sealed without the stamp.
            if (!card.FindChild("Claimed"))
                MetaArt::PassRewardVisuals::Seal(card, SealMin, SealMax, control.shown == TapToClaim);
            // Must follow the seal, which still needs the old value.
            control.shown.clear();
            ShowSource(*status, "");
            status->SetColor(TrophyRoadScreenView::ClaimedInk);
        }
        if (Ui::Text* requirement = control.requirement.Get()) requirement->SetColor(White);
    }

    // Counted over all lanes, so the total is the number of milestones, not the number of rows.
    int32_t due = 0, claimed = 0;
    for (const TrophyRoadMilestoneState& state : states) {
        if (!state.Claimed && state.Claimable) ++due;
        if (state.Claimed) ++claimed;
    }
    if (Ui::Button* claimAll = page.claimAll.Get()) {
        claimAll->SetInteractable(due > 0);
        // With three rewards due the button reads 一鍵領取 (3); with none it is disabled and says so.
        if (due > 0)
            Show(UI::CrystalUi::Label(*claimAll), [due] { return GameLanguage::Format("一鍵領取 ({0})", due); });
        else
            ShowSource(UI::CrystalUi::Label(*claimAll), "暫無可領取");
    }
    if (Ui::Text* count = page.claimedCount.Get()) {
        const int32_t total = static_cast<int32_t>(states.size());
        Show(*count, [claimed, total] { return GameLanguage::Format("已領取 {0} / {1}", claimed, total); });
    }
}

// The first milestone of an open lane above the rating.
const TrophyRoadMilestoneState* NextMilestone(const std::vector<TrophyRoadMilestoneState>& states,
                                              TrophyRoadService& service, int32_t rating) {
    // Lanes without their card are left out, so the panel does not point to a reward the player
    // cannot take.
    std::vector<const TrophyRoadMilestoneState*> open;
    for (const TrophyRoadMilestoneState& state : states)
        if (service.HasCard(state.Definition.Lane)) open.push_back(&state);
    // Sorting merges the lanes by trophies, and the stable sort keeps the service's order where
    // two lanes share a count. With a rating of 950 and open milestones at 900, 1000 and 1000, the
    // first of the two at 1000 is returned. A count equal to the rating is already reached and is
    // passed over. The result points into states, or is null when nothing lies ahead.
    std::stable_sort(open.begin(), open.end(), [](const auto* a, const auto* b) {
        return a->Definition.RequiredTrophies < b->Definition.RequiredTrophies;
    });
    for (const TrophyRoadMilestoneState* state : open)
        if (state->Definition.RequiredTrophies > rating) return state;
    return nullptr;
}

void BuildNextMilestone(Ui::Node& page, const std::vector<TrophyRoadMilestoneState>& states, TrophyRoadService& service,
                        int32_t rating) {
    const TrophyRoadMilestoneState* next = NextMilestone(states, service, rating);
    Ui::Node& panel = TrophyRoadScreenView::Card("NextMilestonePanel", page, 0, 0, 0.145f, 1, 0.226f).GetNode();
    // Starts with the text for a finished road, which stays if there is no next milestone and is
    // replaced below otherwise.
    Ui::Text& heading = TrophyRoadScreenView::Label("NextMilestone", panel, "已達最高里程碑", 36, InkOn(0), 0.04f, 0.3f,
                                                    0.75f, 0.86f, Ui::TextAnchor::MiddleLeft, false);
    // The general encouragement stands in both when there is no next milestone and when its title
    // is empty.
    const std::string detail = next && !next->Definition.Title.empty() ? next->Definition.Title : "領取獎勵，繼續挑戰";
    TrophyRoadScreenView::Label("NextMilestoneDetail", panel, detail, 24, UI::CrystalUi::MutedInk(), 0.045f, 0.1f,
                                0.73f, 0.38f, Ui::TextAnchor::MiddleLeft, false);
    if (!next) return;
    const int32_t trophies = next->Definition.RequiredTrophies;
    // Captures the number alone, because the states the milestone points into last only as long as
    // Build.
    Show(heading, [trophies] { return GameLanguage::Format("達到 {0:N0} 杯即可領取", trophies); });
    const auto& rewards = next->Definition.Rewards;
    TrophyRoadScreenView::RewardIcon(panel, rewards.empty() ? nullptr : &rewards.front(), 0.79f, 0.14f, 0.95f, 0.86f);
}

// Builds one row for the milestones that share a trophy count, one card per lane. The group must
// not be empty: its first member names the row and supplies the badge and the count.
void BuildRow(const std::shared_ptr<Page>& page, Ui::Node& content,
              const std::vector<const TrophyRoadMilestoneState*>& group, bool hasPrevious, bool hasNext,
              bool nextReached) {
    Ui::Node& row = UI::UiFactory::Rect("TrophyMilestone_" + group.front()->Definition.Id, content, {0, 1}, {1, 1});
    // MilestoneTrack's overshoot of 0.04 is matched to this height and to the spacing in
    // BuildRoad; change the three together.
    row.AddComponent<Ui::LayoutElement>().SetPreferredHeight(205);
    Ui::Text& requirement =
        TrophyRoadScreenView::MilestoneTrack(row, *group.front(), hasPrevious, hasNext, nextReached);
    for (const TrophyRoadMilestoneState* state : group) {
        const int32_t lane = state->Definition.Lane;
        // The lane indexes both CardNames and the lane bounds, so a milestone of another lane gets
        // no card.
        if (lane < 0 || lane > 2) continue;
        // x holds the left and y the right edge of the lane, as fractions of the row.
        const Vector2 bounds = TrophyRoadScreenView::RewardLaneBounds[static_cast<size_t>(lane)];
        Ui::Image& image = TrophyRoadScreenView::Card(CardNames[lane], row, lane, bounds.x, 0.02f, bounds.y, 0.98f);
        Ui::Node& card = image.GetNode();
        const auto& rewards = state->Definition.Rewards;
        const RewardDefinition* reward = rewards.empty() ? nullptr : &rewards.front();
        const std::string title = TrophyRoadScreenView::RewardTitle(*state);
        // A title with a line break needs more room, so the icon's lower edge rises from 0.42 to
        // 0.5, the text's upper edge from 0.46 to 0.515, and the font drops from 25 to 22.
        const bool twoLines = title.find('\n') != std::string::npos;
        TrophyRoadScreenView::RewardIcon(card, reward, 0.28f, twoLines ? 0.5f : 0.42f, 0.72f, twoLines ? 0.94f : 0.89f);
        Ui::Text& name =
            TrophyRoadScreenView::Label("Reward", card, "", twoLines ? 22.0f : 25.0f, InkOn(lane), 0.04f, 0.245f, 0.96f,
                                        twoLines ? 0.515f : 0.46f, Ui::TextAnchor::MiddleCenter, false);
        GameLanguage::FitLine(name, 18);
        // Copies the whole state, since the text is made again after a language change, when
        // Build's list is gone.
        Show(name, [state = *state] { return TrophyRoadScreenView::RewardTitle(state); });
        // Left blank here; the first refresh writes the status.
        Ui::Text& status = TrophyRoadScreenView::Label("ClaimStatus", card, "", 27, InkOn(lane), 0.05f, 0.045f, 0.95f,
                                                       0.24f, Ui::TextAnchor::MiddleCenter, false);

        auto& button = card.AddComponent<Ui::Button>();
        button.SetTargetGraphic(&image);
        TrophyRoadScreenView::KeepButtonOpaque(button);
        Ui::Ref<Ui::Button> self(&button);
        // A weak pointer keeps the card's listener from owning the page state. A tap after that
        // state is gone ends without a claim.
        std::weak_ptr<Page> weak = page;
        button.AddClickListener([self, weak, id = state->Definition.Id] {
            Audio::GameAudioService::PlayUiClick();
            // Off at once, so a second tap before the claim's result cannot claim again.
            if (Ui::Button* pressed = self.Get()) pressed->SetInteractable(false);
            const std::shared_ptr<Page> owner = weak.lock();
            if (!owner || !owner->context.Claim) return;
            // Called through a copy, because the claim may lead to the page being rebuilt, and the
            // function must outlive its own call.
            const auto claim = owner->context.Claim;
            claim(id);
        });
        // The text last shown starts empty. The requirement label is shared by the controls of one
        // row.
        page->controls.push_back(
            {state->Definition.Id, lane, self, Ui::Ref<Ui::Text>(&status), Ui::Ref<Ui::Text>(&requirement), {}});
    }
}

void BuildRoad(const std::shared_ptr<Page>& page, Ui::Node& pageNode,
               const std::vector<TrophyRoadMilestoneState>& states, int32_t rating) {
    // Fills the space between the next-milestone panel, which ends at 0.226, and the lane headers,
    // which start at 0.795.
    Ui::Node& area = UI::UiFactory::Rect("TrophyRoadScrollArea", pageNode, {0, 0.238f}, {1, 0.788f});
    Ui::Node& content = CommerceKit::CommerceUi::ScrollContent(area, "TrophyRoadScroll", false);
    if (Ui::Node* viewport = content.Parent()) {
        viewport->Transform().SetAnchors({0, 0}, {1, 1});
        viewport->Transform().SetOffsets({0, 0}, {0, 0});
        if (auto* tint = viewport->GetComponent<Ui::Image>()) tint->SetColor(ViewportTint);
    }
    content.Transform().SetOffsets({0, 0}, {0, 0});
    if (auto* layout = content.GetComponent<Ui::VerticalLayoutGroup>()) {
        layout->SetPadding({0, 0, 8, 8});
        layout->SetSpacing(16);
    }

    // One row per distinct trophy count. Counts of 300, 100, 300 and 200 become 100, 200 and 300;
    // sorting has to come first because unique drops only neighbouring duplicates.
    std::vector<int32_t> counts;
    for (const TrophyRoadMilestoneState& state : states) counts.push_back(state.Definition.RequiredTrophies);
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    const size_t groups = counts.size();
    for (size_t g = 0; g < groups; ++g) {
        std::vector<const TrophyRoadMilestoneState*> group;
        // Keeps the service's order within a row, which decides who is first in the group.
        for (const TrophyRoadMilestoneState& state : states)
            if (state.Definition.RequiredTrophies == counts[g]) group.push_back(&state);
        const bool hasNext = g + 1 < groups;
        // hasNext is tested before the next count is read, so the last row does not reach past the
        // end. With a rating of 250 and counts of 100, 200 and 300, the row at 200 has a next row
        // that is not reached.
        BuildRow(page, content, group, g > 0, hasNext, hasNext && rating >= counts[g + 1]);
    }
}

void Backdrop(Ui::Node& root) {
    Battle::BattlePresentationArt& art =
        Battle::BattlePresentationArt::Create(root, TrophyRoadScreenView::BackdropResource, false);
    Ui::RawImage* image = art.Image();
    // Without a graphics device nothing is drawn, so there is nothing to paint for.
    if (!image || image->Texture().id != 0 || !UI::UiKit::Host().Device) return;
    // The authored picture does not ship: the crystal backdrop is painted in code.
    image->SetTexture(TrophyRoadArt::Backdrop()->Handle());
    image->SetColor(White);
    // Repeated because the crop has to fit the texture that was just set.
    art.UpdateCrop();
}

} // namespace

// Lays out the page from the back to the front and ends with a first refresh. The context is
// copied, but the profile and services it points to must outlive the page.
std::function<void()> TrophyRoadScreenView::Build(Ui::Node& root, const TrophyRoadScreenContext* context) {
    if (!context || !context->Profile || !context->Service) {
        // Missing data gives a notice in place of the page and a refresher that does nothing.
        CommerceKit::CommerceUi::State(root, "里程碑尚未載入", "競技進度資料目前不可用。");
        return DoNothing();
    }
    auto page = std::make_shared<Page>();
    page->context = *context;
    page->root = Ui::Ref<Ui::Node>(&root);
    // Read once. The track and the next-milestone panel are drawn from this value, and the
    // refresher does not read it again.
    const int32_t rating = context->Profile->PvPRating;
    TrophyRoadService& service = *context->Service;

    Backdrop(root);
    Ui::Node& safe = UI::UiFactory::Rect("TrophyRoadSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Ui::Node& pageNode = UI::UiFactory::Rect("TrophyRoadPage", safe, {0.035f, 0.015f}, {0.965f, 0.985f});

    std::weak_ptr<Page> weak = page;
    // Makes a listener for one of the context's callbacks, chosen by member pointer. It holds the
    // page weakly, ignores an empty callback and runs a copy, so a callback such as Back may tear
    // the page down.
    const auto forward = [weak](std::function<void()> TrophyRoadScreenContext::*action) {
        return [weak, action] {
            const std::shared_ptr<Page> owner = weak.lock();
            if (!owner) return;
            const std::function<void()> run = owner->context.*action;
            if (run) run();
        };
    };
    UI::OrluneUi::BackPlate(ActionButton("Back", pageNode, "‹", 0, forward(&TrophyRoadScreenContext::Back), 0.005f,
                                         0.925f, 0.105f, 0.98f, 62));
    Label("TrophyRoadTitle", pageNode, "里程碑", 60, White, 0.13f, 0.925f, 0.62f, 0.985f, Ui::TextAnchor::MiddleLeft,
          true);
    ActionButton("TrophyHelp", pageNode, "獎勵說明", 0, forward(&TrophyRoadScreenContext::Help), 0.65f, 0.934f, 0.99f,
                 0.98f, 34);

    Ui::Node& ribbon =
        UI::UiFactory::Panel("ProgressRibbon", pageNode, RibbonColor, {0, 0.843f}, {1, 0.874f}).GetNode();
    Label("RoadRule", ribbon, "累積獎盃 · 解鎖星途", 25, White, 0.02f, 0, 0.64f, 1, Ui::TextAnchor::MiddleLeft, true);
    // Left blank until the refresh fills in the count.
    page->claimedCount = Ui::Ref<Ui::Text>(
        &Label("ClaimedCount", ribbon, "", 25, White, 0.65f, 0, 0.98f, 1, Ui::TextAnchor::MiddleRight, true));

    std::vector<Ui::Text*> laneTitles;
    for (Ui::Image* header :
         {&Header(pageNode, "FreeLaneTitle", "免費獎勵", 0, RewardLaneBounds[0].x, RewardLaneBounds[0].y),
          &Header(pageNode, "LifetimeLaneTitle", "永久卡獎勵", 1, 0.405f, 0.69f),
          &Header(pageNode, "CollectorLaneTitle", "典藏卡獎勵", 2, 0.71f, 1)})
        laneTitles.push_back(header->GetNode().FindChild("Title")->GetComponent<Ui::Text>());
    // The three lane headers read as one row of tabs: one size for all of them, a long one on two lines.
    UI::LabelGroupFit::Bind(pageNode, laneTitles, 22);

    // This list must live until the end of Build, because the rows and the next-milestone search
    // work with pointers into it.
    const std::vector<TrophyRoadMilestoneState> states = service.States(true);
    BuildRoad(page, pageNode, states, rating);
    BuildNextMilestone(pageNode, states, service, rating);

    const auto lane = [](int index) { return RewardLaneBounds[static_cast<size_t>(index)]; };
    // The three buttons stand under the columns they belong to by sharing the lane bounds. They
    // are stored in Page before the first refresh, which sets their labels and whether they can be
    // tapped.
    page->claimAll = Ui::Ref<Ui::Button>(&ActionButton("TrophyClaimAll", pageNode, "一鍵領取", 0,
                                                       forward(&TrophyRoadScreenContext::ClaimAll), lane(0).x, 0.055f,
                                                       lane(0).y, 0.129f, 34));
    page->lifetime = Ui::Ref<Ui::Button>(&ActionButton(
        "BuyLifetimeCard", pageNode, "", 1,
        BuyOrReload(page, std::string(TrophyRoadService::LifetimeProductId), &TrophyRoadScreenContext::BuyLifetime),
        lane(1).x, 0.055f, lane(1).y, 0.129f, 32));
    page->collector = Ui::Ref<Ui::Button>(
        &ActionButton("BuyCollectorCard", pageNode, "", 2,
                      BuyOrReload(page, std::string(CollectorProductId), &TrophyRoadScreenContext::BuyCollector),
                      lane(2).x, 0.055f, lane(2).y, 0.129f, 32));

    // The offset is in minutes, so 480 is UTC+8. An end at 16:00 UTC on the last day of a month
    // falls on midnight of the 1st there, which is the day the note shows beside its fixed 00:00.
    const Platform::Time::Date end = Platform::Time::DateAtOffset(service.SeasonEnd(), 8 * 60);
    const std::string day = std::to_string(end.Month) + "/" + std::to_string(end.Day);
    Ui::Text& note =
        Label("SeasonRoadNote", pageNode, "", 23, White, 0, 0.015f, 1, 0.045f, Ui::TextAnchor::MiddleCenter, true);
    Show(note, [day] { return GameLanguage::Format("本季至 {0:M/d} 00:00（GMT+8）", day); });

    // The function owns the page state, so whoever keeps it can refresh as long as the root
    // exists. It runs once here because the count, the card statuses and the offer labels were
    // created blank.
    std::function<void()> refresh = [page] { Refresh(*page); };
    refresh();
    return refresh;
}

// The four numbers are anchors, fractions of the parent from its lower left corner; the other
// builders below use them the same way.
Ui::Image& TrophyRoadScreenView::Card(std::string name, Ui::Node& parent, int style, float x0, float y0, float x1,
                                      float y1) {
    Ui::Image& image = UI::UiFactory::Panel(std::move(name), parent, White, {x0, y0}, {x1, y1});
    UI::CrystalUi::Surface(image, style);
    return image;
}

// Gives the click sound and the opaque look in one place. An empty action still plays the sound.
// An empty title is allowed, as for the purchase buttons, whose text UpdateOffer writes later.
Ui::Button& TrophyRoadScreenView::ActionButton(std::string name, Ui::Node& parent, std::string_view title, int style,
                                               std::function<void()> action, float x0, float y0, float x1, float y1,
                                               float size) {
    Ui::Image& image = Card(std::move(name), parent, style, x0, y0, x1, y1);
    auto& button = image.GetNode().AddComponent<Ui::Button>();
    button.SetTargetGraphic(&image);
    KeepButtonOpaque(button);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    Label("Label", image.GetNode(), title, size, InkOn(style), 0.025f, 0.06f, 0.975f, 0.94f,
          Ui::TextAnchor::MiddleCenter, false);
    return button;
}

Ui::Text& TrophyRoadScreenView::Label(std::string name, Ui::Node& parent, std::string_view text, float size,
                                      Color colour, float x0, float y0, float x1, float y1, Ui::TextAnchor alignment,
                                      bool outlined) {
    Ui::Text& label =
        UI::UiFactory::DisplayText(std::move(name), parent, text, size, colour, alignment, {x0, y0}, {x1, y1});
    // The text may shrink down to 20, but the lower limit must not exceed the wanted size: 62
    // gives a range of 20 to 62, and 18 would give 18 to 18.
    label.SetBestFit(true, static_cast<int32_t>(std::min(20.0f, size)), static_cast<int32_t>(size));
    label.SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
    if (outlined) VexmoorText::OutlineCaption(label);
    return label;
}

// The vertical band is fixed, so the three headers line up just above the scroll area, which ends
// at 0.788.
Ui::Image& TrophyRoadScreenView::Header(Ui::Node& page, std::string name, std::string_view title, int style, float left,
                                        float right) {
    Ui::Image& card = Card(std::move(name), page, style, left, 0.795f, right, 0.837f);
    Label("Title", card.GetNode(), title, 30, InkOn(style), 0.05f, 0.06f, 0.95f, 0.94f, Ui::TextAnchor::MiddleCenter,
          false);
    return card;
}

Ui::Node* TrophyRoadScreenView::RewardIcon(Ui::Node& parent, const RewardDefinition* reward, float x0, float y0,
                                           float x1, float y1) {
    // Without a reward no slot is created, so callers can pass null for a milestone that has none.
    if (!reward) return nullptr;
    Ui::Node& slot = UI::UiFactory::Rect("RewardIconSlot", parent, {x0, y0}, {x1, y1});
    MetaArt::PassRewardVisuals::Icon(slot, *reward);
    return &slot;
}

// Disabled cards here are ordinary content, claimed or locked, so they keep full colour and their
// status text tells the state. The zero fade makes a change of state take effect at once.
void TrophyRoadScreenView::KeepButtonOpaque(Ui::Button& button) {
    Ui::ColorBlock colors = button.Colors();
    colors.disabledColor = White;
    colors.fadeDuration = 0;
    button.SetColors(colors);
}

Ui::Text& TrophyRoadScreenView::MilestoneTrack(Ui::Node& row, const TrophyRoadMilestoneState& state, bool hasPrevious,
                                               bool hasNext, bool nextReached) {
    const bool reached = state.Claimable;
    // The two halves meet at 0.53, behind the badge, which is added after them. They overshoot the
    // row by 0.04, which is 8.2 of its 205 units; two neighbours together bridge 16.4, just more
    // than the 16 units between rows. The upper half is lit by this milestone, the lower by the
    // next one.
    if (hasPrevious) TrackSegment(row, "PreviousTrack", 0.53f, 1.04f, reached);
    if (hasNext) TrackSegment(row, "NextTrack", -0.04f, 0.53f, nextReached);
    // The node is centred at about 0.35 of the row, where TrackSegment places its line.
    Ui::Node& node = UI::UiFactory::Rect("TrophyNode", row, {0.288f, 0.22f}, {0.411f, 0.87f});
    Ui::Node& badgeNode = UI::UiFactory::Rect("Badge", node, {0, 0}, {1, 1});
    auto& fit = badgeNode.AddComponent<Ui::AspectRatioFitter>();
    fit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(BadgeAspect);
    auto& badge = badgeNode.AddComponent<Ui::Image>();
    badge.SetSprite(MilestoneBadges(reached ? 0 : 1));
    badge.SetRaycastTarget(false);
    Ui::Text& requirement =
        Label("Requirement", badgeNode, "", 27, White, 0.07f, 0.05f, 0.93f, 0.29f, Ui::TextAnchor::MiddleCenter, false);
    requirement.SetText(GameLanguage::Number(state.Definition.RequiredTrophies, "N0"));
    VexmoorText::Literal(requirement);
    return requirement;
}

Ui::Image& TrophyRoadScreenView::TrackSegment(Ui::Node& row, std::string name, float bottom, float top, bool lit) {
    // Both anchors share x 0.35 and the offsets add 3 units to either side, so the line stays 6
    // units wide on any row width. The highlight takes the middle third, about 2 units.
    Ui::Image& segment = UI::UiFactory::Panel(std::move(name), row, lit ? LitTrack : DimTrack, {0.35f, bottom},
                                              {0.35f, top}, {-3, 0}, {3, 0});
    segment.SetRaycastTarget(false);
    UI::UiFactory::Panel("Highlight", segment.GetNode(), lit ? LitHighlight : DimHighlight, {0.33f, 0}, {0.67f, 1})
        .SetRaycastTarget(false);
    return segment;
}

Ui::SpriteRef TrophyRoadScreenView::MilestoneBadges(int index) { return TrophyRoadArt::Badge(index == 0 ? 0 : 1); }

// Names a card by its first reward, or by the milestone's own title when it has none. It
// translates on every call, so a stored closure can use it after a language change.
std::string TrophyRoadScreenView::RewardTitle(const TrophyRoadMilestoneState& state) {
    const auto& rewards = state.Definition.Rewards;
    if (rewards.empty()) return GameLanguage::Translate(state.Definition.Title);
    const RewardDefinition& reward = rewards.front();
    if (state.Definition.Lane == TrophyRoadService::CollectorLane && reward.Type == RewardType::UnitShard) {
        const std::string hero = GameLanguage::Translate(RewardDefinition::ResolveUnitName(reward.TargetId));
        // A translated format may carry a line break as the two characters backslash and n.
        // Turning them into a real one is what BuildRow looks for when it picks the two-line
        // layout.
        return Replace(GameLanguage::Format("S · {0} 碎片 ×{1}", hero, reward.Amount), "\\n", "\n");
    }
    return MetaArt::PassRewardVisuals::CellName(reward);
}

// Builds the help over the whole parent and returns its layer. Closing is left to the caller: the
// backdrop and the × button merely call close, and nothing here removes the layer.
Ui::Node& TrophyRoadScreenView::ShowRewardHelp(Ui::Node& parent, std::function<void()> close) {
    Ui::Node& layer = UI::UiFactory::Rect("TrophyRewardHelp", parent, {0, 0}, {1, 1});
    Ui::Canvas& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    // Raises the order if needed and does not lower it, so the help stays on top where the layer
    // already has a higher one.
    if (canvas.SortingOrder() < OverlayOrder) canvas.SetSortingOrder(OverlayOrder);
    Ui::Image& backdrop = UI::UiFactory::Panel("Backdrop", layer, HelpBackdrop, {0, 0}, {1, 1});
    auto& dismiss = backdrop.GetNode().AddComponent<Ui::Button>();
    dismiss.SetTargetGraphic(&backdrop);
    // The backdrop is a button for its taps alone; without a transition its tint does not react to
    // them.
    dismiss.SetTransition(Ui::Selectable::Transition::None);
    dismiss.AddClickListener([close] {
        if (close) close();
    });

    Ui::Node& safe = UI::UiFactory::Rect("SafeArea", layer, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Ui::Node& card = Card("RewardRulesCard", safe, 0, 0.055f, 0.325f, 0.945f, 0.675f).GetNode();
    Label("Title", card, "里程碑獎勵說明", 46, InkOn(0), 0.07f, 0.8f, 0.82f, 0.975f, Ui::TextAnchor::MiddleLeft, false)
        .SetFontStyle(Ui::FontStyle::Bold);
    Ui::Button& closeButton = ActionButton("CloseRewardHelp", card, "×", 0, close, 0.835f, 0.81f, 0.945f, 0.953f, 46);
    UI::UiButtonFeedback::Attach(closeButton.GetNode());

    struct Rule {
        const char* category;
        const char* text;
    };
    static constexpr Rule rules[] = {
        {"免費獎勵", "達到該站所需獎盃數，即可領取。"},
        {"永久卡", "每 300 盃可領 70 鑽石，其餘里程碑各領 1 張星核召喚券。"},
        {"典藏通行證", "本季持證者每 300 盃可領指定 S 級傳奇英雄碎片 1 枚。"},
        {"領取次數", "每季每站各欄可領一次，以目前獎盃數判定。"},
        {"領取期限", "每月 1 日 00:00 換季，未領獎勵到期。"},
    };
    // The count must match the table above. Rules are 0.148 of the card high and start at 0.785,
    // so the fifth begins at 0.193 and ends at 0.045, just inside the lower edge.
    for (int i = 0; i < 5; ++i) {
        const float y = 0.785f - 0.148f * static_cast<float>(i);
        const std::string index = std::to_string(i);
        UI::UiFactory::Panel("Divider" + index, card, DividerColor, {0.055f, y}, {0.945f, y}, {0, -1.5f}, {0, 1.5f})
            .SetRaycastTarget(false);
        Ui::Node& rule = UI::UiFactory::Rect("Rule" + index, card, {0.065f, y - 0.148f}, {0.935f, y});
        Label("Category", rule, rules[i].category, 32, InkOn(0), 0, 0.05f, 0.265f, 0.95f, Ui::TextAnchor::MiddleLeft,
              false)
            .SetFontStyle(Ui::FontStyle::Bold);
        Label("RuleText", rule, rules[i].text, 30, InkOn(0), 0.3f, 0.05f, 1, 0.95f, Ui::TextAnchor::MiddleLeft, false);
    }
    // Started once the card's content is complete, so the whole card expands together.
    UI::UiTransition::Enter(card, &card, UI::UiTransitionKind::CenterExpand);
    return layer;
}

} // namespace Pelloran::Screens::Pass
