#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Online {

struct GuildMemberData {
    std::string DisplayName;
    // Points this week.
    int32_t Contribution = 0;
    bool Leader = false;
    bool Self = false;
};

// The player's guild for one week: the weekly boss and points, and the guild when the player has one.
struct GuildSummary {
    // The Monday of the week, "yyyy-MM-dd".
    std::string Week;
    std::string Name;
    // The 8-character invite code.
    std::string Invite;
    std::string Seat;
    // The week's boss skill, 1..7.
    int32_t Boss = 0;
    // The player's own points this week.
    int32_t Personal = 0;
    int32_t Banner = 0;
    // The guild's points this week.
    int32_t Points = 0;
    bool PersonalComplete = false;
    bool Cleared = false;
    // The player leads the guild.
    bool Leader = false;
    // In joining order; empty without a guild.
    std::vector<GuildMemberData> Members;
};

// A guild request: "create" (Banner), "join" (Invite), "leave" or "rotate"; Seat names the guild
// the player believes it is in.
struct GuildAction {
    std::string Action;
    std::string Invite;
    std::string Seat;
    int32_t Banner = 0;
};

void FromJson(const Platform::Json::json& j, GuildMemberData& value);
Platform::Json::json ToJson(const GuildMemberData& value);
void FromJson(const Platform::Json::json& j, GuildSummary& value);
Platform::Json::json ToJson(const GuildSummary& value);
void FromJson(const Platform::Json::json& j, GuildAction& value);
Platform::Json::json ToJson(const GuildAction& value);

} // namespace Pelloran::Core::Online
