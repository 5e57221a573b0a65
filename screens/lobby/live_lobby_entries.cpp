/*
 * Shows the visible directory entries as shortcut buttons, four to a page, and acts on taps. Bind
 * comes first, since Refresh does nothing without a root. Refresh throws the old buttons away and
 * rebuilds from the current directory; Update calls it again once the directory object changes or
 * the next start or end time is reached. A tap goes to Open, which checks CanOpen and then either
 * runs one of the page's callbacks or builds a detail modal whose button leads on to the entry's
 * target.
 */
#include "screens/lobby/live_lobby_entries.h"

#include <algorithm>
#include <utility>

#include "core/online/game_content_release.h"
#include "platform/base/time.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/lobby/live_lobby_plan.h"
#include "ui/kit/commercial_modal_view.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_transition.h"

namespace Pelloran::Screens::Lobby {

namespace Ui = Platform::Canvas;
using Core::Online::LobbyDirectory;
using Core::Online::LobbyEntry;

namespace {

// An empty function stands for the system's time, which is why Now tests the slot before calling
// it.
LiveLobbyEntries::Clock& ClockSlot() {
    static LiveLobbyEntries::Clock clock;
    return clock;
}

int32_t BadgeCount(const LobbyHomeContext& context, std::string_view route) {
    if (route == "daily") return context.DailyMissions.Claimable;
    if (route == "rookie") return context.NewPlayerMissions.Claimable;
    if (route == "growth") return context.GrowthClaimable ? 1 : 0;
    return 0;
}

// Each button made by Refresh must pass through here; one left out of the list would outlive the
// next rebuild and lie under its replacement.
void Track(Ui::Button& button, std::vector<Ui::Ref<Ui::Node>>& controls) {
    UI::UiButtonFeedback::Attach(button.GetNode()).DelayNavigationUntilRelease();
    controls.emplace_back(&button.GetNode());
}

} // namespace

void LiveLobbyEntries::UseClock(Clock clock) { ClockSlot() = std::move(clock); }

int64_t LiveLobbyEntries::Now() {
    return ClockSlot() ? ClockSlot()() : Platform::Time::ToUnixSeconds(Platform::Time::Now());
}

std::shared_ptr<const LobbyDirectory> LiveLobbyEntries::Current() { return LiveLobbyPlan::Current(); }

// The page number survives a new Bind; Refresh only lowers it when the new content has fewer
// pages.
void LiveLobbyEntries::Bind(Ui::Node& host, const LobbyHomeContext& value) {
    root_ = &host;
    context_ = value;
    Refresh();
}

void LiveLobbyEntries::Refresh() {
    Ui::Node* root = root_.Get();
    if (!root) return;
    // The detail may hang from the root canvas rather than this host, so clearing the strip's own
    // controls would not remove it.
    CloseDetail();
    for (auto& control : controls_)
        if (Ui::Node* node = control.Get()) {
            node->SetActive(false);
            node->DestroyImmediate();
        }
    controls_.clear();
    // Holding the directory here keeps it alive while the entry pointers gathered below point into
    // it.
    shown_ = Current();
    const LobbyDirectory& directory = *shown_;
    // These cards already belong to the host and are only switched on or off; a name the host
    // lacks is skipped.
    for (std::string_view name : LobbyDirectory::Home)
        if (Ui::Node* card = root->FindChild(name))
            card->SetActive(std::find(directory.hiddenHome.begin(), directory.hiddenHome.end(), name) ==
                            directory.hiddenHome.end());

    // One reading of the clock serves both calls, so an entry cannot change between the list and
    // the boundary computed for it.
    const int64_t now = Now();
    const std::vector<const LobbyEntry*> visible = LiveLobbyPlan::Visible(directory, now);
    nextBoundary_ = LiveLobbyPlan::NextBoundary(directory, now);
    last_ = LiveLobbyPlan::LastPage(static_cast<int32_t>(visible.size()));
    // Entries may have ended since the last build: with five entries on show and page 1 open,
    // losing one leaves last_ at 0 and moves the view back to page 0.
    page_ = std::min(page_, last_);
    const LiveLobbyPlan::Slot slot = LiveLobbyPlan::Layout(last_);
    for (int32_t i = 0; i < LiveLobbyPlan::PerPage; ++i) {
        const size_t index = static_cast<size_t>(page_ * LiveLobbyPlan::PerPage + i);
        if (index >= visible.size()) break;
        const LobbyEntry& entry = *visible[index];
        const float x = slot.X0 + slot.Step * static_cast<float>(i);
        // The tap handler holds its own copy of the entry, because the directory it came from can
        // be replaced while the button is still up.
        Ui::Button& button = LobbyHomeView::Shortcut(
            *root, LiveLobbyPlan::ShortcutName(entry.id), entry.title, entry.icon, 0.418f, 0.506f,
            BadgeCount(context_, entry.route), [this, entry] { Open(entry); }, x, x + slot.Width);
        Track(button, controls_);
    }
    if (last_ > 0) {
        Track(UI::CommercialUi::Button(
                  "PreviousLobbyEntries", *root, "‹", UI::CommercialButtonRole::Secondary, [this] { Turn(-1); },
                  {0.006f, 0.433f}, {0.069f, 0.488f}, 28),
              controls_);
        Track(UI::CommercialUi::Button(
                  "NextLobbyEntries", *root, "›", UI::CommercialButtonRole::Secondary, [this] { Turn(1); },
                  {0.931f, 0.433f}, {0.994f, 0.488f}, 28),
              controls_);
    }
}

// The page only changes through a full rebuild, which also closes an open detail.
void LiveLobbyEntries::Turn(int32_t delta) {
    page_ = LiveLobbyPlan::Turn(page_, delta, last_);
    Refresh();
}

void LiveLobbyEntries::Update(float) {
    if (auto updates = Core::Online::WorkshopContentUpdates::Instance()) updates->CheckFromLobby();
    // Directories are compared by identity, which is cheap enough for each update. A boundary of
    // 1000 holds the strip still through 999 and rebuilds it at 1000, when the following boundary
    // is worked out.
    if (shown_ == Current() && Now() < nextBoundary_) return;
    Refresh();
}

// The result points into context_, so it is good only until the next Bind. A known key whose
// callback is not set gives null, just like an unknown key.
const std::function<void()>* LiveLobbyEntries::Route(std::string_view key) const {
    const std::pair<std::string_view, const std::function<void()>*> routes[] = {
        {"trial", &context_.StartChallenge},
        {"store", &context_.OpenStore},
        {"team", &context_.OpenTeam},
        {"collection", &context_.OpenCollection},
        {"daily", &context_.OpenDailyMissions},
        {"rookie", &context_.OpenNewPlayerMissions},
        {"milestone", &context_.OpenTrophyRoad},
        {"ranking", &context_.OpenLeaderboard},
        {"events", &context_.OpenEvents},
        {"monthly", &context_.OpenMonthlyAgreement},
        {"pass", &context_.OpenBattlePass},
        {"growth", &context_.OpenGrowthJourney},
        {"chest", &context_.OpenAncientChest},
    };
    for (const auto& [name, action] : routes)
        if (name == key) return *action ? action : nullptr;
    return nullptr;
}

// Without a CanNavigate callback, navigation counts as allowed. A button built from a directory
// that has since been replaced is refused until Update rebuilds the strip, and the time check
// covers an entry that ended after its button was made.
bool LiveLobbyEntries::CanOpen(const LobbyEntry& entry) const {
    if (context_.CanNavigate && !context_.CanNavigate()) return false;
    if (shown_ != Current()) return false;
    return entry.Visible(Now());
}

void LiveLobbyEntries::Open(const LobbyEntry& entry) {
    if (!CanOpen(entry)) return;
    // This pair is settled before the general routes, as Route would send "events" to OpenEvents.
    // With no OpenTimedMissions set, the tap does nothing.
    if (entry.route == "events" && entry.eventFilter == "mission") {
        // Copied first: opening a view may replace this page.
        if (const std::function<void()> action = context_.OpenTimedMissions) action();
        return;
    }
    // Routes other than the detail route end here, whether or not a callback was found; only
    // detail entries go on to the modal.
    if (entry.route != LobbyDirectory::DetailRoute) {
        if (const std::function<void()>* action = Route(entry.route)) {
            const std::function<void()> run = *action;
            run();
        }
        return;
    }
    CloseDetail();
    Ui::Node* root = root_.Get();
    if (!root) return;
    // The modal is built on the outermost canvas so that it is not confined to the strip's host;
    // without a canvas above, the host itself takes it.
    Ui::Canvas* near = root->GetComponentInParent<Ui::Canvas>(true);
    Ui::Canvas* top = near ? near->RootCanvas() : nullptr;
    Ui::Node& canvas = top ? top->GetNode() : *root;
    UI::CommercialModalHandle modal = UI::CommercialModalView::Build(
        canvas, "LiveActivityDetail", "ActivityCard", entry.title, [this] { CloseDetail(); }, true, "ModalClose");
    detail_ = modal.Overlay;
    if (modal.Content) {
        Ui::Text& body = UI::UiFactory::Text("ActivityBody", *modal.Content, entry.body, 30, UI::OrluneUi::Text(),
                                             Ui::TextAnchor::MiddleLeft, {0.06f, 0.25f}, {0.94f, 0.96f});
        body.SetBestFit(true, 18, 30);
        // An entry without a target is for reading only and gets no action button.
        if (!entry.target.empty()) {
            UI::CommercialUi::Button(
                "ActivityAction", *modal.Content, entry.action, UI::CommercialButtonRole::Primary,
                [this, entry] {
                    CloseDetail();
                    // Time has passed since the detail opened, so the entry may have ended or
                    // navigation may now be blocked.
                    if (!CanOpen(entry)) return;
                    if (const std::function<void()>* action = Route(entry.target)) {
                        const std::function<void()> run = *action;
                        run();
                    }
                },
                {0.1f, 0.05f}, {0.9f, 0.2f}, 32);
        }
    }
    if (modal.Overlay) UI::UiTransition::Enter(*modal.Overlay, nullptr, UI::UiTransitionKind::CenterExpand);
}

// Does nothing when no detail is open, so Refresh, Open and OnDisable call it without asking
// first.
void LiveLobbyEntries::CloseDetail() {
    if (Ui::Node* overlay = detail_.Get()) {
        overlay->SetActive(false);
        overlay->DestroyImmediate();
    }
    detail_ = nullptr;
}

} // namespace Pelloran::Screens::Lobby
