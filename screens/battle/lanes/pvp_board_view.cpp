/*
 * Builds a lane's board as a tree of canvas nodes and keeps it in step with lane snapshots. The
 * constructor makes the frame, the background and a cell for each cell definition. Bind then
 * copies a snapshot, rebuilds the visuals of cells whose unit changed, and refreshes drag state,
 * shot countdowns, marks and the formation effect. Drag callbacks set a source slot that the merge
 * highlighting reads, and a drop passes both slots to the merge callback without changing the
 * units shown. Shots and position queries work from the cells as last bound.
 */
#include "screens/battle/lanes/pvp_board_view.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/battle/battle_session.h"
#include "core/maps/board_mirror_utility.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "screens/battle/lanes/battlefield_parts.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/look/unit_visual_fitter.h"
#include "ui/kit/star_rank_badge.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/battle_unit_presentation_policy.h"
#include "visuals/effects/taiji_formation_record.h"

namespace Pelloran::Screens::Battle {

using Core::Maps::BoardCellDefinition;
using Core::Maps::BoardViewRole;
using Core::Records::BoardUnitSnapshot;
using Core::Records::LaneSnapshot;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;

namespace {

// Two-digit index, as indexed object names carry it.
std::string Two(size_t value) {
    // Pads to at least two digits: 3 gives "03", 12 stays "12" and 100 stays "100".
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Both keys name plates that the grid layout accepts. ArtworkKeyFor swaps the first for the
// second, so a skin that asks for the royal plate is drawn with the crystal one.
constexpr std::string_view RoyalPlateKey = "Battlefields/Board_OrluneRoyal5x3";
constexpr std::string_view CrystalPlateKey = "Battlefields/Board_OceanCrystal5x3";

// Alpha is blended along with the colour channels and t is not clamped. Going from 0.2 to 0.6 at t
// 0.48 gives 0.392.
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

Vector2 CentreOf(Platform::Rect r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

const char* RoleName(BoardViewRole role) { return role == BoardViewRole::Opponent ? "Opponent" : "Local"; }

// Answers null for an empty key, for a host without a graphics device and for a texture that does
// not load. Otherwise the sprite is named after the last segment of the key,
// "Board_OceanCrystal5x3" for the crystal plate, and BuildPlateArt relies on that name.
Platform::Canvas::SpriteRef LoadSprite(std::string_view key) {
    if (key.empty()) return nullptr;
    Platform::Render::IGraphicsDevice* device = UI::UiKit::Host().Device;
    if (!device) return nullptr;
    auto texture = device->LoadTexture(Platform::AssetDatabase::Default(), key);
    if (!texture) return nullptr;
    const size_t slash = key.rfind('/');
    return Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f},
        100.0f, {}, std::string(slash == std::string_view::npos ? key : key.substr(slash + 1)));
}

Node& StretchedRect(std::string name, Node& parent) {
    return UI::UiFactory::Rect(std::move(name), parent, {0, 0}, {1, 1});
}

Image& RoundedPanel(std::string name, Node& parent, Color fill, Color border) {
    return UI::UiFactory::FramedPanel(std::move(name), parent, fill, border, {0, 0}, {1, 1}, {}, {},
                                      UI::UiSurfaceStyle::CommercialRounded);
}

// Null when the badge has no child named "Label" or that child has no text component, so users of
// the result must check it.
Platform::Canvas::Text* LabelOf(Node& badge) {
    Node* label = badge.FindChild("Label");
    return label ? label->GetComponent<Platform::Canvas::Text>() : nullptr;
}

// The board's shots leave from the pips of the kit's star-rank badge: every badge the kit styles gets
// the attack pips bound to its pip group and star mark.
class BoardPipBinder final : public UI::IStarRankPipBinder {
public:
    // The same badge can be styled again when its rank changes, so the pips component is reused
    // and rebound rather than added a second time.
    void Bind(Node& badge, Node& pipGroup, Node& starMark, int32_t rank) override {
        badge.GetOrAddComponent<BoardAttackPips>().Bind(&pipGroup, &starMark, rank);
    }
};

// The binder lives until the program exits, so the pointer the constructor installs does not
// depend on any one board, and each further board installs the same object.
UI::IStarRankPipBinder& PipBinder() {
    static BoardPipBinder binder;
    return binder;
}

} // namespace

// Copies the core state field by field into the record the formation effect takes, turning each
// connection into a plain pair of slots.
Visuals::TaijiFormationRecord PvpBoardView::FormationRecord(const Core::Battle::TaijiFormationState& state) {
    Visuals::TaijiFormationRecord record;
    record.Rows = state.Rows();
    record.Columns = state.Columns();
    record.TaijiSlots = state.TaijiSlots();
    for (const auto& c : state.Connections()) record.Connections.push_back({c.FirstSlot(), c.SecondSlot()});
    record.CloudHandsSlots = state.CloudHandsSlots();
    record.OccupiedCount = state.OccupiedCount();
    record.CornerCount = state.CornerCount();
    return record;
}

std::string_view PvpBoardView::ArtworkKeyFor(std::string_view backgroundKey) {
    return backgroundKey == RoyalPlateKey ? CrystalPlateKey : backgroundKey;
}

// The order of steps matters. The artwork is loaded before BuildFrame because its presence decides
// how the frame, background and cells are drawn, and the cells exist before their anchors are
// gathered for the formation effect. A null drag layer falls back to the parent.
PvpBoardView::PvpBoardView(Node* parent, std::shared_ptr<const Core::Maps::BoardDefinition> boardDefinition,
                           std::shared_ptr<const Core::Maps::ResolvedBoardSkin> resolvedSkin, bool interactive,
                           Node* dragLayer, UnitResolver unitResolver, VisualResolver visualResolver,
                           Platform::Rect normalizedRegion, MergeCallback mergeCallback, bool matchTrialGrid)
    : boardDefinition_(std::move(boardDefinition)), resolvedSkin_(std::move(resolvedSkin)), interactive_(interactive),
      dragLayer_(dragLayer ? dragLayer : parent), resolveUnit_(std::move(unitResolver)),
      resolveUnitVisual_(std::move(visualResolver)), submitMerge_(std::move(mergeCallback)) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!boardDefinition_) throw Platform::ArgumentNullError("boardDefinition");
    if (!resolvedSkin_) throw Platform::ArgumentNullError("resolvedSkin");
    // Installed before BuildCells makes the star-rank badges, since it is through this binder that
    // a badge gets its attack pips.
    UI::StarRankPips::Install(&PipBinder());
    // Like the null checks above, this throws before any node is created, so a refused region
    // leaves the parent without half a board.
    if (normalizedRegion.width <= 0 || normalizedRegion.height <= 0)
        throw Platform::ArgumentOutOfRangeError("normalizedRegion", "Board region requires positive width and height.");
    deadlines_.reserve(16);
    renderLayout_ = resolvedSkin_->CreateLayout(boardDefinition_.get());

    const auto& background = resolvedSkin_->Background();
    // The sprite stays null both when the skin has no authored plate and when its texture fails to
    // load. Either way the board is then drawn with the free background.
    if (background.UsesAuthoredPlate()) authoredArtwork_ = LoadSprite(ArtworkKeyFor(background.AssetKey()));

    const char* role = RoleName(resolvedSkin_->Orientation().ViewRole);
    // The outer rect takes up the normalized region, and the root inside it is fitted by aspect
    // ratio, so the board keeps its proportions in a region of another shape.
    layoutRegion_ = &UI::UiFactory::Rect(
        std::string("PvpBoardRegion_") + role, *parent, {normalizedRegion.x, normalizedRegion.y},
        {normalizedRegion.x + normalizedRegion.width, normalizedRegion.y + normalizedRegion.height});
    root_ = &StretchedRect(std::string("PvpBoardView_") + role, *layoutRegion_);
    root_->Transform().SetLocalScale({1, 1, 1});
    auto& fitter = root_->AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);

    const std::string_view key = background.AssetKey();
    // The grid needs the caller's request, a board of 3 rows by 5 columns, loaded artwork and one
    // of the two known plates. The key compared is the skin's own, before ArtworkKeyFor swaps it,
    // which is why both names are listed.
    gridLayout_ = matchTrialGrid && boardDefinition_->Rows() == 3 && boardDefinition_->Columns() == 5 &&
                  authoredArtwork_ && (key == RoyalPlateKey || key == CrystalPlateKey);
    artworkBacked_ = authoredArtwork_ != nullptr;

    BuildFrame();
    DuelOrbMotion& motion = root_->AddComponent<DuelOrbMotion>();
    motion.Board = this;
    motion_ = &motion;
    if (gridLayout_) {
        fitter.SetAspectRatio(GridAspectRatio);
        RoyalBattlefieldView::BuildTrialGrid(*frameRect_);
        Node& grid = StretchedRect("BoardGrid", *frameRect_);
        grid.AddComponent<Platform::Canvas::GridLayoutGroup>();
        BattlefieldParts::GridMetrics(grid, resolvedSkin_->Metrics(), boardDefinition_->Rows(),
                                      boardDefinition_->Columns(), 0.0f, 1.0f, true);
        BuildCells(grid);
        // The grid places children in sibling order: put each cell at its visual position.
        std::vector<std::pair<int32_t, Node*>> order;
        // Each cell gets the index row * columns + column as seen in this view's orientation. With
        // 5 columns, visual row 1 and column 2 give 7, which makes that cell the eighth in the
        // grid.
        for (const BoardCellView& cell : cells_) {
            int32_t row = 0, column = 0;
            Core::Maps::BoardMirrorUtility::MapCellToVisualCoordinate(boardDefinition_.get(), &cell.Definition,
                                                                      resolvedSkin_->Orientation(), row, column);
            order.emplace_back(row * boardDefinition_->Columns() + column, cell.Root);
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Moving the nodes to the end one after another in ascending order leaves them sorted,
        // because each one lands behind those already moved.
        for (auto& [index, node] : order) node->SetAsLastSibling();
    } else {
        const Vector2 size = renderLayout_.FrameSize;
        // A frame without height gets a square ratio instead of a division by zero. A frame of
        // 1500 by 900 gives about 1.667.
        fitter.SetAspectRatio(size.y > 0 ? size.x / size.y : 1.0f);
        if (authoredArtwork_) {
            BuildPlateArt(*frameRect_);
            BuildCells(*frameRect_);
        } else {
            BuildFreeBackground();
        }
    }

    // The anchors follow the order of the board definition's cells, not the sibling order that the
    // grid branch sets for display.
    unitAnchors_.clear();
    for (const BoardCellView& cell : cells_) unitAnchors_.push_back(cell.UnitAnchor);
    taijiFormationVfx_ = &Visuals::TaijiFormationBoardVfx::Create(frameRect_, resolvedSkin_->Orientation().ViewRole ==
                                                                                  BoardViewRole::Local);
}

