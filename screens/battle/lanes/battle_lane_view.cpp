/*
 * Builds and updates one player's lane from match snapshots. The constructor checks its arguments
 * and creates the nodes and the path, board and enemy parts. Bind then runs on each accepted
 * frame, passing the snapshot to the lives, threat, board and enemy steps, which redraw the core
 * display and board only where they differ from what was last shown. PresentUpgrades must follow
 * Bind, because it reads the board-changed flag that Bind leaves behind. Advance moves time-based
 * parts between frames, and the remaining queries are mostly answered by the board, path or enemy
 * part.
 */
#include "screens/battle/lanes/battle_lane_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/maps/board_mirror_utility.h"
#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "screens/battle/effects/board_upgrade_targets.h"
#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/look/multiplayer_board_layout.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/sky_style.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {

using Core::Maps::BattleLaneInstance;
using Core::Maps::BoardViewRole;
using Core::Maps::LaneOrientation;
using Core::Records::BoardUnitSnapshot;
using Core::Records::EnemySnapshot;
using Core::Records::LaneSnapshot;
using Core::Records::MatchEvent;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Image;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

namespace {

// Runs from the first member initializer, so a missing parent or lane throws before any node is
// created. The caller copies the returned lane into lane_, so the view does not depend on the lane
// instance staying alive afterwards.
const BattleLaneInstance& RequireLane(Node* parent, const BattleLaneInstance* lane) {
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!lane) throw Platform::ArgumentNullError("laneInstance");
    return *lane;
}

// Also runs in the initializer list. Later code treats orientation as a two-way choice, with
// anything that is not Top handled as Bottom, so other enum values have to be stopped here.
LaneOrientation RequireOrientation(LaneOrientation orientation) {
    if (orientation != LaneOrientation::Top && orientation != LaneOrientation::Bottom)
        throw Platform::ArgumentOutOfRangeError("lanePresentationOrientation",
                                                "A PvP lane is shown at the Top or the Bottom.");
    return orientation;
}

const char* OrientationName(LaneOrientation orientation) {
    return orientation == LaneOrientation::Top ? "Top" : "Bottom";
}

// A stable string hash: the signature must not change between runs.
int32_t StableHash(const std::string& text) {
    // Empty text gives 0 instead of the hash's starting value. For other text the unsigned result
    // is cast to int32_t and may come out negative, which does no harm because the value only
    // feeds another hash.
    if (text.empty()) return 0;
    return static_cast<int32_t>(Platform::Hash::Fnv1a32(text));
}

// Linear search in which the first match wins. The result points into the given vector, so it is
// valid only while that snapshot's board is alive and unchanged.
const BoardUnitSnapshot* UnitWithRuntimeId(const std::vector<BoardUnitSnapshot>& board, int32_t runtimeId) {
    for (const BoardUnitSnapshot& unit : board)
        if (unit.RuntimeId == runtimeId) return &unit;
    return nullptr;
}

// Anchors a full-height image across [from, to] of its bar.
void Span(Image& image, float from, float to) { image.GetNode().Transform().Place({from, 0.0f}, {to, 1.0f}); }

} // namespace

