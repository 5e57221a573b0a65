// The capture mode's scripted checks: each prepares the throw-away profile or the running battle,
// drives the real screen and writes one English line that tooling reads beside the screenshot.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_session.h"
#include "core/battle/board_unit.h"
#include "core/battle/enemy_runtime.h"
#include "core/battle/projectile_runtime.h"
#include "core/combat/combat_runtime.h"
#include "core/match/match_session.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/records/hit_resolution.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"
#include "platform/canvas/scene.h"
#include "platform/engine/routine.h"
#include "screens/battle/lanes/battle_board_drag_cell.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "shell/context/area_context.h"
#include "shell/host/capture_host.h"
#include "shell/preview/preview_command_line.h"
#include "shell/preview/visual_evidence_fixtures.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Shell::Preview {

namespace {

using Core::Battle::BoardUnit;
using Platform::Vector2;
using Platform::Canvas::Button;
using Platform::Canvas::EventSystem;
using Platform::Canvas::Node;
using Platform::Canvas::PointerEventData;
using Screens::Heroes::UnitConstellationArtView;
using Screens::Heroes::UnitDetailTabsView;

constexpr std::string_view MoonfanId = "moonfan";
constexpr std::string_view MoonfanShards = "unit_shard:moonfan";
// The routes share one preparation and one routine. They differ in the constellation rank and
// shard amount that are seeded, and only the interaction route goes on past the first node
// selection to spend shards.
constexpr std::string_view ArtRoute = "moonfan-constellation-art";
constexpr std::string_view FirstRankRoute = "moonfan-constellation-art-c1";
constexpr std::string_view LockedRoute = "moonfan-constellation-art-locked";
constexpr std::string_view InteractionRoute = "moonfan-constellation-art-interaction";
constexpr std::string_view ArtFailed = "PELLORAN_CONSTELLATION_ART_EVIDENCE_FAILED: ";
constexpr std::string_view DragFailed = "PELLORAN_DRAG_EVIDENCE_FAILED: ";
constexpr std::string_view ProjectileFailed = "PELLORAN_PROJECTILE_EVIDENCE_FAILED: ";

// The premium board, slot by slot.
constexpr std::array<std::string_view, 14> PremiumBoard = {"ruzezire", "taiji", "taiji",    "moonfan", "frost",
                                                           "taiji",    "taiji", "ruzezire", "taiji",   "taiji",
                                                           "volt",     "taiji", "taiji",    "ruzezire"};
// A placed unit's runtime id is this base plus its overall slot, so slot 3 of the first board gets
// 1003 and units on different slots never share an id.
constexpr int32_t PremiumRuntimeBase = 1000;
// The projectile handlers tell the two shots apart only by the runtime id of the unit that fired,
// so these two ids must differ from each other.
constexpr int32_t FirstShooter = 8100;
constexpr int32_t SecondShooter = 8101;
// Length of one scripted glide in unscaled seconds; both drags use it.
constexpr float DragSeconds = 0.8f;

// Returns null for a null root or when nothing matches. The pointer owns nothing, so callers that
// keep it across a wait put it in a Ref and test it again.
template <class T>
T* FirstUnder(const Node* root) {
    if (!root) return nullptr;
    std::vector<T*> found;
    root->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

// Up to three decimals, trailing zeros dropped.
std::string Decimal(double value) { return Platform::NumberFormat::Format(value, "0.###"); }

std::string Flag(bool value) { return value ? "True" : "False"; }

const char* PhaseName(Core::Records::MatchPhase phase) {
    switch (phase) {
    case Core::Records::MatchPhase::Countdown: return "Countdown";
    case Core::Records::MatchPhase::Playing: return "Playing";
    case Core::Records::MatchPhase::Boss: return "Boss";
    case Core::Records::MatchPhase::Finished: return "Finished";
    }
    // Reached only by a value outside the four listed phases, which then prints as an empty
    // string.
    return "";
}

// The first node's shard price; a negative one costs nothing.
int32_t FirstNodeCost(const Core::Units::UnitDefinition& hero) {
    // A hero without nodes, or with a null first node, also costs 0. A price of -5 becomes 0, so
    // the expected shard total never rises after an unlock.
    const auto& nodes = hero.Constellation().Nodes();
    return nodes.empty() || !nodes.front() ? 0 : std::max(0, nodes.front()->ShardCost());
}

} // namespace

// True only when the preview root lies strictly below the throw-away folder and is also the
// profile root in use. The constellation preparation overwrites levels, unlocks and shards and
// saves them, so it refuses to run without this.
bool VisualEvidenceFixtures::PreviewProfileIsolated() const {
    if (context_.State().previewProfileRoot.empty()) return false;
    // Compared as normalised text, ignoring case, so that no ".." walks out of the throw-away folder.
    const std::filesystem::path root = std::filesystem::path(context_.State().previewProfileRoot).lexically_normal();
    // Normalising already folds "a/../b" into "b". A ".." that is still there leads a relative
    // path and can't be resolved as text, so it is refused.
    for (const auto& part : root)
        if (part == "..") return false;
    // Joining with an empty name ends the folder in a separator. Without it, a sibling such as
    // "OrluneVisualPreview2" would pass the prefix test below.
    const std::string folder = Platform::Text::ToLowerInvariant(
        ((host_.PreviewTemporaryFolder() / "OrluneVisualPreview").lexically_normal() / "").string());
    const std::string own = Platform::Text::ToLowerInvariant(root.string());
    // The size test refuses the folder itself, since something must follow its separator. The last
    // comparison is also textual, so both roots must agree on a trailing separator: "x/p" and
    // "x/p/" do not match.
    return own.size() > folder.size() && own.compare(0, folder.size(), folder) == 0 &&
           Platform::Text::ToLowerInvariant(context_.ProfileRoot().lexically_normal().string()) == own;
}

// Seeds the profile for one route and saves it. On a failed check it logs one error and returns
// false before the profile is touched.
bool VisualEvidenceFixtures::ConfigureConstellationArtPreview(std::string_view route) {
    PlayerRuntime* runtime = context_.Runtime();
    Core::Profile::PlayerService* players = runtime ? runtime->playerService.get() : nullptr;
    const GameDefinitions& definitions = context_.Definitions();
    const auto found = definitions.unitsById.find(MoonfanId);
    const Core::Units::UnitDefinition* moonfan = found == definitions.unitsById.end() ? nullptr : found->second.get();
    // The order matters: the null tests come before the constellation is read. The count of five
    // matches the five node buttons that the routine later demands.
    if (!PreviewProfileIsolated() || !players || !moonfan || moonfan->Constellation().Nodes().size() != 5) {
        Platform::Log::Error(std::string(ArtFailed) + "isolated profile or Moonfan content unavailable.");
        return false;
    }
    Core::Profile::PlayerProfile& profile = players->Profile();
    Core::Profile::UnitProgressionEntry& progression = profile.ProgressionFor(MoonfanId);
    progression.Level = 20;
    // The full chart gets rank 5 and the first-rank route 1. The locked and interaction routes
    // start at 0, which the unlock check relies on when it expects 0 to become 1.
    progression.Constellation = route == ArtRoute ? 5 : route == FirstRankRoute ? 1 : 0;
    // The id is added only when absent, so preparing the same profile again leaves no duplicate
    // entry.
    if (std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), MoonfanId) == profile.UnlockedUnits.end())
        profile.UnlockedUnits.emplace_back(MoonfanId);
    // For the interaction route a first node priced 10 gives 33 shards, so one unlock leaves 23.
    // That makes a missing charge (33) and a double charge (13) both visible. The locked route has
    // none to spend.
    profile.InventoryFor(MoonfanShards).Amount = route == LockedRoute        ? 0
                                                 : route == InteractionRoute ? FirstNodeCost(*moonfan) + 23
                                                                             : 9999;
    players->Save();
    return true;
}

