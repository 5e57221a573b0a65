/*
 * Builds and redraws the growth journey screen: a voyage chart above three tabs for login
 * supplies, the legendary pick and the shard workshop. Build copies the context, lays the shared
 * parts and the journey pane, redraws, then opens a tab; the other two panes are laid when first
 * opened. Widgets are created once and kept by pointer, and Redraw brings their text, colour and
 * enabled state in line with the profile, the service and the pending commands. Claims and
 * redemptions go through Dispatch, which marks a key as pending and redraws before it calls out.
 * CompleteCommand ends that wait, while Refresh swaps in a new context and leaves pending keys
 * alone.
 */
#include "screens/voyage/growth_journey_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/profile/player_profile.h"
#include "core/profile/unit_collection_sort_service.h"
#include "core/progression/growth_journey_service.h"
#include "core/rewards/reward_definition.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_role_resolver.h"
#include "platform/canvas/layout.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/commerce_kit/growth_journey_artwork.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "screens/voyage/first_week.h"
#include "screens/voyage/voyage_labels.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"

namespace Pelloran::Screens::Voyage {

namespace Ui = Platform::Canvas;
using CommerceKit::GrowthJourneyArtwork;
using Core::Progression::GrowthJourneyService;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::OrluneUi;

namespace {

// Id is the key shared by tabs_, panes_, built_ and selectedTabId_, and it also ends the button
// and pane node names. Title is just the button's text.
struct Tab {
    std::string_view Id;
    std::string_view Title;
};
// Array order is left-to-right order on screen. Choose compares against these ids as literals, so
// renaming one here means renaming it there and in LayJourney's lookup too.
constexpr std::array<Tab, 3> Tabs{{{"journey", "啟航旅程"}, {"legendary", "傳奇自選"}, {"shards", "星命工坊"}}};

constexpr std::string_view TokenItem = GrowthJourneyService::LegendaryChoiceToken;
constexpr Color Chosen{1, 0.94f, 0.7f, 1};
constexpr Color SeventhSurface{1, 0.9f, 0.63f, 1};
constexpr Color ClaimedShade{0.26f, 0.27f, 0.28f, 0.36f};
// The painted plaza's aspect, for the cover fit.
constexpr float BackdropAspect =
    static_cast<float>(UI::UiBackdropView::PaintedWidth) / static_cast<float>(UI::UiBackdropView::PaintedHeight);

// Ownership means being listed in UnlockedUnits. Holding shards of a hero does not count, so a
// hero with shards but no unlock still shows as not obtained.
bool Owns(const Core::Profile::PlayerProfile& profile, std::string_view id) {
    return std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), id) != profile.UnlockedUnits.end();
}

int32_t Amount(const Core::Profile::PlayerProfile& profile, std::string_view id) {
    return GrowthJourneyService::InventoryAmount(profile, id);
}

// Builds the inventory key for a hero's own shards: id "abc" becomes "unit_shard:abc". Amount
// looks that string up as it stands, so the prefix has to match the one the inventory uses.
std::string ShardItem(std::string_view id) { return "unit_shard:" + std::string(id); }

Ui::Image* Surface(Ui::Node& node) { return node.GetComponent<Ui::Image>(); }

void Enable(Ui::Button* button, bool enabled) {
    if (button) button->SetInteractable(enabled);
}

void Label(Ui::Button* button, std::string_view source) {
    if (!button) return;
    if (Ui::Text* text = LabelOf(*button)) Say(*text, source);
}

// Takes a maker function instead of finished text. The makers in this code capture plain values
// such as a count or a name, not the view or a card, so they do not depend on the context still
// being the same one.
void LabelFormatted(Ui::Button* button, std::function<std::string()> make) {
    if (!button) return;
    if (Ui::Text* text = LabelOf(*button)) Show(*text, std::move(make));
}

} // namespace

// Constructor and destructor are defaulted here, where first_week.h makes FirstWeek a complete
// type; destroying the chart held by plan_ needs that.
GrowthJourneyView::GrowthJourneyView() = default;
GrowthJourneyView::~GrowthJourneyView() = default;

// Returns null, after putting an apology on the root, when the context, its profile or its service
// is absent; callers must expect that. The steps have a fixed order: Lay reads context_ for the
// day rewards, Redraw fills the widgets Lay made, and Choose needs the panes. The first tab opens
// without a transition, and an unknown InitialTabId ends up on the journey tab.
GrowthJourneyView* GrowthJourneyView::Build(Ui::Node& root, const GrowthJourneyContext* context) {
    if (!context || !context->Profile || !context->Service) {
        CommerceKit::CommerceUi::State(root, "補給暫時無法開啟", "請稍後再來領取。");
        return nullptr;
    }
    GrowthJourneyView& view = root.AddComponent<GrowthJourneyView>();
    view.context_ = *context;
    view.Lay(root);
    view.Redraw();
    view.Choose(context->InitialTabId, false);
    return &view;
}

