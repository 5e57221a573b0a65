/*
 * Plays a summon result over a parent node: a chest, then a presentation of legendary heroes, then
 * the result cards with their buttons. Present builds the overlay and fills the shared Reveal, the
 * chest's callback leads to Opened, that leads to ShowResults, and Update deals the cards through
 * StepCards until Finish is allowed. Callbacks hold the Reveal weakly and compare its owner and
 * the generation number, which Cancel raises, so a callback from a replaced reveal does nothing.
 * The close and repeat actions wait in the Reveal until the exit transition ends or Cancel clears
 * them.
 */
#include "screens/summons/gacha_presentation_controller.h"

#include <algorithm>
#include <map>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/assets/asset_database.h"
#include "platform/base/number_format.h"
#include "platform/canvas/graphic.h"
#include "screens/commerce/legendary_acquisition_presentation.h"
#include "screens/meta_art/module_presentation.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Summons {

namespace {

using Core::Gacha::GachaPullItem;
using Core::Gacha::GachaPullResult;
using Core::Gacha::GachaRarity;
using Core::Units::UnitDefinition;
using MetaArt::CartoonRewardStyle;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::CanvasGroup;
using Platform::Canvas::Node;
using Platform::Canvas::Ref;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

constexpr Color OverlayColor{0.82f, 0.91f, 0.99f, 1};
constexpr Color ShadeColor{0.91f, 0.95f, 1, 0.1f};
// A floor, not a fixed value: an overlay whose modal layer already sorts higher keeps its order.
constexpr int32_t LeastSortingOrder = 500;
// Time for one card to appear. Cards are dealt one after another, so ten of them take a little
// over 1.2 seconds.
constexpr float CardSeconds = 0.12f;
constexpr std::string_view TapPrompt = "點擊開啟";

using Roster = std::map<std::string, const UnitDefinition*, std::less<>>;

// Every hero definition that ships, kept for the process, for callers that give no list.
const std::vector<std::shared_ptr<const UnitDefinition>>& FallbackDefinitions() {
    static const std::vector<std::shared_ptr<const UnitDefinition>> all = [] {
        std::vector<std::shared_ptr<const UnitDefinition>> out;
        // A unit returned for both folders is listed twice here; MakeRoster then keeps the first
        // one for its id.
        for (std::string_view folder : {"Definitions", "Definitions/Units"})
            for (auto& unit : Platform::AssetDatabase::Default().LoadAll<UnitDefinition>(folder))
                if (unit) out.push_back(unit);
        return out;
    }();
    return all;
}

// Indexes heroes by id. A null list means the fallback definitions, while an empty list stays
// empty and leaves heroes unresolved. The map holds plain pointers, so the definitions must stay
// alive until the result cards are built. Null entries and empty ids are skipped, and for a
// repeated id the first hero wins.
Roster MakeRoster(const std::vector<std::shared_ptr<const UnitDefinition>>* heroes) {
    Roster roster;
    if (heroes) {
        for (const auto& hero : *heroes)
            if (hero && !hero->Id().empty()) roster.emplace(hero->Id(), hero.get());
    } else {
        for (const auto& hero : FallbackDefinitions())
            if (!hero->Id().empty()) roster.emplace(hero->Id(), hero.get());
    }
    return roster;
}

// Null for an unknown id, which callers must handle; the map's transparent comparison lets a
// string_view be looked up without building a string.
const UnitDefinition* Find(const Roster& roster, std::string_view id) {
    const auto found = roster.find(id);
    return found == roster.end() ? nullptr : found->second;
}

Color Accent(GachaRarity rarity) {
    switch (rarity) {
    case GachaRarity::Rare: return UI::OrluneUi::Ice();
    case GachaRarity::Epic: return {0.79f, 0.6f, 1, 1};
    case GachaRarity::Legendary: return UI::OrluneUi::Gold();
    default: return {0.7f, 0.87f, 0.77f, 1};
    }
}

// The number picks the card face and, through InkOn, the ink that can be read on it: 2 for
// legendary, 1 for epic, 0 for the rest.
int CardStyle(GachaRarity rarity) { return rarity == GachaRarity::Legendary ? 2 : rarity == GachaRarity::Epic ? 1 : 0; }

Text& CardLabel(std::string name, Node& parent, std::string_view value, float size, int32_t fitMinimum, Vector2 min,
                Vector2 max, Color color) {
    Text& label = UI::UiFactory::Text(std::move(name), parent, value, size, color, TextAnchor::MiddleCenter, min, max);
    UI::GameLanguage::FitLine(label, fitMinimum);
    return label;
}

// One result card; its fade group answers.
CanvasGroup& BuildCard(Node& parent, const GachaPullItem& item, const UnitDefinition* hero, Vector2 min, Vector2 max,
                       bool large) {
    const Color accent = Accent(item.Rarity);
    const int style = CardStyle(item.Rarity);
    // The card and its contents are built from the bottom up in anchor fractions of the card:
    // status up to 0.16, name to 0.3, portrait to 0.85, rarity above 0.88.
    auto& card = UI::CrystalUi::Card("Result_" + item.UnitId, parent, min, max, style);
    card.SetRaycastTarget(false);
    Node& node = card.GetNode();
    Node& portrait = UI::UiFactory::Rect("UnitPortrait", node, {0.01f, 0.3f}, {0.99f, 0.85f});
    // Shard art replaces the portrait only for a repeated hero whose reward is unit shards; other
    // duplicates still show the hero. An item with neither shards nor a known hero leaves the
    // portrait area empty.
    const bool shard =
        !item.IsNew && item.DuplicateReward && item.DuplicateReward->Type == Core::Rewards::RewardType::UnitShard;
    if (shard)
        MetaArt::PassRewardVisuals::Shard(portrait, item.UnitId);
    else if (hero)
        // The glass and the hero's motif over the ball, as the collection and the lobby show a hero.
        Visuals::HeroBallPortrait(portrait).Bind(hero->DefaultVisual(), hero->Id(), hero->DisplayColor());
    const Color ink = UI::CrystalUi::InkOn(style);
    CardLabel("Rarity", node, GachaPresentationController::RarityLabel(item.Rarity), large ? 38.0f : 25.0f,
              large ? 24 : 18, {0.02f, 0.88f}, {0.98f, 0.98f}, style == 0 ? accent : ink)
        .SetFontStyle(Platform::Canvas::FontStyle::Bold);
    // The name falls back from the display name to the raw unit id, and then to a general title,
    // so the label has text even for an item with an empty id.
    std::string name = hero && !hero->DisplayName().empty() ? hero->DisplayName() : item.UnitId;
    if (name.empty()) name = "星核英雄";
    CardLabel("UnitName", node, name, large ? 46.0f : 29.0f, large ? 30 : 22, {0.01f, 0.17f}, {0.99f, 0.3f}, ink);
    // The kit's muted and gold inks vanish on the violet and gold faces: those take the face's own ink.
    const Color muted = style == 0 ? UI::CrystalUi::MutedInk() : ink;
    Text* status = nullptr;
    if (item.IsNew) {
        status = &CardLabel("ResultStatus", node, "新夥伴", large ? 32.0f : 23.0f, large ? 24 : 18, {0.01f, 0.03f},
                            {0.99f, 0.16f}, style == 0 ? UI::OrluneUi::Gold() : ink);
    } else if (item.DuplicateReward) {
        // Copied out because the formatter below is kept by the label and may run again after a
        // language change, so it must not refer to the item.
        const int32_t amount = item.DuplicateReward->Amount;
        status = &CardLabel("ResultStatus", node, "", large ? 32.0f : 23.0f, large ? 24 : 18, {0.01f, 0.03f},
                            {0.99f, 0.16f}, muted);
        UI::VexmoorText::Reformat(*status, [amount] { return UI::GameLanguage::Format("碎片 ×{0}", amount); });
    } else {
        // A repeated hero that carries no reward record still gets a line, without an amount.
        status = &CardLabel("ResultStatus", node, "重複英雄已轉為碎片", large ? 32.0f : 23.0f, large ? 24 : 18,
                            {0.01f, 0.03f}, {0.99f, 0.16f}, muted);
    }
    (void)status;
    // The group covers the whole card, so one alpha value fades the portrait and all labels
    // together.
    return node.AddComponent<CanvasGroup>();
}

// Builds a button from two layers: a clear holder that carries the Button, and an artwork child
// that is drawn. The artwork ignores raycasts but is the target graphic, so state changes show on
// the visible surface. A tap plays the click sound first and then runs the action; an empty action
// is allowed.
Platform::Canvas::Button& ArtButton(std::string name, Node& parent, std::string_view label, Vector2 min, Vector2 max,
                                    std::function<void()> action, bool primary) {
    Node& holder = UI::UiFactory::Panel(std::move(name), parent, Color::Clear(), min, max).GetNode();
    auto& artwork = UI::UiFactory::Panel("Artwork", holder, Color::White(), {0, 0}, {1, 1});
    UI::CrystalUi::Surface(artwork, primary ? 2 : 0);
    artwork.SetRaycastTarget(false);
    auto& button = holder.AddComponent<Platform::Canvas::Button>();
    button.SetTargetGraphic(&artwork);
    UI::CrystalUi::OpaqueStates(button);
    button.AddClickListener([action = std::move(action)] {
        Audio::GameAudioService::PlayUiClick();
        if (action) action();
    });
    Text& text = UI::UiFactory::Text("Label", holder, label, 30, UI::CrystalUi::InkOn(primary ? 2 : 0),
                                     TextAnchor::MiddleCenter, {0.14f, 0.15f}, {0.86f, 0.85f});
    text.SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Overflow);
    text.SetBestFit(true, 22, 30);
    return button;
}

} // namespace

