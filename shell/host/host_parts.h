#pragma once

#include <cstdint>
#include <string_view>

#include "core/records/match_mode.h"
#include "platform/canvas/node.h"
#include "shell/context/area_context.h"

namespace Pelloran::Screens::Battle {
struct HostedMatchStart;
}

namespace Pelloran::Shell {

class HostedMatchRecovery;
class ICaptureMode;
class LaunchClock;
class MatchEntry;
class ProgressUploads;
class SessionGuard;
class SettingsOverlay;
class SignInRoads;

// What the host's own parts (the sign-in roads, the match entry, the recovery, the session guard, the
// settings panel, the history page) use of the host beyond what every area gets: one another, the
// sign-in progress layer, the boot's reveal and the player runtime's start.
class IHostParts : public IAreaContext {
public:
    virtual SignInRoads& SignIn() = 0;
    virtual MatchEntry& Entry() = 0;
    virtual HostedMatchRecovery& Recovery() = 0;
    virtual SessionGuard& Guard() = 0;
    virtual SettingsOverlay& Settings() = 0;
    virtual ProgressUploads& Uploads() = 0;

    virtual Platform::Canvas::Node* Canvas() const = 0;
    virtual void ShowLogin() = 0;
    virtual void ReleaseLobbyCache() = 0;
    virtual void BuildMatch(Core::Records::MatchMode mode,
                            const Screens::Battle::HostedMatchStart* hostedStart = nullptr) = 0;

    virtual const LaunchClock& Clock() const = 0;
    virtual double UnscaledTimeNow() const = 0;

    // The sign-in road's progress: on the opening while it shows, else on the sign-in layer.
    virtual void BeginLoginProgress(std::string_view task) = 0;
    virtual void BeginPlayerSync() = 0;
    virtual void EndLoginProgress(bool success) = 0;
    virtual void ShowSignInProgress(int32_t percent, std::string_view caption) = 0;
    virtual void CloseSignInProgress(bool success, std::string_view caption) = 0;
    virtual bool SignInLayerShown() const = 0;
    virtual void RevealDestination(std::string_view caption) = 0;
    // Failed post-login probes on the probe screen; a new sign-in starts the count again.
    virtual int32_t& ProbeFailures() = 0;
    // The capture mode the battle road asks for the PvP evidence state; none outside a capture.
    virtual const ICaptureMode* CaptureMode() const = 0;

    virtual void InitializePlayerRuntime(std::string_view playerId) = 0;
    virtual void ApplyPlayerSettings() = 0;

protected:
    ~IHostParts() = default;
};

} // namespace Pelloran::Shell