// Lays what the tabs share: backdrop, back button, chart, tab buttons and one inactive pane per
// tab. Only the journey pane gets its content here; the others wait for Choose.
void GrowthJourneyView::Lay(Ui::Node& root) {
    Ui::Node& backdrop = UI::UiFactory::Rect("SupplyBackdrop", root, {0, 0}, {1, 1});
    Ui::RawImage& plaza = UI::UiFactory::Rect("Plaza", backdrop, {0, 0}, {1, 1}).AddComponent<Ui::RawImage>();
    plaza.SetTexture(UI::UiBackdropView::PlazaTexture());
    plaza.SetRaycastTarget(false);
    auto& cover = plaza.GetNode().AddComponent<Ui::AspectRatioFitter>();
    cover.SetAspectMode(Ui::AspectRatioFitter::AspectMode::EnvelopeParent);
    cover.SetAspectRatio(BackdropAspect);
    // A clear catcher over the picture, so nothing behind the screen reacts to a touch.
    Ui::Image& catcher = backdrop.AddComponent<Ui::Image>();
    catcher.SetColor({1, 1, 1, 0});
    catcher.SetRaycastTarget(true);

    Ui::Node& safe = UI::UiFactory::Rect("GrowthSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    GrowthJourneyArtwork::Button(
        "GrowthBack", safe, "‹ 返回", {0.025f, 0.925f}, {0.26f, 0.985f},
        [this] {
            // Runs a local copy, because closing may destroy this view or replace context_, and
            // the function must not vanish while it is executing.
            if (auto close = context_.Close) close();
        },
        28);

    // The chart receives the view's own context_ by reference, not the caller's object, so it
    // keeps pointing at valid data after Build returns. Its jumps come back through Go.
    plan_ = std::make_unique<FirstWeek>(safe, context_, [this](int32_t day) { Go(day); });

    for (size_t i = 0; i < Tabs.size(); ++i) {
        // Each tab starts 0.313 further right and is 0.304 wide, which leaves a 0.009 gap. The
        // third tab (i = 2) gets x = 0.626 and spans 0.661 to 0.965. A fourth would run past the
        // right edge at these widths.
        const float x = 0.313f * static_cast<float>(i);
        const std::string id(Tabs[i].Id);
        tabs_[id] = &GrowthJourneyArtwork::Button(
            "GrowthTab_" + id, safe, Tabs[i].Title, {0.035f + x, 0.591f}, {0.339f + x, 0.667f},
            [this, id] { SelectTab(id); }, 30);
        Ui::Node& pane = UI::UiFactory::Rect("GrowthPane_" + id, safe, {0.025f, 0.025f}, {0.975f, 0.58f});
        pane.SetActive(false);
        panes_[id] = &pane;
    }
    LayJourney(*panes_.at("journey"));
    // Marking the journey as built keeps Choose from laying it a second time; it also means that
    // Choose's lazy branch has just two ids to tell apart.
    built_.insert("journey");
}

