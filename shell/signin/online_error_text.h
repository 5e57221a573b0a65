#pragma once

#include <string>
#include <string_view>

#include "core/online/session/online_session_records.h"

namespace Pelloran::Shell {

// The player's message for an online error code; codes match exactly (letter case counts). An unknown
// code answers the fallback when it is not blank.
std::string LocalizeOnlineError(std::string_view code, std::string_view fallback);

// The sign-in screen's line while a road reports a stage.
std::string_view LoginStageText(Core::Online::OnlineConnectionStage stage);

// The progress strip's share for a stage; 0 for a stage that moves only the message.
int LoginStagePercent(Core::Online::OnlineConnectionStage stage);

} // namespace Pelloran::Shell
