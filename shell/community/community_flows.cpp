// The social page's flows: the friends landing, the leaderboard and the search, the long-poll watch
// of the shown page, the per-session caches and the friends warm-up after sign-in.
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/online/session/community_profile_revision_tracker.h"
#include "core/online/session/player_community_client.h"
#include "platform/async/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "screens/social/community_screen_view.h"
#include "shell/community/community_controller.h"
#include "shell/context/online_stack.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Shell {

namespace Ui = Platform::Canvas;
using Core::Online::CommunityPageData;
using Core::Online::CommunityProfileRevisionTracker;
using Core::Online::OnlineSessionSnapshot;
using Core::Online::PublicPlayerData;
using Core::Online::RemoteCallResult;
using Screens::Lobby::LobbyPage;
using Screens::Social::CommunityScreenView;

namespace {

using Session = std::optional<OnlineSessionSnapshot>;
using PageReply = RemoteCallResult<CommunityPageData>;

// Shows the friends list, the leaderboard and search results, and keeps the shown one up to date.
// A landing method or a callback of the built body writes the wanted list into community_ and
// calls LoadCommunityPage, which opens the screen, draws from the cache if it can and starts
// WatchCommunityPage. That coroutine asks again and again with the last version it got and
// rebuilds the body when the data differs. PrefetchFriends sends the friends landing's request
// ahead of time and shares the task through pendingFriends. The cached pages belong to listOwner
// and are dropped once the current session no longer matches it.
constexpr std::string_view SignInFirst = "請使用遊戲帳號登入後查看。";
constexpr std::string_view Reconnecting = "連線中斷，正在自動重試…";
// Without a version to wait on, or after a failure, the next request waits this long.
constexpr double RetrySeconds = 3.0;

// The session captured earlier goes first and the one current now second. The flows here ask this
// after a wait and before they use cached pages.
bool Owns(const Session& expected, const Session& current) {
    return CommunityProfileRevisionTracker::OwnsSession(expected, current);
}

// The serialized page stands for what is on screen: two pages count as the same when their texts
// are equal, so a change in any field that ToJson writes leads to a rebuild.
std::string TextOf(const CommunityPageData& page) { return ToJson(page).dump(); }

// The first live component of the kind under the body: children already on their way out are inactive.
template <class T>
T* Live(Ui::Node& body) {
    std::vector<T*> found;
    body.GetComponentsInChildren(found, false);
    // Null when the body has no such component, for example while it shows just a message, so
    // callers test the result.
    return found.empty() ? nullptr : found.front();
}

// Whether a node is part of the current screen, so that a body's callbacks speak for what is shown.
bool OnScreen(IAreaContext& app, const Ui::Ref<Ui::Node>& node) {
    const Ui::Node* screen = app.Screens().Screen();
    // Climbs from the node to the root. A reference whose node is gone starts at null and gives
    // false, and so does a missing screen.
    for (const Ui::Node* at = node.Get(); at; at = at->Parent())
        if (at == screen) return true;
    return false;
}

// Builds the body again with new data, keeping what the player was doing: the search text, its focus
// and the list's scroll position.
void RebuildBody(CommunityController& community, Ui::Node& body, const CommunityPageData* data,
                 std::optional<std::string> message) {
    // Read before the children go. The optional tells "there was no search field" from "the field
    // was empty", and text is put back only in the second case.
    std::optional<std::string> typed;
    bool editing = false;
    if (auto* input = Live<Ui::InputField>(body)) {
        typed = input->GetText();
        editing = input->IsFocused();
    }
    // The position is read only when the content is taller than the viewport. A list that fits
    // keeps 1, and the restore at the end is then skipped.
    float position = 1; // the top
    if (auto* scroll = Live<Ui::ScrollRect>(body))
        if (scroll->ContentSize().y > scroll->ViewportSize().y) position = scroll->VerticalNormalizedPosition();

    // Deactivating comes before Destroy because Live skips inactive components; otherwise it could
    // find the old field after the new one is built. Counting down stays correct whether or not
    // Destroy takes the child out of the list at once.
    for (size_t i = body.ChildCount(); i-- > 0;) {
        Ui::Node& child = body.Child(i);
        child.SetActive(false);
        child.Destroy();
    }
    // The kind of list and the query come from the shared state, while data and message come from
    // the caller. Null data with a message draws the message.
    const CommunityLists& lists = community.Lists();
    community.BuildCommunityBody(body, lists.ranking, lists.query, data, std::move(message));
    if (!lists.ranking) ApplyLobbyPageTypography(&body);

    if (auto* input = Live<Ui::InputField>(body); input && typed) {
        // Set without notifying, so that putting the text back does not count as the player
        // typing.
        input->SetTextWithoutNotify(*typed);
        if (editing) {
            input->GetScene().Events().SetSelected(&input->GetNode());
            input->ActivateInputField();
        }
    }
    if (position < 1)
        if (auto* scroll = Live<Ui::ScrollRect>(body); scroll && scroll->Content()) {
            // The new content has not been laid out yet, and a normalized position is a share of
            // the overflow. With content 1000 high in a viewport of 600, 0.5 means 200 of the 400
            // that overflow, so the height must be known first.
            Ui::LayoutUtility::ForceRebuildLayoutImmediate(*scroll->Content());
            scroll->SetVerticalNormalizedPosition(position);
        }
}

// What one load asked for, as it was when the page opened.
struct Asked {
    // Copied out of CommunityLists because a later load may change those fields while this watch
    // is suspended.
    int32_t page = 0;
    std::string query;
    bool friends = false;
    bool ranking = false;
    // Decides whether replies are cached: a search or a later page is shown but not kept.
    bool landing = false;
    bool friendsLanding = false;
};

// One loop serves one opened page. The parameters are taken by value because the coroutine
// outlives the call that starts it. The snapshot must hold a session, and shown is the text of the
// page already drawn, or none.
Platform::Task<void> WatchCommunityPage(CommunityController* community, std::weak_ptr<bool> life,
                                        Ui::Ref<Ui::Node> owner, Ui::Ref<Ui::Node> body,
                                        std::shared_ptr<Platform::CancellationSource> watch, Session snapshot,
                                        Asked asked, std::optional<std::string> shown, bool cached) {
    IAreaContext& app = community->Context();
    // The life token is tested first, so that the short circuit keeps community and app untouched
    // once the controller is gone. Comparing the watch pointer ends an older loop as soon as a
    // newer load has stored its own source.
    const auto live = [&] {
        return !life.expired() && owner && app.Screens().Screen() == owner.Get() && community->Lists().watch == watch &&
               !watch->IsCancellationRequested();
    };
    const std::string token = snapshot->AccessToken;
    std::string version;
    bool first = true;
    try {
        while (live()) {
            // A failure clears the version, so one test covers both reasons to pause. With a
            // version in hand the next request goes out at once and carries it.
            if (!first && version.empty()) {
                auto pause = Platform::Delay(RetrySeconds, watch->Token());
                co_await pause;
                if (!live()) co_return;
            }
            PageReply reply;
            CommunityLists& lists = community->Lists();
            if (first && asked.friendsLanding && lists.pendingFriends) {
                // The warm-up's request is this page's first: it is awaited, never sent twice.
                auto shared = *lists.pendingFriends;
                reply = co_await shared;
            } else {
                // The version is empty on the first round and after a failure, which asks for the
                // page without waiting on a known one.
                auto sent = app.Online()->Community().List(token, asked.page, asked.query, asked.friends, version,
                                                           watch->Token());
                reply = co_await sent;
            }
            // Screen and session may both have changed during the wait. The reply is then dropped
            // before it can reach the cache, the profile or the body.
            if (!live() || !Owns(snapshot, app.CurrentOnlineSession())) co_return;
            const bool wasFirst = std::exchange(first, false);
            if (!reply.Success || !reply.Value) {
                // The message replaces the body only when the first request fails and no cached
                // page is there. Later failures leave the last list, or the message, in place.
                if (wasFirst && !cached) {
                    if (Ui::Node* target = body.Get())
                        RebuildBody(*community, *target, nullptr, std::string(Reconnecting));
                    shown.reset();
                }
                version.clear();
                continue;
            }
            const CommunityPageData& page = *reply.Value;
            // Taken before the comparison below, so that a reply with the same content still moves
            // the next request on to its version.
            version = page.Version;
            std::string text = TextOf(page);
            // With nothing shown yet the optional is empty and equals no text, so the first good
            // page is drawn.
            if (shown == text) continue;
            CommunityLists& now = community->Lists();
            if (asked.landing) {
                // The owner is stored together with the page, because LoadCommunityPage and
                // BuildFriendsContent test it before they use the cache.
                now.listOwner = snapshot;
                auto stored = std::make_shared<const CommunityPageData>(page);
                (asked.ranking ? now.cachedRanking : now.cachedFriends) = stored;
                if (asked.friendsLanding) {
                    int32_t invited = 0;
                    for (const PublicPlayerData& player : page.Players)
                        if (!player.InviteId.empty()) ++invited;
                    // A page full of invitations with more beyond it does not tell the whole count.
                    const auto listed = static_cast<int64_t>(page.Players.size());
                    // With 20 players listed and 3 invited, 3 is reported. With 20 of 20 invited
                    // and a Total of 35 the count is left as it was; with a Total of 20 it is
                    // reported. An empty page with a Total of 0 reports 0.
                    if (invited < listed || listed == page.Total) app.ShowInviteCount(snapshot->PlayerId, invited);
                }
            }
            shown = std::move(text);
            community->ApplyCommunityProfile(page.Me ? &*page.Me : nullptr, snapshot->PlayerId);
            // Applying the profile can switch the language and refresh other views, so the page is
            // checked again before it is rebuilt.
            if (!live()) co_return;
            if (Ui::Node* target = body.Get()) RebuildBody(*community, *target, &page, std::nullopt);
            // Done after the rebuild, so that the kept Social page already shows this list.
            // Searches and later pages are not kept.
            if (asked.friendsLanding)
                if (Ui::Node* screen = owner.Get())
                    app.LobbyPages().Cache(LobbyPage::Social, *screen, app.LobbyFreshness());
        }
    } catch (const Platform::OperationCancelledError&) {
        // The watch ended with its screen.
    }
}

// Waits for the request that PrefetchFriends sent and stores its page. The same task also sits in
// pendingFriends, where an opened friends landing can pick it up.
Platform::Task<void> WarmUpFriends(CommunityController* community, std::weak_ptr<bool> life, Session snapshot,
                                   std::shared_ptr<Platform::CancellationSource> source,
                                   Platform::Task<PageReply> sent) {
    IAreaContext& app = community->Context();
    try {
        const PageReply reply = co_await sent;
        // The source identifies the run: after a cancel or a newer warm-up friendsWarmup holds
        // something else, and this reply is dropped.
        if (life.expired() || community->Lists().friendsWarmup != source) co_return;
        if (reply.Success && reply.Value && Owns(snapshot, app.CurrentOnlineSession())) {
            CommunityLists& lists = community->Lists();
            // PrefetchFriends has already set listOwner for this page.
            lists.cachedFriends = std::make_shared<const CommunityPageData>(*reply.Value);
            // A Social page kept behind the screen takes the new list at once.
            LobbyPageCache& pages = app.LobbyPages();
            const LobbyPageEntry* entry = pages.Entry(LobbyPage::Social);
            Ui::Node* root = entry ? entry->Root.Get() : nullptr;
            const void* player = app.Runtime() ? app.Runtime()->playerService.get() : nullptr;
            // A page on screen is left to its own watch. The kept page must belong to the current
            // player service and must not show this very list object already.
            if (root && root != app.Screens().Screen() && entry->Keys.Owner == player &&
                entry->Keys.Friends != lists.cachedFriends.get())
                if (Ui::Node* content = root->FindChild(CommunityController::CommunityContentName)) {
                    // Nothing typed or scrolled is carried over here, unlike in RebuildBody: the
                    // hidden page is built as a plain friends landing.
                    for (size_t i = content->ChildCount(); i-- > 0;) content->Child(i).Destroy();
                    community->BuildCommunityBody(*content, false, std::nullopt, lists.cachedFriends.get(),
                                                  std::nullopt);
                    ApplyLobbyPageTypography(content);
                    // Moves the page's key to the new object, so that the identity test above sees
                    // it as current next time.
                    pages.SetFriends(LobbyPage::Social, lists.cachedFriends);
                }
        } else if (!reply.Success && reply.ErrorCode != "cancelled") {
            Platform::Log::Warning("Friend preview unavailable: " + reply.ErrorCode);
        }
    } catch (const Platform::OperationCancelledError&) {
    } catch (const std::exception& error) {
        Platform::Log::Warning(std::string("Friend preview unavailable: ") + typeid(error).name());
    }
    // Runs after success and failure alike. If pendingFriends stayed set, PrefetchFriends would
    // take the finished request for a running one and return early.
    if (!life.expired() && community->Lists().friendsWarmup == source) community->CancelFriendsWarmup();
}

} // namespace

