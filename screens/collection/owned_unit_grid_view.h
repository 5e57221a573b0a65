/*
 * Declares a scrolling grid of unit cards, the card view it recycles and two small input
 * components that decide whether a tap counts. The grid gets its items from a query taking a
 * filter and a sort, keeps them in one list and binds cards to entries of that list by index. The
 * static factory functions take the drag controller, the detail callback and the visual resolver
 * that the cards work with. Cards, nodes and controls are held through Ref handles, while each
 * item is shared between the list and the card showing it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/vector2.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"
#include "screens/collection/team_slot_view.h"
#include "screens/collection/unit_collection_presenter.h"
#include "ui/kit/reusable_view_pool.h"

namespace Pelloran::Platform::Canvas {
// Named here without their headers, which is enough for the Ref handles and pointers below. A
// source file that calls into one of these types has to include its header itself.
class Button;
class CanvasGroup;
class Image;
class Outline;
class Shadow;
class ScrollRect;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Visuals {
class BallVisualView;
class HeroBallPortrait;
} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Collection {

class TeamFormationDragController;
class UnitCollectionDragSource;

// Keeps taps on cards from landing while their scroll view still moves.
class CollectionScrollClickGate final : public Platform::Canvas::Component,
                                        public Platform::Canvas::IBeginDragHandler,
                                        public Platform::Canvas::IEndDragHandler {
public:
    // Measured in seconds of stillness, so at 60 frames a second it spans a little over four
    // frames.
    static constexpr double SettleSeconds = 0.07;
    // The scroll view's gate, added when missing; null for no scroll view.
    static CollectionScrollClickGate* For(Platform::Canvas::ScrollRect* scroll);
    bool CanClick();
    void OnBeginDrag(Platform::Canvas::PointerEventData& e) override;
    void OnEndDrag(Platform::Canvas::PointerEventData& e) override;
    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void OnDisable() override;

private:
    // The constructor is private and Node is a friend, so the component comes into being through a
    // node and is never built on its own.
    friend class Platform::Canvas::Node;
    CollectionScrollClickGate() = default;
    void CheckMotion();

    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    Platform::Vector2 lastPosition_;
    // Lies so far in the past that a gate which has seen no motion yet cannot count as still
    // settling: any clock reading minus this value is far above SettleSeconds.
    double lastMotion_ = -1e300;
    // Needed beside lastMotion_, because a finger that holds still in the middle of a drag moves
    // nothing although the drag goes on.
    bool dragging_ = false;
};

// On a card: a click counts only when its scroll view allowed it at the press and still does.
class CollectionCardClickGuard final : public Platform::Canvas::Component,
                                       public Platform::Canvas::IPointerDownHandler {
public:
    void Configure(Platform::Canvas::ScrollRect* scroll);
    bool CanClick();
    void OnPointerDown(Platform::Canvas::PointerEventData& e) override;

private:
    friend class Platform::Canvas::Node;
    CollectionCardClickGuard() = default;
    // Can be empty, since the gate lookup gives null for a card that has no scroll view.
    Platform::Canvas::Ref<CollectionScrollClickGate> gate_;
    // Starts true, so before any press has been recorded this flag by itself refuses nothing.
    bool allowedAtPress_ = true;
};

// One pooled card of the owned-hero grid.
class UnitCollectionCardView final : public Platform::Canvas::Component {
public:
    // Takes no item: the card starts out empty and shows a unit once Bind hands it one. This is
    // the form that suits a pool, where one card serves many items in turn.
    static UnitCollectionCardView& CreateReusable(Platform::Canvas::Node& parent, TeamFormationDragController* drag,
                                                  Platform::Canvas::ScrollRect* scroll,
                                                  std::function<void(std::string_view)> openDetail,
                                                  UnitVisualResolver resolve);
    // Unlike CreateReusable, this takes its item straight away and has no visual resolver
    // parameter.
    static UnitCollectionCardView& Create(Platform::Canvas::Node& parent,
                                          std::shared_ptr<UnitCollectionItemViewModel> item,
                                          TeamFormationDragController* drag, Platform::Canvas::ScrollRect* scroll,
                                          std::function<void(std::string_view)> openDetail);
    // ArgumentNullError naming "model" without an item.
    void Bind(std::shared_ptr<UnitCollectionItemViewModel> item);
    void SetEquipped(bool equipped);
    void SetTapSelected(bool selected);
    void RequestTapReplace();
    // Refers to the card's own string, so after the card is rebound the same reference reads the
    // new id. Copy it to remember which unit the card showed.
    const std::string& UnitId() const { return unitId_; }
    // Borrowed, not owned: null before the first Bind, and not to be kept past the next one, when
    // the card may let go of the item.
    const UnitCollectionItemViewModel* Item() const { return item_.get(); }
    // Declared here and defined in the source file, because HeroBallPortrait is only forward
    // declared and deleting it through unique_ptr needs the full type.
    ~UnitCollectionCardView() override;

private:
    friend class Platform::Canvas::Node;
    // Kept out of the header for the same reason as the destructor: a constructor may have to
    // destroy portrait_ if building the card fails.
    UnitCollectionCardView();
    bool SelectedByController() const;

    Platform::Canvas::Ref<Platform::Canvas::Image> image_;
    Platform::Canvas::Ref<Platform::Canvas::Image> raritySurface_;
    Platform::Canvas::Ref<Platform::Canvas::Image> infoSurface_;
    Platform::Canvas::Ref<Platform::Canvas::Outline> outline_;
    Platform::Canvas::Ref<Platform::Canvas::Shadow> shadow_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> portraitGroup_;
    Platform::Canvas::Ref<Visuals::BallVisualView> ball_;
    std::unique_ptr<Visuals::HeroBallPortrait> portrait_;
    Platform::Canvas::Ref<Platform::Canvas::Node> lockedOverlay_;
    Platform::Canvas::Ref<Platform::Canvas::Text> heroName_;
    Platform::Canvas::Ref<Platform::Canvas::Text> level_;
    Platform::Canvas::Ref<Platform::Canvas::Text> constellation_;
    Platform::Canvas::Ref<Platform::Canvas::Button> tapReplace_;
    Platform::Canvas::Ref<TeamFormationDragController> drag_;
    Platform::Canvas::Ref<UnitCollectionDragSource> dragSource_;
    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    // The id arrives as a string_view, so a callee that keeps it beyond the call must copy it. The
    // card's own string can change when the card is rebound.
    std::function<void(std::string_view)> openDetail_;
    UnitVisualResolver resolve_;
    // Shared ownership keeps the item alive for this card even after the grid has replaced its
    // item list.
    std::shared_ptr<UnitCollectionItemViewModel> item_;
    Platform::Color normalSurface_;
    Platform::Color normalAccent_;
    std::string unitId_;
    std::string name_;
};

// The owned-hero grid: every hero as a card, owned first, four columns, virtualised: only about a
// viewport and two rows of pooled cards exist and are rebound as the player scrolls.
class OwnedUnitGridView final : public Platform::Canvas::Component {
public:
    // Also turns an item index into a place: with four columns, index 9 is row 2, column 1,
    // counting both from zero, and ten items take three rows.
    static constexpr int32_t Columns = 4;
    static constexpr float Spacing = 16;
    static constexpr float Padding = 16;
    static constexpr float Aspect = 1.49f;
    static constexpr float RowGap = 24;
    static constexpr float TopPadding = 14;
    static constexpr float BottomPadding = 32;

    static OwnedUnitGridView& Build(Platform::Canvas::Node& root, const UnitCollectionPresenter* presenter,
                                    TeamFormationDragController* drag, std::function<void(std::string_view)> openDetail,
                                    UnitVisualResolver resolve, bool embedded, bool stepByStep);
    // The same grid over any source of items (the presenter's Query by default).
    using ItemQuery = std::function<UnitCollectionItems(UnitCollectionFilter, UnitCollectionSort)>;
    // Needs no presenter, so the grid can run over any function that returns items for a filter
    // and a sort.
    static OwnedUnitGridView& BuildWithQuery(Platform::Canvas::Node& root, ItemQuery query,
                                             TeamFormationDragController* drag,
                                             std::function<void(std::string_view)> openDetail,
                                             UnitVisualResolver resolve, bool embedded, bool stepByStep);

    // One more card while preparing step by step; false once the viewport's cards all exist.
    bool PrepareNextCard();
    bool FirstViewportReady() const;
    void RefreshCards();
    // Null: nothing is equipped.
    void RefreshEquipped(const std::set<std::string, std::less<>>* unitIds);
    void CycleFilter();
    void CycleSort();
    // Returned as a view, so the text has to outlive the call, as a string literal does. The same
    // holds for SortLabel.
    static std::string_view FilterLabel(UnitCollectionFilter filter);
    static std::string_view SortLabel(UnitCollectionSort sort);
    static void PrepareHeaderGlyphs();

    // The window arithmetic, apart from the views: how many cards a viewport needs and which row the
    // window starts at.
    static int32_t Capacity(int32_t itemCount, float viewportHeight, float cellHeight);
    static int32_t FirstRow(float contentPosition, float cellHeight, int32_t itemCount, int32_t cardCount);

    UnitCollectionFilter Filter() const { return filter_; }
    UnitCollectionSort Sort() const { return sort_; }
    // A reference to the grid's own list, whose contents change when the grid loads items again.
    // Copy whatever must survive a refresh.
    const UnitCollectionItems& Items() const { return items_; }
    // A position here is not an item index: the cards cover a window that moves with the scroll.
    // Ask a card for its Item or UnitId instead of indexing Items with the same number.
    const std::vector<Platform::Canvas::Ref<UnitCollectionCardView>>& Cards() const { return cards_; }
    // May be null, as may Content, because both read a Ref that can be empty.
    Platform::Canvas::ScrollRect* Scroll() const { return scroll_.Get(); }
    Platform::Canvas::Node* Content() const { return content_.Get(); }
    bool Preparing() const { return preparing_; }
    // The first item row bound; -1 for none.
    int32_t FirstBoundRow() const { return firstRow_; }
    // Reads 0 until the geometry has been worked out, and so does CellHeight.
    float CellWidth() const { return cellWidth_; }
    float CellHeight() const { return cellHeight_; }
    // Cards bound to an item over the grid's life.
    int64_t BindCount() const { return bindCount_; }
    // Card views the pool made over the grid's life.
    size_t CardsMade() const { return pool_ ? pool_->CreatedCount() : 0; }

protected:
    void OnEnable() override;
    void OnRectChanged() override;
    void OnDestroy() override;

private:
    friend class Platform::Canvas::Node;
    OwnedUnitGridView() = default;
    void LayoutCards(bool force);
    void RenderWindow(bool force);
    void BindCard(UnitCollectionCardView& card, int32_t index);
    void PrepareGeometry(Platform::Vector2 viewport);
    void ReleaseCards();
    void OnTapSelectionChanged(const std::optional<std::string>& unitId);
    Platform::Vector2 ViewportSize() const;

    ItemQuery query_;
    Platform::Canvas::Ref<TeamFormationDragController> drag_;
    std::function<void(std::string_view)> openDetail_;
    UnitVisualResolver resolve_;
    Platform::Canvas::Ref<Platform::Canvas::Node> section_;
    Platform::Canvas::Ref<Platform::Canvas::Node> viewport_;
    Platform::Canvas::Ref<Platform::Canvas::Node> content_;
    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    Platform::Canvas::Ref<Platform::Canvas::Text> filterLabel_;
    UnitCollectionItems items_;
    std::vector<Platform::Canvas::Ref<UnitCollectionCardView>> cards_;
    // Empty until a pool is put in place, which is why CardsMade tests it and answers 0 without
    // one.
    std::optional<UI::ReusableViewPool<UnitCollectionCardView>> pool_;
    UnitCollectionFilter filter_ = UnitCollectionFilter::All;
    UnitCollectionSort sort_ = UnitCollectionSort::Rarity;
    Platform::Vector2 viewportSize_;
    float cellWidth_ = 0;
    // Zero means no geometry yet. Row arithmetic that divides by the cell height has to rule this
    // out first, since a division by zero has no usable row as its result.
    float cellHeight_ = 0;
    // Minus one matches no real row, so even a window starting at row 0 differs from this initial
    // state.
    int32_t firstRow_ = -1;
    bool preparing_ = false;
    bool layingOut_ = false;
    bool loaded_ = false;
    bool layoutPending_ = false;
    int64_t bindCount_ = 0;
    Platform::Subscription tapSubscription_;
    Platform::Subscription scrollSubscription_;
};

} // namespace Pelloran::Screens::Collection
