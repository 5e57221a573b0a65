/*
 * Builds the node tree of a battle arena for Challenge, Endless or Coop and turns progress along a
 * route into positions within it. Build checks the mode, takes colours from PaletteFor and
 * waypoints from PathFor, then adds backdrop, route, gates, boards and enemy layer, and returns
 * plain pointers to them in a RoyalBattlefieldLayout. Waypoints are fractions of their layer's
 * rect, so the drawn route and the EvaluatePath results share one coordinate space. Build also
 * records its mode in a file-wide variable, which the one-argument EvaluatePath reads, so that
 * overload follows the latest Build.
 */
#include "screens/battle/lanes/royal_battlefield_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/maps/battle_lane_routes.h"
#include "core/maps/board_render_metrics.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/lanes/battlefield_parts.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::RawImage;

namespace {

// Two-digit index, as indexed object names carry it.
std::string Two(size_t value) {
    // Pads single digits only: 7 gives "07", 12 stays "12" and 100 stays "100".
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// Shared by the whole process and not tied to a layout: a second Build changes what the
// one-argument EvaluatePath returns for holders of the first layout too.
MatchMode legacyEvaluationMode = MatchMode::Endless;

// Measured in anchor fractions, not canvas units: two coordinates this close count as equal when a
// segment is tested for being vertical or horizontal.
constexpr float AxisTolerance = 0.0001f;
constexpr float RadToDeg = 57.29577951308232f;

// PaletteFor and Build both refuse a mode that fails this test. A new mode must be added here and
// also given its branches in those two methods, which otherwise treat it as Coop or as Challenge.
bool Supported(MatchMode mode) {
    return mode == MatchMode::Challenge || mode == MatchMode::Endless || mode == MatchMode::Coop;
}

// Keeps decoration from catching pointer input meant for the controls around it. A node without a
// graphic is left as it is.
void DisableRaycast(Node& rect) {
    if (auto* graphic = rect.GetComponent<Platform::Canvas::Graphic>()) graphic->SetRaycastTarget(false);
}

Node& FullRect(std::string name, Node& parent) { return UI::UiFactory::Rect(std::move(name), parent, {0, 0}, {1, 1}); }

Image& FullImage(std::string name, Node& parent, Color colour) {
    Image& image = UI::UiFactory::Panel(std::move(name), parent, colour, {0, 0}, {1, 1});
    image.SetRaycastTarget(false);
    return image;
}

// Both anchors sit on the same point, so the position scales with the parent while the radius
// stays in canvas units. The centre is given as a fraction of the parent: {0.5, 0.5} is its
// middle.
Image& Circle(std::string name, Node& parent, Color colour, Vector2 at, float radius) {
    Node& node =
        UI::UiFactory::CirclePanel(std::move(name), parent, colour, at, at, {-radius, -radius}, {radius, radius});
    DisableRaycast(node);
    return *node.GetComponent<Image>();
}

// The plate texture of the boards, or none while it is missing.
Platform::Canvas::SpriteRef LoadBoardSprite() {
    auto texture = BattlefieldPresentationTheme::BoardPlate();
    if (!texture) return nullptr;
    // The sprite spans the full texture in pixels. Callers must accept a null result, which stands
    // for a missing plate.
    return Platform::Render::CreateSprite(
        *texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

// Draws one panel per pair of neighbouring points and one disc per point. Length comes from the
// anchors and so follows the layer's size, while thickness comes from the offsets and stays fixed
// in canvas units. Fewer than two points give no segments, and a single point still gets its disc.
void BuildPolyline(Node& layer, const std::vector<Vector2>& points, Color colour, float thickness,
                   std::string_view prefix) {
    const float half = thickness * 0.5f;
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap round for an empty
    // list.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[i + 1];
        const std::string name = std::string(prefix) + "Segment_" + Two(i);
        if (std::fabs(a.x - b.x) <= AxisTolerance) {
            // A segment may run downwards or to the left, so the ends are sorted to keep the
            // minimum anchor below the maximum. From y 0.8 to y 0.2 the panel spans 0.2 to 0.8,
            // widened by half the thickness on either side.
            Image& image = UI::UiFactory::Panel(name, layer, colour, {a.x, std::min(a.y, b.y)},
                                                {b.x, std::max(a.y, b.y)}, {-half, 0}, {half, 0});
            image.SetRaycastTarget(false);
        } else if (std::fabs(a.y - b.y) <= AxisTolerance) {
            Image& image = UI::UiFactory::Panel(name, layer, colour, {std::min(a.x, b.x), a.y},
                                                {std::max(a.x, b.x), b.y}, {0, -half}, {0, half});
            image.SetRaycastTarget(false);
        } else {
            // A slanted segment has no panel form here, since anchors describe an upright
            // rectangle. Segments before the bad one have already been added to the layer when
            // this throws.
            throw Platform::InvalidOperationError("Solo presentation paths must use axis-aligned segments.");
        }
    }
    // The panels stop exactly at the waypoints, which would leave a square notch on the outside of
    // each corner. A disc of half the thickness fills it and rounds the two ends of the route.
    for (size_t i = 0; i < points.size(); ++i)
        Circle(std::string(prefix) + "Cap_" + Two(i), layer, colour, points[i], half);
}

// Puts two arrows on each segment, at one and two thirds of its length, turned in the direction of
// travel. From (0.2, 0.5) to (0.8, 0.5) they stand at x 0.4 and 0.6 with no rotation.
void BuildDirectionIndicators(Node& layer, const std::vector<Vector2>& points) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[i + 1];
        // The angle is taken in anchor fractions, whose axes may have different scales. It matches
        // the drawn direction because the segments run along one axis: right is 0, up 90, left 180
        // and down -90 degrees. A slanted segment would be skewed by the layer's aspect ratio.
        const float degrees = std::atan2(b.y - a.y, b.x - a.x) * RadToDeg;
        for (int k = 1; k <= 2; ++k) {
            const float t = static_cast<float>(k) / 3.0f;
            const Vector2 at{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            Node& arrow = UI::UiFactory::Rect("TrialPathArrow_" + Two(i) + "_" + Two(static_cast<size_t>(k)), layer, at,
                                              at, {-11, -6}, {11, 6});
            arrow.Transform().SetRotation(degrees);
            BattlefieldPresentationTheme::RouteArt(arrow, false);
        }
    }
}

// The name is passed on as a copy because the core's name is derived from it afterwards. The core
// is a child of the gate and is anchored from 0.36 to 0.64, so it keeps 28 percent of the gate's
// width at whatever radius is given.
void BuildGate(Node& parent, std::string name, Vector2 point, float radius, Color fill, Color edge) {
    Image& gate = Circle(name, parent, fill, point, radius);
    UI::UiFactory::AddOutline(gate, edge, {2, -2});
    Node& core = UI::UiFactory::CirclePanel(name + "Core", gate.GetNode(), Color{1, 1, 1, 0.72f}, {0.36f, 0.36f},
                                            {0.64f, 0.64f});
    DisableRaycast(core);
    BattlefieldPresentationTheme::RouteArt(gate.GetNode(), true);
}

// Creates two full-size layers and hands them back through the reference parameters, so that Build
// can add the partner's stretch in Coop. The wide underlay comes first and therefore lies beneath
// the narrower stroke, and the arrows go on the stroke layer to stay on top of both.
void BuildRoute(Node& layer, const std::vector<Vector2>& route, Node*& underlay, Node*& stroke) {
    underlay = &FullRect("PathUnderlay", layer);
    BuildPolyline(*underlay, route, BattlefieldPresentationTheme::RouteBronze,
                  BattlefieldPresentationTheme::RouteGlowWidth, "Underlay");
    stroke = &FullRect("PathStroke", layer);
    BuildPolyline(*stroke, route, BattlefieldPresentationTheme::RouteBrass,
                  BattlefieldPresentationTheme::RouteLineWidth, "Stroke");
    BuildDirectionIndicators(*stroke, route);
}

// Creates the container that carries the cells' grid, puts the art for the mode behind it and sets
// up the grid. Challenge takes the three-row art whatever the counts are, while the single plate
// image needs Endless with exactly 5 columns and 3 rows.
Node& BuildBoard(std::string name, Node& parent, int32_t columns, int32_t rows, MatchMode mode) {
    Image& surface = FullImage(name, parent, Color{1, 1, 1, 1});
    // The board's own image ends up fully transparent, so what shows is the artwork and the
    // content placed inside.
    surface.SetColor(Color{1, 1, 1, 0});
    Node& board = surface.GetNode();
    auto& fitter = board.AddComponent<Platform::Canvas::AspectRatioFitter>();
    fitter.SetAspectMode(Platform::Canvas::AspectRatioFitter::AspectMode::FitInParent);
    // Keeps the board at 5:3 and as large as its parent allows: an area of 600 by 300 gives a
    // board of 500 by 300.
    fitter.SetAspectRatio(RoyalBattlefieldView::BoardAspectRatio);

    const bool royal = columns == 5 && rows == 3;
    if (mode == MatchMode::Challenge) {
        RoyalBattlefieldView::BuildTrialGrid(board);
    } else if (mode == MatchMode::Endless && royal) {
        const Platform::Rect art = BattlefieldPresentationTheme::BoardArtworkRect;
        Node& artwork =
            UI::UiFactory::Rect("RoyalBoardArtwork", board, {art.x, art.y}, {art.x + art.width, art.y + art.height});
        // First among the siblings, so the artwork is drawn behind whatever else the board holds.
        artwork.SetAsFirstSibling();
        Image& image = artwork.AddComponent<Image>();
        image.SetRaycastTarget(false);
        image.SetColor(Color{1, 1, 1, 1});
        image.SetSprite(LoadBoardSprite());
        image.SetPreserveAspect(false);
        if (auto material = BattlefieldPresentationTheme::BoardMaterial()) image.SetMaterial(material->Handle());
        // The board gets a grid layout group below, which would otherwise arrange the artwork as
        // if it were a cell.
        artwork.AddComponent<Platform::Canvas::LayoutElement>().SetIgnoreLayout(true);
    }

    // The partner's board gets a style component of its own only when an ancestor, active or not,
    // already has one. This has to happen before the Find call below, which starts at this board.
    // The comparison relies on the name having been copied, not moved, into FullImage.
    if (name == "PartnerBoard" && parent.GetComponentInParent<Visuals::SkyStyle>(true))
        board.AddComponent<Visuals::SkyStyle>();
    // Challenge is left out because BuildTrialGrid has already applied the board art to this node.
    if (royal && mode != MatchMode::Challenge) Visuals::SkyStyle::BoardArt(board, Visuals::SkyStyle::Find(&board, 1));

    auto& grid = board.AddComponent<Platform::Canvas::GridLayoutGroup>();
    auto metrics = Platform::AssetDatabase::Default().Load<Core::Maps::BoardRenderMetrics>(
        RoyalBattlefieldView::BoardMetricsAsset);
    if (metrics) {
        BattlefieldParts::GridMetrics(board, metrics, rows, columns, 0.0f, 1.0f, mode != MatchMode::Endless);
    } else {
        // Fixed measures for when the metrics asset cannot be loaded. With 5 columns and 3 rows
        // the grid takes 5 * 74 + 4 * 4 + 24 = 410 by 3 * 70 + 2 * 4 + 24 = 242 units.
        grid.SetCellSize({74, 70});
        grid.SetSpacing({4, 4});
        grid.SetPadding({12, 12, 12, 12});
        grid.SetChildAlignment(Platform::Canvas::TextAnchor::MiddleCenter);
        // The constraint needs at least one column, so a count of zero or less becomes 1.
        grid.SetConstraint(Platform::Canvas::GridLayoutGroup::Constraint::FixedColumnCount, std::max(1, columns));
    }
    return board;
}

// Adds one selectable Challenge board to the arena: a button whose target is a transparent panel,
// with the board and its selection border inside. It appends one entry to each of the three lists,
// so equal indices in them belong to the same board.
void BuildTrialBoard(Node& arena, std::string_view suffix, int32_t columns, int32_t rows, std::vector<Node*>& boards,
                     std::vector<Button*>& selectors, std::vector<Image*>& borders) {
    Image& selectorImage = UI::UiFactory::Panel("TrialBoardSelector_" + std::string(suffix), arena, Color{0, 0, 0, 0},
                                                {0.5f, 0.5f}, {0.5f, 0.5f});
    Node& selector = selectorImage.GetNode();
    Button& button = selector.AddComponent<Button>();
    button.SetTransition(Button::Transition::ColorTint);
    button.SetTargetGraphic(&selectorImage);
    Platform::Canvas::ColorBlock colours = button.Colors();
    colours.normalColor = Color{1, 1, 1, 1};
    colours.highlightedColor = Color{1, 0.96f, 0.78f, 1};
    colours.pressedColor = Color{0.82f, 0.94f, 1, 1};
    button.SetColors(colours);

    Node& area = FullRect("BoardArea", selector);
    Node& board = BuildBoard("TrialBoard_" + std::string(suffix), area, columns, rows, MatchMode::Challenge);

    // The border reaches 4 units beyond the board on every side. As a child of the board it must
    // opt out of the grid layout, or it would be sized and placed like a cell.
    Image& border = UI::UiFactory::Panel("SelectionBorder", board, Color{1, 1, 1, 1}, {0, 0}, {1, 1}, {-4, -4}, {4, 4});
    border.GetNode().AddComponent<Platform::Canvas::LayoutElement>().SetIgnoreLayout(true);
    BattlefieldParts::SelectionBorder(border);
    border.SetRaycastTarget(false);

    boards.push_back(&board);
    selectors.push_back(&button);
    borders.push_back(&border);
}

} // namespace

RoyalBattlefieldLayout::RoyalBattlefieldLayout(Node* arena, Node* board, Node* enemyLayer, MatchMode mode,
                                               RoyalBattlefieldPalette palette, std::vector<Vector2> pathWaypoints,
                                               std::optional<std::vector<Node*>> boards,
                                               std::optional<std::vector<Button*>> boardSelectors,
                                               std::optional<std::vector<Image*>> boardSelectionBorders)
    : arena_(arena), board_(board), enemyLayer_(enemyLayer), mode_(mode), palette_(palette),
      pathWaypoints_(std::move(pathWaypoints)) {
    // A list that is given wins even when it is empty, and the board is then not added to it.
    // Without a list, a null board leaves the boards empty, so the list does not receive a null
    // entry from here.
    if (boards)
        boards_ = std::move(*boards);
    else if (board)
        boards_ = {board};
    if (boardSelectors) boardSelectors_ = std::move(*boardSelectors);
    if (boardSelectionBorders) boardSelectionBorders_ = std::move(*boardSelectionBorders);
}

Color RoyalBattlefieldView::Hex(uint32_t rgb) { return Color::FromRgb24(rgb); }

// Replaces the alpha instead of multiplying it, and limits it to 0 to 1: 1.5 becomes 1.
Color RoyalBattlefieldView::Alpha(Color colour, float alpha) {
    colour.a = std::clamp(alpha, 0.0f, 1.0f);
    return colour;
}

// Sets the colours common to the modes first and then those that differ. The mode is checked up
// front, so the default branch below stands for Coop alone, which has a fully transparent backdrop
// and tint.
RoyalBattlefieldPalette RoyalBattlefieldView::PaletteFor(MatchMode mode) {
    if (!Supported(mode))
        throw Platform::ArgumentOutOfRangeError(
            "mode", "The shared battlefield palette supports Challenge, Coop and Endless only.");
    RoyalBattlefieldPalette p{};
    p.BoardSurface = Hex(0x0D2748);
    p.CellSurface = Hex(0x193A5E);
    p.CellBorder = Hex(0x5289AF);
    p.SelectedCell = Hex(0x78FFD0);
    p.Spawn = Hex(0x67D3FF);
    p.Goal = Hex(0x78FFD0);
    p.PathStroke = Alpha(Hex(mode == MatchMode::Challenge ? 0x2B506E
                             : mode == MatchMode::Endless ? 0x244F6D
                                                          : 0x245361),
                         0.98f);
    switch (mode) {
    case MatchMode::Challenge:
        p.Backdrop = Alpha(Hex(0x0B203C), 0.35f);
        p.LowerTint = Alpha(Hex(0x1C4266), 0.26f);
        p.PathUnderlay = Alpha(Hex(0x2CBAAF), 0.80f);
        break;
    case MatchMode::Endless:
        p.Backdrop = Alpha(Hex(0x0B203C), 0.35f);
        p.LowerTint = Alpha(Hex(0x1A3E59), 0.26f);
        p.PathUnderlay = Alpha(Hex(0x72ABC7), 0.76f);
        break;
    default:
        p.Backdrop = Color{0, 0, 0, 0};
        p.LowerTint = Color{0, 0, 0, 0};
        p.PathUnderlay = Alpha(Hex(0x47B6BB), 0.76f);
        break;
    }
    return p;
}

const std::vector<Vector2>& RoyalBattlefieldView::PathFor(MatchMode mode) {
    return Core::Maps::BattleLaneRoutes::PathFor(mode);
}

// Finds the point at a share of the route's total length, so equal steps of progress cover equal
// distances however the waypoints are spaced. For (0,0), (0,1), (1,1) and progress 0.75 the length
// is 2 and d is 1.5; the first segment uses up 1, and the remaining 0.5 gives (0.5, 1). No points
// give a default vector, and one point is returned for any progress.
Vector2 RoyalBattlefieldView::EvaluateByDistance(const std::vector<Vector2>& points, float progress) {
    if (points.empty()) return {};
    if (points.size() == 1) return points[0];
    float length = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) length += Vector2::Distance(points[i], points[i + 1]);
    float d = length * std::clamp(progress, 0.0f, 1.0f);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i];
        const Vector2 b = points[i + 1];
        const float s = Vector2::Distance(a, b);
        // The last segment takes whatever distance is left, so a rounding remainder at progress 1
        // still ends on the final point.
        if (d <= s || i + 2 == points.size()) {
            // Repeated waypoints make a segment of length zero, which must not be divided by.
            const float t = s <= 0 ? 0.0f : std::clamp(d / s, 0.0f, 1.0f);
            return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
        }
        d -= s;
    }
    return points.back();
}

