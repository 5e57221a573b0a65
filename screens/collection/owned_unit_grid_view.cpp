/*
 * Shows the player's heroes as a scrolling grid of pooled cards, with only as many cards as the
 * viewport needs plus spare rows. A query supplies the items for the current filter and sort.
 * Layout derives cell sizes from the viewport width, and the window step then binds each visible
 * item to a card, reusing cards as the content scrolls. A card opens a hero's detail, starts a tap
 * selection or feeds a drag, and its highlight follows both the drag controller's selection and
 * the equipped flag in the shared item. With step-by-step building, the caller has to keep calling
 * PrepareNextCard until it returns false before normal layout and scrolling take over.
 */
#include "screens/collection/owned_unit_grid_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/collection/team_formation_drag_controller.h"
#include "ui/content/page_layout_binding.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/responsive_grid.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_theme_definition.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Ui::Node;
using Ui::TextAnchor;
using UI::UiFactory;
using UI::UiSurfaceStyle;

namespace {

constexpr UiSurfaceStyle Rounded = UiSurfaceStyle::CommercialRounded;
constexpr Color CardFill{0.08f, 0.13f, 0.29f, 1};
constexpr Color CardBorder{0.39f, 0.62f, 0.92f, 1};
constexpr Color FilterFill{0.17f, 0.49f, 0.72f, 1};
constexpr Color FilterBorder{0.5f, 0.87f, 1, 1};
constexpr Color OwnedSurface{1, 1, 1, 1};
constexpr Color LockedSurface{0.82f, 0.84f, 0.94f, 1};
// Drawn over the portrait of a locked hero; at 0.45 alpha the picture beneath still shows through.
constexpr Color LockedVeil{0.02f, 0.03f, 0.1f, 0.45f};
constexpr Color SelectedTint{0.42f, 0.92f, 1, 1};
constexpr Color SelectedOutline{0.42f, 0.94f, 1, 1};
constexpr float SelectedBlend = 0.24f;
// All but invisible, yet not fully transparent: the area has to remain a real graphic, because it
// is the target of the tap button.
constexpr Color TapAreaColor{1, 1, 1, 0.001f};
constexpr Vector2 OutlineDistance{3, -3};
constexpr Vector2 SelectedOutlineDistance{5, -5};
// Both motion limits are squared so that no square root is needed: a speed above 1 unit per second
// or a shift above 0.01 units counts as motion. A shift of 0.02 gives 0.0004, which is over the
// 0.0001 limit.
constexpr double MotionSpeedSquared = 1.0;
constexpr float MotionDistanceSquared = 0.0001f;
constexpr float SizeEpsilonSquared = 1e-10f;

// Gives an empty id for a null item or one without a definition. The static string exists so that
// a reference can be returned in that case too.
const std::string& IdOf(const UnitCollectionItemViewModel* item) {
    static const std::string none;
    return item && item->Definition ? item->Definition->Id() : none;
}

Color Toward(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

double Now(const Ui::Component& c) { return c.GetNode().GetScene().GetEngine().RealtimeSinceStartupAsDouble(); }

// A localised label must be changed through its VexmoorText. The reformat callback is dropped
// first, so that the new source text is what ApplyLanguage works from rather than an older
// callback.
void Show(Ui::Text& label, std::string_view source) {
    if (auto* local = label.GetNode().GetComponent<UI::VexmoorText>()) {
        local->ReformatForLanguage = nullptr;
        local->SetSource(source);
        local->ApplyLanguage();
    } else {
        label.SetText(source);
    }
}

// Makes a label run its reformat callback again. Cards use this after a rebind, because their
// callbacks read whichever item the card holds at that moment.
void Reapply(Ui::Text* label) {
    if (!label) return;
    if (auto* local = label->GetNode().GetComponent<UI::VexmoorText>()) local->ApplyLanguage();
}

Ui::Text& CardText(std::string name, Node& parent, float size, Vector2 min, Vector2 max) {
    Ui::Text& text =
        UiFactory::Text(std::move(name), parent, "", size, UI::CrystalUi::Ink(), TextAnchor::MiddleCenter, min, max);
    text.SetFont(UI::UnitCollectionVisualAssets::LevelFont());
    text.SetFontStyle(Ui::FontStyle::Normal);
    text.SetHorizontalOverflow(Ui::HorizontalWrapMode::Overflow);
    // Long text may shrink to 60 percent of the nominal size, with fractions cut off: a size of 27
    // allows 16 to 27.
    text.SetBestFit(true, static_cast<int32_t>(size * 0.6f), static_cast<int32_t>(size));
    return text;
}

// Outline is itself a kind of Shadow, so a plain search for Shadow could return the outline. The
// second cast skips it and leaves the real drop shadow, or null when the node has none.
Ui::Shadow* DropShadowOf(Node& node) {
    for (const auto& c : node.Components()) {
        auto* shadow = dynamic_cast<Ui::Shadow*>(c.get());
        if (shadow && !dynamic_cast<Ui::Outline*>(shadow)) return shadow;
    }
    return nullptr;
}

// Falls back to the default card tokens when the shared theme defines no card section.
float CardElevation() {
    const UI::UIThemeDefinition& theme = UiFactory::SharedTheme();
    return theme.Card ? theme.Card->Elevation : UI::UICardTokens().Elevation;
}

} // namespace

// ---- CollectionScrollClickGate ----

CollectionScrollClickGate* CollectionScrollClickGate::For(Ui::ScrollRect* scroll) {
    // One gate serves a whole scroll area: the first caller adds it to the scroll's node and later
    // callers get the same one. A null scroll yields null, which the click guard treats as no
    // restriction.
    if (!scroll) return nullptr;
    if (auto* gate = scroll->GetNode().GetComponent<CollectionScrollClickGate>()) return gate;
    auto& gate = scroll->GetNode().AddComponent<CollectionScrollClickGate>();
    gate.scroll_ = scroll;
    Node* content = scroll->Content();
    // Starting from the current position keeps the first check from mistaking the content's
    // existing offset for movement.
    gate.lastPosition_ = content ? content->Transform().AnchoredPosition() : Vector2{};
    gate.ReceiveUpdates(false, true);
    return &gate;
}

// Compares the content with its position at the last check as well as reading the velocity, so a
// position set directly by code also counts as motion. Each moving sample restarts the settle
// time, and the stored position is updated on every call.
void CollectionScrollClickGate::CheckMotion() {
    Ui::ScrollRect* scroll = scroll_.Get();
    Node* content = scroll ? scroll->Content() : nullptr;
    const Vector2 position = content ? content->Transform().AnchoredPosition() : Vector2{};
    const bool moving = (scroll && static_cast<double>(scroll->Velocity().SqrMagnitude()) > MotionSpeedSquared) ||
                        (position - lastPosition_).SqrMagnitude() > MotionDistanceSquared;
    if (moving) lastMotion_ = Now(*this);
    lastPosition_ = position;
}

bool CollectionScrollClickGate::CanClick() {
    // Samples again before answering, since the list may have moved after the last LateUpdate. A
    // click then needs both no drag in progress and SettleSeconds of stillness.
    CheckMotion();
    if (dragging_) return false;
    return Now(*this) - lastMotion_ >= SettleSeconds;
}

void CollectionScrollClickGate::OnBeginDrag(Ui::PointerEventData& e) {
    dragging_ = true;
    lastMotion_ = Now(*this);
    // The release that ends this gesture must not also count as a click on the card under the
    // pointer.
    e.eligibleForClick = false;
}

void CollectionScrollClickGate::OnEndDrag(Ui::PointerEventData& e) {
    dragging_ = false;
    lastMotion_ = Now(*this);
    e.eligibleForClick = false;
}

void CollectionScrollClickGate::LateUpdate(float) { CheckMotion(); }

// A gate disabled in mid-drag may get no end event, so the flag is cleared here; otherwise clicks
// would stay blocked. The fresh timestamp still demands a settle time afterwards.
void CollectionScrollClickGate::OnDisable() {
    dragging_ = false;
    lastMotion_ = Now(*this);
}

// ---- CollectionCardClickGuard ----

void CollectionCardClickGuard::Configure(Ui::ScrollRect* scroll) { gate_ = CollectionScrollClickGate::For(scroll); }

// Clicks must pass twice, at press and at release. A press that merely stops a coasting list is
// refused even if the list has settled by the time the finger lifts.
bool CollectionCardClickGuard::CanClick() {
    CollectionScrollClickGate* gate = gate_.Get();
    return allowedAtPress_ && (!gate || gate->CanClick());
}

void CollectionCardClickGuard::OnPointerDown(Ui::PointerEventData&) {
    CollectionScrollClickGate* gate = gate_.Get();
    allowedAtPress_ = !gate || gate->CanClick();
}

// ---- UnitCollectionCardView ----

UnitCollectionCardView::UnitCollectionCardView() = default;
// Destroying portrait_ needs the full HeroBallPortrait type, which this source file includes.
UnitCollectionCardView::~UnitCollectionCardView() = default;

// Builds a card without a hero for the pool. Everything that depends on an item is left to Bind,
// so the label callbacks and click handlers created here must cope with an empty item_ or unitId_.
UnitCollectionCardView& UnitCollectionCardView::CreateReusable(Node& parent, TeamFormationDragController* drag,
                                                               Ui::ScrollRect* scroll,
                                                               std::function<void(std::string_view)> openDetail,
                                                               UnitVisualResolver resolve) {
    Ui::Image& image =
        UiFactory::FramedPanel("UnitCard_Pooled", parent, CardFill, CardBorder, {0, 1}, {0, 1}, {}, {}, Rounded);
    UI::UnitCollectionVisualAssets::ApplyRounded(image);
    Node& node = image.GetNode();
    // The card stays inactive while its parts are assembled and is switched on only at the end,
    // once its references and handlers are in place.
    node.SetActive(false);
    auto& card = node.AddComponent<UnitCollectionCardView>();
    card.image_ = &image;
    card.drag_ = drag;
    card.scroll_ = scroll;
    card.openDetail_ = std::move(openDetail);
    card.resolve_ = std::move(resolve);
    card.outline_ = node.GetComponent<Ui::Outline>();
    card.shadow_ = DropShadowOf(node);

    Ui::Image& rarity = UiFactory::Panel("RarityTop", node, Color::White(), {0.015f, 0.4f}, {0.985f, 0.985f});
    UI::UnitCollectionVisualAssets::ApplyRounded(rarity);
    rarity.SetRaycastTarget(false);
    card.raritySurface_ = &rarity;
    Ui::Image& info = UiFactory::Panel("InfoPanel", node, UI::OrluneUi::Inset(), {0.015f, 0.015f}, {0.985f, 0.4f});
    UI::UnitCollectionVisualAssets::ApplyRounded(info);
    info.SetRaycastTarget(false);
    card.infoSurface_ = &info;

    Node& portrait = UiFactory::Rect("Portrait", node, {0.075f, 0.438f}, {0.925f, 0.944f});
    card.portraitGroup_ = &portrait.AddComponent<Ui::CanvasGroup>();
    card.portrait_ = std::make_unique<Visuals::HeroBallPortrait>(portrait);
    card.ball_ = &card.portrait_->View();
    // The picture is not a target: presses on it belong to the card and its drag.
    std::vector<Ui::Graphic*> pictures;
    portrait.GetComponentsInChildren(pictures, true);
    for (Ui::Graphic* g : pictures) g->SetRaycastTarget(false);
    // A hero not yet owned is seen through a night veil, never on the gold that means chosen.
    Ui::Image& locked = UiFactory::Panel("LockedOverlay", portrait, LockedVeil, {0, 0}, {1, 1});
    UI::UnitCollectionVisualAssets::ApplyRounded(locked);
    locked.SetRaycastTarget(false);
    card.lockedOverlay_ = &locked.GetNode();

    // The handlers hold a Ref rather than a plain pointer and check it on each call, so one that
    // outlives the card does nothing.
    Ui::Ref<UnitCollectionCardView> self = &card;
    Ui::Text& heroName = CardText("HeroName", node, 27, {0.06f, 0.27f}, {0.94f, 0.385f});
    heroName.SetFontStyle(Ui::FontStyle::Bold);
    // The callback looks up the current item each time instead of capturing one. The same label
    // therefore follows the card from hero to hero and can also be rebuilt after a language
    // change.
    card.heroName_ = &UI::VexmoorText::Reformat(heroName, [self] {
        const UnitCollectionCardView* c = self.Get();
        const Core::Units::UnitDefinition* unit = c && c->item_ ? c->item_->Definition.get() : nullptr;
        return unit ? UI::GameLanguage::Translate(unit->DisplayName()) : std::string();
    });
    Node& levelRow = UiFactory::Rect("LevelRow", node, {0.075f, 0.16f}, {0.925f, 0.27f});
    card.level_ = &UI::VexmoorText::Reformat(CardText("Level", levelRow, 25, {0, 0}, {1, 1}), [self] {
        const UnitCollectionCardView* c = self.Get();
        const UnitCollectionItemViewModel* item = c ? c->item_.get() : nullptr;
        if (!item) return std::string();
        return item->IsOwned ? UI::GameLanguage::Format("等級 {0}", item->Level)
                             : UI::GameLanguage::Translate("等級 —");
    });
    Ui::Text& rank = CardText("Constellation", node, 23, {0.075f, 0.05f}, {0.925f, 0.16f});
    card.constellation_ = &UI::VexmoorText::Reformat(rank, [self] {
        const UnitCollectionCardView* c = self.Get();
        const UnitCollectionItemViewModel* item = c ? c->item_.get() : nullptr;
        if (!item) return std::string();
        // A negative constellation is shown as 0, while a hero not owned gets a dash instead of a
        // number.
        return item->IsOwned ? UI::GameLanguage::Format("星命 {0}", std::max(0, item->Constellation))
                             : UI::GameLanguage::Translate("星命 —");
    });

    Ui::Image& tapArea = UiFactory::Panel("TapReplace", node, TapAreaColor, {0.02f, 0.018f}, {0.98f, 0.4f});
    tapArea.SetCullTransparentMesh(false);
    auto& tap = tapArea.GetNode().AddComponent<Ui::Button>();
    tap.SetTargetGraphic(&tapArea);
    tap.AddClickListener([self] {
        if (UnitCollectionCardView* c = self.Get()) c->RequestTapReplace();
    });
    UI::CrystalUi::OpaqueStates(tap);
    // The opaque states reset the target's colour; the area itself stays unseen.
    tapArea.SetColor(TapAreaColor);
    UI::UiButtonFeedback& tapFeedback = UI::UiButtonFeedback::Attach(tapArea.GetNode());
    // The press feedback plays on the info panel, because the tap area itself can hardly be seen.
    tapFeedback.Configure(&info.GetNode());
    tapFeedback.DelayNavigationUntilRelease();
    card.tapReplace_ = &tap;

    // The whole card is the detail button, while the tap area lies over its lower part as a child
    // with its own button. The lower part thus starts a selection and the rest opens the detail
    // page.
    auto& open = node.AddComponent<Ui::Button>();
    open.SetTargetGraphic(&image);
    open.AddClickListener([self] {
        UnitCollectionCardView* c = self.Get();
        if (c && c->openDetail_ && !c->unitId_.empty()) c->openDetail_(c->unitId_);
    });
    UI::CrystalUi::OpaqueStates(open);
    UI::UiButtonFeedback::Attach(node);

    auto& source = node.AddComponent<UnitCollectionDragSource>();
    // Configured with no hero and not owned, so there is nothing to drag until Bind supplies both.
    source.Configure(nullptr, drag, scroll, false);
    card.dragSource_ = &source;

    UI::UnitCollectionVisualAssets::DisableTextEffects(node);
    UI::PageLayoutBinding::Bind(node, "card");
    node.SetActive(true);
    return card;
}

UnitCollectionCardView& UnitCollectionCardView::Create(Node& parent, std::shared_ptr<UnitCollectionItemViewModel> item,
                                                       TeamFormationDragController* drag, Ui::ScrollRect* scroll,
                                                       std::function<void(std::string_view)> openDetail) {
    // No resolver is passed, so the portrait uses the hero's default visual.
    UnitCollectionCardView& card = CreateReusable(parent, drag, scroll, std::move(openDetail), nullptr);
    card.Bind(std::move(item));
    return card;
}

// Moves the card to another item and refreshes everything that may differ from the previous one,
// since pooled cards keep their old state. A null item throws before anything is changed; an item
// without a definition gives an empty id, Common colours and no portrait look.
void UnitCollectionCardView::Bind(std::shared_ptr<UnitCollectionItemViewModel> item) {
    if (!item) throw Platform::ArgumentNullError("model");
    item_ = std::move(item);
    const Core::Units::UnitDefinition* unit = item_->Definition.get();
    unitId_ = IdOf(item_.get());
    name_.assign("UnitCard_").append(unitId_);
    if (GetNode().Name() != name_) GetNode().SetName(name_);

    const bool owned = item_->IsOwned;
    const Color accent = unit ? UI::RarityVisualSystem::Resolve(*unit).Accent
                              : UI::RarityVisualSystem::Resolve(Core::Units::UnitRarity::Common).Accent;
    // These two base colours must be set before SetEquipped runs below, because the highlight is
    // worked out from them and falls back to them.
    normalSurface_ = owned ? OwnedSurface : LockedSurface;
    normalAccent_ = owned ? accent : UI::OrluneUi::Disabled();

    const int style = owned ? UI::CrystalUi::Style(accent) : 0;
    if (Ui::Image* image = image_.Get()) {
        UI::CrystalUi::Surface(*image, style);
        image->SetColor(normalSurface_);
    }
    if (Ui::Image* rarity = raritySurface_.Get()) {
        UI::CrystalUi::Surface(*rarity, style);
        rarity->SetColor(normalSurface_);
    }
    if (Ui::Image* info = infoSurface_.Get()) {
        UI::CrystalUi::Surface(*info, 0);
        info->SetColor(normalSurface_);
    }
    if (Ui::Outline* outline = outline_.Get()) {
        outline->SetEffectColor(normalAccent_);
        outline->SetEffectDistance(OutlineDistance);
    }
    if (Ui::Shadow* shadow = shadow_.Get()) {
        shadow->SetEffectColor(UI::UIThemeDefinition::Vexmoor().Shadow);
        shadow->SetEffectDistance({0, -CardElevation()});
    }

    const Core::Units::BallVisualDefinition* look = nullptr;
    if (unit) {
        // The resolver's look comes first and the hero's default second, so a resolver can return
        // null for heroes it has no special look for.
        if (resolve_) look = resolve_(*unit);
        if (!look) look = unit->DefaultVisual();
    }
    // Looks are compared by pointer, so rebinding a card with an unchanged look skips the portrait
    // work.
    if (portrait_ && ball_ && ball_->Definition() != look)
        portrait_->Bind(look, unitId_, look ? look->FallbackBodyColor() : Color::White());
    if (Ui::CanvasGroup* group = portraitGroup_.Get()) group->SetAlpha(1);
    if (Node* locked = lockedOverlay_.Get()) locked->SetActive(item_->IsLocked);

    Reapply(heroName_.Get());
    Reapply(level_.Get());
    Reapply(constellation_.Get());

    if (Ui::Button* tap = tapReplace_.Get()) {
        tap->GetNode().SetActive(owned);
        tap->SetInteractable(owned);
    }
    if (UnitCollectionDragSource* source = dragSource_.Get())
        source->Configure(unit, drag_.Get(), scroll_.Get(), owned);
    // Comes last because it sets the final face and outline, replacing the plain values given
    // above. It writes the item's own flag back unchanged and then asks the controller whether
    // this hero is selected.
    SetEquipped(item_->IsEquipped);
}

bool UnitCollectionCardView::SelectedByController() const {
    const TeamFormationDragController* drag = drag_.Get();
    if (!drag || !drag->IsTapSelecting() || unitId_.empty()) return false;
    return drag->TapSelectedUnitId() == unitId_;
}

void UnitCollectionCardView::SetEquipped(bool equipped) {
    if (!item_) return;
    // The item is shared with the grid's list, so the flag survives when this card is handed to
    // another hero.
    item_->IsEquipped = equipped;
    SetTapSelected(SelectedByController());
}

// Chooses one look by priority: selected, then equipped, then plain. Only an owned hero can be
// highlighted. For an owned card the white face moves 24 percent toward the tint, so red goes from
// 1 to 1 + (0.42 - 1) * 0.24, about 0.86.
void UnitCollectionCardView::SetTapSelected(bool selected) {
    const bool owned = item_ && item_->IsOwned;
    const bool equipped = item_ && item_->IsEquipped;
    Color face = normalSurface_;
    bool outlined = false;
    Color outlineColor = normalAccent_;
    Vector2 distance = OutlineDistance;
    if (owned && selected) {
        face = Toward(normalSurface_, SelectedTint, SelectedBlend);
        outlined = true;
        outlineColor = SelectedOutline;
        distance = SelectedOutlineDistance;
    } else if (owned && equipped) {
        outlined = true;
        outlineColor = UI::OrluneUi::Gold();
    }
    if (Ui::Image* image = image_.Get()) image->SetColor(face);
    if (Ui::Outline* outline = outline_.Get()) {
        outline->SetEffectColor(outlineColor);
        outline->SetEffectDistance(distance);
        outline->SetEnabled(outlined);
    }
    Transform().SetLocalScale({1, 1, 1});
}

void UnitCollectionCardView::RequestTapReplace() {
    TeamFormationDragController* drag = drag_.Get();
    // Ownership is checked again here even though Bind hides the tap area for locked heroes, so a
    // selection cannot begin with one.
    if (drag && item_ && item_->IsOwned) drag->BeginTapSelection(item_->Definition.get());
}

// ---- OwnedUnitGridView ----

OwnedUnitGridView& OwnedUnitGridView::Build(Node& root, const UnitCollectionPresenter* presenter,
                                            TeamFormationDragController* drag,
                                            std::function<void(std::string_view)> openDetail,
                                            UnitVisualResolver resolve, bool embedded, bool stepByStep) {
    ItemQuery query;
    // The lambda keeps the plain presenter pointer, so the presenter must outlive the grid.
    // Without a presenter the query stays empty and the grid simply has no items.
    if (presenter)
        query = [presenter](UnitCollectionFilter filter, UnitCollectionSort sort) {
            return presenter->Query(filter, sort);
        };
    return BuildWithQuery(root, std::move(query), drag, std::move(openDetail), std::move(resolve), embedded,
                          stepByStep);
}

OwnedUnitGridView& OwnedUnitGridView::BuildWithQuery(Node& root, ItemQuery query, TeamFormationDragController* drag,
                                                     std::function<void(std::string_view)> openDetail,
                                                     UnitVisualResolver resolve, bool embedded, bool stepByStep) {
    Node& section = embedded ? UiFactory::Rect("OwnedUnitsSection", root, {0.015f, 0.005f}, {0.985f, 0.675f})
                             : UiFactory::Rect("OwnedUnitsSection", root, {0.035f, 0.135f}, {0.965f, 0.575f});
    auto& grid = section.AddComponent<OwnedUnitGridView>();
    grid.query_ = std::move(query);
    grid.drag_ = drag;
    grid.openDetail_ = std::move(openDetail);
    grid.resolve_ = std::move(resolve);
    grid.section_ = &section;
    // While this is set, LayoutCards and RenderWindow return at once, so the RefreshCards call
    // below loads the items but creates no cards.
    grid.preparing_ = stepByStep;
    Ui::Ref<OwnedUnitGridView> self = &grid;
    if (drag)
        grid.tapSubscription_ = drag->TapSelectionChanged.Subscribe([self](const std::optional<std::string>& id) {
            if (OwnedUnitGridView* g = self.Get()) g->OnTapSelectionChanged(id);
        });

    UiFactory::DisplayText("OwnedTitle", section, "已獲得英雄", 31, UI::OrluneUi::Text(), TextAnchor::MiddleLeft,
                           {0.04f, 0.9f}, {0.44f, 0.99f});
    Ui::Button& filter = UiFactory::FlatButton(
        "CollectionFilter", section, FilterLabel(grid.filter_), FilterFill, FilterBorder,
        [self] {
            if (OwnedUnitGridView* g = self.Get()) g->CycleFilter();
        },
        {0.735f, 0.9f}, {0.96f, 0.99f}, {}, {}, 27, Rounded);
    if (auto* face = filter.GetNode().GetComponent<Ui::Image>()) UI::UnitCollectionVisualAssets::ApplyRounded(*face);
    if (Node* label = filter.GetNode().FindChild("Label")) grid.filterLabel_ = label->GetComponent<Ui::Text>();

    Ui::Image& viewport =
        UiFactory::Panel("OwnedUnitViewport", section, Color::Clear(), {0.025f, 0.018f}, {0.975f, 0.895f});
    UI::UnitCollectionVisualAssets::ApplyRounded(viewport);
    viewport.SetCullTransparentMesh(true);
    viewport.GetNode().AddComponent<Ui::RectMask>();
    grid.viewport_ = &viewport.GetNode();

    Node& content = UiFactory::Rect("OwnedUnitGrid", viewport.GetNode(), {0, 1}, {1, 1});
    content.Transform().SetPivot({0.5f, 1});
    auto& cells = content.AddComponent<Ui::GridLayoutGroup>();
    cells.SetConstraint(Ui::GridLayoutGroup::Constraint::FixedColumnCount, Columns);
    // The cards are placed by hand; the layout only carries the sizes the sizer keeps.
    cells.SetEnabled(false);
    content.AddComponent<UI::ResponsiveCollectionGrid>().Configure(cells, Columns, Spacing,
                                                                   static_cast<int32_t>(Padding), Aspect);
    grid.content_ = &content;

    auto& scroll = viewport.GetNode().AddComponent<Ui::ScrollRect>();
    scroll.SetViewport(&viewport.GetNode());
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Elastic);
    scroll.SetInertia(true);
    scroll.SetDecelerationRate(0.12f);
    scroll.SetScrollSensitivity(48);
    grid.scroll_ = &scroll;
    // Runs on every scroll change but is cheap, as RenderWindow returns early while the first row
    // stays the same.
    grid.scrollSubscription_ = scroll.OnValueChanged().Subscribe([self](Vector2) {
        if (OwnedUnitGridView* g = self.Get()) g->RenderWindow(false);
    });

