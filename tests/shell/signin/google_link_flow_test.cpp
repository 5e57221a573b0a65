// The game account's Google link over a host of the test's own: the status asked once per session
// and panel, the messages of each answer, and every late answer dropped once its panel closed, its
// session changed or a newer request started.
#include "shell/signin/google_link_flow.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/async/main_thread.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {
namespace {

using Core::Online::OnlineSessionSnapshot;
using Core::Online::PlatformIdentityCredential;
using Core::Online::RemoteCallResult;
using Status = GoogleLinkFlow::Status;

// Tests drive a GoogleLinkFlow against a FakeHost whose three asynchronous calls hand back tasks
// that stay pending until the test completes them. A test calls the flow, takes the waiting
// completion source from the host's queue, completes it and pumps the main-thread queue, so the
// flow's continuation has run before the expectations read its status, the feedback and the
// recorded calls. AnswerStatus and Pick do these steps together; link replies are completed by
// hand and need their own Pump.
void Pump() {
    // A continuation run by one pass may post further work, so passes repeat until one finds
    // nothing to run.
    while (Platform::MainThreadQueue::Default().Pump() > 0) {}
}

// The default values describe a host on which linking is possible: native Google sign-in, a
// game-account session and a panel on screen. Each test changes just the field whose effect it
// checks.
class FakeHost final : public IGoogleLinkHost {
public:
    bool IsNativeGoogleIdentity() const override { return native; }
    std::optional<OnlineSessionSnapshot> RemoteSnapshot() const override { return session; }
    const void* ShownSettingsOverlay() const override { return overlay; }
    void ShowSettingsOverlay() override { ++shows; }
    void SetSettingsFeedback(std::string message) override { feedback = std::move(message); }
    Platform::Task<RemoteCallResult<GoogleLinkStatusResponse>>
    RequestLinkStatus(std::string token, Platform::CancellationToken cancellation) override {
        // Tokens stay in this list after the answer while statusReplies loses its entry, so the
        // list's size counts every request made and the size of statusReplies counts the
        // unanswered ones.
        statusTokens.push_back(token);
        statusCancellations.push_back(cancellation);
        statusReplies.emplace_back();
        return statusReplies.back().GetTask();
    }
    Platform::Task<PlatformIdentityCredential> AcquireGoogleCredential(Platform::CancellationToken) override {
        pickers.emplace_back();
        return pickers.back().GetTask();
    }
    Platform::Task<void> PostLink(PlatformIdentityCredential, std::string token, Platform::CancellationToken) override {
        links.push_back(token);
        linkReplies.emplace_back();
        return linkReplies.back().GetTask();
    }

    static OnlineSessionSnapshot Session(std::string provider, std::string player, std::string token) {
        OnlineSessionSnapshot s;
        s.Provider = std::move(provider);
        s.PlayerId = std::move(player);
        s.AccessToken = std::move(token);
        return s;
    }

    bool native = true;
    std::optional<OnlineSessionSnapshot> session = Session("game-account", "p1", "t1");
    int panel = 0;
    // The address serves only as the identity of the shown panel; null means that none is shown.
    const void* overlay = &panel;
    int shows = 0;
    std::string feedback;
    std::vector<std::string> statusTokens, links;
    std::vector<Platform::CancellationToken> statusCancellations;
    std::deque<Platform::TaskCompletionSource<RemoteCallResult<GoogleLinkStatusResponse>>> statusReplies;
    std::deque<Platform::TaskCompletionSource<PlatformIdentityCredential>> pickers;
    std::deque<Platform::TaskCompletionSource<void>> linkReplies;
};

class GoogleLinkFlowTest : public ::testing::Test {
protected:
    // Answers the oldest pending request. One must be pending, since front() on an empty deque is
    // undefined. The copied source still completes the task handed out earlier, even though its
    // entry is popped first.
    void AnswerStatus(RemoteCallResult<GoogleLinkStatusResponse> reply) {
        auto source = host.statusReplies.front();
        host.statusReplies.pop_front();
        source.TrySetResult(std::move(reply));
        Pump();
    }
    void Linked(bool linked) { AnswerStatus(RemoteCallResult<GoogleLinkStatusResponse>::Succeeded(200, {linked})); }
    void Pick() {
        auto source = host.pickers.front();
        host.pickers.pop_front();
        source.TrySetResult(PlatformIdentityCredential{"google", "id-token", "nonce", "Pilot"});
        Pump();
    }

