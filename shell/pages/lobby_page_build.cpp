/*
 * Runs queued steps in order, with next_ marking the first one not yet finished. Plain steps are
 * wrapped to answer false, so they share one runner with the repeating steps, which hold next_ in
 * place until they answer false.
 */
#include "shell/pages/lobby_page_build.h"

namespace Pelloran::Shell {

LobbyPageBuild::LobbyPageBuild(std::vector<Step> steps) {
    steps_.reserve(steps.size());
    for (Step& step : steps) Add(std::move(step));
}

void LobbyPageBuild::Add(Step step) {
    steps_.emplace_back([step = std::move(step)] {
        if (step) step();
        return false;
    });
}

void LobbyPageBuild::AddRepeating(RepeatingStep step) {
    if (step) steps_.push_back(std::move(step));
}

bool LobbyPageBuild::RunNext() {
    RepeatingStep& step = steps_[next_];
    bool again = false;
    try {
        again = step();
    } catch (...) {
        ++next_;
        throw;
    }
    if (!again) ++next_;
    return again;
}

int32_t LobbyPageBuild::RunBatch(int32_t maxSteps, double budgetSeconds, const Clock& clock) {
    const double began = clock ? clock() : 0;
    int32_t ran = 0;
    while (ran < maxSteps && !Done()) {
        // A failing step leaves the build past it.
        RunNext();
        ++ran;
        // Checked after a step, so even a zero budget runs one; without a clock only maxSteps
        // limits the batch.
        if (clock && clock() - began >= budgetSeconds) break;
    }
    return ran;
}

void LobbyPageBuild::RunAll() {
    while (!Done()) RunNext();
}

} // namespace Pelloran::Shell