    Ui::Ref<Ui::ScrollRect> scrollRef = &scroll;
    Ui::Ref<TeamFormationDragController> dragRef = drag;
    std::function<void(std::string_view)> open = grid.openDetail_;
    UnitVisualResolver looks = grid.resolve_;
    // The factory keeps its own copies of the callbacks and resolves the Refs when it creates a
    // card, so new cards get the drag controller and scroll as they stand then.
    grid.pool_.emplace(content, [scrollRef, dragRef, open, looks](Node& parent) {
        return &UnitCollectionCardView::CreateReusable(parent, dragRef.Get(), scrollRef.Get(), open, looks);
    });

    // Has to follow the scroll, content and pool setup: LayoutCards gives up without a scroll and
    // rents its cards from the pool.
    grid.RefreshCards();
    UI::UnitCollectionVisualAssets::DisableTextEffects(section);
    return grid;
}

// Counts the cards needed to cover the viewport plus two spare rows, capped by the number of
// items. With three columns, a 700 high viewport and 200 per row, ceil(3.5) is 4, so 6 rows or 18
// cards; 10 items would need only 10.
int32_t OwnedUnitGridView::Capacity(int32_t itemCount, float viewportHeight, float cellHeight) {
    const float row = cellHeight + RowGap;
    if (itemCount <= 0 || row <= 0) return 0;
    const int32_t rows = static_cast<int32_t>(std::ceil(std::max(0.0f, viewportHeight) / row));
    return std::min(itemCount, Columns * (rows + 2));
}

