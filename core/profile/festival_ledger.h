#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {

struct FestivalShard {
    std::string Hero;
    int32_t Count = 0;
};

// What the harbor festival has already paid out, stored in the profile under "FestivalPaid".
struct FestivalLedger {
    int64_t Serial = 0;
    int32_t Gold = 0;
    // Bit set of the keepsakes paid: 1 snow garden board, 2 frost gate, 4 returner's pennant, 8 golden wake.
    int32_t Keepsakes = 0;
    std::vector<FestivalShard> Shards;

    // Whether any bit of the keepsake bits is paid.
    bool Has(int32_t item) const { return (Keepsakes & item) != 0; }
};

void FromJson(const Platform::Json::json& j, FestivalShard& value);
Platform::Json::json ToJson(const FestivalShard& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FestivalShard& value);
void FromJson(const Platform::Json::json& j, FestivalLedger& value);
Platform::Json::json ToJson(const FestivalLedger& value);
void WriteJson(Platform::Json::JsonWriter& writer, const FestivalLedger& value);

} // namespace Pelloran::Core::Profile