// State of the running reveal, kept on the heap so that callbacks can test through a weak pointer
// whether it still exists. One instance is reused by later calls to Present.
struct GachaPresentationController::Reveal {
    // Cleared by the destructor; callbacks compare it with their captured controller before they
    // touch that controller.
    GachaPresentationController* owner = nullptr;
    // Doubles as the sign that a reveal is showing: IsPresenting, Opened, ShowResults and
    // StepCards all stop at a null overlay.
    Ref<Node> activeOverlay;
    Ref<Commerce::LegendaryAcquisitionPresentation> legendaryReveal;
    // True while cards are being dealt; Update does nothing without it.
    bool routineActive = false;
    // Set by the skip button and read by StepCards on its next run, so the tap itself moves no
    // card.
    bool skipRequested = false;
    bool closing = false;
    // Set once the cards are all in place; Finish refuses to run before that.
    bool ready = false;
    // Starts true because no action is owed before the first Present. It keeps Finish and Cancel
    // from both delivering one.
    bool completionDelivered = true;
    std::function<void()> closeAction, repeatAction;
    Ref<Platform::Canvas::Button> continueButton, repeatButton, skipButton;
    // A copy, since the cards are built long after Present has returned and the caller's result
    // may be gone.
    GachaPullResult result;
    Roster roster;
    std::vector<Ref<CanvasGroup>> cards;
    // Index of the first card not yet settled; the cards before it are at full alpha and in their
    // rest pose.
    size_t cardIndex = 0;
    float cardElapsed = 0;
};