// Members initialize in their declaration order, not in the order written here. orientation_ has
// to stay declared before mapper_, which is built from it. The checks on parent, lane, orientation
// and skin all finish before the body adds anything to the parent.
BattleLaneView::BattleLaneView(Node* parent, const BattleLaneInstance* laneInstance,
                               LaneOrientation lanePresentationOrientation,
                               std::shared_ptr<const Core::Maps::ResolvedBoardSkin> boardSkin, bool acceptsInput,
                               Node* mergeDragLayer, UnitResolver unitResolver, Rect normalizedRegion,
                               VisualResolver visualResolver, EnemySpriteResolver enemySpriteResolver,
                               EnemyColorResolver enemyColorResolver, MergeAction mergeAction,
                               EnemySpriteResolver strideResolver)
    : lane_(RequireLane(parent, laneInstance)), orientation_(RequireOrientation(lanePresentationOrientation)),
      mapper_(orientation_), skin_(Platform::RequireNotNull(boardSkin, "boardSkin")) {
    const bool top = orientation_ == LaneOrientation::Top;

    // The region arrives as a corner and a size but becomes a minimum and a maximum anchor: {0,
    // 0.5, 1, 0.5} spans (0, 0.5) to (1, 1).
    Node& root = UI::UiFactory::Rect(
        std::string("BattleLane_") + OrientationName(orientation_), *parent, {normalizedRegion.x, normalizedRegion.y},
        {normalizedRegion.x + normalizedRegion.width, normalizedRegion.y + normalizedRegion.height});
    root.Transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Fully transparent and not a raycast target, so it covers the region without showing or
    // taking pointer input meant for the board.
    Image& veil = root.AddComponent<Image>();
    veil.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    veil.SetRaycastTarget(false);
    root_ = &root;

    // The arena leaves a strip free for the core display, above 0.84 for a Top lane and below 0.16
    // for a Bottom lane. BuildCoreDisplay anchors into those strips at 0.913 and 0.077, so the two
    // sets of numbers have to change together.
    Image& arenaImage =
        UI::UiFactory::Panel("LaneArena", root, ArenaColor, top ? Vector2{0.018f, 0.015f} : Vector2{0.018f, 0.16f},
                             top ? Vector2{0.982f, 0.84f} : Vector2{0.982f, 0.985f});
    arenaImage.SetRaycastTarget(false);
    Node& arena = arenaImage.GetNode();
    arena_ = &arena;

    // The opponent's lane must not pick up the local player's wardrobe style from above.
    if (skin_->Orientation().ViewRole == BoardViewRole::Opponent && arena.GetComponentInParent<Visuals::SkyStyle>(true))
        arena.AddComponent<Visuals::SkyStyle>();

    // Shared rather than unique so that the layout callback below can hold a weak handle to it.
    pathView_ = std::make_shared<PvpEnemyPathView>(&arena, lane_.Path(), orientation_);
    boardView_ = std::make_unique<PvpBoardView>(
        &arena, lane_.Board(), skin_, acceptsInput, mergeDragLayer ? mergeDragLayer : parent, std::move(unitResolver),
        std::move(visualResolver), Rect{0.0f, 0.0f, 1.0f, 1.0f}, std::move(mergeAction), true);

    // The layout outlives nothing it calls: the path is reached through a weak handle.
    std::weak_ptr<PvpEnemyPathView> path = pathView_;
    arena.AddComponent<MultiplayerBoardLayout>().ConfigureLane(
        parent, boardView_->LayoutRegion(),
        [path] {
            if (auto view = path.lock()) view->Bind();
        },
        orientation_);

    // The display hangs from the root, not from the arena, so it can sit in the strip the arena
    // leaves free.
    BuildCoreDisplay();

    // Made after the path and the board and moved to the end of the arena's children, which keeps
    // the monsters last in sibling order.
    Node& layer = UI::UiFactory::Rect("EnemyVisualPool", arena, {0.0f, 0.0f}, {1.0f, 1.0f});
    layer.SetAsLastSibling();
    // The lane's art is looked up by the enemy's id.
    auto byId = [](EnemySpriteResolver resolve) -> EnemyVisualPool::SpriteResolver {
        // An absent resolver must stay an empty function. Wrapping it would give the pool
        // something that looks callable but throws std::bad_function_call when used. The colour
        // resolver below is guarded for the same reason.
        if (!resolve) return {};
        return [resolve = std::move(resolve)](const ShownKind& kind) { return resolve(kind.Id); };
    };
    EnemyVisualPool::ColorResolver colour;
    if (enemyColorResolver)
        colour = [resolve = std::move(enemyColorResolver)](const ShownKind& kind) { return resolve(kind.Id); };
    enemies_ = std::make_unique<EnemyVisualPool>(&layer, EnemyBoard::Versus(lane_.Path(), orientation_),
                                                 byId(std::move(enemySpriteResolver)), std::move(colour),
                                                 EnemyViewCount, byId(std::move(strideResolver)));
    UI::CombatVisualLayers::ConfigureEnemyLayer(&layer);
}

// The order matters. The upgrade observer goes first, then the nodes are destroyed in the body,
// while boardView_, enemies_ and pathView_ still exist; those members are released only after the
// body ends. The root is reached through a handle and tested because it may already be gone.
BattleLaneView::~BattleLaneView() {
    DetachUpgrades();
    // The cells' drag callbacks point at this view's board: its nodes go with it.
    if (Node* root = root_.Get()) root->Destroy();
}