// The board's objects may outlive the view: the motion must not tick a board that is gone.
PvpBoardView::~PvpBoardView() {
    // Covers both orders of destruction: the link is cut only if the motion component can still be
    // reached.
    if (DuelOrbMotion* motion = motion_.Get()) motion->Board = nullptr;
}

// Both paths must set frameRect_, since the plate, the cells and the formation effect are all
// built under it. With artwork the frame is a fully transparent panel that serves only as their
// parent.
void PvpBoardView::BuildFrame() {
    const auto& frame = resolvedSkin_->Frame();
    if (authoredArtwork_) {
        Image& image = UI::UiFactory::Panel("BoardFrameOuter", *root_, Color{0, 0, 0, 0}, {0, 0}, {1, 1});
        image.SetRaycastTarget(false);
        frameRect_ = &image.GetNode();
        return;
    }
    Image& image = RoundedPanel("BoardFrameOuter", *root_, frame.FillColor(), frame.EdgeColor());
    image.SetRaycastTarget(false);
    if (auto sprite = LoadSprite(frame.AssetKey())) {
        image.SetSprite(sprite);
        image.SetType(Platform::Canvas::ImageType::Sliced);
    }
    // The rounded panel may already bring an outline. That one takes the larger of the layout's
    // and the skin's thickness, and a second outline is then added for the glow, so the two can
    // differ in colour and reach.
    if (auto* outline = image.GetNode().GetComponent<Platform::Canvas::Outline>()) {
        const float t = std::max(renderLayout_.FrameThickness, frame.EdgeThickness());
        outline->SetEffectDistance({t, -t});
        outline->SetEffectColor(frame.EdgeColor());
    }
    auto& glow = image.GetNode().AddComponent<Platform::Canvas::Outline>();
    // The glow reaches 1.8 times the frame thickness but never less than 2: a thickness of 5 gives
    // 9, and a thickness of 1 gives 2 rather than 1.8.
    const float g = std::max(renderLayout_.FrameThickness * 1.8f, 2.0f);
    glow.SetEffectColor(frame.GlowColor());
    glow.SetEffectDistance({g, -g});
    glow.SetUseGraphicAlpha(false);
    frameRect_ = &image.GetNode();
}

