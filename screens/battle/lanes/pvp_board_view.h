/*
 * Declares the view that turns lane snapshots into cell views, plus the calls that aim shots, find
 * heroes and report merges. Each cell record holds its canvas nodes beside the hero id, rank and
 * countdown last given to them. Lookups come in two kinds, by board slot and by a hero's runtime
 * id, and both are plain int32_t, so the compiler cannot tell them apart. A merge gesture arrives
 * through BeginMergeDrag, SubmitMerge and ClearMergeHighlight, which share the drag source and the
 * cells' merge flags with the drawing side.
 */
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/battle/taiji_formation.h"
#include "core/maps/board_definition.h"
#include "core/maps/board_render_metrics.h"
#include "core/maps/resolved_board_skin.h"
#include "core/records/lane_records.h"
#include "core/records/lane_snapshot.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/battle/effects/hunter_mark_ring.h"
#include "screens/battle/effects/petrification_vfx.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/hud/duel_orb_motion.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Battle {

// One player's hero board inside a PvP lane, bound from the lane's accepted snapshots. A merge gesture
// on the local board is handed to the merge callback; nothing here changes the battle.
class PvpBoardView final : public IDuelOrbBoard {
public:
    static constexpr Platform::Color MaximumRankGold{1, 0.72f, 0.2f, 1};
    static constexpr Platform::Color LegendaryPurple{0.72f, 0.31f, 0.9f, 1};
    static constexpr float GridAspectRatio = 1.6666666f;
    // A shot reported later than this after it was fired moves the pip without a recoil.
    static constexpr float ShotRecoilWindowSeconds = 0.18f;

    using UnitResolver = std::function<const Core::Units::UnitDefinition*(const std::string&)>;
    using VisualResolver = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;
    using MergeCallback = std::function<void(int32_t sourceSlot, int32_t targetSlot)>;

    // What the board last decided about a cell while a hero is dragged.
    struct MergeState {
        // Both flags start false, so a fresh cell is neither marked nor dimmed. They are
        // independent: the type does not prevent both from being set at once.
        bool Target = false;
        bool Dimmed = false;
    };

    // The definition, effects and unit id are held by value, but the nodes are plain pointers that
    // this struct neither deletes nor counts. A copied record therefore points at the same nodes
    // as its source. The pointers start null, so test one before use unless the cell is known to
    // have been built.
    struct BoardCellView {
        Core::Maps::BoardCellDefinition Definition;
        Platform::Canvas::Node* Root = nullptr;
        Platform::Canvas::Node* UnitAnchor = nullptr;
        Platform::Canvas::Node* UnitRoot = nullptr;
        Platform::Canvas::Node* Portrait = nullptr;
        Visuals::BallVisualView* Visual = nullptr;
        BoardOrbEffects Effects;
        Platform::Canvas::Node* RankBadge = nullptr;
        Platform::Canvas::Text* RankLabel = nullptr;
        Platform::Canvas::Node* CornerRankBadge = nullptr;
        Platform::Canvas::Text* CornerRankLabel = nullptr;
        HunterMarkRing* DarkBladeRing = nullptr;
        // Held as a Ref, unlike the raw pointers around it; fetch it with Get() and test the
        // result before use.
        Platform::Canvas::Ref<PetrificationVfx> Stone;
        Platform::Canvas::Image* Surface = nullptr;
        Platform::Canvas::Outline* Outline = nullptr;
        BattleBoardDragCell* Drag = nullptr;
        MergeState Merge;
        // The time to the shown hero's next attack the pips were last given (+infinity: none).
        float ShotCountdown = std::numeric_limits<float>::infinity();
        BattleTraitHold* TraitHold = nullptr;
        // Starts at the lowest int32_t rather than 0 or -1, so an untouched cell cannot be
        // confused with one showing an id of either value.
        int32_t RuntimeId = std::numeric_limits<int32_t>::min();
        std::string UnitId;
        // Uses the same starting value as RuntimeId, which keeps a rank of 0 distinct from a rank
        // that was not set yet.
        int32_t StarRank = std::numeric_limits<int32_t>::min();
        // How many times the unit visual was rebound (a rebuilt ball).
        int32_t VisualBinds = 0;

