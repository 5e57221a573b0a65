/*
 * Runs the lobby tour as a modal layer: four dim panels, an outline and a text card around one
 * lobby place at a time. Build resolves the places by name, creates the pieces and calls Next for
 * the first one. Next moves index_ on to a place that is active in the hierarchy and fills in the
 * card, while Layout, repeated on LateUpdate, keeps the pieces fitted to target_. Closing goes
 * through Finish, which runs the caller's callback at most once and leaves the layer itself in
 * place.
 */
#include "screens/onboarding/lobby_orientation_guide.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Onboarding {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;
using UI::CrystalUi;
using UI::GameLanguage;

namespace {

constexpr Color Dim{0.025f, 0.06f, 0.1f, 0.75f};
constexpr Color Gold{1, 0.77f, 0.3f, 1};
constexpr float EdgeThickness = 3;

void Anchor(Node& node, float l, float b, float r, float t) { node.Transform().Place({l, b}, {r, t}); }

} // namespace

const std::array<LobbyOrientationGuide::Place, LobbyOrientationGuide::StepCount>& LobbyOrientationGuide::Steps() {
    // The order here is the order of the tour, and targets_ is filled by the same index. Target
    // has to equal the node's name in the lobby exactly, or the step resolves to null and is
    // passed over.
    static const std::array<Place, StepCount> steps{{
        {"ModeStrip", "選擇戰鬥模式", "試煉可以逐層挑戰，對戰可以爭取獎盃，合作則是和隊友一起守住防線。"},
        {"NavCollection", "角色與編隊", "在角色頁查看英雄特性、升級與編隊，準備下一場戰鬥。"},
        {"NewPlayerMissionQuick", "新手任務", "在這裡開始戰鬥教學，也能查看任務進度並領取獎勵。"},
        {"TrophyRoad", "里程碑", "對戰獲得的獎盃會推進里程碑。達到門檻後，點進來領獎。"},
        {"StarPass", "星際通行證", "向左右滑動查看各階獎勵。上排是免費獎勵，下排是典藏獎勵。"},
        {"AncientChest", "遠古寶箱", "合作模式通過回合可累積寶箱進度，進度足夠時在這裡開箱。"},
        {"NavStore", "商城", "查看每日補給與商店商品。購買前可以先確認內容和價格。"},
        {"NavFriends", "好友", "在好友頁管理好友、邀請隊友，也能查看排行榜。"},
        {"NavGacha", "抽獎", "使用召喚券或鑽石召喚英雄，也能在這裡取得模組與超級增幅。"},
    }};
    return steps;
}

void LobbyOrientationGuide::Awake() { ReceiveUpdates(false, true); }