// Creates the notice, the daily supply row and the seven day rows, in that order. Redraw later
// moves only the day rows, so the notice and the daily row stay at the top of the list.
void GrowthJourneyView::LayJourney(Ui::Node& pane) {
    Ui::Node& content = GrowthJourneyArtwork::Scroll(pane, "GrowthJourneyScroll");
    journeyList_ = &content;

    // Tall enough for the notice on two lines clear of the plaque's rim (Vietnamese takes two).
    Ui::Node& hero = GrowthJourneyArtwork::Space(content, "GrowthJourneyHero", 124);
    CrystalUi::Card("JourneyLoginPlaque", hero, {0.035f, 0.04f}, {0.965f, 0.96f}, 0).SetRaycastTarget(false);
    GrowthJourneyArtwork::Label("Text", hero, "補給按累計登入天數開放，練習可自由選擇。", 28, {0.07f, 0.2f},
                                {0.93f, 0.8f}, CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter);

    Ui::Node& daily = GrowthJourneyArtwork::Row("GrowthDailySupply", content, 224);
    GrowthJourneyArtwork::Label("Title", daily, "每日免費補給", 33, {0.06f, 0.64f}, {0.65f, 0.91f}, OrluneUi::Gold(),
                                Ui::TextAnchor::MiddleLeft);
    MetaArt::PassRewardVisuals::Entry(daily, "DailyGold",
                                      RewardDefinition(RewardType::Gold, GrowthJourneyService::DailySupplyGold),
                                      OrluneUi::Text(), {0.05f, 0.13f}, {0.62f, 0.65f}, 32, false, false);
    dailyClaim_ = &GrowthJourneyArtwork::Button(
        "ClaimDailySupply", daily, "免費領取", {0.68f, 0.25f}, {0.94f, 0.69f},
        [this] { Dispatch("daily", context_.ClaimDaily); }, 28);

    for (int32_t day = 1; day <= 7; ++day) {
        const bool seventh = day == 7;
        Ui::Node& row = GrowthJourneyArtwork::Row("GrowthDay_" + std::to_string(day), content, seventh ? 260 : 230);
        // The seventh row differs in three ways: it is taller (260 against 230), has a gold
        // surface, and carries a fixed badge in place of the formatted day number.
        if (seventh) Surface(row)->SetColor(SeventhSurface);
        if (seventh)
            GrowthJourneyArtwork::Label("DayBadge", row, "第 7 天・傳奇自選", 30, {0.055f, 0.68f}, {0.65f, 0.92f},
                                        OrluneUi::Gold(), Ui::TextAnchor::MiddleLeft);
        else
            Show(GrowthJourneyArtwork::Label("DayBadge", row, "", 30, {0.055f, 0.68f}, {0.65f, 0.92f}, OrluneUi::Ice(),
                                             Ui::TextAnchor::MiddleLeft),
                 [day] { return GameLanguage::Format("第 {0} 天", day); });
        Ui::Text& status = GrowthJourneyArtwork::Label("DayStatus", row, "", 23, {0.68f, 0.68f}, {0.94f, 0.9f},
                                                       CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter);
        const std::vector<RewardDefinition> rewards = context_.Service->RewardsFor(day);
        const auto n = static_cast<int32_t>(rewards.size());
        for (int32_t i = 0; i < n; ++i) {
            // Anchors count from the bottom, so the index is reversed to put the first reward on
            // top. With two rewards, i = 0 gets 0.12 + 0.26 = 0.38 and i = 1 gets 0.12. A fourth
            // reward would push the first to 0.9, beyond the space of the badge line.
            const float bottom = 0.12f + 0.26f * static_cast<float>(n - 1 - i);
            const RewardDefinition& reward = rewards[static_cast<size_t>(i)];
            if (reward.TargetId == TokenItem)
                GrowthJourneyArtwork::LegendaryToken(row, reward, {0.05f, bottom}, {0.65f, bottom + 0.27f});
            else
                MetaArt::PassRewardVisuals::Entry(row, "Rewards_" + std::to_string(i), reward, OrluneUi::Text(),
                                                  {0.05f, bottom}, {0.65f, bottom + 0.29f}, 29, false, false);
        }
        Ui::Button& claim = GrowthJourneyArtwork::Button(
            "ClaimGrowthDay_" + std::to_string(day), row, "領取", {0.68f, 0.2f}, {0.94f, 0.61f},
            [this, day] {
                // ClaimDay is read when the button is pressed, so a context brought in by Refresh
                // is honoured. The copy goes into the command, and a missing callback becomes an
                // empty function, which Dispatch drops without marking the day as pending.
                auto claimDay = context_.ClaimDay;
                Dispatch("day:" + std::to_string(day), claimDay
                                                           ? std::function<void()>([claimDay, day] { claimDay(day); })
                                                           : std::function<void()>());
            },
            28);
        Ui::Image& shade = UI::UiFactory::Panel("ClaimedShade", row, ClaimedShade, {0, 0}, {1, 1});
        if (const Ui::Image* surface = Surface(row)) {
            // Borrowing the row's sprite and image type gives the shade the same outline as the
            // row, so its tint does not spill past the corners.
            shade.SetSprite(surface->GetSprite());
            shade.SetType(surface->Type());
        }
        shade.SetRaycastTarget(false);
        shade.GetNode().SetActive(false);
        // The row, shade, button and status are kept as pointers for Redraw, which sets the claim
        // label and the shade; until then the row shows neither claimed nor locked.
        dayCards_.push_back({day, &row, &shade, &claim, &status});
    }
}

