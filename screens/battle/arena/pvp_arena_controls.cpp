/*
 * Turns the player's presses and drags into match commands and binds the local lane's gold, summon
 * button, upgrade cards and tactics to each frame. Commands pass through Submit, which hands them
 * to the authority, registers what must wait for an answer, then ticks and refreshes the scene.
 * That refresh may destroy this object, so code after it relies on local copies and the life
 * token. BuildControls has to run before the Bind methods have anything to fill, and the two
 * Advance methods run the feedback fade and the tactic timeout.
 */
#include "screens/battle/arena/pvp_arena_controls.h"

#include <algorithm>
#include <cmath>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/battle/battle_session.h"
#include "core/battle/taiji_formation.h"
#include "core/match/battle_authority.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hunter_x_definition.h"
#include "core/units/unit_definition.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/arena/pvp_dispatch_strip.h"
#include "screens/battle/arena/pvp_monster_shop.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/battle/hud/battle_upgrade_card_view.h"
#include "screens/battle/hud/duel_tactics_view.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "ui/kit/animated_number_text.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Records::BattleUpgradeSnapshot;
using Core::Records::BoardUnitSnapshot;
using Core::Records::MatchCommandType;
using Core::Records::MatchOutcome;
using Core::Units::HeroCombatTraits;
using Core::Units::HunterXDefinition;
using Core::Units::UnitDefinition;
using Core::Units::UnitMergeKind;
using namespace Platform::Canvas;

namespace {

// Compares first, so binding an unchanged value leaves the text node untouched.
void Write(Text& text, std::string_view value) {
    if (text.GetText() != value) text.SetText(value);
}

const BoardUnitSnapshot* UnitAt(const Core::Records::LaneSnapshot& lane, int32_t slot) {
    for (const auto& unit : lane.Board)
        if (unit.Slot == slot) return &unit;
    return nullptr;
}

bool OnBoard(const Core::Records::LaneSnapshot& lane, std::string_view unitId) {
    return std::any_of(lane.Board.begin(), lane.Board.end(), [&](const auto& u) { return u.UnitId == unitId; });
}

bool Usable(const Button* button) {
    return button != nullptr && button->IsActiveAndEnabled() && button->IsInteractable();
}

} // namespace

PvpArenaControls::PvpArenaControls(PvpArenaScene& sceneRef) : scene(sceneRef) {
    // The shop sends its purchases through Submit as well, so they meet the same match and
    // disposal checks as every other command.
    shop = std::make_unique<PvpMonsterShop>(
        scene, [this](MatchCommand& command, const AcceptedCallback& accepted) { return Submit(command, accepted); },
        [this](int64_t gold) {
            // The label exists only after BuildControls, while the shop is created here already.
            if (battleGoldLabel) UI::AnimatedNumberText::BindLive(*battleGoldLabel, gold, true);
        });
    // These hooks capture this object, so they must not outlive it; the destructor clears all
    // four.
    scene.Submit = [this](MatchCommand& command) { return Submit(command); };
    scene.ShowFeedback = [this](std::string_view text) { ShowFeedback(text); };
    scene.SubmitMerge = [this](int32_t source, int32_t target) { SubmitMerge(source, target); };
    scene.RequestSurrender = [this] { RequestSurrender(); };
}

PvpArenaControls::~PvpArenaControls() {
    // Expires the weak pointers held by a running Submit and by a surrender request still waiting
    // for its answer, so neither touches this object afterwards.
    life.reset();
    scene.Submit = nullptr;
    scene.ShowFeedback = nullptr;
    scene.SubmitMerge = nullptr;
    scene.RequestSurrender = nullptr;
}

void PvpArenaControls::Dispose() {
    // From here on Submit refuses every command, although the scene's hooks stay in place until
    // destruction.
    disposed = true;
    shop->Dispose();
}

BattleUpgradeCardView* PvpArenaControls::Card(size_t index) const {
    return index < upgrades.size() ? upgrades[index].get() : nullptr;
}