Node& LobbyOrientationGuide::Build(Node& canvas, Node& screen, std::function<void()> finish,
                                   std::function<void()> missions) {
    Node& layer = UI::UiFactory::Panel("NewPlayerMissionIntro", canvas, {0, 0, 0, 0}, {0, 0}, {1, 1}).GetNode();
    Platform::Canvas::Canvas& sorting = UI::CombatVisualLayers::ConfigureModalLayer(&layer);
    // Only ever raises the order: a layer that already sorts above the minimum keeps its place.
    if (sorting.SortingOrder() < MinimumOrder) sorting.SetSortingOrder(MinimumOrder);
    LobbyOrientationGuide& guide = layer.AddComponent<LobbyOrientationGuide>();
    guide.root_ = &layer;
    guide.finish_ = std::move(finish);
    guide.missions_ = std::move(missions);

    // The places as they stand now: one added later is never shown.
    for (size_t i = 0; i < Steps().size(); ++i) {
        // The lobby screen is searched first, so a node of the same name elsewhere on the canvas
        // is used only when the screen has none.
        Node* found = screen.FindDescendant(Steps()[i].Target, false);
        if (!found) found = canvas.FindDescendant(Steps()[i].Target, false);
        guide.targets_[i] = found;
    }

    for (size_t i = 0; i < guide.shades_.size(); ++i) {
        Node& shade = UI::UiFactory::Panel("Shade", layer, Dim, {0, 0}, {1, 1}).GetNode();
        guide.shades_[i] = &shade;
    }
    Node& focus = UI::UiFactory::Rect("Focus", layer, {0, 0}, {1, 1});
    guide.frame_ = &focus;
    // Each edge is anchored to a line of no thickness, so the offsets alone give it its size: 1.5
    // units to either side make 3. The same 1.5 units at both ends let neighbouring edges meet in
    // a full corner.
    const Vector2 half{EdgeThickness / 2, EdgeThickness / 2};
    struct Edge {
        Vector2 min, max, offsetMin, offsetMax;
    };
    const Edge edges[] = {
        {{0, 0}, {1, 0}, {-half.x, -half.y}, {half.x, half.y}}, // bottom
        {{0, 1}, {1, 1}, {-half.x, -half.y}, {half.x, half.y}}, // top
        {{0, 0}, {0, 1}, {-half.x, -half.y}, {half.x, half.y}}, // left
        {{1, 0}, {1, 1}, {-half.x, -half.y}, {half.x, half.y}}, // right
    };
    for (const Edge& e : edges) {
        Platform::Canvas::Image& edge =
            UI::UiFactory::Panel("Edge", focus, Gold, e.min, e.max, e.offsetMin, e.offsetMax);
        edge.SetRaycastTarget(false);
    }

    Platform::Canvas::Image& card = CrystalUi::Card("IntroCard", layer, {0.05f, 0.48f}, {0.95f, 0.75f}, 0);
    Node& box = card.GetNode();
    guide.card_ = &box;
    const Color ink = CrystalUi::Ink();
    guide.progress_ =
        &UI::LobbyChrome::Label("Progress", box, "", 23, ink, {0.06f, 0.78f}, {0.78f, 0.94f}, TextAnchor::MiddleLeft);
    guide.heading_ =
        &UI::LobbyChrome::Label("Title", box, "", 40, ink, {0.06f, 0.58f}, {0.9f, 0.8f}, TextAnchor::MiddleLeft);
    guide.detail_ =
        &UI::LobbyChrome::Label("Detail", box, "", 28, ink, {0.06f, 0.25f}, {0.94f, 0.58f}, TextAnchor::UpperLeft);
    LobbyOrientationGuide* self = &guide;
    CrystalUi::Button(
        "MissionIntroClose", box, "×", {0.83f, 0.77f}, {0.95f, 0.96f}, [self] { self->Finish(); }, 0, 30);
    CrystalUi::Button(
        "SkipNewPlayerMissions", box, "略過", {0.035f, 0.035f}, {0.22f, 0.23f}, [self] { self->Finish(); }, 0, 25);
    CrystalUi::Button(
        "OpenNewPlayerMissions", box, "查看新手任務", {0.24f, 0.035f}, {0.65f, 0.23f},
        [self] {
            // The callback runs from a copy on the stack, because it may remove the layer and with
            // it the guide that holds missions_. This button does not set finished_, so the tour
            // still counts as open afterwards.
            const std::function<void()> run = self->missions_;
            if (run) run();
        },
        0, 25);
    Platform::Canvas::Button& next = CrystalUi::Button(
        "GuideNext", box, "下一步", {0.67f, 0.035f}, {0.965f, 0.23f}, [self] { self->Next(); }, 2, 28);
    guide.nextLabel_ = &CrystalUi::Label(next);

    // Layout gives up while the layer has no size, so the canvas is updated before the first place
    // is measured.
    canvas.GetScene().UpdateCanvas();
    guide.Next();
    return layer;
}

