// The board presentation and status lines: cells and their render keys, chrome, merge dimming, the enemy
// pool binding, the status texts and the control states.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/bridges/challenge_progression_service.h"
#include "core/bridges/periodic_trial_progression_service.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_map_instance.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/unit_definition.h"
#include "platform/base/number_format.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "screens/battle/effects/board_orb_effects.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "screens/battle/lanes/pvp_board_view.h"
#include "screens/battle/look/unit_visual_fitter.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/battle/trials/trial_landing_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/effects/taiji_formation_board_vfx.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Canvas::Node;

namespace {

constexpr Color Transparent{0, 0, 0, 0};
constexpr Color SelectedCellTint{0.46f, 1, 0.81f, 0.55f};
constexpr Color MaximumRankOutline{1, 0.74f, 0.24f, 0.96f};
constexpr Color RankSevenFill{1, 0.47f, 0.06f, 1};
constexpr Color RankFill{0.42f, 0.22f, 0.78f, 1};
constexpr Color RankInkOutline{0.1f, 0.04f, 0.2f, 0.95f};

// Returns null when the cell has no "Face" child or the child has no image, so a caller must test
// the result. Co-op cells are built as plain panels, which is why the chrome code keeps a path
// without a face.
Platform::Canvas::Image* FaceOf(Node& cell) {
    Node* face = cell.FindChild("Face");
    return face ? face->GetComponent<Platform::Canvas::Image>() : nullptr;
}

// Renames the node before destroying it. ReplaceBattleCellContent adds new children under the same
// names straight afterwards, and a retired "UnitVisual" still attached to the cell would otherwise
// be found by the next FindChild. A null child is accepted, so names the cell lacks need no test.
void SetChildForRemoval(Node* child) {
    if (!child) return;
    child->SetName(child->Name() + "_Retired");
    child->SetActive(false);
    child->Destroy();
}

} // namespace

// Selection changes only the card colour, never the border. A selected legendary therefore shows
// the selected card with a gold border. An empty cell, or a unit without a definition, gets the
// plain card unless selected, and the idle border.
BattleRoadController::CellColors BattleRoadController::ResolveCellColors(const Core::Battle::BoardUnit* unit,
                                                                         bool selected) {
    const bool legendary = unit && unit->Definition && unit->Definition->Rarity() == Core::Units::UnitRarity::Legendary;
    const Color card = selected ? SelectedCardColor : legendary ? LegendaryCardColor : CardColor;
    // Gold has two independent causes: a rank 2 legendary gets it by rarity, a rank 7 unit of any
    // rarity gets it by rank, and a rank 6 non-legendary stays idle.
    const bool gold = unit && unit->Definition && (legendary || unit->StarRank >= 7);
    return {card, gold ? GoldBorderColor : IdleBorderColor};
}

// Only the challenge mode lets the player choose a board. The other modes summon to board 0,
// whatever index an earlier trial selection left behind.
int32_t BattleRoadController::SummonBoardIndex() const {
    return activeMode_ == MatchMode::Challenge ? selectedTrialBoardIndex_ : 0;
}

// Counts the empty cells that RefreshBattleControls uses to decide whether a summon is possible.
// No battle or a board index out of range gives 0, which reads as full. On a map lane the index is
// only range-checked, and the count comes from the lane's own board.
int32_t BattleRoadController::FreeSummonCells(int32_t boardIndex) const {
    if (!battle_ || boardIndex < 0 || boardIndex >= battle_->BoardCount()) return 0;
    const auto& board = battle_->Board();
    auto occupied = [&](int32_t slot) {
        return slot >= 0 && slot < static_cast<int32_t>(board.size()) && board[static_cast<size_t>(slot)] != nullptr;
    };
    // A map lane's board may disable cells, which the session's own fullness check counts as free.
    if (match_)
        if (const auto* lane = match_->GetLane(activeMatchPlayerId_); lane && lane->MapLane && lane->MapLane->Board())
            return BattlePixelHud::FreeCellCount(*lane->MapLane->Board(), occupied);
    int32_t free = 0;
    // Slots are numbered through all boards in one run. With 15 slots per board, board 1 covers
    // slots 15 to 29.
    const int32_t first = boardIndex * battle_->SlotsPerBoard();
    for (int32_t slot = first; slot < first + battle_->SlotsPerBoard(); ++slot)
        if (!occupied(slot)) ++free;
    return free;
}

