/*
 * Runs a three-step co-op exercise on a real MatchSession and shows it as two rows of balls, a
 * status line, a prompt and one button. The field step_ gates the script: Help moves it from 0 to
 * 1, Call to 2 and Complete to 3, while Missed drops it to -1 until FreshStart makes a new match.
 * Calls and merges go through Send and MergePair, which submit a command and tick by zero seconds
 * to get the verdict at once. Match time advances in Update, during step 2 alone. The button and
 * the dragged ball both end in Complete, where the step check refuses a second finish.
 */
#include "screens/onboarding/relay_lesson.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "core/battle/board_unit.h"
#include "core/match/match_session.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_command.h"
#include "core/records/match_mode.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/chart/star_chart_view.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Onboarding {

namespace {

namespace Ui = Platform::Canvas;
using Chart::StarChartView;
using Core::Match::MatchSession;
using Core::Match::MatchSessionSetup;
using Core::Records::MatchCommand;
using Core::Records::MatchCommandType;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using UI::GameLanguage;
using UI::VexmoorText;

constexpr std::string_view Title = "雙星共守";

// A fixed text: its localiser shows it translated from now on.
void Plain(Ui::Text& text, std::string_view source) {
    // The status line switches between Plain and Made, so the old formatter is cleared before the
    // new source goes in; otherwise a language change could bring back outdated numbers.
    if (auto* local = text.GetNode().GetComponent<VexmoorText>()) {
        local->ReformatForLanguage = nullptr;
        local->SetSource(source);
    } else {
        text.SetText(source);
    }
}

// A text filled in from the lesson's numbers, made again after a language change.
void Made(Ui::Text& text, std::function<std::string()> make) { VexmoorText::Reformat(text, std::move(make)); }

// Old rows go at the end of the frame (a press may still be running inside one of them); hidden at
// once so that they neither draw nor answer the pointer meanwhile.
void Empty(Ui::Node& node) {
    // Counting down keeps the remaining indexes valid even if a child leaves the list. The "~"
    // frees the name, so a lookup of "Orb0" in the same frame finds the new ball and not the dying
    // one.
    for (size_t i = node.ChildCount(); i-- > 0;) {
        Ui::Node& child = node.Child(i);
        child.SetActive(false);
        child.SetName(child.Name() + "~");
        child.Destroy();
    }
}

} // namespace