// Makes one hero row for either list. The shard flag swaps the hero portrait for a shard picture
// and changes nothing else. Status starts empty and the button text is provisional, since Redraw
// decides both from ownership.
GrowthJourneyView::ChoiceCard GrowthJourneyView::Card(Ui::Node& list, std::string_view prefix,
                                                      std::shared_ptr<const Core::Units::UnitDefinition> hero,
                                                      bool shard, std::function<void()> action) {
    Ui::Node& row = GrowthJourneyArtwork::Row(std::string(prefix) + hero->Id(), list, 240);
    if (shard) {
        Ui::Node& slot = UI::UiFactory::Rect("Portrait", row, {0.035f, 0.12f}, {0.245f, 0.88f});
        MetaArt::PassRewardVisuals::Shard(slot, hero->Id());
    } else {
        UI::StarCourtArt::Portrait(row, "Portrait", hero.get(), "", 0.035f, 0.12f, 0.245f, 0.88f);
    }
    OrluneUi::Label("UnitName", row, hero->DisplayName(), 33, {0.28f, 0.63f}, {0.71f, 0.88f}, std::nullopt,
                    Ui::TextAnchor::MiddleLeft);
    const UI::RarityStyle rarity = UI::RarityVisualSystem::Resolve(*hero);
    Ui::Text& role = OrluneUi::Label("Role", row, "", 28, {0.28f, 0.46f}, {0.735f, 0.65f}, rarity.Accent,
                                     Ui::TextAnchor::MiddleLeft);
    const std::string rarityLabel(rarity.Label);
    const std::string roleLabel = Core::Units::UnitRoleResolver::DisplayLabel(hero->Role());
    Show(GameLanguage::FitLine(role, 18), [rarityLabel, roleLabel] {
        return GameLanguage::Translate(rarityLabel) + " · " + GameLanguage::Translate(roleLabel);
    });
    Ui::Text& status = OrluneUi::Label("ChoiceStatus", row, "", 26, {0.28f, 0.1f}, {0.94f, 0.4f}, OrluneUi::Muted(),
                                       Ui::TextAnchor::MiddleLeft);
    status.SetFont(UI::GameTypography::BodyFont());
    Ui::Button& choose =
        GrowthJourneyArtwork::Button("Choose", row, "選擇", {0.74f, 0.47f}, {0.95f, 0.83f}, std::move(action), 27);
    // Moving hero must stay the last use of it, as the lines above read its id, name, role and
    // rarity. The card then shares ownership of the definition, so its Unit stays valid when
    // Refresh replaces the context.
    return {&row, std::move(hero), &status, &choose};
}

// Runs once, when the legendary tab is first opened, and Choose redraws straight after to fill the
// balance and the card states. The header goes in first and so holds sibling index 0, which
// FocusHero counts on.
void GrowthJourneyView::LayLegendary(Ui::Node& pane) {
    Ui::Node& content = GrowthJourneyArtwork::Scroll(pane, "GrowthLegendaryScroll");
    legendaryList_ = &content;
    Ui::Node& header = GrowthJourneyArtwork::Row("GrowthLegendaryHero", content, 116);
    Ui::Node& ticket = UI::UiFactory::Rect("ChoiceTicket", header, {0.26f, 0.1f}, {0.43f, 0.9f});
    MetaArt::PassRewardVisuals::Icon(ticket, RewardDefinition(RewardType::Item, 1, std::string(TokenItem)));
    ticketBalance_ = &GrowthJourneyArtwork::Label("HeroSubtitle", header, "", 34, {0.46f, 0.1f}, {0.85f, 0.9f},
                                                  CrystalUi::Ink(), Ui::TextAnchor::MiddleLeft);
    for (const auto& hero : context_.Service->LegendaryChoices()) {
        if (!hero) continue;
        const std::string id = hero->Id();
        legendaryCards_.push_back(Card(content, "LegendaryChoice_", hero, false, [this, id] {
            auto redeem = context_.RedeemLegendary;
            // All legendary cards share one key, so a single redemption in flight disables every
            // choice until it is answered. That keeps two cards from being sent against the same
            // ticket count.
            Dispatch("legendary",
                     redeem ? std::function<void()>([redeem, id] { redeem(id); }) : std::function<void()>());
        }));
    }
}

