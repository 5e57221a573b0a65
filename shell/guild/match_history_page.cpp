/*
 * Loads one page of PvP match history from the community server and rebuilds the screen as its
 * state changes. Load opens the screen, then shows either the sign-in message or a first build
 * without data, followed by a call to Fetch. Fetch suspends for the reply and rebuilds the same
 * content node with the data or a failure message, provided the page object, the screen and the
 * session are still the ones it started with. Paging, refresh and the way back from a film all
 * come in through Load again, so page and season travel through each step.
 */
#include "shell/guild/match_history_page.h"

#include <exception>
#include <utility>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "screens/history/match_history_screen_view.h"
#include "shell/context/online_stack.h"

namespace Pelloran::Shell {

using Core::Online::CommunityProfileRevisionTracker;
using Core::Online::MatchHistoryPageData;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::OnlineTransportKind;

MatchHistoryPage::MatchHistoryPage(IAreaContext& context) : context_(context) {}

// Fetch holds its own share of this flag, so a reply that arrives after the page is gone still
// reads false here and stops before it touches self.
MatchHistoryPage::~MatchHistoryPage() { *alive_ = false; }

void MatchHistoryPage::Load(int32_t page, bool season) {
    Platform::Canvas::Node& screen = context_.BeginScreen(ScreenName);
    context_.Screens().AddHeader(
        "對戰紀錄", true,
        [this, season] {
            if (season)
                context_.MatchStarts().ShowSkyCup();
            else
                context_.Areas().Community().ShowPlayerProfile();
        },
        "Back", "‹ 返回");
    Platform::Canvas::Node& content = context_.Screens().ScreenContent("MatchHistoryContent");

    std::optional<OnlineSessionSnapshot> session;
    if (OnlineStack* online = context_.Online()) session = online->RemoteSession().Current();
    const PlayerRuntime* runtime = context_.Runtime();
    // The session must belong to the player now loaded: a remote session with a token but another
    // PlayerId is treated as signed out. Passing this test also means session has a value when it
    // is dereferenced for Fetch.
    const bool mine = session && runtime && runtime->playerService &&
                      session->Transport == OnlineTransportKind::RemoteServer &&
                      !Platform::Text::IsBlank(session->AccessToken) &&
                      session->PlayerId == runtime->playerService->Profile().PlayerId;
    if (!mine) {
        Build(content, nullptr, std::string(SignInFirst), page, season);
        return;
    }
    Build(content, nullptr, std::nullopt, page, season);
    context_.Areas().Community().FlushCommunityResults(session);
    Fetch(this, alive_, &screen, &content, *session, page, season);
}

void MatchHistoryPage::ShowPreview() {
    Load(0, true);
    MatchHistoryPageData data;
    // 23 matches at 20 a page leave 3 for a second page, though just three entries are filled in.
    data.Total = 23;
    data.PageSize = 20;
    std::vector<std::string> heroes;
    for (const auto& unit : context_.Definitions().allUnits)
        if (unit && heroes.size() < 10) heroes.push_back(unit->Id());
    const char* results[] = {"Victory", "Defeat", "Victory"};
    const char* reasons[] = {"OpponentSurrender", "", "RoundResult"};
    const char* names[] = {"Nova Tide", "星核指揮官", "Aster"};
    for (int32_t i = 0; i < 3; ++i) {
        Core::Online::MatchHistoryEntryData match;
        match.MatchId = "preview-" + std::to_string(i);
        match.Result = results[i];
        match.EndReason = reasons[i];
        match.OpponentId = "player-5e1d0c9a4" + std::to_string(i);
        match.OpponentName = names[i];
        match.StartedAtUtc = "2026-12-30T1" + std::to_string(2 + i) + ":04:00Z";
        match.FinishedAtUtc = "2026-12-30T1" + std::to_string(2 + i) + ":1" + std::to_string(i) + ":37Z";
        // Heroes alternate between the teams and the sides swap with each match: for i = 0 the
        // even positions 0, 2, 4, 6, 8 are mine, for i = 1 the odd ones are.
        for (size_t k = 0; k < heroes.size(); ++k)
            (k % 2 == static_cast<size_t>(i % 2) ? match.MyTeamUnitIds : match.OpponentTeamUnitIds)
                .push_back(heroes[k]);
        match.HasTrophyChange = true;
        match.TrophyChange = i == 1 ? -20 : 30;
        data.Matches.push_back(std::move(match));
    }
    // Replaces what Load has just built; the name looked up must match the one Load gives
    // ScreenContent.
    if (Platform::Canvas::Node* content = context_.Screens().Screen()
                                              ? context_.Screens().Screen()->FindDescendant("MatchHistoryContent", true)
                                              : nullptr)
        Build(*content, &data, std::nullopt, 0, true);
}

std::string MatchHistoryPage::ResolveUnitName(const std::string& unitId) const {
    for (const auto& unit : context_.Definitions().allUnits)
        if (unit && unit->Id() == unitId) return unit->DisplayName();
    return {};
}

void MatchHistoryPage::Build(Platform::Canvas::Node& content, const MatchHistoryPageData* data,
                             std::optional<std::string> message, int32_t page, bool season) {
    Screens::History::MatchHistoryScreenView::Build(
        content, data, std::move(message), [this, season](int32_t next) { Load(next, season); },
        [this, page, season] { Load(page, season); }, [this](const std::string& id) { return ResolveUnitName(id); },
        [this, page, season](const std::string& id) { context_.Areas().Guild().ShowFilm(id, page, season); });
}

Platform::Task<void> MatchHistoryPage::Fetch(MatchHistoryPage* self, std::shared_ptr<const bool> alive,
                                             Platform::Canvas::Ref<Platform::Canvas::Node> screen,
                                             Platform::Canvas::Ref<Platform::Canvas::Node> content,
                                             OnlineSessionSnapshot session, int32_t page, bool season) {
    std::optional<MatchHistoryPageData> data;
    OnlineStack* online = self->context_.Online();
    try {
        // An unsuccessful reply, a reply without a value and an exception all leave data empty,
        // which ends in the LoadFailed message.
        const auto reply = co_await online->Community().History(session.AccessToken, page);
        if (reply.Success && reply.Value) data = *reply.Value;
    } catch (const std::exception& e) {
        Platform::Log::Exception(e);
    }
    // The flag is tested first because self may be read only while it is true. The screen
    // comparison drops a reply whose screen is no longer the one showing.
    if (!*alive || !screen.Get() || !content.Get() || self->context_.Screens().Screen() != screen.Get()) co_return;
    if (!self->context_.Online() ||
        !CommunityProfileRevisionTracker::OwnsSession(session, self->context_.Online()->RemoteSession().Current()))
        co_return;
    self->Build(*content.Get(), data ? &*data : nullptr,
                data ? std::nullopt : std::optional<std::string>(std::string(LoadFailed)), page, season);
}

} // namespace Pelloran::Shell