std::string GachaPresentationController::RarityLabel(GachaRarity rarity) {
    switch (rarity) {
    case GachaRarity::Rare: return "稀有";
    case GachaRarity::Epic: return "史詩";
    case GachaRarity::Legendary: return "傳奇";
    default: return "一般";
    }
}

GachaPresentationController::~GachaPresentationController() {
    // A callback that has locked the Reveal can outlast the controller for a moment; the null
    // owner tells it to stop.
    if (reveal_) reveal_->owner = nullptr;
}

bool GachaPresentationController::IsPresenting() const { return reveal_ && reveal_->activeOverlay.Get(); }

void GachaPresentationController::Present(Node* parent, const GachaPullResult* result, std::function<void()> completed,
                                          const std::vector<std::shared_ptr<const UnitDefinition>>* heroes,
                                          std::function<void()> repeat) {
    // Must come first, even for a result that turns out to have nothing to show: it takes down a
    // running reveal, drops its actions without calling them and raises the generation.
    Cancel(false);
    // Nothing to reveal, so the completion runs at once, inside this call, and no overlay is made.
    // The repeat action is dropped.
    if (!parent || !result || !result->Success || result->Items.empty()) {
        if (completed) completed();
        return;
    }
    // Because the instance is reused, a weak pointer from an earlier reveal can still lock. That
    // is why callbacks also need the generation number.
    if (!reveal_) reveal_ = std::make_shared<Reveal>();
    Reveal& r = *reveal_;
    r.owner = this;
    r.skipRequested = r.closing = r.ready = r.completionDelivered = false;
    r.closeAction = std::move(completed);
    r.repeatAction = std::move(repeat);
    r.result = *result;
    r.cards.clear();
    r.cardIndex = 0;
    r.cardElapsed = 0;
    // Read after Cancel has raised the number, so it belongs to this reveal until the next Cancel
    // or Present.
    const int32_t generation = generation_;

    Node& overlay = UI::UiFactory::Panel("GachaReveal", *parent, OverlayColor, {0, 0}, {1, 1}).GetNode();
    auto& canvas = UI::CombatVisualLayers::ConfigureModalLayer(&overlay);
    if (canvas.SortingOrder() < LeastSortingOrder) canvas.SetSortingOrder(LeastSortingOrder);
    overlay.AddComponent<UI::RewardOverlayViewport>();
    overlay.GetOrAddComponent<CanvasGroup>();
    r.activeOverlay = &overlay;

    Node& backdrop = UI::UiFactory::Rect("SummonSanctum", overlay, {0, 0}, {1, 1});
    auto& art = backdrop.AddComponent<Platform::Canvas::RawImage>();
    art.SetRaycastTarget(false);
    CartoonRewardStyle::PrepareBackdrop();
    // Authored art comes first, then the painted picture. For the latter the painted canvas
    // supplies the size, and the callback passed to Get draws nothing.
    std::optional<Platform::Canvas::TextureHandle> chamber =
        UI::KitTextures::Authored(CartoonRewardStyle::RewardBackgroundResource);
    if (!chamber)
        if (const UI::IconCanvas* painted = UI::KitTextures::Painted(CartoonRewardStyle::RewardBackgroundResource))
            chamber = UI::KitTextures::Get(CartoonRewardStyle::RewardBackgroundResource, painted->Width(),
                                           painted->Height(), [](UI::IconCanvas&) {});
    // A texture id of 0 counts as no picture; the image is then made clear so that the overlay
    // colour shows through instead of a blank rectangle. Otherwise the aspect ratio goes to the
    // cover component, for example 1080 by 1920 gives 0.5625, and a height of 0 is raised to 1 to
    // avoid dividing by zero.
    if (chamber && chamber->id != 0) {
        art.SetTexture(*chamber);
        backdrop.AddComponent<UI::ArtworkUvCover>().Initialize(
            {0, 0, 1, 1}, static_cast<float>(chamber->width) / static_cast<float>(std::max(1, chamber->height)));
    } else {
        art.SetColor(Color::Clear());
    }

    Node& content = CartoonRewardStyle::SafeContent(overlay);
    CartoonRewardStyle::Heading(content, "Kicker", result->Items.size() > 1 ? "十連星核召喚" : "星核召喚");
    UI::UiFactory::Text("ResultHint", content, "", 28, UI::CrystalUi::Ink(), TextAnchor::MiddleCenter, {0.07f, 0.82f},
                        {0.93f, 0.87f});

    // Built before either path below, as both Opened and ShowResults resolve unit ids through it.
    r.roster = MakeRoster(heroes);
    // A repeated request goes straight to the finished cards, without the chest, the legendary
    // presentation or the dealing.
    if (result->DuplicateRequest) {
        ShowResults(false);
        return;
    }
    DorovoriSummonAnimation::Play(
        &content,
        [this, weak = std::weak_ptr<Reveal>(reveal_), generation] {
            const auto reveal = weak.lock();
            if (reveal && reveal->owner == this) Opened(generation);
        },
        std::string(TapPrompt));
}