// Both anchors are the same point, so the panel's size comes only from the offsets: 176 by 72
// units, whatever the size of the lane.
void BattleLaneView::BuildCoreDisplay() {
    const Vector2 at = orientation_ == LaneOrientation::Top ? Vector2{0.9f, 0.913f} : Vector2{0.9f, 0.077f};
    Image& panel = UI::UiFactory::FramedPanel("CoreIntegrity", *root_, CoreFill, CoreEdge, at, at, {-88.0f, -36.0f},
                                              {88.0f, 36.0f}, UI::UiSurfaceStyle::CommercialRounded);
    panel.SetRaycastTarget(false);
    Node& core = panel.GetNode();

    BattlefieldPresentationTheme::DrawHealthHeart(UI::UiFactory::Rect("Heart", core, {0.1f, 0.35f}, {0.31f, 0.83f}));

    Text& value =
        UI::VexmoorText::Literal(UI::UiFactory::Text("CoreValue", core, "", 25, UI::KitTheme::Palette().PrimaryText,
                                                     TextAnchor::MiddleCenter, {0.31f, 0.31f}, {0.92f, 0.92f}));
    coreValue_ = &value;

    Image& bar = UI::UiFactory::Panel("IntegrityBar", core, BarBack, {0.135f, 0.205f}, {0.865f, 0.316f});
    bar.SetRaycastTarget(false);
    // Created before AtRisk, so the forecast segment comes later in the bar and lies over the end
    // of the remaining part.
    Image& remaining =
        UI::UiFactory::Panel("Remaining", bar.GetNode(), Color{1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f});
    remaining.SetRaycastTarget(false);
    integrity_ = &remaining;
    Image& atRisk = UI::UiFactory::Panel("AtRisk", bar.GetNode(), AtRiskColor, {0.0f, 0.0f}, {1.0f, 1.0f});
    atRisk.SetRaycastTarget(false);
    forecast_ = &atRisk;

    // The negative vertical anchors put this text below the panel, and the horizontal ones make it
    // wider than the panel on both sides.
    Text& danger =
        UI::VexmoorText::Literal(UI::UiFactory::Text("BreachForecast", core, "", 21, Color{1.0f, 1.0f, 1.0f, 1.0f},
                                                     TextAnchor::MiddleCenter, {-0.25f, -0.62f}, {1.12f, -0.015f}));
    danger.SetRaycastTarget(false);
    UI::UiFactory::AddOutline(danger, DangerOutline, {1.5f, 1.5f});
    danger_ = &danger;
}

// BindLives has to run before BindThreat, which reads the rendered lives and relies on the
// lastLoss_ reset made there. The two pointers are kept, not copied.
void BattleLaneView::Bind(const LaneSnapshot* value, const Core::Records::MatchPlayerDescriptor* playerDescriptor) {
    snapshot_ = value;
    descriptor_ = playerDescriptor;
    BindLives(value);
    BindThreat(value);
    BindBoard(value);
    BindEnemies(value);
}

// A null lane shows 0/40, and a starting value below 1 also falls back to 40. renderedLives_
// begins at the smallest int32_t, so the first bind gets past the comparison for any real number
// of lives.
void BattleLaneView::BindLives(const LaneSnapshot* value) {
    const int32_t lives = value ? value->Lives : 0;
    const int32_t maximum = value && value->StartingLives >= 1 ? value->StartingLives : DefaultMaxLives;
    if (lives == renderedLives_ && maximum == renderedMaxLives_) return;
    // ReadThreat never returns a negative loss, so -1 forces BindThreat to redraw. Without it,
    // going from 30 to 25 lives of 40 would keep level 0 and loss 0, and the bar would stay at
    // 0.75 instead of moving to 0.625.
    lastLoss_ = -1;
    renderedLives_ = lives;
    renderedMaxLives_ = maximum;
    if (Text* text = coreValue_.Get()) text->SetText(std::to_string(lives) + "/" + std::to_string(maximum));
}