RelayLesson& RelayLesson::Build(Ui::Node& root, std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                                std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies,
                                std::shared_ptr<const Core::Units::UnitDefinition> first,
                                std::shared_ptr<const Core::Units::UnitDefinition> second, std::function<void()> leave,
                                std::function<bool()> finish) {
    RelayLesson& lesson = root.AddComponent<RelayLesson>();
    // The units are copied here because the factory below takes them by move. In the same way
    // close_ copies leave before the close button takes it.
    lesson.first_ = first;
    lesson.second_ = second;
    lesson.finish_ = std::move(finish);
    lesson.close_ = leave;
    auto pool = std::make_shared<const Core::Battle::EnemyPool>(std::move(enemies));
    // A retry calls this factory again, so it owns what it needs and leaves Build's arguments
    // behind. The seed and the rosters stay the same between attempts, and one unit per roster
    // gives each lane two balls of one kind to merge.
    lesson.create_ = [rules = std::move(rules), first = std::move(first), second = std::move(second), pool] {
        // A named local, because the setup takes its address and it has to outlive the constructor
        // call.
        const Core::Records::BattleMatchDescriptor descriptor = Core::Records::BattleMatchDescriptor::CreateLocal(
            MatchMode::Coop, Seed, std::string(Me), std::string(Mate));
        return std::make_unique<MatchSession>(MatchSessionSetup{.Mode = MatchMode::Coop,
                                                                .Rules = rules,
                                                                .PlayerRoster = MatchSession::UnitRoster{first},
                                                                .PartnerRoster = MatchSession::UnitRoster{second},
                                                                .Enemies = pool,
                                                                .Seed = Seed,
                                                                .LocalPlayerId = std::string(Me),
                                                                .Descriptor = &descriptor,
                                                                .RemotePlayersAreHuman = true});
    };

    using Anchor = Ui::TextAnchor;
    Ui::Node& safe = StarChartView::Child(root, "RelaySafe", 0, 0, 1, 1);
    safe.AddComponent<UI::SafeAreaFitter>();
    StarChartView::Button(safe, "RelayClose", "離開", std::move(leave), false, 0.032f, 0.91f, 0.256f, 0.98f);
    lesson.progress_ = &StarChartView::Text(safe, "PracticeTitle", Title, 49, 0.26f, 0.905f, 0.92f, 0.984f,
                                            Anchor::MiddleCenter, false);

    Ui::Node& panel = StarChartView::Child(safe, "RelayFolio", 0.03f, 0.03f, 0.97f, 0.89f);
    Ui::RawImage& sheet = panel.AddComponent<Ui::RawImage>();
    sheet.SetTexture(StarChartView::FolioTexture());
    sheet.SetRaycastTarget(false);
    lesson.panel_ = &panel;
    StarChartView::Text(panel, "MentorTitle", "陪練隊友　·　霜凍", 39, 0.106f, 0.839f, 0.894f, 0.924f,
                        Anchor::MiddleCenter, false);
    StarChartView::Divider(panel, 0.822f);
    lesson.otherRow_ = &StarChartView::Child(panel, "MentorBoard", 0.035f, 0.61f, 0.965f, 0.815f);
    lesson.timing_ =
        &StarChartView::Text(panel, "LinkClock", "", 40, 0.04f, 0.519f, 0.96f, 0.607f, Anchor::MiddleCenter, false);
    lesson.myRow_ = &StarChartView::Child(panel, "MyBoard", 0.035f, 0.303f, 0.965f, 0.513f);
    StarChartView::Divider(panel, 0.299f);
    lesson.prompt_ =
        &StarChartView::Text(panel, "RelayPrompt", "", 36, 0.08f, 0.151f, 0.92f, 0.294f, Anchor::MiddleCenter, true);
    lesson.actionArea_ = &StarChartView::Child(panel, "RelayControls", 0.035f, 0.043f, 0.965f, 0.158f);

    // Comes last: it calls create_, draws into both rows and writes to the three texts and the
    // button area, all of which must exist by now.
    lesson.FreshStart();
    return lesson;
}

// Defined here because the header only forward-declares MatchSession, and unique_ptr needs the
// complete type to delete it.
RelayLesson::~RelayLesson() = default;

void RelayLesson::Awake() { ReceiveUpdates(true, false); }

void RelayLesson::OnEnable() {
    Platform::Engine& engine = GetScene().GetEngine();
    // The current state is read as well as subscribed to, so a pause that began while the
    // component was disabled still counts.
    paused_ = engine.IsPaused();
    pausing_ = engine.Paused.Subscribe([this](bool paused) { paused_ = paused; });
}

// The callback captures this, so the subscription ends with the enabled period; OnEnable makes a
// new one.
void RelayLesson::OnDisable() { pausing_.Reset(); }

void RelayLesson::Update(float unscaledDeltaTime) {
    // Only the merge window costs time. In steps 0 and 1 the match stands still and the player can
    // read for as long as they like.
    if (step_ != 2 || paused_ || !game_) return;
    // A NaN or infinite frame counts as zero, since it would spoil accumulated_ for good or keep
    // the loop below from ending. A 0.25 s frame is cut to 0.1 and gives two steps.
    const float frame = std::isfinite(unscaledDeltaTime) ? std::clamp(unscaledDeltaTime, 0.0f, MaxFrame) : 0.0f;
    accumulated_ += frame;
    // The remainder waits for the next frame: after a 0.07 s frame one step runs and 0.02 s is
    // carried over.
    while (accumulated_ >= StepSeconds) {
        game_->Tick(StepSeconds);
        accumulated_ -= StepSeconds;
    }
    UpdateClock();
}

// ---- The script ----