// Finds the row where the window starts, one row above the first visible one. With 200 per row and
// a position 450 past the top padding, floor(2.25) - 1 gives row 1. Clamping covers elastic
// overscroll at both ends. The last row is rounded up: with three columns, 20 items and 12 cards
// leave 8 spare, so row 3.
int32_t OwnedUnitGridView::FirstRow(float contentPosition, float cellHeight, int32_t itemCount, int32_t cardCount) {
    const float row = cellHeight + RowGap;
    if (row <= 0) return 0;
    const int32_t first = static_cast<int32_t>(std::floor((contentPosition - TopPadding) / row)) - 1;
    const int32_t spare = std::max(0, itemCount - cardCount);
    const int32_t last = (spare + Columns - 1) / Columns;
    return std::clamp(first, 0, last);
}

Vector2 OwnedUnitGridView::ViewportSize() const {
    const Node* viewport = viewport_.Get();
    return viewport ? viewport->Transform().GetRect().size() : Vector2{};
}

// Must run before any card is bound, since BindCard reads the cell size stored here. The content
// height covers all items, not just those with cards, so the scroll range is right from the start.
// The stored viewport size is what later calls compare against.
void OwnedUnitGridView::PrepareGeometry(Vector2 viewport) {
    viewportSize_ = viewport;
    const UI::ResponsiveGridGeometry geometry =
        UI::ResponsiveCollectionGrid::Calculate(viewport.x, Columns, Spacing, static_cast<int32_t>(Padding), Aspect);
    cellWidth_ = geometry.CellWidth;
    cellHeight_ = geometry.CellHeight;
    const float height = UI::ResponsiveCollectionGrid::CalculateContentHeight(
        static_cast<int32_t>(items_.size()), geometry, RowGap, TopPadding, BottomPadding);
    if (Node* content = content_.Get())
        content->Transform().SetSizeWithCurrentAnchors(Platform::Canvas::Axis::Vertical, height);
}