// Brings the whole board view in line with the battle. Status text and controls come first, so
// they are updated even when there is no grid to draw on. Cells follow, then the dimming,
// formations and enemies that rely on them, and last the upgrade effects.
void BattleRoadController::RefreshBattle(std::string_view message) {
    RefreshCombatStatus(message);
    EnsureBattleCells();
    // The loop below uses one index for the board, the cells and the rendered keys, so it runs
    // only when the cells match the board in number.
    if (!battle_ || !battleGrid_ || battleCells_.size() != battle_->Board().size()) return;
    const auto& board = battle_->Board();
    for (size_t i = 0; i < board.size(); ++i) {
        Node* cell = battleCells_[i];
        if (!cell) continue;
        const Core::Battle::BoardUnit* unit = board[i].get();
        const bool selected = static_cast<int32_t>(i) == selectedSlot_;
        const CellColors colors = ResolveCellColors(unit, selected);
        // Chrome is set on every refresh because selection is not part of the render key. Moving
        // the selection recolours two cells without rebuilding what is in them.
        UpdateBattleCellChrome(*cell, colors, unit && unit->StarRank > 6, selected);
        RenderKey key;
        // The key holds what the cell content depends on. An empty cell is -1, rank 0 and an empty
        // id. A unit that keeps its runtime id but goes from rank 3 to 4 still differs, so its
        // badge is rebuilt.
        key.RuntimeId = unit ? unit->RuntimeId : -1;
        key.StarRank = unit ? unit->StarRank : 0;
        key.UnitId = unit && unit->Definition ? unit->Definition->Id() : std::string();
        RenderKey& rendered = renderedKeys_[i];
        if (rendered.RuntimeId != key.RuntimeId || rendered.StarRank != key.StarRank || rendered.UnitId != key.UnitId) {
            // Drag comes before content: this enables or disables the drag component for the slot,
            // and the content step then binds the new visual and badge to it.
            ConfigureDrag(*cell, static_cast<int32_t>(i), unit != nullptr);
            ReplaceBattleCellContent(*cell, unit, colors.Border, static_cast<int32_t>(i));
            rendered = std::move(key);
        }
    }
    // A merge or summon during a drag can change which targets are valid, so the dimming is worked
    // out again for the new board. Without a drag there is nothing to dim.
    if (mergeDragSlot_ >= 0) RefreshMergeDimming();
    RefreshTrialBoardSelection();
    RefreshTaijiFormations();
    RefreshEnemyArena();
    // Must stay after the cell loop and RefreshEnemyArena, which rebuilds the partner's cells.
    // Replacing a cell's content switches off its "BoardUpgradeEffect" child, so an effect
    // presented earlier could be hidden in the same refresh.
    if (localUpgradeTargets_ && localUpgradeTargets_->HasPending()) {
        const bool played = localUpgradeTargets_->Present([this](int32_t slot) -> Node* {
            return slot >= 0 && slot < static_cast<int32_t>(battleCells_.size())
                       ? battleCells_[static_cast<size_t>(slot)]
                       : nullptr;
        });
        // One sound covers the whole batch, however many slots were pending, and none plays when
        // Present reports that nothing was shown.
        if (played) host_.PlaySound(Audio::GameSfx::Upgrade);
    }
    // The partner's merges and upgrades show on its board, without the own lane's sound.
    if (partnerUpgradeTargets_ && partnerUpgradeTargets_->HasPending())
        partnerUpgradeTargets_->Present([this](int32_t slot) -> Node* {
            return slot >= 0 && slot < static_cast<int32_t>(partnerCells_.size())
                       ? partnerCells_[static_cast<size_t>(slot)]
                       : nullptr;
        });
}

// Keeps one formation effect per board. The set is rebuilt as a whole when the number of boards
// changes or any reference has gone empty, for example after its node was destroyed. Otherwise the
// call costs only the check.
void BattleRoadController::EnsureTaijiFormationVfx() {
    if (!battleGrid_ || !battle_) return;
    const size_t boards = static_cast<size_t>(std::max(1, battle_->BoardCount()));
    if (taijiFormationVfx_.size() == boards &&
        std::all_of(taijiFormationVfx_.begin(), taijiFormationVfx_.end(), [](const auto& vfx) { return vfx.Get(); }))
        return;
    taijiFormationVfx_.clear();
    for (size_t board = 0; board < boards; ++board) {
        // A board without its own grid uses the main grid as parent, so each board index still
        // gets an effect.
        Node* parent = board < battleGrids_.size() && battleGrids_[board] ? battleGrids_[board] : battleGrid_.Get();
        taijiFormationVfx_.emplace_back(&Visuals::TaijiFormationBoardVfx::Create(parent, true));
    }
}

