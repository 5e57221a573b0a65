#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

// One side's board and counters at one instant of a film or a broadcast.
struct CupLane {
    static constexpr int32_t Cells = 15;
    static constexpr int32_t Seats = 5;

    int32_t Lives = 0;
    int32_t Kills = 0;
    // Monsters sent over to the other side.
    int32_t Sent = 0;
    int32_t Gold = 0;
    // Monsters on the lane now.
    int32_t Enemies = 0;
    // One code per cell: 0 empty, else seat x 8 + star rank 1..7.
    std::vector<int32_t> Slots;
    // Damage dealt by each seat of the side's roster.
    std::vector<int64_t> Damage;

    // 15 cells each empty or a code up to 39 with a star rank of 1..7, five damages none negative,
    // no counter below 0.
    bool Valid() const;
};

struct CupFrame {
    // 20 ticks a second.
    int64_t Tick = 0;
    int32_t Round = 0;
    // The viewing player's lane and the other one.
    CupLane Near;
    CupLane Far;
};

// A finished match as its player may watch it again.
struct ArenaReel {
    static constexpr size_t MostFrames = 320;
    static constexpr int64_t LastTick = 20'000'000;

    // The match id.
    std::string Id;
    std::string Mode;
    // "OpponentSurrender", "SelfSurrender" or how else the match ended.
    std::string EndReason;
    // 0 draw, 1 victory, 2 defeat, of the viewing player.
    int32_t Outcome = 0;
    // The viewer's five hero ids by seat, and the opponent's.
    std::vector<std::string> A;
    std::vector<std::string> B;
    // In tick order.
    std::vector<CupFrame> Frames;

    // Whether the player can show it: outcome 0..2, five ids a side, 1 to 320 frames with rounds of 0
    // or more, ticks strictly rising from 0 or more up to 20,000,000, and valid lanes.
    bool Readable() const;
};

// A friend's running match as a spectator sees it.
struct SkyBroadcast {
    // "waiting" (watching starts in Wait seconds) or "live".
    std::string State;
    // The friend plays co-operatively: the far lane is a teammate's.
    bool Coop = false;
    int32_t Wait = 0;
    int64_t Tick = 0;
    int32_t Round = 0;
    // The friend's lane and the other one.
    CupLane Near;
    CupLane Far;
    // The friend's five hero ids, and the other lane's.
    std::vector<std::string> A;
    std::vector<std::string> B;

    // "waiting" with 1 to 20 s to go, or "live" with tick and round of 0 or more, two rosters of five,
    // two valid lanes and every occupied cell naming a non-empty id of its side's roster.
    bool Valid() const;
    // The same, for a poll's answer that may be missing.
    static bool Valid(const std::optional<SkyBroadcast>& feed);
};

// The key moments of a film, for its time line and its jumps.
struct ReelGuide {
    static constexpr int32_t RoundRises = 0x1;
    static constexpr int32_t NearLivesFall = 0x2;
    static constexpr int32_t FarLivesFall = 0x4;
    static constexpr int32_t NearSentRises = 0x8;
    static constexpr int32_t FarSentRises = 0x10;
    static constexpr int32_t NearSevenRises = 0x20;
    static constexpr int32_t FarSevenRises = 0x40;
    static constexpr int32_t NearBoardFills = 0x80;
    static constexpr int32_t FarBoardFills = 0x100;
    static constexpr int32_t FirstUnits = 0x200;

    static constexpr int32_t Loss = NearLivesFall | FarLivesFall;
    static constexpr int32_t Dispatch = NearSentRises | FarSentRises;
    static constexpr int32_t Seven = NearSevenRises | FarSevenRises;
    static constexpr int32_t Full = NearBoardFills | FarBoardFills;

    // No cell of either lane holds a unit.
    static bool Waiting(const CupFrame& frame);
    // The change bits from one frame to the next; 0 when either is missing or the tick does not rise.
    static int32_t Compare(const CupFrame* before, const CupFrame* at);
    // 12 for the first units, 12 for Seven, 9 for a new round, 7 for Loss, 3 for Dispatch, 1 for Full.
    static int32_t Importance(int32_t bits);
    // The next key moment after the cursor (direction > 0) or the last before it (direction < 0),
    // among frames 1 to count - 2; else the last frame, or the first. Direction 0 throws
    // ArgumentOutOfRangeError.
    static int32_t Jump(const ArenaReel& film, double cursor, int32_t direction);
    // The star ranks of the seat's units on the lane, summed.
    static int32_t Stars(const CupLane& lane, int32_t seat);
    // The first seat with the largest damage, or -1 when no seat dealt any.
    static int32_t Biggest(const CupLane& lane);
};

void FromJson(const Platform::Json::json& j, CupLane& value);
Platform::Json::json ToJson(const CupLane& value);
void FromJson(const Platform::Json::json& j, CupFrame& value);
Platform::Json::json ToJson(const CupFrame& value);
void FromJson(const Platform::Json::json& j, ArenaReel& value);
Platform::Json::json ToJson(const ArenaReel& value);
void FromJson(const Platform::Json::json& j, SkyBroadcast& value);
Platform::Json::json ToJson(const SkyBroadcast& value);

} // namespace Pelloran::Core::Online