// Runs when the chest has opened. Results without a legendary hero are dealt card by card; after a
// legendary presentation the cards appear all at once.
void GachaPresentationController::Opened(int32_t generation) {
    Reveal& r = *reveal_;
    Node* overlay = r.activeOverlay.Get();
    if (!overlay || generation != generation_) return;
    // Found by the name that the chest animation gives its node. It is hidden here and goes away
    // with the overlay.
    if (Node* chest = overlay->FindDescendant("DorovoriChestSequence")) chest->SetActive(false);
    std::vector<std::shared_ptr<const UnitDefinition>> legendary;
    for (const auto& item : r.result.Items) {
        if (item.Rarity != GachaRarity::Legendary) continue;
        const UnitDefinition* hero = Find(r.roster, item.UnitId);
        // Both the pulled item and the hero's own definition must say legendary, and an unknown id
        // is passed over. The hero is copied so that the presentation owns what it shows, apart
        // from the roster's plain pointers.
        if (hero && hero->Rarity() == Core::Units::UnitRarity::Legendary)
            legendary.push_back(std::make_shared<const UnitDefinition>(*hero));
    }
    if (legendary.empty()) {
        ShowResults(true);
        return;
    }
    auto* presentation = Commerce::LegendaryAcquisitionPresentation::Play(
        overlay, legendary, [this, weak = std::weak_ptr<Reveal>(reveal_), generation] {
            const auto reveal = weak.lock();
            if (!reveal || reveal->owner != this) return;
            reveal->legendaryReveal = nullptr;
            if (reveal->activeOverlay.Get() && generation == generation_) ShowResults(false);
        });
    if (presentation) {
        r.legendaryReveal = presentation;
        // One above the overlay, for example 501 over 500, so the presentation is drawn in front
        // of it.
        const int32_t order = overlay->GetComponent<Platform::Canvas::Canvas>()->SortingOrder() + 1;
        if (auto* layer = presentation->GetNode().GetComponent<Platform::Canvas::Canvas>())
            layer->SetSortingOrder(order);
    }
}

