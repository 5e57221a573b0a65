/*
 * Builds the team formation screen and keeps its preset tabs, slots, hint and hero grid in step
 * with the team preset service. Build makes all the parts in one call, while BuildProgressively
 * hands out the same parts one MoveNext at a time. Either way the card comes first, because it
 * makes the drag controller and the node that the slots and hint hang on. Tab clicks and unit
 * assignments go to the service, and once it accepts them RefreshTeam reads the active preset back
 * and rebinds the widgets. The strip and the tabs ask for frame updates just while they animate.
 */
#include "screens/collection/team_formation_screen_view.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/profile/team_preset_service.h"
#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/collection/owned_unit_grid_view.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "ui/content/page_layout_binding.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using UI::UiFactory;

namespace {

constexpr UI::UiSurfaceStyle Rounded = UI::UiSurfaceStyle::CommercialRounded;
constexpr float TabSeconds = 0.2f;
// Horizontal speed above which a released strip still counts as gliding and is left to the scroll
// view's own inertia.
constexpr float FastVelocity = 220;
constexpr float MaxGlideSeconds = 0.42f;
// Seconds of further travel that SnapTarget adds at the release velocity: at 200 units per second
// the strip aims 19 units further on.
constexpr float Projection = 0.095f;
constexpr float AlignSeconds = 0.115f;

Color MixColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

using Platform::Numbers::Clamp01;

// Halves go to the even neighbour, so a strip's middle never leans on the direction of the last drag.
float RoundHalfToEven(float value) {
    const float low = std::floor(value);
    const float rest = value - low;
    if (rest > 0.5f) return low + 1;
    if (rest < 0.5f) return low;
    // Exactly half way: 2.5 has the even floor 2 and stays at 2, while 3.5 has the odd floor 3 and
    // goes up to 4.
    return std::fmod(low, 2.0f) == 0 ? low : low + 1;
}

} // namespace

// ---- TeamPresetScrollRect ----

struct TeamPresetScrollRect::Alignment {
    // FirstFrame lets one update pass, Gliding waits for the strip to slow down, and Moving eases
    // it between the two positions below. The waited time runs through all phases, t just through
    // Moving.
    enum class Phase { FirstFrame, Gliding, Moving };
    Phase phase = Phase::FirstFrame;
    float waited = 0;
    float t = 0;
    float from = 0;
    float to = 0;
};

// Carries the release on along its velocity, clamps it to 0..1 and rounds to a step. A positive
// velocity lowers the position, hence the minus. With from 0.4, velocity -300, content 900,
// viewport 500 and 4 steps, the projection is 0.4 + 28.5 / 400 = 0.471; times 4 that is 1.885,
// which rounds to 2 and settles at 0.5.
float TeamPresetScrollRect::SnapTarget(float from, float velocity, float contentWidth, float viewportWidth,
                                       int32_t steps) {
    if (steps <= 0) return from;
    // The travel width is held at 1 or more, so content no wider than the viewport can neither
    // divide by zero nor flip the direction.
    const float projected = Clamp01(from - velocity * Projection / std::max(1.0f, contentWidth - viewportWidth));
    return RoundHalfToEven(projected * static_cast<float>(steps)) / static_cast<float>(steps);
}

// BuildCard reads the scroll view through Scroll() right after adding this component, and skips
// the scroll settings if it is not there.
void TeamPresetScrollRect::Awake() { scroll_ = &GetNode().GetOrAddComponent<Ui::ScrollRect>(); }