    FakeHost host;
    // The flow holds on to the host, so the host is declared first: it is built before the flow
    // and destroyed after it.
    GoogleLinkFlow flow{host};
};

TEST_F(GoogleLinkFlowTest, TheStatusAnswerDecidesTheStatusAndItsMessage) {
    struct Case {
        const char* name;
        std::optional<RemoteCallResult<GoogleLinkStatusResponse>> reply; // none: the request threw
        Status status;
        std::string feedback;
    };
    using Result = RemoteCallResult<GoogleLinkStatusResponse>;
    const Case cases[] = {
        {"linked", Result::Succeeded(200, {true}), Status::Linked, ""},
        {"not linked", Result::Succeeded(200, {false}), Status::Unlinked, ""},
        {"expired", Result::Rejected(401, "http-error", "no"), Status::Failed, GoogleLinkFlow::ExpiredMessage},
        {"server fault", Result::Rejected(500, "http-error", "no"), Status::Failed, GoogleLinkFlow::RetryMessage},
        {"unreachable", Result::Rejected(0, "transport-error", "no"), Status::Failed, GoogleLinkFlow::RetryMessage},
        {"threw", std::nullopt, Status::Failed, GoogleLinkFlow::RetryMessage},
    };
    // The loop does not clear host.feedback, so the rows expecting an empty text stand before
    // those that leave a message behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One flow serves all rows; without the reset, the status left by the previous row would
        // carry over into this one.
        flow.Reset();
        flow.RefreshStatus();
        EXPECT_EQ(flow.CurrentStatus(), Status::Loading);
        ASSERT_EQ(host.statusTokens.back(), "t1");
        if (c.reply) {
            AnswerStatus(*c.reply);
        } else {
            auto source = host.statusReplies.front();
            host.statusReplies.pop_front();
            // The request task ends with an exception instead of a result, which must give the
            // same Failed status and retry text as a server fault.
            source.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
            Pump();
        }
        EXPECT_EQ(flow.CurrentStatus(), c.status);
        EXPECT_EQ(host.feedback, c.feedback);
    }
}

TEST_F(GoogleLinkFlowTest, TheStatusBelongsToOneGameAccountSession) {
    ASSERT_TRUE(flow.PrepareSession());
    flow.RefreshStatus();
    Linked(false);
    // The same player and token keep what the server said.
    ASSERT_TRUE(flow.PrepareSession());
    EXPECT_EQ(flow.CurrentStatus(), Status::Unlinked);
    // A new token for the same player starts again.
    host.session = FakeHost::Session("game-account", "p1", "t2");
    // The player is still p1 and only the token went from t1 to t2, so a comparison of players
    // alone would wrongly keep Unlinked.
    ASSERT_TRUE(flow.PrepareSession());
    EXPECT_EQ(flow.CurrentStatus(), Status::Unknown);
    flow.RefreshStatus();
    Linked(true);
    // Signed in with Google itself: no session to ask for, and the old status is forgotten.
    host.session = FakeHost::Session("google", "p1", "t3");
    EXPECT_FALSE(flow.PrepareSession());
    EXPECT_EQ(flow.CurrentStatus(), Status::Unknown);
    // Requests are counted before and after, because the earlier sessions in this test have
    // already added their tokens.
    const size_t asked = host.statusTokens.size();
    flow.RefreshStatus();
    EXPECT_EQ(host.statusTokens.size(), asked);
    // Without the device's own Google sign-in there is nothing to link on the server.
    host.session = FakeHost::Session("game-account", "p1", "t1");
    host.native = false;
    EXPECT_FALSE(flow.PrepareSession());
}

