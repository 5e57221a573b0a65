/*
 * Asks the server whether a game account is linked to Google and runs the link itself, reporting
 * both through the host's settings panel. RefreshStatus and Link first pass through
 * PrepareSession, which drops all state when the session changes, and then start a coroutine. Link
 * goes on only after a status request has answered Unlinked. Each coroutine remembers its
 * generation, panel and session and compares them after waiting, while the shared alive flag tells
 * it whether the flow still exists.
 */
#include "shell/signin/google_link_flow.h"

#include <exception>
#include <utility>

#include "platform/base/json_fields.h"

namespace Pelloran::Shell {

using Core::Online::OnlineSessionSnapshot;

namespace {

constexpr std::string_view GameAccountProvider = "game-account";

// A new access token counts as another session even for the same player.
bool SameSession(const std::optional<OnlineSessionSnapshot>& current, const OnlineSessionSnapshot& owner) {
    return current && current->PlayerId == owner.PlayerId && current->AccessToken == owner.AccessToken;
}

} // namespace

void FromJson(const Platform::Json::json& j, GoogleLinkStatusResponse& value) {
    if (!j.is_object()) return;
    if (auto it = j.find("Linked"); it != j.end()) Platform::Json::ReadValue(*it, value.Linked);
}

// The flag falls before Reset cancels anything, so a coroutine that resumes during or after the
// cancel finds it false and leaves the members alone.
GoogleLinkFlow::~GoogleLinkFlow() {
    *alive_ = false;
    Reset();
}

// Raises each generation before cancelling, so a coroutine resumed by the cancel already counts as
// outdated. busy_ is cleared here because RunLink clears it only while linkOperation_ is still its
// own.
void GoogleLinkFlow::Reset() {
    ++linkGeneration_;
    if (linkOperation_) linkOperation_->Cancel();
    linkOperation_.reset();
    busy_ = false;
    CancelStatusRequest();
    statusPlayer_.reset();
    statusToken_.reset();
    status_ = Status::Unknown;
}

void GoogleLinkFlow::CancelStatusRequest() {
    ++statusGeneration_;
    if (statusOperation_) statusOperation_->Cancel();
    statusOperation_.reset();
    // A known answer stays; a question not answered is asked again next time.
    if (status_ == Status::Loading) status_ = Status::Unknown;
}

// linkOperation_ stays set so that RunLink recognizes it and clears busy_. The raised generation
// keeps that run from writing a message or redrawing the panel.
void GoogleLinkFlow::CancelLink() {
    ++linkGeneration_;
    if (linkOperation_) linkOperation_->Cancel();
}

std::optional<OnlineSessionSnapshot> GoogleLinkFlow::PrepareSession() {
    std::optional<OnlineSessionSnapshot> snapshot =
        host_.IsNativeGoogleIdentity() ? host_.RemoteSnapshot() : std::nullopt;
    if (snapshot && snapshot->Provider == GameAccountProvider && !snapshot->AccessToken.empty()) {
        if (statusPlayer_ != snapshot->PlayerId || statusToken_ != snapshot->AccessToken) {
            // Reset also clears the remembered player and token, so the new ones are stored after
            // it.
            Reset();
            statusPlayer_ = snapshot->PlayerId;
            statusToken_ = snapshot->AccessToken;
        }
        return snapshot;
    }
    // Without a remembered session there is nothing to drop, so repeated calls while signed out
    // leave the generations unchanged.
    if (statusToken_) Reset();
    return std::nullopt;
}

bool GoogleLinkFlow::CanDisplayResult(const void* overlay, const OnlineSessionSnapshot& owner) const {
    return *alive_ && overlay && host_.ShownSettingsOverlay() == overlay && SameSession(host_.RemoteSnapshot(), owner);
}

void GoogleLinkFlow::RefreshStatus() {
    // Runs before the busy_ test because a changed session ends the old link and clears that flag.
    std::optional<OnlineSessionSnapshot> session = PrepareSession();
    if (!session || !host_.ShownSettingsOverlay() || busy_) return;
    RunStatus(this, alive_, std::move(*session));
}

// Static, with its own share of the alive flag, because the flow may be destroyed during the wait;
// self may be used afterwards only while the flag is true.
Platform::Task<void> GoogleLinkFlow::RunStatus(GoogleLinkFlow* self, std::shared_ptr<const bool> alive,
                                               OnlineSessionSnapshot session) {
    self->CancelStatusRequest();
    // Read after CancelStatusRequest, which raises the generation.
    const int32_t generation = self->statusGeneration_;
    const void* overlay = self->host_.ShownSettingsOverlay();
    auto operation = std::make_shared<Platform::CancellationSource>();
    self->statusOperation_ = operation;
    self->status_ = Status::Loading;
    self->host_.SetSettingsFeedback({});
    self->host_.ShowSettingsOverlay();

    auto applies = [&] {
        return *alive && self->statusGeneration_ == generation && !operation->IsCancellationRequested() &&
               self->CanDisplayResult(overlay, session);
    };
    std::optional<Core::Online::RemoteCallResult<GoogleLinkStatusResponse>> reply;
    bool failed = false;
    try {
        reply = co_await self->host_.RequestLinkStatus(session.AccessToken, operation->Token());
    } catch (const std::exception&) {
        failed = true;
    }
    if (!*alive) co_return;
    if (applies()) {
        if (reply && reply->Success && reply->Value) {
            self->status_ = reply->Value->Linked ? Status::Linked : Status::Unlinked;
        } else if (failed || reply) {
            self->status_ = Status::Failed;
            // A 401 reply asks for a new sign-in; another failed reply, such as a 500, or an
            // exception asks for a retry.
            self->host_.SetSettingsFeedback(reply && reply->StatusCode == 401 ? ExpiredMessage : RetryMessage);
        }
    }
    // A newer request may have stored its own source here, which must stay cancellable.
    if (self->statusOperation_ == operation) self->statusOperation_.reset();
    if (applies()) self->host_.ShowSettingsOverlay();
}

void GoogleLinkFlow::Link() {
    if (busy_) return;
    std::optional<OnlineSessionSnapshot> session = PrepareSession();
    if (!session) {
        host_.SetSettingsFeedback(SignInFirstMessage);
        host_.ShowSettingsOverlay();
        return;
    }
    // Only an answer of the server that the account has no link yet opens the picker.
    if (status_ != Status::Unlinked) return;
    RunLink(this, alive_, std::move(*session));
}

Platform::Task<void> GoogleLinkFlow::RunLink(GoogleLinkFlow* self, std::shared_ptr<const bool> alive,
                                             OnlineSessionSnapshot session) {
    self->busy_ = true;
    auto operation = std::make_shared<Platform::CancellationSource>();
    self->linkOperation_ = operation;
    const int32_t generation = ++self->linkGeneration_;
    const void* overlay = self->host_.ShownSettingsOverlay();
    self->host_.SetSettingsFeedback(OpeningMessage);
    self->host_.ShowSettingsOverlay();

    auto owned = [&] {
        return *alive && self->linkGeneration_ == generation && self->CanDisplayResult(overlay, session);
    };
    bool cancelled = false;
    std::optional<std::string> refusal;
    try {
        Core::Online::PlatformIdentityCredential credential =
            co_await self->host_.AcquireGoogleCredential(operation->Token());
        if (!owned() || operation->IsCancellationRequested()) {
            cancelled = true; // quietly: nothing goes to the server for a closed panel
        } else {
            co_await self->host_.PostLink(std::move(credential), session.AccessToken, operation->Token());
        }
    } catch (const Platform::OperationCancelledError&) {
        // Caught ahead of the general handler, so a cancelled picker is reported as a cancellation
        // and not as a refusal with the exception's text.
        cancelled = true;
    } catch (const std::exception& error) {
        refusal = error.what();
    }
    if (!*alive) co_return;
    // A cancel requested during the last wait outranks its outcome, so status_ does not become
    // Linked.
    if (operation->IsCancellationRequested()) cancelled = true;
    if (owned()) {
        if (cancelled) {
            self->host_.SetSettingsFeedback(CancelledMessage);
        } else if (refusal) {
            // status_ is still Unlinked here, so Link can be tried again.
            self->host_.SetSettingsFeedback(*refusal);
        } else {
            self->status_ = Status::Linked;
            self->host_.SetSettingsFeedback(LinkedMessage);
        }
    }
    // After a Reset the slot is empty or holds a newer link's source, and busy_ then belongs to
    // that link.
    if (self->linkOperation_ == operation) {
        self->linkOperation_.reset();
        self->busy_ = false;
    }
    // Redraws only after busy_ is cleared, so the panel shows the finished state.
    if (owned()) self->host_.ShowSettingsOverlay();
}

} // namespace Pelloran::Shell