void TeamPresetScrollRect::OnBeginDrag(Ui::PointerEventData& e) {
    // Comes before the button check, so a drag begun with another button also ends a running
    // alignment.
    StopAlignment();
    Ui::ScrollRect* scroll = scroll_.Get();
    if (e.button != Ui::PointerButton::Left || !scroll) return;
    // A strip that fits its viewport has nothing to scroll, so the page swipe is left free to take
    // this drag.
    if (scroll->ContentSize().x <= scroll->ViewportSize().x) return;
    Ui::Node* parent = GetNode().Parent();
    auto* navigator = parent ? parent->GetComponentInParent<Lobby::LobbySwipeNavigator>() : nullptr;
    if (!navigator) return;
    // A block left on another navigator has to be lifted before blocking_ is overwritten, as
    // ReleasePageSwipe could no longer reach it.
    if (Lobby::LobbySwipeNavigator* previous = blocking_.Get(); previous && previous != navigator)
        previous->SetInteractionBlocked(this, false);
    navigator->SetInteractionBlocked(this, true);
    blocking_ = navigator;
}

void TeamPresetScrollRect::OnEndDrag(Ui::PointerEventData&) {
    Settle();
    ReleasePageSwipe();
}

// Each wheel event starts the settling over, so the alignment waits until the last of a series has
// slowed down.
void TeamPresetScrollRect::OnScroll(Ui::PointerEventData&) { Settle(); }

// A strip switched off in mid-drag must not leave the navigator blocked.
void TeamPresetScrollRect::OnDisable() {
    ReleasePageSwipe();
    StopAlignment();
}

void TeamPresetScrollRect::OnFocusLost() {
    StopAlignment();
    ReleasePageSwipe();
}

void TeamPresetScrollRect::ReleasePageSwipe() {
    if (Lobby::LobbySwipeNavigator* navigator = blocking_.Get()) navigator->SetInteractionBlocked(this, false);
    // Cleared so that a second release, such as OnEndDrag after OnFocusLost, finds nothing to
    // lift.
    blocking_ = {};
}

// This also frees the Alignment object, so Update, which holds a reference into it, has to return
// straight after calling it.
void TeamPresetScrollRect::StopAlignment() {
    alignment_.reset();
    ReceiveUpdates(false, false);
}

// Replaces a running alignment with a fresh one and leaves the moving to Update. With no snap
// steps it ends after the stop, and the strip rests where its inertia leaves it.
void TeamPresetScrollRect::Settle() {
    StopAlignment();
    if (snapSteps_ <= 0 || !IsActiveAndEnabled() || !scroll_) return;
    alignment_ = std::make_shared<Alignment>();
    ReceiveUpdates(true, false);
}

// Takes the alignment through its phases. Gliding falls through into Moving, so the frame that
// ends the glide already moves the strip.
void TeamPresetScrollRect::Update(float unscaledDeltaTime) {
    Ui::ScrollRect* scroll = scroll_.Get();
    if (!alignment_ || !scroll) {
        StopAlignment();
        return;
    }
    Alignment& a = *alignment_;
    a.waited += unscaledDeltaTime;
    if (a.phase == Alignment::Phase::FirstFrame) {
        // The release's own frame has run; the glide is read from the next one on.
        a.phase = Alignment::Phase::Gliding;
        return;
    }
    if (a.phase == Alignment::Phase::Gliding) {
        const float velocity = scroll->Velocity().x;
        // Speed counts in both directions. From 0.42 s after the release the strip is aligned
        // however fast it still runs.
        if (std::fabs(velocity) > FastVelocity && a.waited < MaxGlideSeconds) return;
        a.from = scroll->HorizontalNormalizedPosition();
        a.to = SnapTarget(a.from, velocity, scroll->ContentSize().x, scroll->ViewportSize().x, snapSteps_);
        // The target already allows for the remaining velocity; inertia left running would work
        // against the positions set from here on.
        scroll->StopMovement();
        if (UI::UiMotionPolicy::ReducedEffects() || std::fabs(a.from - a.to) <= 0.00001f) {
            scroll->SetHorizontalNormalizedPosition(a.to);
            StopAlignment();
            return;
        }
        a.phase = Alignment::Phase::Moving;
    }
    a.t += unscaledDeltaTime;
    // Ends on the target itself and not on an eased value, so uneven frame times leave no
    // remainder.
    if (a.t >= AlignSeconds) {
        scroll->SetHorizontalNormalizedPosition(a.to);
        StopAlignment();
        return;
    }
    const float u = Clamp01(a.t / AlignSeconds);
    // Smoothstep, slow at both ends: at u = 0.25 it gives 0.1875 - 0.03125, about 0.156 of the
    // distance.
    const float eased = 3 * u * u - 2 * u * u * u;
    scroll->SetHorizontalNormalizedPosition(a.from + (a.to - a.from) * eased);
}

