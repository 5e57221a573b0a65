/*
 * Checks the order in which an event calls its handlers and how a Subscription ends its handler's
 * calls, by Reset or by destruction. Several tests change the subscriber list from inside a
 * running handler.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/base/event.h"

using namespace Pelloran::Platform;

TEST(Event, RaisesInSubscriptionOrderAndUnsubscribesOnDestruction) {
    Event<int> e;
    std::vector<int> seen;
    auto a = e.Subscribe([&](int v) { seen.push_back(v * 10); });
    {
        auto b = e.Subscribe([&](int v) { seen.push_back(v * 100); });
        EXPECT_TRUE(e.HasSubscribers());
        e.Raise(1);
    }
    e.Raise(2);
    // The first raise reaches both handlers. The second adds only 20, because b ended with its
    // block.
    EXPECT_EQ(seen, (std::vector<int>{10, 100, 20}));
    a.Reset();
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(Event, HandlerRemovedDuringARaiseIsNotCalled) {
    Event<> e;
    std::vector<char> seen;
    std::optional<Subscription> second;
    auto first = e.Subscribe([&] {
        seen.push_back('a');
        // Removes the handler that is next in line in this same raise.
        second.reset();
    });
    second = e.Subscribe([&] { seen.push_back('b'); });
    e.Raise();
    EXPECT_EQ(seen, std::vector<char>{'a'});
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    std::vector<Subscription> subs;
    subs.push_back(e.Subscribe([&] {
        // The size check keeps the second raise from adding another handler.
        if (subs.size() == 1) subs.push_back(e.Subscribe([&] { ++late; }));
    }));
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Reset();
}

TEST(Event, HandlersSubscribingAndUnsubscribingInNestedRaisesStayConsistent) {
    Event<int> e;
    std::vector<int> seen;
    std::vector<Subscription> subs;
    subs.push_back(e.Subscribe([&](int depth) {
        seen.push_back(depth);
        // Growing the list while this handler runs must not disturb it.
        for (int i = 0; i < 16; ++i) subs.push_back(e.Subscribe([](int) {}));
        // Only the outer call raises again, so the nesting ends at depth 1.
        if (depth == 0) e.Raise(1);
    }));
    e.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // The recording handler, 16 added at depth 0 and 16 at depth 1 make 33. Shrinking the vector
    // then destroys 32 subscriptions and so removes their handlers.
    EXPECT_EQ(e.SubscriberCount(), 33u);
    subs.resize(1);
    EXPECT_EQ(e.SubscriberCount(), 1u);
}

TEST(Event, AThrowingHandlerLeavesTheEventUsable) {
    Event<> e;
    int calls = 0;
    auto a = e.Subscribe([&] {
        ++calls;
        throw std::runtime_error("listener failed");
    });
    EXPECT_THROW(e.Raise(), std::runtime_error);
    // Without this the first handler would throw again in the next raise.
    a.Reset();
    auto b = e.Subscribe([&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(e.SubscriberCount(), 1u);
}