// Works only from its arguments, so it can be called without a view. The level is the first match
// in a fixed order: boss near, crowd near, a quarter of the lives or less, half or less.
BattleLaneView::Threat BattleLaneView::ReadThreat(const LaneSnapshot* value, int32_t lives, int32_t maxLives) {
    Threat threat;
    if (value) {
        for (const EnemySnapshot& enemy : value->EnemyStates) {
            // Written as a negated comparison so that a NaN health value is skipped along with
            // zero and negative ones.
            if (enemy.ReachedGoal || !(enemy.Hp > 0.0f)) continue;
            // Both limits are exclusive: progress 7499 does not count towards the crowd, 7500
            // does. A boss that far along counts here as well as setting BossNear.
            if (enemy.PathProgressFixed > CrowdNearProgress) ++threat.NearEnemies;
            if (enemy.IsBoss && enemy.PathProgressFixed > BossNearProgress) threat.BossNear = true;
        }
    }
    // With a maximum of 40, 10 lives give level 2, 11 to 20 give level 1 and 21 give level 0, as
    // long as no boss or crowd is near. The products are taken in 64 bits so that large life
    // counts cannot overflow.
    if (threat.BossNear)
        threat.Level = 4;
    else if (threat.NearEnemies >= CrowdNearCount)
        threat.Level = 3;
    else if (static_cast<int64_t>(lives) * 4 <= maxLives)
        threat.Level = 2;
    else if (static_cast<int64_t>(lives) * 2 <= maxLives)
        threat.Level = 1;
    // The forecast cannot exceed the lives left: a breach loss of 15 at 10 lives is shown as 10.
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when its
    // bounds are reversed.
    threat.Loss = threat.BossNear && value ? std::clamp(value->BossBreachLoss, 0, std::max(lives, 0)) : 0;
    return threat;
}

// Levels 2, 3 and 4 share red; the warning text tells them apart.
Color BattleLaneView::LevelColor(int32_t level) {
    if (level >= 2) return LevelRed;
    return level == 1 ? LevelAmber : LevelCalm;
}

void BattleLaneView::BindThreat(const LaneSnapshot* value) {
    const Threat threat = ReadThreat(value, renderedLives_, renderedMaxLives_);
    // Which warning applies follows from the level and the loss, and a change of lives has already
    // reset lastLoss_, so an equal pair means there is nothing to redraw.
    if (threat.Loss == lastLoss_ && threat.Level == warningLevel_) return;

    // The sound marks a crossing from level 0 or 1 into 2 or more, on the Bottom lane only and
    // while lives remain. The first bind has a previous level of -1 and stays silent even if the
    // lane starts in danger, and so does a rise from 2 to 4.
    const int32_t previous = warningLevel_;
    if (previous >= 0 && previous < 2 && threat.Level >= 2 && orientation_ == LaneOrientation::Bottom &&
        renderedLives_ > 0)
        Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::EliteShieldBreak);
    warningLevel_ = threat.Level;
    lastLoss_ = threat.Loss;

    const float maximum = static_cast<float>(std::max(renderedMaxLives_, 1));
    const float x = static_cast<float>(renderedLives_) / maximum;
    if (Image* bar = integrity_.Get()) {
        Span(*bar, 0.0f, x);
        Color color = LevelColor(threat.Level);
        // Advance fades this same image while the level is 2 or more and then simply stops.
        // Setting full opacity here keeps a recovered bar from staying partly faded.
        color.a = 1.0f;
        bar->SetColor(color);
    }
    if (Image* atRisk = forecast_.Get()) {
        atRisk->GetNode().SetActive(threat.Loss > 0);
        // Covers the last part of the remaining bar: 20 lives of 40 with a loss of 6 spans 0.35 to
        // 0.5. The loss is capped at the lives, so the left end does not drop below 0.
        if (threat.Loss > 0) Span(*atRisk, x - static_cast<float>(threat.Loss) / maximum, x);
    }

    std::string text;
    // A lane without lives shows no warning. The branches follow the same priority as the levels,
    // with the boss case split by whether a breach would cost anything.
    if (renderedLives_ >= 1) {
        if (threat.BossNear && threat.Loss > 0)
            text = UI::GameLanguage::Format(BreachLossText, threat.Loss);
        else if (threat.BossNear)
            text = UI::GameLanguage::Translate(BossHeldText);
        else if (threat.NearEnemies >= CrowdNearCount)
            text = UI::GameLanguage::Translate(CrowdText);
        else if (threat.Level == 2)
            text = UI::GameLanguage::Translate(CriticalText);
    }
    if (Text* danger = danger_.Get()) {
        danger->SetColor(threat.Level >= 2 ? DangerWarm : Color{1.0f, 1.0f, 1.0f, 1.0f});
        // dangerText_ mirrors what the node shows and starts empty like the node itself, so the
        // text is set only when it differs.
        if (text != dangerText_) danger->SetText(text);
    }
    dangerText_ = std::move(text);
}

