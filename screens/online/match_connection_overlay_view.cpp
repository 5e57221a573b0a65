/*
 * Shows the modal a player waits in while a match is being found and joined, and keeps its stage
 * line, wait clock and detail text current. Build lays out the card, puts a
 * MatchmakingSearchPresentation on its root and returns a handle through which the caller changes
 * the stage, turns the cancel button into a return button or closes the modal. The handle writes
 * the texts for a stage and then passes the stage on. While queued, the presentation polls for
 * tickets and combines the server's waiting time with its own clock. Both write the same detail
 * label, so the presentation may replace the handle's text during the queue.
 */
#include "screens/online/match_connection_overlay_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/dispatch_paper.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/lobby_illustrated_controls.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Online {

namespace Ui = Platform::Canvas;
using Core::Online::OnlineConnectionStage;
using Core::Online::OnlineMatchTicket;
using Platform::Color;
using Platform::Vector2;
using UI::GameLanguage;
using UI::LobbyIllustratedControls;
using UI::UiFactory;

namespace {

constexpr float CardAspect = 0.84f;
constexpr float HeaderAspect = 3.45f;
constexpr float CancelAspect = 6.12f;
constexpr float SpinnerSize = 46;
constexpr float SpinnerFill = 0.76f;
constexpr float WaitLabelHeight = 74;
constexpr float ClockSpacing = 16;

constexpr std::string_view ConfirmingDetail = "正在確認連線，請稍候。";
constexpr std::string_view RankedSearchDetail = "正在尋找獎盃數相近的對手。";
constexpr std::string_view CoopSearchDetail = "正在尋找一同出戰的隊友。";
constexpr std::string_view ReunionStage = "等候夥伴";
constexpr std::string_view ReunionDetail = "夥伴可在上一局結算畫面回應。";

// The league's name of a contest kind.
std::string_view ContestName(std::string_view contest) {
    // A kind that is not listed, or an empty one, gets the general name.
    if (contest == "summit") return "巔峰對戰";
    if (contest == "mirror") return "鏡像競技";
    return "玩家對戰";
}

// The stages the player waits through before the queue or the battle; the queue has its clock, and an
// end (ready, cancelled, failed) waits for nothing.
bool Working(OnlineConnectionStage stage) {
    return stage == OnlineConnectionStage::Idle || stage == OnlineConnectionStage::Health ||
           stage == OnlineConnectionStage::Authenticate || stage == OnlineConnectionStage::Connect;
}

std::string TrophyLine(int32_t trophies) { return GameLanguage::Format("{0:N0} 獎盃", std::max(0, trophies)); }

} // namespace

// ---- The search display ----

void MatchmakingSearchPresentation::Initialize(Ui::Text* trophyLabel, Ui::Text* timerLabel, Ui::Text* explanation,
                                               Ui::Node* searchSpinner, bool isRanked, SnapshotSource snapshotSource,
                                               bool isTargeted, int32_t reunionSeconds) {
    // The trophy label is null in modes that show no trophies, so the code below checks each of
    // these references before using it.
    trophies = trophyLabel;
    timer = timerLabel;
    detail = explanation;
    spinner = searchSpinner;
    ranked = isRanked;
    source = std::move(snapshotSource);
    targeted = isTargeted;
    // A negative length becomes 0, which RefreshLabels takes as no limit of its own and replaces
    // with InvitationSeconds.
    rematch = std::max(0, reunionSeconds);
}

// Unscaled time, so the wait is counted in real seconds whatever the game's time scale.
float MatchmakingSearchPresentation::Now() const { return GetScene().GetEngine().UnscaledTime(); }

double MatchmakingSearchPresentation::QueueElapsed() const {
    // Counts only the part since the last sync; the rest is already in waited. Outside the queue
    // it is zero, so the total stands still.
    return stage == OnlineConnectionStage::Queue ? std::max(0.0f, Now() - syncedAt) : 0.0;
}

void MatchmakingSearchPresentation::SetDetail(std::string_view text) {
    if (Ui::Text* label = detail.Get(); label && label->GetText() != text) label->SetText(text);
}