void RelayLesson::FreshStart() {
    seq_ = 0;
    target_ = nullptr;
    source_ = nullptr;
    // The old match is destroyed before the new one is built, so two attempts are not alive
    // together.
    game_.reset();
    game_ = create_();
    for (std::string_view who : {Me, Mate}) {
        Core::Battle::BattleSession& battle = *game_->GetLane(who)->Battle;
        // The starting balls are summoned straight on the battle, not by command. MergePair needs
        // two on a lane, so the script depends on both summons landing.
        for (int32_t i = 0; i < 2; ++i) {
            int32_t slot = -1;
            battle.TrySummon(0, slot);
        }
    }
    // The mentor's request goes in before the player gets the button that answers it.
    Send(Mate, "help");
    Draw(*otherRow_, Mate, false);
    Draw(*myRow_, Me, false);
    step_ = 0;
    deciseconds_ = -1;
    accumulated_ = 0.0f;
    Texts("雙星共守　1 / 3", "隊友發出支援請求", "你的球可以跨到隊友路線攻擊八秒。試著按下援助。");
    Action("RelayHelp", "援助隊友", [this] { Help(); });
}

void RelayLesson::Help() {
    // The step is checked first, so a second tap submits nothing. A refused command leaves step_
    // and the button as they were, and the player can tap again.
    if (step_ != 0 || !Send(Me, "assist")) return;
    step_ = 1;
    Texts("雙星共守　2 / 3", "援助生效　·　八秒", "兩人都有一對一星球。告訴隊友你已準備合成。");
    Action("RelayCall", "準備合成", [this] { Call(); });
}

void RelayLesson::Call() {
    // The order counts: the player's signal goes in first, then the mentor's scripted merge. A
    // refusal at either point leaves step_ at 1.
    if (step_ != 1 || !Send(Me, "merge") || !MergePair(Mate)) return;
    step_ = 2;
    // With -1 the first UpdateClock is sure to write the time, and a cleared accumulated_ starts
    // the window without leftover time.
    deciseconds_ = -1;
    accumulated_ = 0.0f;
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Merge);
    Draw(*otherRow_, Mate, false);
    Draw(*myRow_, Me, true);
    Texts("雙星共守　3 / 3", "", "隊友升星了！六秒內把左球拖到右球。");
    Action("RelayMerge", "合成烈焰", [this] { Complete(); });
    // Needs step_ at 2 to do anything, and fills the status left empty above. It stays last
    // because it may call Missed, which replaces the texts and the button just set.
    UpdateClock();
}

void RelayLesson::Complete() {
    // MergePair performs the merge, so Links is read after it. A merge that made no link leaves
    // step_ at 2 with the clock still running.
    if (step_ != 2 || !MergePair(Me) || game_->Team()->Links() != 1) return;
    step_ = 3;
    Audio::GameAudioService::PlayRuntimeSound(Audio::GameSfx::Merge);
    Draw(*myRow_, Me, false);
    Plain(*progress_, "雙星共守　完成");
    // A fraction becomes a percentage: 0.25 shows as 25%. The lambda keeps the number itself, so a
    // later language change need not ask the match.
    const double slow = static_cast<double>(game_->Team()->Slow()) * 100.0;
    Made(*timing_, [slow] { return GameLanguage::Format("連動成功　·　緩速 {0:0}%", slow); });
    Save();
}

void RelayLesson::Save() {
    // A failed save leaves step_ at 3, so the retry button can run this again without repeating
    // the merge. A missing finish_ is treated as a failed save.
    if (step_ != 3) return;
    if (finish_ && finish_()) {
        Plain(*prompt_, "雙方在六秒內升星，也能打斷正在蓄力的首領。");
        Action("RelayFinished", "返回修行", close_);
    } else {
        Plain(*prompt_, "這次練習已完成，但還沒存檔。請再試一次。");
        Action("RelayRetrySave", "重新儲存", [this] { Save(); });
    }
}

