#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

// What a release changes of the first training battle.
struct TrainingContent {
    static constexpr int32_t MinimumDefeatTarget = 1;
    static constexpr int32_t MaximumDefeatTarget = 30;
    static constexpr size_t MaximumTitleLength = 40;

    int32_t defeatTarget = 3;
    std::string defendTitle;

    // Null with the reason when the target is outside 1..30 or the title is blank or too long.
    static std::shared_ptr<const TrainingContent> Parse(const Platform::Json::json& document, std::string& error);
};

} // namespace Pelloran::Core::Online
