// The desktop's device stand-ins: the browser opener's address rule and argument vector, simulated
// safe-area insets, and window notices as lifecycle notices.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device_power_state.h"
#include "platform/device/safe_area_simulation.h"
#include "platform/device/system_clipboard.h"
#include "platform/device/web_page_opener.h"
#include "platform/device/window_notices.h"
#include "platform/engine/engine.h"

namespace Pelloran::Platform::Device {
namespace {

// Replaces the real launcher with one that records each argument vector, so no browser starts and
// the tests can see exactly what would have been run.
class WebPageOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        WebPageOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The launcher captures this, so it has to be removed before the fixture is destroyed, or a
    // later Open would call into a dead object.
    void TearDown() override { WebPageOpener::SetLauncher(nullptr); }
    std::vector<std::vector<std::string>> launched;
};

// An accepted address needs an http or https scheme in either letter case and a host that is not
// empty. Spaces, line breaks and a leading dash are refused.
TEST_F(WebPageOpenerTest, OpensOnlyWebAddressesAsOneArgument) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/vexmoor/privacy/", true},
        {"HTTP://example.org/a?b=c&d=e", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the counts below belong to this address alone.
        launched.clear();
        EXPECT_EQ(WebPageOpener::Open(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The address arrives unchanged as a single argument, so the & in the second case
            // stays part of it and cannot split the command.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
}

TEST(SafeAreaSimulation, ParsesFourInsetsAndRefusesTheRest) {
    // The second number is the bottom inset and the fourth the top. Fractions are allowed.
    const auto insets = SafeAreaSimulation::FromCommandLine({"--safe-area-insets", "0,34,0,88.5"});
    ASSERT_TRUE(insets);
    EXPECT_FLOAT_EQ(insets->Bottom, 34);
    EXPECT_FLOAT_EQ(insets->Top, 88.5f);
    // Covers too few and too many numbers, a negative one, text, and nan, which a plain number
    // parser would accept.
    for (const char* bad : {"1,2,3", "1,2,3,4,5", "1,-2,3,4", "a,b,c,d", "1,2,3,nan", ""})
        EXPECT_FALSE(SafeAreaSimulation::Parse(bad)) << bad;
    // The option stands last with no value after it, which must give no insets and not read past
    // the end of the list.
    EXPECT_FALSE(SafeAreaSimulation::FromCommandLine({"--safe-area-insets"}));
    Engine engine;
    engine.SetScreenSize(1080, 1920);
    SafeAreaSimulation::Apply(engine, *insets);
    // Top and bottom both reduce the height: 1920 - 34 - 88.5 leaves 1797.5.
    EXPECT_FLOAT_EQ(engine.SafeArea().height, 1920 - 34 - 88.5f);
}

TEST(WindowNotices, MinimisedOrHiddenPausesAndRestoredResumes) {
    Engine engine;
    WindowNotices notices(engine);
    // Builds a zeroed window event with only the type and the window event code set, the two
    // fields these cases vary.
    auto window = [](uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    EXPECT_TRUE(notices.Handle(window(SDL_WINDOWEVENT_HIDDEN)));
    EXPECT_TRUE(engine.IsPaused());
    // Each pause is undone before the next case, so the later checks start from a running engine.
    notices.Handle(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(engine.IsPaused());
    notices.Handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(engine.IsPaused());
    notices.Handle(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(engine.IsPaused());
    // Losing focus changes HasFocus only. A window that is still visible keeps running.
    notices.Handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(engine.HasFocus());
    EXPECT_FALSE(engine.IsPaused()) << "focus is not the pause";
    int lows = 0;
    auto low = engine.LowMemory.Subscribe([&] { ++lows; });
    SDL_Event memory{};
    memory.type = SDL_APP_LOWMEMORY;
    // Low memory is an application event, not a window event, and must reach the subscriber
    // exactly once.
    notices.Handle(memory);
    EXPECT_EQ(lows, 1);
}

TEST(DevicePowerState, ReadsAsNormal) {
    EXPECT_FALSE(DevicePowerState::IsPowerSaveMode());
    EXPECT_EQ(DevicePowerState::CurrentThermalStatus(), DevicePowerState::ThermalNone);
}

TEST(SystemClipboard, PutsTheTextOnTheDesktopClipboardOnlyWhileThereIsOne) {
    // Runs only when no earlier code in the process has started SDL video, since the refusal
    // depends on its absence.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        EXPECT_FALSE(SystemClipboard::SetText("p-17")) << "no window, no clipboard";
    }
    // A machine without a display skips the rest and does not fail.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "No display: " << SDL_GetError();
    EXPECT_TRUE(SystemClipboard::SetText("p-17 星"));
    // SDL hands over a copy that the caller must release with SDL_free. The non-ASCII character
    // shows that UTF-8 survives the trip.
    char* held = SDL_GetClipboardText();
    EXPECT_STREQ(held, "p-17 星");
    SDL_free(held);
    // Balances the SDL_InitSubSystem above, as SDL counts the starts of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace Pelloran::Platform::Device
