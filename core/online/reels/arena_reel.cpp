/*
 * Reads, checks and writes finished matches and live broadcasts, and finds the key moments of a
 * film. The readers are lenient: a lane item they cannot read is kept as -1, so a record has to
 * pass Readable or Valid after reading and before its lanes are used. For the time line, Compare
 * turns two frames into change bits, Importance weighs such bits, and Jump searches the film for a
 * neighbouring pair whose bits are not 0. No state is kept between calls.
 */
#include "core/online/reels/arena_reel.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

namespace {

using Platform::Json::json;

// Seat 4 with seven stars: 4 x 8 + 7 = 39.
constexpr int32_t HighestCode = 39;
constexpr int32_t TopStar = 7;

// A multiple of 8 would be a unit without a star, so 8, 16, 24 and 32 are refused, while 9 (seat
// 1, one star) passes.
bool ValidCode(int32_t code) { return code == 0 || (code > 0 && code <= HighestCode && code % 8 >= 1); }

// Counts positive codes, so an unreadable cell kept as -1 counts as empty.
int32_t Occupied(const CupLane& lane) {
    return static_cast<int32_t>(std::count_if(lane.Slots.begin(), lane.Slots.end(), [](int32_t c) { return c > 0; }));
}

int32_t SevenStarCells(const CupLane& lane) {
    return static_cast<int32_t>(
        std::count_if(lane.Slots.begin(), lane.Slots.end(), [](int32_t c) { return c > 0 && c % 8 == TopStar; }));
}

bool IsFull(const CupLane& lane) { return Occupied(lane) >= CupLane::Cells; }

// Checks the number of ids only; an empty id passes here and matters once CellsNameTheirRoster
// looks it up.
bool RosterOfFive(const std::vector<std::string>& roster) {
    return roster.size() == static_cast<size_t>(CupLane::Seats);
}

// Every occupied cell names a hero the roster has.
bool CellsNameTheirRoster(const CupLane& lane, const std::vector<std::string>& roster) {
    return std::all_of(lane.Slots.begin(), lane.Slots.end(), [&](int32_t code) {
        if (code <= 0) return true;
        // The division drops the star rank: 39 / 8 is seat 4. Codes of 0 or less have left
        // already, so the cast gets no negative number.
        const auto seat = static_cast<size_t>(code / 8);
        return seat < roster.size() && !roster[seat].empty();
    });
}

// A list read item by item in place: an item of the wrong kind stays as `bad`, so a broken list
// never shifts its neighbours into other seats or cells and stays recognisably broken.
template <class T>
void ReadKept(const json& j, const char* key, std::vector<T>& values, const T& bad) {
    const auto it = j.find(key);
    // A missing list leaves the values as they were; in a new lane they are empty and fail the
    // size test in Valid.
    if (it == j.end() || !it->is_array()) return;
    values.clear();
    values.reserve(it->size());
    for (const auto& item : *it) {
        T value{};
        // With -1 as `bad`, the codes 9, an unreadable item and 17 become 9, -1, 17, so 17 stays
        // in the third cell.
        values.push_back(Platform::Json::ReadValue(item, value) ? std::move(value) : bad);
    }
}

// A frame that is not an object reads as an empty frame, whose lanes are not valid.
void ReadFrames(const json& j, std::vector<CupFrame>& frames) {
    const auto it = j.find("Frames");
    if (it == j.end() || !it->is_array()) return;
    frames.clear();
    frames.reserve(it->size());
    for (const auto& item : *it) {
        CupFrame frame;
        // One frame left empty here is enough for Readable to refuse the whole film.
        if (item.is_object()) FromJson(item, frame);
        frames.push_back(std::move(frame));
    }
}

} // namespace

bool CupLane::Valid() const {
    // The sizes come first because the tests below pass on empty lists: without this line a lane
    // with no cells would be valid.
    if (Slots.size() != static_cast<size_t>(Cells) || Damage.size() != static_cast<size_t>(Seats)) return false;
    if (!std::all_of(Slots.begin(), Slots.end(), ValidCode)) return false;
    if (std::any_of(Damage.begin(), Damage.end(), [](int64_t d) { return d < 0; })) return false;
    return Lives >= 0 && Kills >= 0 && Sent >= 0 && Gold >= 0 && Enemies >= 0;
}