// Hands each board's effect its current formation and the cells it spans. An effect is also bound
// when there is no formation, with a null record, so that a broken formation is passed on and not
// left standing.
void BattleRoadController::RefreshTaijiFormations() {
    EnsureTaijiFormationVfx();
    if (!battle_ || !combat_) return;
    const bool cloudHands = combat_->TaijiCloudHandsRemaining() > 0;
    const int32_t perBoard = battle_->SlotsPerBoard();
    for (size_t board = 0; board < taijiFormationVfx_.size(); ++board) {
        Visuals::TaijiFormationBoardVfx* vfx = taijiFormationVfx_[board].Get();
        if (!vfx || static_cast<int32_t>(board) >= battle_->BoardCount()) continue;
        const size_t first = board * static_cast<size_t>(perBoard);
        // The span below takes a full board of cells, so a board whose range runs past the cell
        // list is skipped. With 15 slots per board and 20 cells, board 0 is bound and board 1 (15
        // to 29) is not.
        if (first + static_cast<size_t>(perBoard) > battleCells_.size()) continue;
        const auto formation = battle_->ResolveTaijiFormation(static_cast<int32_t>(board));
        const Visuals::TaijiFormationRecord record =
            formation ? PvpBoardView::FormationRecord(*formation) : Visuals::TaijiFormationRecord{};
        // The record is a local of this pass, so the pointer is good only for the length of the
        // call.
        vfx->Bind(formation ? &record : nullptr,
                  std::span<Node* const>(battleCells_.data() + first, static_cast<size_t>(perBoard)), cloudHands);
    }
    // The partner's lane is treated as a single board: its formation is resolved without a board
    // index and the effect gets all partner cells. The cloud hands flag comes from the partner's
    // own combat, not from the local one.
    if (Visuals::TaijiFormationBoardVfx* vfx = partnerFormation_.Get())
        if (const auto* partner = PartnerLane()) {
            const auto formation = partner->Battle->ResolveTaijiFormation();
            const Visuals::TaijiFormationRecord record =
                formation ? PvpBoardView::FormationRecord(*formation) : Visuals::TaijiFormationRecord{};
            vfx->Bind(formation ? &record : nullptr, std::span<Node* const>(partnerCells_),
                      partner->Combat->TaijiCloudHandsRemaining() > 0);
        }
}

// Falls back to the main grid when the slot's board has no grid of its own. EnsureBattleCells uses
// the same answer both to create cells and to check their parents, so the two cannot disagree.
Node* BattleRoadController::ResolveBattleGridForSlot(int32_t slot) const {
    const int32_t board = battle_ ? battle_->BoardIndexForSlot(slot) : 0;
    if (board >= 0 && board < static_cast<int32_t>(battleGrids_.size()) && battleGrids_[static_cast<size_t>(board)])
        return battleGrids_[static_cast<size_t>(board)];
    return battleGrid_.Get();
}