// Lays the workshop: the action row is fixed in the upper part of the pane and the hero list
// scrolls beneath it. The list ends at 0.55 and the actions start at 0.56, so they do not overlap.
void GrowthJourneyView::LayShards(Ui::Node& pane) {
    Ui::Node& host = UI::UiFactory::Rect("ShardTargetsHost", pane, {0.015f, 0.01f}, {0.985f, 0.55f});
    Ui::Node& content = GrowthJourneyArtwork::Scroll(host, "GrowthShardScroll");
    shardList_ = &content;

    Ui::Node& actions = GrowthJourneyArtwork::Row("ShardWorkshopActions", pane, 0);
    actions.Transform().Place({0.04f, 0.56f}, {0.96f, 0.99f});
    // Row supplies a layout element meant for a scroll list. Here the row is placed by anchors
    // directly in the pane, so layout is told to leave it alone.
    if (auto* element = actions.GetComponent<Ui::LayoutElement>()) element->SetIgnoreLayout(true);
    GrowthJourneyArtwork::Label("Title", actions, "指定碎片兌換", 33, {0.05f, 0.82f}, {0.95f, 0.97f}, OrluneUi::Gold(),
                                Ui::TextAnchor::MiddleLeft);
    shardSelection_ = &GrowthJourneyArtwork::Label("SelectedShardUnit", actions, "", 31, {0.05f, 0.59f}, {0.95f, 0.82f},
                                                   OrluneUi::Text(), Ui::TextAnchor::MiddleLeft);
    shardBalance_ = &GrowthJourneyArtwork::Label("AvailableShardChoices", actions, "", 28, {0.05f, 0.45f},
                                                 {0.95f, 0.62f}, OrluneUi::Muted(), Ui::TextAnchor::MiddleLeft);
    shardBalance_->SetFont(UI::GameTypography::BodyFont());
    shardQuantity_ = &GrowthJourneyArtwork::ShardQuantitySlider(actions, {0.05f, 0.14f}, {0.64f, 0.39f});
    // Dragging the slider changes nothing but the amount on the redeem button, so relabelling is
    // enough and a full Redraw is avoided.
    shardQuantity_->OnValueChanged().Subscribe([this](float) { LabelRedeem(); }).Release();
    redeemShards_ = &GrowthJourneyArtwork::Button(
        "RedeemSelectedShards", actions, "", {0.66f, 0.15f}, {0.955f, 0.385f}, [this] { ConfirmShards(); }, 28);

    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> targets;
    for (const auto& hero : context_.Units)
        if (hero) targets.push_back(hero);
    // Rarest first, as the hero lists sort, then by name.
    std::stable_sort(targets.begin(), targets.end(), [](const auto& a, const auto& b) {
        const int32_t ra = Core::Profile::UnitCollectionSortService::RarityRank(a->Rarity());
        const int32_t rb = Core::Profile::UnitCollectionSortService::RarityRank(b->Rarity());
        // A higher rank goes first: ranks 4 and 2 give 4, then 2. Names decide only between equal
        // ranks, and the stable sort keeps the incoming order for heroes equal in both.
        if (ra != rb) return ra > rb;
        return a->DisplayName() < b->DisplayName();
    });
    for (const auto& hero : targets) {
        const std::string id = hero->Id();
        shardCards_.push_back(Card(content, "ShardTarget_", hero, true, [this, id] {
            // Choosing a target sends no command. It records the id, and Redraw then moves the
            // highlight and works out the slider range again.
            selectedShardId_ = id;
            Redraw();
        }));
    }
    // The default target is the first owned hero in display order. If none is owned the id stays
    // empty, SelectedShardHero returns null, and the workshop asks the player to choose.
    for (const auto& hero : targets)
        if (Owns(*context_.Profile, hero->Id())) {
            selectedShardId_ = hero->Id();
            break;
        }
}

// Sends a command at most once per key: a second press while the key is pending is ignored. The
// key goes in and the screen redraws before the call, because the answer may arrive inside it;
// inserting afterwards would leave a finished command marked as pending.
void GrowthJourneyView::Dispatch(const std::string& key, std::function<void()> command) {
    // Nothing to send leaves nothing waiting: the button must not stay on "處理中".
    if (!command || pendingCommands_.contains(key)) return;
    pendingCommands_.insert(key);
    Redraw();
    // The command is a copy: the shell may answer at once and replace the context it came from.
    command();
}

bool GrowthJourneyView::SelectTab(std::string_view id) { return Choose(id, true); }

