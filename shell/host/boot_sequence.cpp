/*
 * Drives the start-up as a small state machine: RunBoot calls Step once per frame, and Step does
 * the work of the current stage and names the next. Loading stages share one deadline on the
 * launch clock and throw when it passes; RunBoot turns exceptions into a failure shown on the
 * opening view. The version gate and the final hand-over poll the host by staying on their stage.
 * What must survive a retry lives in the shared HostState, not here.
 */
#include "shell/host/boot_sequence.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/profile/json_player_repository.h"
#include "platform/base/log.h"
#include "shell/host/startup_performance.h"

namespace Pelloran::Shell {

void BootSequence::Report(int32_t percent, std::string_view message) {
    if (auto* opening = state_.openingView.Get()) opening->Report(percent, message);
}

// The comparison is strict, so a step exactly on the deadline still runs. The throw ends in
// RunBoot's general handler.
void BootSequence::CheckDeadline() const {
    if (host_.LaunchSeconds() > deadline_) throw StartupTimeoutError();
}

// The failure is recorded even when no opening view exists to show it or offer the retry.
void BootSequence::Fail(std::string_view message) {
    failed_ = true;
    if (auto* opening = state_.openingView.Get()) opening->Fail(message, retry);
}

// Only rewinds the stage; Bootstrap then sets a fresh deadline. Loading is skipped on the second
// pass only if state_.startupCoreReady was already set.
void BootSequence::PrepareRetry() {
    failed_ = false;
    waitedFrame_ = false;
    stage_ = Stage::Bootstrap;
}

Platform::Routine BootSequence::RunBoot(std::shared_ptr<const bool> cancelled) {
    for (;;) {
        // A null flag means the boot cannot be cancelled. The flag is read between steps, so a
        // step under way always finishes.
        if (cancelled && *cancelled) co_return;
        bool more = false;
        try {
            more = Step();
        } catch (const Core::Profile::ProfileInUseError& e) {
            // A second game on the same data folder: say so, and let the player retry once it closed.
            Platform::Log::Warning("Startup interrupted: " + Platform::Log::TypeName(e));
            StartupPerformance::State(StartupPhase::Failed);
            Fail("遊戲資料正由另一個遊戲視窗使用中，請先關閉它再重新嘗試");
            co_return;
        } catch (const std::exception& e) {
            Platform::Log::Warning("Startup interrupted: " + Platform::Log::TypeName(e));
            StartupPerformance::State(StartupPhase::Failed);
            Fail("初始化未完成，請重新嘗試");
            co_return;
        }
        if (!more) co_return;
        co_await Platform::NextFrame();
    }
}

bool BootSequence::Step() {
    switch (stage_) {
    case Stage::Bootstrap:
        StartupPerformance::State(StartupPhase::Bootstrap);
        // Passing the opening's own percentage back changes the message without moving the bar,
        // which matters on a retry.
        if (auto* opening = state_.openingView.Get()) Report(opening->Percent(), "正在初始化遊戲…");
        bootStartedAt_ = host_.LaunchSeconds();
        // One budget for everything up to the version check: a boot starting at 5 s has until 95
        // s.
        deadline_ = bootStartedAt_ + LoadingDeadlineSeconds;
        stage_ = Stage::ContentCheck;
        return true; // one frame
    case Stage::ContentCheck:
        // Asked for ahead of the loading stages, so the answer may already be there when
        // VersionCheck is reached.
        host_.ContentUpdates().CheckAtLaunch();
        if (state_.startupCoreReady) {
            StartupPerformance::State(StartupPhase::VersionChecking);
            Report(56, "正在檢查遊戲版本…");
            stage_ = Stage::VersionCheck;
            // VersionCheck lies further down the switch, so a nested Step reaches it within the
            // same frame.
            return Step();
        }
        StartupPerformance::State(StartupPhase::ResourceLoading);
        stage_ = Stage::Resources;
        [[fallthrough]];
    case Stage::Resources:
        // Assets load synchronously here (no main scene, no roster bundle to bring in early), so the
        // waits of the loading step end at once.
        CheckDeadline();
        Report(6 + 19 + 6, "正在載入英雄資料…");
        Report(31, "正在初始化遊戲服務…");
        stage_ = Stage::Definitions;
        return true;
    case Stage::Definitions:
        CheckDeadline();
        host_.LoadDefinitions();
        Report(42, "正在讀取遊戲設定…");
        stage_ = Stage::LocalProfile;
        return true;
    case Stage::LocalProfile:
        CheckDeadline();
        host_.InitializeStartupPlayer();
        Report(53, "正在準備大廳背景…");
        stage_ = Stage::CoreReady;
        return true;
    case Stage::CoreReady:
        CheckDeadline();
        host_.BuildLobbyLayers();
        host_.InitializeOnlineServices();
        // Set only after both host calls return; an exception in either leaves it false, and a
        // retry loads again.
        state_.startupCoreReady = true;
        StartupPerformance::State(StartupPhase::VersionChecking);
        Report(56, "正在檢查遊戲版本…");
        stage_ = Stage::VersionCheck;
        [[fallthrough]];
    case Stage::VersionCheck: {
        IContentUpdater& updates = host_.ContentUpdates();
        if (!updates.ManifestChecked() || updates.IsBusy()) {
            // The deadline counts only while the answer is outstanding, and a paused app is not
            // failed for it.
            if (host_.LaunchSeconds() > deadline_ && !host_.AppPaused()) {
                StartupPerformance::State(StartupPhase::NetworkDisconnected);
                Fail("連線逾時，請檢查網路");
                return false;
            }
            // The gate owns 56 to 70 percent: progress 0.5 gives 56 + 7 = 63. The clamp keeps odd
            // progress values inside that span.
            const int32_t percent =
                56 + static_cast<int32_t>(std::floor(14 * std::clamp(updates.Progress(), 0.0f, 1.0f)));
            // True once more than 10 s have passed since Bootstrap, loading included: with a
            // deadline of 95, 79 s left at 16 s is below 80.
            const bool slow = deadline_ - host_.LaunchSeconds() < LoadingDeadlineSeconds - SlowNetworkAfterSeconds;
            Report(percent, slow ? std::string("網路較慢，正在確認版本…") : updates.LocalizedActivity());
            return true;
        }
        if (!updates.LaunchVerified()) {
            StartupPerformance::State(updates.Maintenance() ? StartupPhase::Maintenance : StartupPhase::Failed);
            Fail(updates.LocalizedActivity());
            return false;
        }
        stage_ = Stage::Verified;
        [[fallthrough]];
    }
    case Stage::Verified: {
        if (host_.AppPaused() || host_.ServerProbeRunning()) return true;
        state_.startupReady = true;
        state_.loginBusy = false;
        // From here the deadline belongs to the sign-in: a hand-over at 40 s sets it to 70.
        deadline_ = host_.LaunchSeconds() + LoginDeadlineSeconds;
        // Set before the host shows anything, so a further Step ends at once instead of handing
        // over twice.
        stage_ = Stage::Done;
        if (!host_.HasServer()) {
            // No game server: the local profile is the player, straight into its lobby (a remembered
            // session waits for a server that answers).
            host_.ShowLobby();
            return false;
        }
        if (host_.HasSavedLogin()) {
            Report(72, "正在驗證玩家身分…");
            host_.ResumeRememberedLogin();
            return false;
        }
        Report(72, "正在準備登入畫面…");
        Report(91, "正在建立登入介面…");
        host_.ShowLogin();
        return false;
    }
    case Stage::Done: return false;
    }
    return false;
}

} // namespace Pelloran::Shell