// Returns the cards to the pool and also drops the references, because a released card may be
// rented again for another slot.
void OwnedUnitGridView::ReleaseCards() {
    if (pool_) pool_->ReleaseAll();
    cards_.clear();
}

// Adds and binds at most one card per call, which lets the caller spread the cost over frames.
// True means call again; false means the stepwise phase is over or was not active.
bool OwnedUnitGridView::PrepareNextCard() {
    if (!preparing_) return false;
    const Vector2 viewport = ViewportSize();
    // If the viewport has no size, or changed after the first card was placed, the steps already
    // taken no longer fit. Stepwise work is dropped and one full layout is tried instead.
    if (viewport.x <= 0 || viewport.y <= 0 ||
        (!cards_.empty() && (viewport - viewportSize_).SqrMagnitude() >= SizeEpsilonSquared)) {
        preparing_ = false;
        LayoutCards(true);
        return false;
    }
    if (cards_.empty()) PrepareGeometry(viewport);
    const auto capacity =
        static_cast<size_t>(Capacity(static_cast<int32_t>(items_.size()), viewportSize_.y, cellHeight_));
    if (cards_.size() < capacity && pool_) {
        UnitCollectionCardView& card = pool_->Rent();
        cards_.emplace_back(&card);
        // The nth card takes item n, the same pairing RenderWindow uses for a window starting at
        // item 0, so finished cards need no second bind.
        BindCard(card, static_cast<int32_t>(cards_.size()) - 1);
    }
    if (cards_.size() < capacity) return true;
    // Scrolling was ignored during preparation. Once the flag is cleared, the unforced render
    // moves the window if the list is no longer at the top, and otherwise does nothing.
    preparing_ = false;
    firstRow_ = 0;
    RenderWindow(false);
    return false;
}