Vector2 RoyalBattlefieldView::EvaluatePath(MatchMode mode, float normalizedProgress) {
    return EvaluateByDistance(PathFor(mode), normalizedProgress);
}

Vector2 RoyalBattlefieldView::EvaluatePath(float normalizedProgress) {
    return EvaluatePath(legacyEvaluationMode, normalizedProgress);
}

// Keeps x and reflects y about the middle of the layer: (0.3, 0.2) becomes (0.3, 0.8).
Vector2 RoyalBattlefieldView::EvaluatePartnerCoopPath(float progress) {
    const Vector2 p = EvaluatePath(MatchMode::Coop, progress);
    return {p.x, 1.0f - p.y};
}

// Both ends of the route are included, which is why the divisor is sampleCount - 1: five samples
// lie at 0, 0.25, 0.5, 0.75 and 1. With a single sample that divisor would be zero, hence the
// minimum of two.
std::vector<Vector2> RoyalBattlefieldView::BuildPathSamples(MatchMode mode, int32_t sampleCount) {
    if (sampleCount < 2) throw Platform::ArgumentOutOfRangeError("sampleCount", "At least two samples are needed.");
    std::vector<Vector2> samples;
    samples.reserve(static_cast<size_t>(sampleCount));
    for (int32_t i = 0; i < sampleCount; ++i)
        samples.push_back(EvaluatePath(mode, static_cast<float>(i) / static_cast<float>(sampleCount - 1)));
    return samples;
}