// ---- TeamPresetTabView ----

TeamPresetTabView& TeamPresetTabView::Create(Ui::Node& parent, const Core::Profile::TeamPreset& preset,
                                             std::string_view displayIndex, std::function<void()> select) {
    // The tab component goes on the button's own node and keeps references to the parts that Apply
    // recolours. A part that is not found stays empty and Apply skips it.
    Ui::Button& button =
        UiFactory::FlatButton("Preset_" + preset.PresetId, parent, displayIndex, UI::OrluneUi::Inset(),
                              UI::OrluneUi::Border(), std::move(select), {0, 0}, {1, 1}, {}, {}, 34, Rounded);
    Ui::Node& node = button.GetNode();
    auto* image = node.GetComponent<Ui::Image>();
    if (image) UI::UnitCollectionVisualAssets::ApplyRounded(*image);
    auto& element = node.GetOrAddComponent<Ui::LayoutElement>();
    // A fixed width with no flexible share makes the strip's content grow with the number of tabs,
    // while the height is left to the row.
    element.SetMinWidth(120);
    element.SetPreferredWidth(120);
    element.SetMinHeight(0);
    element.SetPreferredHeight(0);
    element.SetFlexibleWidth(0);
    element.SetFlexibleHeight(1);

    auto& tab = node.AddComponent<TeamPresetTabView>();
    tab.presetId_ = preset.PresetId;
    tab.image_ = image;
    tab.outline_ = node.GetComponent<Ui::Outline>();
    if (Ui::Node* label = node.FindChild("Label")) tab.label_ = label->GetComponent<Ui::Text>();
    return tab;
}

// An animated call for the state already held is dropped, so RefreshTeam can go over all tabs
// without restarting their fades. An unanimated call goes through even when nothing changed: it
// paints a new tab for the first time and cuts short a fade under way.
void TeamPresetTabView::SetSelected(bool selected, bool animate) {
    if (selected == selected_ && animate) return;
    selected_ = selected;
    if (!animate) {
        progress_ = 1;
        ReceiveUpdates(false, false);
        Apply(1);
        return;
    }
    progress_ = 0;
    ReceiveUpdates(true, false);
}

// Cubic ease-out over TabSeconds: after 0.1 s progress is 0.5 and the strength 1 - 0.125 = 0.875.
void TeamPresetTabView::Update(float unscaledDeltaTime) {
    progress_ = Clamp01(progress_ + unscaledDeltaTime / TabSeconds);
    Apply(1 - (1 - progress_) * (1 - progress_) * (1 - progress_));
    if (progress_ >= 1) ReceiveUpdates(false, false);
}

void TeamPresetTabView::Apply(float strength) {
    if (Ui::Image* image = image_.Get()) UI::CrystalUi::Surface(*image, selected_ ? 2 : 0);
    // Mixes from the outline's present colour and not from a stored start, so a selection reversed
    // in mid-fade carries on from the colour on show. Strength 1 lands on the target. The face and
    // the label do not fade; they switch at the first Apply.
    if (Ui::Outline* outline = outline_.Get())
        outline->SetEffectColor(
            MixColor(outline->EffectColor(), selected_ ? UI::OrluneUi::Gold() : UI::OrluneUi::Border(), strength));
    // The kit's ink reads on the plain face; the gold face takes its own deep ink.
    if (Ui::Text* label = label_.Get()) label->SetColor(UI::CrystalUi::InkOn(selected_ ? 2 : 0));
    Transform().SetLocalScale({1, 1, 1});
}

