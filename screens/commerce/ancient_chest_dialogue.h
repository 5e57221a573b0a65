#pragma once

#include <cstdint>
#include <string>

#include "platform/canvas/node.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Screens::Commerce {

// What the ancient chest dialogue shows: the progress towards the next chest and its caption.
struct AncientChestProgress {
    int32_t Available = 0;
    int32_t ClearedWaves = 0;
    int32_t Claimed = 0;
    int32_t Progress = 0; // of 5
    std::string Text;     // already formatted
    static AncientChestProgress From(const Core::Profile::PlayerProfile& profile);
    // Every chest up to the last wave is taken.
    bool AllClaimed() const;
    // The caption in the selected language, for Text and after a language change.
    std::string Caption() const;
};

// The body of the chest dialogue: the progress bar and the public odds list.
struct AncientChestDialogue {
    static void BuildBody(Platform::Canvas::Node& body, const AncientChestProgress& progress);
    // "{0:0.###}%" of chance / 100000.
    static std::string OddsText(int32_t chance);
};

} // namespace Pelloran::Screens::Commerce