void PvpArenaControls::BuildControls() {
    // A second call does nothing, so the controls are built once per object.
    if (scene.Root == nullptr || controlsRoot != nullptr) return;
    Node& root = *scene.Root;
    controlsRoot = &UI::UiFactory::Rect("PvpBattleControls", root, {0.02f, 0.012f}, {0.98f, 0.228f});

    std::vector<const UnitDefinition*> units;
    std::string avatar;
    if (scene.Context != nullptr) {
        avatar = scene.Context->LocalAvatarId;
        for (const auto& unit : scene.Context->Units)
            if (unit) units.push_back(unit.get());
    }
    BattlePixelHud::BuildActions(
        *controlsRoot, 0.58f, 0.865f, avatar, units,
        [this](const UnitDefinition& unit) { return scene.ResolveVisual(&unit); },
        [this] {
            MatchCommand command;
            command.Type = MatchCommandType::Summon;
            Submit(command);
        },
        [this] { shop->ShowMonsterShop(); }, battleGoldLabel, summonButton, summonCostLabel);

    dispatchStrip = std::make_unique<PvpDispatchStrip>(root);

    // The picker is created only if a snapshot is already present at build time and its descriptor
    // enables tactics. Otherwise tactics stays null, which the tactic methods below check for.
    const MatchSnapshot* first = scene.Snapshot;
    if (first != nullptr && first->Descriptor && first->Descriptor->DuelTactics)
        tactics =
            std::make_unique<DuelTacticsView>(root, *controlsRoot, [this](std::string_view id) { CastTactic(id); });

    feedbackLabel = &UI::VexmoorText::Literal(
        UI::UiFactory::Text("BattleFeedback", *controlsRoot, "", 20, BattlefieldPresentationTheme::Ice,
                            TextAnchor::MiddleCenter, {0.24f, 1.306f}, {0.76f, 1.46f}));

    Node& strip = BattleUpgradeCardView::BuildStrip("UpgradeCards", *controlsRoot, {0.025f, 0.018f}, {0.975f, 0.555f});
    for (size_t i = 0; i < CardCount; ++i) {
        // A copy for each card, captured by value; capturing the loop variable by reference would
        // leave the callbacks with a dead reference.
        const auto index = static_cast<int32_t>(i);
        upgrades[i] = std::make_unique<BattleUpgradeCardView>(
            "BattleUpgrade_" + std::to_string(index), strip, index, [this, index] { SubmitUpgrade(index, false); },
            [this, index] { SubmitUpgrade(index, true); });
    }
}

// Works out whether a cell is free, then leaves the decision to the shared HUD rule together with
// free summons, gold and cost.
bool PvpArenaControls::SummonAvailable(const LaneSnapshot& lane) const {
    // The map's board knows which cells are disabled; without it every cell of the snapshot's grid counts.
    const Core::Maps::BoardDefinition* board = nullptr;
    if (scene.Context != nullptr && scene.Context->Map) {
        // The captain record links the lane's player to a player slot, and that slot selects the
        // map lane whose board applies. If any link is missing, board stays null and the fallback
        // below is used.
        if (const auto* captain = PvpArenaScene::ReadCaptain(scene.Snapshot, lane.PlayerId)) {
            for (const auto& mapLane : scene.Context->Map->Lanes())
                if (mapLane.PlayerSlotIndex() == captain->PlayerSlotIndex && mapLane.Board()) {
                    board = mapLane.Board().get();
                    break;
                }
        }
    }
    int32_t freeCells = 0;
    if (board != nullptr) {
        freeCells = BattlePixelHud::FreeCellCount(*board, [&](int32_t slot) { return UnitAt(lane, slot) != nullptr; });
    } else {
        // The product is taken in 64 bits and is at least 1, so a snapshot without a grid counts
        // as one cell. The result is only a yes or no: on a 4 by 5 grid, 19 units give 1 and 20
        // give 0.
        const int64_t cells = std::max<int64_t>(1, int64_t{lane.BoardRows} * lane.BoardColumns);
        freeCells = static_cast<int64_t>(lane.Board.size()) >= cells ? 0 : 1;
    }
    return BattlePixelHud::SummonAvailable(freeCells, lane.FreeSummonsRemaining, lane.Gold, lane.SummonCost);
}

