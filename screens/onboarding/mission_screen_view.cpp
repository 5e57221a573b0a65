/*
 * Builds the mission screen for one category, daily or new-player, from a single reading of the
 * mission states. Build lays the backdrop and a safe area, adds the header buttons allowed by the
 * context's callbacks, sums up the states and hands them to BuildList, which makes one card for
 * each state with a definition. A card joins the mission's state with the rewards found in its
 * table, and its button either claims, starts the tutorial or stays off. Nothing here updates a
 * card after a claim: the press goes out through the context, and new figures need another Build.
 */
#include "screens/onboarding/mission_screen_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/missions/service/mission_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/commerce_kit/commerce_ui.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/artwork_uv_cover.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/unit_collection_visual_assets.h"
#include "ui/language/game_language.h"
#include "ui/language/game_typography.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Onboarding {

namespace Ui = Platform::Canvas;
using Core::Missions::GameEventType;
using Core::Missions::MissionCategory;
using Core::Missions::MissionDefinition;
using Core::Missions::MissionState;
using Core::Missions::TutorialLesson;
using Core::Rewards::RewardDefinition;
using Platform::Color;
using Platform::Vector2;
using UI::CrystalUi;
using UI::GameLanguage;
using UI::VexmoorText;

namespace {

constexpr float ButtonTextSize = 29;
constexpr int ActiveStyle = 2;
constexpr int PlainStyle = 0;
// Lower than the floor of 22 that Label applies, so descriptions can shrink further than other
// text.
constexpr int32_t DetailMinimumSize = 18;

// The kit's text that shrinks to fit a little below its size; the screen's three captions are outlined.
Ui::Text& Label(std::string name, Ui::Node& parent, std::string_view value, float size, Color color,
                Ui::TextAnchor alignment, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin = {},
                Vector2 offsetMax = {}) {
    // Has to be read before the name is moved into the factory call below.
    const bool caption = name == "MissionTitle" || name == "MissionSummary" || name == "MissionFooter";
    Ui::Text& text = UI::UiFactory::Text(std::move(name), parent, value, size, color, alignment, anchorMin, anchorMax,
                                         offsetMin, offsetMax);
    text.SetRaycastTarget(false);
    text.SetRichText(false);
    // Text may shrink by five, but not below 22: a size of 54 fits between 49 and 54, a size of 24
    // between 22 and 24. A size under 22 would put the minimum above the maximum.
    text.SetBestFit(true, static_cast<int32_t>(std::max(size - 5, 22.0f)), static_cast<int32_t>(size));
    if (caption) VexmoorText::OutlineCaption(text);
    return text;
}

// A card button, gold while it can act and plain otherwise.
Ui::Button& ArtButton(std::string name, Ui::Node& parent, std::string_view title, Vector2 anchorMin, Vector2 anchorMax,
                      std::function<void()> action, bool active) {
    return CrystalUi::Button(std::move(name), parent, title, anchorMin, anchorMax, std::move(action),
                             active ? ActiveStyle : PlainStyle, ButtonTextSize);
}

// A press that acts once: the first honoured one turns the button off and runs the action; any later
// one (a double tap before the shell rebuilds) is dropped.
std::function<void()> Once(Ui::Button& button, std::function<void()> action) {
    // The flag is shared because std::function can be copied: all copies of the listener must see
    // the same press. The button is held through a Ref and checked on use, so the listener does
    // not rely on it still being there.
    auto spent = std::make_shared<bool>(false);
    Ui::Ref<Ui::Button> self(&button);
    return [spent, self, action = std::move(action)] {
        if (*spent) return;
        *spent = true;
        // Switched off before the action, which may take the whole screen down.
        if (Ui::Button* pressed = self.Get()) pressed->SetInteractable(false);
        if (action) action();
    };
}

// The first press runs the action, later ones nothing; the button is given its listener here because
// the kit's builder takes the action before the button exists.
void ActOnce(Ui::Button& button, std::function<void()> action) {
    button.AddClickListener(Once(button, std::move(action)));
}

// The tutorial is recognised by the event that advances it, so its mission id can change freely.
bool IsTutorial(const MissionDefinition& mission) { return mission.ProgressEvent == GameEventType::TutorialCompleted; }

// Returns only rewards with a positive amount. No service, an unknown table and a table with
// nothing to give all end in an empty list, which callers treat alike: the card shows the
// placeholder and cannot be claimed.
std::vector<RewardDefinition> RewardsOf(const MissionDefinition& mission, const Core::Rewards::RewardService* rewards) {
    std::vector<RewardDefinition> shown;
    if (!rewards) return shown;
    const Core::Rewards::RewardTableEntry* table = rewards->FindTable(mission.RewardTableId);
    if (!table) return shown;
    for (const RewardDefinition& reward : table->Rewards)
        if (reward.Amount > 0) shown.push_back(reward);
    return shown;
}

void Backdrop(Ui::Node& root) {
    Ui::Node& node = UI::UiFactory::Rect("MissionBackdrop", root, {0, 0}, {1, 1});
    // The first sibling is drawn first, which keeps the picture behind everything else on the
    // root.
    node.SetAsFirstSibling();
    Ui::RawImage& image = node.AddComponent<Ui::RawImage>();
    image.SetRaycastTarget(false);
    // The authored picture at the resource, or the plaza painted in code in its place.
    const Ui::TextureHandle texture = UI::UiBackdropView::PlazaTexture();
    image.SetTexture(texture);
    // The cover needs an aspect even without a usable texture; 0.5625 is a 9 : 16 portrait. The
    // height test also prevents a division by zero.
    const float aspect = texture.id != 0 && texture.height > 0
                             ? static_cast<float>(texture.width) / static_cast<float>(texture.height)
                             : 0.5625f;
    node.AddComponent<UI::ArtworkUvCover>().Initialize({0, 0, 1, 1}, aspect);
}

// What the card shows, which may differ from the stored mission progress. target must stay at
// least 1, as BuildProgress divides by it.
struct Progress {
    int32_t value = 0;
    int32_t target = 1;
};

// The tutorial mission of the new-player list counts its two lessons rather than its one finish.
Progress ProgressOf(const MissionState& state, const Core::Missions::MissionService* service) {
    const MissionDefinition& mission = *state.Definition;
    Progress progress{state.Progress, std::max(1, mission.TargetCount)};
    // Only a tutorial with a target of one is recounted; one defined with a higher target keeps
    // its own numbers.
    if (mission.Category == MissionCategory::NewPlayer && IsTutorial(mission) && progress.target == 1) {
        progress.target = 2;
        // A finished tutorial reads 2 / 2 whatever the lesson records say, so the bar cannot
        // disagree with a claimable or claimed state.
        if (state.Claimable() || state.Claimed) {
            progress.value = 2;
        } else {
            // The stored progress is dropped and rebuilt from the lessons: with Trial done and
            // Versus open the card reads 1 / 2. Without a service it stays at 0 / 2.
            progress.value = 0;
            if (service) {
                for (TutorialLesson lesson : {TutorialLesson::Trial, TutorialLesson::Versus})
                    if (service->HasCompletedLesson(lesson)) ++progress.value;
            }
        }
    }
    return progress;
}

// Fills the left part of the card, starting 143 units below its top and growing downwards by one
// RewardRowHeight per row. rows must come from the same two-per-row count that sized the card, or
// the entries will not fit their cells.
void BuildRewards(Ui::Node& card, const std::vector<RewardDefinition>& rewards, int32_t rows) {
    const float rowsHeight = MissionPresentationView::RewardRowHeight * static_cast<float>(rows);
    Ui::Node& area = UI::UiFactory::Rect("Rewards", card, {0.075f, 1}, {0.69f, 1}, {0, -(rowsHeight + 143)}, {0, -143});
    if (rewards.empty()) {
        Label("RewardUnavailable", area, "獎勵準備中", 25, UI::OrluneUi::Muted(), Ui::TextAnchor::MiddleLeft, {0, 0},
              {1, 1});
        return;
    }
    // A single reward takes the full width, and two or more share two columns.
    const int32_t columns = rewards.size() == 1 ? 1 : 2;
    const float cols = static_cast<float>(columns), rowCount = static_cast<float>(rows);
    for (size_t d = 0; d < rewards.size(); ++d) {
        // Cells run left to right, then down. Of three rewards in two rows, the third (d = 2) gets
        // column 0 and row 1, so its anchors span 0 to 0.5 both ways: the lower left quarter,
        // since anchors count upwards from the bottom.
        const float column = static_cast<float>(static_cast<int32_t>(d) % columns);
        const float row = static_cast<float>(static_cast<int32_t>(d) / columns);
        MetaArt::PassRewardVisuals::Entry(
            area, "Reward_" + std::to_string(d), rewards[d], MissionPresentationView::ReadableInk(),
            {column / cols, 1 - (row + 1) / rowCount}, {(column + 1) / cols, 1 - row / rowCount}, 27, false, false);
    }
}

// The fill is a child of the track and gets its length from its right anchor alone: 3 of 5 gives
// 0.6 of the track at any card width. Bar and label are tied to the bottom edge of the card, so
// extra reward rows do not push them.
void BuildProgress(Ui::Node& card, Progress progress, bool claimed) {
    Ui::Image& track = UI::UiFactory::Panel("ProgressTrack", card, MissionPresentationView::TrackColor, {0.075f, 0},
                                            {0.69f, 0}, {0, 33}, {0, 47});
    UI::UnitCollectionVisualAssets::ApplyRounded(track);
    track.SetRaycastTarget(false);
    // Clamped, because progress can run past the target and the fill would then leave its track.
    const float fraction =
        std::clamp(static_cast<float>(progress.value) / static_cast<float>(progress.target), 0.0f, 1.0f);
    Ui::Image& fill = UI::UiFactory::Panel("ProgressFill", track.GetNode(),
                                           claimed ? MissionPresentationView::ClaimedFill : UI::OrluneUi::Gold(),
                                           {0, 0}, {fraction, 1});
    UI::UnitCollectionVisualAssets::ApplyRounded(fill);
    fill.SetRaycastTarget(false);
    // Numbers as they are: "3 / 5" reads the same in every language.
    Ui::Text& label = Label("ProgressLabel", card, "", 24, MissionPresentationView::ReadableInk(),
                            Ui::TextAnchor::MiddleCenter, {0.72f, 0}, {0.945f, 0}, {0, 23}, {0, 63});
    VexmoorText::Literal(label);
    // Capped like the bar: 7 of 5 is written as "5 / 5".
    label.SetText(std::to_string(std::min(progress.value, progress.target)) + " / " + std::to_string(progress.target));
}

// Needs a state with a definition, which BuildList checks beforehand. Title, description, rewards
// and button hang from the top edge and the progress bar stands on the bottom one, so the added
// height of each reward row opens up between them.
void BuildCard(Ui::Node& content, const MissionState& state, const MissionScreenContext& context) {
    const MissionDefinition& mission = *state.Definition;
    const std::vector<RewardDefinition> rewards = RewardsOf(mission, context.Rewards);
    // Two rewards to a row, rounded up: three need two rows. An empty list still gets one row,
    // which holds the placeholder text.
    const int32_t rows = std::max(1, static_cast<int32_t>((rewards.size() + 1) / 2));

    Ui::Node& card = UI::UiFactory::Rect("Mission_" + mission.MissionId, content, {0, 1}, {1, 1});
    // The preferred height tells the list's vertical layout how tall this card is, as the card's
    // own anchors give it none.
    card.AddComponent<Ui::LayoutElement>().SetPreferredHeight(
        MissionPresentationView::CardBaseHeight + MissionPresentationView::RewardRowHeight * static_cast<float>(rows));
    Ui::Image& surface = card.AddComponent<Ui::Image>();
    CrystalUi::Surface(surface, PlainStyle);
    surface.SetColor(Color::White());
    surface.SetRaycastTarget(false);
    UI::UiFactory::Rect("RewardRowArtwork", card, {0, 0}, {1, 1});

    const Color ink = MissionPresentationView::ReadableInk();
    Ui::Text& title =
        Label("Title", card, "", 36, ink, Ui::TextAnchor::MiddleLeft, {0.075f, 1}, {0.93f, 1}, {0, -75}, {0, -26});
    // The text is copied into the formatter, so it does not depend on the state that BuildCard was
    // given.
    VexmoorText::Reformat(title, [text = mission.Title] { return GameLanguage::TranslateNumbers(text); });
    Ui::Text& detail =
        Label("Detail", card, "", 28, ink, Ui::TextAnchor::MiddleLeft, {0.075f, 1}, {0.93f, 1}, {0, -132}, {0, -77});
    detail.SetFont(UI::GameTypography::BodyFont());
    detail.SetFontStyle(Ui::FontStyle::Normal);
    // Two lines must fit the band: the longer descriptions of some languages would lose their end at 23.
    detail.SetBestFit(true, DetailMinimumSize, 28);
    VexmoorText::Reformat(detail, [text = mission.Description] { return GameLanguage::TranslateNumbers(text); });

    BuildRewards(card, rewards, rows);

    // Claimable alone is not enough: with no rewards to show, the button stays off and reads
    // "進行中".
    const bool ready = state.Claimable() && !rewards.empty();
    // Offered only while the tutorial is still open and the shell can start it. Once it is
    // claimable or claimed, this is false and the button is about the reward instead.
    const bool tutorial = IsTutorial(mission) && !state.Claimed && !state.Claimable() && context.StartTutorial;
    // The order decides: claimed comes before ready, and ready before tutorial.
    const char* text = state.Claimed ? "已領取" : ready ? "領取獎勵" : tutorial ? "進入教學" : "進行中";
    // Built with an empty action, because Once needs the finished button; ActOnce adds the real
    // listener below.
    Ui::Button& claim =
        ArtButton("Claim_" + mission.MissionId, card, text, {0.72f, 1}, {0.945f, 1}, {}, ready || tutorial);
    claim.GetNode().Transform().SetOffsets({0, -239}, {0, -149});
    claim.SetInteractable(ready || tutorial);
    std::function<void()> act;
    if (tutorial) {
        act = context.StartTutorial;
    } else if (context.Claim) {
        // Callback and id are captured by value, since the press comes long after the context
        // reference has gone out of scope.
        act = [claimMission = context.Claim, id = mission.MissionId] { claimMission(id); };
    }
    ActOnce(claim, std::move(act));

    // Uses the adjusted numbers from ProgressOf, so the tutorial shows its lessons here while the
    // button above follows the mission's real state.
    BuildProgress(card, ProgressOf(state, context.Service), state.Claimed);
}

void BuildList(Ui::Node& safe, const std::vector<MissionState>& states, const MissionScreenContext& context) {
    Ui::Node& content = CommerceKit::CommerceUi::ScrollContent(safe, "MissionScroll", true);
    // Relies on the kit's structure: the content sits directly inside the viewport, which carries
    // the ScrollRect, and the content has the VerticalLayoutGroup. Both are dereferenced without a
    // check, so a change to ScrollContent has to be matched here.
    Ui::Node& viewport = *content.Parent();
    viewport.Transform().SetAnchors({0.035f, 0.062f}, {0.965f, 0.693f});
    viewport.Transform().SetOffsets({0, 0}, {0, 0});
    // Only the colour is made transparent; the Image stays on the viewport.
    if (auto* tint = viewport.GetComponent<Ui::Image>()) tint->SetColor({1, 1, 1, 0});
    auto& scroll = *viewport.GetComponent<Ui::ScrollRect>();
    // Clamped stops the list at its ends instead of letting it be pulled past them.
    scroll.SetMovementType(Ui::ScrollRect::MovementType::Clamped);
    scroll.SetInertia(true);
    scroll.SetDecelerationRate(0.12f);
    auto& layout = *content.GetComponent<Ui::VerticalLayoutGroup>();
    layout.SetPadding({0, 0, 2, 2});
    layout.SetSpacing(16);

    for (const MissionState& state : states)
        if (state.Definition) BuildCard(content, state, context);
    if (states.empty()) {
        Ui::Node& empty = UI::UiFactory::Rect("MissionEmptyState", content, {0, 1}, {1, 1});
        // The message stretches over its parent, so it is this height that gives it room inside
        // the vertical layout.
        empty.AddComponent<Ui::LayoutElement>().SetPreferredHeight(260);
        Label("Message", empty, "新的任務正在準備中", 34, MissionPresentationView::ReadableInk(),
              Ui::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    }
    // 1 is the top of the list. It is set last, once the cards that make up the content are in
    // place.
    scroll.SetVerticalNormalizedPosition(1);
}

} // namespace

Color MissionPresentationView::ReadableInk() {
    // Read from the kit on first use rather than at program start, then kept for the rest of the
    // run.
    static const Color ink = CrystalUi::Ink();
    return ink;
}

void MissionPresentationView::Build(Ui::Node& root, const MissionScreenContext& context) {
    const bool daily = context.Category == MissionCategory::Daily;
    Backdrop(root);
    // Controls and text go under this fitted node, while the backdrop stays on the root and can
    // reach the screen's edges.
    Ui::Node& safe = UI::UiFactory::Rect("MissionSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();

    // Given no action here for the same reason as the claim button: the close callback is attached
    // by ActOnce, so a double tap closes only once.
    Ui::Button& back = ArtButton("MissionClose", safe, "返回", {0.045f, 0.918f}, {0.245f, 0.977f}, {}, true);
    ActOnce(back, context.Close);

    UI::LobbyChrome::Icon(safe, daily ? UI::LobbyIcon::Mission : UI::LobbyIcon::Star, {0.39f, 0.825f}, {0.61f, 0.945f});
    Label("MissionTitle", safe, daily ? "每日任務" : "新手任務", 54, CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter,
          {0.1f, 0.754f}, {0.9f, 0.806f});

    // Read once, so the replay button, the summary and the cards all describe the same moment.
    // Without a service the list is empty: the summary counts zeros and the list shows its empty
    // message.
    std::vector<MissionState> states;
    if (context.Service) states = context.Service->States(context.Category);

    if (!daily) {
        // Done here means the goal is reached, claimed or not. Before that the mission's own card
        // offers the tutorial, so the two entries do not appear together.
        const bool tutorialDone = std::any_of(states.begin(), states.end(), [](const MissionState& state) {
            return state.Definition && IsTutorial(*state.Definition) && (state.Claimable() || state.Claimed);
        });
        // The replay, guide and chart buttons take their callbacks directly, without the
        // single-press guard, and stay usable after a press.
        if (context.StartTutorial && tutorialDone)
            ArtButton("ReplayTutorial", safe, "重玩教學", {0.72f, 0.918f}, {0.955f, 0.977f}, context.StartTutorial,
                      true);
        if (context.OpenLobbyGuide)
            ArtButton("ReplayLobbyGuide", safe, "大廳導覽", {0.72f, 0.843f}, {0.955f, 0.905f}, context.OpenLobbyGuide,
                      true);
    }
    // The place depends on the category: the daily screen has its upper right corner free, while
    // on the new-player screen the replay button can be there, so the chart goes under the back
    // button.
    if (context.OpenChart) {
        if (daily)
            ArtButton("MissionChart", safe, "每日挑戰", {0.705f, 0.918f}, {0.96f, 0.977f}, context.OpenChart, true);
        else
            ArtButton("MissionChart", safe, "修行", {0.045f, 0.843f}, {0.245f, 0.905f}, context.OpenChart, true);
    }

    // A claimable mission counts as done too. With five missions, two claimed and one waiting to
    // be claimed, the line says 3 / 5 done and 1 to claim.
    int32_t done = 0, claimable = 0;
    for (const MissionState& state : states) {
        if (state.Claimed || state.Claimable()) ++done;
        if (state.Claimable()) ++claimable;
    }
    const int32_t total = static_cast<int32_t>(states.size());
    Ui::Text& summary = Label("MissionSummary", safe, "", 29, ReadableInk(), Ui::TextAnchor::MiddleCenter,
                              {0.08f, 0.704f}, {0.92f, 0.746f});
    VexmoorText::Reformat(summary, [done, total, claimable] {
        return GameLanguage::Format("已完成 {0} / {1} 項　可領取 {2} 項", done, total, claimable);
    });
    Label("MissionFooter", safe, daily ? "每日更新，累積你的星際補給" : "循序完成任務，領取啟航補給", 24,
          CrystalUi::Ink(), Ui::TextAnchor::MiddleCenter, {0.09f, 0.016f}, {0.91f, 0.052f});

    BuildList(safe, states, context);
}

} // namespace Pelloran::Screens::Onboarding
