#pragma once

#include <functional>
#include <string_view>

namespace Pelloran::Platform::Device {

// Puts a text on the desktop's clipboard (SDL's, which needs the video subsystem of the window).
struct SystemClipboard {
    // How the text is put there, answering whether it was taken.
    using Writer = std::function<bool(std::string_view text)>;

    // False when there is no clipboard to take it (no window yet) or the system refused it.
    static bool SetText(std::string_view text);
    // Tests replace the writer; an empty one restores SDL's clipboard.
    static void SetWriter(Writer writer);
};

} // namespace Pelloran::Platform::Device