// Creates the clickable cells, all or none. If the count is wrong, a cell is missing or one sits
// under another grid than its slot calls for, every cell is removed and built again. Intact cells
// are left alone, so calling this on each refresh is cheap.
void BattleRoadController::EnsureBattleCells() {
    if (!battle_ || !battleGrid_) return;
    const size_t count = battle_->Board().size();
    bool intact = battleCells_.size() == count;
    for (size_t i = 0; intact && i < count; ++i)
        intact = battleCells_[i] && battleCells_[i]->Parent() == ResolveBattleGridForSlot(static_cast<int32_t>(i));
    if (intact) return;

    for (Node* board : battleGrids_)
        for (size_t c = board->ChildCount(); c-- > 0;) {
            // Children are visited from the last to the first, so removing one does not shift
            // those still to be visited. Only nodes with the two cell prefixes go; other children
            // of the grid, such as effects, stay.
            Node& child = board->Child(c);
            if (child.Name().starts_with("Cell_") || child.Name().starts_with("TrialBoard_")) {
                child.SetActive(false);
                child.DestroyImmediate();
            }
        }
    battleCells_.assign(count, nullptr);
    // New cells are empty, so the old keys must go with the old cells. If they were kept,
    // RefreshBattle would take unchanged units as already drawn and leave their cells blank.
    renderedKeys_.assign(count, RenderKey{});
    boardEffects_.clear();
    for (size_t i = 0; i < count; ++i) boardEffects_.push_back(std::make_unique<BoardOrbEffects>());

    const bool trial = activeMode_ == MatchMode::Challenge;
    for (size_t i = 0; i < count; ++i) {
        const int32_t slot = static_cast<int32_t>(i);
        Node* parent = ResolveBattleGridForSlot(slot);
        std::string name = "Cell_" + std::to_string(slot);
        if (trial) {
            const int32_t board = battle_->BoardIndexForSlot(slot);
            // Numbers trial cells within their board. With 15 slots per board, slot 18 is on board
            // 1 and becomes "TrialBoard_Upper_Cell_03". A new name form must keep one of the
            // prefixes the cleanup above looks for, or old cells would survive a rebuild.
            name = Platform::NumberFormat::Composite(
                "TrialBoard_{0}_Cell_{1:00}",
                {board == 0 ? "Lower" : "Upper", slot - board * battle_->SlotsPerBoard()});
        }
        Node* cell = nullptr;
        if (activeMode_ == MatchMode::Coop) {
            Platform::Canvas::Image& panel = UI::UiFactory::Panel(name, *parent, CoopCellColor, {0, 0}, {1, 1});
            auto& button = panel.GetNode().AddComponent<Platform::Canvas::Button>();
            button.SetTargetGraphic(&panel);
            // The slot is captured by value, since the loop variable is gone by the time of a
            // click.
            button.AddClickListener([this, slot] { SelectBattleSlot(slot); });
            cell = &panel.GetNode();
        } else {
            Platform::Canvas::Button& button = UI::UiFactory::RoyalButton(
                name, *parent, "", CardColor, IdleBorderColor, [this, slot] { SelectBattleSlot(slot); }, {0, 0}, {1, 1},
                {}, {}, 1, UI::UiSurfaceStyle::CommercialRounded);
            cell = &button.GetNode();
            if (trial) {
                // Trial cells keep their button but lose the visible card: the root image turns
                // fully transparent and still serves as the cell's graphic.
                if (auto* image = cell->GetComponent<Platform::Canvas::Image>()) {
                    UI::UnitCollectionVisualAssets::ApplyRounded(*image);
                    image->SetColor(Transparent);
                }
                if (auto* face = FaceOf(*cell)) UI::UnitCollectionVisualAssets::ApplyRounded(*face);
                UI::CrystalUi::OpaqueStates(button);
            }
        }
        if (Node* label = cell->FindChild("Label"))
            if (auto* text = label->GetComponent<Platform::Canvas::Text>()) text->SetText("");
        // Dragging starts disabled. ConfigureDrag enables it once a unit stands in the cell.
        cell->AddComponent<BattleBoardDragCell>().SetEnabled(false);
        battleCells_[i] = cell;
    }
}

// Colours an existing cell without touching its content. The royal arena look works with tints and
// outlines over mostly transparent cells; the other look paints the card and border colours
// directly.
void BattleRoadController::UpdateBattleCellChrome(Node& cell, const CellColors& colors, bool maximumRank,
                                                  bool selected) {
    Platform::Canvas::Image* image = cell.GetComponent<Platform::Canvas::Image>();
    Platform::Canvas::Image* face = FaceOf(cell);
    if (!useRoyalSoloArena_) {
        if (face) {
            Color card = colors.Card;
            // A face with a sprite is multiplied by its colour, so the card colour is first moved
            // halfway to white to keep the picture from going dark. A channel of 0.2 becomes 0.6,
            // 1 stays 1, and alpha is set to 1.
            if (face->GetSprite())
                card = {(card.r - 1) * 0.5f + 1, (card.g - 1) * 0.5f + 1, (card.b - 1) * 0.5f + 1, 1};
            face->SetColor(card);
            if (auto* outline = face->GetNode().GetComponent<Platform::Canvas::Outline>())
                outline->SetEffectColor(colors.Border);
        } else if (image) {
            image->SetColor(colors.Card);
        }
        if (image)
            UI::UiFactory::AddOutline(*image,
                                      maximumRank ? Color{1, 0.82f, 0.25f, 0.92f} : Color{0.22f, 0.1f, 0.035f, 1},
                                      maximumRank ? Platform::Vector2{6, -6} : Platform::Vector2{3, -3});
        return;
    }
    const bool coop = activeMode_ == MatchMode::Coop;
    // A co-op cell is a plain panel: its own enamel, never a white sheet.
    if (image) image->SetColor(selected ? SelectedCellTint : coop ? CoopCellColor : Transparent);
    if (face) {
        face->SetColor(coop ? Color{1, 1, 1, 1} : Transparent);
        // Maximum rank wins over selection here. A selected rank 7 unit keeps its gold outline,
        // and the selection shows only in the tint of the cell's image.
        UI::UiFactory::AddOutline(*face,
                                  maximumRank ? MaximumRankOutline
                                  : selected  ? UI::OrluneUi::Ice()
                                              : Transparent,
                                  maximumRank ? Platform::Vector2{4, -4} : Platform::Vector2{2, -2});
    }
}

