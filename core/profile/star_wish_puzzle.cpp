/*
 * Builds a board from the day, hero and chapter, then follows the beam through it as the player
 * turns cells. The constructor draws a fixed route, lays the pieces that solve it into solution_,
 * scrambles a copy into initial_ and calls Reset. Turn, Undo and Reset change ports_ and history_
 * and then call Trace, which alone works out lit_, reached_ and complete_. Once complete, Turn and
 * Undo refuse, so the step count stays put until Reset.
 */
#include "core/profile/star_wish_puzzle.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace {

// The puzzle day changes at midnight UTC+8, which is 16:00 UTC.
constexpr int32_t Utc8Minutes = 8 * 60;

// The board's seed: 32-bit FNV-1a (offset basis 2166136261, prime 16777619) of "yyyy-MM-dd:hero"
// over its UTF-16 code units, each unit XORed in whole. Every client derives the same board from it,
// so it must never change.
uint32_t BoardSeed(std::string_view text) {
    uint32_t hash = Platform::Hash::Fnv1a32OffsetBasis;
    const auto mix = [&hash](uint32_t unit) {
        hash ^= unit;
        hash *= Platform::Hash::Fnv1a32Prime;
    };
    size_t index = 0;
    while (index < text.size()) {
        const char32_t c = Platform::Text::NextCodePoint(text, index);
        // Code points above 0xFFFF take two UTF-16 units, so they are mixed as a surrogate pair:
        // U+1F600 gives 0xD83D and then 0xDE00.
        if (c > 0xFFFF) {
            const uint32_t v = static_cast<uint32_t>(c) - 0x10000u;
            mix(0xD800u + (v >> 10));
            mix(0xDC00u + (v & 0x3FFu));
        } else {
            mix(static_cast<uint32_t>(c));
        }
    }
    return hash;
}

// A linear congruential generator (1664525, 1013904223) whose draws use bits 8 and up.
struct Picker {
    uint32_t seed;
    int32_t Pick(int32_t n) {
        // Unsigned arithmetic wraps at 32 bits, which is the generator's modulus. The low bits of
        // such a generator repeat quickly, hence the shift. The result is 0 to n - 1, and n must
        // be above 0.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    }
};

// The side of the neighbour q as seen from c, for cells next to each other on the route.
int32_t Toward(int32_t c, int32_t q) {
    // Needs no side length: on a board of side 3, cell 4 sees 3 to the West, 5 to the East, 1 to
    // the North and 7 to the South. Cells 2 and 3 would wrongly pass as neighbours, so the route
    // must never step between them.
    if (c == q + 1) return StarWishPuzzle::West;
    if (c + 1 == q) return StarWishPuzzle::East;
    if (q < c) return StarWishPuzzle::North;
    return StarWishPuzzle::South;
}

} // namespace