void MatchmakingSearchPresentation::SetStage(OnlineConnectionStage value) {
    // Reporting the same stage again must not restart the clock. It also means that Build and
    // SetWaitingPulse have to set the first visibility themselves.
    if (value == stage) return;
    // The time spent at the queue stays counted once the stage moves on.
    if (stage == OnlineConnectionStage::Queue && hasTicket) waited += QueueElapsed();
    // The sum above needs the old stage and the old sync time, so both change only after it. With
    // 10 s in waited and 5 s since the sync, waited becomes 15, and a return to the queue counts
    // on from there.
    syncedAt = Now();
    stage = value;
    const bool queue = stage == OnlineConnectionStage::Queue;
    if (Ui::Node* ring = spinner.Get()) ring->SetActive(queue);
    if (Ui::Node* beat = pulse.Get()) beat->SetActive(Working(stage));
    Ui::Text* wait = timer.Get();
    if (!wait) return;
    // The label's parent is the row that also holds the spinner, so one switch shows or hides
    // both.
    Ui::Node* clock = wait->GetNode().Parent();
    if (queue) {
        // Zero makes the next Update read a ticket at once, and -1 makes the next refresh write
        // the label even if the second is unchanged.
        refresh = 0;
        lastSecond = -1;
    }
    if (clock) clock->SetActive(queue);
}

void MatchmakingSearchPresentation::SetWaitingPulse(Ui::Node* node) {
    pulse = node;
    // Set here as well because SetStage acts only on a change, which may not come for a while.
    if (node) node->SetActive(Working(stage));
}

void MatchmakingSearchPresentation::BindTicket(const std::optional<OnlineMatchTicket>& ticket) {
    // A poll without a ticket leaves everything as it was, so a gap in the snapshots does not
    // reset the clock.
    if (!ticket || ticket->TicketId.empty()) return;
    // The same ticket with the same server stamp is a reading already taken in.
    if (hasTicket && ticket->TicketId == ticketId && ticket->ServerUtc == serverStamp) return;
    const bool fresh = !hasTicket || ticket->TicketId != ticketId;
    const double server = std::isfinite(ticket->WaitedSeconds) ? std::max(0.0, ticket->WaitedSeconds) : 0.0;
    // A new ticket starts from the server's figure. For a known one the clock does not run
    // backwards: with 20 s counted and 3 s since the sync, a server value of 22 gives 23 and a
    // value of 25 gives 25. This must come before syncedAt is moved.
    waited = fresh ? server : std::max(waited + QueueElapsed(), server);
    ticketId = ticket->TicketId;
    serverStamp = ticket->ServerUtc;
    hasTicket = true;
    syncedAt = Now();
    // Kept from a ticket's first reading, as the measure for whether the search has widened since.
    if (fresh) initialRange = ticket->TrophyRange;
    if (ranked) {
        // The mirror contest also counts as ranked but has no trophy label, so it skips this whole
        // block and keeps its own detail text.
        if (Ui::Text* line = trophies.Get()) {
            const int32_t count = std::max(0, ticket->PlayerTrophies);
            if (count != lastTrophies) line->SetText(TrophyLine(count));
            lastTrophies = count;
            if (stage == OnlineConnectionStage::Queue) {
                // A new ticket restores the basic line. Later readings of it are compared with the
                // first: a range of 100 that grows to 150 brings the widened-search line, while a
                // first range of 0 switches the comparison off.
                if (fresh)
                    SetDetail(RankedSearchDetail);
                else if (initialRange > 0 && initialRange < ticket->TrophyRange)
                    SetDetail("已擴大搜尋範圍，繼續尋找對手。");
            }
        }
    }
    RefreshLabels();
}

void MatchmakingSearchPresentation::RefreshLabels() {
    Ui::Text* wait = timer.Get();
    if (!wait) return;
    int32_t seconds = 0;
    if (hasTicket) {
        // Without a ticket the clock stays at zero. The total is capped before the cast, because
        // converting a double that does not fit into an int32_t is undefined.
        const double total = std::floor(waited + QueueElapsed());
        seconds = total >= static_cast<double>(std::numeric_limits<int32_t>::max())
                      ? std::numeric_limits<int32_t>::max()
                      : static_cast<int32_t>(std::max(0.0, total));
    }
    // Called on each queued frame, but the texts change at most once a second. Setting lastSecond
    // to -1 forces a write.
    if (seconds == lastSecond) return;
    lastSecond = seconds;
    const bool queue = stage == OnlineConnectionStage::Queue;
    if (targeted) {
        // An invitation counts down instead of up: with a limit of 30 and 12 s waited it shows
        // 00:18. At zero it stays there, and in the queue the detail says the reply is being
        // checked.
        const int32_t remaining = std::max(0, (rematch >= 1 ? rematch : InvitationSeconds) - seconds);
        wait->SetText(GameLanguage::Format("剩餘 {0:00}:{1:00}", remaining / 60, remaining % 60));
        // Only in the queue, so that the text of a later stage, such as a failure, is not
        // overwritten by the clock.
        if (queue)
            SetDetail(remaining == 0 ? "正在確認回覆。" : IsReunion() ? ReunionDetail : "請好友到「好友」頁接受邀請。");
        return;
    }
    wait->SetText(GameLanguage::Format("等待 {0:00}:{1:00}", seconds / 60, seconds % 60));
    // Co-op changes its line with the wait: the basic one up to 14 s, a tip from 15 to 44 and the
    // long-wait line from 45. Ranked searches get theirs from BindTicket or the handle.
    if (queue && !ranked)
        SetDetail(seconds > 44   ? "仍在配對中，可隨時取消。"
                  : seconds > 14 ? "和隊友接連升星，能打斷首領。"
                                 : CoopSearchDetail);
}