void PvpArenaControls::BindControls(const LaneSnapshot& lane) {
    if (controlsRoot == nullptr) return;
    // The last bound values are remembered, so gold, summon label and button are touched only when
    // something changed. The cards below are bound again on every call.
    if (lane.Gold != lastGold) {
        lastGold = lane.Gold;
        UI::AnimatedNumberText::BindLive(*battleGoldLabel, lane.Gold, shop->IsOpen());
    }
    if (lane.SummonCost != lastSummonCost || lane.FreeSummonsRemaining != lastFreeSummons) {
        lastSummonCost = lane.SummonCost;
        lastFreeSummons = lane.FreeSummonsRemaining;
        // The label depends on both numbers, which is why either change rewrites it: no free
        // summons and a cost of 30 gives $30, while two free summons show the free text with 2 and
        // hide the cost.
        Write(*summonCostLabel, lane.FreeSummonsRemaining <= 0
                                    ? UI::GameLanguage::Format("${0}", lane.SummonCost)
                                    : UI::GameLanguage::Format("免費 ×{0}", lane.FreeSummonsRemaining));
    }
    const bool available = SummonAvailable(lane);
    if (available != lastSummonInteractable) {
        lastSummonInteractable = available;
        BattlePixelHud::SetSummonAvailable(*summonButton, available);
    }

    const auto& ordered = OrderUpgrades(lane);
    for (size_t i = 0; i < CardCount; ++i) {
        BattleUpgradeCardView& card = *upgrades[i];
        const BattleUpgradeSnapshot* upgrade = i < ordered.size() ? ordered[i] : nullptr;
        if (upgrade == nullptr) {
            // Clearing the id matters as much as blanking the card: SubmitUpgrade ignores a card
            // without one.
            upgradeUnitIds[i].reset();
            card.BindUnit(nullptr, nullptr);
            card.BindState(-1, -1, false, false, false);
            continue;
        }
        // Remembered for SubmitUpgrade, so a press buys for the unit bound to the card rather than
        // for whatever a new ordering would put there.
        upgradeUnitIds[i] = upgrade->UnitId;
        const UnitDefinition* unit = scene.ResolveUnit(upgrade->UnitId);
        card.BindUnit(unit, unit ? scene.ResolveVisual(unit) : nullptr);
        card.BindState(upgrade->Level, upgrade->Cost, upgrade->CanAfford, upgrade->IsMaxLevel, false);
        BindCardExtras(card, upgrade->UnitId, lane);
    }
}

void PvpArenaControls::BindCardExtras(BattleUpgradeCardView& card, const std::string& unitId,
                                      const LaneSnapshot& lane) {
    const MatchSnapshot* frame = scene.Snapshot;
    const bool playing = frame != nullptr && frame->Outcome == MatchOutcome::Playing;
    const HeroCombatTraits& traits = HeroCombatTraits::For(unitId);
    // One extra at most per card: the first matching trait wins. The hunter's ability shows only
    // once the lane reports it unlocked.
    if (traits.ChargesInsteadOfFiring) {
        card.BindRanger(lane.RangerClosed, playing && OnBoard(lane, unitId));
    } else if (traits.StacksPursuit) {
        card.BindPursuit(lane.PursuitStacks, lane.PursuitPassiveActive, lane.PursuitPassiveElapsed);
    } else if (traits.WieldsHunterBlade && lane.HunterActiveUnlocked) {
        card.BindHunterAbility(lane.HunterActiveUsed, lane.Gold >= HunterXDefinition::ActiveCost,
                               OnBoard(lane, HunterXDefinition::Id), !playing);
    }
}