void RelayLesson::Missed() {
    // Step -1 stops Update, and makes Carry and Drop do nothing more than put the ball back.
    step_ = -1;
    deciseconds_ = -1;
    // Redrawing without dragging also clears source_ and target_, which ends a drag still in
    // progress. The old match stays for this drawing until FreshStart replaces it.
    Draw(*myRow_, Me, false);
    Texts("", "這次沒趕上", "先看好兩顆相同的球，再發合成訊號。練習不會消耗資源。");
    Action("RelayAgain", "重新練習", [this] { FreshStart(); });
}

void RelayLesson::UpdateClock() {
    if (step_ != 2 || !game_) return;
    const Core::Match::CoopTeam::Side* mate = game_->Team()->For(Mate);
    const float left = (mate->MergeUntil - game_->ElapsedSeconds()) * 10.0f;
    // Rounding up keeps 0.1 on screen until the time is really over: with a deadline of 6 and 4.75
    // elapsed, 12.5 becomes 13 and shows as 1.3. Below 1 the window has closed.
    const int32_t tenths = static_cast<int32_t>(std::ceil(left));
    if (tenths < 1 || game_->Outcome() != MatchOutcome::Playing) {
        Missed();
        return;
    }
    // Update comes here on each frame of the window, but the text is remade only when the shown
    // tenth changes.
    if (tenths == deciseconds_) return;
    deciseconds_ = tenths;
    const double seconds = tenths / 10.0;
    Made(*timing_, [seconds] { return GameLanguage::Format("連動剩餘　{0:0.0} 秒", seconds); });
}

// ---- Commands ----

bool RelayLesson::Send(std::string_view who, std::string_view word) {
    MatchCommand command;
    command.Type = MatchCommandType::CoopAction;
    command.PlayerId = std::string(who);
    command.UnitId = std::string(word);
    // Both players' commands draw on this one counter, so the numbers keep rising through an
    // attempt.
    command.Sequence = ++seq_;
    const bool submitted = game_->Submit(command);
    // A tick of zero length makes the match handle the command now without using up window time.
    // The last event is then read as its answer, so no other tick may come between.
    game_->Tick(0.0f);
    return submitted && !game_->Events().empty() && game_->Events().back().Message == "accepted";
}

bool RelayLesson::MergePair(std::string_view who) {
    const auto& board = game_->GetLane(who)->Battle->Board();
    // Takes the first two filled slots in board order: balls in slots 1 and 4 give source 1 and
    // target 4. Draw walks the board the same way, so the source is the left ball.
    std::vector<int32_t> occupied;
    for (size_t i = 0; i < board.size() && occupied.size() < 2; ++i)
        if (board[i] != nullptr) occupied.push_back(static_cast<int32_t>(i));
    if (occupied.size() < 2) return false;
    MatchCommand command;
    command.Type = MatchCommandType::Merge;
    command.PlayerId = std::string(who);
    command.SourceSlot = occupied[0];
    command.TargetSlot = occupied[1];
    command.Sequence = ++seq_;
    const bool submitted = game_->Submit(command);
    game_->Tick(0.0f);
    const Core::Match::CoopTeam::Side* side = game_->Team()->For(who);
    // Success is read from the side's own count, not from an event. It must be exactly 1, so a
    // second merge by the same side in one attempt would not pass.
    return submitted && side != nullptr && side->Promotions == 1;
}

// ---- The page ----

void RelayLesson::Texts(std::string_view title, std::string_view status, std::string_view prompt) {
    // An empty title keeps the heading; Missed uses this to leave "3 / 3" standing.
    if (!title.empty()) Plain(*progress_, title);
    Plain(*timing_, status);
    Plain(*prompt_, prompt);
}

void RelayLesson::Action(std::string id, std::string_view caption, std::function<void()> onTap) {
    Empty(*actionArea_);
    StarChartView::Button(*actionArea_, std::move(id), caption, std::move(onTap), true, 0.218f, 0.058f, 0.782f, 0.97f);
}