TEST_F(GoogleLinkFlowTest, ALateStatusAnswerIsDropped) {
    struct Case {
        const char* name;
        // Runs between the request and its answer, the moment in which the real panel or session
        // could change.
        void (*change)(FakeHost&, GoogleLinkFlow&);
        Status after;
    };
    // The expected status shows who touched it. Cancelling takes Loading back to Unknown at once,
    // while a changed panel or token leaves Loading in place, because the dropped answer writes
    // nothing. The last row cancels with the panel still shown, so cancelling alone is enough to
    // drop the answer.
    const Case cases[] = {
        {"the panel closed",
         [](FakeHost& h, GoogleLinkFlow& f) {
             f.CancelStatusRequest();
             h.overlay = nullptr;
         },
         Status::Unknown},
        {"another panel", [](FakeHost& h, GoogleLinkFlow&) { h.overlay = &h.shows; }, Status::Loading},
        {"another token", [](FakeHost& h, GoogleLinkFlow&) { h.session->AccessToken = "t9"; }, Status::Loading},
        {"a newer request", [](FakeHost&, GoogleLinkFlow& f) { f.CancelStatusRequest(); }, Status::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning into the same object empties the queues and restores the defaults while the
        // flow's host remains the same object.
        host = FakeHost{};
        flow.Reset();
        flow.RefreshStatus();
        const int shows = host.shows;
        c.change(host, flow);
        Linked(true);
        EXPECT_EQ(flow.CurrentStatus(), c.after);
        // A dropped answer must not bring the settings overlay up again either.
        EXPECT_EQ(host.shows, shows);
    }
}

TEST_F(GoogleLinkFlowTest, LinksOnlyFromAnUnlinkedAnswerAndSaysHowItEnded) {
    // Before the server said "unlinked" the link does nothing.
    flow.Link();
    EXPECT_TRUE(host.pickers.empty());
    flow.RefreshStatus();
    flow.Link();
    EXPECT_TRUE(host.pickers.empty()) << "while loading";
    Linked(false);

    flow.Link();
    ASSERT_EQ(host.pickers.size(), 1u);
    EXPECT_TRUE(flow.Busy());
    EXPECT_EQ(host.feedback, GoogleLinkFlow::OpeningMessage);
    flow.Link();
    EXPECT_EQ(host.pickers.size(), 1u) << "one link at a time";
    flow.RefreshStatus();
    // Linked(false) already took the only earlier entry, so any entry here would be a new request.
    EXPECT_EQ(host.statusReplies.size(), 0u) << "no status request while a link runs";
    Pick();
    ASSERT_EQ(host.links, std::vector<std::string>{"t1"});
    host.linkReplies.front().TrySetResult();
    Pump();
    // No second status answer was given: the successful post alone moves the status to Linked.
    EXPECT_EQ(flow.CurrentStatus(), Status::Linked);
    EXPECT_FALSE(flow.Busy());
    EXPECT_EQ(host.feedback, GoogleLinkFlow::LinkedMessage);
    flow.Link();
    // Pick removed the first picker, so zero means that this last call opened none.
    EXPECT_EQ(host.pickers.size(), 0u) << "nothing more once linked";
}

TEST_F(GoogleLinkFlowTest, ARefusedOrCancelledLinkKeepsTheAccountUnlinked) {
    struct Case {
        const char* name;
        // Thrown by the post, after a credential was picked. An ordinary error's own text reaches
        // the player, while a cancellation is replaced by a fixed message.
        std::exception_ptr failure;
        std::string feedback;
    };
    const Case cases[] = {
        {"refused", std::make_exception_ptr(std::runtime_error("這個 Google 帳號已綁定其他玩家。")),
         "這個 Google 帳號已綁定其他玩家。"},
        {"cancelled", std::make_exception_ptr(Platform::OperationCancelledError()), GoogleLinkFlow::CancelledMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost{};
        flow.Reset();
        flow.RefreshStatus();
        Linked(false);
        flow.Link();
        Pick();
        host.linkReplies.front().TrySetException(c.failure);
        Pump();
        EXPECT_EQ(flow.CurrentStatus(), Status::Unlinked);
        EXPECT_FALSE(flow.Busy());
        EXPECT_EQ(host.feedback, c.feedback);
    }
}

TEST_F(GoogleLinkFlowTest, ClosingThePanelWhileThePickerIsOpenSendsNothing) {
    flow.RefreshStatus();
    Linked(false);
    flow.Link();
    flow.CancelLink();
    host.overlay = nullptr;
    // Taken after Link and CancelLink, so the comparison covers only what the late credential
    // does.
    const std::string before = host.feedback;
    // The picker still delivers a valid credential after the cancel; the flow has to discard it
    // before PostLink.
    Pick();
    EXPECT_TRUE(host.links.empty());
    EXPECT_FALSE(flow.Busy());
    EXPECT_EQ(host.feedback, before);
    EXPECT_EQ(flow.CurrentStatus(), Status::Unlinked);
}

// No status was ever asked here, yet Link speaks up: a missing session gets a message and shows
// the overlay, whereas a session with an unanswered status gets no picker.
TEST_F(GoogleLinkFlowTest, WithoutAGameAccountSessionTheLinkAsksForOne) {
    host.session.reset();
    flow.Link();
    EXPECT_EQ(host.feedback, GoogleLinkFlow::SignInFirstMessage);
    EXPECT_EQ(host.shows, 1);
    EXPECT_TRUE(host.pickers.empty());
}

} // namespace
} // namespace Pelloran::Shell
