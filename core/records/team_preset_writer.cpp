/*
 * Builds the preset copy and the two kinds of write answer.
 */
#include "core/records/team_preset_writer.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Records {

TeamPresetSnapshot::TeamPresetSnapshot(std::string_view presetId, std::vector<std::string> unitIds)
    : presetId_(Platform::Text::Trim(presetId)), unitIds_(std::move(unitIds)) {}

// A repeated request still counts as a success, with Duplicate set and its own message.
TeamPresetWriteResult TeamPresetWriteResult::Accepted(std::string_view requestId, bool duplicate) {
    // The values fill the struct by position, so they must follow its field order.
    return {true,
            duplicate,
            std::string(requestId),
            {},
            duplicate ? "Copy request was already applied." : "Recommended team copied."};
}

TeamPresetWriteResult TeamPresetWriteResult::Rejected(std::string_view requestId, std::string_view errorCode,
                                                      std::string_view message) {
    return {false, false, std::string(requestId), std::string(errorCode), std::string(message)};
}

} // namespace Pelloran::Core::Records