// ConfigureDrag passes this on as a callback, so it reads the state at the time it is asked. A
// unit petrified after its cell was set up is refused without the cell being configured again.
bool BattleRoadController::DragAllowed(int32_t slot) const {
    if (battleEntryTransitionActive_ || !battle_) return false;
    const auto& board = battle_->Board();
    if (slot < 0 || slot >= static_cast<int32_t>(board.size())) return false;
    const auto* unit = board[static_cast<size_t>(slot)].get();
    return unit && !battle_->IsPetrified(unit);
}

// Ties the cell's drag component to the controller's selection and merge state. An empty cell is
// only disabled and keeps its earlier callbacks; they are replaced when a unit arrives.
void BattleRoadController::ConfigureDrag(Node& cell, int32_t slot, bool occupied) {
    auto* drag = cell.GetComponent<BattleBoardDragCell>();
    if (!drag) return;
    drag->SetEnabled(occupied);
    if (!occupied) return;
    drag->Configure(
        slot, screen_.Get(), [this, slot] { return DragAllowed(slot); },
        [this](int32_t source) {
            if (activeMode_ == MatchMode::Challenge && battle_)
                SelectTrialBoard(battle_->BoardIndexForSlot(source), false);
            selectedSlot_ = source;
            // RefreshMergeDimming reads this slot, so it has to be set before the call.
            mergeDragSlot_ = source;
            RefreshMergeDimming();
        },
        [this](int32_t source, int32_t target) { TryMergeSlots(source, target); },
        [this, slot] {
            // Selection is dropped only if it still points at this slot. If something selected
            // another slot in the meantime, that choice survives the end of the drag.
            if (selectedSlot_ == slot) selectedSlot_ = -1;
            // With -1 no cell counts as dimmed, so the refresh that follows restores the whole
            // board.
            mergeDragSlot_ = -1;
            RefreshMergeDimming();
        });
}

// Tears down what the cell shows and builds the unit's visual, badge and effects anew. It serves
// both the own board and the partner's. The partner passes slot -1, which finds no orb effects and
// so skips them.
void BattleRoadController::ReplaceBattleCellContent(Node& cell, const Core::Battle::BoardUnit* unit, Color border,
                                                    int32_t slot) {
    // Any drag in progress is cancelled before the nodes it presents are retired.
    if (auto* drag = cell.GetComponent<BattleBoardDragCell>()) drag->CancelPresentationDrag();
    if (Node* upgrade = cell.FindChild("BoardUpgradeEffect")) upgrade->SetActive(false);
    for (const char* name : {"UnitVisual", "RankBadge", "TaijiRank"}) SetChildForRemoval(cell.FindChild(name));
    BoardOrbEffects* effects = slot >= 0 && slot < static_cast<int32_t>(boardEffects_.size())
                                   ? boardEffects_[static_cast<size_t>(slot)].get()
                                   : nullptr;
    // Comes before the early return below, so a cell that has just been emptied loses its effects
    // as well.
    if (effects) effects->Clear();
    if (!unit || !unit->Definition) return;

    const UnitVisualLayers layers = UnitVisualFitter::Create(
        &cell, UnitVisualFitter::ResolveOccupancy(1.24f, unit->Definition->Rarity()), "UnitVisual");
    const Core::Units::BallVisualDefinition* visual = ResolveUnitVisual(unit->Definition.get());
    if (visual && useRoyalSoloArena_) UnitVisualFitter::CenterBoardPortrait(layers.Portrait, *visual);
    Visuals::BallVisualView::Create(*layers.Portrait, visual, Visuals::BallVisualPresentationMode::StaticThumbnail);
    // Runs on every rebuild that has a unit, so a rank change triggers it as well as a summon.
    BoardUnitSpawnVfx::Play(&cell, layers.Root, unit->Definition->DisplayColor(), unit->Definition->Id());

    const int32_t rank = unit->StarRank;
    // From rank 7 the badge changes as a whole: orange fill, white border and size 25 numerals,
    // against violet, the cell's own border colour and size 22 below that.
    Node& badge = UI::UiFactory::DiamondBadge(
        "RankBadge", cell, std::to_string(rank), rank >= 7 ? RankSevenFill : RankFill,
        rank >= 7 ? Color{1, 1, 1, 1} : border, {0.5f, 0.82f}, {0.5f, 0.82f}, rank >= 7 ? 25 : 22);
    badge.Transform().SetSizeDelta({40, 40});
    // The numeral is wider than the small diamond and stands partly on the ball, pale on some: a dark
    // outline keeps it readable on every ball.
    if (Node* label = badge.FindChild("Label"))
        if (auto* text = label->GetComponent<Platform::Canvas::Text>())
            UI::UiFactory::AddOutline(*text, RankInkOutline, {2, -2});
    std::vector<Node*> badges{&badge};
    if (auto* drag = cell.GetComponent<BattleBoardDragCell>()) drag->BindPresentation(layers.Anchor->Parent(), badges);
    if (effects)
        effects->Bind(layers.Portrait, *unit->Definition, unit->RuntimeId, rank,
                      visual && !visual->FrameSprite().empty(), nullptr);
}