bool CommunityLists::Landing() const {
    // A query of spaces counts as none. Friends with page 1 is no landing, and neither is a
    // search, so their replies stay out of the cache.
    return page == 0 && (!query || Platform::Text::IsBlank(*query)) && (ranking || friends);
}

bool CommunityLists::FriendsLanding() const { return !ranking && friends && Landing(); }

// All four fields are set before the load, which reads them at once; a query or page number left
// from the last visit would otherwise be asked for again.
void CommunityController::ShowSocialLanding() {
    community_.ranking = false;
    community_.page = 0;
    community_.query.reset();
    community_.friends = true;
    LoadCommunityPage();
}

void CommunityController::ShowFriends() { ShowSocialLanding(); }

void CommunityController::ShowLeaderboard() {
    community_.ranking = true;
    community_.page = 0;
    community_.query.reset();
    // The page still counts as a landing, since ranking alone is enough for that.
    community_.friends = false;
    LoadCommunityPage();
}

// Opens the page for whatever community_ now asks for. The callers set the fields first; this
// method reads them and does not change which list is wanted.
void CommunityController::LoadCommunityPage() {
    if (context_.TornDown() || !context_.Screens().Canvas() || context_.MatchStarts().LobbyMatchNavigationLocked())
        return;
    const Session snapshot = context_.CurrentOnlineSession();
    // Must come before the cached page is read below, or one session's list could be drawn for
    // another.
    if (!Owns(community_.listOwner, snapshot)) ClearCommunityLists();
    const bool ranking = community_.ranking;
    Ui::Node& screen = context_.BeginScreen(ranking ? LeaderboardScreenName : SocialScreenName);
    if (ranking)
        context_.Screens().AddHeader(
            "獎盃排行榜", true, [this] { ShowFriends(); }, "Back", "‹");
    // Looked up after BeginScreen, which may have brought back a kept page. Its body is then
    // reused as it stands and not built a second time.
    Ui::Node* existing = context_.State().resumedLobbyPage ? screen.FindChild(CommunityContentName) : nullptr;
    const bool resuming = existing != nullptr;
    Ui::Node& body = resuming ? *existing : CreateCommunityBody(screen, ranking);
    if (!ranking)
        context_.ConfigureLobbyPage(LobbyPage::Social);
    else if (!screen.GetComponent<UI::SafeAreaFitter>())
        screen.AddComponent<UI::SafeAreaFitter>();
    if (!CanLoadFriends(snapshot)) {
        // Without a usable session no watch starts. A resumed page keeps its content.
        if (!resuming) BuildCommunityBody(body, ranking, community_.query, nullptr, std::string(SignInFirst));
        return;
    }

    Asked asked;
    asked.page = community_.page;
    asked.query = community_.query.value_or(std::string());
    asked.friends = community_.friends;
    asked.ranking = ranking;
    asked.landing = community_.Landing();
    asked.friendsLanding = community_.FriendsLanding();
    // Holds a share of the page, so it stays valid for this call even if the cache is replaced.
    // Null for anything but a landing.
    const CommunityLists::Page cached =
        asked.landing ? (ranking ? community_.cachedRanking : community_.cachedFriends) : nullptr;
    if (!resuming) BuildCommunityBody(body, ranking, community_.query, cached.get(), std::nullopt);
    if (!ranking) ApplyLobbyPageTypography(&body);

    std::optional<std::string> shown;
    // The cached page counts as already shown, so an equal first reply leaves the body alone.
    if (cached) shown = TextOf(*cached);
    // Stored before the coroutine starts, because its live test compares this very pointer.
    community_.watch = std::make_shared<Platform::CancellationSource>();
    WatchCommunityPage(this, alive_, &screen, &body, community_.watch, snapshot, std::move(asked), std::move(shown),
                       cached != nullptr);
}

