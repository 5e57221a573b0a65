/*
 * Checks a fixed-size ring of damage events: which events survive once it is full, and how they
 * are read back. CopyAfter walks upwards from a sequence number, while CopyLatest takes the newest
 * entries; given a pointer both append to the list, and given a reference CopyLatest replaces its
 * contents. The tests compare lists by sequence number, so order and gaps show at once. The last
 * test looks at the event record itself, at the amount it shows and at its lane stamp.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/combat/damage_event_buffer.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {
namespace {

// Events made here differ only in their sequence, so a single changed field in a copy is enough to
// make a comparison of whole events fail.
Records::DamageAppliedEvent Event(int64_t sequence) {
    return Records::DamageAppliedEvent(sequence, 1, 1, "nova", "nova.basic", 2, 1.0f, false, false,
                                       Records::DamageSourceKind::Basic, Records::DamageElement::Neutral, "", "", 0.0f,
                                       -1, -1.0f);
}

std::vector<int64_t> Sequences(const std::vector<Records::DamageAppliedEvent>& events) {
    std::vector<int64_t> out;
    for (const auto& e : events) out.push_back(e.Sequence);
    return out;
}

// Both ends are included: Range(7, 1030) holds 1024 numbers.
std::vector<int64_t> Range(int64_t from, int64_t to) {
    std::vector<int64_t> out;
    for (int64_t s = from; s <= to; ++s) out.push_back(s);
    return out;
}

TEST(DamageEventBuffer, AFullRingKeepsTheNewestEvents) {
    DamageEventBuffer ring(1024);
    // Six events more than the ring holds push out sequences 1 to 6, so the oldest one left is 7.
    for (int64_t s = 1; s <= 1030; ++s) ring.Add(Event(s));
    EXPECT_EQ(ring.Count(), 1024);
    EXPECT_EQ(ring.LatestSequence(), 1030);

    std::vector<Records::DamageAppliedEvent> all;
    EXPECT_EQ(ring.CopyAfter(0, &all, 5000), 1024);
    EXPECT_EQ(Sequences(all), Range(7, 1030));

    std::vector<Records::DamageAppliedEvent> after;
    // The given sequence is itself left out, and the maximum cuts off the newest matches: after
    // 1000 with a limit of 10 come 1001 to 1010. CopyLatest cuts at the other end and still
    // returns ascending order.
    EXPECT_EQ(ring.CopyAfter(1000, &after, 10), 10);
    EXPECT_EQ(Sequences(after), Range(1001, 1010));

    std::vector<Records::DamageAppliedEvent> latest;
    EXPECT_EQ(ring.CopyLatest(&latest, 5), 5);
    EXPECT_EQ(Sequences(latest), Range(1026, 1030));
}

TEST(DamageEventBuffer, CopiesAppendToTheCallersList) {
    DamageEventBuffer ring(4);
    for (int64_t s = 1; s <= 3; ++s) ring.Add(Event(s));
    // The entry 99 is there before the copies and has to stay in front, which shows that the
    // pointer forms append.
    std::vector<Records::DamageAppliedEvent> list{Event(99)};
    EXPECT_EQ(ring.CopyAfter(1, &list, 10), 2);
    EXPECT_EQ(Sequences(list), (std::vector<int64_t>{99, 2, 3}));
    EXPECT_EQ(ring.CopyLatest(&list, 10), 3);
    EXPECT_EQ(Sequences(list), (std::vector<int64_t>{99, 2, 3, 1, 2, 3}));
}

TEST(DamageEventBuffer, AnInPlaceCopyReplacesTheListAndKeepsItsEntries) {
    DamageEventBuffer ring(4);
    // Six events in a ring of four leave 3 to 6, so a maximum of 9 below can yield only those
    // four.
    for (int64_t s = 1; s <= 6; ++s) ring.Add(Event(s));
    std::vector<Records::DamageAppliedEvent> list;
    struct Case {
        int32_t maximum;
        std::vector<int64_t> expected;
    };
    // Growing, shrinking, the whole ring and nothing, each over what the list held before.
    for (const Case& c : {Case{2, {5, 6}}, Case{4, {3, 4, 5, 6}}, Case{9, {3, 4, 5, 6}}, Case{1, {6}}, Case{0, {}},
                          Case{3, {4, 5, 6}}}) {
        EXPECT_EQ(ring.CopyLatest(list, c.maximum), static_cast<int32_t>(c.expected.size()));
        EXPECT_EQ(Sequences(list), c.expected) << c.maximum;
    }
    // Each entry is a whole copy of its ring entry, nothing kept from the one it replaced.
    list.assign(3, Event(0));
    // The long key makes a skipped field visible: if the copy left StyleKey alone, the list would
    // differ from the fresh one below.
    for (auto& e : list) e.StyleKey = "stale.style.key.longer.than.any.short.string";
    ring.CopyLatest(list, 3);
    std::vector<Records::DamageAppliedEvent> fresh;
    ring.CopyLatest(&fresh, 3);
    EXPECT_EQ(list, fresh);
    // Copying three entries over three must reuse the vector's buffer, so the address stays the
    // same even though the contents move on to 5, 6 and 7.
    const Records::DamageAppliedEvent* storage = list.data();
    ring.Add(Event(7));
    ring.CopyLatest(list, 3);
    EXPECT_EQ(list.data(), storage);
    EXPECT_EQ(Sequences(list), (std::vector<int64_t>{5, 6, 7}));
    DamageEventBuffer empty(2);
    // An empty ring also replaces the list, here with nothing, instead of leaving the old entries
    // behind.
    EXPECT_EQ(empty.CopyLatest(list, 5), 0);
    EXPECT_TRUE(list.empty());
}

TEST(DamageEventBuffer, EmptyRingsAndZeroMaximumsCopyNothing) {
    DamageEventBuffer ring(3);
    std::vector<Records::DamageAppliedEvent> list;
    // Zero is the answer for a ring without events, which is why the sequences in these tests
    // begin at 1.
    EXPECT_EQ(ring.LatestSequence(), 0);
    EXPECT_EQ(ring.CopyAfter(0, &list, 5), 0);
    EXPECT_EQ(ring.CopyLatest(&list, 5), 0);
    ring.Add(Event(1));
    EXPECT_EQ(ring.CopyAfter(0, &list, 0), 0);
    // A negative maximum behaves like zero: nothing is copied and no error is raised.
    EXPECT_EQ(ring.CopyLatest(&list, -1), 0);
    EXPECT_TRUE(list.empty());
    // Clear drops the events and the latest sequence but keeps the capacity.
    ring.Clear();
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.LatestSequence(), 0);
    EXPECT_EQ(ring.Capacity(), 3);
}

TEST(DamageEventBuffer, ArgumentFaults) {
    EXPECT_THROW(DamageEventBuffer(0), Platform::ArgumentOutOfRangeError);
    DamageEventBuffer ring(2);
    try {
        // The try block is used in place of EXPECT_THROW because the name of the refused parameter
        // is checked as well.
        ring.CopyAfter(0, nullptr, 1);
        ADD_FAILURE() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "destination");
    }
    // A null pointer can only select the appending overload, since a reference to a vector cannot
    // bind to it.
    EXPECT_THROW(ring.CopyLatest(nullptr, 1), Platform::ArgumentNullError);
}

TEST(DamageAppliedEvent, PresentationAmountAndLaneStamp) {
    const Records::DamageAppliedEvent shown(1, 4, 1, "a", "b", 2, 12.0f, false, false, Records::DamageSourceKind::Basic,
                                            Records::DamageElement::Neutral, "", "", 0.0f, -1, 0.0f);
    EXPECT_EQ(shown.PresentationAmount(), 12.0f);
    // A tick of -1 keeps the event's own tick, 4, while the 9 further down replaces it. The source
    // is const, so the stamp goes onto a copy, which also carries the presentation amount of 12 as
    // its DisplayAmount.
    const Records::DamageAppliedEvent stamped = shown.WithLane("p1", -1);
    EXPECT_EQ(stamped.ServerTick, 4);
    EXPECT_EQ(stamped.LanePlayerId, "p1");
    EXPECT_EQ(stamped.DisplayAmount, 12.0f);
    EXPECT_EQ(shown.WithLane("p2", 9).ServerTick, 9);
}

} // namespace
} // namespace Pelloran::Core::Combat