// Marks the cells that cannot take the dragged unit. It serves to start, update and clear the
// dimming, depending only on mergeDragSlot_.
void BattleRoadController::RefreshMergeDimming() {
    if (!battle_) return;
    const auto& board = battle_->Board();
    for (size_t i = 0; i < battleCells_.size() && i < board.size(); ++i) {
        auto* drag = battleCells_[i] ? battleCells_[i]->GetComponent<BattleBoardDragCell>() : nullptr;
        if (!drag) continue;
        const int32_t slot = static_cast<int32_t>(i);
        // Empty cells and the dragged one stay bright. The order of the tests matters:
        // ValidateMerge is asked only with a real source slot and an occupied target.
        const bool dim = mergeDragSlot_ >= 0 && slot != mergeDragSlot_ && board[i] != nullptr &&
                         battle_->ValidateMerge(mergeDragSlot_, slot) != Core::Battle::MergeFailure::None;
        drag->SetMergeDimmed(dim);
    }
}

// Refreshes the partner's cells and enemies in co-op, then the local enemy pool in every mode. The
// partner part is skipped quietly while the partner's lane or battle is absent.
void BattleRoadController::RefreshEnemyArena() {
    if (!enemyLayer_ || !combat_) return;
    if (activeMode_ == MatchMode::Coop && !coopPartnerId_.empty() && match_) {
        if (auto* partner = match_->GetLane(coopPartnerId_); partner && partner->Battle) {
            const auto& board = partner->Battle->Board();
            for (size_t i = 0; i < partnerCells_.size() && i < board.size(); ++i) {
                const auto* unit = board[i].get();
                // Same comparison as for the own board, but an empty cell is keyed with 0 and no
                // id. The partner's keys are compared only with each other, so the two forms never
                // meet.
                RenderKey key{unit ? unit->RuntimeId : 0, unit ? unit->StarRank : 0,
                              unit && unit->Definition ? std::optional<std::string>(unit->Definition->Id())
                                                       : std::nullopt};
                RenderKey& shown = partnerKeys_[i];
                if (shown.RuntimeId == key.RuntimeId && shown.StarRank == key.StarRank && shown.UnitId == key.UnitId)
                    continue;
                shown = key;
                ReplaceBattleCellContent(*partnerCells_[i], unit, {1, 1, 1, 1}, -1);
            }
            if (partnerEnemyPool_ && partner->Combat) {
                // The clock is set before Bind, so the pool works with the time that belongs to
                // the enemy list it is given.
                partnerEnemyPool_->BattleSeconds = partner->Combat->ElapsedSeconds();
                partnerEnemyPool_->Bind(&partner->Combat->Enemies());
            }
        }
    }
    if (soloEnemyPool_) {
        soloEnemyPool_->BattleSeconds = combat_->ElapsedSeconds();
        soloEnemyPool_->Bind(&combat_->Enemies());
    }
}