// The plate rect is used directly as anchors, so 0 to 1 spans the frame and values outside that
// range let the art run past its edges.
void PvpBoardView::BuildPlateArt(Node& frame) {
    const Platform::Rect plate = resolvedSkin_->Background().AuthoredPlateRect();
    Node& art =
        UI::UiFactory::Rect("BoardArtwork", frame, {plate.x, plate.y}, {plate.x + plate.width, plate.y + plate.height});
    Image& image = art.AddComponent<Image>();
    image.SetSprite(authoredArtwork_);
    image.SetColor({1, 1, 1, 1});
    // Preserving the aspect could leave the image smaller than the plate rect, so it is stretched
    // to fill it.
    image.SetPreserveAspect(false);
    image.SetRaycastTarget(false);
    // Kept first among the frame's children so that the cells, which are added afterwards, draw
    // over it.
    art.SetAsFirstSibling();
    const std::string& name = authoredArtwork_->name;
    // Only these two plates take the board material. When no material is available the image keeps
    // the one it has.
    if (name.starts_with("Board_OrluneRoyal5x3") || name.starts_with("Board_OceanCrystal5x3")) {
        if (auto material = BattlefieldPresentationTheme::BoardMaterial()) image.SetMaterial(material->Handle());
    }
}

void PvpBoardView::BuildFreeBackground() {
    const auto& background = resolvedSkin_->Background();
    const auto& frame = resolvedSkin_->Frame();
    const float t = renderLayout_.FrameThickness;
    const Vector2 size = renderLayout_.FrameSize;
    // A frame size of zero would make the anchor fractions below divide by zero, so 1 stands in
    // for it.
    const float w = size.x > 0 ? size.x : 1.0f;
    const float h = size.y > 0 ? size.y : 1.0f;
    // The panel is inset by the frame thickness, turned into a fraction of the frame: a thickness
    // of 10 in a width of 500 gives anchors 0.02 and 0.98. Its alpha is scaled by the overlay
    // opacity, so 0.8 at opacity 0.5 becomes 0.4.
    Image& panel = UI::UiFactory::Panel(
        "BoardBackground", *frameRect_,
        WithAlpha(background.PrimaryColor(), background.PrimaryColor().a * background.OverlayOpacity()), {t / w, t / h},
        {1 - t / w, 1 - t / h});
    panel.SetRaycastTarget(false);
    if (auto sprite = LoadSprite(background.AssetKey())) {
        panel.SetSprite(sprite);
        panel.SetType(Platform::Canvas::ImageType::Sliced);
    }
    Node& container = panel.GetNode();
    Image& band = UI::UiFactory::Panel(
        "BoardBackgroundEnergyBand", container,
        WithAlpha(background.SecondaryColor(), background.SecondaryColor().a * background.OverlayOpacity() * 0.32f),
        {0.015f, 0.455f}, {0.985f, 0.545f});
    band.SetRaycastTarget(false);
    const float heights[3] = {0.18f, 0.50f, 0.82f};
    for (int i = 0; i < 3; ++i) {
        // Both anchors share one height, and the offsets of -1 and 1 alone give the line its
        // thickness. It therefore stays two units thick however tall the board is.
        Image& trace = UI::UiFactory::Panel("BoardBackgroundTrace_" + std::to_string(i), container,
                                            WithAlpha(frame.GlowColor(), frame.GlowColor().a * 0.34f),
                                            {0.025f, heights[i]}, {0.975f, heights[i]}, {0, -1}, {0, 1});
        trace.SetRaycastTarget(false);
    }
    const char* role = RoleName(resolvedSkin_->Orientation().ViewRole);
    for (const auto& decoration : resolvedSkin_->Decorations()) {
        // Without a source there is no id, sprite key or tint to draw with.
        if (!decoration.Source) continue;
        const Vector2 half = decoration.Size * 0.5f;
        // Anchor and size are both fractions of the container: an anchor of (0.5, 0.5) with a size
        // of (0.2, 0.1) spans 0.4 to 0.6 across and 0.45 to 0.55 upwards.
        Node& node =
            UI::UiFactory::Rect(std::string("BoardDecoration_") + role + "_" + decoration.Source->DecorationId(),
                                container, decoration.NormalizedAnchor - half, decoration.NormalizedAnchor + half);
        const Vector2 scale = Core::Maps::BoardDecorationPresentation::VisualScale();
        node.Transform().SetLocalScale({scale.x, scale.y, 1});
        node.Transform().SetRotation(decoration.RotationDegrees);
        Image& image = node.AddComponent<Image>();
        image.SetSprite(LoadSprite(decoration.Source->AssetKey()));
        image.SetPreserveAspect(true);
        image.SetColor(decoration.Source->Tint());
        image.SetRaycastTarget(false);
    }
    // The side is 2.25 times the thickness but at least 8: 4 gives 9, while 3 would give 6.75 and
    // so becomes 8. With both anchors on the corner point, offsets of half a side centre the
    // square there, and the turn of 45 degrees makes it a diamond.
    const float s = std::max(t * 2.25f, 8.0f);
    const std::pair<const char*, Vector2> corners[4] = {
        {"BoardCorner_BL", {0, 0}}, {"BoardCorner_BR", {1, 0}}, {"BoardCorner_TL", {0, 1}}, {"BoardCorner_TR", {1, 1}}};
    for (const auto& [name, at] : corners) {
        Image& corner =
            UI::UiFactory::Panel(name, *frameRect_, frame.EdgeColor(), at, at, {-s / 2, -s / 2}, {s / 2, s / 2});
        corner.GetNode().Transform().SetRotation(45);
        corner.SetRaycastTarget(false);
    }
    // Added last so that the cells draw over the band, the traces and the decorations in the same
    // container.
    BuildCells(container);
}

