// The page swipe's reading of synthetic drags: distance and flick thresholds, the edge resistance
// and the split between sideways swipes and vertical scrolls.
#include "screens/lobby/lobby_swipe_gesture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "screens/lobby/lobby_page.h"

namespace Pelloran::Screens::Lobby {
namespace {

using G = LobbySwipeGesture;
using Phase = G::Phase;

// One finger position in pixels, relative to the press at (0, 0).
struct Frame {
    float X;
    float Y;
};

// What a replayed drag led to. Target starts at -1, which is no row position, so it differs from
// any index a release reports.
struct Outcome {
    Phase Release = Phase::Idle;
    int32_t Target = -1;
    // The largest page offset and the finger travel it came with, while dragging.
    float WidestOffset = 0;
    float DxAtWidest = 0;
    bool Dragged = false;
};

// Presses at (0, 0), moves through the frames one every `step` seconds and lets go at the last.
Outcome Replay(LobbyPage page, const std::vector<Frame>& frames, double step, bool allowed = true) {
    // A fresh gesture for each replay, so no speed or direction carries over from another case.
    G gesture;
    const int32_t index = LobbyRouteRegistry::IndexOf(page);
    double now = 10;
    Outcome out;
    EXPECT_EQ(gesture.Track({0, 0}, true, now, index, allowed).Kind, Phase::Pressed);
    for (const Frame& f : frames) {
        now += step;
        const G::Step s = gesture.Track({f.X, f.Y}, true, now, index, allowed);
        if (s.Kind == Phase::Dragging) {
            out.Dragged = true;
            // Using >= lets a later frame win a tie, so the recorded travel belongs to the latest
            // frame with that offset.
            if (std::fabs(s.Offset) >= std::fabs(out.WidestOffset)) {
                out.WidestOffset = s.Offset;
                out.DxAtWidest = s.Dx;
            }
        }
    }
    // Needs at least one frame; back() on an empty list is undefined.
    const Frame last = frames.back();
    // The release comes one step later at the same place, so it adds time but no distance.
    const G::Step s = gesture.Track({last.X, last.Y}, false, now + step, index, allowed);
    out.Release = s.Kind;
    out.Target = s.Target;
    return out;
}

// n evenly spaced frames from the press to (x, y).
std::vector<Frame> Line(float x, float y, int n) {
    std::vector<Frame> frames;
    // Multiplies before dividing, so the last frame lands exactly on the end: -64 * 8 / 8 is -64,
    // which the case on the threshold itself relies on.
    for (int i = 1; i <= n; ++i) frames.push_back({x * static_cast<float>(i) / n, y * static_cast<float>(i) / n});
    return frames;
}

// Moving left opens the next page in the row and moving right the previous one. 64 px is enough at
// any speed and 63 px is not, unless the release is a flick. A flick needs speed and distance: 20
// px in two short frames is about 1200 px/s and still settles, while 30 px opens the neighbour.
// The steep diagonal covers 100 px sideways but 96 px upright, too close to a scroll to navigate.
TEST(LobbySwipeGestureTest, ReleasesOpenTheNeighbourOnlyPastTheirThresholds) {
    struct Case {
        const char* Name;
        LobbyPage Page;
        std::vector<Frame> Frames;
        double Step;
        Phase Release;
        LobbyPage Opens;
    };
    // A slow drag: 10 frames of 0.1 s, far under the flick speed.
    const Case cases[] = {
        {"far left on Store", LobbyPage::Store, Line(-70, 10, 10), 0.1, Phase::Navigate, LobbyPage::Collection},
        {"far right on Store", LobbyPage::Store, Line(70, 10, 10), 0.1, Phase::Settle, LobbyPage::Store},
        {"far right on Battle", LobbyPage::Battle, Line(70, -10, 10), 0.1, Phase::Navigate, LobbyPage::Collection},
        {"far left on Modules", LobbyPage::Modules, Line(-200, 0, 10), 0.1, Phase::Settle, LobbyPage::Modules},
        {"just short", LobbyPage::Battle, Line(-63, 0, 10), 0.1, Phase::Settle, LobbyPage::Battle},
        {"exactly far enough", LobbyPage::Battle, Line(-64, 0, 8), 0.1, Phase::Navigate, LobbyPage::Social},
        // 30 px in two frames of 1/120 s: a flick well over 620 px/s; at 0.1 s frames far under it.
        {"quick flick", LobbyPage::Battle, Line(-30, 0, 2), 1 / 120.0, Phase::Navigate, LobbyPage::Social},
        {"quick flick right", LobbyPage::Battle, Line(30, 0, 2), 1 / 120.0, Phase::Navigate, LobbyPage::Collection},
        {"slow 30 px", LobbyPage::Battle, Line(-30, 0, 3), 0.1, Phase::Settle, LobbyPage::Battle},
        {"flick too short", LobbyPage::Battle, Line(-20, 0, 2), 1 / 120.0, Phase::Settle, LobbyPage::Battle},
        {"steep diagonal", LobbyPage::Battle, Line(-100, 96, 10), 0.1, Phase::Settle, LobbyPage::Battle},
        {"events swipes from the battle position", LobbyPage::Events, Line(-80, 0, 8), 0.1, Phase::Navigate,
         LobbyPage::Social},
    };
    for (const Case& c : cases) {
        const Outcome out = Replay(c.Page, c.Frames, c.Step);
        EXPECT_EQ(out.Release, c.Release) << c.Name;
        // A settled release reports the index it started from, so Opens repeats the starting page
        // in those cases.
        EXPECT_EQ(LobbyRouteRegistry::PageAt(out.Target), c.Opens) << c.Name;
    }
}

TEST(LobbySwipeGestureTest, FlickSpeedDecidesAThirtyPixelRelease) {
    // The release target from the travelled distance and the smoothed speed alone.
    EXPECT_EQ(G::ResolveReleaseTargetIndex(2, -30, 0, 700), 3);
    // The speed has the opposite sign to the travel: leftward -30 px goes with a positive speed.
    // 700 is over the flick limit of 620 and 500 is under it, so here the page stays.
    EXPECT_EQ(G::ResolveReleaseTargetIndex(2, -30, 0, 500), 2);
    EXPECT_EQ(G::ResolveReleaseTargetIndex(2, 30, 0, -700), 1);
    // Distance points before the first page and speed points to the next one; the index stays at
    // 0.
    EXPECT_EQ(G::ResolveReleaseTargetIndex(0, 30, 0, 700), 0);
    // This variant knows no speed, so 30 px is simply too short. An index outside the row is
    // brought into it, as 9 ends at 5.
    EXPECT_EQ(G::ResolveTargetIndex(2, -30, 0), 2);
    EXPECT_EQ(G::ResolveTargetIndex(9, -64, 0), 5);
}

// The resistance is 0.26: at the last page a drag of -100 px moves the page by -26. The same
// finger path on Collection, which has a neighbour on that side, moves the page one to one.
TEST(LobbySwipeGestureTest, PastTheEndsThePageFollowsAQuarterOfTheFinger) {
    const Outcome store = Replay(LobbyPage::Store, Line(70, 10, 10), 0.1);
    ASSERT_TRUE(store.Dragged);
    EXPECT_FLOAT_EQ(store.WidestOffset, store.DxAtWidest * G::EdgeResistance);
    const Outcome inner = Replay(LobbyPage::Collection, Line(70, 10, 10), 0.1);
    EXPECT_FLOAT_EQ(inner.WidestOffset, inner.DxAtWidest);
    EXPECT_FLOAT_EQ(G::ResolveVisualOffset(5, -100), -26);
    // On the last page only the outward direction is resisted; back towards the row the offset
    // equals the travel.
    EXPECT_FLOAT_EQ(G::ResolveVisualOffset(5, 100), 100);
}

TEST(LobbySwipeGestureTest, EqualComponentsStayUnclassifiedUntilOneLeads) {
    G gesture;
    gesture.Track({0, 0}, true, 0, 2, true);
    // At (50, 50) neither direction leads, so the gesture stays pressed however far the finger has
    // gone.
    EXPECT_EQ(gesture.Track({50, 50}, true, 0.1, 2, true).Kind, Phase::Pressed);
    EXPECT_FALSE(gesture.Horizontal());
    EXPECT_FALSE(gesture.Vertical());
    const G::Step s = gesture.Track({120, 50}, true, 0.2, 2, true);
    EXPECT_TRUE(gesture.Horizontal());
    EXPECT_EQ(s.Kind, Phase::Dragging);
    // The offset counts from the press, not from the frame that settled the direction, so it is
    // 120 and not 70.
    EXPECT_FLOAT_EQ(s.Offset, 120);
}

// The first frame goes 13 px upright and fixes the gesture as vertical. The finger then travels
// 100 px sideways, well past the 64 px limit, yet the direction is not judged again and the
// release keeps position 2.
TEST(LobbySwipeGestureTest, AScrollThatTurnsSidewaysNeverMovesThePage) {
    std::vector<Frame> frames{{0, -13}};
    for (int i = 1; i <= 10; ++i) frames.push_back({-10.0f * i, -13});
    const Outcome out = Replay(LobbyPage::Battle, frames, 1 / 60.0);
    EXPECT_FALSE(out.Dragged);
    EXPECT_EQ(out.Release, Phase::Settle);
    EXPECT_EQ(out.Target, 2);
}

TEST(LobbySwipeGestureTest, LockedNavigationKeepsThePageStillAndSettles) {
    // The same 200 px would open the next page if navigation were allowed.
    const Outcome out = Replay(LobbyPage::Battle, Line(-200, 0, 10), 0.1, false);
    EXPECT_FALSE(out.Dragged);
    EXPECT_EQ(out.Release, Phase::Settle);
}

// The result is the largest of both arguments and 1080: 720 with 720 gives 1080, and 720 with 1200
// gives 1200.
TEST(LobbySwipeGestureTest, PageWidthIsNeverBelowTheLowestWidth) {
    EXPECT_FLOAT_EQ(G::ResolvePageWidth(1440, 1440), 1440);
    EXPECT_FLOAT_EQ(G::ResolvePageWidth(720, 720), 1080);
    EXPECT_FLOAT_EQ(G::ResolvePageWidth(720, 1200), 1200);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