// Builds the line from floor, wave, countdown and totals. The countdown is rounded up: 4.2 seconds
// left reads as 5, and 0 appears only when the time is up. Without display rules the floor and
// wave limit read 0.
std::string BattleRoadController::RunLine() const {
    const auto* rules = displayRules_ ? &*displayRules_ : nullptr;
    const bool periodic = rules && rules->RunKind() == Core::Battle::SoloRunKind::PeriodicTrial;
    std::string line = UI::GameLanguage::Format("第 {0} {1}　回合 {2}/{3}　", rules ? rules->ChallengeFloor() : 0,
                                                UI::GameLanguage::Translate(periodic ? "關" : "層"), combat_->Wave(),
                                                rules ? rules->WaveLimit() : 0);
    // Outside a trial the spawn window never closes.
    if (combat_->ChallengeSpawnWindowClosed())
        line += UI::GameLanguage::Translate("清除剩餘怪物");
    else
        line +=
            UI::GameLanguage::Format("下回合 {0}秒", static_cast<int32_t>(std::ceil(combat_->SecondsUntilNextWave())));
    line += UI::GameLanguage::Format("　核心 {0}　擊敗 {1}", combat_->Lives(), combat_->DefeatedEnemies());
    return line;
}

// Writes the status text for the current mode and ends each path with a control refresh. The
// override message is shown only outside co-op and challenge; those two modes ignore it.
void BattleRoadController::RefreshCombatStatus(std::string_view overrideMessage) {
    if (!battleStatus_ || !battle_) return;
    if (activeMode_ == MatchMode::Coop) {
        if (coopHud_) coopHud_->Refresh(match_.get());
        RefreshBattleControls();
        return;
    }
    if (activeMode_ != MatchMode::Challenge) {
        // Unscaled time keeps a message up for the same real time at any battle speed.
        const float now = host_.UnscaledTime();
        // A message of nothing but spaces, tabs or line breaks counts as none, so it does not wipe
        // feedback that is still showing.
        const bool hasOverride = overrideMessage.find_first_not_of(" \t\r\n") != std::string_view::npos;
        if (hasOverride) {
            // The text is stored because later refreshes usually bring no message. They repeat
            // this one until its time is reached, and after that the field is empty.
            transientBattleFeedback_ = std::string(overrideMessage);
            transientBattleFeedbackUntil_ = now + TransientFeedbackSeconds;
        }
        const std::string message = hasOverride                           ? std::string(overrideMessage)
                                    : now < transientBattleFeedbackUntil_ ? transientBattleFeedback_
                                                                          : std::string();
        battleStatus_.Get()->SetText(UI::GameLanguage::Format("戰幣 {0}　免費召喚 {1}　召喚費 {2}\n{3}　{4}",
                                                              battle_->Gold(), battle_->FreeSummonsRemaining(),
                                                              battle_->CurrentSummonCost(), RunLine(), message));
    } else if (combat_) {
        const std::pair<int32_t, int32_t> status = combat_->TrialWaveStatus();
        // The text depends only on the wave and the enemies left, so an unchanged pair skips the
        // rewrite. The controls are still refreshed, since gold and costs change on their own.
        if (status == shownTrialWaveStatus_) {
            RefreshBattleControls();
            return;
        }
        shownTrialWaveStatus_ = status;
        const auto [wave, left] = status;
        battleStatus_.Get()->SetText(TrialLandingView::WaveName(wave) + "　｜　" +
                                     UI::GameLanguage::Format("剩餘敵人 {0}", left));
    }
    RefreshBattleControls();
}

