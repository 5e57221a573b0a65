/*
 * Runs one hero card of the upgrade row and the popup that opens while the card is held. The
 * constructor builds the nodes, BindUnit sets the hero, and BindState then sets level, cost and
 * whether the card can be tapped; BindUnit comes first because BindState reads its unit id.
 * BindState also passes level and cost to BattleTraitHold, which uses them in the popup text. The
 * hold shares its node with the upgrade button, so opening the popup cancels the click that would
 * otherwise buy an upgrade.
 */
#include "screens/battle/hud/battle_upgrade_card_view.h"

#include <algorithm>
#include <cmath>

#include "core/units/battle_upgrade_definition.h"
#include "core/units/battle_upgrade_rule.h"
#include "platform/engine/engine.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

Text& LiteralText(std::string name, Node& parent, float size, Color color, TextAnchor alignment, Vector2 min,
                  Vector2 max) {
    return UI::VexmoorText::Literal(UI::UiFactory::Text(std::move(name), parent, "", size, color, alignment, min, max));
}

// Compares first so that repeated binding with the same value does not set the text again.
void Write(Text& text, std::string_view value) {
    if (text.GetText() != value) text.SetText(value);
}

bool IsBlank(std::string_view text) {
    // An empty text counts as blank too, because all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// Climbs the parents; the scope node itself counts as within.
bool Within(const Node* node, const Node& scope) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == &scope) return true;
    return false;
}

} // namespace

// ---- trait hold ----

float BattleTraitHold::Now() const { return GetScene().GetEngine().UnscaledTime(); }

// Binding the same hero again leaves an open popup alone. Another hero, or none, removes it at
// once without a fade, since its texts describe the old one.
void BattleTraitHold::Bind(const Core::Units::UnitDefinition* next) {
    if (next == unit) return;
    unit = next;
    Reset();
}

// These values are read when the popup is built, so one that is already open keeps its text. A
// negative level is stored as 0.
void BattleTraitHold::SetUpgrade(int32_t level, int32_t cost, bool maxed) {
    capped = maxed;
    coinLevel = std::max(level, 0);
    nextCost = cost;
}

void BattleTraitHold::OnPointerDown(PointerEventData& e) {
    // While one press is tracked, others are ignored, so a second finger can neither restart the
    // timer nor move the popup.
    if (!unit || finger || e.button != PointerButton::Left) return;
    finger = &e;
    fingerId = e.pointerId;
    pressedAt = Now();
}

void BattleTraitHold::OnPointerUp(PointerEventData& e) { Release(e); }

void BattleTraitHold::OnPointerExit(PointerEventData& e) {
    // Moving onto a child of the element is not leaving it.
    if (e.pointerEnter && Within(e.pointerEnter.Get(), GetNode())) return;
    Release(e);
}

void BattleTraitHold::Release(PointerEventData& e) {
    // Only the pointer that began the press may end it.
    if (!finger || e.pointerId != fingerId) return;
    if (opened) e.eligibleForClick = false;
    finger = nullptr;
    // The card itself stays: with opened false, Step fades it out and then removes it.
    opened = false;
}

void BattleTraitHold::Update(float unscaledDeltaTime) {
    if (finger && !opened && Now() - pressedAt >= HoldSeconds) {
        // A press that has become a drag by the time the hold is due is dropped, and a new press
        // is needed to open the popup.
        if (finger->dragging)
            finger = nullptr;
        else
            Show();
    }
    // Runs without a finger as well, because the closing fade starts after the release.
    if (card) Step(unscaledDeltaTime);
}

void BattleTraitHold::Show() {
    Canvas* nearest = GetNode().GetComponentInParent<Canvas>();
    Canvas* canvas = nearest ? nearest->RootCanvas() : nullptr;
    if (!canvas) {
        finger = nullptr;
        return;
    }
    Vector2 local;
    // A failed conversion keeps the finger, so the next Update tries again, whereas a missing
    // canvas above gives the press up.
    if (!canvas->Transform().ScreenPointToLocalPoint(finger->position, local)) return;
    opened = true;
    finger->eligibleForClick = false;
    // A card still fading out from an earlier press is reused with its old place and text; opened
    // merely turns the fade around.
    if (!card) Build(*canvas, local);
}