// Every cell definition gets a cell, including disabled ones, which show the disabled colour or
// nothing over artwork and take no pointer hits. Unit, badges and dragging start switched off and
// stay so until Bind finds a unit for the slot.
void PvpBoardView::BuildCells(Node& container) {
    const auto& cellStyle = resolvedSkin_->Cell();
    const auto& frame = resolvedSkin_->Frame();
    const Vector2 size = renderLayout_.FrameSize;
    const float w = size.x > 0 ? size.x : 1.0f;
    const float h = size.y > 0 ? size.y : 1.0f;
    const bool opponent = resolvedSkin_->Orientation().ViewRole == BoardViewRole::Opponent;
    const std::vector<BoardCellDefinition> definitions = boardDefinition_->Cells();
    cells_.reserve(definitions.size());
    for (const BoardCellDefinition& definition : definitions) {
        BoardCellView cell;
        cell.Definition = definition;
        const Platform::Rect r = resolvedSkin_->GetCellRect(boardDefinition_.get(), &definition);
        const Color colour = definition.Enabled() ? cellStyle.EmptyColor() : cellStyle.DisabledColor();
        const Color border = Lerp(frame.EdgeColor(), colour, 0.48f);
        const std::string name = "BoardCell_" + Two(static_cast<size_t>(definition.SlotIndex()));
        Image* surface = nullptr;
        if (artworkBacked_) {
            // Cell rects are in frame units and become fractions of the frame: x 100 and width 150
            // in a frame 1000 wide span 0.1 to 0.25. Over artwork the panel is clear, yet it still
            // carries the raycast target and later the merge tint.
            surface = &UI::UiFactory::Panel(name, container, Color{0, 0, 0, 0}, {r.x / w, r.y / h},
                                            {(r.x + r.width) / w, (r.y + r.height) / h});
        } else {
            surface = &UI::UiFactory::FramedPanel(name, container, colour, border, {r.x / w, r.y / h},
                                                  {(r.x + r.width) / w, (r.y + r.height) / h}, {}, {},
                                                  UI::UiSurfaceStyle::CommercialRounded);
            if (auto sprite = LoadSprite(cellStyle.AssetKey())) {
                surface->SetSprite(sprite);
                surface->SetType(Platform::Canvas::ImageType::Sliced);
            }
        }
        surface->SetRaycastTarget(definition.Enabled());
        cell.Surface = surface;
        cell.Root = &surface->GetNode();
        cell.Outline = cell.Root->GetComponent<Platform::Canvas::Outline>();
        // A plain panel may come without an outline, so the pointer can be null here and in
        // UpdateMergeHighlights.
        if (cell.Outline) {
            const float e = std::max(cellStyle.EdgeThickness(), 0.5f);
            cell.Outline->SetEffectDistance({e, -e});
            cell.Outline->SetEffectColor(border);
        }

        // The unit is not known yet, so the layers are made with the legendary occupancy.
        // BindUnitVisual applies the one for the real rarity.
        const UnitVisualLayers layers = UnitVisualFitter::Create(
            cell.Root, UnitVisualFitter::ResolveOccupancy(1.24f, Core::Units::UnitRarity::Legendary));
        cell.UnitAnchor = layers.Anchor;
        cell.UnitRoot = layers.Root;
        cell.Portrait = layers.Portrait;
        cell.Visual = &Visuals::BallVisualView::Create(*cell.Portrait, nullptr,
                                                       Visuals::BallVisualPresentationMode::StaticThumbnail);
        cell.UnitRoot->SetActive(false);

        Node& badge =
            UI::UiFactory::CenteredStarRankBadge("StarRank", *cell.Root, 1, LegendaryPurple, {1, 1, 1, 1}, 22);
        cell.RankBadge = &badge;
        cell.RankLabel = LabelOf(badge);
        badge.SetActive(false);
        Node& corner = UI::UiFactory::NumericCornerRankBadge("TaijiRank", *cell.Root, 1, {0.8f, 0.92f, 1, 1}, 26);
        cell.CornerRankBadge = &corner;
        cell.CornerRankLabel = LabelOf(corner);
        corner.SetActive(false);

        cell.Drag = &cell.Root->AddComponent<BattleBoardDragCell>();
        cell.Drag->BindPresentation(cell.UnitAnchor, {cell.RankBadge, cell.CornerRankBadge});
        if (interactive_) {
            // The callbacks capture the slot number and not the cell, because this local cell is
            // moved into cells_ at the end of the loop and its address would no longer hold.
            const int32_t slot = definition.SlotIndex();
            cell.Drag->EnableDuelFeedback();
            cell.Drag->Configure(
                slot, dragLayer_, [this, slot] { return CanDrag(slot); },
                [this](int32_t source) { BeginMergeDrag(source); },
                [this](int32_t source, int32_t target) { SubmitMerge(source, target); },
                [this] { ClearMergeHighlight(); });
        }
        // Bind switches dragging on once it finds a unit that may be moved.
        cell.Drag->SetEnabled(false);
        // Only an opponent's board gets this component, so TraitHold can be null and
        // BindUnitVisual checks it.
        if (opponent) cell.TraitHold = &cell.Root->AddComponent<BattleTraitHold>();
        cells_.push_back(std::move(cell));
        // Stores an index rather than a pointer, which stays right if the vector moves its
        // elements. Should two definitions share a slot, the later one is found.
        cellsBySlot_[definition.SlotIndex()] = cells_.size() - 1;
    }
}