// Does nothing while a request is pending or when this session's friends page is already cached.
void CommunityController::PrefetchFriends() {
    if (context_.TornDown()) return;
    const Session snapshot = context_.CurrentOnlineSession();
    if (!CanLoadFriends(snapshot) || community_.pendingFriends) return;
    if (!Owns(community_.listOwner, snapshot)) ClearCommunityLists();
    if (community_.cachedFriends) return;
    // Set before the reply arrives, so that a page opened meanwhile passes the owner test and does
    // not clear the lists, which would cancel this request.
    community_.listOwner = snapshot;
    auto source = std::make_shared<Platform::CancellationSource>();
    community_.friendsWarmup = source;
    // Page 0, no query, friends, no version: the same request as the first one of a friends
    // landing, which is why the watch can share it.
    auto sent = context_.Online()->Community().List(snapshot->AccessToken, 0, {}, true, {}, source->Token());
    // Stored before the coroutine starts. If that runs straight to its end, its cleanup must find
    // the request to clear it.
    community_.pendingFriends = sent;
    WarmUpFriends(this, alive_, snapshot, std::move(source), std::move(sent));
}

// Builds the friends body under any root from the cache alone, without a request or a watch. With
// a usable session and nothing cached, both data and message are empty.
void CommunityController::BuildFriendsContent(Ui::Node& root) {
    const Session current = context_.CurrentOnlineSession();
    const CommunityPageData* data = Owns(community_.listOwner, current) ? community_.cachedFriends.get() : nullptr;
    Ui::Node& body = CreateCommunityBody(root, false);
    BuildCommunityBody(body, false, std::nullopt, data,
                       CanLoadFriends(current) ? std::nullopt : std::optional<std::string>(SignInFirst));
}