// Presses a button only when it is active, enabled and interactable, and accepts null. The false
// result is how the routine notices a control that a player could not have used.
bool VisualEvidenceFixtures::InvokeConstellationPreviewButton(Button* button) {
    if (!button || !button->GetNode().ActiveInHierarchy() || !button->IsActiveAndEnabled() || !button->IsInteractable())
        return false;
    button->Press();
    return true;
}

// Drives the chart through its own buttons, waiting between steps, and stops at the first step
// that fails with one error line. The route is taken by value because the routine still reads it
// after its first suspension, when a caller's string may be gone.
Platform::Routine VisualEvidenceFixtures::PreviewConstellationArt(std::string route) {
    if (context_.State().previewProfileRoot.empty()) co_return;
    auto fail = [](std::string_view reason) { Platform::Log::Error(std::string(ArtFailed) + std::string(reason)); };
    // Asks for the current screen at each call instead of keeping it, because the unlock replaces
    // the views below it.
    auto screen = [this] { return context_.Screens().Screen(); };
    // This and the shard lookup read the live profile each time, so values before and after a
    // press can be compared. Neither tests the runtime for null; they are first called after the
    // check that does.
    auto progression = [this]() -> Core::Profile::UnitProgressionEntry& {
        return context_.Runtime()->playerService->Profile().ProgressionFor(MoonfanId);
    };
    auto shards = [this] { return context_.Runtime()->playerService->Profile().InventoryFor(MoonfanShards).Amount; };
    // The index counts from 0 while the chart's selected node counts from 1: pressing index 1 must
    // give selected node 2. A missing chart or an index past the end gives false.
    auto pressNode = [](UnitConstellationArtView* art, size_t index) {
        return art && index < art->NodeButtons().size() &&
               InvokeConstellationPreviewButton(art->NodeButtons()[index].Get());
    };
    auto tabIs = [](UnitDetailTabsView* tabs, std::string_view id) {
        return tabs && tabs->SelectedTabId() && *tabs->SelectedTabId() == id;
    };

    // Pointer input is switched off so that a real mouse can't change the selection between steps.
    // The script presses the buttons directly and does not need it. With the keep-open switch,
    // input stays on.
    if (!PreviewCommandLine::Has(context_.Args(), PreviewCommandLine::KeepOpenSwitch) && host_.InputScene())
        host_.InputScene()->Events().SetEnabled(false);
    co_await Platform::WaitRealSeconds(2.2);

    // Held as Refs because the views can go away during a wait; that is why the steps below test
    // them again after each one.
    Platform::Canvas::Ref<UnitConstellationArtView> art(FirstUnder<UnitConstellationArtView>(screen()));
    Platform::Canvas::Ref<UnitDetailTabsView> tabs(FirstUnder<UnitDetailTabsView>(screen()));
    // One button a node: the chart's five ranks.
    if (!art || !context_.Runtime() || art->NodeButtons().size() != 5 || !pressNode(art.Get(), 1)) {
        fail("chart or second node is not interactive.");
        co_return;
    }
    if (art->SelectedNodeIndex() != 2 || !tabIs(tabs.Get(), "constellation")) {
        fail("node selection did not update the live chart.");
        co_return;
    }
    // The other routes only need the chart open with node 2 selected. The level and rank in the
    // line are read back from the profile, not repeated from the route.
    if (route != InteractionRoute) {
        Platform::Log::Info(
            "PELLORAN_CONSTELLATION_ART_PREVIEW_VERIFIED: level=" + std::to_string(progression().Level) +
            ", constellation=" + std::to_string(progression().Constellation) +
            ", selectedNode=2, isolatedProfile=true.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.55);

    // The charge is checked against the first node's price, so that node must be the selected one
    // before the primary button is pressed.
    if (!art || !pressNode(art.Get(), 0) || art->SelectedNodeIndex() != 1) {
        fail("first node could not be selected.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.6);

    // Rank and shards are read right before the press, with no wait in between, so the differences
    // measured later belong to the unlock.
    const int32_t before = progression().Constellation;
    const int32_t shardsBefore = shards();
    const auto found = context_.Definitions().unitsById.find(MoonfanId);
    const int32_t cost =
        found == context_.Definitions().unitsById.end() || !found->second ? 0 : FirstNodeCost(*found->second);
    if (!art || !InvokeConstellationPreviewButton(art->PrimaryActionButton())) {
        fail("the real unlock button was disabled.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.7);

    const int32_t now = progression().Constellation;
    const int32_t shardsAfter = shards();
    // The unlock rebuilds the screen: the views are looked up again.
    art = FirstUnder<UnitConstellationArtView>(screen());
    tabs = FirstUnder<UnitDetailTabsView>(screen());
    // Selects node 2 again on the rebuilt chart. The tab and effects round trips below must bring
    // back exactly this selection.
    const bool reselected = art && tabs && pressNode(art.Get(), 1);
    // The unlock must raise the rank from 0 to 1 and charge once. With a price of 10, 33 shards
    // must become 23; 33 or 13 fails, and so does a rebuilt chart whose second node can't be
    // pressed.
    if (before != 0 || now != 1 || shardsAfter != shardsBefore - cost || !reselected) {
        fail("unlock constellation=" + std::to_string(before) + "->" + std::to_string(now) +
             ", shards=" + std::to_string(shardsBefore) + "->" + std::to_string(shardsAfter) +
             ", expectedCost=" + std::to_string(cost) + ".");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.5);

    // Finds a button by its node's name. A null root, an unknown name or a node without a button
    // all end in false, so the caller needs no tests of its own.
    auto pressNamed = [](Node* root, std::string_view name) {
        Node* node = root ? root->FindDescendant(name) : nullptr;
        return node && InvokeConstellationPreviewButton(node->GetComponent<Button>());
    };
    if (!art || !pressNamed(&art->GetNode(), "ArtTab_attributes") || !tabIs(tabs.Get(), "attributes")) {
        fail("the chart's attributes tab did not open.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.55);

    // The way back goes through the hub's own tab, not the chart's. The chart must be visible
    // again and still hold node 2, so a view that was reset to its default selection fails.
    if (!tabs || !pressNamed(&tabs->GetNode(), "HubTab_constellation") || !tabIs(tabs.Get(), "constellation") || !art ||
        !art->GetNode().ActiveInHierarchy() || art->SelectedNodeIndex() != 2) {
        fail("returning to the chart lost the selected node.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.55);

    if (!art || !InvokeConstellationPreviewButton(art->AllEffectsButton())) {
        fail("the full effects list could not be opened.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(1.2);

    // Pressing requires the button to be active, so this also proves that the list opened and
    // offers a way back.
    if (!art || !InvokeConstellationPreviewButton(art->ReturnToChartButton())) {
        fail("the full effects list did not expose its return button.");
        co_return;
    }
    co_await Platform::WaitRealSeconds(0.7);

    // Compares with the shard count taken after the unlock, not before it: the tabs and the
    // effects list must neither charge again nor raise the rank past 1.
    if (!art || art->SelectedNodeIndex() != 2 || !tabIs(tabs.Get(), "constellation") ||
        progression().Constellation != 1 || shards() != shardsAfter) {
        fail("the round trip changed selection or charged again.");
        co_return;
    }
    Platform::Log::Info(
        "PELLORAN_CONSTELLATION_ART_EVIDENCE_VERIFIED: actualButtons=true, constellation=0->1, shards=" +
        std::to_string(shardsBefore) + "->" + std::to_string(shardsAfter) + ", cost=" + std::to_string(cost) +
        ", tabRoundTrip=true, fullEffectsRoundTrip=true, selectedNode=2, isolatedProfile=true.");
}

// Fills every board with the fixed line-up. It does nothing unless the premium flag, a preview
// profile root, a battle and its combat are all present.
void VisualEvidenceFixtures::PopulatePremiumCombatCaptureFixture() {
    Core::Battle::BattleSession* battle = context_.Road().Battle();
    if (!context_.Road().PreviewPremiumCombat || context_.State().previewProfileRoot.empty() || !battle ||
        !context_.Road().Combat())
        return;
    const int32_t slots = battle->SlotsPerBoard();
    // A board with fewer than 14 slots takes only the start of the line-up; on a larger one the
    // slots past the line-up keep what they had.
    const int32_t used = std::min<int32_t>(slots, static_cast<int32_t>(PremiumBoard.size()));
    for (int32_t b = 0; b < battle->BoardCount(); ++b)
        for (int32_t j = 0; j < used; ++j) {
            const std::string_view id = PremiumBoard[static_cast<size_t>(j)];
            const auto found = context_.Definitions().unitsById.find(id);
            // A unit missing from the definitions leaves its slot as it was; the others are still
            // placed.
            if (found == context_.Definitions().unitsById.end() || !found->second) continue;
            // Slots are numbered across boards. With 14 slots a board, index 3 of the second board
            // is slot 17, and its unit gets runtime id 1017.
            const int32_t slot = b * slots + j;
            // The taiji ranks cycle through 1, 2 and 3 by index. Slots 2 and 5 both come out at
            // rank 3 (2 % 3 + 1 and 5 % 3 + 1), the matching pair that the drag check merges into
            // rank 4.
            battle->PlaceUnit(slot, std::make_shared<BoardUnit>(slot + PremiumRuntimeBase, found->second,
                                                                id == "taiji" ? j % 3 + 1 : 1));
        }
    context_.Road().RefreshBattle();
}

// Makes two drags from slot 2: one into open space that is held and measured, then one dropped on
// slot 5 to merge. It needs the premium line-up, because the merge counts on equal units in those
// two slots.
Platform::Routine VisualEvidenceFixtures::PreviewWholeBallDrag() {
    co_await Platform::WaitRealSeconds(3.0);
    const std::vector<Node*>& cells = context_.Road().BattleCells();
    if (context_.State().previewProfileRoot.empty() || !context_.Road().PreviewPremiumCombat || cells.size() <= 5 ||
        !cells[2] || !cells[5] || !host_.InputScene())
        co_return;
    Platform::Canvas::Ref<Platform::Canvas::Node> sourceCell(cells[2]);
    Platform::Canvas::Ref<Screens::Battle::BattleBoardDragCell> source(
        cells[2]->GetComponent<Screens::Battle::BattleBoardDragCell>());
    Platform::Canvas::Ref<Screens::Battle::BattleBoardDragCell> target(
        cells[5]->GetComponent<Screens::Battle::BattleBoardDragCell>());
    // The ball is looked up while it still sits under its cell. Lifting takes it out of there, and
    // this Ref is what lets the routine follow it.
    Platform::Canvas::Ref<Visuals::BallVisualView> ball(FirstUnder<Visuals::BallVisualView>(cells[2]));
    if (!source || !target || !ball) {
        Platform::Log::Error(std::string(DragFailed) + "portrait or attack origin stayed at the source slot.");
        co_return;
    }
    auto ballPoint = [&ball] { return ball->GetNode().Transform().TransformPoint({0, 0}); };
    const Vector2 start = ballPoint();
    // The target scales with the screen: at 1000 by 500 the ball moves by 240 and 55.
    const Vector2 end = start + Vector2{0.24f * static_cast<float>(context_.EngineOf()->ScreenWidth()),
                                        0.11f * static_cast<float>(context_.EngineOf()->ScreenHeight())};
    // A touch of its own, sent straight to the cells as the event system would.
    PointerEventData pointer;
    pointer.pointerId = 0;
    pointer.position = start;
    pointer.pressPosition = start;
    pointer.pointerDrag = &source->GetNode();
    pointer.dragging = true;
    auto move = [&pointer](Vector2 to) {
        // The delta must be taken before the position is overwritten, otherwise it would be zero.
        pointer.delta = to - pointer.position;
        pointer.position = to;
    };
    // The pointer's place `seconds` into a glide of DragSeconds from `from` to `to`.
    auto along = [](Vector2 from, Vector2 to, double seconds) {
        // Halfway at 0.4 s. The clamp makes a late frame, say at 0.95 s, land exactly on the
        // destination instead of beyond it.
        return from + (to - from) * std::clamp(static_cast<float>(seconds / DragSeconds), 0.0f, 1.0f);
    };

    EventSystem::SendBeginDrag(source->GetNode(), pointer);
    double started = context_.EngineOf()->UnscaledTimeAsDouble();
    for (bool done = false; !done;) {
        co_await Platform::NextFrame();
        if (!source || !ball) co_return;
        const double seconds = context_.EngineOf()->UnscaledTimeAsDouble() - started;
        // Decided before the move, so the frame that passes the limit still sends one last drag
        // event at the end point.
        done = seconds >= DragSeconds;
        move(along(start, end, seconds));
        EventSystem::SendDrag(source->GetNode(), pointer);
    }
    // No end event has been sent, so the ball stays lifted through this wait and the check below
    // sees a held drag, not a moving one.
    co_await Platform::WaitRealSeconds(4.0);
    if (!source || !ball || !sourceCell) co_return;

    const Vector2 origin = context_.Road().GetBoardSlotPosition(2);
    const Vector2 carried = context_.Road().WorldToScreenLocal(ballPoint());
    // Passes when the slot's reported position has followed the ball to within 2 units and the
    // cell no longer holds its visual. An offset of (1, 1) is about 1.41 and passes; (3, 4) is 5
    // and fails.
    if ((origin - carried).Magnitude() <= 2.0f && !sourceCell->FindChild("UnitVisual"))
        Platform::Log::Info("PELLORAN_DRAG_EVIDENCE_READY: original portrait lifted; attack origin follows; normal "
                            "combat remained active.");
    else
        Platform::Log::Error(std::string(DragFailed) + "portrait or attack origin stayed at the source slot.");
    // Ends without a drop, so no target cell receives the unit and the second drag can start from
    // the same source.
    EventSystem::SendEndDrag(source->GetNode(), pointer);
    co_await Platform::WaitRealSeconds(0.6);
    if (!source || !target) co_return;

    // Puts the pointer back at the first starting point. The press position is reset with it, so
    // the new drag doesn't begin from the old end point.
    move(start);
    pointer.pressPosition = start;
    EventSystem::SendBeginDrag(source->GetNode(), pointer);
    const Vector2 destination = target->GetNode().Transform().WorldBounds().center();
    started = context_.EngineOf()->UnscaledTimeAsDouble();
    for (bool done = false; !done;) {
        co_await Platform::NextFrame();
        if (!source || !target) co_return;
        const double seconds = context_.EngineOf()->UnscaledTimeAsDouble() - started;
        done = seconds >= DragSeconds;
        move(along(start, destination, seconds));
        EventSystem::SendDrag(source->GetNode(), pointer);
    }
    // The drop goes to the target while the drag is still open; the end event then closes it on
    // the source.
    EventSystem::SendDrop(target->GetNode(), pointer);
    EventSystem::SendEndDrag(source->GetNode(), pointer);

    const Core::Battle::BattleSession* battle = context_.Road().Battle();
    // Without a battle an empty list takes its place, and the size test below then reports the
    // failure instead of reading a null pointer.
    const auto& board = battle ? battle->Board() : std::vector<Core::Battle::BoardUnitPtr>{};
    // The merge counts only if slot 2 is empty and slot 5 holds one rank above the two rank 3
    // units.
    if (board.size() > 5 && !board[2] && board[5] && board[5]->StarRank == 4)
        Platform::Log::Info("PELLORAN_DRAG_MERGE_VERIFIED: source empty, target rank 4.");
    else
        Platform::Log::Error(std::string(DragFailed) + "same-board drag merge was not accepted.");
}

// Stages two shots at one enemy: the first kills it, and the second, already under way, must then
// be cancelled without damage or a lingering effect. It waits for a running fight, replaces the
// boards with its own shooters and judges what the combat events recorded.
Platform::Routine VisualEvidenceFixtures::PreviewProjectileCancellation() {
    if (context_.State().previewProfileRoot.empty() || !context_.Road().PreviewPremiumCombat) co_return;
    if (host_.InputScene()) host_.InputScene()->Events().SetEnabled(false);
    double deadline = context_.RealtimeNow() + 35.0;

    // Ready means that the battle, combat and match exist, no entry transition or overclock choice
    // is open, and at least one enemy is alive and can be targeted.
    auto ready = [this] {
        Core::Combat::CombatRuntime* combat = context_.Road().Combat();
        if (!context_.Road().Battle() || !combat || !context_.Road().Match() ||
            context_.Road().BattleEntryTransitionActive() || context_.Road().Match()->OverclockSelectionPending())
            return false;
        for (const auto& enemy : combat->Enemies())
            if (enemy && enemy->IsAlive() && enemy->IsTargetable) return true;
        return false;
    };
    while (!ready()) {
        // After 35 seconds the routine gives up and logs the phase, the pending choice and the
        // enemy count. A part that doesn't exist prints as empty.
        if (context_.RealtimeNow() >= deadline) {
            const Core::Match::MatchSession* match = context_.Road().Match();
            const Core::Combat::CombatRuntime* combat = context_.Road().Combat();
            Platform::Log::Error(std::string(ProjectileFailed) +
                                 "waiting for combat; phase=" + (match ? PhaseName(match->Phase()) : "") +
                                 ", overclock=" + (match ? Flag(match->OverclockSelectionPending()) : "") +
                                 ", enemies=" + (combat ? std::to_string(combat->Enemies().size()) : "") + ".");
            co_return;
        }
        co_await Platform::NextFrame();
    }

    startRecorder_();
    Core::Battle::BattleSession* battle = context_.Road().Battle();
    Core::Combat::CombatRuntime* combat = context_.Road().Combat();
    // Clears every slot, so that the units placed below are the only ones on the boards.
    for (int32_t slot = 0; slot < static_cast<int32_t>(battle->Board().size()); ++slot)
        battle->PlaceUnit(slot, nullptr);
    // First slot of the last board. With two boards of 14 this is 14, which puts the shooters on
    // slots 20 and 23.
    const int32_t offset = battle->SlotsPerBoard() * (battle->BoardCount() - 1);
    const auto moonfan = context_.Definitions().unitsById.find(MoonfanId);
    if (moonfan == context_.Definitions().unitsById.end() || !moonfan->second) co_return;

    // The fixture's one record; the handlers write only here.
    struct Watch {
        std::optional<Core::Battle::ProjectileRuntime> first;
        std::optional<Core::Battle::ProjectileRuntime> later;
        std::optional<int32_t> target;
        // Stays empty until the second shot resolves, so a shot still in flight can be told from
        // one that resolved.
        std::optional<Core::Records::HitResolutionKind> laterKind;
        bool firstConfirmed = false;
        // Counts invalid-target results for the second shot. The final check wants exactly one, so
        // a repeated event fails it.
        int32_t cancelled = 0;
    };
    // Shared, because both handlers and the routine read or write the same record.
    auto watch = std::make_shared<Watch>();
    Platform::Subscription launched = combat->ProjectileLaunched.Subscribe(
        [watch, battle, combat, offset, hero = moonfan->second](const Core::Battle::ProjectileRuntime& shot) {
            // Only the first shot of each shooter is recorded; their later shots match neither
            // branch.
            if (shot.SourceUnitRuntimeId == FirstShooter && !watch->first) {
                watch->first = shot;
                for (const auto& enemy : combat->Enemies())
                    if (enemy && enemy->RuntimeId == shot.TargetEnemyRuntimeId) {
                        watch->target = enemy->RuntimeId;
                        // Shield and health are cut after the shot has launched, so this shot is
                        // enough to kill. The second shooter is placed in the same step, to fire
                        // while the first shot is still flying.
                        enemy->ShieldHitsRemaining = 0;
                        enemy->Hp = 1.0f;
                        battle->PlaceUnit(offset + 9, std::make_shared<BoardUnit>(SecondShooter, hero, 1));
                        break;
                    }
            } else if (shot.SourceUnitRuntimeId == SecondShooter && !watch->later) {
                watch->later = shot;
            }
        });
    Platform::Subscription resolved =
        combat->HitResolved.Subscribe([watch](const Core::Records::HitResolvedEvent& hit) {
            // Only results of the recorded shots count. The first one must be confirmed; any other
            // result leaves the flag false and the wait below runs to its limit.
            if (watch->first && hit.ProjectileRuntimeId == watch->first->RuntimeId)
                watch->firstConfirmed = hit.Resolution.Kind == Core::Records::HitResolutionKind::Confirmed;
            if (watch->later && hit.ProjectileRuntimeId == watch->later->RuntimeId) {
                watch->laterKind = hit.Resolution.Kind;
                if (hit.Resolution.Kind == Core::Records::HitResolutionKind::TargetInvalid) ++watch->cancelled;
            }
        });
    // Placed only after both handlers are subscribed, so its first launch can't be missed.
    battle->PlaceUnit(offset + 6, std::make_shared<BoardUnit>(FirstShooter, moonfan->second, 1));
    context_.Road().RefreshBattle();
    deadline = context_.RealtimeNow() + 8.0;

    while (!(watch->firstConfirmed && watch->cancelled != 0) && context_.RealtimeNow() < deadline) {
        co_await Platform::NextFrame();
        // The battle and combat pointers were taken before the wait. Once the road has another
        // combat they no longer belong to the running fight, so the routine ends without using
        // them.
        if (context_.Road().Combat() != combat) co_return;
    }
    launched.Reset();
    resolved.Reset();

    bool targetDead = false;
    // An enemy that has left the list counts as dead, as does one still listed but not alive.
    // Without a recorded target the result stays false.
    if (watch->target)
        targetDead = std::none_of(combat->Enemies().begin(), combat->Enemies().end(), [&](const auto& enemy) {
            return enemy && enemy->RuntimeId == *watch->target && enemy->IsAlive();
        });
    // A cancelled shot lands nothing; one that hit carries its damage.
    const std::optional<float> laterDamage =
        !watch->later
            ? std::nullopt
            : std::optional<float>(
                  watch->laterKind == Core::Records::HitResolutionKind::Confirmed ? watch->later->Damage : 0.0f);
    const Visuals::CombatParticleSystem* particles = context_.Road().CombatParticles();
    const std::optional<bool> laterPlaying =
        !watch->later || !particles ? std::nullopt
                                    : std::optional<bool>(particles->IsPlaying(
                                          context_.Road().VisualProjectileId(watch->later->RuntimeId, false, false)));
    // The damage and effect values are optional, and an empty one equals neither 0 nor false. A
    // second shot that never launched, or a missing particle system, therefore fails the check
    // instead of passing unnoticed.
    const bool verified =
        watch->first && watch->later && watch->first->TargetEnemyRuntimeId == watch->later->TargetEnemyRuntimeId &&
        watch->firstConfirmed && targetDead && watch->cancelled == 1 && laterDamage == 0.0f && laterPlaying == false;
    auto id = [](const std::optional<Core::Battle::ProjectileRuntime>& shot) {
        return shot ? std::to_string(shot->RuntimeId) : std::string();
    };
    if (verified) {
        // The gap is the second spawn time minus the first. A travel time of 0.5 with a gap of 0.2
        // shows the second shot leaving while the first was still in flight.
        Platform::Log::Info("PELLORAN_PROJECTILE_EVIDENCE_VERIFIED: first=" + id(watch->first) +
                            ", cancelled=" + id(watch->later) + ", travel=" + Decimal(watch->first->TravelSeconds) +
                            ", launchGap=" + Decimal(watch->later->SpawnAt - watch->first->SpawnAt) +
                            ", cancelledDamage=0.");
        co_return;
    }
    auto target = [](const std::optional<Core::Battle::ProjectileRuntime>& shot) {
        return shot ? std::to_string(shot->TargetEnemyRuntimeId) : std::string();
    };
    // Prints the values behind the verdict. An empty id means that the shot was never launched,
    // and an empty laterPlaying that there was no second shot or no particle system to ask.
    Platform::Log::Error(std::string(ProjectileFailed) + "first=" + id(watch->first) + ", later=" + id(watch->later) +
                         ", firstTarget=" + target(watch->first) + ", laterTarget=" + target(watch->later) +
                         ", confirmed=" + Flag(watch->firstConfirmed) +
                         ", cancelled=" + std::to_string(watch->cancelled) +
                         ", laterDamage=" + (laterDamage ? Decimal(*laterDamage) : std::string()) +
                         ", laterPlaying=" + (laterPlaying ? Flag(*laterPlaying) : std::string()) + ".");
}

} // namespace Pelloran::Shell::Preview
