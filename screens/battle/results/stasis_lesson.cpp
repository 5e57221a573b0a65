/*
 * Runs a small practice scene in which two runners cover parallel tracks, one at full pace and one
 * slowed. Enter builds the scene and connects the tactics view to Fire; choosing the stasis tactic
 * there starts the run, and Update moves both runners until its duration is over. The lesson edits
 * its own lane, and Rebind has to follow for the sample snapshot and the tactics view to show the
 * change.
 */
#include "screens/battle/results/stasis_lesson.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/combat/duel_tactic_rules.h"
#include "platform/base/numbers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Core::Combat::DuelTacticRules;
using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

namespace {

// Half a track's height: the track centred at 0.895 spans 0.81 to 0.98 and the one at 0.695 spans
// 0.61 to 0.78, so they do not overlap.
constexpr float TrackHalfHeight = 0.085f;

} // namespace

StasisLesson& StasisLesson::Enter(Node& parent, Platform::Canvas::SpriteRef fox, const AvatarFill& avatar) {
    Node& root = UI::StarCourtArt::Box(parent, "StasisPractice", 0, 0, 1, 1);
    StasisLesson& lesson = root.AddComponent<StasisLesson>();
    lesson.lane.PlayerId = std::string(PracticePlayer);
    lesson.sample.Outcome = Core::Records::MatchOutcome::Playing;
    // The sample receives a copy of the lane, so the player id must already be set. Later tactic
    // changes reach that copy only through Rebind.
    lesson.sample.Lanes = {lesson.lane};

    Node& controls = UI::StarCourtArt::Box(root, "PracticeControls", 0, 0, 1, 1);
    Node& portrait = UI::StarCourtArt::Box(controls, "CommanderPortrait", 0.777f, 0.589f, 0.997f, 0.821f);
    Platform::Canvas::Image& frame = UI::CrystalUi::Card("PortraitFrame", portrait, {0, 0}, {1, 1}, 0);
    frame.SetRaycastTarget(false);
    if (avatar) avatar(frame.GetNode());

    lesson.normal = &Path(root, "Ordinary", "原速", fox, 0.895f);
    lesson.slowed = &Path(root, "Reduced", "減速", fox, 0.695f);

    lesson.prompt =
        &UI::UiFactory::Text("PracticePrompt", root, "點右側指揮官，選擇「凝時星環」。", 35, UI::StarCourtArt::Gilt,
                             TextAnchor::MiddleCenter, {0.038f, 0.143f}, {0.964f, 0.517f});
    lesson.prompt->SetHorizontalOverflow(Platform::Canvas::HorizontalWrapMode::Wrap);

    // The controls were created before the tracks and the prompt; moving them last puts them in
    // front, where the prompt cannot cover them.
    controls.SetAsLastSibling();
    lesson.tactics =
        std::make_unique<DuelTacticsView>(root, controls, [self = &lesson](std::string_view id) { self->Fire(id); });
    // Needs the tactics view, so it comes after its creation.
    lesson.Rebind();
    UI::EnamelGlint::Appear(portrait);
    lesson.ReceiveUpdates(true, false);
    return lesson;
}

// Answers the runner rather than the track, because the runner is the node that Step moves.
Node& StasisLesson::Path(Node& root, const char* id, std::string_view title, const Platform::Canvas::SpriteRef& fox,
                         float y) {
    Node& track = UI::StarCourtArt::Box(root, id, 0, y - TrackHalfHeight, 0.763f, y + TrackHalfHeight);
    UI::UiFactory::Text("Speed", track, title, 25, UI::StarCourtArt::Gilt, TextAnchor::MiddleLeft, {0.008f, 0.01f},
                        {0.22f, 0.992f});
    Platform::Canvas::Image& line = UI::UiFactory::Panel("Line", track, LineColor, {0.23f, 0.17f}, {0.964f, 0.193f});
    line.SetRaycastTarget(false);
    UI::StarCourtArt::Medal(track, "Goal", UI::StarCourtMedal::Cut::Spark, UI::StarCourtArt::Gilt, 0.938f, 0.08f, 1,
                            0.36f, 1);
    Node& runner = UI::StarCourtArt::Box(track, "Runner", RunnerLeft, 0, RunnerRight, 0.985f);
    Platform::Canvas::Image& picture = UI::UiFactory::Panel("Fox", runner, Platform::Color::White(), {0, 0}, {1, 1});
    picture.SetSprite(fox);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return runner;
}

