#include <gtest/gtest.h>

#include <optional>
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