// Lets a caller show the page before all spare cards exist. With three columns, a 700 high
// viewport and 200 per row, 15 cards are enough, while Capacity asks for 18. An empty list is
// ready at once; unknown geometry is not.
bool OwnedUnitGridView::FirstViewportReady() const {
    if (items_.empty()) return true;
    const float row = cellHeight_ + RowGap;
    if (cellHeight_ <= 0 || viewportSize_.y <= 0) return false;
    // A viewport's rows and one more, never more than there are heroes.
    const int32_t rows = static_cast<int32_t>(std::ceil(viewportSize_.y / row));
    const int32_t needed = std::min(static_cast<int32_t>(items_.size()), Columns * (rows + 1));
    return static_cast<int32_t>(cards_.size()) >= needed;
}

void OwnedUnitGridView::RefreshCards() {
    // The selection is cancelled before the items change, as the chosen hero may be missing from
    // the new list.
    if (TeamFormationDragController* drag = drag_.Get()) drag->CancelTapSelection();
    // The first load leaves stepwise building on. Any later refresh ends it, so the new items are
    // laid out in one go.
    if (loaded_) preparing_ = false;
    items_ = query_ ? query_(filter_, sort_) : UnitCollectionItems{};
    // Null items are removed here because code such as RefreshEquipped dereferences the entries
    // without a check.
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    loaded_ = true;
    if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
    if (Node* content = content_.Get()) content->Transform().SetAnchoredPosition({0, 0});
    LayoutCards(true);
}