const std::array<std::vector<std::string_view>, 3>& StarWishPuzzle::Itineraries() {
    // The seed picks a route by its index, so adding, removing or reordering routes changes the
    // boards players get. A route needs side times side letters: 9, 16 or 25.
    static const std::array<std::vector<std::string_view>, 3> routes = {{
        {"ADEBCFIHG", "ABCFEDGHI", "CFIHEBADG", "ABCFIHEDG", "CFEBADGHI", "CBADGHEFI", "CBADEFIHG", "ADGHEBCFI"},
        {"DCGHLKJFBAEIMNOP", "BAEFGCDHLKJIMNOP", "CDHGKLPONJFBAEIM", "ABCDHLPONJKGFEIM", "AEIJFBCDHGKLPONM",
         "DCGHLPOKJFBAEIMN", "CDHLPONJKGFBAEIM", "CDHLPOKGFBAEIJNM", "AEIJKGFBCDHLPONM", "DCBAEIMNOKJFGHLP",
         "ABCDHLPOKGFEIJNM", "ABCDHGKLPONJFEIM", "BAEIMNOKJFGCDHLP", "CDHGFBAEIMNJKLPO", "ABFEIMNJKGCDHLPO",
         "ABFEIJKGCDHLPONM", "CDHGFBAEIJKLPONM", "BAEIMNJFGCDHLKOP"},
        {"CHIDEJOTYXSNMLGBAFKPUVQRW", "CDEJOTSNIHMRQLGBAFKPUVWXY", "AFKPUVQLMRSNIHGBCDEJOTYXW",
         "EDIJOTYXWVQRSNMLGHCBAFKPU", "EDCBAFKPUVQLGHMRWXSNIJOTY", "EJOTYXSNIDCHMLGBAFKPUVQRW",
         "EJOTYXWVQRSNIDCBAFGHMLKPU", "EJOTSNIDCBAFKLGHMRQPUVWXY", "AFGBCHIDEJOTYXSNMRQLKPUVW",
         "EJOTSNIDCHMLGBAFKPUVQRWXY", "ABCDEJOTYXSNIHGFKPUVQLMRW", "EDCBAFGHIJONMRSTYXWVQLKPU",
         "EDIJONMHCBAFGLKPQRSTYXWVU", "ABCHGFKPUVQLMNIDEJOTSRWXY", "ABCDEJIHMRQLGFKPUVWXSNOTY",
         "CDEJOTYXSNIHMLGBAFKPUVQRW", "CDEJIHMRQLGBAFKPUVWXSNOTY", "AFKPUVWRQLGBCHMNIDEJOTSXY"},
    }};
    return routes;
}

StarWishPuzzle::StarWishPuzzle(std::string_view owner, std::string_view hero, int32_t chapter,
                               Platform::Time::TimePoint now) {
    if (chapter < 1 || chapter > 3) throw Platform::ArgumentOutOfRangeError("chapter", "Chapter must be 1, 2 or 3.");
    if (hero.empty()) throw Platform::ArgumentError("hero", "hero");
    owner_ = std::string(owner);
    hero_ = std::string(hero);
    chapter_ = chapter;
    side_ = chapter + 2;
    day_ = DateKey(now);

    // Neither owner nor chapter enters the seed; chapters differ through their route lists and
    // rules. The order and number of draws from here on are part of the board, so an extra draw
    // would change it.
    Picker picker{BoardSeed(day_ + ":" + hero_)};
    const std::vector<std::string_view>& routes = Itineraries()[static_cast<size_t>(chapter - 1)];
    const std::string_view letters = routes[static_cast<size_t>(picker.Pick(static_cast<int32_t>(routes.size())))];
    for (char letter : letters) route_.push_back(letter - 'A');

    solution_.assign(static_cast<size_t>(Count()), 0);
    const size_t last = route_.size() - 1;
    for (size_t k = 0; k <= last; ++k) {
        const int32_t c = route_[k];
        // The beam comes from above into the first cell and leaves below the last. For
        // "ADEBCFIHG", cell 0 gets North and South (5), and cell 3 gets North and East (3).
        const int32_t incoming = k == 0 ? North : Toward(c, route_[k - 1]);
        const int32_t outgoing = k == last ? South : Toward(c, route_[k + 1]);
        solution_[static_cast<size_t>(c)] = incoming | outgoing;
    }

    initial_ = solution_;
    const size_t target = chapter == 1 ? 3 : chapter == 2 ? 8 : 16;
    std::vector<int32_t> turned;
    while (turned.size() < target) {
        const int32_t idx = picker.Pick(Count());
        // Chapter 1 leaves the entry cell solved, so the beam always gets into the board. A
        // skipped draw still moves the picker on.
        if (chapter == 1 && idx == Entry()) continue;
        if (std::find(turned.begin(), turned.end(), idx) != turned.end()) continue;
        turned.push_back(idx);
        // Three turns leave a piece one turn short of a full circle, so each scrambled cell of
        // chapter 1 is solved by a single turn.
        const int32_t turns = chapter == 1 ? 3 : picker.Pick(3) + 1;
        int32_t& mask = initial_[static_cast<size_t>(idx)];
        for (int32_t t = 0; t < turns; ++t) mask = Rotate(mask);
        // A straight piece looks the same after two turns: 5 becomes 10 and then 5 again. One more
        // turn makes sure a chosen cell really starts out wrong.
        if (mask == solution_[static_cast<size_t>(idx)]) mask = Rotate(mask);
    }
    Reset();
}

