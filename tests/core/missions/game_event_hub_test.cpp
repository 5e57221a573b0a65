/*
 * Checks that a GameEventHub hands each event to its subscribers in the order they subscribed,
 * before Publish returns. Subscribe gives back a Subscription that must be kept: resetting or
 * destroying it ends delivery, even from inside a running Publish. An exception from one handler
 * ends in the log and does not keep the event from the others.
 */
#include "core/missions/game_event_hub.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/log.h"

using namespace Pelloran::Core::Missions;
using Pelloran::Platform::Log;
using Pelloran::Platform::LogLevel;
using Pelloran::Platform::Subscription;

namespace {

// Amount is left at its default, which shows up as the 1 after the player id in the first test.
GameEvent Battle() {
    GameEvent e;
    e.Type = GameEventType::BattleCompleted;
    e.PlayerId = "player-1";
    e.Wave = 12;
    e.Kills = 40;
    e.DurationSeconds = 95.5f;
    e.ValidCompletedBattle = true;
    return e;
}

} // namespace

TEST(GameEventHub, DeliversEachEventWholeToEverySubscriberInSubscriptionOrder) {
    GameEventHub hub;
    std::vector<std::string> calls;
    // Keeps the subscriptions alive until the end of the test; a dropped one would unsubscribe its
    // handler at once.
    std::vector<Subscription> subscriptions;
    for (const char* name : {"missions", "pass", "festival"})
        subscriptions.push_back(hub.Subscribe([&calls, name](const GameEvent& e) {
            calls.push_back(std::string(name) + ":" + std::to_string(static_cast<int>(e.Type)) + ":" + e.PlayerId +
                            ":" + std::to_string(e.Amount) + ":" + std::to_string(e.Wave) + ":" +
                            std::to_string(e.Kills) + ":" + (e.ValidCompletedBattle ? "valid" : "-"));
        }));
    hub.Publish(Battle());
    GameEvent summon;
    summon.Type = GameEventType::UnitSummoned;
    summon.PlayerId = "player-1";
    hub.Publish(summon);
    // The number after the name is the event type: 3 for the battle, 1 for the summon. The
    // summon's zeros and "-" show that nothing of the battle was carried over.
    EXPECT_EQ(calls, (std::vector<std::string>{"missions:3:player-1:1:12:40:valid", "pass:3:player-1:1:12:40:valid",
                                               "festival:3:player-1:1:12:40:valid", "missions:1:player-1:1:0:0:-",
                                               "pass:1:player-1:1:0:0:-", "festival:1:player-1:1:0:0:-"}));
}

TEST(GameEventHub, ASubscriberThatUnsubscribesHearsNothingMore) {
    GameEventHub hub;
    std::vector<int> calls;
    Subscription first = hub.Subscribe([&](const GameEvent&) { calls.push_back(1); });
    std::optional<Subscription> second = hub.Subscribe([&](const GameEvent&) { calls.push_back(2); });
    // Declared before the handler that refers to it, but subscribed after it, so that the removal
    // comes before its turn in the same publish.
    Subscription third;
    // Removes the third during a publish and adds a fourth, which first hears the next event.
    std::optional<Subscription> fourth;
    Subscription changer = hub.Subscribe([&](const GameEvent&) {
        third.Reset();
        // The check keeps the second publish from replacing the fourth subscription with a new
        // one.
        if (!fourth) fourth = hub.Subscribe([&](const GameEvent&) { calls.push_back(4); });
    });
    third = hub.Subscribe([&](const GameEvent&) { calls.push_back(3); });

    second.reset();
    hub.Publish(Battle());
    EXPECT_EQ(calls, (std::vector<int>{1}));
    hub.Publish(Battle());
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 4}));
    // The first, the changer and the fourth remain.
    EXPECT_EQ(hub.SubscriberCount(), 3u);

    // A subscription outliving its hub unsubscribes harmlessly.
    auto shortLived = std::make_unique<GameEventHub>();
    Subscription orphan = shortLived->Subscribe([](const GameEvent&) {});
    shortLived.reset();
    orphan.Reset();
}

TEST(GameEventHub, ASubscriberThatThrowsIsLoggedAndTheOthersStillReceive) {
    GameEventHub hub;
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    std::vector<int> calls;
    Subscription a = hub.Subscribe([&](const GameEvent&) { calls.push_back(1); });
    Subscription b = hub.Subscribe([](const GameEvent&) { throw std::runtime_error("mission table broken"); });
    // An int is no std::exception, so a handler for that type alone would let it escape from
    // Publish.
    Subscription c = hub.Subscribe([](const GameEvent&) { throw 7; });
    Subscription d = hub.Subscribe([&](const GameEvent&) { calls.push_back(4); });
    EXPECT_NO_THROW(hub.Publish(Battle()));
    EXPECT_NO_THROW(hub.Publish(Battle()));
    // The sink refers to the local list of lines and must be gone before that list is.
    Log::SetSink({});
    EXPECT_EQ(calls, (std::vector<int>{1, 4, 1, 4}));
    bool named = false;
    for (const auto& line : lines) named = named || line.find("mission table broken") != std::string::npos;
    EXPECT_TRUE(named);
    // Two throwing handlers in two publishes give at least four lines, so a handler that threw
    // stays subscribed.
    EXPECT_GE(lines.size(), 4u);
}