// Returns false only for an unknown id while some tab is already open, and the screen then stays
// as it was. With no tab open yet, an unknown id falls back to the journey. Picking the current
// tab succeeds without repeating the transition.
bool GrowthJourneyView::Choose(std::string_view id, bool animate) {
    std::string target(id);
    if (!panes_.contains(target)) {
        if (!selectedTabId_.empty()) return false;
        target = "journey";
    }
    if (target == selectedTabId_) return true;
    // First visit to a pane: lay it, then redraw, since new widgets hold no balances or card
    // states yet. The journey is already in built_, so the else branch can only mean the shards; a
    // new tab would need its own case here.
    if (!built_.contains(target)) {
        built_.insert(target);
        if (target == "legendary")
            LayLegendary(*panes_.at(target));
        else
            LayShards(*panes_.at(target));
        Redraw();
    }
    selectedTabId_ = target;
    for (const auto& [key, pane] : panes_) pane->SetActive(key == target);
    for (const auto& [key, tab] : tabs_) {
        if (Ui::Image* surface = Surface(tab->GetNode())) CrystalUi::Surface(*surface, key == target ? 2 : 0);
        if (Ui::Text* label = LabelOf(*tab)) label->SetColor(CrystalUi::InkOn(key == target ? 2 : 0));
    }
    if (animate) UI::UiTransition::Enter(*panes_.at(target), nullptr, UI::UiTransitionKind::Panel);
    return true;
}

void GrowthJourneyView::SelectDay(int32_t day) {
    SelectTab("journey");
    if (plan_) plan_->Select(day);
}

// Selects day 7 on the chart and, if it is still unclaimed, scrolls to its claim button. The check
// matters because Go(7) switches to the legendary tab once the day is claimed, and this call is to
// stay on the journey.
void GrowthJourneyView::FocusSeventh() {
    SelectDay(7);
    if (!context_.Service->IsClaimed(7)) Go(7);
}

// Works on the legendary or shard tab that is already open, and otherwise does nothing; it does
// not switch tabs. A shard target must also be owned, or the selection is left as it was.
void GrowthJourneyView::FocusHero(std::string_view id) {
    const bool legendary = selectedTabId_ == "legendary";
    if (!legendary && selectedTabId_ != "shards") return;
    std::vector<ChoiceCard>& cards = legendary ? legendaryCards_ : shardCards_;
    auto card = std::find_if(cards.begin(), cards.end(), [&](const ChoiceCard& c) { return c.Unit->Id() == id; });
    if (card == cards.end()) return;
    if (!legendary) {
        if (!Owns(*context_.Profile, id)) return;
        selectedShardId_ = std::string(id);
    }
    Redraw();
    // Brings the card to the top. In the legendary list index 0 belongs to the header, so the card
    // goes to 1; the shard list holds only cards, so there it takes 0.
    card->Root->SetSiblingIndex(legendary ? 1 : 0);
    // Redraw tints shard cards from selectedShardId_ but does not touch the surface of legendary
    // cards, so the legendary highlight is set here.
    if (legendary)
        if (Ui::Image* surface = Surface(*card->Root)) surface->SetColor(Chosen);
    Ui::Node* list = legendary ? legendaryList_ : shardList_;
    // Leftover scroll momentum would carry the list away again, so it is stopped before the
    // position is reset to the top.
    if (auto* scroll = list->Parent()->GetComponent<Ui::ScrollRect>()) scroll->StopMovement();
    list->Transform().SetAnchoredPosition({list->Transform().AnchoredPosition().x, 0});
}

// Days other than 7 are handed to the shell through VisitStep. Day 7 is handled on this screen: to
// its claim button while unclaimed, to the legendary tab afterwards.
void GrowthJourneyView::Go(int32_t day) {
    if (day != 7) {
        if (auto visit = context_.VisitStep) visit(day);
        return;
    }
    if (context_.Service->IsClaimed(7)) {
        SelectTab("legendary");
        return;
    }
    SelectTab("journey");
    CentreSeventh();
}

void GrowthJourneyView::CentreSeventh() {
    auto seventh = std::find_if(dayCards_.begin(), dayCards_.end(), [](const DayCard& c) { return c.Day == 7; });
    if (seventh == dayCards_.end() || !journeyList_) return;
    Ui::Node& content = *journeyList_;
    Ui::Node& viewport = *content.Parent();
    auto* scroll = viewport.GetComponent<Ui::ScrollRect>();
    // Redraw may just have reordered the rows, or the pane may just have been shown. Without this
    // rebuild the button's bounds could still describe the old layout.
    Ui::LayoutUtility::ForceRebuildLayoutImmediate(content);
    if (scroll) scroll->StopMovement();
    const Platform::Rect bounds = seventh->Claim->GetNode().Transform().WorldBounds();
    Vector2 centre;
    if (!viewport.Transform().InverseTransformPoint({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2},
                                                    centre))
        return;
    const Platform::Rect view = viewport.Transform().GetRect();
    const float contentHeight = content.Transform().GetRect().height;
    // Shifts the content by the distance from the button to the middle of the viewport. If the
    // view spans -600 to 0, its middle is -300; a button at -800 with the content at 0 gives y =
    // 500. A content height of 1000 leaves a limit of 400, so the clamp stops there and the list
    // does not scroll past its end.
    const float y = content.Transform().AnchoredPosition().y + (view.y + view.height / 2) - centre.y;
    const float limit = std::max(0.0f, contentHeight - view.height);
    content.Transform().SetAnchoredPosition({content.Transform().AnchoredPosition().x, std::clamp(y, 0.0f, limit)});
    Ui::LayoutUtility::ForceRebuildLayoutImmediate(content);
}