// Fits cell sizes and card count to the viewport, then renders. Without force it acts only when
// the viewport size has changed. The layingOut_ flag turns away nested calls, which resizing the
// content could otherwise set off through OnRectChanged.
void OwnedUnitGridView::LayoutCards(bool force) {
    if (preparing_ || layingOut_ || !scroll_) return;
    if (!IsActiveAndEnabled()) {
        // Items refreshed while hidden are laid out when the grid shows again.
        layoutPending_ = layoutPending_ || force;
        return;
    }
    force = force || layoutPending_;
    layoutPending_ = false;
    if (items_.empty()) {
        // An empty filter shows no stale cards.
        if (!cards_.empty() || force) {
            ReleaseCards();
            firstRow_ = -1;
            if (Node* content = content_.Get())
                content->Transform().SetSizeWithCurrentAnchors(Platform::Canvas::Axis::Vertical,
                                                               TopPadding + BottomPadding);
        }
        return;
    }
    const Vector2 viewport = ViewportSize();
    if (viewport.x <= 0 || viewport.y <= 0) return;
    if (!force && (viewport - viewportSize_).SqrMagnitude() < SizeEpsilonSquared) return;
    // Clears the flag on every way out, including an exception from a bind, so later layouts are
    // not blocked.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{layingOut_};
    layingOut_ = true;
    PrepareGeometry(viewport);
    const auto capacity = static_cast<size_t>(Capacity(static_cast<int32_t>(items_.size()), viewport.y, cellHeight_));
    // Cards are rented anew only when their number changes. Otherwise the present ones stay and
    // the forced render below rebinds them.
    if (cards_.size() != capacity && pool_) {
        ReleaseCards();
        cards_.reserve(capacity);
        for (size_t i = 0; i < capacity; ++i) cards_.emplace_back(&pool_->Rent());
    }
    firstRow_ = -1;
    RenderWindow(true);
}