// Returns pointers into the lane's own upgrade list, held in a shared member. They are valid only
// while that lane lives and are replaced by the next call.
const std::vector<const BattleUpgradeSnapshot*>& PvpArenaControls::OrderUpgrades(const LaneSnapshot& lane) {
    orderedCards.clear();
    orderedCards.reserve(CardCount);
    if (lane.Upgrades.empty()) return orderedCards;
    // Compares addresses, not unit ids, so a second entry for the same unit can still be taken by
    // the fill pass below.
    const auto listed = [&](const BattleUpgradeSnapshot* u) {
        return std::find(orderedCards.begin(), orderedCards.end(), u) != orderedCards.end();
    };
    if (const auto* captain = PvpArenaScene::ReadCaptain(scene.Snapshot, scene.LocalPlayerId)) {
        // Team order comes first, then the rest in lane order: a team of C, A with upgrades A, B,
        // C gives C, A, B, cut off at CardCount.
        for (const auto& id : captain->TeamUnitIds) {
            if (orderedCards.size() >= CardCount) break;
            for (const auto& upgrade : lane.Upgrades) {
                if (upgrade.UnitId != id) continue;
                if (!listed(&upgrade)) orderedCards.push_back(&upgrade);
                break;
            }
        }
    }
    for (const auto& upgrade : lane.Upgrades) {
        if (orderedCards.size() >= CardCount) break;
        if (!listed(&upgrade)) orderedCards.push_back(&upgrade);
    }
    return orderedCards;
}

// Returns whether the authority took the command. The callback runs only on acceptance, after the
// authority has seen the command and before the tick, so a sequence it reads is the one the
// following frame may answer.
bool PvpArenaControls::Submit(MatchCommand& command, const AcceptedCallback& acceptedBeforeTick) {
    const MatchSnapshot* frame = scene.Snapshot;
    if (disposed || frame == nullptr || frame->Outcome != MatchOutcome::Playing || scene.Context == nullptr ||
        !scene.Context->Authority)
        return false;
    // The shell may take the arena down while the re-read frame finishes the match.
    const std::shared_ptr<Core::Match::IBattleAuthority> authority = scene.Context->Authority;
    // Copied along with the authority, because the context may be gone by the time it is called at
    // the end.
    const auto completed = scene.Context->CommandCompleted;
    const std::weak_ptr<int> alive = life;
    const bool accepted = authority->Submit(&command);
    if (accepted) {
        // Registered before the tick and refresh, since the frame they bring may already hold the
        // answer to this summon.
        if (command.Type == MatchCommandType::Summon && command.Sequence > 0 && scene.Commands != nullptr)
            scene.Commands->AddSummonSound(command.Sequence);
        if (acceptedBeforeTick) acceptedBeforeTick(command);
        authority->Tick(CommandTickSeconds);
        // This object may no longer exist after this call. Members may be touched only behind the
        // alive check; the lines after it otherwise use locals.
        if (scene.Refresh) scene.Refresh();
        if (!alive.expired() && command.Type != MatchCommandType::DispatchMonster &&
            command.Type != MatchCommandType::DuelTactic)
            ShowFeedback("");
    } else {
        ShowFeedback("操作未成立");
    }
    // Reported for refused commands too, but not for those turned away by the first check.
    if (completed) completed(command, accepted);
    return accepted;
}

void PvpArenaControls::ShowFeedback(std::string_view message) {
    if (feedbackLabel == nullptr) return;
    // An empty message skips translation and simply clears the label.
    Write(*feedbackLabel, message.empty() ? std::string() : UI::GameLanguage::Translate(message));
    feedbackLabel->SetColor(FeedbackFresh);
    feedbackSeconds = FeedbackSeconds;
}

void PvpArenaControls::AdvanceFeedback(float delta) {
    if (feedbackLabel == nullptr || feedbackSeconds <= 0.0f) return;
    // A negative delta counts as zero, so the message can never gain time.
    feedbackSeconds = std::max(0.0f, feedbackSeconds - std::max(delta, 0.0f));
    Platform::Color fading = FeedbackFading;
    // Full opacity until half a second is left, then a linear fade: 0.25 seconds left gives 0.5.
    fading.a = std::clamp(2 * feedbackSeconds, 0.0f, 1.0f);
    feedbackLabel->SetColor(fading);
    if (feedbackSeconds <= 0.0f) Write(*feedbackLabel, "");
}

