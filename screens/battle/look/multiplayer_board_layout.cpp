/*
 * Fits either one lane's board region or a pair of co-op boards to the screen area. The two
 * Configure methods choose the mode and fit at once, and each rect change fits again. Only the
 * lane mode uses the component's own size in its result.
 */
#include "screens/battle/look/multiplayer_board_layout.h"

#include <utility>

#include "screens/battle/look/pvp_arena_layout_geometry.h"
#include "screens/battle/look/trial_field_layout.h"

namespace Pelloran::Screens::Battle {

namespace {

bool HasArea(const Platform::Rect& r) { return r.width > 0.0f && r.height > 0.0f; }

} // namespace

void MultiplayerBoardLayout::ConfigureLane(Platform::Canvas::Node* viewport, Platform::Canvas::Node* boardLayoutRegion,
                                           std::function<void()> bindPath, Core::Maps::LaneOrientation side) {
    screen_ = viewport;
    region_ = boardLayoutRegion;
    bindPath_ = std::move(bindPath);
    orientation_ = side;
    // Drops the co-op boards, so a reused component keeps no hold on the other mode's nodes.
    lower_ = {};
    upper_ = {};
    lane_ = true;
    Fit();
}

void MultiplayerBoardLayout::ConfigureCoop(Platform::Canvas::Node* viewport, Platform::Canvas::Node* local,
                                           Platform::Canvas::Node* partner) {
    screen_ = viewport;
    lower_ = local;
    upper_ = partner;
    region_ = {};
    bindPath_ = nullptr;
    lane_ = false;
    Fit();
}

void MultiplayerBoardLayout::Fit() {
    Platform::Canvas::Node* screen = screen_.Get();
    if (!screen) return;
    const Platform::Rect viewport = screen->Transform().GetRect();
    const Platform::Rect own = Transform().GetRect();
    // Before the first layout pass a rect can be empty. Stopping here also keeps zero sizes from
    // BoardRegion, which would throw.
    if (!HasArea(viewport) || !HasArea(own)) return;
    if (lane_) {
        Platform::Canvas::Node* region = region_.Get();
        if (!region) return;
        // Runs on every lane fit, but not once the region node is gone.
        if (bindPath_) bindPath_();
        const Platform::Rect r = PvpArenaLayoutGeometry::BoardRegion({own.width, own.height}, orientation_,
                                                                     {viewport.width, viewport.height});
        // The rect is in fractions of the lane, so its corners serve directly as anchors.
        region->Transform().Place({r.x, r.y}, {r.x + r.width, r.y + r.height});
        return;
    }
    Platform::Canvas::Node* lower = lower_.Get();
    Platform::Canvas::Node* upper = upper_.Get();
    // Both boards must be alive; neither is resized alone.
    if (!lower || !upper) return;
    const Platform::Vector2 board = TrialFieldLayout::BoardSize({viewport.width, viewport.height});
    lower->Transform().SetSizeDelta(board);
    upper->Transform().SetSizeDelta(board);
}

} // namespace Pelloran::Screens::Battle