void MatchmakingSearchPresentation::Update(float unscaledDeltaTime) {
    if (!timer.Get() || stage != OnlineConnectionStage::Queue) return;
    // Tickets are read once per interval, while the spinner and the label below are updated on
    // each queued frame. A missing source or snapshot simply gives no ticket, which BindTicket
    // ignores.
    refresh -= unscaledDeltaTime;
    if (refresh <= 0) {
        refresh = TicketReadInterval;
        std::optional<OnlineMatchTicket> ticket;
        if (source)
            if (std::optional<Core::Online::OnlineSessionSnapshot> snapshot = source())
                ticket = std::move(snapshot->MatchmakingTicket);
        BindTicket(ticket);
    }
    if (Ui::Node* ring = spinner.Get()) {
        Ui::RectTransform& turn = ring->Transform();
        // Wrapping the angle within one turn keeps the float small, so a long wait does not make
        // the rotation coarse.
        turn.SetRotation(std::fmod(turn.Rotation() + SpinnerDegreesPerSecond * unscaledDeltaTime, 360.0f));
    }
    RefreshLabels();
}

// ---- The handle ----

std::string_view MatchConnectionOverlayHandle::StageLine(OnlineConnectionStage stage, bool ranked, bool targeted) {
    // An invitation is tested before ranked, since a friend match can be ranked too. Stages
    // without a case, such as Idle, get the general line.
    switch (stage) {
    case OnlineConnectionStage::Health: return "確認連線";
    case OnlineConnectionStage::Authenticate: return "準備你的隊伍";
    case OnlineConnectionStage::Queue: return targeted ? "等候好友" : ranked ? "搜尋對手中" : "搜尋隊友中";
    case OnlineConnectionStage::Connect: return "正在連接戰場";
    case OnlineConnectionStage::Ready: return "準備出戰";
    case OnlineConnectionStage::Cancelled: return "已取消配對";
    case OnlineConnectionStage::Failed: return targeted ? "邀請未成立" : "暫時無法連線";
    default: return "準備出征";
    }
}

std::string_view MatchConnectionOverlayHandle::DefaultDetail(OnlineConnectionStage stage, bool ranked, bool targeted,
                                                             bool mirror) {
    switch (stage) {
    case OnlineConnectionStage::Queue:
        if (targeted) return "只有受邀好友能加入。";
        // Must stand before the ranked choice: a mirror contest is ranked as well and would
        // otherwise promise an opponent with similar trophies.
        if (mirror) return "同期隊伍相同，勝負不影響獎盃。";
        return ranked ? RankedSearchDetail : CoopSearchDetail;
    case OnlineConnectionStage::Connect:
    case OnlineConnectionStage::Ready: return "";
    case OnlineConnectionStage::Cancelled: return "隨時都能再次加入對戰。";
    case OnlineConnectionStage::Failed: return "請檢查網路後再試一次。";
    default: return ConfirmingDetail;
    }
}