// Checks the pair locally, so an impossible merge is refused without a command, and prepares the
// flight effect that plays once the merge is confirmed.
void PvpArenaControls::SubmitMerge(int32_t sourceSlot, int32_t targetSlot) {
    const LaneSnapshot* lane = scene.LocalLane;
    if (lane == nullptr) return;
    const auto view = scene.LaneByPlayer.find(scene.LocalPlayerId);
    if (view == scene.LaneByPlayer.end() || view->second == nullptr) return;
    BattleLaneView& laneView = *view->second;

    // Slots are looked up, never indexed: a slot no unit stands on is simply not found.
    const BoardUnitSnapshot* source = UnitAt(*lane, sourceSlot);
    const BoardUnitSnapshot* target = UnitAt(*lane, targetSlot);
    const UnitDefinition* sourceUnit = source ? scene.ResolveUnit(source->UnitId) : nullptr;
    const int32_t petrified = lane->PetrifiedUnitRuntimeId;
    // Ends silently, without the message a mismatched pair gets. A petrified id below 1 matches no
    // unit.
    if (petrified >= 1 && ((source && source->RuntimeId == petrified) || (target && target->RuntimeId == petrified)))
        return;
    const UnitDefinition* targetUnit = target ? scene.ResolveUnit(target->UnitId) : nullptr;
    // The null tests have to come before the pair check, which reads the star rank of both units.
    if (sourceSlot == targetSlot || source == nullptr || target == nullptr ||
        Core::Battle::BattleSession::ValidateMergePair(sourceUnit, source->StarRank, targetUnit, target->StarRank,
                                                       MaximumMergeRank) != Core::Battle::MergeFailure::None) {
        ShowFeedback("合成條件不符");
        return;
    }

    // An equalizer dropped on another hero copies it: the effect runs back to the equalizer's slot.
    const bool copies =
        sourceUnit->MergeKind() == UnitMergeKind::Equalizer && targetUnit->MergeKind() != UnitMergeKind::Equalizer;
    // Two units of rank 3 show rank 4, capped at MaximumMergeRank; a copy keeps the equalizer's
    // own rank.
    const int32_t resultRank = copies ? source->StarRank : std::clamp(source->StarRank + 1, 2, MaximumMergeRank);
    Platform::Vector2 sourceWorld;
    Platform::Vector2 targetWorld;
    // Read before submitting, because the refresh inside Submit may already change the lane. A
    // missing position does not stop the merge; it only leaves out the effect.
    const bool found = laneView.TryGetSlotWorldPosition(sourceSlot, sourceWorld) &&
                       laneView.TryGetSlotWorldPosition(targetSlot, targetWorld);
    const Platform::Color color = sourceUnit ? sourceUnit->DisplayColor() : Purple;
    const bool taiji = Core::Battle::TaijiFormationRules::IsTaiji(source->UnitId);

    MatchCommand command;
    command.Type = MatchCommandType::Merge;
    command.SourceSlot = sourceSlot;
    command.TargetSlot = targetSlot;
    // Capturing locals by reference works here because Submit calls this before it returns and
    // does not keep it.
    Submit(command, [&](const MatchCommand& accepted) {
        if (!found || scene.Commands == nullptr) return;
        PvpArenaCommandPresentations::PendingMergePresentation presentation;
        const Platform::Vector2 from = scene.WorldToRootLocal(copies ? targetWorld : sourceWorld);
        const Platform::Vector2 to = scene.WorldToRootLocal(copies ? sourceWorld : targetWorld);
        presentation.Source = from;
        presentation.Target = to;
        presentation.Color = color;
        presentation.ResultRank = resultRank;
        presentation.Taiji = taiji;
        // The sequence is read from the accepted command, not from the draft, as it is the key by
        // which the answer will be found.
        scene.Commands->AddMergePresentation(accepted.Sequence, presentation);
    });
}