void RelayLesson::Draw(Ui::Node& row, std::string_view who, bool dragging) {
    Empty(row);
    // The two references belong to the player's row. Redrawing the mentor's row must not clear
    // them.
    if (&row == myRow_.Get()) {
        source_ = nullptr;
        target_ = nullptr;
    }
    std::vector<const Core::Battle::BoardUnit*> balls;
    for (const auto& unit : game_->GetLane(who)->Battle->Board())
        if (unit != nullptr) balls.push_back(unit.get());
    const bool pair = balls.size() >= 2;
    for (size_t k = 0; k < balls.size(); ++k) {
        // A lone ball, as after a merge, sits in the middle. Two balls span 0.132 to 0.448 and
        // 0.552 to 0.868 of the row, so they do not overlap.
        const float x = balls.size() == 1 ? 0.5f : (k == 0 ? 0.29f : 0.71f);
        const std::string index = std::to_string(k);
        Ui::Node& orb = StarChartView::Child(row, "Orb" + index, x - 0.158f, 0.182f, x + 0.158f, 0.995f);
        StarChartView::Portrait(orb, {}, balls[k]->Definition.get());
        const std::string name = balls[k]->Definition ? balls[k]->Definition->DisplayName() : std::string();
        const int32_t rank = balls[k]->StarRank;
        Ui::Text& label = StarChartView::Text(row, "Rank" + index, "", 28, x - 0.165f, 0, x + 0.165f, 0.197f,
                                              Ui::TextAnchor::MiddleCenter, false);
        // The unit's name is translated inside the lambda, so it follows a language change
        // together with the format.
        Made(label, [name, rank] { return GameLanguage::Format("{0}　{1} 星", GameLanguage::Translate(name), rank); });
        if (!dragging || !pair || k > 1) continue;
        if (k == 0) {
            // A fully transparent image gives the pointer something to hit, so that the drag
            // component on the same node receives its events.
            Ui::Image& grip = orb.AddComponent<Ui::Image>();
            grip.SetColor(Platform::Color{1, 1, 1, 0});
            grip.SetRaycastTarget(true);
            orb.AddComponent<RelayLessonDrag>().Owner = this;
            source_ = &orb;
            // Remembered as laid out, before a drag can move the ball; Drop returns it here.
            home_ = orb.Transform().AnchoredPosition();
        } else {
            target_ = &orb;
        }
    }
}

// ---- Dragging ----

void RelayLesson::BeginCarry() {
    if (Ui::Node* source = source_.Get()) source->SetAsLastSibling();
}

void RelayLesson::Carry(Platform::Vector2 screen) {
    Ui::Node* source = source_.Get();
    Ui::Node* row = myRow_.Get();
    if (!source || !row || step_ != 2) return;
    Platform::Vector2 local;
    if (!row->Transform().ScreenPointToLocalPoint(screen, local)) return;
    Ui::RectTransform& t = source->Transform();
    // Adding the difference between pointer and ball moves it correctly whatever its anchors are.
    // With the pointer at (50, 10) and the ball at (30, 10) in the row, the anchored position
    // shifts by (20, 0).
    t.SetAnchoredPosition(t.AnchoredPosition() + (local - t.LocalPosition()));
}

void RelayLesson::Drop(Platform::Vector2 screen) {
    Ui::Node* source = source_.Get();
    if (!source) return;
    // The ball goes home before the hit test, so a miss or a refused merge leaves the row in
    // order. The test uses the pointer's position, not the ball's.
    source->Transform().SetAnchoredPosition(home_);
    Ui::Node* target = target_.Get();
    if (step_ == 2 && target && target->Transform().ContainsScreenPoint(screen)) Complete();
}

void RelayLessonDrag::OnBeginDrag(Ui::PointerEventData& e) {
    if (RelayLesson* owner = Owner.Get()) {
        owner->BeginCarry();
        // Carried on the first event already, so the ball meets the pointer without waiting for
        // the next move.
        owner->Carry(e.position);
    }
}

void RelayLessonDrag::OnDrag(Ui::PointerEventData& e) {
    if (RelayLesson* owner = Owner.Get()) owner->Carry(e.position);
}

void RelayLessonDrag::OnEndDrag(Ui::PointerEventData& e) {
    if (RelayLesson* owner = Owner.Get()) owner->Drop(e.position);
}

} // namespace Pelloran::Screens::Onboarding
