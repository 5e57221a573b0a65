// The dispatch strip: counts of monsters crossing between the lanes, primed on the first frame.
#include "screens/battle/arena/pvp_dispatch_strip.h"

#include <gtest/gtest.h>

#include "tests/screens/battle/hud/hud_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::LaneSnapshot;
using Core::Records::MatchSnapshot;
using Testing::HudTest;

// Each test starts from a frame with the rival in lane 0 and the local player in lane 1. A test
// changes lane counters and calls Bind again, because the strip reacts to the difference between
// two binds and not to the totals. Bind takes the local lane's address anew on every call.
class DispatchStripTest : public HudTest {
protected:
    DispatchStripTest() {
        frame.Lanes.resize(2);
        frame.Lanes[0].PlayerId = "rival";
        frame.Lanes[1].PlayerId = "me";
    }
    LaneSnapshot& Rival() { return frame.Lanes[0]; }
    LaneSnapshot& Mine() { return frame.Lanes[1]; }
    void Bind() { strip.Bind(frame, &frame.Lanes[1]); }

    MatchSnapshot frame;
    PvpDispatchStrip strip{root};
};

// The counters already stand at 9 and 4 when the strip is first bound, so they become the
// baseline: no words, no life, zero alpha. The signal nodes exist all the same, only hidden.
TEST_F(DispatchStripTest, TheFirstFrameOnlyPrimesTheCounters) {
    Rival().TransferredEnemyCount = 9;
    Mine().ShopDispatchCount = 4;
    Bind();
    EXPECT_EQ(strip.Outgoing().Life(), 0.0f);
    EXPECT_EQ(strip.Outgoing().Label().GetText(), "");
    EXPECT_EQ(strip.Outgoing().Group().Alpha(), 0.0f);
    EXPECT_NE(root.FindDescendant("OutgoingPressure"), nullptr);
    EXPECT_NE(root.FindDescendant("IncomingPressure"), nullptr);
}

TEST_F(DispatchStripTest, CrossingsShowOnTheirSignalWithTheirWords) {
    // Outgoing combines the rival's transfer count with our shop count, and incoming is the mirror
    // image. In the last row one monster reached us and the rival's shop sent two, so only the
    // incoming side speaks.
    struct Case {
        int32_t sentByUs, ourShop, receivedByUs, theirShop;
        const char* outgoing;
        const char* incoming;
    };
    const Case cases[] = {
        {2, 0, 0, 0, "送出 2", ""},
        {0, 1, 0, 0, "派遣 1", ""},
        {2, 1, 0, 0, "送出 2  ·  派遣 1", ""},
        {0, 0, 3, 0, "", "來襲 3"},
        {0, 0, 1, 2, "", "來襲 1  ·  強襲 2"},
    };
    for (const Case& c : cases) {
        // A strip remembers the counts it last saw, so every case needs a new one, primed on zeros
        // before the counters move.
        PvpDispatchStrip fresh(root);
        frame = {};
        frame.Lanes.resize(2);
        Rival().PlayerId = "rival";
        Mine().PlayerId = "me";
        fresh.Bind(frame, &Mine());
        Rival().TransferredEnemyCount = c.sentByUs;
        Mine().ShopDispatchCount = c.ourShop;
        Mine().TransferredEnemyCount = c.receivedByUs;
        Rival().ShopDispatchCount = c.theirShop;
        fresh.Bind(frame, &Mine());
        EXPECT_EQ(fresh.Outgoing().Label().GetText(), c.outgoing) << c.outgoing;
        EXPECT_EQ(fresh.Incoming().Label().GetText(), c.incoming) << c.incoming;
        // The first character decides: an empty expected text means the signal must be hidden.
        EXPECT_EQ(fresh.Outgoing().Group().Alpha(), *c.outgoing ? 1.0f : 0.0f);
    }
}

TEST_F(DispatchStripTest, ASecondPushAddsWithoutExtendingTheLifeAndAFadedSignalStartsAgain) {
    Bind();
    Rival().TransferredEnemyCount = 2;
    Bind();
    strip.Advance(0.5f);
    const float life = strip.Outgoing().Life();
    EXPECT_NEAR(life, PvpDispatchStrip::ShowSeconds - 0.5f, 1e-5f);
    EXPECT_NEAR(strip.Outgoing().Orb().Transform().AnchoredPosition().y, 12.0f, 1e-4f); // arrived
    // Going from 2 to 3 adds one to the 2 on show, so the label reads 3 while the remaining life
    // stays as it was.
    Rival().TransferredEnemyCount = 3;
    Bind();
    EXPECT_EQ(strip.Outgoing().Label().GetText(), "送出 3");
    EXPECT_EQ(strip.Outgoing().Life(), life);

    strip.Advance(life - 0.1f); // fading: the orb ends high, the signal nearly gone
    EXPECT_NEAR(strip.Outgoing().Group().Alpha(), 0.5f, 1e-4f);
    // With 0.1 seconds left the signal is fading, so this push starts a new count: the label reads
    // 1, not 4, and the full life returns.
    Rival().TransferredEnemyCount = 4;
    Bind();
    EXPECT_EQ(strip.Outgoing().Label().GetText(), "送出 1");
    EXPECT_EQ(strip.Outgoing().Life(), PvpDispatchStrip::ShowSeconds);

    strip.Advance(PvpDispatchStrip::ShowSeconds);
    EXPECT_EQ(strip.Outgoing().Group().Alpha(), 0.0f);
    EXPECT_EQ(strip.Outgoing().AutoCount(), 0);
}

TEST_F(DispatchStripTest, TheIncomingOrbSlidesDownAndFewerMonstersPushNothing) {
    Bind();
    Mine().TransferredEnemyCount = 1;
    Bind();
    strip.Advance(0.1f);
    // After 0.1 seconds the slide is at 0.32, so the expected height is 26.76, on its way down to
    // -12.
    const float p = 3.2f * 0.1f;
    EXPECT_NEAR(strip.Incoming().Orb().Transform().AnchoredPosition().y, -(-45 + 57 * p), 1e-3f);
    Mine().TransferredEnemyCount = 0; // a counter going back pushes nothing
    Bind();
    EXPECT_EQ(strip.Incoming().Label().GetText(), "來襲 1");
    // No expectation follows; binding without a local lane just has to return.
    strip.Bind(frame, nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