// Gives each item in the window the card at its index modulo the card count. With 12 cards and a
// window moving from items 3-14 to 6-17, items 6-14 keep their cards and only 15, 16 and 17 are
// bound, to cards 3, 4 and 5.
void OwnedUnitGridView::RenderWindow(bool force) {
    if (preparing_ || cards_.empty() || !IsActiveAndEnabled()) return;
    const Node* content = content_.Get();
    const float position = content ? content->Transform().AnchoredPosition().y : 0;
    const auto count = static_cast<int32_t>(cards_.size());
    const auto itemCount = static_cast<int32_t>(items_.size());
    const int32_t first = FirstRow(position, cellHeight_, itemCount, count);
    if (!force && first == firstRow_) return;
    firstRow_ = first;
    // Keeps the window full at the end of the list. With three columns, 20 items and 12 cards, row
    // 3 would start at item 9, so the start is pulled back to 8 and items 8-19 are shown.
    const int32_t start = std::max(0, std::min(first * Columns, itemCount - count));
    for (int32_t i = start; i < start + count && i < itemCount; ++i) {
        UnitCollectionCardView* card = cards_[static_cast<size_t>(i % count)].Get();
        if (!card) continue;
        if (force || !card->GetNode().ActiveSelf() || card->UnitId() != IdOf(items_[static_cast<size_t>(i)].get()))
            BindCard(*card, i);
    }
}