void MatchConnectionOverlayHandle::SetStage(OnlineConnectionStage stage, std::optional<std::string> detail) {
    // Without a root there is no modal left to update, so the stage is ignored.
    if (!root_) return;
    MatchmakingSearchPresentation* presentation = presentation_.Get();
    std::string line(StageLine(stage, ranked_, targeted_));
    // Only a missing detail takes the default. An empty string counts as given and blanks the
    // line.
    std::string text = detail ? std::move(*detail) : std::string(DefaultDetail(stage, ranked_, targeted_, mirror_));
    // A reunion in the queue has its own wording, which wins even over a detail passed by the
    // caller.
    if (stage == OnlineConnectionStage::Queue && presentation && presentation->IsReunion()) {
        line = ReunionStage;
        text = ReunionDetail;
    }
    if (Ui::Text* label = stageLabel_.Get()) label->SetText(line);
    if (Ui::Text* label = detailLabel_.Get()) label->SetText(text);
    // The labels above are rewritten even for a repeated stage, which the presentation then
    // ignores. On entering the queue, its next refresh may write a new detail over the one just
    // set, as it does for co-op and invitations.
    if (presentation) presentation->SetStage(stage);
}

void MatchConnectionOverlayHandle::SetDismissMode(std::function<void()> dismiss) {
    Ui::Button* button = actionButton_.Get();
    if (!button) return;
    // The button was built with the cancel action. Unless that is removed first, a press would
    // cancel as well as dismiss.
    button->RemoveAllClickListeners();
    button->AddClickListener([dismiss = std::move(dismiss)] {
        Audio::GameAudioService::PlayUiClick();
        // An empty dismiss is allowed; the button then only makes its sound.
        if (dismiss) dismiss();
    });
    // This path must match the node names under the button, where Build adds "Label" to "Artwork".
    // If either is renamed, the caption stays on the cancel wording.
    if (Ui::Node* label = button->GetNode().Find("Artwork/Label"))
        if (auto* text = label->GetComponent<Ui::Text>()) text->SetText("返回");
}

void MatchConnectionOverlayHandle::Close() {
    if (root_) UI::UiTransition::ExitAndDestroy(root_, nullptr);
}

// ---- The modal ----

Ui::Text& MatchConnectionOverlayView::Label(std::string name, Ui::Node& parent, std::string_view text, float size,
                                            Vector2 anchorMin, Vector2 anchorMax, Ui::TextAnchor alignment) {
    Ui::Text& label = UiFactory::DisplayText(std::move(name), parent, text, size, Ink, alignment, anchorMin, anchorMax);
    label.SetRaycastTarget(false);
    // Printed on the dispatch paper: no lobby outline around the ink.
    UI::VexmoorText::PrintOnPaper(label);
    label.SetColor(Ink);
    // Text may shrink by up to 8 points but not below 20: a 56-point label goes down to 48 and a
    // 29-point one to 21.
    label.SetBestFit(true, static_cast<int32_t>(std::max(size - 8, 20.0f)), static_cast<int32_t>(size));
    // Markup is off, so a detail text handed in by the caller is shown letter for letter.
    label.SetRichText(false);
    return label;
}

std::string_view MatchConnectionOverlayView::ModeTitle(bool ranked, bool targeted, std::string_view contest,
                                                       int32_t reunionSeconds) {
    // The order decides: a reunion wins over everything, and a contest name appears only for an
    // open ranked search. An invitation with a contest kind therefore still shows the friend
    // title.
    if (reunionSeconds >= 1) return "夥伴再戰";
    if (ranked && !targeted && (contest == "mirror" || contest == "summit")) return ContestName(contest);
    if (targeted) return ranked ? "好友切磋" : "好友合作";
    return ranked ? "獎盃對戰" : "雙人合作";
}