// The offset counts from the starting slot, not from the current place, and both edges shift
// together so the width stays constant.
void StasisLesson::Step(Node& runner, float offset) {
    runner.Transform().Place({offset + RunnerLeft, 0}, {offset + RunnerRight, 0.985f});
}

void StasisLesson::SetPrompt(const std::string& text) {
    UI::VexmoorText::Literal(*prompt);
    if (prompt->GetText() != text) prompt->SetText(text);
}

void StasisLesson::Rebind() {
    sample.Lanes.front().DuelTacticId = lane.DuelTacticId;
    sample.Lanes.front().DuelTacticRemaining = lane.DuelTacticRemaining;
    tactics->Bind(sample, &lane);
}

void StasisLesson::Fire(std::string_view id) {
    // A choice made during a run, or while the component is inactive, is ignored.
    if (running || !IsActiveAndEnabled()) return;
    // Another tactic only changes the prompt and is rejected by the view; no run starts, so the
    // player can choose again.
    if (id != DuelTacticRules::Stasis) {
        SetPrompt(UI::GameLanguage::Translate("試著選「凝時星環」，觀察兩條路線的差距。"));
        tactics->Reject();
        return;
    }
    running = true;
    lane.DuelTacticId = std::string(id);
    duration = DuelTacticRules::Duration(id);
    lane.DuelTacticRemaining = duration;
    Rebind();
    EnemySlowSigil::Bind(snow, *slowed, 0, true);
    // The same percent the tactic's card shows.
    SetPrompt(UI::GameLanguage::Format("敵速降低 {0}%，持續 {1} 秒。", DuelTacticsView::Find(id)->Percent,
                                       static_cast<int32_t>(Platform::Numbers::RoundHalfToEven(duration))));
}

void StasisLesson::Update(float unscaledDeltaTime) {
    if (!running) return;
    const float dt = std::max(0.0f, unscaledDeltaTime);
    // Capped so that elapsed lands exactly on duration, the remaining time never goes negative and
    // the end check below is met.
    elapsed = std::min(duration, elapsed + dt);
    if (EnemySlowSigil* sigil = snow.Get()) sigil->Advance(dt);

    // Both runners move for the same time, but the slowed one covers only SlowedShare of the
    // distance. A zero duration puts the runner at the end instead of dividing by zero.
    const float a = duration > 0.0f ? elapsed * Travel / duration : Travel;
    Step(*normal, a);
    Step(*slowed, a * SlowedShare);

    lane.DuelTacticRemaining = duration - elapsed;
    // Rounded up, 2.3 seconds left count as 3, and 0 is reached only at the very end. The view is
    // rebound when this number changes, not on every frame.
    const int32_t whole = static_cast<int32_t>(std::ceil(lane.DuelTacticRemaining));
    if (whole != second) {
        second = whole;
        Rebind();
    }

    if (elapsed >= duration) {
        // Stops further movement and turns the sigil off. The lane keeps its tactic id with no
        // time remaining, as the last Rebind passed it on.
        running = false;
        EnemySlowSigil::Bind(snow, *slowed, 0, false);
        SetPrompt(UI::GameLanguage::Translate("慢下來的怪物還在射程內。每場只能用一次戰術，留到怪群靠近時再施放。"));
    }
}

} // namespace Pelloran::Screens::Battle