// The units are hashed in list order, so the same units in another order count as a change. A
// board field left out of this hash does not cause a full rebind on its own, so anything new that
// the cells draw from the snapshot has to be added here.
int64_t BattleLaneView::BoardSignature(const LaneSnapshot* value) {
    Platform::Hash::Fnv1a64Hasher h;
    if (!value) return static_cast<int64_t>(h.Value());
    for (const BoardUnitSnapshot& unit : value->Board)
        h.Add(unit.Slot).Add(unit.RuntimeId).Add(unit.StarRank).Add(StableHash(unit.UnitId));
    // The remaining time is reduced to a flag. Going from 3.2 to 3.1 leaves the signature alone,
    // and only the start and the end of the effect change it; hashing the time itself would rebind
    // the board throughout the countdown.
    h.Add(value->PetrifiedUnitRuntimeId).Add(value->TaijiCloudHandsRemaining > 0.0f ? 1 : 0);
    return static_cast<int64_t>(h.Value());
}

void BattleLaneView::BindBoard(const LaneSnapshot* value) {
    const int64_t signature = BoardSignature(value);
    // When the signature is unchanged, only the shots and the dark blades are refreshed, since
    // neither is part of it. Clearing boardChanged_ also keeps PresentUpgrades from looking for
    // merge results on this frame.
    if (signature == renderedBoardSignature_) {
        boardChanged_ = false;
        boardView_->PrepareShots(value);
        boardView_->BindDarkBlades(value ? &value->DarkBlades : nullptr);
        return;
    }
    boardChanged_ = true;
    renderedBoardSignature_ = signature;
    boardView_->Bind(value);
}

void BattleLaneView::BindEnemies(const LaneSnapshot* value) {
    // -1 marks the absence of a lane, which keeps it distinct from a battle at 0 seconds.
    enemies_->BattleSeconds = value ? value->CombatElapsedSeconds : -1.0f;
    enemies_->Bind(value ? &value->EnemyStates : nullptr);
}

// Upgrades come from one of two sources. With an observer attached, its pending targets are the
// only source, and the method returns even when there are none, so that the snapshot comparison
// cannot play the same upgrade again. Without one, changes are worked out from the two frames and
// the events.
bool BattleLaneView::PresentUpgrades(const LaneSnapshot* previous, const LaneSnapshot* current,
                                     const std::vector<MatchEvent>* events) {
    if (upgradeTargets_) {
        if (!upgradeTargets_->HasPending()) return false;
        PvpBoardView* board = boardView_.get();
        return upgradeTargets_->Present([board](int32_t slot) { return board->GetVisibleCell(slot); });
    }
    // A merge result that is new to the board brings a new runtime id and so changes the
    // signature. An unchanged board therefore needs no search through the events.
    if (boardChanged_ && previous && current && events) PresentReceipts(*previous, *current, *events);
    if (!previous || !current) return false;
    return PresentUpgradeLevels(*previous, *current);
}

bool BattleLaneView::PresentReceipts(const LaneSnapshot& previous, const LaneSnapshot& current,
                                     const std::vector<MatchEvent>& events) {
    bool played = false;
    for (const MatchEvent& receipt : events) {
        if (receipt.PlayerId != current.PlayerId || receipt.EventId != "Merge" || receipt.Value != 1 ||
            receipt.TargetRuntimeId < 1)
            continue;
        // The result must still stand in the slot the event names. A unit that has since moved or
        // left the board gets no effect.
        const BoardUnitSnapshot* result = UnitWithRuntimeId(current.Board, receipt.TargetRuntimeId);
        if (!result || result->Slot != receipt.TargetSlot) continue;
        // A result that stood on the board before is the merge target kept; a new one came from a catalyst.
        if (UnitWithRuntimeId(previous.Board, receipt.TargetRuntimeId)) continue;
        if (CatalystStarEffect::Play(boardView_->GetVisibleCell(result->Slot), result->StarRank)) played = true;
    }
    return played;
}

