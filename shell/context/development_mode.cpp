/*
 * Decides from the build flag and the arguments whether development mode is on, and which tokens
 * it honours.
 */
#include "shell/context/development_mode.h"

namespace Pelloran::Shell {

bool DevelopmentMode::Enabled(const std::vector<std::string>& args, bool developmentBuild) {
    if (developmentBuild) return true;
    for (const std::string& a : args)
        if (a == Switch) return true;
    return false;
}

bool DevelopmentMode::HonoursDevelopmentToken(std::string_view token, bool developmentMode) {
    if (!developmentMode || token.empty()) return false;
    // The prefix alone is refused: "dev-" fails the size test, while "dev-a" passes both.
    return token == LocalSessionToken || (token.size() > DevelopmentTokenPrefix.size() &&
                                          token.substr(0, DevelopmentTokenPrefix.size()) == DevelopmentTokenPrefix);
}

} // namespace Pelloran::Shell