void BattleTraitHold::Build(Canvas& canvas, Vector2 local) {
    const Platform::Rect bounds = canvas.Transform().GetRect();
    // On a canvas of 1080 x 1920 both caps apply: 0.72 of the width is 777.6 and 0.17 of the
    // height is 326.4, so the popup is 660 x 240.
    const float w = std::min(0.72f * bounds.width, 660.0f);
    const float h = std::min(0.17f * bounds.height, 240.0f);
    const float xMin = bounds.x, xMax = bounds.x + bounds.width;
    const float yMin = bounds.y, yMax = bounds.y + bounds.height;
    // Keeps a margin of 8 to the sides. With a width of 660 on a canvas from -540 to 540, the
    // centre stays within -202 and 202, so a press at 400 puts it at 202.
    float x = local.x;
    if (x < xMin + w / 2 + 8)
        x = xMin + w / 2 + 8;
    else if (x > xMax - w / 2 - 8)
        x = xMax - w / 2 - 8;
    // The popup opens towards the middle of the canvas, leaving 44 between the finger and its near
    // edge. With a height of 240, a press at -500 in the lower half gives a centre of -336 and a
    // lower edge at -456.
    const bool lowerHalf = local.y < yMin + bounds.height / 2;
    float y = local.y + (lowerHalf ? h / 2 + 44 : -(h / 2 + 44));
    if (y < yMin + h / 2 + 8)
        y = yMin + h / 2 + 8;
    else if (y > yMax - h / 2 - 8)
        y = yMax - h / 2 - 8;

    const Vector2 pivot = canvas.Transform().Pivot();
    Image& panel = UI::UiFactory::Panel("BattleTraitPopup", canvas.GetNode(), PopupColor, pivot, pivot);
    panel.SetRaycastTarget(false);
    RectTransform& rect = panel.GetNode().Transform();
    rect.SetSizeDelta({w, h});
    // The canvas rectangle's pivot is its origin; anchored positions are measured from it.
    rect.SetAnchoredPosition({x - (xMin + pivot.x * bounds.width), y - (yMin + pivot.y * bounds.height)});
    UI::UiFactory::AddOutline(panel, PopupOutline, {2, -2});
    auto& group = panel.GetNode().AddComponent<CanvasGroup>();
    // The popup can lie over other controls, so it must not take their touches.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    // Starts invisible; Step raises the alpha, beginning in the same Update that built the card.
    group.SetAlpha(0);

    const std::string name = UI::GameLanguage::Translate(unit->DisplayName());
    // Levels count from 0 inside and from 1 on screen.
    const std::string title =
        UI::GameLanguage::Format(capped ? "{0} · 等級 {1} · 已滿級" : "{0} · 等級 {1} · 特性", name, coinLevel + 1);
    Text& titleText = LiteralText("TraitTitle", panel.GetNode(), 30, TitleColor, TextAnchor::MiddleLeft, {0.045f, 0.7f},
                                  {0.955f, 0.96f});
    titleText.SetText(title);
    UI::GameLanguage::FitLine(titleText, 19);

    Text& description = LiteralText("Description", panel.GetNode(), 27, {1, 1, 1, 1}, TextAnchor::MiddleLeft,
                                    {0.045f, 0.07f}, {0.955f, 0.7f});
    description.SetVerticalOverflow(VerticalWrapMode::Truncate);
    description.SetBestFit(true, 17, 27);
    description.SetText(Description());

    card = Ref<Node>(&panel.GetNode());
    fade = Ref<CanvasGroup>(&group);
}

std::string BattleTraitHold::Description() const {
    if (!unit) return {};
    // The hero's profile text as the hero screens show it at constellation rank 0.
    std::string text = UI::GameLanguage::SkillDescription(unit->Description());
    const Core::Units::BattleUpgradeDefinition* upgrade = unit->BattleUpgrade();
    // Without an upgrade, or at the highest level, there is no next step to describe.
    if (!upgrade || capped) return text;
    const std::string next = UI::GameLanguage::SkillDescription(upgrade->ToRule(true).DescriptionForNext(coinLevel));
    if (IsBlank(next)) return text;
    text += '\n';
    // A cost of 0 or less leaves the amount out; 1500 is written as 1,500.
    text += nextCost <= 0 ? UI::GameLanguage::Format("下級：{0}", next)
                          : UI::GameLanguage::Format("下級（{0:N0} 金幣）：{1}", nextCost, next);
    return text;
}

void BattleTraitHold::Step(float unscaledDeltaTime) {
    const float target = opened ? 1.0f : 0.0f;
    const float step = unscaledDeltaTime / (opened ? OpenSeconds : CloseSeconds);
    // Snapping to the target stops the value from swinging around it and lets the test for 0 below
    // succeed.
    if (std::abs(target - progress) <= step)
        progress = target;
    else
        progress += progress < target ? step : -step;
    // Progress is linear but the alpha eases out: at 0.5 the alpha is already 0.75 and the scale
    // 0.985.
    const float alpha = std::clamp(1 - (1 - progress) * (1 - progress), 0.0f, 1.0f);
    if (CanvasGroup* group = fade.Get()) group->SetAlpha(alpha);
    const float scale = 0.94f + 0.06f * alpha;
    card->Transform().SetLocalScale({scale, scale, 1});
    if (!opened && progress <= 0) Remove();
}