// Compares upgrade levels per unit id. A rise from 2 to 3 plays on the matching units, while an
// upgrade with no entry in the previous frame is skipped, as there is no earlier level to compare
// with.
bool BattleLaneView::PresentUpgradeLevels(const LaneSnapshot& previous, const LaneSnapshot& current) {
    bool upgraded = false;
    for (const Core::Records::BattleUpgradeSnapshot& upgrade : current.Upgrades) {
        if (upgrade.Level < 1) continue;
        const auto old = std::find_if(previous.Upgrades.begin(), previous.Upgrades.end(),
                                      [&](const auto& candidate) { return candidate.UnitId == upgrade.UnitId; });
        if (old == previous.Upgrades.end() || old->Level >= upgrade.Level) continue;
        for (const BoardUnitSnapshot& unit : current.Board) {
            if (unit.UnitId != upgrade.UnitId) continue;
            // The petrified unit is left out. The test for an id above 0 keeps a value of 0 from
            // matching a unit by accident.
            if (current.PetrifiedUnitRuntimeId > 0 && unit.RuntimeId == current.PetrifiedUnitRuntimeId) continue;
            // The unit must have been on the board in the previous frame with the same unit id, so
            // one that has just arrived or changed kind does not light up.
            const BoardUnitSnapshot* before = UnitWithRuntimeId(previous.Board, unit.RuntimeId);
            if (!before || before->UnitId != unit.UnitId) continue;
            if (Node* cell = boardView_->GetVisibleCell(unit.Slot)) BoardUpgradeEffect::Play(cell);
        }
        upgraded = true;
    }
    return upgraded;
}

void BattleLaneView::Advance(float deltaSeconds) {
    pathView_->Advance(deltaSeconds);
    enemies_->Advance(deltaSeconds);
    // Only levels 2 and above pulse, and only while lives remain. The path and the enemies have
    // already advanced, so they keep moving either way.
    if (warningLevel_ <= 1 || renderedLives_ <= 0) return;
    pulseTime_ += deltaSeconds;
    if (Image* bar = integrity_.Get()) {
        Color color = bar->GetColor();
        // Swings the opacity between 0.56 and 1, since 0.78 plus or minus 0.22 gives those ends,
        // with one cycle in about 1.2 seconds. The colour is read back from the bar so that
        // BindThreat's choice is kept and only alpha changes.
        color.a = std::cos(pulseTime_ * PulseRate) * PulseDepth + (1.0f - PulseDepth);
        bar->SetColor(color);
    }
}

void BattleLaneView::ObserveUpgrades(Core::Battle::BattleSession* source, std::function<bool()> restoring,
                                     std::function<void(const Core::Battle::MergeResolution&)> onMerge) {
    // Returns before detaching, so a null source leaves an earlier observer in place.
    if (!source) return;
    // The old observer is disposed before the new one is built. Relying on the assignment alone
    // would construct the new one first, and both would exist for a moment.
    DetachUpgrades();
    upgradeTargets_ = std::make_unique<BoardUpgradeTargets>(*source, std::move(restoring));
    upgradeTargets_->OnMerge = std::move(onMerge);
}

// Can be called repeatedly, as it does nothing without an observer. Afterwards PresentUpgrades
// goes back to comparing snapshots.
void BattleLaneView::DetachUpgrades() {
    if (!upgradeTargets_) return;
    upgradeTargets_->Dispose();
    upgradeTargets_.reset();
}

void BattleLaneView::ObserveDamage(Visuals::DamageNumberSystem* numbers) { enemies_->Numbers = numbers; }

void BattleLaneView::PreflightEnemyPresentation(const std::vector<EnemySnapshot>* enemies) const {
    enemies_->PreflightBind(enemies);
}

bool BattleLaneView::TryFireFromPip(int32_t runtimeId, float spawnAt, Vector2& worldPosition, bool critical,
                                    std::optional<Vector2> aimPoint, float elapsed) {
    // The board takes these arguments in a different order, with the position reference after the
    // aim point, so check the order when changing either signature.
    return boardView_->FireToward(runtimeId, spawnAt, critical, aimPoint, worldPosition, elapsed);
}