int32_t StarWishPuzzle::Cell(int32_t i) const {
    if (i < 0 || i >= Count()) throw Platform::ArgumentOutOfRangeError("i", "The cell is outside the board.");
    return i;
}

int32_t StarWishPuzzle::Mask(int32_t i) const { return ports_[static_cast<size_t>(Cell(i))]; }

bool StarWishPuzzle::Lit(int32_t i) const { return lit_[static_cast<size_t>(Cell(i))]; }

// Completion is decided by the beam and not by solution_, so complete_ is checked before any piece
// is compared.
int32_t StarWishPuzzle::NextHint() const {
    if (complete_) return -1;
    for (int32_t c : route_)
        if (ports_[static_cast<size_t>(c)] != solution_[static_cast<size_t>(c)]) return c;
    return -1;
}

bool StarWishPuzzle::Turn(int32_t i) {
    if (i < 0 || i >= Count() || complete_) return false;
    // Each turn is one step, even on the same cell: turning it full circle costs four.
    history_.push_back(i);
    ports_[static_cast<size_t>(i)] = Rotate(ports_[static_cast<size_t>(i)]);
    Trace();
    return true;
}

bool StarWishPuzzle::Undo() {
    if (history_.empty() || complete_) return false;
    const int32_t i = history_.back();
    history_.pop_back();
    int32_t& mask = ports_[static_cast<size_t>(i)];
    // Three clockwise quarter turns equal one turn back. With the history entry gone, the step
    // count drops by one as well.
    for (int32_t t = 0; t < 3; ++t) mask = Rotate(mask);
    Trace();
    return true;
}

void StarWishPuzzle::Reset() {
    history_.clear();
    ports_ = initial_;
    Trace();
}

// Follows the beam from cell to cell; from is the side on which it enters the current one.
// Whatever was lit before a stop stays lit.
void StarWishPuzzle::Trace() {
    lit_.assign(static_cast<size_t>(Count()), false);
    reached_ = 0;
    complete_ = false;
    int32_t cell = Entry();
    int32_t from = North;
    while (cell >= 0 && cell < Count()) {
        const auto at = static_cast<size_t>(cell);
        // The beam stops at a piece with no port on the entering side, or at a cell it has already
        // lit, which also bounds the loop.
        if (lit_[at] || (ports_[at] & from) == 0) return;
        lit_[at] = true;
        ++reached_;
        const int32_t column = cell % side_;
        // Removing the entering port leaves the way out: 5 entered from North leaves 4, South.
        switch (ports_[at] & ~from) {
        case North:
            cell -= side_;
            from = South;
            break;
        case East:
            // Without the column check the beam would wrap to the next row, as from cell 2 to 3 on
            // side 3. Leaving at the top or bottom needs no such check, since the loop condition
            // catches it.
            if (column == side_ - 1) return;
            cell += 1;
            from = West;
            break;
        case West:
            if (column == 0) return;
            cell -= 1;
            from = East;
            break;
        case South:
            if (cell == Exit()) {
                // Reaching the exit ends the trace, but it solves the puzzle only if the beam lit
                // every cell on its way.
                complete_ = reached_ == Count();
                return;
            }
            cell += side_;
            from = North;
            break;
        default: return;
        }
    }
}

std::string StarWishPuzzle::DateKey(Platform::Time::TimePoint now) {
    return Platform::Time::FormatDate(Platform::Time::DateAtOffset(now, Utc8Minutes));
}

// Rotates the four port bits left by one, with West wrapping to North: 9 (North and West) becomes
// 3 (North and East).
int32_t StarWishPuzzle::Rotate(int32_t mask) { return (mask >> 3) | ((mask & 7) << 1); }

} // namespace Pelloran::Core::Profile