bool ArenaReel::Readable() const {
    if (Outcome < 0 || Outcome > 2 || !RosterOfFive(A) || !RosterOfFive(B)) return false;
    if (Frames.empty() || Frames.size() > MostFrames) return false;
    // Starting at -1 admits a first tick of 0 and refuses a negative one. Ticks 0, 20, 20 fail at
    // the third frame, as an equal tick does not rise.
    int64_t previous = -1;
    for (const CupFrame& frame : Frames) {
        if (frame.Round < 0 || frame.Tick <= previous || frame.Tick > LastTick) return false;
        if (!frame.Near.Valid() || !frame.Far.Valid()) return false;
        previous = frame.Tick;
    }
    return true;
}

bool SkyBroadcast::Valid() const {
    // While waiting only Wait is judged, so the lanes and rosters may still be empty.
    if (State == "waiting") return Wait >= 1 && Wait <= 20;
    if (State != "live") return false;
    return Tick >= 0 && Round >= 0 && RosterOfFive(A) && RosterOfFive(B) && Near.Valid() && Far.Valid() &&
           CellsNameTheirRoster(Near, A) && CellsNameTheirRoster(Far, B);
}

bool SkyBroadcast::Valid(const std::optional<SkyBroadcast>& feed) { return feed && feed->Valid(); }

bool ReelGuide::Waiting(const CupFrame& frame) { return Occupied(frame.Near) == 0 && Occupied(frame.Far) == 0; }

int32_t ReelGuide::Compare(const CupFrame* before, const CupFrame* at) {
    if (before == nullptr || at == nullptr || at->Tick <= before->Tick) return 0;
    int32_t bits = 0;
    // The first round is no key moment: from 0 to 1 sets nothing, since 1 is not above max(1, 0),
    // while 1 to 2 or 0 to 2 sets the bit.
    if (at->Round > std::max(1, before->Round)) bits |= RoundRises;
    const auto side = [&bits](const CupLane& was, const CupLane& is, int32_t lives, int32_t sent, int32_t seven,
                              int32_t full) {
        if (is.Lives < was.Lives) bits |= lives;
        if (is.Sent > was.Sent) bits |= sent;
        // Compares counts, not cells: a seven-star unit that moves sets nothing, and one gained
        // while another goes cancels out.
        if (SevenStarCells(is) > SevenStarCells(was)) bits |= seven;
        // Only the step to a full board counts, so a board that stays full does not report again.
        if (!IsFull(was) && IsFull(is)) bits |= full;
    };
    side(before->Near, at->Near, NearLivesFall, NearSentRises, NearSevenRises, NearBoardFills);
    side(before->Far, at->Far, FarLivesFall, FarSentRises, FarSevenRises, FarBoardFills);
    // Not limited to the start of a match: the bit returns whenever both boards were empty in the
    // earlier frame and one is not in the later.
    if (Waiting(*before) && !Waiting(*at)) bits |= FirstUnits;
    return bits;
}

int32_t ReelGuide::Importance(int32_t bits) {
    int32_t sum = 0;
    // Each group counts once, even with both sides' bits set: a new round in which both sides lose
    // lives weighs 9 + 7 = 16, not 23.
    if (bits & FirstUnits) sum += 12;
    if (bits & Seven) sum += 12;
    if (bits & RoundRises) sum += 9;
    if (bits & Loss) sum += 7;
    if (bits & Dispatch) sum += 3;
    if (bits & Full) sum += 1;
    return sum;
}

int32_t ReelGuide::Jump(const ArenaReel& film, double cursor, int32_t direction) {
    if (direction == 0) throw Platform::ArgumentOutOfRangeError("direction", "A jump goes forward or back.");
    const auto count = static_cast<int32_t>(film.Frames.size());
    // Looks at frame i - 1 too, so i must be at least 1; both loops below keep to that.
    const auto changed = [&film](int32_t i) {
        return Compare(&film.Frames[static_cast<size_t>(i - 1)], &film.Frames[static_cast<size_t>(i)]) != 0;
    };
    if (direction > 0) {
        // The first and last frames are left out as they are the fallbacks: of five frames, 1 to 3
        // are tried, then 4 is returned. The strict comparison moves a cursor resting on a key
        // moment on to the next one.
        for (int32_t i = 1; i <= count - 2; ++i)
            if (static_cast<double>(film.Frames[static_cast<size_t>(i)].Tick) > cursor && changed(i)) return i;
        return count - 1;
    }
    // Walks down from the end, so the first hit is the key moment nearest before the cursor.
    for (int32_t i = count - 2; i >= 1; --i)
        if (static_cast<double>(film.Frames[static_cast<size_t>(i)].Tick) < cursor && changed(i)) return i;
    return 0;
}