const PvpBoardView::BoardCellView* PvpBoardView::CellForSlot(int32_t slot) const {
    auto it = cellsBySlot_.find(slot);
    return it == cellsBySlot_.end() ? nullptr : &cells_[it->second];
}

// The resolver is optional. A missing resolver and an empty id both give null, which
// BindUnitVisual treats like an empty cell.
const Core::Units::UnitDefinition* PvpBoardView::Resolve(const std::string& unitId) const {
    if (!resolveUnit_ || unitId.empty()) return nullptr;
    return resolveUnit_(unitId);
}

bool PvpBoardView::IsPetrified(const BoardUnitSnapshot& unit) const {
    // An id of 0 or below marks no unit as petrified, even if a unit carries that same id.
    return snapshot_ && snapshot_->PetrifiedUnitRuntimeId > 0 && snapshot_->PetrifiedUnitRuntimeId == unit.RuntimeId;
}

// The pointer leads into occupied_, so it must not be kept across a Bind, which clears that map.
const BoardUnitSnapshot* PvpBoardView::Occupant(int32_t slot) const {
    auto it = occupied_.find(slot);
    return it == occupied_.end() ? nullptr : &it->second;
}

bool PvpBoardView::CanDrag(int32_t slot) const {
    const BoardUnitSnapshot* unit = Occupant(slot);
    return unit && !IsPetrified(*unit);
}

// Keeps its own copy of the lane, so the caller may change or free its value afterwards; null
// empties the board. Occupancy is filled first because Occupant serves the steps after it, and the
// cells' runtime ids are updated before PrepareShots and BindDarkBlades, which match units by
// them.
void PvpBoardView::Bind(const LaneSnapshot* value) {
    snapshot_ = value ? std::make_shared<const LaneSnapshot>(*value) : nullptr;
    occupied_.clear();
    // Units in slots the board does not have are dropped. If two units name the same slot, the
    // later one in the list is shown.
    if (snapshot_)
        for (const BoardUnitSnapshot& unit : snapshot_->Board)
            if (cellsBySlot_.contains(unit.Slot)) occupied_[unit.Slot] = unit;

    bool changed = false;
    // Visuals are rebuilt only when the unit id, runtime id or star rank differs, since
    // BindUnitVisual cancels a drag and plays the spawn effect again. A unit going from 2 to 3
    // stars counts as a change. An empty cell is held as an empty id, -1 and 0.
    for (BoardCellView& cell : cells_) {
        const BoardUnitSnapshot* unit = Occupant(cell.Slot());
        const std::string unitId = unit ? unit->UnitId : std::string();
        const int32_t runtimeId = unit ? unit->RuntimeId : -1;
        const int32_t starRank = unit ? unit->StarRank : 0;
        if (unitId != cell.UnitId || runtimeId != cell.RuntimeId || starRank != cell.StarRank) {
            cell.UnitId = unitId;
            cell.RuntimeId = runtimeId;
            cell.StarRank = starRank;
            BindUnitVisual(cell, unit);
            changed = true;
        }
    }
    // Petrification can begin or end while the three compared fields stay the same, so this pass
    // runs over all cells on every Bind.
    for (BoardCellView& cell : cells_) {
        const BoardUnitSnapshot* unit = Occupant(cell.Slot());
        const bool petrified = unit && IsPetrified(*unit);
        cell.Effects.Petrified(petrified);
        PetrificationVfx::Bind(cell.Stone, cell.UnitRoot, petrified ? cell.RuntimeId : 0);
        cell.Drag->SetEnabled(interactive_ && unit && !petrified && cell.Definition.Enabled());
    }
    PrepareShots(snapshot_.get());
    BindDarkBlades(snapshot_ ? &snapshot_->DarkBlades : nullptr);
    // During a drag the highlights are refreshed even if no unit changed, because a newly
    // petrified unit is no longer a legal target.
    if (changed || dragSource_ >= 0) UpdateMergeHighlights();

    const auto formation = Formation(snapshot_.get());
    const Visuals::TaijiFormationRecord record =
        formation ? FormationRecord(*formation) : Visuals::TaijiFormationRecord{};
    taijiFormationVfx_->Bind(formation ? &record : nullptr, std::span<Node* const>(unitAnchors_),
                             snapshot_ && snapshot_->TaijiCloudHandsRemaining > 0);
}