// ---- The build ----

struct TeamFormationBuildSteps::State {
    Ui::Ref<TeamFormationScreenView> view;
    Ui::Ref<Ui::Node> screen;
    Ui::Ref<Ui::Node> root;
    Ui::Ref<Ui::Node> card;
    Ui::Ref<OwnedUnitGridView> current;
    // Index of the next layout step; from 4 on, MoveNext goes to the grid's cards.
    int32_t step = 0;
    bool stepByStep = false;
    bool done = false;
};

// The state is shared, so copies of this object advance one and the same build.
TeamFormationBuildSteps::TeamFormationBuildSteps() : state_(std::make_shared<State>()) {}

OwnedUnitGridView* TeamFormationBuildSteps::Current() const { return state_->current.Get(); }

TeamFormationScreenView* TeamFormationBuildSteps::View() const { return state_->view.Get(); }

// Does one piece of the build and returns true, or returns false once all is done or the view is
// gone, and keeps returning false after that. Current() is cleared first, so it gives the grid
// just after a call that prepared a card.
bool TeamFormationBuildSteps::MoveNext() {
    State& s = *state_;
    s.current = {};
    TeamFormationScreenView* view = s.view.Get();
    if (s.done || !view) {
        s.done = true;
        return false;
    }
    // The order matters: the slots and hint need card_ from BuildCard, and the slots and grid take
    // the drag controller made there.
    switch (s.step++) {
    case 0: view->BuildCard(s.stepByStep); return true;
    case 1: view->BuildSlots(s.stepByStep); return true;
    case 2: view->BuildHint(s.stepByStep); return true;
    case 3: view->BuildGrid(s.stepByStep); return true;
    default: break;
    }
    OwnedUnitGridView* grid = view->Grid();
    if (grid && grid->PrepareNextCard()) {
        s.current = grid;
        return true;
    }
    s.done = true;
    return false;
}

// Adds the view and picks the node its parts are built under: the screen itself when embedded,
// otherwise a safe-area node over a backdrop. It has to run before the build steps, since
// BuildCard and BuildGrid use root_ unchecked.
TeamFormationScreenView& TeamFormationScreenView::Attach(Ui::Node& screen, TeamFormationScreenContext context) {
    auto& view = screen.AddComponent<TeamFormationScreenView>();
    view.context_ = std::move(context);
    Ui::Node* root = &screen;
    if (!view.context_.Embedded) {
        UI::UiBackdropView::Build(screen, true);
        Ui::Node& safe = UiFactory::Rect("TeamFormationSafeArea", screen, {0, 0}, {1, 1});
        safe.AddComponent<UI::SafeAreaFitter>();
        Ui::Node& topBar = UiFactory::Rect("TeamTopBarRoot", safe, {0.012f, 0.895f}, {0.988f, 0.995f});
        if (view.context_.BuildTopBar) view.context_.BuildTopBar(topBar);
        root = &safe;
    }
    view.root_ = root;
    return view;
}

TeamFormationScreenView& TeamFormationScreenView::Build(Ui::Node& screen, const TeamFormationScreenContext& context) {
    TeamFormationScreenView& view = Attach(screen, context);
    view.BuildCard(false);
    view.BuildSlots(false);
    view.BuildHint(false);
    view.BuildGrid(false);
    // Comes last so that one pass fills the tabs and slots and marks the equipped units in the
    // finished grid.
    view.RefreshTeam(false, false);
    return view;
}

// Builds nothing beyond Attach; the caller drives the rest through MoveNext. The stepByStep flag
// also makes the steps prepare glyphs ahead of time and refresh the team in BuildHint.
TeamFormationBuildSteps TeamFormationScreenView::BuildProgressively(Ui::Node& screen,
                                                                    TeamFormationScreenContext context) {
    TeamFormationScreenView& view = Attach(screen, std::move(context));
    TeamFormationBuildSteps steps;
    steps.state_->view = &view;
    steps.state_->stepByStep = true;
    return steps;
}