std::shared_ptr<MatchConnectionOverlayHandle>
MatchConnectionOverlayView::Build(Ui::Node& parent, OnlineConnectionStage initialStage, std::function<void()> cancel,
                                  int playerTrophies, bool ranked, SnapshotSource snapshotSource, bool targeted,
                                  std::string contest, int reunionSeconds) {
    // Open means ranked without an invited friend. Mirror is a special case of it, with its own
    // detail text and no trophy line.
    const bool openSearch = ranked && !targeted;
    const bool mirror = openSearch && contest == "mirror";

    // The scrim takes every touch, so the screen below cannot be used while the modal is open.
    Ui::Image& scrim = UiFactory::Panel("MatchConnectionOverlay", parent, Scrim, {0, 0}, {1, 1});
    scrim.SetRaycastTarget(true);
    Ui::Node& root = scrim.GetNode();
    UI::CombatVisualLayers::ConfigureModalLayer(&root);

    Ui::Node& safe = UiFactory::Rect("ConnectionSafeArea", root, {0, 0}, {1, 1});
    safe.AddComponent<UI::SafeAreaFitter>();
    Ui::Node& bounds = UiFactory::Rect("ConnectionBounds", safe, {0.075f, 0.19f}, {0.925f, 0.81f});

    Ui::Node& card = UiFactory::Rect("ConnectionCard", bounds, {0, 0}, {1, 1});
    auto& cardFit = card.AddComponent<Ui::AspectRatioFitter>();
    // The card keeps its shape and stays whole inside the bounds on tall and wide screens alike.
    cardFit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::FitInParent);
    cardFit.SetAspectRatio(CardAspect);
    Ui::RawImage& paper = card.AddComponent<Ui::RawImage>();
    // The paper is painted only where it can be drawn.
    if (UI::UiKit::Host().Device)
        if (auto texture = UI::DispatchPaper::Texture()) paper.SetTexture(texture->Handle());
    // Pictures and labels on the card ignore the pointer, so touches reach either the button or
    // the scrim.
    paper.SetRaycastTarget(false);

    Ui::Node& header = UiFactory::Rect("ModeHeader", card, {0.15f, 0.69f}, {0.85f, 0.9f});
    auto& headerFit = header.AddComponent<Ui::AspectRatioFitter>();
    // The width from the anchors leads and the height follows from the aspect, so a header 345
    // wide becomes 100 high, whatever the vertical anchors give.
    headerFit.SetAspectMode(Ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    headerFit.SetAspectRatio(HeaderAspect);
    Ui::RawImage& plate = header.AddComponent<Ui::RawImage>();
    plate.SetTexture(LobbyIllustratedControls::Texture(LobbyIllustratedControls::BattleControlsAtlas));
    plate.SetUvRect(LobbyIllustratedControls::BattleControlUv(ranked ? 1 : 2));
    plate.SetRaycastTarget(false);
    // The plates carry no emblem of their own: the mode wears its lobby symbol where the lobby tab has it.
    UI::LobbyChrome::Icon(header, ranked ? UI::LobbyIcon::Swords : UI::LobbyIcon::Coop, {0.1f, 0.16f}, {0.4f, 0.84f});
    // The title stops short of the plate's right filigree star, as the lobby's mode tabs do.
    Ui::Text& title = Label("ConnectionMode", header, ModeTitle(ranked, targeted, contest, reunionSeconds), 38,
                            {0.43f, 0.17f}, {0.877f, 0.84f}, Ui::TextAnchor::MiddleCenter);
    // One line that shrinks: a wrapped mode name ran under the icon's star.
    GameLanguage::FitLine(title, 26);
    title.SetColor(TitleInk);
    // The bright enamel plates need a dark rim around the cream letters to read.
    UI::VexmoorText::OutlineCaption(title);
    UiFactory::AddOutline(title, TitleRim, RimDistance);

    Ui::Text& stageLabel =
        Label("ConnectionStage", card, "", 56, {0.11f, 0.565f}, {0.89f, 0.7f}, Ui::TextAnchor::MiddleCenter);
    Ui::Text& detailLabel =
        Label("ConnectionDetail", card, "", 29, {0.12f, 0.465f}, {0.88f, 0.57f}, Ui::TextAnchor::MiddleCenter);

    // Ranked modes place the clock a little higher, making room for the trophy line that an open
    // search puts beneath it.
    Ui::Node& clock = ranked ? UiFactory::Rect("QueueClock", card, {0.19f, 0.34f}, {0.81f, 0.46f})
                             : UiFactory::Rect("QueueClock", card, {0.19f, 0.31f}, {0.81f, 0.44f});
    auto& row = clock.AddComponent<Ui::HorizontalLayoutGroup>();
    row.SetChildAlignment(Ui::TextAnchor::MiddleCenter);
    row.SetSpacing(ClockSpacing);
    // The row sizes its children by their preferred size and does not stretch them, so spinner and
    // time stay together in the middle. That is why both get a LayoutElement.
    row.SetChildControlSize(true, true);
    row.SetChildForceExpand(false, false);

    Ui::Node& spinner = UiFactory::Rect("QueueSpinner", clock, {0, 0}, {1, 1});
    auto& spinnerSize = spinner.AddComponent<Ui::LayoutElement>();
    spinnerSize.SetPreferredWidth(SpinnerSize);
    spinnerSize.SetPreferredHeight(SpinnerSize);
    Ui::Image& ring = spinner.AddComponent<Ui::Image>();
    ring.SetSprite(Battle::BoardUnitSpawnVfx::GetShockwaveRingSprite());
    ring.SetColor(Teal);
    ring.SetType(Ui::ImageType::Filled);
    ring.SetFillMethod(Ui::FillMethod::Radial360);
    // The gap in the ring is what makes its turning visible; a full circle would seem to stand
    // still.
    ring.SetFillAmount(SpinnerFill);
    ring.SetRaycastTarget(false);
    // Starts hidden; the presentation's SetStage shows it on entering the queue.
    spinner.SetActive(false);

    Ui::Text& wait = Label("QueueWaitSeconds", clock, GameLanguage::Format("等待 {0:00}:{1:00}", 0, 0), 46,
                           {0.24f, 0.04f}, {0.96f, 0.96f}, Ui::TextAnchor::MiddleLeft);
    wait.SetColor(Teal);
    wait.GetNode().AddComponent<Ui::LayoutElement>().SetPreferredHeight(WaitLabelHeight);

    Ui::Text* trophyLabel = nullptr;
    // In other modes the label stays null, which also keeps BindTicket from writing the trophy and
    // range texts.
    if (openSearch && !mirror)
        trophyLabel = &Label("QueuePlayerTrophies", card, TrophyLine(playerTrophies), 29, {0.13f, 0.265f},
                             {0.87f, 0.345f}, Ui::TextAnchor::MiddleCenter);

    Ui::Button& button =
        LobbyIllustratedControls::Button("CancelConnection", card, LobbyIllustratedControls::BattleControlsAtlas,
                                         LobbyIllustratedControls::BattleControlUv(3), CancelAspect, {0.17f, 0.075f},
                                         {0.83f, 0.245f}, std::move(cancel), 0);
    if (Ui::Node* artwork = button.GetNode().FindChild("Artwork")) {
        Ui::Text& label = Label("Label", *artwork, targeted ? "取消邀請" : "取消匹配", 36, {0.14f, 0.12f},
                                {0.86f, 0.88f}, Ui::TextAnchor::MiddleCenter);
        // The action plate is deep blue enamel: light letters with a navy rim, like the lobby's start plate.
        label.SetColor(ButtonInk);
        UiFactory::AddOutline(label, ButtonRim, RimDistance);
    }
    UI::UiButtonFeedback::Attach(button.GetNode());

    // Set directly, since the presentation touches the clock only when its stage changes.
    clock.SetActive(initialStage == OnlineConnectionStage::Queue);
    // Before the queue the card's middle would stand empty: a beat of dots says the check is running.
    Ui::Node& pulse = UiFactory::Rect("ConnectionPulse", card, {0.19f, 0.265f}, {0.81f, 0.455f});
    Ui::Image& halo = pulse.AddComponent<Ui::Image>();
    halo.SetSprite(Battle::BoardUnitSpawnVfx::GetShockwaveRingSprite());
    halo.SetColor({Teal.r, Teal.g, Teal.b, 0.45f});
    halo.SetPreserveAspect(true);
    halo.SetRaycastTarget(false);
    UI::CommunityLoadingDots::Show(pulse).Transform().SetLocalScale({2.4f, 2.4f, 1});

    // Sits on the modal's root, so it is updated with the modal and goes away with it.
    auto& presentation = root.AddComponent<MatchmakingSearchPresentation>();
    // Gets openSearch in place of ranked, so a ranked friend match is not treated as a trophy
    // search.
    presentation.Initialize(trophyLabel, &wait, &detailLabel, &spinner, openSearch, std::move(snapshotSource), targeted,
                            reunionSeconds);
    presentation.SetWaitingPulse(&pulse);

    auto handle = std::make_shared<MatchConnectionOverlayHandle>();
    handle->root_ = &root;
    handle->stageLabel_ = &stageLabel;
    handle->detailLabel_ = &detailLabel;
    handle->actionButton_ = &button;
    handle->presentation_ = &presentation;
    handle->ranked_ = ranked;
    handle->targeted_ = targeted;
    handle->mirror_ = mirror;
    // Comes after the fields are filled, because it reads the root, the mode flags and the
    // presentation. The stage and detail labels were built empty and get their first text here.
    handle->SetStage(initialStage);
    // Moved behind its siblings in the list so that the scrim is drawn over them, before the
    // entrance starts.
    root.SetAsLastSibling();
    UI::UiTransition::Enter(root, &card, UI::UiTransitionKind::Modal);
    return handle;
}

} // namespace Pelloran::Screens::Online