void BattleTraitHold::Remove() {
    if (Node* node = card.Get()) node->Destroy();
    card = {};
    fade = {};
    progress = 0;
}

void BattleTraitHold::Reset() {
    // The finger may still be down when the hero changes, so its click is cancelled here, before
    // the press is forgotten.
    if (opened && finger) finger->eligibleForClick = false;
    finger = nullptr;
    opened = false;
    Remove();
}

// ---- card ----

Node& BattleUpgradeCardView::BuildStrip(std::string name, Node& parent, Vector2 min, Vector2 max) {
    Image& strip = UI::CrystalUi::Card(std::move(name), parent, min, max, 0);
    strip.SetPixelsPerUnitMultiplier(3);
    strip.SetRaycastTarget(false);
    return strip.GetNode();
}

BattleUpgradeCardView::BattleUpgradeCardView(std::string name, Node& parent, int32_t index,
                                             std::function<void()> onUpgrade, std::function<void()> onAbility)
    : useAbility(std::move(onAbility)) {
    // Each card is 0.194 wide, starting at 0.015. Index 4 spans 0.791 to 0.985, so indices 0 to 4
    // fit in the parent.
    const float left = 0.015f + 0.194f * static_cast<float>(index);
    Image& image = UI::UiFactory::Panel(std::move(name), parent, {1, 1, 1, 0}, {left, 0.06f}, {left + 0.194f, 0.94f});
    root = &image.GetNode();

    visualHolder = &UI::UiFactory::Rect("UnitVisual", *root, {0.1f, 0.43f}, {0.9f, 0.8f});
    portrait.emplace(*visualHolder);
    nameLabel = &Label("UnitName", "", 22, 0.8f, 1.0f);
    levelLabel = &Label("Level", "", 25, 0.23f, 0.44f);
    upgradeAction = &UI::UiFactory::Rect("UpgradeAction", *root, {0.02f, 0.01f}, {0.98f, 0.24f});
    costLabel =
        &LiteralText("Cost", *upgradeAction, 26, UI::CrystalUi::Ink(), TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    costLabel->SetBestFit(true, 12, 26);

    traitHold = &root->AddComponent<BattleTraitHold>();

    button = &root->AddComponent<Platform::Canvas::Button>();
    button->SetTargetGraphic(&image);
    button->SetNavigation(Selectable::Navigation::None);
    button->SetTransition(Selectable::Transition::None);
    button->AddClickListener([onUpgrade = std::move(onUpgrade)] {
        if (onUpgrade) onUpgrade();
    });
    // Stays untappable until BindState has seen a hero and an affordable cost.
    button->SetInteractable(false);
}

Text& BattleUpgradeCardView::Label(std::string name, std::string_view value, float size, float bottom, float top) {
    Text& text = LiteralText(std::move(name), *root, size, UI::CrystalUi::Ink(), TextAnchor::MiddleCenter,
                             {0.03f, bottom}, {0.97f, top});
    text.SetBestFit(true, 12, static_cast<int32_t>(size));
    text.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text.SetText(value);
    return text;
}

void BattleUpgradeCardView::SetName(std::string_view value) { Write(*nameLabel, value); }

void BattleUpgradeCardView::BindUnit(const Core::Units::UnitDefinition* unit,
                                     const Core::Units::BallVisualDefinition* visual) {
    std::optional<std::string> id;
    if (unit) id = unit->Id();
    // Without bound, a first call with no hero would look unchanged and leave the card unfilled.
    // Only the id is compared, so a different visual for the same hero does not rebind.
    if (bound && id == unitId) return;
    // No real stack count is -1, so the next BindPursuit writes its line again over the hero name
    // set below.
    lastPursuitStacks = -1;
    bound = true;
    // Forgets the last state so that the next BindState writes the labels for the new hero.
    lastLevel = lastCost = Unset;
    unitId = std::move(id);
    traitHold->Bind(unit);
    // The ability button is hidden and kept for reuse; the next SetAbility shows it again and
    // restores its layout.
    if (abilityButton) {
        abilityButton->GetNode().SetActive(false);
        SetCardLayout(false);
    }
    visualHolder->SetActive(unit != nullptr);
    if (unit)
        portrait->Bind(visual ? visual : unit->DefaultVisual(), unit->Id(), unit->ImpactColor());
    else
        portrait->Bind(nullptr, {}, {});
    SetName(unit ? UI::GameLanguage::Translate(unit->DisplayName()) : UI::GameLanguage::Translate("未配置"));
}

void BattleUpgradeCardView::BindState(int32_t level, int32_t cost, bool affordable, bool maxed, bool inputBlocked) {
    const bool hasUnit = unitId && !unitId->empty() && level >= 0;
    const bool interactable = affordable && !maxed && !inputBlocked && cost >= 0 && hasUnit;
    // Button and colour are settled before the early return, because affordability and blocked
    // input can change while level, cost and maxed stay the same.
    if (button->Interactable() != interactable) button->SetInteractable(interactable);
    // A maxed card keeps the normal ink although it cannot be tapped, so that its label does not
    // read as too expensive.
    costLabel->SetColor(maxed || interactable ? UI::CrystalUi::Ink() : UnaffordableCost);
    if (level == lastLevel && cost == lastCost && maxed == lastMaxed) return;
    traitHold->SetUpgrade(level, cost, maxed);
    lastLevel = level;
    lastCost = cost;
    lastMaxed = maxed;
    // Level 2 with cost 1500 shows level 3 and $1,500. A negative level shows dashes in both
    // places, and a negative cost only in the cost.
    Write(*levelLabel, hasUnit ? UI::GameLanguage::Format("等級 {0}", level + 1) : std::string("—"));
    if (hasUnit && maxed)
        Write(*costLabel, UI::GameLanguage::Translate("已滿級"));
    else if (hasUnit && cost >= 0)
        Write(*costLabel, UI::GameLanguage::Format("${0:N0}", cost));
    else
        Write(*costLabel, "—");
}

// With an ability, the portrait's lower edge rises to 0.52 and level and cost share the bottom row
// up to 0.27, which frees the band where SetAbility puts its button.
void BattleUpgradeCardView::SetCardLayout(bool withAbility) {
    hasAbilityLayout = withAbility;
    visualHolder->Transform().SetAnchorMin(withAbility ? Vector2{0.1f, 0.52f} : Vector2{0.1f, 0.43f});
    RectTransform& level = levelLabel->GetNode().Transform();
    RectTransform& action = upgradeAction->Transform();
    if (withAbility) {
        level.SetAnchors({0.015f, 0.01f}, {0.39f, 0.27f});
        action.SetAnchors({0.4f, 0.01f}, {0.98f, 0.27f});
    } else {
        level.SetAnchors({0.03f, 0.23f}, {0.97f, 0.44f});
        action.SetAnchors({0.02f, 0.01f}, {0.98f, 0.24f});
    }
}

void BattleUpgradeCardView::SetAbility(std::string_view label, bool available) {
    if (!abilityButton) {
        Image& panel = UI::UiFactory::Panel("SkillAction", *root, AbilityPanel, {0.025f, 0.28f}, {0.975f, 0.52f});
        abilityButton = &panel.GetNode().AddComponent<Platform::Canvas::Button>();
        abilityButton->SetTargetGraphic(&panel);
        abilityButton->SetNavigation(Selectable::Navigation::None);
        // The listener holds this, so the view must stay at its address for as long as the button
        // can be clicked.
        abilityButton->AddClickListener([this] {
            if (useAbility) useAbility();
        });
        abilityLabel =
            &LiteralText("Skill", panel.GetNode(), 22, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0.02f, 0}, {0.98f, 1});
        abilityLabel->SetBestFit(true, 11, 22);
    }
    if (!hasAbilityLayout) SetCardLayout(true);
    abilityButton->GetNode().SetActive(true);
    abilityButton->SetInteractable(available);
    Write(*abilityLabel, UI::GameLanguage::Translate(label));
}

