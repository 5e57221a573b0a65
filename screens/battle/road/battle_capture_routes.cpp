#include "screens/battle/road/battle_capture_routes.h"

#include "core/battle/battle_session.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/units/hero_ids.h"

#include <exception>
#include <memory>

#include "platform/base/log.h"
#include "screens/battle/arena/pvp_boss_draw_view.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/hud/overclock_opening_selection_view.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_entry_presentation.h"
#include "screens/battle/results/battle_result_modal_context.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/road/battle_road_controller.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {

using Core::Records::MatchMode;
using Core::Records::MatchOutcome;

namespace {

// The longest battle step a capture's frame takes.
constexpr float CaptureFrameStep = 0.1f;

// A script of waits and actions, stepped once per frame.
class TimedScript {
public:
    TimedScript& Wait(float seconds) {
        steps_.push_back({seconds, nullptr});
        return *this;
    }
    TimedScript& Then(std::function<void()> action) {
        steps_.push_back({0.0f, std::move(action)});
        return *this;
    }
    bool Step(float dt) {
        elapsed_ += dt;
        while (next_ < steps_.size()) {
            Entry& entry = steps_[next_];
            if (entry.Action) {
                entry.Action();
                ++next_;
                continue;
            }
            if (elapsed_ < entry.Seconds) return true;
            elapsed_ -= entry.Seconds;
            ++next_;
        }
        return false;
    }

private:
    struct Entry {
        float Seconds;
        std::function<void()> Action;
    };
    std::vector<Entry> steps_;
    size_t next_ = 0;
    float elapsed_ = 0.0f;
};

std::function<bool(float)> Run(std::shared_ptr<TimedScript> script) {
    return [script](float dt) { return script->Step(dt); };
}

// A route past the opening choice: its first card is taken once dealt.
std::function<bool(float)> PastOpening(BattleRoadController& road) {
    auto waited = std::make_shared<float>(0.0f);
    return [&road, waited](float dt) {
        *waited += dt;
        if (OverclockOpeningSelectionView* opening = road.OverclockOpening(); opening && opening->IsReady()) {
            opening->Select(0);
            return false;
        }
        return *waited < 4.0f;
    };
}

// The opening choice first, then the rest of the script.
std::function<bool(float)> AfterOpening(BattleRoadController& road, std::function<bool(float)> then) {
    return [past = PastOpening(road), then = std::move(then), passed = false](float dt) mutable {
        if (!passed && past(dt)) return true;
        passed = true;
        return then(dt);
    };
}

// The most frames the boss draw's capture waits for the draw to come to rest: many times its length at
// any frame rate the game runs at.
constexpr int32_t BossDrawFrames = 1200;

// A versus match past its opening choice, taken once its boss draw has come to rest (held on its
// winner, counted in frames): a loaded machine draws fewer of them, never a draw caught mid-reel.
BattleCaptureRoute BossDraw(BattleRoadController& road) {
    const auto hold = [&road] {
        PvpDualLaneArenaController* arena = road.PvpArena();
        PvpBossDrawView* view = arena ? arena->BossDraw() : nullptr;
        if (view) view->HoldRevealed(true);
        return view;
    };
    auto script = [hold, past = PastOpening(road), passed = false, frames = 0](float dt) mutable {
        const PvpBossDrawView* view = hold();
        if (!passed && past(dt)) return true;
        passed = true;
        if (view && view->HeldRevealed()) return false;
        if (++frames < BossDrawFrames) return true;
        Platform::Log::Warning("The boss draw never came to rest before the capture.");
        return false;
    };
    return {"pvp-boss-draw", 0.0f,
            [&road, hold] {
                road.BuildMatch(MatchMode::Versus);
                hold();
            },
            std::move(script)};
}

// A local versus match past its opening choice, put at its round's last second with a fresh summon
// and shown at once, so that the boss arrives within the capture's delay.
BattleCaptureRoute BossArrival(BattleRoadController& road) {
    auto stage = [&road, waited = 0.0f](float dt) mutable {
        auto* authority = dynamic_cast<Core::Match::LocalBattleAuthority*>(road.Authority());
        if (!authority || !road.PvpArena() || !road.Match()) return false;
        try {
            Core::Records::MatchSnapshot snapshot = authority->GetSnapshot();
            // The round's clock runs only once both sides have taken their opening manual.
            waited += dt;
            if (snapshot.OverclockSelectionPending && waited < 10.0f) return true;
            snapshot.ElapsedSeconds = 89;
            snapshot.RoundSecondsRemaining = 1;
            for (Core::Records::LaneSnapshot& lane : snapshot.Lanes) lane.CombatElapsedSeconds = 89;
            road.Match()->RestorePvpSnapshot(snapshot);
            Core::Records::MatchCommand summon;
            summon.Type = Core::Records::MatchCommandType::Summon;
            authority->Submit(&summon);
            // A step of no time takes the authority's fresh frame at once.
            road.PvpArena()->Advance(0.0f);
        } catch (const std::exception& error) {
            Platform::Log::Warning("The boss arrival could not be staged: " + Platform::Log::TypeName(error));
        }
        return false;
    };
    return {"pvp-boss-arrival", 2.0f, [&road] { road.BuildMatch(MatchMode::Versus); }, AfterOpening(road, stage)};
}

// A battle shown past its opening choice, heroes and shots in play; the choice itself is a route of
// its own.
BattleCaptureRoute SoloBattle(std::string name, MatchMode mode, BattleRoadController& road, bool opening = false) {
    auto script = std::make_shared<TimedScript>();
    script->Wait(2.4f);
    for (int i = 0; i < 8; ++i) script->Then([&road] { road.Summon(); }).Wait(0.12f);
    return {std::move(name), 1.0f,
            [&road, mode] {
                road.Selection().PeriodicTrialSelected = false;
                road.LimitFrameStep(CaptureFrameStep);
                road.BuildMatch(mode);
            },
            opening ? Run(script) : AfterOpening(road, Run(script))};
}

// A trial board holding a Taiji formation: four Taiji heroes in a square on the lower board, laid out
// through the restore path once the entry has played.
BattleCaptureRoute TaijiBoard(BattleRoadController& road) {
    auto script = std::make_shared<TimedScript>();
    script->Wait(2.4f).Then([&road] {
        if (!road.Match() || !road.Battle()) return;
        Core::Records::MatchSnapshot frame = road.Match()->CreateSnapshot();
        for (Core::Records::LaneSnapshot& lane : frame.Lanes) {
            if (lane.PlayerId != road.ActiveMatchPlayerId()) continue;
            lane.Board.clear();
            int32_t id = road.Battle()->NextBoardUnitId();
            for (const int32_t slot : {6, 7, 11, 12})
                lane.Board.push_back({slot, id++, std::string(Core::Units::HeroIds::Taiji), 2});
            lane.DarkBlades.clear();
            lane.NextBoardUnitId = id;
            road.Battle()->ApplySnapshotRestore(road.Battle()->PrepareSnapshotRestore(&lane));
            road.RefreshBattle();
        }
    });
    return {"taiji-board", 1.2f,
            [&road] {
                road.Selection().PeriodicTrialSelected = false;
                road.LimitFrameStep(CaptureFrameStep);
                // The capture line-up (Taiji among them) carries no opening manuals to choose first.
                road.PreviewPremiumCombat = true;
                road.BuildMatch(MatchMode::Challenge);
                road.PreviewPremiumCombat = false;
            },
            Run(script)};
}

BattleCaptureRoute TrialResult(std::string name, bool victory, IBattleRoadHost& host) {
    return {std::move(name), 0.9f,
            [&host, victory] {
                host.ShowLobby();
                // The fixture's context lives as long as the process: the capture quits afterwards.
                static std::unique_ptr<BattleResultModalContext> context;
                context = std::make_unique<BattleResultModalContext>(
                    victory ? MatchOutcome::Victory : MatchOutcome::Defeat,
                    victory ? Core::Records::MatchEndReason::RoundResult
                            : Core::Records::MatchEndReason::CoreIntegrityDepleted,
                    MatchMode::Challenge,
                    std::make_shared<BattleResultModalStats>("回合", victory ? 2 : 1, 46, 3895187.0f),
                    std::make_shared<BattleResultModalReward>(
                        "本局獎勵", victory ? UI::GameLanguage::Translate("首通獎勵") + UI::GameLanguage::Spaced(" ") +
                                                  UI::GameLanguage::Format("金幣 {0:N0}", 22000) +
                                                  UI::GameLanguage::Spaced(" ") +
                                                  UI::GameLanguage::Format("鑽石 {0:N0}", 150)
                                            : UI::GameLanguage::Format("對局金幣 {0:N0}", 180)),
                    std::make_shared<BattleResultModalAction>(victory ? "挑戰下一層" : "再次試煉", nullptr),
                    std::make_shared<BattleResultModalAction>("返回選層", nullptr), nullptr, false,
                    TrialPresentation::StageCaption(7, false));
                BattleResultModalView::Build(&host.CanvasRoot(), context.get(), true);
            },
            nullptr};
}

BattleCaptureRoute TrialPresentationRoute(std::string name, bool exit, BattleRoadController& road) {
    auto script = std::make_shared<TimedScript>();
    script->Wait(1.0f).Then([&road, exit] {
        road.Selection().PeriodicTrialSelected = false;
        road.BuildMatch(MatchMode::Challenge);
        // The entry rests on its artwork with the titles in, however long the first frames take.
        if (!exit)
            if (BattleEntryPresentation* entry = road.EntryPresentation()) entry->HoldAt(0.5f);
    });
    if (exit)
        script->Then([&road] { road.ClearBattleEntryPresentation(); }).Wait(1.0f).Then([&road] {
            road.ShowTrialExitSummary();
        });
    return {std::move(name), 0.4f, nullptr, Run(script)};
}

} // namespace

