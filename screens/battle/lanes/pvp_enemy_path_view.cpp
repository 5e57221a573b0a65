/*
 * Draws a lane's route as one rotated strip per path segment and converts path progress to world
 * positions. The constructor creates all strips and gates once; later calls only move, resize and
 * recolour them. Advance drives the pulse and lays the strips out again when the root's size has
 * changed. Positions pass from the mapper's normalized lane coordinates through the root's
 * rectangle to world space, so they follow the current layout.
 */
#include "screens/battle/lanes/pvp_enemy_path_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "screens/battle/enemies/enemy_route_portal.h"
#include "screens/battle/look/pvp_path_geometry.h"

namespace Pelloran::Screens::Battle {

using Core::Maps::BattlePathEvaluator;
using Core::Maps::LaneOrientation;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;

namespace {

// Pads to two digits: 7 gives "07", 12 stays "12" and 100 stays "100".
std::string Indexed(const char* prefix, int32_t index) {
    std::string text = std::to_string(index);
    if (text.size() < 2) text.insert(0, "0");
    return prefix + text;
}

// A band along the whole piece, centred on its line; it carries its colour in the renderer so that the
// pulse recolours it without a rebuild.
Image& Band(Node& piece, const char* name, float height, Color color) {
    Node& node = piece.CreateChild(name);
    // The anchors span the piece's full width, so a band follows its length without being resized.
    // The offsets centre it: a height of 10 reaches from -5 to +5 around the middle line.
    node.Transform().Place({0.0f, 0.5f}, {1.0f, 0.5f}, {0.0f, -height * 0.5f}, {0.0f, height * 0.5f});
    Image& image = node.AddComponent<Image>();
    // Keeps the route from catching pointer input.
    image.SetRaycastTarget(false);
    image.SetRendererColor(color);
    return image;
}

} // namespace

PvpEnemyPathView::PvpEnemyPathView(Node* parent, std::shared_ptr<const BattlePathEvaluator> evaluator,
                                   LaneOrientation orientation)
    : path(std::move(evaluator)), mapper(orientation),
      renderedSize(-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    // Tests the member, because the parameter was emptied by the move in the initialiser list; the
    // error still names the parameter the caller passed.
    if (!path) throw Platform::ArgumentNullError("evaluator");
    Node& node = parent->CreateChild("PvpEnemyPath");
    node.Transform().Stretch();
    // Under the board and the enemies.
    node.SetAsFirstSibling();
    root = &node;

    // Only the count matters here. RefreshGeometry later pairs geometry with pieces by index, so
    // both must come from the same path and mapper.
    const size_t pieces = PvpPathGeometry::BuildSegments(path.get(), mapper).size();
    segments.reserve(pieces);
    for (size_t i = 0; i < pieces; ++i) BuildPiece(static_cast<int32_t>(i));

    spawnGate = &EnemyRoutePortal::Build("EnemySpawnGate", node, mapper.MapPoint(path->SpawnPoint()), false,
                                         GateDiameter, true);
    // The result is dropped since only the spawn gate is asked for its bounds later; the goal gate
    // lives on in the node tree.
    EnemyRoutePortal::Build("EnemyGoalLine", node, mapper.MapPoint(path->EndPoint()), true, GateDiameter, true);
    RefreshGeometry(true);
}

// Creation order is drawing order: glow at the bottom, then surface, energy line and arrows, each
// over the one before.
void PvpEnemyPathView::BuildPiece(int32_t index) {
    Node& piece = root->CreateChild(Indexed("PathCorridor_", index));
    piece.Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With a central pivot the piece turns about its own middle, so setting the rotation does not
    // shift its centre.
    piece.Transform().SetPivot({0.5f, 0.5f});
    SegmentView view;
    view.Root = &piece;
    view.Glow = &Band(piece, "EnergyGlow", GlowWidth, CorridorGlow);
    view.Surface = &Band(piece, "RouteSurface", CorridorWidth, CorridorSurface);
    view.Energy = &Band(piece, "EnergyCenter", EnergyWidth, CorridorEnergy);
    for (int32_t k = 0; k < ArrowsPerSegment; ++k) {
        Node& arrow = piece.CreateChild(Indexed("DirectionArrow_", k));
        // Three arrows land at 0.25, 0.5 and 0.75 of the length, clear of both ends. The step is
        // fixed, so a fourth would sit on the end at 1.0.
        const Vector2 at{0.25f * static_cast<float>(k + 1), 0.5f};
        arrow.Transform().SetAnchors(at, at);
        arrow.Transform().SetAnchoredPosition({});
        arrow.Transform().SetSizeDelta({ArrowSize, ArrowSize});
        BattlefieldPresentationTheme::RouteArt(arrow, false);
        view.Arrows[static_cast<size_t>(k)] = &arrow;
    }
    segments.push_back(std::move(view));
}

void PvpEnemyPathView::RefreshGeometry(bool force) {
    Node* node = root.Get();
    if (!node) return;
    const Rect rect = node->Transform().GetRect();
    const Vector2 size = rect.size();
    // The distance is squared, so the threshold is 0.1 units: a change of 0.05 gives 0.0025 and is
    // skipped, one of 0.2 gives 0.04 and is laid out. Skipped changes leave renderedSize alone, so
    // slow drift still adds up to a refresh.
    if (!force && Vector2::SqrDistance(size, renderedSize) < 0.01f) return;
    renderedSize = size;
    constexpr float Smallest = std::numeric_limits<float>::denorm_min();
    // The negated comparisons also turn away NaN. The size is already stored, and a later usable
    // size differs from it, which brings the layout back.
    if (!(size.x > Smallest) || !(size.y > Smallest)) return;

    const std::vector<PvpPathSegmentGeometry> geometry = PvpPathGeometry::BuildSegments(path.get(), mapper);
    const size_t count = std::min(geometry.size(), segments.size());
    for (size_t i = 0; i < count; ++i) {
        Node* piece = segments[i].Root.Get();
        if (!piece) continue;
        const PvpPathSegmentGeometry local = PvpPathGeometry::ToLocalSegment(rect, geometry[i]);
        // The piece is anchored at the root's centre.
        piece->Transform().SetAnchoredPosition(local.Center - rect.center());
        // The extra width adds 1.75 at each end so that neighbouring strips overlap at bends; a
        // length of 100 becomes 103.5. The height is that of the glow, the tallest band.
        piece->Transform().SetSizeDelta({local.Length + CorridorWidth, GlowWidth});
        piece->Transform().SetRotation(local.AngleDegrees);
        // At the limit of 78 the piece is 81.5 long, which puts arrow centres about 20.4 apart and
        // leaves some 6.4 between arrows 14 wide.
        const bool arrows = local.Length >= MinArrowLength;
        for (const auto& arrow : segments[i].Arrows)
            if (Node* a = arrow.Get()) a->SetActive(arrows);
    }
}

void PvpEnemyPathView::Advance(float deltaSeconds) {
    // One infinite or NaN step would spoil elapsed for good, and the sine with it. Such steps and
    // negative ones add no time, but the layout check below still runs.
    if (deltaSeconds > 0.0f && std::isfinite(deltaSeconds)) elapsed += deltaSeconds;
    RefreshGeometry(false);
    // Maps the sine to 0..1, with a full pulse about every 2.86 seconds. At elapsed 0 it is 0.5,
    // so the glow's alpha starts at 0.775 and then moves between 0.69 and 0.86.
    const float a = std::sin(elapsed * 2.2f) * 0.5f + 0.5f;
    const Color glow{CorridorGlow.r, CorridorGlow.g, CorridorGlow.b, 0.69f + 0.17f * a};
    // Caps the blend at 35% of the way to the bright colour: alpha peaks at 0.86 + 0.14 * 0.35 =
    // 0.909, not 1.
    const float k = a * 0.35f;
    const Color energy{CorridorEnergy.r + (CorridorEnergyBright.r - CorridorEnergy.r) * k,
                       CorridorEnergy.g + (CorridorEnergyBright.g - CorridorEnergy.g) * k,
                       CorridorEnergy.b + (CorridorEnergyBright.b - CorridorEnergy.b) * k,
                       CorridorEnergy.a + (CorridorEnergyBright.a - CorridorEnergy.a) * k};
    for (const SegmentView& piece : segments) {
        if (Image* image = piece.Glow.Get()) image->SetRendererColor(glow);
        if (Image* image = piece.Energy.Get()) image->SetRendererColor(energy);
    }
}

// Uses root without a test, so callers must check it first, as both do. The constant true lets
// them return this call directly.
bool PvpEnemyPathView::ToWorld(Vector2 normalized, Vector2& world) const {
    const Node* node = root.Get();
    const Vector2 local = PvpPathGeometry::ToLocalPoint(node->Transform().GetRect(), normalized);
    world = node->Transform().TransformPoint(local);
    return true;
}

bool PvpEnemyPathView::TryEvaluateWorldPosition(float normalizedProgress, Vector2& world) const {
    world = {};
    // Not a number is no place on the path.
    if (!root || std::isnan(normalizedProgress)) return false;
    // Progress outside the range is held at the ends, so 1.2 gives the goal.
    return ToWorld(mapper.Evaluate(path.get(), std::clamp(normalizedProgress, 0.0f, 1.0f)), world);
}

bool PvpEnemyPathView::TryEvaluateWorldPositionFixed(int64_t pathProgressFixed, Vector2& world) const {
    world = {};
    // Unlike the float version, this refuses progress outside 0..ProgressFixedScale instead of
    // clamping it.
    if (!root || pathProgressFixed < 0 || pathProgressFixed > BattlePathEvaluator::ProgressFixedScale) return false;
    return ToWorld(mapper.EvaluateFixed(path.get(), pathProgressFixed), world);
}

bool PvpEnemyPathView::TryGetSpawnGateBounds(const Node* relativeTo, Rect& rect) const {
    rect = {};
    const Node* gate = spawnGate.Get();
    const Node* node = root.Get();
    if (!gate || !relativeTo || !node) return false;
    const Rect rootRect = node->Transform().GetRect();
    if (!(rootRect.width > 1.0f) || !(rootRect.height > 1.0f)) return false;
    // The bounds start inside out so that the first corner replaces both. Corners at x 10 and 78
    // end as lo 10 and hi 78, a width of 68.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const Vector2 corner : gate->Transform().GetWorldCorners()) {
        Vector2 local;
        // rect is written only after the loop, so a failed conversion leaves it zeroed rather than
        // half filled.
        if (!relativeTo->Transform().InverseTransformPoint(corner, local)) return false;
        lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
        hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
    }
    rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

} // namespace Pelloran::Screens::Battle