// Boundaries count pixels down from the top of the plate while v counts up from the bottom, so the
// rect starts at the row's lower edge, 1 - bottom / height. Horizontally it takes u 0.09 to 0.91.
// The row must be 0, 1 or 2, because row + 1 is also read from the four boundaries.
Platform::Rect RoyalBattlefieldView::TrialGridRowUv(int32_t row) {
    const float top = TrialGridBoundaries[row];
    const float bottom = TrialGridBoundaries[row + 1];
    return {0.09f, 1.0f - bottom / TrialGridTextureHeight, 0.82f, (bottom - top) / TrialGridTextureHeight};
}

// Cuts the plate into three strips and stretches each over an equal third of the board, so the art
// lines up with three equal rows even if the plate's own rows differ in height.
void RoyalBattlefieldView::BuildTrialGrid(Node& board) {
    Node& artwork = FullRect("TrialGridArtwork", board);
    artwork.AddComponent<Platform::Canvas::LayoutElement>().SetIgnoreLayout(true);
    const Platform::Canvas::SpriteRef sprite = LoadBoardSprite();
    for (int32_t r = 0; r < 3; ++r) {
        // Canvas y grows upwards, so row 0 takes the top third, from 2/3 to 1, and row 2 the
        // bottom one, from 0 to 1/3.
        Node& row = UI::UiFactory::Rect("GridRow" + std::to_string(r), artwork, {0, static_cast<float>(2 - r) / 3.0f},
                                        {1, static_cast<float>(3 - r) / 3.0f});
        RawImage& image = row.AddComponent<RawImage>();
        image.SetRaycastTarget(false);
        if (sprite) {
            image.SetTexture(sprite->texture);
        } else {
            // Without the plate the rows show as the board's own surface, a band per row.
            const RoyalBattlefieldPalette palette = PaletteFor(MatchMode::Challenge);
            image.SetColor(r == 1 ? palette.CellSurface : palette.BoardSurface);
        }
        image.SetUvRect(TrialGridRowUv(r));
    }
    Visuals::SkyStyle::BoardArt(board, Visuals::SkyStyle::Find(&board, 1));
}

