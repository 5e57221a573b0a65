// The countdown on an event's text: its lines, when it redraws, how it closes the event's button at
// the end, and its redraw after a language change.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/event_countdown.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using namespace std::chrono_literals;
using Platform::Time::TimePoint;

// Tests a countdown on a text label against a clock that the test moves by hand. Bind makes the
// label and the countdown, counts how often the texts are asked for, and lets the countdown read
// the fixture's current time. Frames then moves that time and the engine by the same step. End
// times are written relative to Noon and passed as strings, so reading them is tested too. The
// expected lines are in the source language, so the fixture selects it again when a test ends.
const TimePoint Noon = Platform::Time::FromUnixSeconds(1'800'000'000);

class EventCountdownTest : public Testing::StyleKitTest {
protected:
    ~EventCountdownTest() override { GameLanguage::Select("zh-Hant"); }

    EventCountdown& Bind(std::pair<std::string, std::string> texts, const std::string& endAt,
                         Button* button = nullptr) {
        label = &UiFactory::Text("Detail", root, "", 25, {1, 1, 1, 1}, TextAnchor::MiddleLeft, {0, 0}, {1, 0.2f});
        auto& countdown = label->GetNode().AddComponent<EventCountdown>();
        // The first callback copies the texts because it is called again long after Bind has
        // returned, for example on a language change. The clock callback captures the fixture
        // instead, so it sees each later change to the time.
        countdown.Bind(
            *label,
            [this, texts] {
                ++described;
                return texts;
            },
            endAt, button, [this] { return now; });
        return countdown;
    }
    static std::string At(TimePoint t) { return Platform::Time::FormatRoundTrip(t); }
    void Frames(std::chrono::seconds step, int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame runs, so that frame already sees the new time.
            now += step;
            engine.Frame(static_cast<float>(step.count()));
        }
    }

    TimePoint now = Noon;
    Text* label = nullptr;
    int described = 0;
};

TEST_F(EventCountdownTest, ItJoinsTheDescriptionTheTimeLeftAndTheReward) {
    // Part minutes round up, so 30 s reads as one minute. From a full day on, minutes are dropped:
    // 51 h 10 min is 2 days and 03 hours. A reward changes the single line break between the parts
    // to a blank line. An end that is missing or unreadable leaves out the time line altogether.
    const struct {
        const char* name;
        std::pair<std::string, std::string> texts;
        std::string endAt;
        std::string shown;
    } cases[] = {
        {"half a minute is a minute", {"限時任務", ""}, At(Noon + 30s), "限時任務\n剩餘 0 小時 1 分鐘"},
        {"days and hours, with a reward",
         {"擊敗首領", "星核召喚券 ×1"},
         At(Noon + 51h + 10min),
         "擊敗首領\n\n剩餘 2 天 03 小時\n\n星核召喚券 ×1"},
        {"an end that has passed", {"限時任務", ""}, At(Noon - 5min), "限時任務\n活動已結束"},
        {"no description", {"", ""}, At(Noon + 90min), "剩餘 1 小時 30 分鐘"},
        {"an offset is honoured", {"", ""}, Platform::Time::FormatRoundTrip(Noon + 2h, 480), "剩餘 2 小時 0 分鐘"},
        {"a time without an offset is UTC", {"", ""}, At(Noon + 3h).substr(0, 19), "剩餘 3 小時 0 分鐘"},
        {"an end that does not read", {"限時任務", ""}, "soon", "限時任務"},
        {"no end, a reward", {"限時任務", "金幣 ×500"}, "", "限時任務\n\n金幣 ×500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bind(c.texts, c.endAt);
        EXPECT_EQ(label->GetText(), c.shown);
        // Removes the label together with its countdown, so the next case starts with a single one
        // under the root.
        label->GetNode().DestroyImmediate();
    }
}

TEST_F(EventCountdownTest, AtTheEndTheTextSaysSoAndTheButtonStopsTakingPresses) {
    Button& claim = UiFactory::Rect("Claim", root, {0, 0.5f}, {0.4f, 0.6f}).AddComponent<Button>();
    Bind({"限時任務", ""}, At(Noon + 30s), &claim);
    // Ten seconds are left, which still rounds up to one minute, so neither the text nor the
    // button may change yet. The next 15 s pass the end.
    Frames(20s, 1);
    EXPECT_TRUE(claim.Interactable());
    EXPECT_EQ(label->GetText(), "限時任務\n剩餘 0 小時 1 分鐘");
    Frames(15s, 1);
    EXPECT_FALSE(claim.Interactable());
    EXPECT_EQ(label->GetText(), "限時任務\n活動已結束");
}

// An end that cannot be read counts as no end, not as one already past, so three hours later the
// button is still open.
TEST_F(EventCountdownTest, WithoutAnEndTheButtonIsNeverClosed) {
    Button& claim = UiFactory::Rect("Claim", root, {0, 0.5f}, {0.4f, 0.6f}).AddComponent<Button>();
    Bind({"限時任務", ""}, "not a time", &claim);
    Frames(3600s, 3);
    EXPECT_TRUE(claim.Interactable());
    EXPECT_EQ(label->GetText(), "限時任務");
}

TEST_F(EventCountdownTest, ItRewritesTheTextOnlyWhenTheWholeMinutesChange) {
    EventCountdown& countdown = Bind({"限時任務", ""}, At(Noon + 10min));
    EXPECT_EQ(countdown.ShownMinutes(), 10);
    // A mark written over the text survives the frames within the same minute.
    label->SetText("mark");
    // After 40 s there are 9 min 20 s left, which rounds up to the 10 already shown, so nothing is
    // written. At 60 s exactly 9 remain and the text is redrawn.
    Frames(20s, 2);
    EXPECT_EQ(label->GetText(), "mark");
    Frames(20s, 1); // now 9 minutes left
    EXPECT_EQ(label->GetText(), "限時任務\n剩餘 0 小時 9 分鐘");
    EXPECT_EQ(countdown.ShownMinutes(), 9);
}

TEST_F(EventCountdownTest, ALanguageChangeAsksForTheTextsAgainAndRedraws) {
    Bind({"限時任務", ""}, At(Noon + 70min));
    const int before = described;
    GameLanguage::Select("en");
    GameLanguage::RefreshLabels(&root);
    // Bind has already asked for the texts, so the count is compared with its value before the
    // change; a refresh must ask exactly once more.
    EXPECT_EQ(described, before + 1);
    EXPECT_EQ(label->GetText(), "限時任務\n1h 10m left");
}

} // namespace
} // namespace Pelloran::UI