std::vector<BattleCaptureRoute> BattleCaptureRoutes(BattleRoadController& road, IBattleRoadHost& host) {
    std::vector<BattleCaptureRoute> routes;
    routes.push_back(SoloBattle("trial-battle", MatchMode::Challenge, road));
    routes.push_back(SoloBattle("coop-battle", MatchMode::Coop, road));
    routes.push_back(SoloBattle("overclock-opening", MatchMode::Challenge, road, true));
    routes.push_back({"pvp-monsters", 3.2f, [&road] { road.BuildMatch(MatchMode::Versus); }, PastOpening(road)});
    routes.push_back(BossDraw(road));
    routes.push_back(BossArrival(road));
    // The two plates mid-salute, the versus burst landed: a line-up without opening manuals, whose
    // choice would cover the salute.
    routes.push_back({"arena-salute", 0.7f,
                      [&road] {
                          road.PreviewPremiumCombat = true;
                          road.BuildMatch(MatchMode::Versus);
                          road.PreviewPremiumCombat = false;
                      },
                      nullptr});
    routes.push_back(TaijiBoard(road));
    routes.push_back(TrialResult("trial-victory", true, host));
    routes.push_back(TrialResult("trial-defeat", false, host));
    routes.push_back(TrialPresentationRoute("trial-entry", false, road));
    routes.push_back(TrialPresentationRoute("trial-exit", true, road));
    return routes;
}

} // namespace Pelloran::Screens::Battle