// Turns the overlay into the result page. With animate the cards start invisible, both closing
// buttons are locked and StepCards takes over; without it the page is ready on return.
void GachaPresentationController::ShowResults(bool animate) {
    Reveal& r = *reveal_;
    Node* overlay = r.activeOverlay.Get();
    if (!overlay) return;
    Node* content = overlay->FindDescendant("SafeContent");
    if (!content) return;
    // Added before the cards so that they are drawn over it. The heading nodes already exist and
    // would lie beneath it, which is why the loop below moves them to the end.
    auto& shade = UI::UiFactory::Panel("ResultsReadabilityShade", *content, ShadeColor, {0, 0}, {1, 1});
    shade.SetRaycastTarget(false);
    const auto& items = r.result.Items;
    // One legendary item decides the heading for the whole result, ahead of the wording for ten
    // pulls.
    const bool legendary = std::any_of(items.begin(), items.end(),
                                       [](const GachaPullItem& item) { return item.Rarity == GachaRarity::Legendary; });
    for (const char* name : {"KickerRibbon", "Kicker", "ResultHint"}) {
        Node* node = content->FindDescendant(name);
        if (!node) continue;
        // The heading answers its caption, which may sit below the named ribbon.
        Text* text = node->GetComponent<Text>();
        if (!text)
            if (Node* caption = node->FindDescendant("Caption")) text = caption->GetComponent<Text>();
        if (text)
            text->SetText(std::string_view(name) == "ResultHint" ? ""
                          : legendary                            ? "傳奇召喚結果"
                          : items.size() > 1                     ? "十連召喚結果"
                                                                 : "召喚結果");
        node->SetAsLastSibling();
    }
    for (size_t i = 0; i < items.size(); ++i) {
        // A single card takes this large middle area. Several cards use rows of five: index 7 is
        // column 2, row 1, which gives x from 0.411 to 0.589 and y from 0.235 to 0.5, leaving a
        // gap of 0.01 to its neighbours.
        Vector2 min{0.19f, 0.29f}, max{0.81f, 0.78f};
        if (items.size() > 1) {
            const float c = static_cast<float>(i % 5), row = static_cast<float>(i / 5);
            min = {0.035f + 0.188f * c, 0.51f - 0.275f * row};
            max = {0.213f + 0.188f * c, 0.775f - 0.275f * row};
        }
        CanvasGroup& group =
            BuildCard(*content, items[i], Find(r.roster, items[i].UnitId), min, max, items.size() == 1);
        group.SetAlpha(animate ? 0.0f : 1.0f);
        r.cards.emplace_back(&group);
    }
    auto weak = std::weak_ptr<Reveal>(reveal_);
    r.skipButton = &ArtButton(
        "SkipReveal", *content, "全部顯示", {0.6f, 0.15f}, {0.94f, 0.215f},
        [weak] {
            if (const auto reveal = weak.lock()) reveal->skipRequested = true;
        },
        false);
    // Without a repeat action the continue button sits alone in the middle, from 0.23 to 0.77;
    // with one, the two share the width.
    const bool repeat = static_cast<bool>(r.repeatAction);
    r.continueButton = &ArtButton(
        "Continue", *content, "收下結果", {repeat ? 0.055f : 0.23f, 0.055f}, {repeat ? 0.49f : 0.77f, 0.14f},
        [this, weak] {
            const auto reveal = weak.lock();
            if (reveal && reveal->owner == this) Finish(false);
        },
        true);
    if (repeat)
        r.repeatButton = &ArtButton(
            "RepeatPull", *content, items.size() == 10 ? "再抽十次" : "再抽一次", {0.51f, 0.055f}, {0.945f, 0.14f},
            [this, weak] {
                const auto reveal = weak.lock();
                if (reveal && reveal->owner == this) Finish(true);
            },
            true);
    // The repeat reference is null when no such button was made, since Cancel cleared it before
    // this reveal began.
    for (auto* button : {r.continueButton.Get(), r.repeatButton.Get()})
        if (button) button->SetInteractable(!animate);
    if (animate) {
        r.routineActive = true;
        // A step of zero time puts the first card in its starting pose now, rather than at the
        // next update.
        StepCards(0);
    } else {
        r.ready = true;
        if (auto* skip = r.skipButton.Get()) skip->GetNode().SetActive(false);
    }
}

