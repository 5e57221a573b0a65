/*
 * Checks that a posted tap reaches whichever sink is installed, and that installing null brings
 * the desktop sink back.
 */
#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"

namespace Pelloran::Platform {
namespace {

TEST(Haptics, TapsGoToTheInstalledSinkAndBackToTheDesktopAfterwards) {
    RecordingHaptics recorder;
    Haptics::Install(&recorder);
    Haptics::Post(HapticFeedback::ClockTick);
    EXPECT_EQ(recorder.Taps(), (std::vector<HapticFeedback>{HapticFeedback::ClockTick}));
    EXPECT_EQ(static_cast<int32_t>(recorder.Taps()[0]), 4);

    // Also unhooks the recorder, a local that the static sink would otherwise outlive.
    Haptics::Install(nullptr);
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Sink()), nullptr);
    Haptics::Post(HapticFeedback::ClockTick); // dropped by the desktop
    EXPECT_EQ(recorder.Count(), 1u);
}

} // namespace
} // namespace Pelloran::Platform