// First clears what the previous unit left on the cell, then shows the new one. A unit whose
// definition cannot be resolved ends up hidden just like an empty slot.
void PvpBoardView::BindUnitVisual(BoardCellView& cell, const BoardUnitSnapshot* unit) {
    ++cell.VisualBinds;
    // A drag still showing the old unit must end before the cell takes on another one.
    cell.Drag->CancelPresentationDrag();
    CatalystStarEffect::Stop(cell.Root);
    if (Node* upgrade = cell.Root->FindChild("BoardUpgradeEffect")) upgrade->SetActive(false);
    const Core::Units::UnitDefinition* definition = unit ? Resolve(unit->UnitId) : nullptr;
    if (cell.TraitHold) cell.TraitHold->Bind(definition);
    if (!definition) {
        cell.UnitRoot->SetActive(false);
        cell.RankBadge->SetActive(false);
        cell.CornerRankBadge->SetActive(false);
        cell.Effects.Clear();
        // The spawn component is looked up and not created here, since a cell that has never shown
        // a unit may not have one.
        if (auto* spawn = cell.Root->GetComponent<BoardUnitSpawnVfx>()) spawn->StopAndReset();
        return;
    }
    cell.UnitRoot->SetActive(true);
    cell.RankBadge->SetActive(Visuals::BattleUnitPresentationPolicy::ShowsRankBadge(definition->Id()));
    cell.CornerRankBadge->SetActive(Core::Battle::TaijiFormationRules::IsTaiji(definition->Id()));
    UnitVisualFitter::ApplyOccupancy(cell.UnitAnchor, UnitVisualFitter::ResolveOccupancy(1.24f, definition->Rarity()));

    // The resolver's choice comes first and the definition's default second. Both may be null; the
    // portrait is then not recentred and the view is given no visual.
    const Core::Units::BallVisualDefinition* visual = resolveUnitVisual_ ? resolveUnitVisual_(*definition) : nullptr;
    if (!visual) visual = definition->DefaultVisual();
    if (visual) UnitVisualFitter::CenterBoardPortrait(cell.Portrait, *visual);
    cell.Visual->SetDefinition(visual);

    cell.Effects.Bind(cell.Portrait, *definition, unit->RuntimeId, unit->StarRank,
                      visual && !visual->FrameSprite().empty(), cell.Drag->AttackPips());
    BoardUnitSpawnVfx::Play(cell.Root, cell.UnitRoot, definition->DisplayColor(), definition->Id());

    // The badges show ranks 1 to 7 only, so 0 is shown as 1 and 9 as 7. The effects above still
    // receive the unclamped rank.
    const int32_t rank = std::clamp(unit->StarRank, 1, 7);
    if (cell.CornerRankLabel) cell.CornerRankLabel->SetText(std::to_string(rank));
    const auto& frame = resolvedSkin_->Frame();
    // The top rank is gold whatever the rarity. Below it, legendary units take purple and the
    // others the skin's glow colour.
    if (rank == 7) {
        UI::UiFactory::StyleCenteredStarRankBadge(*cell.RankBadge, rank, MaximumRankGold, {1, 1, 1, 1}, 25);
    } else {
        const bool legendary = definition->Rarity() == Core::Units::UnitRarity::Legendary;
        UI::UiFactory::StyleCenteredStarRankBadge(
            *cell.RankBadge, rank, legendary ? LegendaryPurple : frame.GlowColor(), frame.EdgeColor(), 22);
    }
    // Raised to the end so that it draws over its siblings in the cell.
    cell.CornerRankBadge->SetAsLastSibling();
}

// Works everything out afresh from dragSource_ and the bound units, so callers only set the source
// and call it. With dragSource_ at -1 there is no source unit, no cell is a target or dimmed, and
// the surfaces return to their resting colours.
void PvpBoardView::UpdateMergeHighlights() {
    const auto& cellStyle = resolvedSkin_->Cell();
    const auto& frame = resolvedSkin_->Frame();
    const BoardUnitSnapshot* source = dragSource_ >= 0 ? Occupant(dragSource_) : nullptr;
    const Core::Units::UnitDefinition* sourceDefinition = source ? Resolve(source->UnitId) : nullptr;
    for (BoardCellView& cell : cells_) {
        const BoardUnitSnapshot* target = Occupant(cell.Slot());
        bool available = false;
        // Empty cells, petrified units and the source's own slot are ruled out before the pair is
        // put to the battle rules.
        if (source && target && !IsPetrified(*source) && !IsPetrified(*target) && source->Slot != target->Slot) {
            available = Core::Battle::BattleSession::ValidateMergePair(sourceDefinition, source->StarRank,
                                                                       Resolve(target->UnitId), target->StarRank,
                                                                       7) == Core::Battle::MergeFailure::None;
        }
        const bool isSource = dragSource_ >= 0 && cell.Slot() == dragSource_;
        const Color base = !cell.Definition.Enabled() ? cellStyle.DisabledColor()
                           : target                   ? cellStyle.OccupiedColor()
                                                      : cellStyle.EmptyColor();
        Color colour;
        // Over artwork a resting cell must stay clear or it would cover the plate, so only targets
        // and the source are tinted. Without artwork the surface itself carries the base colour.
        if (artworkBacked_) {
            colour = available  ? WithAlpha(cellStyle.MergeTargetColor(), 0.42f)
                     : isSource ? WithAlpha(frame.GlowColor(), 0.28f)
                                : Color{0, 0, 0, 0};
        } else {
            colour = available ? cellStyle.MergeTargetColor() : isSource ? Lerp(base, frame.GlowColor(), 0.42f) : base;
        }
        cell.Surface->SetColor(colour);
        cell.Merge.Target = available;
        // Only occupied cells that are neither source nor target are dimmed, and only during a
        // drag. Empty cells keep their look.
        cell.Merge.Dimmed = dragSource_ >= 0 && !isSource && !available && target != nullptr;
        cell.Drag->SetMergeTarget(available);
        cell.Drag->SetMergeDimmed(cell.Merge.Dimmed);
        if (cell.Outline) {
            Color outline;
            // Being a legal target wins over the rank colours. Empty cells hold star rank 0 and so
            // take the ordinary edge blend, while rank 7 keeps its gold.
            if (available)
                outline = Lerp(cellStyle.MergeTargetColor(), Color{1, 1, 1, 1}, 0.34f);
            else if (cell.StarRank < 7)
                outline = Lerp(frame.EdgeColor(), base, 0.48f);
            else
                outline = MaximumRankGold;
            cell.Outline->SetEffectColor(outline);
        }
    }
}

