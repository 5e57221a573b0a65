/*
 * Runs the in-battle monster shop from a hidden overlay that is built once and reused. Opening
 * shows the overlay and adds fresh buy buttons; closing hides it and destroys the buttons. A
 * purchase leaves through the submit callback, and its sequence number stays in pendingDispatch
 * until BindMonsterShop finds the matching event in the snapshot or AdvancePending gives up
 * waiting. While that number is not 0 no second purchase is sent.
 */
#include "screens/battle/arena/pvp_monster_shop.h"

#include <algorithm>

#include "core/battle/enemy_definition.h"
#include "core/battle/monster_expansion_catalog.h"
#include "core/match/monster_dispatch_prices.h"
#include "core/records/match_command.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/engine/routine.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

constexpr std::string_view PreparedName = "PreparedDispatchLedger";
constexpr std::string_view OpenName = "MonsterShopOverlay";
constexpr std::string_view GoldLine = "局內金幣　${0:N0}";
constexpr std::string_view BuyTitle = "派遣 ${0}";

Text& LiteralLabel(std::string name, Node& parent, float size, Color color, Vector2 min, Vector2 max, int32_t fitMin) {
    Text& text = UI::VexmoorText::Literal(
        UI::UiFactory::Text(std::move(name), parent, "", size, color, TextAnchor::MiddleLeft, min, max));
    UI::GameLanguage::FitLine(text, fitMin);
    return text;
}

// Leaves the text alone when it already reads the same, so callers may bind as often as they like.
void Write(Text& text, std::string_view value) {
    if (text.GetText() != value) text.SetText(value);
}

// The hidden ledger draws for one frame so its first opening does not stall, then goes inactive.
Platform::Routine HideAfterAFrame(Ref<Node> overlay, std::weak_ptr<int> life, const PvpMonsterShop* shop) {
    co_await Platform::NextFrame();
    // This test must come before any use of shop: the pointer is raw and may outlive its object
    // across the wait, while the weak pointer can tell.
    if (life.expired()) co_return;
    Node* node = overlay.Get();
    // A shop opened during that one frame stays active.
    if (node == nullptr || shop->IsOpen()) co_return;
    node->SetActive(false);
}

} // namespace

const std::vector<std::pair<std::string, int32_t>>& PvpMonsterShop::PricedIds() {
    // The price map is keyed by id; the ledger lists the cheapest first.
    static const std::vector<std::pair<std::string, int32_t>> ids = [] {
        // Copied once, on the first call. The stable sort leaves equal prices in the order in
        // which the price map lists them.
        std::vector<std::pair<std::string, int32_t>> list(Core::Match::MonsterDispatchPrices().begin(),
                                                          Core::Match::MonsterDispatchPrices().end());
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return list;
    }();
    return ids;
}

std::string_view PvpMonsterShop::TraitOf(int32_t enemyKind) {
    // The default answers for each kind without a case of its own, so a new kind in the price list
    // shows the shield line until it gets one.
    switch (static_cast<Core::Battle::EnemyKind>(enemyKind)) {
    case Core::Battle::EnemyKind::Sprinter: return "快速推進";
    case Core::Battle::EnemyKind::SplitElite: return "擊倒後分裂";
    default: return "10 次命中破盾";
    }
}

PvpMonsterShop::PvpMonsterShop(PvpArenaScene& sceneRef, SubmitRoad submitRoad, std::function<void(int64_t)> showGold)
    : scene(sceneRef), submit(std::move(submitRoad)), showGoldNow(std::move(showGold)) {}

PvpMonsterShop::~PvpMonsterShop() { life.reset(); }

void PvpMonsterShop::Dispose() {
    disposed = true;
    life.reset();
}

// A missing snapshot or descriptor counts as not allowed.
bool PvpMonsterShop::ShopAllowed() const {
    return scene.Snapshot != nullptr && scene.Snapshot->Descriptor && scene.Snapshot->Descriptor->ArenaShop;
}

int32_t PvpMonsterShop::LocalGold() const { return scene.LocalLane ? scene.LocalLane->Gold : 0; }