// Call this once a dispatched command has been answered, even if it failed, or its button stays
// disabled. The answer carries no key, so all pending keys are cleared together. The profile is
// held by pointer and must stay alive while the view uses it.
void GrowthJourneyView::CompleteCommand(const Core::Profile::PlayerProfile* profile) {
    // A command that changed nothing may hand back no profile: the one held stays.
    if (profile) context_.Profile = profile;
    pendingCommands_.clear();
    Redraw();
}

// A context lacking a profile or service is ignored and the present one stays. The open tab, the
// chosen shard hero and the pending keys survive the swap.
void GrowthJourneyView::Refresh(const GrowthJourneyContext& context) {
    if (!context.Profile || !context.Service) return;
    context_ = context;
    Redraw();
}

// Can be called at any time: parts of a pane that is not laid yet are null pointers or empty card
// lists and are skipped. It sends no commands, so repeating it is harmless.
void GrowthJourneyView::Redraw() {
    if (!context_.Profile || !context_.Service) return;
    const Core::Profile::PlayerProfile& profile = *context_.Profile;
    Core::Progression::IGrowthJourneyService& service = *context_.Service;
    if (plan_) plan_->Refresh(context_);

    if (dailyClaim_) {
        const bool open = service.CanClaimDailySupply();
        const bool waiting = Pending("daily");
        Enable(dailyClaim_, open && !waiting);
        Label(dailyClaim_, !open ? "今日已領取" : waiting ? "處理中" : "免費領取");
    }

    // Two passes put unclaimed days first and claimed ones after, each group in day order. With
    // days 1 and 2 claimed the list reads 3, 4, 5, 6, 7, 1, 2. Moving each row to the end in turn
    // produces that order.
    std::vector<DayCard*> order;
    for (DayCard& card : dayCards_)
        if (!service.IsClaimed(card.Day)) order.push_back(&card);
    for (DayCard& card : dayCards_)
        if (service.IsClaimed(card.Day)) order.push_back(&card);
    const int32_t days = service.Days();
    for (DayCard* card : order) {
        card->Root->SetAsLastSibling();
        const int32_t day = card->Day;
        const bool claimed = service.IsClaimed(day);
        const bool waiting = Pending("day:" + std::to_string(day));
        const bool open = service.CanClaim(day);
        // The order of the tests matters: claimed wins over waiting, so a day whose claim has
        // landed shows as claimed even while its key is still pending.
        Label(card->Claim, claimed ? "已領取" : waiting ? "處理中" : open ? "領取" : "未解鎖");
        Enable(card->Claim, open && !waiting);
        card->Shade->GetNode().SetActive(claimed);
        card->Status->SetColor(CrystalUi::Ink());
        if (open || claimed)
            Say(*card->Status, "");
        else
            Show(*card->Status,
                 [more = std::max(0, day - days)] { return GameLanguage::Format("再累積 {0} 天", more); });
    }

    const int32_t tokens = Amount(profile, TokenItem);
    if (ticketBalance_) Show(*ticketBalance_, [tokens] { return GameLanguage::Format("已持有 {0:N0} 張", tokens); });
    for (const ChoiceCard& card : legendaryCards_) {
        const bool owned = Owns(profile, card.Unit->Id());
        if (owned)
            Show(*card.Status, [] {
                return GameLanguage::Format("已擁有 · 兌換 {0} 星命碎片",
                                            GrowthJourneyService::DuplicateLegendaryShards);
            });
        else
            Say(*card.Status, "解鎖這位傳奇英雄");
        Label(card.Action, owned ? "兌換碎片" : "選擇這顆");
        // An owned hero stays selectable, because a ticket spent on it gives shards instead of the
        // unlock.
        Enable(card.Action, tokens >= 1 && !Pending("legendary"));
    }

    for (const ChoiceCard& card : shardCards_) {
        const std::string& id = card.Unit->Id();
        const bool owned = Owns(profile, id);
        // Requires ownership as well as a matching id, so a remembered id that the current profile
        // does not own is not highlighted.
        const bool selected = owned && id == selectedShardId_;
        Enable(card.Action, owned);
        if (owned)
            Show(*card.Status,
                 [shards = Amount(profile, ShardItem(id))] { return GameLanguage::Format("專屬碎片 {0:N0}", shards); });
        else
            Say(*card.Status, "取得英雄後開放");
        if (Ui::Image* surface = Surface(*card.Root)) surface->SetColor(selected ? Chosen : Color::White());
        Label(card.Action, selected ? "已選擇" : owned ? "選擇" : "未取得");
    }

    // The slider is created after the two labels, so finding it non-null also vouches for them.
    if (shardQuantity_) {
        const Core::Units::UnitDefinition* hero = SelectedShardHero();
        const bool owned = hero && Owns(profile, hero->Id());
        availableShardChoices_ = owned ? std::max(0, service.AvailableShardChoices(hero->Id())) : 0;
        const int32_t a = availableShardChoices_;
        if (hero) {
            Show(*shardSelection_, [name = hero->DisplayName()] {
                return GameLanguage::Format("兌換目標 · {0}", GameLanguage::Translate(name));
            });
            Show(*shardBalance_, [a, own = Amount(profile, ShardItem(hero->Id()))] {
                return GameLanguage::Format("自選 {0:N0}　專屬 {1:N0}", a, own);
            });
        } else {
            Say(*shardSelection_, "先選擇已擁有的英雄");
            Say(*shardBalance_, "選擇下方英雄，查看可用的自選碎片。");
        }
        const bool open = context_.RedeemShards != nullptr && !Pending("shards");
        // Sets the range before clamping the value into it. If the available count falls from 10
        // to 4 while the slider is at 7, it lands on 4. With none available the range is 0 to 0.
        // With exactly one it is 1 to 1: the slider is locked, yet the button still works.
        shardQuantity_->SetRange(a >= 1 ? 1.0f : 0.0f, static_cast<float>(a));
        shardQuantity_->SetValueWithoutNotify(
            std::clamp(shardQuantity_->Value(), shardQuantity_->MinValue(), shardQuantity_->MaxValue()));
        shardQuantity_->SetInteractable(a > 1 && open);
        Enable(redeemShards_, a > 0 && open);
        // The value was set without notifying, so the slider's callback does not run and the
        // button text has to be updated here.
        LabelRedeem();
    }
}

