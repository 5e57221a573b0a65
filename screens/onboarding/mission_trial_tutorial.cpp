/*
 * Runs a lesson on a battlefield of two boards as a small state machine over a real battle
 * session. Build wires the back button, the board selectors and the action button to Exit,
 * SelectBoard and Act, which move the step forward and then call Refresh. Refresh derives the
 * borders, guide, button and pointer from the step and the selected board, so state has to be
 * changed before it runs. The step advances only when the expected board is chosen or a summon
 * succeeds. The leaving flag ends all input once the player goes.
 */
#include "screens/onboarding/mission_trial_tutorial.h"

#include <string>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "audio/service/game_sfx.h"
#include "core/records/match_mode.h"
#include "platform/base/color.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/hud/battle_pixel_hud.h"
#include "screens/onboarding/mission_tutorial_battle.h"
#include "screens/onboarding/practice_signal.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"
#include "visuals/balls/hero_ball_portrait.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Screens::Onboarding {

namespace {

namespace Ui = Platform::Canvas;
using Battle::BattlePixelHud;
using Platform::Color;
using UI::CrystalUi;
using UI::StarCourtArt;
using UI::UiFactory;

// Board indices as the session and the battlefield layout number them; selectedBoard_ holds one of
// the two.
constexpr int32_t Lower = 0;
constexpr int32_t Upper = 1;

// Localised labels take a new source; plain ones show the text as it is.
void Show(Ui::Text& label, std::string_view text) {
    if (auto* local = label.GetNode().GetComponent<UI::VexmoorText>())
        local->SetSource(text);
    else
        label.SetText(std::string(text));
}

// Calls a copy: the shell may replace the screen, and this component with it, from inside the callback.
void Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> call = callback;
    call();
}

} // namespace

// Adds the lesson to the host, creates the session and then the widgets, since the layout is sized
// from the session's boards. The button callbacks capture the lesson by reference, so they rely on
// the component living as long as its buttons. The closing Refresh fills the texts that are
// created empty here.
MissionTrialTutorial& MissionTrialTutorial::Build(Ui::Node& host,
                                                  std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                                  std::shared_ptr<const Core::Units::UnitDefinition> practiceUnit,
                                                  std::function<void()> completed, std::function<void()> leave) {
    if (!practiceUnit) throw Platform::ArgumentNullError("practiceUnit");
    MissionTrialTutorial& lesson = host.AddComponent<MissionTrialTutorial>();
    lesson.unit_ = practiceUnit;
    lesson.completed_ = std::move(completed);
    lesson.leave_ = std::move(leave);
    // The roster holds only the practice hero, so there is nothing else to summon. The last
    // argument asks for two boards.
    lesson.battle_ = std::make_unique<Core::Battle::BattleSession>(
        std::move(rules), Core::Battle::BattleSession::UnitRoster{practiceUnit}, 42, nullptr, nullptr, nullptr, nullptr,
        2);
    Core::Battle::BattleSession& battle = *lesson.battle_;

    Ui::Node& safe = MissionTutorialBattle::BuildSafeArea(host);
    CrystalUi::Button(
        "LeaveTraining", safe, "返回選單", {0.04f, 0.91f}, {0.32f, 0.975f}, [&lesson] { lesson.Exit(); }, 0, 26);
    StarCourtArt::Label(safe, "TrainingTitle", "試煉教學・切換戰場", 41, 0.33f, 0.91f, 0.96f, 0.975f,
                        Ui::TextAnchor::MiddleCenter, std::nullopt, false);
    Ui::Image& instructions = CrystalUi::Card("TrialInstructions", safe, {0.04f, 0.785f}, {0.96f, 0.895f}, 0);
    lesson.guide_ =
        &MissionTutorialBattle::Label("TrialGuide", instructions.GetNode(), "", 33, 0.04f, 0.08f, 0.96f, 0.92f);

    lesson.layout_.emplace(Battle::RoyalBattlefieldView::Build(&safe, battle.BoardColumns(), battle.BoardRows(),
                                                               Core::Records::MatchMode::Challenge));
    Ui::Node& arena = *lesson.layout_->Arena();
    arena.Transform().SetAnchors({0.025f, 0.285f}, {0.975f, 0.78f});
    arena.Transform().SetOffsets({0, 0}, {0, 0});

    const auto& boards = lesson.layout_->Boards();
    const auto& selectors = lesson.layout_->BoardSelectors();
    const int32_t perBoard = battle.SlotsPerBoard();
    // One flat list covers both boards, indexed like the session's own board: with 15 slots per
    // board, slot 4 of the upper board is 1 * 15 + 4 = 19. Entries stay null when the layout has
    // no node for that board, and ShowBall checks for this.
    lesson.slots_.assign(static_cast<size_t>(battle.BoardCount() * perBoard), nullptr);
    for (int32_t b = 0; b < battle.BoardCount(); ++b) {
        if (static_cast<size_t>(b) < selectors.size() && selectors[static_cast<size_t>(b)])
            selectors[static_cast<size_t>(b)]->AddClickListener([&lesson, b] { lesson.SelectBoard(b); });
        if (static_cast<size_t>(b) >= boards.size() || !boards[static_cast<size_t>(b)]) continue;
        for (int32_t s = 0; s < perBoard; ++s) {
            const int32_t slot = b * perBoard + s;
            lesson.slots_[static_cast<size_t>(slot)] = &UiFactory::Rect(
                "TrialPracticeCell_" + std::to_string(slot), *boards[static_cast<size_t>(b)], {0, 0}, {1, 1});
        }
    }

    MissionTutorialBattle::BuildDeck(safe, *practiceUnit, &battle, {});
    lesson.action_ = &CrystalUi::Button(
        "TrialPracticeAction", safe, "", {0.18f, 0.2f}, {0.82f, 0.28f}, [&lesson] { lesson.Act(); }, 2, 34);
    lesson.actionLabel_ = &CrystalUi::Label(*lesson.action_);
    lesson.signal_ = &PracticeSignal::AddTo(safe);
    lesson.Refresh();
    return lesson;
}

