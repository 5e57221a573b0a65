#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/task.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::SignIn {

// The first-run commander card: a name field (it takes any script, typed or through the IME), a
// random-name button, the six interface languages and the confirm button. It keeps no state beyond
// the card; the shell's submit saves and opens the lobby, or answers the message to show.
struct CommanderProfileView {
    // (name, language code) → the message to show, or nothing on success.
    using Submit = std::function<Platform::Task<std::optional<std::string>>(std::string name, std::string language)>;

    static constexpr std::string_view CardName = "CommanderCard";
    static constexpr std::string_view FieldName = "CommanderName";
    static constexpr std::string_view ConfirmName = "ConfirmCommanderProfile";
    static constexpr std::string_view HintName = "Validation";
    static constexpr std::string_view BackdropName = "CommanderBackdrop";
    // The star gate under the card: its centre as a fraction of the height, its radius of the width.
    static constexpr float GateCentre = 0.116f;
    static constexpr float GateRadius = 0.17f;
    static constexpr int32_t FieldLimit = 48;
    // Shown in the name field while it is empty.
    static constexpr std::string_view PlaceholderText = "點此輸入名稱";
    static constexpr std::string_view FailedText = "無法儲存個人檔案，請重試。";

    static void Build(Platform::Canvas::Node& root, Submit submit);
};

} // namespace Pelloran::Screens::SignIn