// Remembers the slot and not the unit, so a Bind during the drag is judged by whichever unit
// stands there then.
void PvpBoardView::BeginMergeDrag(int32_t sourceSlot) {
    dragSource_ = sourceSlot;
    UpdateMergeHighlights();
}

// Occupancy and petrification are checked again on the drop, because a Bind since the drag began
// may have changed both. The drag ends and the highlights clear even when nothing is submitted.
// The two pointers are not used after the callback, which could lead to another Bind.
void PvpBoardView::SubmitMerge(int32_t sourceSlot, int32_t targetSlot) {
    const BoardUnitSnapshot* source = Occupant(sourceSlot);
    const BoardUnitSnapshot* target = Occupant(targetSlot);
    if (source && target && !IsPetrified(*source) && !IsPetrified(*target) && submitMerge_)
        submitMerge_(sourceSlot, targetSlot);
    dragSource_ = -1;
    UpdateMergeHighlights();
}

void PvpBoardView::ClearMergeHighlight() {
    dragSource_ = -1;
    UpdateMergeHighlights();
}

// Turns the lane's attack times into seconds left per unit and hands them to the attack pips. With
// no lane, no enemies or suppressed attacks the list stays empty, and each shown unit then gets
// infinity, meaning that no shot is coming.
void PvpBoardView::PrepareShots(const LaneSnapshot* state) {
    deadlines_.clear();
    if (state && state->AttackSuppressionRemaining <= 0 && state->Enemies > 0) {
        for (const auto& timer : state->AttackTimers) {
            // Leaving out the petrified unit's timer gives that unit infinity below.
            if (state->PetrifiedUnitRuntimeId > 0 && timer.UnitRuntimeId == state->PetrifiedUnitRuntimeId) continue;
            // A next attack at 12.5 with 12.0 elapsed leaves 0.5 seconds. An overdue attack comes
            // out negative and is passed on as it is.
            const float left = timer.NextAttackAt - state->CombatElapsedSeconds;
            auto it = std::find_if(deadlines_.begin(), deadlines_.end(),
                                   [&](const auto& d) { return d.first == timer.UnitRuntimeId; });
            // Keeps one entry per runtime id, so a later timer for the same unit replaces the
            // earlier one.
            if (it == deadlines_.end())
                deadlines_.emplace_back(timer.UnitRuntimeId, left);
            else
                it->second = left;
        }
    }
    for (BoardCellView& cell : cells_) {
        // Empty cells carry the runtime id -1 and have no shot to count down.
        if (cell.RuntimeId < 0) continue;
        auto it = std::find_if(deadlines_.begin(), deadlines_.end(),
                               [&](const auto& d) { return d.first == cell.RuntimeId; });
        const float left = it == deadlines_.end() ? std::numeric_limits<float>::infinity() : it->second;
        cell.ShotCountdown = left;
        if (BoardAttackPips* pips = cell.Drag->AttackPips()) pips->Prepare(left, 1.0f);
    }
}

// The flag allows one more pass after the last mark has gone, so that rings still on show are
// hidden. Later calls without marks return at once.
void PvpBoardView::BindDarkBlades(const std::vector<Core::Records::DarkBladeSnapshot>* marks) {
    const bool any = marks && !marks->empty();
    if (!any && !hadDarkBlades_) return;
    hadDarkBlades_ = any;
    for (BoardCellView& cell : cells_) {
        const Core::Records::DarkBladeSnapshot* mark = nullptr;
        if (any)
            for (const auto& m : *marks)
                if (m.TargetRuntimeId == cell.RuntimeId) {
                    mark = &m;
                    break;
                }
        if (mark) {
            // A ring is made the first time its cell is marked and afterwards only hidden, so the
            // next mark reuses it.
            if (!cell.DarkBladeRing) cell.DarkBladeRing = &HunterMarkRing::Create(*cell.Root);
            cell.DarkBladeRing->Bind(cell.RuntimeId, mark->SecondsRemaining);
        } else if (cell.DarkBladeRing) {
            cell.DarkBladeRing->GetNode().SetActive(false);
        }
    }
}

void PvpBoardView::TickEffects(float now) {
    for (BoardCellView& cell : cells_) cell.Effects.Tick(cell.Slot(), now);
}

