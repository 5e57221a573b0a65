/*
 * Shows one place of a team: the hero's ball portrait above its level and constellation numbers,
 * on a background that is also button and drop area. Create builds the widgets once, and Bind
 * refills them whenever the team is refreshed, reusing the portrait. A bind can start a short
 * scale pop, which Update plays before switching itself off. A click is offered to the drag
 * controller first and opens the unit's details if it is not taken. SetDropState tints the slot as
 * a drop place and later restores the colour kept in normal_.
 */
#include "screens/collection/team_slot_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Platform::Color;
using UI::UiFactory;

namespace {

// Almost clear, so the slot shows no face at rest, yet the background is there as the button's
// target graphic and for the drop tints.
constexpr Color SlotFill{1, 1, 1, 0.001f};
constexpr Color SlotBorder{0.39f, 0.75f, 0.96f, 1};
constexpr Color DimDrop{0.18f, 0.22f, 0.3f, 0.2f};
constexpr Color BrightDrop{0.48f, 0.86f, 1, 0.22f};
constexpr Platform::Vector2 NarrowOutline{3, -3};
constexpr Platform::Vector2 WideOutline{6, -6};
constexpr float BindSeconds = 0.22f;
constexpr Color StatsPlate{0.05f, 0.09f, 0.24f, 0.78f};

Ui::Text& LevelText(std::string name, Ui::Node& parent, std::string_view value, float size, Platform::Vector2 min,
                    Platform::Vector2 max) {
    Ui::Text& text = UiFactory::Text(std::move(name), parent, value, size, UI::CrystalUi::Ink(),
                                     Ui::TextAnchor::MiddleCenter, min, max);
    text.SetFont(UI::UnitCollectionVisualAssets::LevelFont());
    text.SetFontStyle(Ui::FontStyle::Normal);
    return text;
}

void Show(Ui::Text& text, std::string source) {
    UI::VexmoorText::Reformat(text, [source = std::move(source)] { return UI::GameLanguage::Translate(source); });
}

// The pattern is captured as a view, so callers must pass text that outlives the closure, as the
// literals in Bind do. Show takes a string and moves it into its closure instead.
void ShowNumber(Ui::Text& text, std::string_view pattern, int32_t value) {
    UI::VexmoorText::Reformat(text, [pattern, value] { return UI::GameLanguage::Format(pattern, value); });
}

} // namespace

TeamSlotView::TeamSlotView() = default;

// Defined here, where HeroBallPortrait, which art_ owns, is a complete type.
TeamSlotView::~TeamSlotView() = default;

// Scale of the pop: a cubic ease-out from 0.92 up to 1.035 over the first 68 percent, then a
// straight line back to 1. At 0.34 the rise is 1 - 0.125 = 0.875 and the scale about 1.021. Both
// pieces give 1.035 at 0.68, so there is no jump, and progress outside 0..1 is clamped.
float TeamSlotView::BindScale(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (p < 0.68f) {
        const float rise = 1 - (1 - p / 0.68f) * (1 - p / 0.68f) * (1 - p / 0.68f);
        return 0.92f + 0.115f * std::clamp(rise, 0.0f, 1.0f);
    }
    return 1.035f - 0.035f * std::clamp((p - 0.68f) / 0.32f, 0.0f, 1.0f);
}

