#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/rewards/reward_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::MetaArt {

// The generic modal dialogue, on a modal layer of its own.
struct DialogueView {
    using Dismissed = std::function<void(Platform::Canvas::Node* overlay)>;
    using BodyBuilder = std::function<void(Platform::Canvas::Node& body)>;

    // The body is buildBody's, else the reward items when any, else the message (a text "Message").
    // Confirmation mode has "Cancel" (cancelLabel or "取消") and "Confirm" (acceptLabel or "確認"); message
    // mode one "Close" (acceptLabel, else "確認" when acceptance is required, else "確定"). Unless
    // acceptance is required, a "DialogClose" "×" and a tap on the veil close it too, as cancel in
    // confirmation mode and as accept otherwise. It finishes once: the overlay goes (a confirmation
    // after its exit), then dismissed(overlay) and the chosen action run. Answers the overlay.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& parent, std::string name, std::string_view title,
                                         std::string_view message, bool confirmation, std::function<void()> accept,
                                         std::function<void()> cancel = nullptr, Dismissed dismissed = nullptr,
                                         bool requireAccept = false, std::string_view acceptLabel = {},
                                         bool expandReward = false,
                                         const std::vector<Core::Rewards::RewardDefinition>& rewards = {},
                                         BodyBuilder buildBody = nullptr, std::string_view cancelLabel = {});
};

} // namespace Pelloran::Screens::MetaArt
