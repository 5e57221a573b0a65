/*
 * Builds and animates the captain's medallion and fits it, the start button and the star chart
 * entry into the safe area. HarborLayout::Bind finds the nodes, places the medallion and runs
 * Layout, which runs again on each size change. In the medallion, Refresh picks the leader and
 * builds its portrait, Step moves the portrait and sets the drawing time, and Draw paints the rest
 * from that same time and the portrait's position.
 */
#include "screens/lobby/harbor_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "screens/lobby/harbor_captain_geometry.h"
#include "screens/lobby/lobby_home_figures.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Either policy is enough to stop the motion; Step asks again at each wake, so a changed setting
// takes effect without a rebuild.
bool Resting() { return UI::UiMotionPolicy::ReducedEffects() || UI::UiMotionPolicy::EconomyCadence(); }

} // namespace

HarborCaptain* HarborCaptain::Place(Ui::Node& slot, const LobbyHomeContext& model) {
    if (!model.Profile || !model.FindUnit) return nullptr;
    Ui::Node& box = UI::UiFactory::Rect("CaptainOrrery", slot, {0, 0}, {1, 1});
    auto& fit = box.AddComponent<Ui::AspectRatioFitter>();
    fit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(1);
    auto& medallion = box.AddComponent<HarborCaptain>();
    medallion.SetRaycastTarget(false);
    medallion.ReceiveUpdates(true, true);
    medallion.model_ = model;
    // Refresh needs the profile and FindUnit from model_, so it has to follow the assignment
    // above.
    medallion.Refresh();
    return &medallion;
}

void HarborCaptain::OnEnable() {
    Ui::Graphic::OnEnable();
    // Clearing the deadline lets the next Step run at once, rather than wait out a time set before
    // the medallion was disabled.
    next_ = 0;
    sleeping_ = false;
    Refresh();
}

// Can be called at any time. When no leader or look can be found it returns early and leaves the
// current portrait standing.
void HarborCaptain::Refresh() {
    const Core::Profile::PlayerProfile* profile = model_.Profile;
    if (!profile || !model_.FindUnit) return;
    const auto leaderId = HarborCaptainGeometry::LeaderId(
        *profile, [this](std::string_view id) { return model_.FindUnit(id) != nullptr; });
    if (!leaderId) return;
    const Core::Units::UnitDefinition* leader = model_.FindUnit(*leaderId);
    if (!leader) return;
    // The resolver may be absent or answer null; the hero's default look then stands in.
    const Core::Units::BallVisualDefinition* look = model_.ResolveVisual ? model_.ResolveVisual(*leader) : nullptr;
    if (!look) look = leader->DefaultVisual();
    if (!look) return;
    // Looks are compared by address, so a definition edited in place does not count as a change.
    // The portrait must also still exist, otherwise it is built again.
    if (*leaderId == leader_ && look == look_ && portrait_) return;
    leader_ = *leaderId;
    look_ = look;
    tint_ = Mix(leader->DisplayColor(), Light, HarborCaptainGeometry::TintTowardsLight);
    if (Ui::Node* old = portrait_.Get()) old->DestroyImmediate();
    Ui::Node& box = UI::UiFactory::Rect("Captain_" + leader_, GetNode(), {0.123f, 0.161f}, {0.877f, 0.915f});
    // The hero's ball with the glass and motif the board gives it, still.
    Visuals::HeroBallPortrait(box).Bind(look, leader_, leader->DisplayColor());
    // The portrait's own graphics would take touches too, although the medallion's raycast is off,
    // so each one is switched off.
    std::vector<Ui::Graphic*> graphics;
    box.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* g : graphics) g->SetRaycastTarget(false);
    portrait_ = &box;
    // Waking the medallion makes the next Step pose the new portrait, even at rest, where a
    // sleeping medallion would otherwise be skipped.
    sleeping_ = false;
    next_ = 0;
    SetVerticesDirty();
}

void HarborCaptain::Update(float unscaledDeltaTime) { clock_ += unscaledDeltaTime; }

void HarborCaptain::LateUpdate(float) { Step(clock_); }

// Throttled by next_: calls before that time, without a portrait or while culled change nothing. A
// culled medallion leaves next_ alone, so it moves on the first step after it shows again.
void HarborCaptain::Step(double now) {
    Ui::Node* portrait = portrait_.Get();
    if (!portrait || now < next_ || Culled()) return;
    if (Resting()) {
        next_ = now + HarborCaptainGeometry::SleepSeconds;
        // The still pose is set once on falling asleep; later wakes only check whether motion is
        // allowed again.
        if (sleeping_) return;
        sleeping_ = true;
        // Time zero gives the resting frame: orbit radius 0.4 of the width, comets at their
        // starting angles.
        time_ = 0;
    } else {
        sleeping_ = false;
        next_ = now + HarborCaptainGeometry::StepSeconds;
        // Uses the running clock rather than a count of steps, so skipped frames do not slow the
        // motion.
        time_ = static_cast<float>(now);
    }
    const float w = GetNode().Transform().GetRect().width;
    Ui::RectTransform& rect = portrait->Transform();
    rect.SetAnchoredPosition({0, sleeping_ ? 0 : HarborCaptainGeometry::PortraitY(w, time_)});
    const float scale = HarborCaptainGeometry::PortraitScale(time_, sleeping_);
    rect.SetLocalScale({scale, scale, scale});
    SetVerticesDirty();
}