// A summon needs both the right step and the matching board selected; Refresh uses this to enable
// the button.
bool MissionTrialTutorial::SummonAllowed() const {
    return (step_ == Step::SummonLower && selectedBoard_ == Lower) ||
           (step_ == Step::SummonUpper && selectedBoard_ == Upper);
}

void MissionTrialTutorial::Act() {
    if (leaving_) return;
    if (step_ == Step::Finished) {
        leaving_ = true;
        Invoke(leave_);
        return;
    }
    // In the two selecting steps the button does nothing: only a tap on a board moves the lesson
    // on.
    if (step_ != Step::SummonLower && step_ != Step::SummonUpper) return;
    const int32_t board = step_ == Step::SummonLower ? Lower : Upper;
    if (board != selectedBoard_) return;
    int32_t slot = -1;
    // A refused summon leaves the step as it was, so the player can press again.
    if (battle_->TrySummon(board, slot) != Core::Battle::SummonFailure::None) return;
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Summon);
    ShowBall(slot);
    step_ = selectedBoard_ == Upper ? Step::ReturnLower : Step::SelectUpper;
    Refresh();
}

// Moves the selection on every valid tap, even one the lesson did not ask for. Tapping the upper
// board during SummonLower selects it without advancing, and the guide then points the player
// back.
void MissionTrialTutorial::SelectBoard(int32_t board) {
    if (leaving_ || step_ == Step::Finished || board < 0 || board >= battle_->BoardCount()) return;
    selectedBoard_ = board;
    bool finished = false;
    if (board == Upper && step_ == Step::SelectUpper) {
        step_ = Step::SummonUpper;
    } else if (board == Lower && step_ == Step::ReturnLower) {
        step_ = Step::Finished;
        finished = true;
    }
    // The screen is brought up to date before the callback, because completed_ may replace this
    // component and no member may be touched after it.
    Refresh();
    if (finished) Invoke(completed_);
}

void MissionTrialTutorial::Exit() {
    if (leaving_) return;
    leaving_ = true;
    Invoke(leave_);
}

