/*
 * Builds the page for an abandoned trial run and turns its numbers into display text. A
 * TrialExitSummaryContext clamps the raw values once, the four line functions format them, and
 * Build lays out art, captions, a two-by-two block of metrics and two buttons. Text that is
 * already formatted or translated is marked literal before it is shown. The two button handlers
 * share one pressed flag and one pair of button references, so they act as a single one-shot
 * choice.
 */
#include "screens/battle/trials/trial_exit_summary_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "screens/battle/look/trial_presentation.h"
#include "screens/battle/results/battle_entry_presentation.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

namespace {

using Platform::Canvas::Node;
using Platform::Canvas::Text;
using Platform::Canvas::TextAnchor;

// A float past the range of int64 (or NaN) has no whole-number value: clamp before converting.
int64_t Whole(float value) {
    // Written as a negated comparison so that NaN, which fails it, also returns 0 along with zero
    // and negatives.
    if (!(value > 0.0f)) return 0;
    constexpr double Largest = 9.0e18;
    // The cap sits below the int64 maximum of about 9.22e18, so the cast stays in range even for
    // infinity. An ordinary 1234.9 floors to 1234.
    return static_cast<int64_t>(std::min(std::floor(static_cast<double>(value)), Largest));
}

// Numbers already in their final form: nothing to translate.
void ShowLiteral(Node& metric, const std::string& value) {
    // A metric without a "Value" child, or whose child has no Text, is left as it was.
    if (Node* node = metric.FindChild("Value"))
        if (auto* text = node->GetComponent<Text>()) {
            UI::VexmoorText::Literal(*text);
            text->SetText(value);
        }
}

} // namespace

// Stage and wave limit start at 1, while wave and kills may be 0. The wave is not held to the
// limit, so 12 of 10 stays as given. Positive infinity passes the float checks and is only capped
// later, by Whole.
TrialExitSummaryContext::TrialExitSummaryContext(bool periodic, int32_t stage, int32_t wave, int32_t waveLimit,
                                                 float elapsedSeconds, int32_t kills, float damage)
    : periodic_(periodic), stage_(std::max(1, stage)), wave_(std::max(0, wave)), waveLimit_(std::max(1, waveLimit)),
      // NaN fails every comparison; it reads as nothing, not as a poisoned number.
      elapsedSeconds_(elapsedSeconds > 0.0f ? elapsedSeconds : 0.0f), kills_(std::max(0, kills)),
      damage_(damage > 0.0f ? damage : 0.0f) {}

std::string TrialExitSummaryView::WaveLine(const TrialExitSummaryContext& context) {
    return UI::GameLanguage::Format("{0} / {1}", context.Wave(), context.WaveLimit());
}

std::string TrialExitSummaryView::DurationLine(const TrialExitSummaryContext& context) {
    // 125.9 seconds becomes 125 and reads 02:05. There is no hour field, so 3725 seconds reads
    // 62:05.
    const int64_t seconds = Whole(context.ElapsedSeconds());
    return UI::GameLanguage::Format("{0:00}:{1:00}", seconds / 60, seconds % 60);
}

std::string TrialExitSummaryView::KillsLine(const TrialExitSummaryContext& context) {
    return UI::GameLanguage::Number(context.Kills(), "N0");
}

std::string TrialExitSummaryView::DamageLine(const TrialExitSummaryContext& context) {
    // The fraction is dropped, not rounded: 999.9 shows as 999.
    return UI::GameLanguage::Number(Whole(context.Damage()), "N0");
}