        // Computed from the definition each time, so it cannot drift from it. Use this, not the
        // cell's position in Cells(), as the slot number.
        int32_t Slot() const { return Definition.SlotIndex(); }
    };

    // The board definition and skin are shared, so they live at least as long as this view holds
    // them. The parent and drag layer are plain pointers, and whatever the three callbacks capture
    // by reference must outlive the view.
    PvpBoardView(Platform::Canvas::Node* parent, std::shared_ptr<const Core::Maps::BoardDefinition> boardDefinition,
                 std::shared_ptr<const Core::Maps::ResolvedBoardSkin> resolvedSkin, bool interactive,
                 Platform::Canvas::Node* dragLayer, UnitResolver unitResolver, VisualResolver visualResolver,
                 Platform::Rect normalizedRegion, MergeCallback mergeCallback, bool matchTrialGrid);
    ~PvpBoardView() override;
    // A copy would point at the same canvas nodes as the original, leaving two views to drive one
    // tree.
    PvpBoardView(const PvpBoardView&) = delete;
    PvpBoardView& operator=(const PvpBoardView&) = delete;

    void Bind(const Core::Records::LaneSnapshot* value);
    void PrepareShots(const Core::Records::LaneSnapshot* state);
    void BindDarkBlades(const std::vector<Core::Records::DarkBladeSnapshot>* marks);
    void TickEffects(float now) override;
    Core::Battle::TaijiFormationStatePtr Formation(const Core::Records::LaneSnapshot* lane);
    void PulseBorrowForce();

    Platform::Canvas::Node* GetVisibleCell(int32_t slot) const;
    // The destination is optional so that a shot with no known target can pass nullopt instead of
    // an invented point; (0, 0) would be read as a real place.
    bool FireToward(int32_t runtimeId, float spawnAt, bool critical, std::optional<Platform::Vector2> destination,
                    Platform::Vector2& position, float elapsed);
    // Success is told by the return value alone, because no coordinate can stand for failure: (0,
    // 0) is a valid position.
    bool TryGetUnitWorldPosition(int32_t runtimeId, Platform::Vector2& position) const;
    bool TryGetSlotWorldPosition(int32_t slot, Platform::Vector2& position) const;
    bool TryGetSlotImpactGeometry(int32_t slot, const Platform::Canvas::Node* viewport, Platform::Vector2& centre,
                                  float& size) const;
    const Core::Units::UnitDefinition* ResolveBoardUnitDefinition(int32_t runtimeId) const;
    int32_t ResolveBoardUnitStarRank(int32_t runtimeId) const;

    // The merge gesture, as the cells' drag components report it.
    void BeginMergeDrag(int32_t sourceSlot);
    // The source comes first, as in MergeCallback. Both slots have the same type, so swapped
    // arguments still compile and would reverse the merge.
    void SubmitMerge(int32_t sourceSlot, int32_t targetSlot);
    void ClearMergeHighlight();
    bool CanDrag(int32_t slot) const;

    Platform::Canvas::Node* LayoutRegion() const { return layoutRegion_; }
    Platform::Canvas::Node* Root() const { return root_; }
    Platform::Canvas::Node* FrameRect() const { return frameRect_; }
    // Dereferences without a test, as Skin() does, so both shared pointers must be set before
    // either accessor is called.
    const Core::Maps::BoardDefinition& BoardDefinition() const { return *boardDefinition_; }
    const Core::Maps::ResolvedBoardSkin& Skin() const { return *resolvedSkin_; }
    const Core::Maps::BoardRenderLayout& RenderLayout() const { return renderLayout_; }
    // A borrowed pointer, null while no snapshot is held. Do not keep it across a bind: once
    // snapshot_ is replaced, the old record may be freed.
    const Core::Records::LaneSnapshot* Snapshot() const { return snapshot_.get(); }
    bool UsesGridLayout() const { return gridLayout_; }
    bool ArtworkBacked() const { return artworkBacked_; }
    int32_t DragSource() const { return dragSource_; }
    // The const stops at the records: the node pointers inside still give write access to the live
    // canvas.
    const std::vector<BoardCellView>& Cells() const { return cells_; }
    const BoardCellView* CellForSlot(int32_t slot) const;