void TeamFormationScreenView::BuildCard(bool stepByStep) {
    Ui::Node& root = *root_;
    auto& drag = root.GetOrAddComponent<TeamFormationDragController>();
    // The callbacks hold this reference and check it on each call, so one that arrives after the
    // view is gone does nothing, and an assignment is refused with false.
    Ui::Ref<TeamFormationScreenView> self(this);
    drag.Configure(&root, [self](int32_t slot, std::string_view unitId) {
        TeamFormationScreenView* view = self.Get();
        return view && view->AssignUnit(slot, unitId);
    });
    drag_ = &drag;
    tapSubscription_ = drag.TapSelectionChanged.Subscribe([self](const std::optional<std::string>& unitId) {
        if (TeamFormationScreenView* view = self.Get()) view->OnTapSelectionChanged(unitId);
    });

    const bool embedded = context_.Embedded;
    Ui::Image& card =
        UiFactory::RoyalCard("TeamFormationPanel", root, {0.16f, 0.31f, 0.55f, 0.99f}, {0.35f, 0.86f, 1, 1},
                             embedded ? Vector2{0.015f, 0.69f} : Vector2{0.035f, 0.585f},
                             embedded ? Vector2{0.985f, 0.995f} : Vector2{0.965f, 0.885f}, {}, {}, Rounded);
    card_ = &card.GetNode();

    Ui::Image& strip = UiFactory::Panel("TeamPresetTabs", card.GetNode(), {0.7294118f, 0.64705884f, 0.5058824f, 1},
                                        {0.07f, 0.735f}, {0.93f, 0.985f});
    UI::UnitCollectionVisualAssets::ApplyRounded(strip);
    Ui::Node& stripNode = strip.GetNode();
    stripNode.AddComponent<Ui::RectMask>();
    Ui::Node& content = UiFactory::Rect("TeamPresetTabsContent", stripNode, {0, 0}, {0, 1});
    content.Transform().SetPivot({0, 0.5f});
    auto& row = content.AddComponent<Ui::HorizontalLayoutGroup>();
    row.SetPadding({18, 18, 8, 8});
    row.SetSpacing(24);
    row.SetChildAlignment(Ui::TextAnchor::MiddleCenter);
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, true);
    // The content is as wide as its tabs need: five tabs of 120 with four gaps of 24 take 696
    // before padding.
    content.AddComponent<Ui::ContentSizeFitter>().SetHorizontalFit(Ui::ContentSizeFitter::FitMode::PreferredSize);

    auto& presets = stripNode.AddComponent<TeamPresetScrollRect>();
    if (Ui::ScrollRect* scroll = presets.Scroll()) {
        scroll->SetViewport(&stripNode);
        scroll->SetContent(&content);
        scroll->SetAxes(true, false);
        scroll->SetMovementType(Ui::ScrollRect::MovementType::Elastic);
        scroll->SetInertia(true);
        scroll->SetDecelerationRate(0.12f);
        scroll->SetScrollSensitivity(36);
    }
    presets.SetSnapSteps(0);
    presets_ = &presets;

    tabs_.clear();
    if (context_.Teams) {
        const std::vector<Core::Profile::TeamPreset> all = context_.Teams->Presets();
        for (size_t i = 0; i < all.size(); ++i) {
            // Copied so that the click handler owns its id; the preset list is gone once this
            // method returns.
            const std::string id = all[i].PresetId;
            tabs_.emplace_back(&TeamPresetTabView::Create(content, all[i], std::to_string(i + 1), [self, id] {
                if (TeamFormationScreenView* view = self.Get()) view->SelectPreset(id);
            }));
        }
    }
    // Prepares the hint's glyphs two steps before BuildHint shows the text, which spreads the work
    // over the steps.
    if (stepByStep) UI::VexmoorText::PrepareGlyphs(UI::GameTypography::BodyFont(), FormationHint);
}