// index_ starts at -1, so the first call lands on step 0 or the first present step after it.
// Presence is tested anew on every call: a place hidden since the tour opened drops out of both
// the walk and the count.
void LobbyOrientationGuide::Next() {
    const int32_t count = static_cast<int32_t>(Steps().size());
    // After the last place index_ stays at count, and further calls do nothing.
    if (index_ >= count) return;
    ++index_;
    const auto present = [this](int32_t step) {
        const Node* node = targets_[static_cast<size_t>(step)].Get();
        return node && node->ActiveInHierarchy();
    };
    while (index_ < count && !present(index_)) ++index_;
    // Clearing target_ stops Layout from moving anything more. When no place is present at all,
    // this branch is reached from Build, so the finish callback runs before Build has returned the
    // layer.
    if (index_ >= count) {
        target_ = nullptr;
        Finish();
        return;
    }
    target_ = targets_[static_cast<size_t>(index_)];
    // Counts present places only. With steps 0, 2 and 5 present and index_ at 2, position is 2 and
    // shown is 3, so the card reads "2 / 3"; at step 5 both are 3 and the button turns to "完成".
    int32_t position = 0, shown = 0;
    for (int32_t step = 0; step < count; ++step) {
        if (!present(step)) continue;
        ++shown;
        if (step <= index_) position = shown;
    }
    const bool last = position == shown;
    if (Platform::Canvas::Text* progress = progress_.Get()) {
        UI::VexmoorText::Reformat(*progress, [position, shown] {
            return GameLanguage::Translate("大廳導覽") + GameLanguage::Spaced(" ") + std::to_string(position) + " / " +
                   std::to_string(shown);
        });
    }
    const Place& place = Steps()[static_cast<size_t>(index_)];
    if (Platform::Canvas::Text* t = heading_.Get()) t->SetText(std::string(place.Title));
    if (Platform::Canvas::Text* t = detail_.Get()) t->SetText(std::string(place.Detail));
    if (Platform::Canvas::Text* t = nextLabel_.Get()) t->SetText(last ? "完成" : "下一步");
    Layout();
}

// Works from the current rectangles each time, so the outline follows a place that moves or a
// layer that changes size. Every early return leaves the previous placement standing.
void LobbyOrientationGuide::Layout() {
    Node* target = target_.Get();
    Node* root = root_.Get();
    if (!target || !root) return;
    const Platform::Rect area = root->Transform().GetRect();
    if (area.width <= 0 || area.height <= 0) return;
    const std::array<Vector2, 4> world = target->Transform().GetWorldCorners();
    // Bottom-left and top-right, as fractions of the layer.
    for (size_t i = 0; i < world.size(); ++i) {
        Vector2 local;
        if (!root->Transform().InverseTransformPoint(world[i], local)) return;
        // Local points are measured from the layer's own origin, so its left and bottom edges are
        // subtracted first: with area.x at -500 and a width of 1000, a local x of -250 becomes
        // 0.25. Clamping holds a place that is partly off the layer to its border.
        corners_[i] = {std::clamp((local.x - area.x) / area.width, 0.0f, 1.0f),
                       std::clamp((local.y - area.y) / area.height, 0.0f, 1.0f)};
    }
    const Vector2 low = corners_[0], high = corners_[2];
    const float left = std::max(0.0f, low.x - 0.004f), bottom = std::max(0.0f, low.y - 0.003f);
    const float right = std::min(1.0f, high.x + 0.004f), top = std::min(1.0f, high.y + 0.003f);
    if (Node* frame = frame_.Get()) Anchor(*frame, left, bottom, right, top);
    // Left, bottom, right, top of each shade: a full-width band below the place, one above it,
    // then the two sides between them. They touch without overlapping, as an overlap would look
    // darker than the rest.
    const float spans[4][4] = {{0, 0, 1, bottom}, {0, top, 1, 1}, {0, bottom, left, top}, {right, bottom, 1, top}};
    for (size_t i = 0; i < shades_.size(); ++i)
        if (Node* shade = shades_[i].Get()) Anchor(*shade, spans[i][0], spans[i][1], spans[i][2], spans[i][3]);
    // The card keeps clear of the place: below one in the upper half, above one in the lower.
    const float cardBottom = bottom + top > 1 ? std::max(0.065f, bottom - 0.28f) : std::min(0.665f, top + 0.02f);
    if (Node* card = card_.Get()) Anchor(*card, 0.05f, cardBottom, 0.95f, cardBottom + 0.26f);
}

void LobbyOrientationGuide::LateUpdate(float) { Layout(); }

void LobbyOrientationGuide::Finish() {
    // Once: "×", "略過" and the end of the tour all close it, and the shell removes the layer only once.
    if (finished_) return;
    // Set before the callback runs, so a call back into Finish from there is dropped.
    finished_ = true;
    // A copy again, since the callback may destroy this component while it is still running.
    const std::function<void()> run = finish_;
    if (run) run();
}

} // namespace Pelloran::Screens::Onboarding
