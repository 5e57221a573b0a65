#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/canvas/node.h"
#include "screens/opening/startup_progress_bar.h"

namespace Pelloran::Shell {

// The progress layer of the sign-in road when no opening is shown: a dim full-screen panel with the
// opening's bar in its safe area, kept above every screen built meanwhile.
class SignInProgress {
public:
    static constexpr std::string_view LayerName = "LoginProgress";

    // Creates the layer on the canvas once; nothing when it exists.
    void Create(Platform::Canvas::Node& canvas);
    bool Exists() const { return static_cast<bool>(layer_); }
    Platform::Canvas::Node* Layer() const { return layer_.Get(); }
    // The bar never goes back and shows 100 % only when the road completes.
    void Show(int32_t percent, std::string_view caption);
    int32_t Percent() const;
    // Completed: the bar ends at 100 % with the caption; the layer goes either way.
    void Close(bool success, std::string_view caption);
    // The after-update step: the layer stays the canvas's last child.
    void KeepOnTop();

private:
    Platform::Canvas::Ref<Platform::Canvas::Node> layer_;
    Platform::Canvas::Ref<Screens::Opening::StartupProgressBar> bar_;
};

} // namespace Pelloran::Shell