MatchMode RoyalBattlefieldView::LegacyEvaluationMode() { return legacyEvaluationMode; }

void RoyalBattlefieldView::ResetLegacyEvaluationMode() { legacyEvaluationMode = MatchMode::Endless; }

RoyalBattlefieldLayout RoyalBattlefieldView::Build(Node* screen, int32_t columns, int32_t rows,
                                                   const Platform::Canvas::SpriteRef& /*boardSurface*/,
                                                   const Platform::Canvas::SpriteRef& challengeTemplate) {
    // The two sprites are not drawn: the template merely selects the mode, and the board surface
    // is ignored.
    return Build(screen, columns, rows, challengeTemplate ? MatchMode::Challenge : MatchMode::Endless);
}

// The order of construction decides what covers what, so new parts should be added at the depth
// they need. An unsupported mode or a null screen throws before a node is created or the recorded
// mode changes.
RoyalBattlefieldLayout RoyalBattlefieldView::Build(Node* screen, int32_t columns, int32_t rows, MatchMode mode) {
    if (!screen) throw Platform::ArgumentNullError("screen");
    if (!Supported(mode))
        throw Platform::ArgumentOutOfRangeError(
            "mode", "The shared battlefield view supports Challenge, Coop and Endless only.");
    legacyEvaluationMode = mode;
    const RoyalBattlefieldPalette palette = PaletteFor(mode);
    const std::vector<Vector2>& route = PathFor(mode);

    Vector2 arenaMin = ArenaAnchorMin;
    Vector2 arenaMax = ArenaAnchorMax;
    if (mode == MatchMode::Challenge) {
        arenaMin = TrialArenaAnchorMin;
        arenaMax = TrialArenaAnchorMax;
    } else if (mode == MatchMode::Coop) {
        arenaMin = CoopArenaAnchorMin;
        arenaMax = CoopArenaAnchorMax;
    }
    Node& arena = UI::UiFactory::Rect("EnemyArena", *screen, arenaMin, arenaMax);

    Image& backdrop = FullImage("ModeBackdrop", arena, palette.Backdrop);
    Image& tint = UI::UiFactory::Panel("ModeBackdropTint", backdrop.GetNode(), palette.LowerTint, {0, 0}, {1, 0.55f});
    tint.SetRaycastTarget(false);

    Node* routeLayer = &arena;
    // Challenge gets a route layer of its own, which TrialFieldLayout later receives together with
    // the two selectors. The other modes draw the route straight into the arena.
    if (mode == MatchMode::Challenge) routeLayer = &FullRect("TrialPath", arena);

    Node* underlay = nullptr;
    Node* stroke = nullptr;
    BuildRoute(*routeLayer, route, underlay, stroke);

    if (mode == MatchMode::Coop) {
        // The partner's enemies enter at the mirrored start and join the shared route at its
        // second waypoint. The route therefore needs at least two points, and these two must share
        // an x or a y, or BuildPolyline throws.
        const std::vector<Vector2> partner{EvaluatePartnerCoopPath(0), route[1]};
        BuildPolyline(*underlay, partner, BattlefieldPresentationTheme::RouteBronze,
                      BattlefieldPresentationTheme::RouteGlowWidth, "UpperUnderlay");
        BuildPolyline(*stroke, partner, BattlefieldPresentationTheme::RouteBrass,
                      BattlefieldPresentationTheme::RouteLineWidth, "UpperStroke");
        BuildDirectionIndicators(*stroke, partner);
        BattlefieldParts::RoutePortal("PartnerSpawnGate", *routeLayer, partner[0], false, GateDiameter, false);
    }

    // Endless shows a spawn gate only. The other two modes also get a goal at the end of the
    // route, which agrees with HasGoal on the layout.
    if (mode == MatchMode::Endless) {
        BuildGate(*routeLayer, "SpawnGate", route.front(), EndlessGateRadius, palette.Spawn, palette.PathUnderlay);
    } else {
        BattlefieldParts::RoutePortal("SpawnGate", *routeLayer, route.front(), false, GateDiameter, true);
        BattlefieldParts::RoutePortal("GoalGate", *routeLayer, route.back(), true, GateDiameter, true);
    }

    Node* firstBoard = nullptr;
    std::vector<Node*> boards;
    std::vector<Button*> selectors;
    std::vector<Image*> borders;
    if (mode == MatchMode::Endless) {
        Node& area = UI::UiFactory::Rect("BoardArea", arena, BoardAreaAnchorMin, BoardAreaAnchorMax);
        firstBoard = &BuildBoard("Board", area, columns, rows, mode);
        boards.push_back(firstBoard);
    } else if (mode == MatchMode::Coop) {
        // The two areas are zero-size points at heights 0.245 and 0.755, mirror images about the
        // arena's middle. CoopBoardLayout receives both, along with the arena and the screen.
        Node& local = UI::UiFactory::Rect("LocalBoardArea", arena, {0.46f, 0.245f}, {0.46f, 0.245f});
        Node& partner = UI::UiFactory::Rect("PartnerBoardArea", arena, {0.46f, 0.755f}, {0.46f, 0.755f});
        local.Transform().SetSizeDelta({0, 0});
        partner.Transform().SetSizeDelta({0, 0});
        BattlefieldParts::CoopBoardLayout(arena, *screen, local, partner);
        firstBoard = &BuildBoard("Board", local, columns, rows, mode);
        boards.push_back(firstBoard);
        boards.push_back(&BuildBoard("PartnerBoard", partner, columns, rows, mode));
    } else {
        // Lower is built first, so index 0 is the lower board in the boards, selectors and
        // borders, and it is also the one Board() returns.
        BuildTrialBoard(arena, "Lower", columns, rows, boards, selectors, borders);
        BuildTrialBoard(arena, "Upper", columns, rows, boards, selectors, borders);
        BattlefieldParts::TrialFieldLayout(arena, *routeLayer, selectors[0]->GetNode(), selectors[1]->GetNode());
        firstBoard = boards[0];
    }

    // Sits inside the route layer and fills it, so positions from EvaluatePath land on the drawn
    // path. Being the last sibling keeps enemies above the route and gates.
    Node& enemyLayer = FullRect("EnemyLayer", *routeLayer);
    UI::CombatVisualLayers::ConfigureEnemyLayer(&enemyLayer);
    enemyLayer.SetAsLastSibling();

    return RoyalBattlefieldLayout(&arena, firstBoard, &enemyLayer, mode, palette, route, std::move(boards),
                                  std::move(selectors), std::move(borders));
}

} // namespace Pelloran::Screens::Battle