TeamSlotView& TeamSlotView::Create(Ui::Node& parent, int32_t slotIndex, TeamFormationDragController* drag,
                                   std::function<void(std::string_view unitId)> openDetail,
                                   UnitVisualResolver resolve) {
    Ui::Image& background =
        UiFactory::FramedPanel("TeamSlot_" + std::to_string(slotIndex), parent, SlotFill, SlotBorder, {0, 0}, {1, 1},
                               {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    UI::UnitCollectionVisualAssets::ApplyRounded(background);
    Ui::Node& node = background.GetNode();
    auto& element = node.GetOrAddComponent<Ui::LayoutElement>();
    // No width of its own and one flexible share, so the slots divide the row evenly whatever they
    // contain.
    element.SetMinWidth(0);
    element.SetPreferredWidth(0);
    element.SetFlexibleWidth(1);

    // The frame's rim and shadow would read as a filled card; only the drop states light the outline.
    std::vector<Ui::Shadow*> effects;
    node.GetComponents(effects);
    for (Ui::Shadow* effect : effects) effect->SetEnabled(false);
    Ui::Outline* outline = node.GetComponent<Ui::Outline>();
    if (!outline) {
        // An outline added here comes after the loop that switched the effects off, so it has to
        // be switched off by itself.
        outline = &UiFactory::AddOutline(background, SlotBorder, NarrowOutline);
        outline->SetEnabled(false);
    }

    auto& slot = node.AddComponent<TeamSlotView>();
    slot.slotIndex_ = slotIndex;
    slot.background_ = &background;
    slot.outline_ = outline;
    // The colour SetDropState goes back to; Bind sets it to SlotFill once a unit is shown.
    slot.normal_ = background.GetColor();
    slot.openDetail_ = std::move(openDetail);
    slot.drag_ = drag;
    slot.resolve_ = std::move(resolve);

    slot.portrait_ = &UiFactory::Rect("Portrait", node, {0.08f, 0.365f}, {0.92f, 1});
    // The numbers sit on a deep plate so they read over the slot's drop highlights too.
    Ui::Image& plate = UiFactory::Panel("StatsPlate", node, StatsPlate, {0.03f, 0.01f}, {0.97f, 0.36f});
    UI::UnitCollectionVisualAssets::ApplyRounded(plate);
    plate.SetRaycastTarget(false);
    Ui::Node& levelBackground = UiFactory::Rect("LevelBackground", node, {0.01f, 0.183f}, {0.99f, 0.365f});
    slot.level_ = &LevelText("Level", levelBackground, "等級 —", 25, {0, 0}, {1, 1});
    slot.constellation_ = &LevelText("Constellation", node, "星命 —", 23, {0.01f, 0}, {0.99f, 0.18f});

    auto& button = node.AddComponent<Ui::Button>();
    button.SetTargetGraphic(&background);
    UI::UiButtonFeedback::Attach(node);
    Ui::Ref<TeamSlotView> self(&slot);
    button.AddClickListener([self] {
        if (TeamSlotView* s = self.Get()) s->Click();
    });

    node.AddComponent<TeamSlotDropTarget>().Configure(&slot, drag);
    return slot;
}

// An assignment by tap comes first, so a click that places a unit does not open the details as
// well. An empty slot has no details to open.
void TeamSlotView::Click() {
    if (TeamFormationDragController* drag = drag_.Get())
        if (drag->TryTapAssign(this)) return;
    if (unit_ && openDetail_) openDetail_(unit_->Id());
}

void TeamSlotView::Bind(const Core::Units::UnitDefinition* unit, const Core::Profile::UnitProgressionEntry& entry,
                        bool animate) {
    // Stops a pop that is still running and puts the full size back, which Update would otherwise
    // go on changing.
    if (!animate) {
        progress_ = 1;
        Transform().SetLocalScale({1, 1, 1});
        ReceiveUpdates(false, false);
    }
    // Kept as a plain pointer and read again by Click, so the definition must live for as long as
    // it is bound.
    unit_ = unit;
    Ui::Node* portrait = portrait_.Get();
    if (!unit) {
        // The portrait is hidden and not destroyed, so the next unit can reuse it. The return also
        // skips the pop, which is for filled slots.
        if (portrait) portrait->SetActive(false);
        if (Ui::Text* level = level_.Get()) Show(*level, "等級 —");
        if (Ui::Text* constellation = constellation_.Get()) Show(*constellation, "星命 —");
        return;
    }
    if (portrait) portrait->SetActive(true);
    const UI::RarityStyle rarity = UI::RarityVisualSystem::Resolve(*unit);
    normal_ = SlotFill;
    if (Ui::Image* background = background_.Get()) background->SetColor(normal_);
    // This sets the colour alone; whether the outline is seen is up to SetDropState.
    if (Ui::Outline* outline = outline_.Get()) outline->SetEffectColor(rarity.Accent);

    // The resolver's look wins and the unit's default stands in for it. Both can be null, in which
    // case the fallback hue is white.
    const Core::Units::BallVisualDefinition* look = resolve_ ? resolve_(*unit) : nullptr;
    if (!look) look = unit->DefaultVisual();
    const Color hue = look ? look->FallbackBodyColor() : Color::White();
    // The portrait is made at the first bind that has a unit. Later binds skip the work when
    // neither the look nor the unit has changed.
    if (!art_ && portrait) {
        art_ = std::make_unique<Visuals::HeroBallPortrait>(*portrait);
        ball_ = &art_->View();
        art_->Bind(look, unit->Id(), hue);
        artUnitId_ = unit->Id();
    } else if (Visuals::BallVisualView* ball = ball_.Get(); art_ && ball) {
        // The motif is the hero's own, so another hero in the same look is shown anew too.
        if (ball->Definition() != look || artUnitId_ != unit->Id()) {
            art_->Bind(look, unit->Id(), hue);
            artUnitId_ = unit->Id();
        }
    }

    if (Ui::Text* level = level_.Get()) ShowNumber(*level, "等級 {0}", entry.Level);
    // A negative constellation is shown as 0.
    if (Ui::Text* constellation = constellation_.Get())
        ShowNumber(*constellation, "星命 {0}", std::max(0, entry.Constellation));

    if (animate) {
        progress_ = 0;
        // The starting size is set at once, so the slot is not seen at full size before the first
        // update.
        Transform().SetLocalScale({BindScale(0), BindScale(0), BindScale(0)});
        ReceiveUpdates(true, false);
    }
}

void TeamSlotView::Update(float unscaledDeltaTime) {
    if (progress_ >= 1) {
        ReceiveUpdates(false, false);
        return;
    }
    // Clamped, so a long frame ends the pop and does not overshoot: one frame of 0.11 s gives
    // progress 0.5 and a scale of about 1.033, and one of 0.22 s or more goes straight to 1.
    progress_ = std::clamp(progress_ + unscaledDeltaTime / BindSeconds, 0.0f, 1.0f);
    const float scale = BindScale(progress_);
    Transform().SetLocalScale({scale, scale, scale});
    if (progress_ >= 1) ReceiveUpdates(false, false);
}

// Not visible means the resting look, whatever dim says. When visible, dim gives a faint tint with
// the narrow outline, and otherwise the slot gets the bright tint with the wide one.
void TeamSlotView::SetDropState(bool visible, bool dim) {
    Ui::Image* background = background_.Get();
    if (!background) return;
    Ui::Outline* outline = outline_.Get();
    if (!visible) {
        background->SetColor(normal_);
        if (outline) {
            outline->SetEnabled(false);
            // Put back to narrow, so the wide distance of a bright drop state does not linger on
            // the hidden outline.
            outline->SetEffectDistance(NarrowOutline);
        }
        return;
    }
    background->SetColor(dim ? DimDrop : BrightDrop);
    if (outline) {
        outline->SetEnabled(true);
        outline->SetEffectDistance(dim ? NarrowOutline : WideOutline);
    }
}

} // namespace Pelloran::Screens::Collection
