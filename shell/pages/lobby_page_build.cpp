#include "shell/pages/lobby_page_build.h"

namespace Pelloran::Shell {

int32_t LobbyPageBuild::RunBatch(int32_t maxSteps, double budgetSeconds, const Clock& clock) {
    const double began = clock ? clock() : 0;
    int32_t ran = 0;
    while (ran < maxSteps && !Done()) {
        // Advanced first: a failing step leaves the build past it.
        Step& step = steps_[next_++];
        if (step) step();
        ++ran;
        if (clock && clock() - began >= budgetSeconds) break;
    }
    return ran;
}

void LobbyPageBuild::RunAll() {
    while (!Done()) {
        Step& step = steps_[next_++];
        if (step) step();
    }
}

} // namespace Pelloran::Shell