bool BattleLaneView::TryGetUnitWorldPosition(int32_t runtimeId, Vector2& position) const {
    return boardView_->TryGetUnitWorldPosition(runtimeId, position);
}

bool BattleLaneView::TryGetSlotWorldPosition(int32_t slot, Vector2& position) const {
    return boardView_->TryGetSlotWorldPosition(slot, position);
}

bool BattleLaneView::TryGetSlotImpactGeometry(int32_t slot, const Node* viewport, Vector2& centre, float& size) const {
    return boardView_->TryGetSlotImpactGeometry(slot, viewport, centre, size);
}

const Core::Units::UnitDefinition* BattleLaneView::ResolveBoardUnitDefinition(int32_t runtimeId) const {
    return boardView_->ResolveBoardUnitDefinition(runtimeId);
}

int32_t BattleLaneView::ResolveBoardUnitStarRank(int32_t runtimeId) const {
    return boardView_->ResolveBoardUnitStarRank(runtimeId);
}

void BattleLaneView::ClearMergeHighlight() { boardView_->ClearMergeHighlight(); }

void BattleLaneView::PulseBorrowForce() { boardView_->PulseBorrowForce(); }

Core::Battle::TaijiFormationStatePtr BattleLaneView::Formation(const LaneSnapshot* lane) {
    return boardView_->Formation(lane);
}

bool BattleLaneView::TryGetEnemyWorldPosition(int32_t runtimeId, Vector2& worldPosition) const {
    return enemies_->TryGetHitWorldPosition(runtimeId, worldPosition);
}

bool BattleLaneView::TryGetEnemyCrowdPresentationEvidence(int32_t firstRelevantSegmentIndex, int32_t targetSegmentIndex,
                                                          int64_t minimumProgressFixed, int64_t maximumProgressFixed,
                                                          EnemyCrowdPresentationEvidence& evidence) const {
    return enemies_->TryGetCrowdPresentationEvidence(firstRelevantSegmentIndex, targetSegmentIndex,
                                                     minimumProgressFixed, maximumProgressFixed, evidence);
}

bool BattleLaneView::TryEvaluatePathWorldPosition(float normalizedProgress, Vector2& worldPosition) const {
    return pathView_->TryEvaluateWorldPosition(normalizedProgress, worldPosition);
}

bool BattleLaneView::TryEvaluatePathWorldPositionFixed(int64_t pathProgressFixed, Vector2& worldPosition) const {
    return pathView_->TryEvaluateWorldPositionFixed(pathProgressFixed, worldPosition);
}

// The return value says whether the answer is known, and separated carries the answer. It is set
// to false first, so a caller that ignores a failed lookup still reads a defined value.
bool BattleLaneView::TryGetEnemyPresentationSeparatedFromSpawn(int32_t runtimeId, bool& separated) const {
    separated = false;
    Node* arena = arena_.Get();
    if (!arena) return false;
    Rect enemy;
    Rect gate;
    // Both rectangles are requested relative to the arena, which is what makes their edges
    // comparable.
    if (!enemies_->TryGetPresentationUnionBounds(runtimeId, arena, enemy)) return false;
    if (!pathView_->TryGetSpawnGateBounds(arena, gate)) return false;
    // Touching edges do not overlap.
    const bool overlap = enemy.x < gate.x + gate.width && gate.x < enemy.x + enemy.width &&
                         enemy.y < gate.y + gate.height && gate.y < enemy.y + enemy.height;
    separated = !overlap;
    return true;
}

Node* BattleLaneView::BoardRoot() const { return boardView_->Root(); }

Node* BattleLaneView::BoardFrame() const { return boardView_->FrameRect(); }

const std::string& BattleLaneView::BoardSkinId() const { return skin_->SkinId(); }

// Returns a reference, so the empty fallback is a static that outlives the call. Otherwise the
// text belongs to the bound snapshot or descriptor and lasts only as long as that object does.
const std::string& BattleLaneView::PlayerId() const {
    static const std::string none;
    if (snapshot_) return snapshot_->PlayerId;
    return descriptor_ ? descriptor_->PlayerId : none;
}

} // namespace Pelloran::Screens::Battle