TrialExitSummaryView TrialExitSummaryView::Build(Node* parent, const TrialExitSummaryContext* context,
                                                 std::function<void()> retry, std::function<void()> returnToSelection) {
    // Both checks come before any node is created, so a rejected call leaves the parent untouched.
    if (!parent) throw Platform::ArgumentNullError("parent");
    if (!context) throw Platform::ArgumentNullError("context");

    BattlePresentationArt& art = BattlePresentationArt::Create(*parent, ArtworkResource, false);
    BattleEntryPresentation::PaintSkyWhereArtIsMissing(art);

    Node& safe = UI::UiFactory::Rect("TrialExitSafeArea", *parent, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Node& content = UI::UiFactory::Rect("TrialExitContent", safe, {0.065f, 0.035f}, {0.935f, 0.965f});
    Node& folio = TrialPresentation::ResultFolio(content, Platform::Color::White());
    // The folio sheet stands behind the whole page, not only its lower part.
    folio.Transform().SetAnchorMin({0, 0});
    folio.Transform().SetAnchorMax({1, 1});

    Text& stage = TrialPresentation::Label(
        "TrialExitStage", content, TrialPresentation::StageCaption(context->Stage(), context->Periodic()), 32,
        UI::HeroDetailStyle::Teal, {0.09f, 0.81f}, {0.91f, 0.91f}, TextAnchor::MiddleCenter);
    // Already in the interface language.
    UI::VexmoorText::Literal(stage);

    TrialExitSummaryView view;
    view.Title = &TrialPresentation::Label("TrialExitTitle", content, "已退出本次試煉", 76, UI::HeroDetailStyle::Ink,
                                           {0.08f, 0.65f}, {0.92f, 0.8f}, TextAnchor::MiddleCenter);
    UI::HeroDetailStyle::Heading(*view.Title);
    TrialPresentation::Rule(content, "HeaderRule", {0.09f, 0.625f}, {0.91f, 0.625f});

    // The metrics fill a two-by-two grid inside this rectangle: wave and duration above the row
    // rule at 0.5, kills and damage below it.
    Node& stats = UI::UiFactory::Rect("TrialExitStats", content, {0.09f, 0.22f}, {0.91f, 0.6f});
    // Each metric is created with an empty value, and ShowLiteral then writes the finished string
    // into it.
    ShowLiteral(TrialPresentation::Metric(stats, "ExitWave", "抵達波次", "", {0, 0.54f}, {0.48f, 1}),
                WaveLine(*context));
    ShowLiteral(TrialPresentation::Metric(stats, "ExitDuration", "戰鬥時間", "", {0.52f, 0.54f}, {1, 1}),
                DurationLine(*context));
    ShowLiteral(TrialPresentation::Metric(stats, "ExitKills", "擊敗敵人", "", {0, 0}, {0.48f, 0.46f}),
                KillsLine(*context));
    ShowLiteral(TrialPresentation::Metric(stats, "ExitDamage", "累計傷害", "", {0.52f, 0}, {1, 0.46f}),
                DamageLine(*context));
    TrialPresentation::Rule(stats, "RowRule", {0.02f, 0.5f}, {0.98f, 0.5f});
    TrialPresentation::Rule(content, "FooterRule", {0.09f, 0.172f}, {0.91f, 0.172f});

    Node& actions = UI::UiFactory::Rect("TrialExitActions", content, {0.072f, 0.055f}, {0.928f, 0.153f});
    // The first press wins: both buttons go dead before its action runs, so a second press (or a tap
    // on the other one while the next screen is built) does nothing.
    auto pressed = std::make_shared<bool>(false);
    // The handlers are made before the buttons they must disable exist. They therefore share this
    // heap pair, which outlives Build and is filled in once both buttons are there.
    auto buttons = std::make_shared<
        std::pair<Platform::Canvas::Ref<Platform::Canvas::Button>, Platform::Canvas::Ref<Platform::Canvas::Button>>>();
    // Each call wraps one action, but every wrapper copies the same two shared pointers, so
    // pressing either button also blocks the other.
    auto once = [pressed, buttons](std::function<void()> action) {
        return [pressed, buttons, action = std::move(action)] {
            if (*pressed) return;
            *pressed = true;
            // A reference may yield null, so each button is tested before use.
            if (auto* a = buttons->first.Get()) a->SetInteractable(false);
            if (auto* b = buttons->second.Get()) b->SetInteractable(false);
            // An empty callback is allowed; the press still disables both buttons.
            if (action) action();
        };
    };
    view.RetryButton = &TrialPresentation::ActionButton("TrialExitRetry", actions, "重新挑戰", {0, 0}, {0.49f, 1},
                                                        once(std::move(retry)), true);
    view.ReturnButton = &TrialPresentation::ActionButton("TrialExitReturn", actions, "返回選層", {0.51f, 0}, {1, 1},
                                                         once(std::move(returnToSelection)), false);
    // Until these two assignments run, a press would find no buttons to disable.
    buttons->first = view.RetryButton;
    buttons->second = view.ReturnButton;
    return view;
}

} // namespace Pelloran::Screens::Battle