Ui::Node& CommunityController::CreateCommunityBody(Ui::Node& root, bool ranking) {
    // The friends body starts at 0.135 of the height and the leaderboard at 0.025, so they take
    // 0.735 and 0.845 of it. The name matters: resuming and the warm-up find the body by it.
    return UI::UiFactory::Rect(std::string(CommunityContentName), root, {0.02f, ranking ? 0.025f : 0.135f},
                               {0.98f, 0.87f});
}

void CommunityController::BuildCommunityBody(Ui::Node& body, bool ranking, std::optional<std::string> query,
                                             const CommunityPageData* data, std::optional<std::string> message) {
    // Every intent speaks only while this body is part of the shown screen.
    const Ui::Ref<Ui::Node> shown(&body);
    // Holds a reference that can go empty, not the node itself, since a callback may run after the
    // body is gone or while its page is kept behind another screen.
    const auto here = [this, shown] { return OnScreen(context_, shown); };
    CommunityScreenView::Build(
        body, ranking, std::move(query), data, std::move(message),
        [this, here](const std::string& text) {
            if (!here()) return;
            std::string trimmed = Platform::Text::Trim(text);
            // An empty search goes back to the friends list.
            community_.friends = trimmed.empty();
            community_.query = trimmed.empty() ? std::nullopt : std::optional<std::string>(std::move(trimmed));
            community_.page = 0;
            LoadCommunityPage();
        },
        [this, here](int32_t page) {
            if (!here()) return;
            // Query and friends stay as they are, so paging remains inside the same list.
            community_.page = page;
            LoadCommunityPage();
        },
        [this, here](const PublicPlayerData& player) {
            if (here()) ShowCommunityPlayer(&player);
        },
        [this, here] {
            if (!here()) return;
            community_.friends = true;
            community_.query.reset();
            community_.page = 0;
            LoadCommunityPage();
        },
        [this, here] {
            if (here()) LoadCommunityPage();
        },
        [this, here] {
            if (here()) ShowLeaderboard();
        },
        [this, here](const PublicPlayerData& player) {
            if (here()) ShowFriendOffer(player);
        });
}

void CommunityController::ShowCommunityPlayer(const PublicPlayerData* player) {
    if (player) OpenPlayerProfile(player->PlayerId, *player);
}

// The warm-up is cancelled first, so that its late reply cannot fill the cache again for a session
// that has gone. The watch is not touched.
void CommunityController::ClearCommunityLists() {
    CancelFriendsWarmup();
    community_.listOwner.reset();
    context_.ShowInviteCount({}, 0);
    community_.cachedFriends.reset();
    community_.cachedRanking.reset();
}

void CommunityController::CancelFriendsWarmup() {
    community_.pendingFriends.reset();
    // The member is emptied before Cancel, because cancelling may resume the warm-up at once, and
    // it must then find that it is no longer the current one. The local keeps the source alive
    // during the call.
    const std::shared_ptr<Platform::CancellationSource> source = std::exchange(community_.friendsWarmup, nullptr);
    if (source) source->Cancel();
}

// Callers dereference the session once this is true, so the test for an empty optional has to come
// first.
bool CommunityController::CanLoadFriends(const Session& session) {
    return session && session->Provider == "game-account" && !session->AccessToken.empty();
}

} // namespace Pelloran::Shell