    // The sprite a background key loads: the royal plate shows the ocean crystal plate.
    static std::string_view ArtworkKeyFor(std::string_view backgroundKey);
    // What the formation effect shows of a board's Taiji formation.
    static Visuals::TaijiFormationRecord FormationRecord(const Core::Battle::TaijiFormationState& state);

private:
    void BuildFrame();
    void BuildFreeBackground();
    void BuildPlateArt(Platform::Canvas::Node& frame);
    void BuildCells(Platform::Canvas::Node& container);
    void BindUnitVisual(BoardCellView& cell, const Core::Records::BoardUnitSnapshot* unit);
    void UpdateMergeHighlights();
    bool IsPetrified(const Core::Records::BoardUnitSnapshot& unit) const;
    const Core::Records::BoardUnitSnapshot* Occupant(int32_t slot) const;
    const Core::Units::UnitDefinition* Resolve(const std::string& unitId) const;
    const BoardCellView* CellShowing(int32_t runtimeId) const;

    std::shared_ptr<const Core::Maps::BoardDefinition> boardDefinition_;
    std::shared_ptr<const Core::Maps::ResolvedBoardSkin> resolvedSkin_;
    Core::Maps::BoardRenderLayout renderLayout_;
    // This flag and dragLayer_ have no default value, so the constructor has to set both before
    // anything reads them.
    bool interactive_;
    Platform::Canvas::Node* dragLayer_;
    // Calling an empty std::function throws std::bad_function_call; this applies to both resolvers
    // and to submitMerge_.
    UnitResolver resolveUnit_;
    VisualResolver resolveUnitVisual_;
    MergeCallback submitMerge_;
    // Pointers to elements die when the vector reallocates, so it must not grow while a caller
    // still holds one.
    std::vector<BoardCellView> cells_;
    // Stores size_t values rather than pointers, so reallocation of cells_ does no harm, but
    // reordering the cells would call for a rebuild of this table.
    std::unordered_map<int32_t, size_t> cellsBySlot_;
    // Ordered by key, unlike cellsBySlot_: keys added as 7, 2, 5 are walked as 2, 5, 7. The unit
    // records are held by value, so the entries themselves survive a change of snapshot_.
    std::map<int32_t, Core::Records::BoardUnitSnapshot> occupied_;
    std::vector<Platform::Canvas::Node*> unitAnchors_;
    Core::Battle::TaijiFormationRules::BoardCache taijiCache_;
    Visuals::TaijiFormationBoardVfx* taijiFormationVfx_ = nullptr;
    Platform::Canvas::SpriteRef authoredArtwork_;
    std::shared_ptr<const Core::Records::LaneSnapshot> snapshot_;
    // Starts at -1 because 0 could be a slot number, and would look like a drag already under way.
    int32_t dragSource_ = -1;
    bool hadDarkBlades_ = false;
    // A board's handful of timers, kept across frames: a vector clears without giving back its storage.
    std::vector<std::pair<int32_t, float>> deadlines_;
    bool gridLayout_ = false;
    bool artworkBacked_ = false;
    Platform::Canvas::Node* layoutRegion_ = nullptr;
    Platform::Canvas::Node* root_ = nullptr;
    Platform::Canvas::Node* frameRect_ = nullptr;
    Platform::Canvas::Ref<DuelOrbMotion> motion_;
};

} // namespace Pelloran::Screens::Battle
