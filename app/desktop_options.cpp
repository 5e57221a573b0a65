/*
 * Turns the argument list into a DesktopOptions in one pass, stopping at the first bad value with
 * a message in error. Arguments it doesn't recognise are passed over.
 */
#include "app/desktop_options.h"

#include <charconv>

namespace Pelloran::App {

bool DesktopOptions::Parse(const std::vector<std::string>& args, DesktopOptions& options, std::string& error) {
    options = {};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--screenshot" || a == "--frames") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // The value is consumed whatever it looks like, so "--screenshot --frames" stores
            // "--frames" as the path.
            const std::string& v = args[++i];
            if (a == "--screenshot") {
                options.screenshotPath = v;
            } else {
                int64_t n = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                // from_chars stops at the first non-digit: "12x" yields 12 but leaves end before
                // the x, so it is refused.
                if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                    error = "--frames needs a whole number of 1 or more";
                    return false;
                }
                options.frames = n;
            }
        }
        // Other switches (capture mode, device identity) belong to other parts of the game.
    }
    // Worked out after the loop because the switches may come in either order.
    options.untilLobby = !options.screenshotPath.empty() && options.frames == 0;
    return true;
}

} // namespace Pelloran::App