// A null lane is looked up as a board without units, at the same dimensions. The result may be
// null, which Bind checks for.
Core::Battle::TaijiFormationStatePtr PvpBoardView::Formation(const LaneSnapshot* lane) {
    if (!lane) return taijiCache_.ForSnapshot({}, boardDefinition_->Rows(), boardDefinition_->Columns());
    return taijiCache_.ForSnapshot(std::span<const BoardUnitSnapshot>(lane->Board), boardDefinition_->Rows(),
                                   boardDefinition_->Columns());
}

void PvpBoardView::PulseBorrowForce() { taijiFormationVfx_->PulseBorrowForce(); }

// Visible means that the unit root is active, so an empty slot and a unit without a resolved
// definition both give null.
Node* PvpBoardView::GetVisibleCell(int32_t slot) const {
    const BoardCellView* cell = CellForSlot(slot);
    return cell && cell->UnitRoot->ActiveSelf() ? cell->Root : nullptr;
}

// Finds the active cell showing the unit and writes the shot's starting point to position: the
// point the pips answer, or the centre of the unit anchor if the cell has none. Without such a
// cell it answers false and leaves position at zero.
bool PvpBoardView::FireToward(int32_t runtimeId, float spawnAt, bool critical, std::optional<Vector2> destination,
                              Vector2& position, float elapsed) {
    position = {};
    BoardCellView* found = nullptr;
    for (BoardCellView& cell : cells_)
        if (cell.RuntimeId == runtimeId && cell.UnitRoot->ActiveSelf()) {
            found = &cell;
            break;
        }
    if (!found) return false;
    if (BoardAttackPips* pips = found->Drag->AttackPips()) {
        position = pips->Fire(runtimeId, spawnAt);
    } else {
        position = found->UnitAnchor->Transform().TransformPoint(CentreOf(found->UnitAnchor->Transform().GetRect()));
    }
    // The heading is taken in the cell's own space, which removes the board's scale and rotation,
    // and it is not normalized: from (0, 0) to (30, 40) it is (30, 40). It stays (0, 1) without a
    // destination or when either point cannot be mapped.
    Vector2 heading{0, 1};
    if (destination) {
        Vector2 a, b;
        if (found->Root->Transform().InverseTransformPoint(*destination, b) &&
            found->Root->Transform().InverseTransformPoint(position, a))
            heading = b - a;
    }
    // A shot handled too late for the recoil window still gets its position and a true answer, but
    // no firing effect.
    if (elapsed < ShotRecoilWindowSeconds) found->Effects.Fire(spawnAt, critical, elapsed, heading);
    return true;
}

bool PvpBoardView::TryGetUnitWorldPosition(int32_t runtimeId, Vector2& position) const {
    position = {};
    for (const BoardCellView& cell : cells_)
        if (cell.RuntimeId == runtimeId && cell.UnitRoot->ActiveSelf()) {
            position = cell.UnitAnchor->Transform().TransformPoint(CentreOf(cell.UnitAnchor->Transform().GetRect()));
            return true;
        }
    return false;
}

// Unlike the lookup by runtime id, this also answers for an empty slot, whose anchor exists all
// the same.
bool PvpBoardView::TryGetSlotWorldPosition(int32_t slot, Vector2& position) const {
    position = {};
    const BoardCellView* cell = CellForSlot(slot);
    if (!cell) return false;
    position = cell->UnitAnchor->Transform().TransformPoint(CentreOf(cell->UnitAnchor->Transform().GetRect()));
    return true;
}

// Measures the cell as the viewport sees it. The centre and a point half the shorter side away are
// both mapped, and the size is twice their distance: a cell of 80 by 100 gives 80 at equal scale
// and 40 at half scale. A size of zero counts as failure.
bool PvpBoardView::TryGetSlotImpactGeometry(int32_t slot, const Node* viewport, Vector2& centre, float& size) const {
    centre = {};
    size = 0;
    const BoardCellView* cell = CellForSlot(slot);
    if (!cell || !viewport) return false;
    const Platform::Rect r = cell->Root->Transform().GetRect();
    const Vector2 worldCentre = cell->Root->Transform().TransformPoint(CentreOf(r));
    const Vector2 worldEdge =
        cell->Root->Transform().TransformPoint(CentreOf(r) + Vector2{std::min(r.width, r.height) * 0.5f, 0});
    Vector2 c, e;
    // The outputs are written only after both points have been mapped, so a failure here leaves
    // them at zero.
    if (!viewport->Transform().InverseTransformPoint(worldCentre, c) ||
        !viewport->Transform().InverseTransformPoint(worldEdge, e))
        return false;
    centre = c;
    size = 2 * Vector2::Distance(c, e);
    return size > 0;
}

// The first cell in slot order that shows the runtime id, or null.
const PvpBoardView::BoardCellView* PvpBoardView::CellShowing(int32_t runtimeId) const {
    // Definition order need not be slot order, so the scan goes through all cells instead of
    // stopping at the first match. An active unit root is not required here, unlike in the
    // position queries.
    const BoardCellView* first = nullptr;
    for (const BoardCellView& cell : cells_)
        if (cell.RuntimeId == runtimeId && (!first || cell.Slot() < first->Slot())) first = &cell;
    return first;
}

const Core::Units::UnitDefinition* PvpBoardView::ResolveBoardUnitDefinition(int32_t runtimeId) const {
    const BoardCellView* cell = CellShowing(runtimeId);
    return cell ? Resolve(cell->UnitId) : nullptr;
}

// An id that no cell shows answers 1, the lowest rank the badges display.
int32_t PvpBoardView::ResolveBoardUnitStarRank(int32_t runtimeId) const {
    const BoardCellView* cell = CellShowing(runtimeId);
    return cell ? cell->StarRank : 1;
}

} // namespace Pelloran::Screens::Battle