void TeamFormationScreenView::BuildSlots(bool stepByStep) {
    Ui::Node* card = card_.Get();
    if (!card) return;
    UiFactory::Panel("PresetFormationDivider", *card, UI::OrluneUi::Border(), {0.1f, 0.695f}, {0.9f, 0.71f})
        .SetRaycastTarget(false);
    Ui::Node& row = UiFactory::Rect("TeamSlots", *card, {0.055f, 0.18f}, {0.945f, 0.69f});
    auto& layout = row.AddComponent<Ui::HorizontalLayoutGroup>();
    layout.SetPadding({2, 2, 4, 4});
    layout.SetSpacing(8);
    layout.SetChildControlSize(true, true);
    layout.SetChildForceExpand(true, true);

    slots_.clear();
    TeamFormationDragController* drag = drag_.Get();
    // The index given here is the one AssignUnit passes to the service, and RefreshTeam matches
    // slots to the preset's unit ids by the same order.
    for (int32_t i = 0; i < Core::Profile::TeamPresetService::TeamSize; ++i) {
        TeamSlotView& slot = TeamSlotView::Create(row, i, drag, context_.OpenUnitDetail, context_.ResolveVisual);
        if (drag) drag->Register(&slot);
        slots_.emplace_back(&slot);
    }
    if (stepByStep) OwnedUnitGridView::PrepareHeaderGlyphs();
}

void TeamFormationScreenView::BuildHint(bool stepByStep) {
    Ui::Node* card = card_.Get();
    if (!card) return;
    Ui::Image& pill =
        UiFactory::FramedPanel("FormationHintPill", *card, {0.08f, 0.42f, 0.64f, 0.88f}, {0.42f, 0.91f, 1, 0.85f},
                               {0.11f, 0.035f}, {0.89f, 0.18f}, {}, {}, Rounded);
    UI::UnitCollectionVisualAssets::ApplyRounded(pill);
    hint_ = &UiFactory::Text("TeamBonusSummary", pill.GetNode(), FormationHint, 21, {0.96f, 0.99f, 1, 1},
                             Ui::TextAnchor::MiddleCenter, {0.025f, 0.05f}, {0.975f, 0.95f});
    // Called on the whole card once its last text is made, so the tab and slot texts are included
    // along with the hint.
    UI::UnitCollectionVisualAssets::DisableTextEffects(*card);
    // By this step the tabs and slots exist, so a step-by-step build shows the team before the
    // grid is made.
    if (stepByStep) RefreshTeam(false, false);
}

void TeamFormationScreenView::BuildGrid(bool stepByStep) {
    Ui::Node& root = *root_;
    grid_ = &OwnedUnitGridView::Build(root, context_.Collection, drag_.Get(), context_.OpenUnitDetail,
                                      context_.ResolveVisual, context_.Embedded, stepByStep);
    // Bound last, when both the card and the grid are under the root.
    UI::PageLayoutBinding::Bind(root, "formation");
}

// ---- The screen ----

