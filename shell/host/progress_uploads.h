#pragma once

#include <deque>
#include <memory>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Pelloran::Shell {

class IAreaContext;

// The uploads of progress made on the device to the signed-in player's server profile: a trial's
// first clear and the star-fate changes. One at a time, through revisioned saves; a completion
// whose player runtime or session went meanwhile writes nothing to the live profile.
class ProgressUploads {
public:
    explicit ProgressUploads(IAreaContext& context) : context_(context) {}

    // The local trial progress merged into the server's profile; true when the server holds it.
    // False without a game-server session of the profile's player, or with a module operation of
    // the player still pending.
    Platform::Task<bool> SyncTrialClear(Platform::CancellationToken cancellation);
    // The pending star-fate changes saved to the server's profile; true when nothing is left pending
    // for this session (also when there is no game-server session of the profile's player).
    Platform::Task<bool> SyncStarFateChanges(Platform::CancellationToken cancellation);
    // A player whose profile never held a server revision: the device's goes up as the first one, so
    // the server operations that read the saved profile find it. True when the server holds one for
    // this session (or there is no game-server session); false when the upload did not land (a
    // server that already keeps a profile answers a conflict, and the next import brings it).
    Platform::Task<bool> UploadFirstProfile(Platform::CancellationToken cancellation);

private:
    // Admits one upload at a time; the next waiter takes the slot straight from the one leaving.
    class Gate {
    public:
        Platform::Task<void> Enter(Platform::CancellationToken cancellation);
        void Leave();

    private:
        bool busy_ = false;
        std::deque<Platform::TaskCompletionSource<>> waiting_;
    };
    struct Slot;

    IAreaContext& context_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

} // namespace Pelloran::Shell
