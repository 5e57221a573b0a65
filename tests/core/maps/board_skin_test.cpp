/*
 * Follows a board skin from its stored settings to the rectangles and decorations that get drawn.
 * Render metrics turn a row and column count into a layout, and a resolved skin binds a shared
 * skin to a view role and lane, then looks up cell rectangles at mirrored coordinates. The
 * resolver picks which registered skin to use for a map. Many tests start from a valid object made
 * by a helper and write its public fields directly, because Configure clamps or trims some values
 * on the way in. That separates two rules: what is cleaned when stored, and what is cleaned or
 * refused when read or validated.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/maps/battlefield_skin_definition.h"
#include "core/maps/board_render_metrics.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/board_skin_resolver.h"
#include "core/maps/resolved_board_skin.h"
#include "maps_test_support.h"
#include "platform/base/errors.h"

using namespace MapsTest;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentNullError;
using Pelloran::Platform::ArgumentOutOfRangeError;
using Pelloran::Platform::Color;
using Pelloran::Platform::InvalidOperationError;

namespace {

// Keeps the built-in default sizes and sets just the id, which is enough to pass validation. Each
// call makes a new object, so a test can alter it without affecting another skin.
std::shared_ptr<BoardRenderMetrics> Metrics(const std::string& id = "metrics") {
    auto metrics = std::make_shared<BoardRenderMetrics>();
    metrics->presetId = id;
    return metrics;
}

// Builds a valid skin whose mirror rule is fixed at Rotate180; the orientation rule decides when
// it applies. With no maps listed, the skin supports every map.
std::shared_ptr<BoardSkinDefinition> Skin(const std::string& id, std::vector<std::string> maps = {},
                                          BoardOrientationRule rule = BoardOrientationRule::MirrorOpponent) {
    auto skin = std::make_shared<BoardSkinDefinition>();
    // The nullopt arguments leave the default styles and side decorations in place. The metrics id
    // "metrics" turns up again in a nested validation message further down.
    skin->Configure(id, id, Metrics(), std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt, rule,
                    BoardMirrorRule::Rotate180, maps);
    return skin;
}

// Makes an enabled, valid decoration by default. The anchor is off centre on both axes and the
// rotation is not 0, so a flip on either axis or a turn shows in the result.
BoardDecorationStyle
Decoration(const std::string& id, Vector2 anchor = {0.2f, 0.3f}, float rotation = 30.0f,
           BoardDecorationOrientationPolicy policy = BoardDecorationOrientationPolicy::FollowBoard) {
    BoardDecorationStyle style;
    style.Configure(id, "art", anchor, {0.1f, 0.2f}, rotation, Color::White(), policy, true);
    return style;
}

// Runs the callable and returns the text of an exception of type E, or "no error" if nothing is
// thrown. E must be given explicitly; an exception of an unrelated type passes through to the test
// framework.
template <class E, class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST(BoardRenderMetrics, DefaultMetricsLayOutTheFiveByThreeBoard) {
    const BoardRenderMetrics metrics = *Metrics("pvp_standard_5x3");
    // Insets of 12 on each side shrink 410 x 246 to 386 x 222. Four gaps of 4 leave (386 - 16) / 5
    // = 74 per column, and two gaps leave (222 - 8) / 3 = 71.33 per row.
    const BoardRenderLayout layout = metrics.Resolve(3, 5);
    EXPECT_EQ(layout.FrameSize, Vector2(410.0f, 246.0f));
    EXPECT_EQ(layout.ContentRect, Rect(12.0f, 12.0f, 386.0f, 222.0f));
    EXPECT_EQ(layout.CellSize.x, 74.0f);
    EXPECT_FLOAT_EQ(layout.CellSize.y, 71.333333f);
    EXPECT_EQ(layout.CellSpacing, Vector2(4.0f, 4.0f));
    EXPECT_EQ(layout.FrameThickness, 4.0f);
    EXPECT_EQ(layout.UnitOccupancy, 1.24f);
    // The diameter comes from the shorter cell side: 71.33 * 1.24 = 88.45, so a unit is larger
    // than its cell.
    EXPECT_FLOAT_EQ(layout.UnitDiameter(), 88.453333f);
    EXPECT_EQ(layout.Rows, 3);
    EXPECT_EQ(layout.Columns, 5);

    const Rect topLeft = layout.GetCellRect(0, 0);
    EXPECT_EQ(topLeft.x, 12.0f);
    // Layout y grows upwards, so the top row has the largest value: 12 + 2 * (71.33 + 4) = 162.67.
    EXPECT_FLOAT_EQ(topLeft.y, 162.666667f);
    EXPECT_EQ(topLeft.width, 74.0f);
    const Rect bottomRight = layout.GetCellRect(2, 4);
    // Column 4 starts after four cells and four gaps: 12 + 4 * (74 + 4) = 324.
    EXPECT_EQ(bottomRight.x, 324.0f);
    // The cell height is not exact in floating point, so the bottom row may miss 12 by a rounding
    // error.
    EXPECT_NEAR(bottomRight.y, 12.0f, 1e-4f);

    const BoardDefinition board;
    // The overload taking a board uses that board's rows and columns; a new board is 3x5, so the
    // cell size must match.
    const BoardRenderLayout fromBoard = metrics.Resolve(&board);
    EXPECT_EQ(fromBoard.CellSize, layout.CellSize);
}

TEST(BoardRenderMetrics, CellRectangleIndicesAreChecked) {
    const BoardRenderLayout layout = Metrics()->Resolve(3, 5);
    const auto paramOf = [&](int32_t row, int32_t column) {
        try {
            layout.GetCellRect(row, column);
        } catch (const ArgumentOutOfRangeError& e) {
            return e.ParamName();
        }
        return std::string("none");
    };
    // Valid rows are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(paramOf(3, 0), "row");
    EXPECT_EQ(paramOf(-1, 0), "row");
    EXPECT_EQ(paramOf(0, -1), "column");
    // When both indices are bad, the row is reported, because it is checked first.
    EXPECT_EQ(paramOf(3, 5), "row");
    EXPECT_EQ(paramOf(2, 4), "none");
}

TEST(BoardRenderMetrics, ResolveRefusesBadSizesAndInvalidMetrics) {
    const auto metrics = Metrics("tight");
    const auto paramOf = [&](int32_t rows, int32_t columns) {
        try {
            metrics->Resolve(rows, columns);
        } catch (const ArgumentOutOfRangeError& e) {
            return e.ParamName();
        }
        return std::string("none");
    };
    // Rows are checked before columns, so (0, 0) names "rows" and only (1, 0) reaches "columns".
    EXPECT_EQ(paramOf(0, 0), "rows");
    EXPECT_EQ(paramOf(1, 0), "columns");
    EXPECT_THROW(metrics->Resolve(nullptr), ArgumentNullError);

    BoardRenderMetrics cramped;
    // These metrics are well formed by themselves, but the content is 76 wide and four gaps of 30
    // need 120. Only the requested column count makes them fail, so the error appears in Resolve.
    cramped.Configure("cramped", {100.0f, 100.0f}, BoardInsets(12.0f, 12.0f, 12.0f, 12.0f), {30.0f, 30.0f}, 4.0f,
                      1.24f);
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { cramped.Resolve(3, 5); }),
              "Board metrics 'cramped' cannot fit a 3x5 board.");

    BoardRenderMetrics consumed;
    // The left and right insets add up to the full width of 100, leaving no content for a board of
    // whatever size. This already fails in Validate.
    consumed.Configure("consumed", {100.0f, 100.0f}, BoardInsets(50.0f, 50.0f, 12.0f, 12.0f), {30.0f, 30.0f}, 4.0f,
                       1.24f);
    std::string error;
    EXPECT_FALSE(consumed.Validate(error));
    EXPECT_EQ(error, "Board render metrics 'consumed' content insets consume the full board.");
    // Resolve validates first and passes the same message on unchanged.
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { consumed.Resolve(3, 5); }), error);
}

TEST(BoardRenderMetrics, ValidationMessages) {
    struct Case {
        const char* name;
        std::function<void(BoardRenderMetrics&)> change;
        std::string message;
    };
    // Each case changes one field of valid metrics. The top and bottom insets of 200 and 46 add up
    // to exactly the height of 246, so a content height of 0 already counts as consumed.
    const Case cases[] = {
        {"blank id", [](auto& m) { m.presetId = "  "; }, "Board render metrics preset id is required."},
        {"zero width", [](auto& m) { m.referenceSize.x = 0.0f; },
         "Board render metrics 'm' requires a positive reference size."},
        {"negative height", [](auto& m) { m.referenceSize.y = -1.0f; },
         "Board render metrics 'm' requires a positive reference size."},
        {"insets fill the height", [](auto& m) { m.contentInsets = BoardInsets(0.0f, 0.0f, 200.0f, 46.0f); },
         "Board render metrics 'm' content insets consume the full board."},
        {"negative spacing", [](auto& m) { m.cellSpacing.y = -1.0f; },
         "Board render metrics 'm' cannot use negative cell spacing."},
    };
    for (const Case& c : cases) {
        // Copies the metrics out of the shared object, so each case starts from unmodified
        // defaults.
        BoardRenderMetrics metrics = *Metrics("m");
        c.change(metrics);
        std::string error;
        EXPECT_FALSE(metrics.Validate(error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
    // Stored negative insets read as 0 and do not eat into the board.
    BoardRenderMetrics metrics = *Metrics("m");
    metrics.contentInsets.left = -500.0f;
    std::string error = "stale";
    EXPECT_TRUE(metrics.Validate(error));
    EXPECT_EQ(error, "");
    // With the left inset read as 0, the content begins at x 0 and not at -500.
    EXPECT_EQ(metrics.Resolve(3, 5).ContentRect.x, 0.0f);
}

TEST(BoardRenderMetrics, ConfigureClampsOccupancySpacingAndThickness) {
    BoardRenderMetrics metrics;
    // Negative spacing is raised to 0 for each axis separately, so x changes while y keeps 3. The
    // thickness also becomes 0, and an occupancy of 2 drops to the upper limit of 1.28.
    metrics.Configure("  id ", {410.0f, 246.0f}, BoardInsets(1.0f, 2.0f, 3.0f, 4.0f), {-1.0f, 3.0f}, -2.0f, 2.0f);
    EXPECT_EQ(metrics.PresetId(), "id");
    EXPECT_EQ(metrics.CellSpacing(), Vector2(0.0f, 3.0f));
    EXPECT_EQ(metrics.FrameThickness(), 0.0f);
    EXPECT_EQ(metrics.UnitOccupancy(), 1.28f);
    // The lower limit for occupancy is 0.88, so 0.5 is raised to it.
    metrics.Configure("id", {410.0f, 246.0f}, BoardInsets(), {4.0f, 4.0f}, 4.0f, 0.5f);
    EXPECT_EQ(metrics.UnitOccupancy(), 0.88f);

    // A stored value out of range is clamped on read and in the layout.
    metrics.unitOccupancy = 5.0f;
    EXPECT_EQ(metrics.UnitOccupancy(), 1.28f);
    EXPECT_EQ(metrics.Resolve(3, 5).UnitOccupancy, 1.28f);
}

TEST(BoardInsets, ComponentsNeverReadNegative) {
    // The arguments are left, right, top, bottom, which is not clockwise; swapping them by habit
    // would give wrong layouts without an error.
    const BoardInsets insets(-1.0f, 2.0f, -3.0f, 4.0f);
    EXPECT_EQ(insets.Left(), 0.0f);
    EXPECT_EQ(insets.Right(), 2.0f);
    EXPECT_EQ(insets.Top(), 0.0f);
    EXPECT_EQ(insets.Bottom(), 4.0f);
    // Writing the field skips the constructor, so this shows that the getter clamps too.
    BoardInsets stored;
    stored.left = -7.0f;
    EXPECT_EQ(stored.Left(), 0.0f);
}

TEST(BoardInsets, EqualityIsApproximateAndHashingAgreesWithIt) {
    const BoardInsets a(1.0f, 2.0f, 3.0f, 4.0f);
    // A difference of about 5e-7 counts as equal, while the 0.1 in the next value does not.
    const BoardInsets b(1.0000005f, 2.0f, 3.0f, 4.0f);
    const BoardInsets c(1.1f, 2.0f, 3.0f, 4.0f);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // Equal insets must share a hash, or a hashed set would keep both.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // Unordered containers use std::hash, so it has to keep the same promise as GetHashCode.
    EXPECT_EQ(std::hash<BoardInsets>()(a), std::hash<BoardInsets>()(b));
    // The values a and b collapse into one entry and c stays separate, giving 2.
    std::unordered_set<BoardInsets> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
    // The lookup value equals neither stored number exactly, yet it must be found through the same
    // hash and the approximate comparison.
    EXPECT_EQ(set.count(BoardInsets(1.0000002f, 2.0f, 3.0f, 4.0f)), 1u);
}

TEST(BoardStyles, DefaultsAndConfigureRules) {
    BoardFrameStyle frame;
    EXPECT_EQ(frame.AssetKey(), "");
    EXPECT_EQ(frame.FillColor(), Color(0.025f, 0.08f, 0.17f, 1.0f));
    EXPECT_EQ(frame.EdgeThickness(), 3.0f);
    EXPECT_EQ(frame.CornerRadius(), 12.0f);
    // Configure trims the asset key and raises a negative thickness and radius to 0.
    frame.Configure(" key ", Color::Black(), Color::White(), Color::Clear(), -1.0f, -2.0f);
    EXPECT_EQ(frame.AssetKey(), "key");
    EXPECT_EQ(frame.EdgeThickness(), 0.0f);
    EXPECT_EQ(frame.CornerRadius(), 0.0f);

    BoardCellStyle cell;
    EXPECT_EQ(cell.EdgeThickness(), 1.5f);
    EXPECT_EQ(cell.CornerRadius(), 7.0f);
    EXPECT_EQ(cell.MergeTargetColor(), Color(0.15f, 0.9f, 1.0f, 1.0f));
    // The field takes the negative value as it is; the clamping happens on read.
    cell.edgeThickness = -3.0f;
    EXPECT_EQ(cell.EdgeThickness(), 0.0f);

    BoardBackgroundStyle background;
    EXPECT_EQ(background.OverlayOpacity(), 0.9f);
    EXPECT_EQ(background.AuthoredPlateRect(), Rect(-0.1f, -0.075f, 1.2f, 1.135f));
    // Opacity reads within 0 to 1, so a stored 3 comes back as 1.
    background.overlayOpacity = 3.0f;
    EXPECT_EQ(background.OverlayOpacity(), 1.0f);
    background.Configure("", Color::Black(), Color::White(), -1.0f, BoardBackgroundPresentationMode::AuthoredPlate);
    // This reads the field and not the getter, so it shows that Configure stores the clamped
    // value.
    EXPECT_EQ(background.overlayOpacity, 0.0f);
    EXPECT_FALSE(background.UsesAuthoredPlate());                                  // no art key
    EXPECT_EQ(background.AuthoredPlateRect(), Rect(-0.1f, -0.075f, 1.2f, 1.135f)); // kept without a new plate
    background.Configure(" plate ", Color::Black(), Color::White(), 0.5f,
                         BoardBackgroundPresentationMode::AuthoredPlate, Rect(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(background.UsesAuthoredPlate());
    EXPECT_EQ(background.AuthoredPlateRect(), Rect(-0.1f, -0.075f, 1.2f, 1.135f)); // an empty plate is ignored
    background.Configure("plate", Color::Black(), Color::White(), 0.5f, BoardBackgroundPresentationMode::AuthoredPlate,
                         Rect(0.1f, 0.1f, 0.8f, 0.8f));
    EXPECT_EQ(background.AuthoredPlateRect(), Rect(0.1f, 0.1f, 0.8f, 0.8f));
    // A bad plate is treated differently by route. Configure ignores an empty one and keeps the
    // previous plate, but an empty plate written into the field reads back as the full unit
    // rectangle.
    background.authoredPlateRect.width = 0.0f;
    EXPECT_EQ(background.AuthoredPlateRect(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
    background.Configure("plate", Color::Black(), Color::White(), 0.5f, BoardBackgroundPresentationMode::Programmatic);
    // The key is still set here, so the mode alone is enough to turn the authored plate off.
    EXPECT_FALSE(background.UsesAuthoredPlate());
}

TEST(BoardDecorationStyle, Validation) {
    struct Case {
        BoardDecorationStyle style;
        std::string message;
    };
    // An anchor of (5, 5) would be refused on an enabled decoration; a disabled one skips the
    // checks.
    BoardDecorationStyle disabled = Decoration("", {5.0f, 5.0f});
    disabled.enabled = false;
    const Case cases[] = {
        {disabled, ""},
        {Decoration(" "), "Enabled board decoration requires an id."},
        {Decoration("d", {1.2f, 0.5f}), "Board decoration 'd' has an anchor outside normalized space."},
        {Decoration("d", {0.5f, -0.1f}), "Board decoration 'd' has an anchor outside normalized space."},
        {Decoration("d", {1.0f, 0.0f}), ""},
    };
    for (const Case& c : cases) {
        std::string error = "stale";
        // An empty expected message stands for a valid style, so one table covers both outcomes.
        // The preset "stale" text must be cleared on success and replaced on failure.
        EXPECT_EQ(c.style.Validate(error), c.message.empty());
        EXPECT_EQ(error, c.message);
    }
    BoardDecorationStyle flat = Decoration("d");
    // A height of exactly 0 is refused even though the width is positive.
    flat.size = {0.1f, 0.0f};
    std::string error;
    EXPECT_FALSE(flat.Validate(error));
    EXPECT_EQ(error, "Board decoration 'd' requires a positive size.");
}

TEST(BoardSkinDefinition, NewSkinMirrorsTheOpponentByRotation) {
    const BoardSkinDefinition skin;
    EXPECT_EQ(skin.OrientationRule(), BoardOrientationRule::MirrorOpponent);
    EXPECT_EQ(skin.MirrorRule(), BoardMirrorRule::Rotate180);
    EXPECT_FALSE(skin.SpawnSideDecoration().Enabled());
    EXPECT_EQ(skin.Frame().CornerRadius(), 12.0f);
    // The same skin gives two answers: the opponent's view takes the skin's mirror rule, and the
    // local view gets None although the lane is the same.
    EXPECT_EQ(BoardMirrorUtility::ResolveOrientation(&skin, BoardViewRole::Opponent, LaneOrientation::Top).MirrorRule,
              BoardMirrorRule::Rotate180);
    EXPECT_EQ(BoardMirrorUtility::ResolveOrientation(&skin, BoardViewRole::Local, LaneOrientation::Top).MirrorRule,
              BoardMirrorRule::None);
}

TEST(BoardSkinDefinition, OrientationRulesChooseWhenToMirror) {
    struct Case {
        BoardOrientationRule rule;
        BoardViewRole role;
        LaneOrientation lane;
        bool mirrored;
    };
    // The lane rules look at the lane and ignore the role, so MirrorTopLane applies to both Local
    // and Opponent on Top. MirrorOpponent looks at the role and mirrors even in the Normal lane.
    const Case cases[] = {
        {BoardOrientationRule::MirrorTopLane, BoardViewRole::Local, LaneOrientation::Top, true},
        {BoardOrientationRule::MirrorTopLane, BoardViewRole::Opponent, LaneOrientation::Top, true},
        {BoardOrientationRule::MirrorTopLane, BoardViewRole::Opponent, LaneOrientation::Bottom, false},
        {BoardOrientationRule::MirrorBottomLane, BoardViewRole::Local, LaneOrientation::Bottom, true},
        {BoardOrientationRule::MirrorBottomLane, BoardViewRole::Opponent, LaneOrientation::Normal, false},
        {BoardOrientationRule::PreserveAuthored, BoardViewRole::Opponent, LaneOrientation::Top, false},
        {BoardOrientationRule::MirrorOpponent, BoardViewRole::Opponent, LaneOrientation::Normal, true},
    };
    for (const Case& c : cases) {
        const auto skin = Skin("s", {}, c.rule);
        const BoardPresentationOrientation o = BoardMirrorUtility::ResolveOrientation(skin.get(), c.role, c.lane);
        // The role and lane are carried through unchanged whether or not the board is mirrored.
        EXPECT_EQ(o.ViewRole, c.role);
        EXPECT_EQ(o.LaneOrientation, c.lane);
        EXPECT_EQ(o.MirrorRule, c.mirrored ? BoardMirrorRule::Rotate180 : BoardMirrorRule::None);
    }
    EXPECT_THROW(BoardMirrorUtility::ResolveOrientation(nullptr, BoardViewRole::Local, LaneOrientation::Top),
                 ArgumentNullError);
}

TEST(BoardSkinDefinition, DecorationsAreMirroredInRoleOrder) {
    auto skin = Skin("s");
    BoardDecorationStyle hidden = Decoration("hidden");
    hidden.enabled = false;
    skin->decorations = {Decoration("upright", {0.2f, 0.3f}, 30.0f, BoardDecorationOrientationPolicy::KeepUpright),
                         hidden,
                         Decoration("follow", {0.2f, 0.3f}, 30.0f, BoardDecorationOrientationPolicy::FollowBoard)};
    skin->spawnSideDecoration = Decoration("spawn", {0.0f, 0.5f}, 0.0f);
    skin->goalSideDecoration = Decoration("goal", {1.0f, 0.5f}, 0.0f);
    // The negative width checks that the resolved size comes out positive, so it cannot act as a
    // hidden flip.
    skin->goalSideDecoration.size = {-0.3f, 0.2f};

    const ResolvedBoardSkin opponent(skin, BoardViewRole::Opponent, LaneOrientation::Top);
    const auto decorations = opponent.Decorations();
    // Three generic decorations minus the hidden one, plus the spawn and goal sides, make 4.
    // Generic ones come first, then spawn, then goal.
    ASSERT_EQ(decorations.size(), 4u);
    // Source points at the skin's own element and not at a copy. Resizing or replacing the skin's
    // decoration list would leave it dangling.
    EXPECT_EQ(decorations[0].Source, &skin->decorations[0]);
    EXPECT_EQ(decorations[0].Role, BoardDecorationRole::Generic);
    // KeepUpright affects only the angle: the anchor still moves from (0.2, 0.3) to (0.8, 0.7)
    // while the rotation stays at 30.
    EXPECT_EQ(decorations[0].NormalizedAnchor, Vector2(0.8f, 0.7f));
    EXPECT_EQ(decorations[0].RotationDegrees, 30.0f);
    // The hidden entry is skipped, so result 1 comes from source 2; the two indices must not be
    // treated as the same.
    EXPECT_EQ(decorations[1].Source, &skin->decorations[2]);
    EXPECT_EQ(decorations[1].NormalizedAnchor, Vector2(0.8f, 0.7f));
    // Rotate180 adds a half turn: 30 + 180 = 210.
    EXPECT_EQ(decorations[1].RotationDegrees, 210.0f);
    EXPECT_EQ(decorations[2].Role, BoardDecorationRole::SpawnSide);
    // The spawn side moves from the left edge to the right edge, x 0 to 1, and keeps its place in
    // the list.
    EXPECT_EQ(decorations[2].NormalizedAnchor, Vector2(1.0f, 0.5f));
    EXPECT_EQ(decorations[2].RotationDegrees, 180.0f);
    EXPECT_EQ(decorations[3].Role, BoardDecorationRole::GoalSide);
    EXPECT_EQ(decorations[3].Size, Vector2(0.3f, 0.2f));
    EXPECT_EQ(decorations[3].VisualScale(), Vector2(1.0f, 1.0f));

    const ResolvedBoardSkin local(skin, BoardViewRole::Local, LaneOrientation::Top);
    // The local view is not mirrored, so the authored anchor and angle come back as they were.
    EXPECT_EQ(local.Decorations()[1].NormalizedAnchor, Vector2(0.2f, 0.3f));
    EXPECT_EQ(local.Decorations()[1].RotationDegrees, 30.0f);
    EXPECT_THROW(BoardMirrorUtility::ResolveDecorations(nullptr, local.Orientation()), ArgumentNullError);
}

TEST(BoardSkinDefinition, ConfigureNormalisesItsLists) {
    BoardSkinDefinition skin;
    // Map ids are trimmed first, then blanks and repeats are dropped, keeping the order of first
    // appearance. " map_a " and "map_a" therefore become one entry.
    skin.Configure(" s ", " Skin ", nullptr, std::nullopt, std::nullopt, std::nullopt, {Decoration("a")}, std::nullopt,
                   std::nullopt, BoardOrientationRule::MirrorTopLane, BoardMirrorRule::Vertical,
                   {" map_a ", "", "map_b", "map_a", "  "});
    EXPECT_EQ(skin.SkinId(), "s");
    EXPECT_EQ(skin.DisplayName(), "Skin");
    EXPECT_EQ(skin.SupportedMapIds(), (std::vector<std::string>{"map_a", "map_b"}));
    EXPECT_EQ(skin.Decorations().size(), 1u);
    // Configure accepts missing metrics; it is Validate and the layout step that refuse them.
    EXPECT_EQ(skin.RenderMetrics(), nullptr);
    EXPECT_EQ(skin.Background().OverlayOpacity(), 0.9f);
    EXPECT_EQ(skin.OrientationRule(), BoardOrientationRule::MirrorTopLane);
    EXPECT_EQ(skin.MirrorRule(), BoardMirrorRule::Vertical);
}

TEST(BoardSkinDefinition, SupportedMaps) {
    const auto any = Skin("any");
    // An empty list of supported maps means no restriction, so even a blank map id is accepted.
    EXPECT_TRUE(any->SupportsMap("whatever"));
    EXPECT_TRUE(any->SupportsMap(""));
    const auto one = Skin("one", {"arena"});
    EXPECT_FALSE(one->SupportsMap(""));
    EXPECT_FALSE(one->SupportsMap("   "));
    // The queried id is trimmed before comparing, but the comparison is case-sensitive, so "Arena"
    // does not match.
    EXPECT_TRUE(one->SupportsMap("  arena "));
    EXPECT_FALSE(one->SupportsMap("Arena"));
}

TEST(BoardSkinDefinition, ValidationMessages) {
    struct Case {
        const char* name;
        std::function<void(BoardSkinDefinition&)> change;
        std::string message;
    };
    // Each case breaks a valid skin in one way. Problems found in the metrics or in a decoration
    // keep their own text and gain a prefix that names the skin.
    const Case cases[] = {
        {"blank id", [](auto& s) { s.skinId = ""; }, "Board skin id is required."},
        {"no metrics", [](auto& s) { s.renderMetrics = nullptr; }, "Board skin 's' has no render metrics."},
        {"invalid metrics",
         [](auto& s) {
             // The metrics are reached through a shared pointer, and this edit stays local because
             // Skin creates new metrics for each skin.
             s.renderMetrics->referenceSize = {0.0f, 0.0f};
         },
         "Board skin 's' has invalid render metrics. Board render metrics 'metrics' requires a positive reference "
         "size."},
        {"same side ids",
         [](auto& s) {
             // Side decorations and generic ones share a single set of ids, so a clash between any
             // two enabled ones is refused.
             s.spawnSideDecoration = Decoration("side");
             s.goalSideDecoration = Decoration("side");
         },
         "Board skin 's' contains duplicate decoration ids."},
        {"generic and side",
         [](auto& s) {
             s.decorations = {Decoration("a")};
             s.goalSideDecoration = Decoration("a");
         },
         "Board skin 's' contains duplicate decoration ids."},
        {"bad decoration",
         [](auto& s) {
             // The first decoration is valid, so the message must name the second one, 'b'.
             s.decorations = {Decoration("a"), Decoration("b", {2.0f, 0.0f})};
         },
         "Board skin 's': Board decoration 'b' has an anchor outside normalized space."},
    };
    for (const Case& c : cases) {
        auto skin = Skin("s");
        c.change(*skin);
        std::string error;
        EXPECT_FALSE(skin->Validate(error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
    // Disabled decorations may share ids and be malformed.
    auto skin = Skin("s");
    BoardDecorationStyle off = Decoration("x", {3.0f, 3.0f});
    off.enabled = false;
    skin->decorations = {off, off};
    std::string error = "stale";
    EXPECT_TRUE(skin->Validate(error));
    EXPECT_EQ(error, "");
}

TEST(ResolvedBoardSkin, PassesTheSkinThroughAndLaysOutMirroredCells) {
    EXPECT_THROW(ResolvedBoardSkin(nullptr, BoardViewRole::Local, LaneOrientation::Normal), ArgumentNullError);
    const auto skin = Skin("s");
    const ResolvedBoardSkin opponent(skin, BoardViewRole::Opponent, LaneOrientation::Normal);
    EXPECT_EQ(opponent.SkinId(), "s");
    // The resolved skin hands out the same metrics object and, below, the same frame by address,
    // so nothing is copied.
    EXPECT_EQ(opponent.Metrics(), skin->RenderMetrics());
    EXPECT_EQ(&opponent.Frame(), &skin->Frame());
    EXPECT_TRUE(opponent.Orientation().IsMirrored());

    const BoardDefinition board;
    const auto cells = board.Cells();
    const BoardRenderLayout layout = opponent.CreateLayout(&board);
    // Mirroring only chooses which rectangle to use. Cell 0 at (0, 0) is drawn at (2, 4) for the
    // opponent, and the layout itself is not flipped, which is why the local view can be compared
    // with the same layout below.
    EXPECT_EQ(opponent.GetCellRect(&board, &cells[0]), layout.GetCellRect(2, 4));
    const ResolvedBoardSkin local(skin, BoardViewRole::Local, LaneOrientation::Normal);
    EXPECT_EQ(local.GetCellRect(&board, &cells[0]), layout.GetCellRect(0, 0));
    EXPECT_THROW(local.GetCellRect(&board, nullptr), ArgumentNullError);
}

TEST(ResolvedBoardSkin, SkinWithoutMetricsCannotLayOutButSaysSo) {
    auto skin = Skin("bare");
    skin->renderMetrics = nullptr;
    // Construction succeeds without metrics; the error comes only when a layout is requested, and
    // it names the skin.
    const ResolvedBoardSkin resolved(skin, BoardViewRole::Local, LaneOrientation::Normal);
    const BoardDefinition board;
    EXPECT_EQ(MessageOf<InvalidOperationError>([&] { resolved.CreateLayout(&board); }),
              "Board skin 'bare' has no render metrics.");
}

TEST(BoardSkinResolver, RegistrationSkipsBlanksAndRefusesRepeats) {
    // The null entry and the one with a blank id are dropped silently, and the rest keep their
    // order. The fallback id is trimmed like the others.
    const BoardSkinResolver resolver({nullptr, Skin(" "), Skin("a"), Skin("b")}, "  a ");
    ASSERT_EQ(resolver.Definitions().size(), 2u);
    EXPECT_EQ(resolver.Definitions()[0]->SkinId(), "a");
    EXPECT_EQ(resolver.FallbackSkinId(), "a");
    // Lookups trim the id but respect case, and an id that is not registered gives null instead of
    // an error.
    EXPECT_EQ(resolver.GetDefinition(" b "), resolver.Definitions()[1]);
    EXPECT_EQ(resolver.GetDefinition(""), nullptr);
    EXPECT_EQ(resolver.GetDefinition("B"), nullptr);

    try {
        BoardSkinResolver({Skin("a"), Skin("b"), Skin("a")}, "a");
        // Without this line the test would pass when no exception is thrown.
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "Duplicate board skin id 'a'.");
        EXPECT_EQ(e.ParamName(), "skins");
    }
}

TEST(BoardSkinResolver, ResolveTriesRequestedDefaultFallbackThenAnySupportingSkin) {
    const auto requested = Skin("requested", {"arena"});
    const auto mapDefault = Skin("default", {"arena"});
    const auto fallback = Skin("fallback", {"arena"});
    const auto other = Skin("other", {"elsewhere"});
    const auto anyMap = Skin("any");
    struct Case {
        std::vector<std::shared_ptr<BoardSkinDefinition>> skins;
        std::string requested;
        std::string mapDefault;
        std::string expected; // empty: none
    };
    // A skin is used only if it is registered and supports "arena". In the third row "other" is
    // named as the map default but supports only "elsewhere", so the fallback wins. In the fourth
    // no fallback is registered, so the skins are searched in registration order and "requested"
    // is the first that fits.
    const Case cases[] = {
        {{other, requested, mapDefault, fallback}, "requested", "default", "requested"},
        {{other, requested, mapDefault, fallback}, "missing", "default", "default"},
        {{other, requested, mapDefault, fallback}, "missing", "other", "fallback"},
        {{other, requested, mapDefault}, "missing", "other", "requested"},
        {{other, anyMap}, "missing", "other", "any"},
        {{other}, "missing", "other", ""},
        {{}, "requested", "default", ""},
    };
    for (const Case& c : cases) {
        const BoardSkinResolver resolver(c.skins, "fallback");
        const auto resolved =
            resolver.Resolve(c.requested, c.mapDefault, "arena", BoardViewRole::Opponent, LaneOrientation::Top);
        if (c.expected.empty()) {
            // When no registered skin supports the map, the result is empty and nothing is thrown.
            EXPECT_FALSE(resolved.has_value());
        } else {
            ASSERT_TRUE(resolved.has_value()) << c.expected;
            EXPECT_EQ(resolved->SkinId(), c.expected);
            EXPECT_EQ(resolved->Orientation().ViewRole, BoardViewRole::Opponent);
            EXPECT_EQ(resolved->Orientation().LaneOrientation, LaneOrientation::Top);
        }
    }
    const BoardSkinResolver resolver({requested}, "");
    // The id exists, but the map must match as well, so the answer is null.
    EXPECT_EQ(resolver.FindSupported("requested", "elsewhere"), nullptr);
    EXPECT_EQ(resolver.FindSupported("requested", " arena "), requested);
}

TEST(BattlefieldSkinDefinition, ConfigureTrimsEveryValue) {
    BattlefieldSkinDefinition skin;
    EXPECT_EQ(skin.SkinId(), "");
    // Trimming removes the outer spaces only and must leave the multi-byte characters of the
    // display name whole.
    skin.Configure(" id ", " 名稱 ", " art ", " vfx ", " music ");
    EXPECT_EQ(skin.SkinId(), "id");
    EXPECT_EQ(skin.DisplayName(), "名稱");
    EXPECT_EQ(skin.VisualAssetKey(), "art");
    EXPECT_EQ(skin.VfxThemeId(), "vfx");
    EXPECT_EQ(skin.MusicId(), "music");
}
