#pragma once

#include "core/profile/player_profile.h"

namespace Pelloran::Core::Backend {

// What the device may hold that the server's copy of a profile lacks, merged into that copy. Every
// rule only adds: a merge never takes away what either side has.
struct ProfileProgressMerge {
    // Challenge floors (the furthest floor, its claimed rewards, the best challenge wave) and the
    // periodic trial of the newer cycle (within one cycle: the higher stage and every claimed stage).
    // Answers whether the server copy changed.
    static bool TrialProgress(const Profile::PlayerProfile& local, Profile::PlayerProfile& server);
    // Purchased products and validated purchase transactions, the trial progress, the star journal
    // (expedition days, haloes, exhibition medals, wish routes; reports and practice when the server
    // has none) and the new-player mission introduction.
    static void Assigned(const Profile::PlayerProfile& local, Profile::PlayerProfile& server);
};

} // namespace Pelloran::Core::Backend