// Draws the hero that now stands in the slot. It returns early on a bad index, a missing cell or
// an empty slot.
void MissionTrialTutorial::ShowBall(int32_t slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size() || !slots_[static_cast<size_t>(slot)]) return;
    const auto& unit = battle_->Board()[static_cast<size_t>(slot)];
    if (!unit) return;
    Ui::Node& ball = UiFactory::Rect("TrainingBall", *slots_[static_cast<size_t>(slot)], {0, 0}, {1, 1});
    // Neither the ball nor its graphics take raycasts, so a tap on a hero still reaches the board
    // selector beneath it.
    ball.AddComponent<Ui::CanvasGroup>().SetBlocksRaycasts(false);
    const Core::Units::UnitDefinition& hero = unit->Definition ? *unit->Definition : *unit_;
    // The drawn look is built once and held in look_, because the portrait is bound to a raw
    // pointer. One cached look is enough as the roster has a single hero.
    if (!look_) look_ = hero.DefaultVisual() ? nullptr : Visuals::HeroBallVisuals::For(hero.Id());
    Visuals::HeroBallPortrait(ball).Bind(hero.DefaultVisual() ? hero.DefaultVisual() : look_.get(), hero.Id(),
                                         hero.DisplayColor());
    UiFactory::CenteredStarRankBadge("RankBadge", ball, unit->StarRank, Color{0, 0, 0, 0}, Color::White(), 22);
    std::vector<Ui::Graphic*> graphics;
    ball.GetComponentsInChildren(graphics, true);
    for (Ui::Graphic* graphic : graphics) graphic->SetRaycastTarget(false);
}

std::string_view MissionTrialTutorial::GuideText() const {
    switch (step_) {
    case Step::SummonLower:
        return selectedBoard_ == Lower ? "金色外框是目前戰場。先在下方召喚一顆烈焰。"
                                       : "點下方棋盤，切回下方戰場召喚烈焰。";
    case Step::SelectUpper: return "點一下上方棋盤，將操作位置切到上方戰場。";
    case Step::SummonUpper:
        return selectedBoard_ == Upper ? "上方棋盤已亮起。在這裡召喚第二顆烈焰。" : "點上方棋盤，再召喚第二顆烈焰。";
    case Step::ReturnLower: return "兩邊都有烈焰了！點下方棋盤，切回下方戰場。";
    case Step::Finished: return "試煉教學完成！你已學會切換上下戰場並分別部署英雄。";
    }
    return {};
}

void MissionTrialTutorial::Refresh() {
    const auto& borders = layout_->BoardSelectionBorders();
    for (size_t i = 0; i < borders.size(); ++i)
        if (borders[i])
            borders[i]->SetColor(static_cast<int32_t>(i) == selectedBoard_ ? BattlePixelHud::ActiveBorder
                                                                           : BattlePixelHud::IdleBorder);
    if (guide_) Show(*guide_, GuideText());
    const bool finished = step_ == Step::Finished;
    if (actionLabel_)
        Show(*actionLabel_, finished ? "返回教學選單" : selectedBoard_ == Upper ? "召喚至上方戰場" : "召喚至下方戰場");
    const bool live = SummonAllowed() || finished;
    action_->SetInteractable(live);
    // Build calls Refresh only after the pointer exists; this check covers a lesson without one.
    if (!signal_) return;
    if (live) {
        signal_->Target(&action_->GetNode());
        return;
    }
    // When the button is dead the pointer shows the board to tap. If the player wanders to the
    // lower board during SummonUpper, the upper board is targeted; in SummonLower and ReturnLower
    // it is the lower one.
    const int32_t board = step_ == Step::SelectUpper || step_ == Step::SummonUpper ? Upper : Lower;
    const auto& selectors = layout_->BoardSelectors();
    signal_->Target(static_cast<size_t>(board) < selectors.size() && selectors[static_cast<size_t>(board)]
                        ? &selectors[static_cast<size_t>(board)]->GetNode()
                        : nullptr);
}

} // namespace Pelloran::Screens::Onboarding