// Uses unscaled time, so a slowed or paused game clock does not hold up the cards. A negative or
// non-finite step counts as 0 and can neither turn a card back nor end it early.
void GachaPresentationController::Update(float unscaledDeltaSeconds) {
    if (reveal_ && reveal_->routineActive)
        StepCards(std::isfinite(unscaledDeltaSeconds) ? std::max(0.0f, unscaledDeltaSeconds) : 0.0f);
}

// Moves one card per call while time is running. A card that reaches full progress is shown that
// way for this call and settled by the next, which then starts the following card from zero; time
// left over is not carried on. After a skip the loop settles all remaining cards in one call.
void GachaPresentationController::StepCards(float deltaSeconds) {
    Reveal& r = *reveal_;
    if (!r.activeOverlay.Get()) {
        r.routineActive = false;
        return;
    }
    // Reduced effects keep the fade but leave out the scaling and the turn.
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    while (r.cardIndex < r.cards.size()) {
        CanvasGroup* group = r.cards[r.cardIndex].Get();
        Node* card = group ? &group->GetNode() : nullptr;
        if (!r.skipRequested && r.cardElapsed < CardSeconds) {
            r.cardElapsed += deltaSeconds;
            const float t = std::min(1.0f, r.cardElapsed / CardSeconds);
            if (group) group->SetAlpha(t);
            if (card) {
                const float scale =
                    reduced ? 1.0f : CartoonRewardStyle::Pop(t) * (0.82f + 0.18f * CartoonRewardStyle::Ease(t));
                card->Transform().SetLocalScale({scale, scale, 1});
                card->Transform().SetRotationY(reduced ? 0.0f : 70 * (1 - CartoonRewardStyle::Ease(t)));
            }
            return;
        }
        // Sets the exact rest pose, whatever the curves last returned; a skipped card that was
        // never animated also becomes visible here.
        if (group) group->SetAlpha(1);
        if (card) {
            card->Transform().SetLocalScale({1, 1, 1});
            card->Transform().SetRotationY(0);
        }
        ++r.cardIndex;
        r.cardElapsed = 0;
    }
    r.routineActive = false;
    r.ready = true;
    if (auto* skip = r.skipButton.Get()) skip->GetNode().SetActive(false);
    for (auto* button : {r.continueButton.Get(), r.repeatButton.Get()})
        if (button) button->SetInteractable(true);
}