// Places a card by its item index and fills it. With three columns, index 7 is column 1, row 2.
// The anchor is the content's top left and the pivot the card's centre, hence the half cell added
// to each offset and the negative y.
void OwnedUnitGridView::BindCard(UnitCollectionCardView& card, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return;
    Ui::RectTransform& rect = card.Transform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({cellWidth_, cellHeight_});
    const auto column = static_cast<float>(index % Columns);
    const auto row = static_cast<float>(index / Columns);
    rect.SetAnchoredPosition({Padding + (cellWidth_ + Spacing) * column + cellWidth_ * 0.5f,
                              -TopPadding - (cellHeight_ + RowGap) * row - cellHeight_ * 0.5f});
    card.Bind(items_[static_cast<size_t>(index)]);
    ++bindCount_;
    const TeamFormationDragController* drag = drag_.Get();
    if (drag && drag->IsTapSelecting() && drag->TapSelectedUnitId() == card.UnitId()) card.SetTapSelected(true);
    // Shown only after placing and binding, so a reused card does not appear with its former hero
    // or position.
    card.GetNode().SetActive(true);
}

// Updates the flag on every item, including those without a card, so heroes scrolled into view
// later are marked correctly. A null set means that nobody is equipped.
void OwnedUnitGridView::RefreshEquipped(const std::set<std::string, std::less<>>* unitIds) {
    auto equipped = [unitIds](const std::string& id) { return unitIds && unitIds->count(id) > 0; };
    for (const auto& item : items_) item->IsEquipped = equipped(IdOf(item.get()));
    for (const auto& ref : cards_)
        if (UnitCollectionCardView* card = ref.Get(); card && card->GetNode().ActiveInHierarchy())
            card->SetEquipped(equipped(card->UnitId()));
}

// Switches every card, so the old highlight goes as the new one appears. A blank id counts as no
// selection; without that test it would match a card whose item has no definition and thus an
// empty id.
void OwnedUnitGridView::OnTapSelectionChanged(const std::optional<std::string>& unitId) {
    const bool any = unitId && !Platform::Text::IsBlank(*unitId);
    for (const auto& ref : cards_)
        if (UnitCollectionCardView* card = ref.Get()) card->SetTapSelected(any && *unitId == card->UnitId());
}

void OwnedUnitGridView::CycleFilter() {
    // The modulus must equal the number of filters: value 6 wraps to 0. A new filter also needs
    // its own case in FilterLabel, or it will read as "全部".
    filter_ = static_cast<UnitCollectionFilter>((static_cast<int32_t>(filter_) + 1) % 7);
    if (Ui::Text* label = filterLabel_.Get()) Show(*label, FilterLabel(filter_));
    RefreshCards();
}

void OwnedUnitGridView::CycleSort() {
    // Wraps after five orders, so the modulus has to grow with the enum. The refresh runs the
    // query again and returns the list to the top.
    sort_ = static_cast<UnitCollectionSort>((static_cast<int32_t>(sort_) + 1) % 5);
    RefreshCards();
}

std::string_view OwnedUnitGridView::FilterLabel(UnitCollectionFilter filter) {
    switch (filter) {
    case UnitCollectionFilter::Attack: return "攻擊";
    case UnitCollectionFilter::Support: return "支援";
    case UnitCollectionFilter::Control: return "控制";
    case UnitCollectionFilter::Special: return "特殊";
    case UnitCollectionFilter::Legendary: return "傳奇";
    case UnitCollectionFilter::Upgradeable: return "可升級";
    default: return "全部";
    }
}

std::string_view OwnedUnitGridView::SortLabel(UnitCollectionSort sort) {
    switch (sort) {
    case UnitCollectionSort::Level: return "等級";
    case UnitCollectionSort::Power: return "戰力";
    case UnitCollectionSort::Name: return "名稱";
    case UnitCollectionSort::ObtainStatus: return "取得狀態";
    default: return "稀有度";
    }
}

// Covers the title and the label that FilterLabel falls back to; the strings must match those used
// in the header for the preparation to help.
void OwnedUnitGridView::PrepareHeaderGlyphs() {
    const Ui::FontHandle bold = UI::GameTypography::BoldFont();
    UI::VexmoorText::PrepareGlyphs(bold, "已獲得英雄");
    UI::VexmoorText::PrepareGlyphs(bold, "全部");
}

// Picks up a refresh that arrived while the grid was hidden: layoutPending_ turns this unforced
// call into a forced one.
void OwnedUnitGridView::OnEnable() { LayoutCards(false); }

void OwnedUnitGridView::OnRectChanged() { LayoutCards(false); }

// Ends both subscriptions with the grid, so neither the drag controller nor the scroll keeps
// calling its handlers.
void OwnedUnitGridView::OnDestroy() {
    tapSubscription_.Reset();
    scrollSubscription_.Reset();
}

} // namespace Pelloran::Screens::Collection