void PvpArenaControls::SubmitUpgrade(int32_t index, bool active) {
    if (index < 0 || index >= static_cast<int32_t>(CardCount)) return;
    const auto i = static_cast<size_t>(index);
    if (!upgradeUnitIds[i] || upgrades[i] == nullptr) return;
    const BattleUpgradeCardView& card = *upgrades[i];
    // The button is checked again at the moment of the press. A card without an ability button
    // yields null, which Usable turns down.
    if (!Usable(active ? card.AbilityButton() : &card.Button())) return;
    MatchCommand command;
    command.Type = active ? MatchCommandType::ActiveAbility : MatchCommandType::BattleUpgrade;
    command.UnitId = *upgradeUnitIds[i];
    Submit(command);
}

void PvpArenaControls::RequestSurrender() {
    if (scene.Context != nullptr && scene.Context->RequestSurrender) {
        // The context may answer long after this call, so the callback carries a weak token and
        // does nothing once the controls are gone.
        scene.Context->RequestSurrender([this, alive = std::weak_ptr<int>(life)] {
            if (!alive.expired()) SubmitSurrender();
        });
        return;
    }
    // With no handler in the context, the surrender is sent at once.
    SubmitSurrender();
}

void PvpArenaControls::SubmitSurrender() {
    MatchCommand command;
    command.Type = MatchCommandType::Surrender;
    Submit(command);
}

void PvpArenaControls::CastTactic(std::string_view tacticId) {
    MatchCommand command;
    command.Type = MatchCommandType::DuelTactic;
    command.UnitId = std::string(tacticId);
    pendingTacticSeconds = 0.0f;
    // Stored before the tick, so that a frame read during the refresh can already be matched by
    // BindTactics.
    const bool accepted = Submit(command, [this](const MatchCommand& stamped) { pendingTactic = stamped.Sequence; });
    // The order of the test matters: after an accepted command, whose refresh may have destroyed
    // this object, tactics is not read.
    if (!accepted && tactics) tactics->Reject();
}

void PvpArenaControls::BindTactics(const MatchSnapshot& frame, const LaneSnapshot* localLane) {
    if (!tactics) return;
    // Zero means no cast is waiting for an answer; the picker is still bound at the end.
    if (pendingTactic > 0) {
        const Core::Records::MatchEvent* answer = nullptr;
        for (const auto& e : frame.RecentEvents)
            if (e.PlayerId == scene.LocalPlayerId && e.CommandSequence == pendingTactic && e.EventId == "DuelTactic") {
                answer = &e;
                break;
            }
        if (answer != nullptr) {
            pendingTactic = 0;
            // Any value but zero counts as success. A failed cast reopens the choice through
            // Reject and tells the player.
            if (answer->Value != 0) {
                Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Upgrade);
            } else {
                tactics->Reject();
                ShowFeedback("本次戰術未生效");
            }
        } else if (localLane != nullptr && !localLane->DuelTacticId.empty()) {
            // No event for this cast is in the frame, but the lane already names a tactic, so the
            // cast counts as successful and sounds the same as a confirmed one.
            pendingTactic = 0;
            Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Upgrade);
        }
    }
    tactics->Bind(frame, localLane);
}

void PvpArenaControls::AdvancePending(float unscaledDelta) {
    shop->AdvancePending(unscaledDelta);
    // Counted while the picker waits, whether or not the authority stamped a sequence.
    if (!tactics || !tactics->Pending()) {
        // Reset whenever nothing is pending, so each wait starts from zero.
        pendingTacticSeconds = 0.0f;
        return;
    }
    pendingTacticSeconds += std::max(unscaledDelta, 0.0f);
    if (pendingTacticSeconds < PendingTacticTimeoutSeconds) return;
    pendingTacticSeconds = 0.0f;
    // Forgetting the sequence together with the picker's wait keeps a late event from sounding a
    // success after the failure message.
    pendingTactic = 0;
    tactics->Reject();
    ShowFeedback("本次戰術未生效");
}

} // namespace Pelloran::Screens::Battle