// Recomputes each button and card from the battle on every call and keeps no state of its own, so
// it may be called at any time once a battle exists.
void BattleRoadController::RefreshBattleControls() {
    if (!battle_) return;
    if (battleCurrencyLabel_) battleCurrencyLabel_.Get()->SetText(UI::GameLanguage::Number(battle_->Gold(), "N0"));
    const int32_t board = SummonBoardIndex();
    // All conditions must hold: the entry transition is over, the roster has units, and the free
    // cells, free summons, gold and cost together allow a summon on the target board.
    const bool available = !battleEntryTransitionActive_ && !battle_->Roster().empty() &&
                           BattlePixelHud::SummonAvailable(FreeSummonCells(board), battle_->FreeSummonsRemaining(),
                                                           battle_->Gold(), battle_->CurrentSummonCost());
    if (summonButton_) BattlePixelHud::SetSummonAvailable(*summonButton_.Get(), available);
    if (summonCostLabel_)
        summonCostLabel_.Get()->SetText(battle_->FreeSummonsRemaining() > 0
                                            ? UI::GameLanguage::Format("免費 ×{0}", battle_->FreeSummonsRemaining())
                                            : "$" + std::to_string(battle_->CurrentSummonCost()));
    // Looks through all boards, not just the selected one.
    auto onBoard = [&](std::string_view id) {
        for (const auto& unit : battle_->Board())
            if (unit && unit->Definition && unit->Definition->Id() == id) return true;
        return false;
    };
    // Cards and upgrade ids are parallel lists; the loop stops at the shorter one.
    for (size_t i = 0; i < battleUpgradeCards_.size() && i < battleUnitUpgradeIds_.size(); ++i) {
        const std::string& id = battleUnitUpgradeIds_[i];
        const int32_t level = battle_->GetUnitUpgradeLevel(id, 0);
        const int32_t cost = battle_->CurrentUpgradeCostFor(id);
        const bool maxed = !battle_->GetUpgradeRule(id).CanUpgrade(level);
        BattleUpgradeCardView& card = *battleUpgradeCards_[i];
        // Having exactly the cost is enough: 100 gold pays for a cost of 100.
        card.BindState(level, cost, battle_->Gold() >= cost, maxed, battleEntryTransitionActive_);
        const Core::Units::HeroCombatTraits& traits = Core::Units::HeroCombatTraits::For(id);
        if (traits.ChargesInsteadOfFiring && combat_)
            card.BindRanger(combat_->RangerClosed(), !battleEntryTransitionActive_ && onBoard(id));
        if (traits.StacksPursuit)
            card.BindPursuit(battle_->PursuitStacks(), battle_->PursuitPassiveActive(),
                             battle_->PursuitPassiveElapsed());
        // This card part is bound only once the ability is unlocked. The last argument is true
        // during the entry transition, without a match and after the match has been decided.
        if (traits.WieldsHunterBlade && battle_->HunterActiveUnlocked())
            card.BindHunterAbility(battle_->HunterActiveUsed(), battle_->Gold() >= HunterAbilityGold, onBoard(id),
                                   battleEntryTransitionActive_ || !match_ ||
                                       match_->Outcome() != Core::Records::MatchOutcome::Playing);
    }
}

void BattleRoadController::RefreshOpponentStatus() {
    if (!opponentStatus_ || !match_ || activeMode_ == MatchMode::Coop) return;
    // Before a lane is active, the profile's player id stands in, so the local player's own lane
    // is not taken for the opponent. The first lane with another id is used.
    const std::string local = activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_;
    const Core::Match::PlayerLaneRuntime* opponent = nullptr;
    for (const auto* lane : match_->Lanes())
        if (lane->PlayerId != local) {
            opponent = lane;
            break;
        }
    std::string text;
    if (activeMode_ == MatchMode::Versus && opponent && opponent->Combat) {
        text = UI::GameLanguage::Format("對手　生命 {0}　怪物 {1}　擊敗 {2}", opponent->Combat->Lives(),
                                        static_cast<int32_t>(opponent->Combat->Enemies().size()),
                                        opponent->Combat->DefeatedEnemies());
    } else if (selection_.PeriodicTrialSelected) {
        // Without a progression service the cleared count reads 0, and the line is still shown.
        auto* periodic = host_.PeriodicProgression();
        text = UI::GameLanguage::Format("週期試煉　目前第 {0} 關　已通關 {1} / 6", selection_.PeriodicTrialStage,
                                        periodic ? periodic->HighestClearedStage() : 0);
    } else {
        auto* challenge = host_.ChallengeProgression();
        text = UI::GameLanguage::Format("星核試煉之塔　目前第 {0} 層　已通關 {1} / {2}", selection_.ChallengeFloor,
                                        challenge ? challenge->ClearedFloorCount() : 0, MaximumChallengeFloor);
    }
    opponentStatus_.Get()->SetText(text);
}

// Runs over all borders, so the one that was active before goes back to idle in the same pass.
void BattleRoadController::RefreshTrialBoardSelection() {
    if (activeMode_ != MatchMode::Challenge) return;
    for (size_t i = 0; i < trialBoardBorders_.size(); ++i)
        trialBoardBorders_[i]->SetColor(static_cast<int32_t>(i) == selectedTrialBoardIndex_
                                            ? BattlePixelHud::ActiveBorder
                                            : BattlePixelHud::IdleBorder);
}

void BattleRoadController::RefreshBattleSpeedButton() {
    if (!battleSpeedButton_) return;
    if (Node* label = battleSpeedButton_.Get()->GetNode().FindChild("Label"))
        if (auto* text = label->GetComponent<Platform::Canvas::Text>())
            text->SetText(battleTimeScale_ > 1.5f ? "2×" : "1×");
}

} // namespace Pelloran::Screens::Battle