void BattleUpgradeCardView::BindRanger(bool closed, bool available) {
    SetAbility(closed ? "開啟轉化" : "釋放轉化", available);
}

void BattleUpgradeCardView::BindHunterAbility(bool used, bool affordable, bool onBoard, bool inputBlocked) {
    // Used wins over a missing hunter in the label. The price is label text only; whether it can
    // be paid is the caller's answer in affordable.
    const std::string_view label = used ? "暗刃已使用" : onBoard ? "暗刃 $2,000" : "需獵手在場";
    SetAbility(label, onBoard && affordable && !used && !inputBlocked);
}

void BattleUpgradeCardView::BindPursuit(int32_t stacks, bool passive, float elapsed) {
    // Rounds up, so 2.3 seconds left show as 3, and stops at 0. The value -1 marks the form
    // without a countdown, so switching between the two forms always counts as a change.
    const int32_t seconds = passive ? std::max(0, static_cast<int32_t>(std::ceil(PursuitWindowSeconds - elapsed))) : -1;
    if (stacks == lastPursuitStacks && seconds == lastPursuitSeconds) return;
    lastPursuitStacks = stacks;
    lastPursuitSeconds = seconds;
    // Takes the place of the hero name, which returns when BindUnit binds a different hero.
    SetName(passive ? UI::GameLanguage::Format("追擊 {0:N0} 層 · {1} 秒", stacks, seconds)
                    : UI::GameLanguage::Format("追擊 {0:N0} 層", stacks));
}

} // namespace Pelloran::Screens::Battle
