/*
 * Declares an upgrade card as two cooperating types: a canvas component that follows a finger and
 * drives a popup, and a view that keeps pointers to the card's nodes, texts and buttons. Pointer
 * handlers feed the component its presses, while Update supplies the passing time. The view is
 * driven from outside through its Bind calls and keeps last-bound values beside the widgets.
 * Clicks travel the other way, through the callbacks given to its constructor.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Battle {

// Holding a finger on a card (or a board cell) opens a popup that explains the hero's trait and what
// its next upgrade level adds; a short tap stays a tap.
class BattleTraitHold final : public Platform::Canvas::Component,
                              public Platform::Canvas::IPointerDownHandler,
                              public Platform::Canvas::IPointerUpHandler,
                              public Platform::Canvas::IPointerExitHandler {
public:
    static constexpr float HoldSeconds = 0.35f;
    static constexpr float OpenSeconds = 0.11f;
    static constexpr float CloseSeconds = 0.08f;
    static constexpr Platform::Color PopupColor{0.045f, 0.105f, 0.18f, 0.97f};
    static constexpr Platform::Color PopupOutline{0.38f, 0.88f, 1, 1};
    static constexpr Platform::Color TitleColor{0.61f, 0.94f, 1, 1};

    void Bind(const Core::Units::UnitDefinition* next);
    void SetUpgrade(int32_t level, int32_t cost, bool maxed);

    void OnPointerDown(Platform::Canvas::PointerEventData& e) override;
    void OnPointerUp(Platform::Canvas::PointerEventData& e) override;
    void OnPointerExit(Platform::Canvas::PointerEventData& e) override;
    void Update(float unscaledDeltaTime) override;

    bool Opened() const { return opened; }
    // The stored pointer doubles as the tracking flag, so ending a press has to clear it; a
    // leftover pointer would keep reporting a held finger.
    bool Tracking() const { return finger != nullptr; }
    float Progress() const { return progress; }
    Platform::Canvas::Node* Popup() const { return card.Get(); }
    int32_t CoinLevel() const { return coinLevel; }
    int32_t NextCost() const { return nextCost; }
    bool Capped() const { return capped; }
    // The popup's text for the bound hero at the current level.
    std::string Description() const;

protected:
    // The first flag asks for Update, which this class overrides; the second, for LateUpdate,
    // stays off.
    void Awake() override { ReceiveUpdates(true, false); }
    // A card disabled under a finger may get no pointer-up or exit, so disabling ends the press by
    // itself.
    void OnDisable() override { Reset(); }

private:
    void Release(Platform::Canvas::PointerEventData& e);
    void Show();
    void Build(Platform::Canvas::Canvas& canvas, Platform::Vector2 local);
    void Step(float unscaledDeltaTime);
    void Remove();
    void Reset();
    float Now() const;

    // Not owned: the definition has to outlive the binding, because Description() works from the
    // bound hero later on.
    const Core::Units::UnitDefinition* unit = nullptr;
    Platform::Canvas::PointerEventData* finger = nullptr;
    int32_t fingerId = 0;
    float pressedAt = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> card;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> fade;
    bool opened = false;
    float progress = 0;
    int32_t coinLevel = 0;
    int32_t nextCost = 0;
    bool capped = false;
};

// One upgrade card of the battle HUD: the hero's ball, name, in-battle level and next price, and for
// heroes with an active ability a second button. It decides nothing; the caller binds it every refresh.
class BattleUpgradeCardView {
public:
    // The fractions are byte colours divided by 255: this one is 99, 82, 71, and the panel below
    // is 32, 53, 83 with alpha 248.
    static constexpr Platform::Color UnaffordableCost{0.3882353f, 0.32156864f, 0.2784314f, 1};
    static constexpr Platform::Color AbilityPanel{0.1254902f, 0.20784314f, 0.3254902f, 0.972549f};
    static constexpr float PursuitWindowSeconds = 15.0f;

    static Platform::Canvas::Node& BuildStrip(std::string name, Platform::Canvas::Node& parent, Platform::Vector2 min,
                                              Platform::Vector2 max);

    BattleUpgradeCardView(std::string name, Platform::Canvas::Node& parent, int32_t index,
                          std::function<void()> onUpgrade, std::function<void()> onAbility = {});

    void BindUnit(const Core::Units::UnitDefinition* unit, const Core::Units::BallVisualDefinition* visual);
    void BindState(int32_t level, int32_t cost, bool affordable, bool maxed, bool inputBlocked);
    void BindRanger(bool closed, bool available);
    void BindPursuit(int32_t stacks, bool passive, float elapsed);
    void BindHunterAbility(bool used, bool affordable, bool onBoard, bool inputBlocked);

    void SetAbility(std::string_view label, bool available);
    void SetCardLayout(bool withAbility);
    Platform::Canvas::Text& Label(std::string name, std::string_view value, float size, float bottom, float top);

    // Null while the card has no ability button, so callers must test it; Button() returns a
    // reference because the upgrade button is expected on every card.
    Platform::Canvas::Button* AbilityButton() const { return abilityButton; }
    Platform::Canvas::Node& Root() const { return *root; }
    Platform::Canvas::Button& Button() const { return *button; }
    BattleTraitHold& TraitHold() const { return *traitHold; }
    Visuals::BallVisualView& Portrait() const { return portrait->View(); }
    const Visuals::HeroBallPortrait& HeroPortrait() const { return *portrait; }
    const Platform::Canvas::Text& NameLabel() const { return *nameLabel; }
    const Platform::Canvas::Text& LevelLabel() const { return *levelLabel; }
    const Platform::Canvas::Text& CostLabel() const { return *costLabel; }
    const Platform::Canvas::Text* AbilityLabel() const { return abilityLabel; }
    bool HasAbilityLayout() const { return hasAbilityLayout; }

private:
    // The lowest int32_t, so that a first level or cost of 0 still differs from the stored value;
    // starting at 0 would make it look already shown.
    static constexpr int32_t Unset = std::numeric_limits<int32_t>::min();

    void SetName(std::string_view value);

    // Empty until emplaced. Portrait() and HeroPortrait() dereference it without a check, so they
    // may be called only once it holds a value.
    std::optional<Visuals::HeroBallPortrait> portrait;
    BattleTraitHold* traitHold = nullptr;
    Platform::Canvas::Text* nameLabel = nullptr;
    Platform::Canvas::Text* levelLabel = nullptr;
    Platform::Canvas::Text* costLabel = nullptr;
    // Can be empty, since the constructor's onAbility defaults to {}. Invoking an empty
    // std::function throws std::bad_function_call, so test it before calling.
    std::function<void()> useAbility;
    bool hasAbilityLayout = false;
    Platform::Canvas::Text* abilityLabel = nullptr;
    Platform::Canvas::Button* abilityButton = nullptr;
    // The optional keeps "no unit yet" apart from a unit whose id is an empty string.
    std::optional<std::string> unitId;
    int32_t lastLevel = Unset;
    int32_t lastCost = Unset;
    // Zero stacks and zero seconds are real values, so -1 stands for nothing shown yet.
    int32_t lastPursuitStacks = -1;
    int32_t lastPursuitSeconds = -1;
    // A bool has no spare value for "unset", so on its own this cannot tell a first bind from a
    // repeat.
    bool lastMaxed = false;
    bool bound = false;
    Platform::Canvas::Node* root = nullptr;
    Platform::Canvas::Button* button = nullptr;
    Platform::Canvas::Node* visualHolder = nullptr;
    Platform::Canvas::Node* upgradeAction = nullptr;
};

} // namespace Pelloran::Screens::Battle