void HarborCaptain::Draw(const Platform::Rect& r) {
    Ui::Node* portrait = portrait_.Get();
    if (!portrait) return;
    const float w = r.width;
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    // The portrait box spans 0.161 to 0.915 in height, so its middle is 0.538, or 0.038 of the
    // width above the centre. Adding its current offset keeps the halo and orbit centred on the
    // bobbing ball.
    const Vector2 h{c.x, c.y + 0.038f * w + portrait->Transform().AnchoredPosition().y};
    const Vector2 b{c.x, c.y - 0.377f * w};
    const float radius = HarborCaptainGeometry::OrbitRadius(w, time_);

    Glow(h, 0.56f * w, Fade(tint_, 0.73f), Fade(tint_, 0));

    // Each disc is a fan of 32 triangles, and a step of Pi / 16 makes the last point close the
    // full turn. Later discs are painted over earlier ones, so the order matters.
    for (int k = 0; k < 3; ++k) {
        const HarborCaptainGeometry::Disc disc = HarborCaptainGeometry::PedestalDisc(k, w);
        const Vector2 centre{c.x, c.y + disc.CentreY};
        const Color inner = k == 2 ? tint_ : Bronze;
        const Color rim = k == 0 ? Bronze : k == 1 ? Gold : UI::StarCourtArt::Deep;
        Vector2 previous{centre.x + disc.RadiusX, centre.y};
        for (int j = 1; j <= 32; ++j) {
            const float theta = static_cast<float>(j) * Pi / 16;
            const Vector2 point{centre.x + disc.RadiusX * std::cos(theta), centre.y + disc.RadiusY * std::sin(theta)};
            Tri(centre, previous, point, inner, rim, rim);
            if (k == 2) {
                // Three bright stretches around the front rim: the sine peaks three times per
                // turn, blending gold into light.
                const float t = std::clamp(0.5f + 0.5f * std::sin(3 * theta), 0.0f, 1.0f);
                Line(previous, point, 0.021f * w, Mix(Gold, Light, t));
            } else {
                Line(previous, point, 0.011f * w, Bronze);
            }
            previous = point;
        }
    }
    Gem({b.x, b.y - 0.069f * w}, 0.042f * w, tint_);

    for (int comet = 0; comet < 2; ++comet) {
        const float a = HarborCaptainGeometry::CometHeadAngle(comet, time_);
        const auto at = [&](float u) {
            return Vector2{h.x + radius * std::cos(a - 1.86f * u), h.y + radius * std::sin(a - 1.86f * u)};
        };
        // The tail runs back from the head in 14 segments, each starting where the last one ended.
        // Opacity falls from 14/15 to 1/15 and the lines thin out, with the light core drawn over
        // the wider bronze.
        for (int j = 1; j <= 14; ++j) {
            const float u = static_cast<float>(j) / 15;
            const Vector2 from = at(static_cast<float>(j - 1) / 15), to = at(u);
            Line(from, to, w * (0.024f - 0.012f * u), Fade(Bronze, 1 - u));
            Line(from, to, w * (0.014f - 0.008f * u), Fade(Light, 1 - u));
        }
        const Vector2 head = at(0);
        Glow(head, 0.133f * w, Fade(tint_, 0.94f), Fade(tint_, 0));
        Star(head, 0.09f * w, {1, 1, 1, 1});
        // At rest the comets stay but the sparkles are left out.
        if (sleeping_) continue;
        for (int k = 0; k < 3; ++k) {
            const HarborCaptainGeometry::Sparkle s = HarborCaptainGeometry::SparkleAt(comet, k, time_, w);
            Star({b.x + s.Offset.x, b.y + s.Offset.y}, s.Radius, Light);
        }
    }
}

// Without both the start button and the star chart entry nothing is placed, and Layout keeps
// returning early. An existing captain box is reused.
void HarborLayout::Bind(Ui::Node& host, const LobbyHomeContext& model) {
    safe_ = &host;
    Ui::Node* play = host.FindChild("BattleSandbox");
    Ui::Node* book = host.FindChild("OpenStarChart");
    if (!play || !book) return;
    play_ = play;
    book_ = book;
    // Layout overwrites this anchor, so it is remembered before the first pass. Every later pass
    // then starts from the same base instead of from its own last result.
    playBase_ = play->Transform().AnchorMin();
    Ui::Node* captain = host.FindChild(CaptainName);
    if (!captain) captain = &UI::UiFactory::Rect(CaptainName, host, {0, 0}, {1, 1});
    captain_ = captain;
    medallion_ = HarborCaptain::Place(*captain, model);
    Layout();
}

void HarborLayout::Layout() {
    Ui::Node *safe = safe_.Get(), *play = play_.Get(), *book = book_.Get(), *captain = captain_.Get();
    if (!safe || !play || !book || !captain) return;
    const Platform::Rect rect = safe->Transform().GetRect();
    Ui::RectTransform& start = play->Transform();
    const LobbyHomeFigures::Harbor harbor =
        LobbyHomeFigures::HarborLayout(rect.width, rect.height, playBase_, start.AnchorMax().y);
    // When the figures do not apply to this size, all anchors stay as they were.
    if (!harbor.Applies) return;
    // Only the lower edge moves; the upper anchor, which is an input to the figures above, is left
    // untouched.
    start.SetAnchorMin({playBase_.x, harbor.PlayMinY});
    book->Transform().SetAnchors(harbor.ChartMin, harbor.ChartMax);
    captain->Transform().SetAnchors(harbor.CaptainMin, harbor.CaptainMax);
}

} // namespace Pelloran::Screens::Lobby
