#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"
#include "shell/context/host_state.h"
#include "shell/host/content_updater.h"

namespace Pelloran::Shell {

// What the boot drives in the host.
class IBootHost {
public:
    virtual ~IBootHost() = default;
    virtual void LoadDefinitions() = 0;
    virtual void InitializeStartupPlayer() = 0;
    virtual void BuildLobbyLayers() = 0;
    virtual void InitializeOnlineServices() = 0;
    virtual IContentUpdater& ContentUpdates() = 0;
    virtual double LaunchSeconds() const = 0;
    virtual bool AppPaused() const = 0;
    // A remembered session of the game server.
    virtual bool HasSavedLogin() = 0;
    // Whether a game server is configured; without one the boot goes straight to the local lobby.
    virtual bool HasServer() const = 0;
    // The start-up's question to the server is still out; the hand-over waits for its answer.
    virtual bool ServerProbeRunning() const { return false; }
    virtual void ResumeRememberedLogin() = 0;
    virtual void ShowLogin() = 0;
    virtual void ShowLobby() = 0;
};

// A boot step ran past its deadline on the launch clock.
class StartupTimeoutError : public std::runtime_error {
public:
    StartupTimeoutError() : std::runtime_error("The start-up ran past its deadline.") {}
};

// The boot: loads and composes behind the opening in fixed steps spread over frames, reports
// progress, waits for the version gate and hands over to the sign-in road or the local lobby. Work
// already done stays done across a retry.
class BootSequence {
public:
    static constexpr double LoadingDeadlineSeconds = 90;
    static constexpr double LoginDeadlineSeconds = 30;
    static constexpr double SlowNetworkAfterSeconds = 10;

    BootSequence(HostState& state, IBootHost& host) : state_(state), host_(host) {}

    // The boot routine: one step of PrepareStartup per frame until it ends, is cancelled or fails.
    Platform::Routine RunBoot(std::shared_ptr<const bool> cancelled);
    // One step; false once the boot has ended (handed over or failed). Raises on a fault or time-out.
    bool Step();
    // Starts the loading again where a failure left it; the caller runs RunBoot again.
    void PrepareRetry();

    // The opening's report, when it is shown.
    void Report(int32_t percent, std::string_view message);
    bool Failed() const { return failed_; }
    double Deadline() const { return deadline_; }
    // Where a retry hands the boot to.
    std::function<void()> retry;

private:
    enum class Stage {
        Bootstrap,
        ContentCheck,
        Resources,
        Definitions,
        LocalProfile,
        CoreReady,
        VersionCheck,
        Verified,
        Done,
    };
    void CheckDeadline() const;
    void Fail(std::string_view message);

    HostState& state_;
    IBootHost& host_;
    Stage stage_ = Stage::Bootstrap;
    double deadline_ = 0;
    double bootStartedAt_ = 0;
    bool waitedFrame_ = false;
    bool failed_ = false;
};

} // namespace Pelloran::Shell
