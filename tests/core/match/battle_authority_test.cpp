/*
 * Checks the two routes a command can take: straight into a local session, or over a transport to
 * a remote match. Both authorities stamp a sequence number and the local player's id, but they
 * differ in how they treat a foreign id and a refusal. The network test uses an in-memory
 * transport, whose queues it fills and inspects directly.
 */
#include <gtest/gtest.h>

#include <deque>

#include "match_test_support.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

TEST(LocalBattleAuthority, StampsTheLocalPlayerAndANewSequenceOnEveryCommand) {
    const auto session = MakeSession();
    LocalBattleAuthority authority("me", session);
    Records::MatchCommand first;
    Records::MatchCommand second;
    // An id made of spaces counts as blank and is replaced, just as the untouched default is.
    second.PlayerId = "  ";
    EXPECT_TRUE(authority.Submit(&first));
    EXPECT_TRUE(authority.Submit(&second));
    EXPECT_EQ(first.Sequence, 1);
    EXPECT_EQ(second.Sequence, 2);
    EXPECT_EQ(first.PlayerId, "me");
    EXPECT_EQ(second.PlayerId, "me");
    // A refused command still takes its number; the next accepted one leaves a gap the session takes.
    Records::MatchCommand stranger;
    // A foreign id is kept here instead of being overwritten, so the command reaches the session
    // under that name and is refused.
    stranger.PlayerId = "nobody";
    EXPECT_FALSE(authority.Submit(&stranger));
    EXPECT_EQ(stranger.Sequence, 3);
    Records::MatchCommand third;
    EXPECT_TRUE(authority.Submit(&third));
    EXPECT_EQ(third.Sequence, 4);
    EXPECT_FALSE(authority.Submit(nullptr));
    authority.Tick(0.5f);
    // Number 3 went to the refused command, so three accepted commands end at 4.
    EXPECT_EQ(authority.GetSnapshot().PlayerCommandSequences[0].LastAcceptedSequence, 4);
    EXPECT_FALSE(authority.OpeningPending());
    EXPECT_THROW(LocalBattleAuthority("me", nullptr), Platform::ArgumentNullError);
}

class FakeTransport final : public IMatchTransport {
public:
    bool connected = false;
    std::vector<Records::MatchCommand> sent;
    std::deque<Records::MatchSnapshot> waiting;

    bool IsConnected() const override { return connected; }
    void Connect(const std::string&, const std::string&) override { connected = true; }
    void Disconnect() override { connected = false; }
    void SendCommand(const Records::MatchCommand& command) override { sent.push_back(command); }
    // Hands out one snapshot per call, oldest first, and leaves the argument untouched when the
    // queue is empty, so a reader can loop until it gets false.
    bool TryReadSnapshot(Records::MatchSnapshot& snapshot) override {
        if (waiting.empty()) return false;
        snapshot = waiting.front();
        waiting.pop_front();
        return true;
    }
};

TEST(NetworkBattleAuthority, SendsOnlyWhileConnectedAndShowsTheLastSnapshotRead) {
    const auto transport = std::make_shared<FakeTransport>();
    NetworkBattleAuthority authority("me", transport);
    Records::MatchCommand command;
    command.PlayerId = "someone-else";
    // A refusal while offline takes no number, unlike one by the local session: the sequence stays
    // 0 and the first command sent is 1.
    EXPECT_FALSE(authority.Submit(&command));
    EXPECT_EQ(command.Sequence, 0);
    transport->Connect("wss://example.invalid", "token");
    EXPECT_TRUE(authority.Submit(&command));
    ASSERT_EQ(transport->sent.size(), 1u);
    EXPECT_EQ(transport->sent[0].PlayerId, "me");
    EXPECT_EQ(transport->sent[0].Sequence, 1);

    for (int64_t tick : {5, 6}) {
        Records::MatchSnapshot s;
        s.ServerTick = tick;
        transport->waiting.push_back(s);
    }
    // One tick drains both waiting snapshots and keeps the later one, 6. The next tick finds
    // nothing and must leave 6 in place.
    authority.Tick(123.0f);
    EXPECT_EQ(authority.GetSnapshot().ServerTick, 6);
    authority.Tick(0.0f);
    EXPECT_EQ(authority.GetSnapshot().ServerTick, 6);
}

} // namespace
} // namespace Pelloran::Core::Match