void PvpMonsterShop::SetStatus(std::string_view source) {
    if (dispatchStatus) Write(*dispatchStatus, UI::GameLanguage::Translate(source));
}

Button* PvpMonsterShop::BuyButton(std::string_view id) const {
    for (const auto& [key, button] : dispatchButtons)
        if (key == id) return button;
    return nullptr;
}

void PvpMonsterShop::PrepareMonsterShop() {
    // A second call finds preparedShop set and returns, so callers may prepare early or leave it
    // to the first opening.
    if (disposed || scene.Root == nullptr || preparedShop) return;
    UI::CommercialModalHandle handle = UI::CommercialModalView::Build(
        *scene.Root, std::string(PreparedName), "DispatchLedger", "戰場商店", [this] { CloseMonsterShop(); }, true,
        "ModalClose");
    Node& overlay = *handle.Overlay;
    preparedShop = Ref<Node>(&overlay);
    if (auto* transition = overlay.GetComponent<UI::UiTransition>()) transition->CompleteImmediately();
    handle.Card->Transform().Place({0.045f, 0.22f}, {0.955f, 0.78f});
    Node& content = *handle.Content;

    shopBalance = &UI::VexmoorText::Literal(UI::UiFactory::Text(
        "BattleGold", content, "", 30, UI::CrystalUi::Ink(), TextAnchor::MiddleLeft, {0.035f, 0.86f}, {0.96f, 0.99f}));

    dispatchRows.clear();
    // Each row is 0.214 high and starts 0.245 below the one before. Three rows start at 0.84,
    // 0.595 and 0.35; the third ends at 0.136, just above the status line, which reaches up to
    // 0.1.
    float top = 0.84f;
    for (const auto& [id, price] : PricedIds()) {
        const auto* enemy = scene.ResolveEnemy(id);
        // An id the scene can't resolve gets no row and leaves top unchanged, so the list has no
        // gap. It gets no buy button either, as those are made from dispatchRows.
        if (enemy == nullptr) continue;
        Image& card = UI::CrystalUi::Card("Dispatch_" + id, content, {0, top - 0.214f}, {1, top}, 0);
        Node& row = card.GetNode();
        Image& picture =
            UI::UiFactory::Panel("Monster", row, Core::Battle::MonsterExpansionCatalog::PresentationTint(id),
                                 {0.025f, 0.12f}, {0.2f, 0.88f});
        picture.SetSprite(scene.ResolveEnemySprite(id));
        picture.SetPreserveAspect(true);
        picture.SetRaycastTarget(false);
        Text& name = LiteralLabel("Name", row, 30, UI::CrystalUi::Ink(), {0.22f, 0.48f}, {0.66f, 0.91f}, 18);
        name.SetText(UI::GameLanguage::Translate(enemy->DisplayName()));
        Text& trait = LiteralLabel("Trait", row, 24, UI::CrystalUi::MutedInk(), {0.22f, 0.09f}, {0.66f, 0.5f}, 17);
        trait.SetText(UI::GameLanguage::Translate(TraitOf(static_cast<int32_t>(enemy->Kind()))));
        dispatchRows.push_back({id, price, &row});
        top -= 0.245f;
    }

    dispatchStatus = &LiteralLabel("Status", content, 24, UI::CrystalUi::Ink(), {0.03f, 0}, {0.97f, 0.1f}, 16);
    SetStatus(DispatchHint);
    Write(*shopBalance, UI::GameLanguage::Format(GoldLine, 0));

    // The overlay stays active but invisible and deaf to input for its warm-up frame.
    auto& group = overlay.GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    if (auto* raycaster = overlay.GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(false);
    std::vector<Image*> images;
    overlay.GetComponentsInChildren(images, true);
    // With culling on, a fully transparent image would be skipped by the renderer, and the warm-up
    // frame would prepare nothing.
    for (Image* image : images) image->SetCullTransparentMesh(false);

    // The buy titles don't exist until the shop opens, so their glyphs are requested here, one
    // title for each price.
    const FontHandle bold = UI::GameTypography::BoldFont();
    for (const auto& [id, price] : PricedIds())
        UI::VexmoorText::PrepareGlyphs(bold, UI::GameLanguage::Format(BuyTitle, price));

    // The routine is started on an active root only; under an inactive one the overlay is hidden
    // straight away.
    if (scene.Root->ActiveInHierarchy())
        scene.Root->StartRoutine(HideAfterAFrame(preparedShop, life, this));
    else
        overlay.SetActive(false);
}

void PvpMonsterShop::BuildBuyButtons() {
    for (const Row& row : dispatchRows) {
        // The click handler has to name its own button, which doesn't exist until the factory
        // returns. The shared holder is captured empty and filled just after, and BuyMonster
        // compares its content with the current button.
        auto self = std::make_shared<Button*>(nullptr);
        Button& buy = UI::CrystalUi::Button(
            "Buy", *row.Card, "", {0.66f, 0.18f}, {0.97f, 0.82f}, [this, self, id = row.Id] { BuyMonster(*self, id); },
            2, 27);
        *self = &buy;
        Text& title = UI::VexmoorText::Literal(UI::CrystalUi::Label(buy));
        title.SetText(UI::GameLanguage::Format(BuyTitle, row.Price));
        UI::GameLanguage::FitLine(title, 17);
        dispatchButtons.emplace_back(row.Id, &buy);
    }
}

void PvpMonsterShop::ShowMonsterShop() {
    // Opening needs a lane and a snapshot, a match still in play and no overclock choice waiting.
    // BindMonsterShop closes the shop again as soon as one of these fails.
    if (disposed || monsterShop != nullptr || scene.LocalLane == nullptr || scene.Snapshot == nullptr) return;
    if (scene.Snapshot->Outcome != Core::Records::MatchOutcome::Playing || scene.Snapshot->OverclockSelectionPending)
        return;
    if (!preparedShop) PrepareMonsterShop();
    Node* overlay = preparedShop.Get();
    if (overlay == nullptr) return;
    monsterShop = overlay;
    overlay->SetName(std::string(OpenName));
    overlay->SetAsLastSibling();
    overlay->SetActive(true);
    UI::CombatVisualLayers::ConfigureModalLayer(overlay);
    overlay->GetOrAddComponent<CanvasGroup>().SetAlpha(1);
    BuildBuyButtons();
    SetStatus(DispatchHint);
    // Makes the comparison in BindMonsterShop see a change, so the balance is written even if the
    // gold equals what the last opening showed.
    shownShopGold = -1;
    if (showGoldNow) showGoldNow(LocalGold());
    BindMonsterShop();
}

// pendingDispatch is left as it is: a purchase still waiting when the shop closes gets its answer
// later, on the feedback line.
void PvpMonsterShop::CloseMonsterShop() {
    if (monsterShop == nullptr) return;
    if (Node* overlay = preparedShop.Get()) {
        overlay->SetActive(false);
        overlay->SetName(std::string(PreparedName));
    }
    monsterShop = nullptr;
    for (auto& [id, button] : dispatchButtons) {
        // Silenced and hidden before Destroy, so the button can't be clicked or seen should its
        // node last until the end of the frame.
        button->RemoveAllClickListeners();
        button->GetNode().SetActive(false);
        button->GetNode().Destroy();
    }
    dispatchButtons.clear();
}

// Repeats at click time the conditions that enable a button, since the snapshot may have changed
// after the last binding.
void PvpMonsterShop::BuyMonster(const Button* origin, std::string_view id) {
    if (disposed || monsterShop == nullptr || !monsterShop->ActiveInHierarchy()) return;
    const auto* state = scene.Snapshot;
    if (state == nullptr || state->Outcome != Core::Records::MatchOutcome::Playing ||
        state->OverclockSelectionPending || !ShopAllowed())
        return;
    if (pendingDispatch != 0 || scene.LocalLane == nullptr) return;
    Button* button = BuyButton(id);
    // A click from a button of an earlier opening fails here, because the id now maps to another
    // button or to none.
    if (origin == nullptr || button != origin || !button->Interactable()) return;
    const auto& prices = Core::Match::MonsterDispatchPrices();
    const auto price = prices.find(id);
    if (price == prices.end() || scene.LocalLane->Gold < price->second) return;

    MatchCommand command;
    command.Type = MatchCommandType::DispatchMonster;
    command.UnitId = std::string(id);
    // The callback notes the sequence number before the arena ticks. Were it noted after submit
    // returned, an answer arriving during that tick would find pendingDispatch at 0 and be passed
    // over.
    const bool sent = submit && submit(command, [this](const MatchCommand& accepted) {
                          pendingDispatch = accepted.Sequence;
                          pendingSeconds = 0.0f;
                      });
    if (!sent) {
        if (IsOpen())
            SetStatus("派遣未送出");
        else if (scene.ShowFeedback)
            scene.ShowFeedback("派遣未送出");
    }
    // Disables the buttons while the purchase waits. After a failed send nothing is pending, so
    // the failure text stays on the status line.
    BindMonsterShop();
}

void PvpMonsterShop::BindMonsterShop() {
    if (disposed) return;
    const auto* state = scene.Snapshot;
    // The answer is handled before the test for an open shop, so a closed one reports it too.
    // Player, sequence and event id must all match.
    if (pendingDispatch != 0 && state != nullptr) {
        for (const auto& e : state->RecentEvents) {
            if (e.PlayerId != scene.LocalPlayerId || e.CommandSequence != pendingDispatch ||
                e.EventId != "DispatchMonster")
                continue;
            // Cleared before the button loop below, so an answer frees the buttons in the same
            // pass.
            pendingDispatch = 0;
            const bool accepted = e.Value == 1;
            if (!IsOpen()) {
                if (!accepted && scene.ShowFeedback)
                    scene.ShowFeedback(e.FailureCode == "InsufficientGold" ? "金幣不足" : "暫時無法派遣");
            } else if (accepted) {
                SetStatus("怪物已進入對手路線");
            } else {
                SetStatus(e.FailureCode == "InsufficientGold" ? "局內金幣不足" : "對手路線暫時無法接收怪物");
            }
            break;
        }
    }
    if (!IsOpen()) return;
    if (scene.LocalLane == nullptr || state == nullptr || state->Outcome != Core::Records::MatchOutcome::Playing ||
        state->OverclockSelectionPending) {
        CloseMonsterShop();
        return;
    }

    const int32_t gold = scene.LocalLane->Gold;
    if (gold != shownShopGold) {
        shownShopGold = gold;
        if (shopBalance) Write(*shopBalance, UI::GameLanguage::Format(GoldLine, gold));
    }

    const bool allowed = ShopAllowed();
    // The closed-shop text wins over the waiting text. With neither, the line keeps what it said,
    // such as the answer written above.
    if (!allowed)
        SetStatus("雙方皆使用新版時開放派遣");
    else if (pendingDispatch != 0)
        SetStatus("正在派遣…");

    const auto& prices = Core::Match::MonsterDispatchPrices();
    for (auto& [id, button] : dispatchButtons) {
        const auto price = prices.find(id);
        // Gold equal to the price is enough: 50 gold buys a monster priced at 50, 49 does not.
        const bool enabled = !state->OverclockSelectionPending && allowed && pendingDispatch == 0 &&
                             price != prices.end() && gold >= price->second;
        if (button->Interactable() == enabled) continue;
        button->SetInteractable(enabled);
        if (Graphic* image = button->TargetGraphic()) image->SetColor(enabled ? EnabledButton : DisabledButton);
    }
}

void PvpMonsterShop::AdvancePending(float unscaledDelta) {
    if (disposed || pendingDispatch == 0) return;
    // A negative delta counts as 0, so the wait never grows longer. Steps of 2, 2 and 1 seconds
    // reach the limit of 5 on the third.
    pendingSeconds += std::max(unscaledDelta, 0.0f);
    if (pendingSeconds < PendingDispatchTimeoutSeconds) return;
    // An answer that arrives after this is ignored, as BindMonsterShop looks for events only while
    // a number is pending.
    pendingDispatch = 0;
    if (IsOpen())
        SetStatus("對手路線暫時無法接收怪物");
    else if (scene.ShowFeedback)
        scene.ShowFeedback("暫時無法派遣");
    BindMonsterShop();
}

} // namespace Pelloran::Screens::Battle