const Core::Units::UnitDefinition* GrowthJourneyView::SelectedShardHero() const {
    if (selectedShardId_.empty()) return nullptr;
    for (const auto& hero : context_.Units)
        if (hero && hero->Id() == selectedShardId_) return hero.get();
    return nullptr;
}

void GrowthJourneyView::LabelRedeem() {
    LabelFormatted(redeemShards_,
                   [amount = SelectedShardAmount()] { return GameLanguage::Format("兌換 {0:N0} 片", amount); });
}

// At the top of the slider the stored integer is returned, not the float, since a float cannot
// hold every large count: 16777217 would come back as 16777216. Below the top the value is rounded
// to a whole number, so 6.7 gives 7.
int32_t GrowthJourneyView::SelectedShardAmount() const {
    if (!shardQuantity_) return 0;
    if (shardQuantity_->Value() >= shardQuantity_->MaxValue()) return availableShardChoices_;
    return static_cast<int32_t>(std::nearbyint(shardQuantity_->Value()));
}

void GrowthJourneyView::ConfirmShards() {
    if (!redeemShards_ || !redeemShards_->Interactable()) return;
    const Core::Units::UnitDefinition* hero = SelectedShardHero();
    const int32_t amount = SelectedShardAmount();
    // Checks ownership and the balance again at the moment of pressing, as the service may have
    // moved on since the last Redraw. If the amount no longer fits, nothing is sent and the redraw
    // shows the current figures.
    if (hero && Owns(*context_.Profile, hero->Id()) && amount > 0 &&
        context_.Service->AvailableShardChoices(hero->Id()) >= amount) {
        auto redeem = context_.RedeemShards;
        // This wrapper is never empty, so Dispatch's test for an empty command cannot catch a
        // missing RedeemShards. The Interactable check above does that, because Redraw enables the
        // button only when the callback exists. Id and amount are captured by value and stay fixed
        // if the selection changes.
        Dispatch("shards", [redeem, id = hero->Id(), amount] { redeem(id, amount); });
        return;
    }
    Redraw();
}

} // namespace Pelloran::Screens::Voyage