int32_t ReelGuide::Stars(const CupLane& lane, int32_t seat) {
    int32_t sum = 0;
    // Codes 9 and 10 give seat 1 a sum of 1 + 2 = 3. The test for code > 0 protects seat 0: -1 / 8
    // is 0 and -1 % 8 is -1, so a broken cell would lower its sum.
    for (int32_t code : lane.Slots)
        if (code > 0 && code / 8 == seat) sum += code % 8;
    return sum;
}

int32_t ReelGuide::Biggest(const CupLane& lane) {
    // A best of -1 means no seat yet. Since only a larger damage replaces it, a tie keeps the
    // earlier seat: 0, 50, 80, 80, 0 gives 2.
    int32_t best = -1;
    for (size_t seat = 0; seat < lane.Damage.size(); ++seat)
        if (lane.Damage[seat] > 0 && (best < 0 || lane.Damage[seat] > lane.Damage[static_cast<size_t>(best)]))
            best = static_cast<int32_t>(seat);
    return best;
}

void FromJson(const json& j, CupLane& value) {
    Platform::Json::Read(j, "Lives", value.Lives);
    Platform::Json::Read(j, "Kills", value.Kills);
    Platform::Json::Read(j, "Sent", value.Sent);
    Platform::Json::Read(j, "Gold", value.Gold);
    Platform::Json::Read(j, "Enemies", value.Enemies);
    // The mark is -1 because Valid refuses it in both lists; a 0 would pass as an empty cell or as
    // no damage.
    ReadKept<int32_t>(j, "Slots", value.Slots, -1);
    ReadKept<int64_t>(j, "Damage", value.Damage, -1);
}

json ToJson(const CupLane& value) {
    return json{{"Lives", value.Lives},     {"Kills", value.Kills}, {"Sent", value.Sent},    {"Gold", value.Gold},
                {"Enemies", value.Enemies}, {"Slots", value.Slots}, {"Damage", value.Damage}};
}

PELLORAN_JSON_RECORD(CupFrame, Tick, Round, Near, Far)

void FromJson(const json& j, ArenaReel& value) {
    Platform::Json::Read(j, "Id", value.Id);
    Platform::Json::Read(j, "Mode", value.Mode);
    Platform::Json::Read(j, "EndReason", value.EndReason);
    Platform::Json::Read(j, "Outcome", value.Outcome);
    // An unreadable id becomes empty but keeps its seat, so the later ids still match the seats in
    // the cell codes.
    ReadKept<std::string>(j, "A", value.A, "");
    ReadKept<std::string>(j, "B", value.B, "");
    ReadFrames(j, value.Frames);
}

json ToJson(const ArenaReel& value) {
    // Starts as an array so that a film without frames is written as an empty list, not as null,
    // which ReadFrames would pass over.
    json frames = json::array();
    for (const CupFrame& frame : value.Frames) frames.push_back(ToJson(frame));
    return json{{"Id", value.Id}, {"Mode", value.Mode}, {"EndReason", value.EndReason}, {"Outcome", value.Outcome},
                {"A", value.A},   {"B", value.B},       {"Frames", std::move(frames)}};
}

void FromJson(const json& j, SkyBroadcast& value) {
    Platform::Json::Read(j, "State", value.State);
    Platform::Json::Read(j, "Coop", value.Coop);
    Platform::Json::Read(j, "Wait", value.Wait);
    Platform::Json::Read(j, "Tick", value.Tick);
    Platform::Json::Read(j, "Round", value.Round);
    Platform::Json::Read(j, "Near", value.Near);
    Platform::Json::Read(j, "Far", value.Far);
    ReadKept<std::string>(j, "A", value.A, "");
    ReadKept<std::string>(j, "B", value.B, "");
}

json ToJson(const SkyBroadcast& value) {
    return json{{"State", value.State},     {"Coop", value.Coop},   {"Wait", value.Wait},
                {"Tick", value.Tick},       {"Round", value.Round}, {"Near", ToJson(value.Near)},
                {"Far", ToJson(value.Far)}, {"A", value.A},         {"B", value.B}};
}

} // namespace Pelloran::Core::Online