// Starts the exit and leaves the chosen action for its end. It does nothing before the cards are
// ready, on a second tap, or after Cancel.
void GachaPresentationController::Finish(bool repeat) {
    Reveal& r = *reveal_;
    if (!r.ready || r.closing || r.completionDelivered) return;
    r.closing = true;
    // Input is shut off for the length of the exit, on the buttons and on the overlay as a whole.
    for (auto* button : {r.continueButton.Get(), r.repeatButton.Get()})
        if (button) button->SetInteractable(false);
    if (Node* overlay = r.activeOverlay.Get())
        if (auto* group = overlay->GetComponent<CanvasGroup>()) group->SetBlocksRaycasts(false);
    const int32_t generation = generation_;
    UI::UiTransition::ExitAndDestroy(
        r.activeOverlay, [this, weak = std::weak_ptr<Reveal>(reveal_), generation, repeat] {
            const auto reveal = weak.lock();
            if (!reveal || reveal->owner != this || reveal->completionDelivered || generation != generation_) return;
            // Moved out first, because the Reveal must be reset before the action runs: the action
            // may call Present on this same controller, and its new state must not be overwritten
            // afterwards.
            std::function<void()> action = repeat ? std::move(reveal->repeatAction) : std::move(reveal->closeAction);
            reveal->closeAction = nullptr;
            reveal->completionDelivered = true;
            reveal->repeatAction = nullptr;
            reveal->activeOverlay = nullptr;
            reveal->routineActive = false;
            reveal->ready = false;
            reveal->closing = false;
            if (action) action();
        });
}

// Raising the generation comes first and happens even with no Reveal, which cuts off callbacks
// still under way. During an exit the completion is not yet delivered, so Cancel(true) then runs
// the close action, even if repeat was tapped. OnDisable passes false, so disabling the component
// drops both actions in silence.
void GachaPresentationController::Cancel(bool notify) {
    ++generation_;
    if (!reveal_) return;
    Reveal& r = *reveal_;
    std::function<void()> action;
    if (notify && !r.completionDelivered) action = std::move(r.closeAction);
    r.completionDelivered = true;
    r.routineActive = false;
    if (Node* overlay = r.activeOverlay.Get()) {
        overlay->SetActive(false);
        overlay->Destroy();
    }
    r.activeOverlay = nullptr;
    r.legendaryReveal = nullptr;
    r.closeAction = nullptr;
    r.repeatAction = nullptr;
    r.continueButton = nullptr;
    r.repeatButton = nullptr;
    r.skipButton = nullptr;
    r.cards.clear();
    r.closing = false;
    r.ready = false;
    // Last for the same reason as in Finish: the action may start a new reveal, and by now the old
    // one has been fully cleared.
    if (action) action();
}

} // namespace Pelloran::Screens::Summons
