#pragma once

#include <functional>
#include <string_view>

namespace Pelloran::Screens::Social {

// Puts a text on the system clipboard (SDL's, which needs the window's video subsystem running).
struct SystemClipboard {
    // How the text reaches the clipboard, answering whether it got there.
    using Writer = std::function<bool(std::string_view text)>;

    // False when the clipboard refused the text; the reason goes to the log.
    static bool Put(std::string_view text);
    // Tests put their own writer in; an empty one restores SDL's clipboard.
    static void SetWriter(Writer writer);
};

} // namespace Pelloran::Screens::Social