void TeamFormationScreenView::RefreshTeam(bool animate, bool animateTabs) {
    // Counted even when there is no active preset and the rest is skipped.
    ++refreshCount_;
    Core::Profile::TeamPresetService* teams = context_.Teams;
    const Core::Profile::TeamPreset* active = teams ? teams->ActivePreset() : nullptr;
    if (!active) return;
    // Copied out, so the rest of the refresh does not read through the service's pointer.
    const std::string activeId = active->PresetId;
    const std::vector<std::string> unitIds = active->UnitIds;

    for (size_t i = 0; i < slots_.size(); ++i) {
        TeamSlotView* slot = slots_[i].Get();
        if (!slot) continue;
        // A preset with fewer ids than slots leaves the rest empty: with 3 ids, slots from index 3
        // up are bound without a unit.
        const std::string id = i < unitIds.size() ? unitIds[i] : std::string();
        const Core::Units::UnitDefinition* unit = nullptr;
        if (!id.empty())
            for (const auto& definition : context_.Units)
                if (definition && definition->Id() == id) {
                    unit = definition.get();
                    break;
                }
        // A unit that the profile does not list keeps this default entry, with just its id filled
        // in.
        Core::Profile::UnitProgressionEntry entry;
        entry.UnitId = id;
        if (context_.Profile)
            for (const auto& owned : context_.Profile->Units)
                if (owned.UnitId == id) {
                    entry = owned;
                    break;
                }
        slot->Bind(unit, entry, animate);
    }
    for (const auto& ref : tabs_)
        if (TeamPresetTabView* tab = ref.Get()) tab->SetSelected(tab->PresetId() == activeId, animate || animateTabs);
    if (OwnedUnitGridView* grid = grid_.Get()) {
        // The set lives for this call alone, so the grid must not keep the pointer.
        const std::set<std::string, std::less<>> equipped(unitIds.begin(), unitIds.end());
        grid->RefreshEquipped(&equipped);
    }
}

void TeamFormationScreenView::SelectPreset(std::string_view presetId) {
    // A pending tap selection ends even if the service then refuses the preset.
    if (TeamFormationDragController* drag = drag_.Get()) drag->CancelTapSelection();
    Core::Profile::TeamPresetService* teams = context_.Teams;
    if (!teams) return;
    const Core::Profile::TeamPreset* active = teams->ActivePreset();
    // Worked out before Select, which can change the active preset. Choosing the active tab again
    // refreshes the screen but does not call TeamChanged.
    const bool differs = !active || active->PresetId != presetId;
    if (!teams->Select(presetId)) return;
    RefreshTeam(false, true);
    if (differs && context_.TeamChanged) context_.TeamChanged();
}

// Reached from the drag controller through the callback set in BuildCard. If the service refuses,
// the screen stays as it is and the caller gets false. Otherwise the slots are rebound before
// TeamChanged runs, so a listener finds them up to date.
bool TeamFormationScreenView::AssignUnit(int32_t slotIndex, std::string_view unitId) {
    Core::Profile::TeamPresetService* teams = context_.Teams;
    if (!teams || !teams->AssignUnit(slotIndex, unitId)) return false;
    RefreshTeam(true, false);
    if (context_.TeamChanged) context_.TeamChanged();
    return true;
}

// A missing id and an empty one both count as no selection and bring the standing hint back.
void TeamFormationScreenView::OnTapSelectionChanged(const std::optional<std::string>& unitId) {
    Ui::Text* hint = hint_.Get();
    if (!hint) return;
    const std::string_view text = unitId && !unitId->empty() ? TapSelectionHint : FormationHint;
    // Where the label has a language component, the text goes in as its source; a direct SetText
    // would bypass that component.
    if (auto* localised = hint->GetNode().GetComponent<UI::VexmoorText>())
        localised->SetSource(text);
    else
        hint->SetText(text);
}

void TeamFormationScreenView::OnFocusLost() {
    if (TeamPresetScrollRect* presets = presets_.Get()) presets->OnFocusLost();
    // The cards give the grid's scrolling and the page swipe back before the controller drops the ghost.
    std::vector<UnitCollectionDragSource*> sources;
    if (Ui::Node* root = root_.Get()) root->GetComponentsInChildren(sources, true);
    for (UnitCollectionDragSource* source : sources) source->OnFocusLost();
    if (TeamFormationDragController* drag = drag_.Get()) {
        drag->CancelDrag();
        drag->CancelTapSelection();
    }
}

// Drops the tap handler together with the view.
void TeamFormationScreenView::OnDestroy() { tapSubscription_.Reset(); }

} // namespace Pelloran::Screens::Collection
