#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Pelloran::Shell {

// A lobby page built a step at a time, so that a build behind the screen can stop within its share
// of a frame.
class LobbyPageBuild {
public:
    using Step = std::function<void()>;
    // A step that answers true to be run again: a builder of unknown length, a part per run.
    using RepeatingStep = std::function<bool()>;
    using Clock = std::function<double()>;

    LobbyPageBuild() = default;
    explicit LobbyPageBuild(std::vector<Step> steps);
    void Add(Step step);
    void AddRepeating(RepeatingStep step);

    bool Done() const { return next_ >= steps_.size(); }
    size_t Remaining() const { return steps_.size() - next_; }
    // Runs up to `maxSteps` steps, stopping early once `budgetSeconds` have passed on the clock since
    // the batch began; answers how many ran. A step that throws is not run again.
    int32_t RunBatch(int32_t maxSteps, double budgetSeconds, const Clock& clock);
    void RunAll();

private:
    bool RunNext();

    std::vector<RepeatingStep> steps_;
    size_t next_ = 0;
};

// The shares of a frame a page build behind the screen may take, and when it waits.
struct LobbyPreparationBudget {
    // The collection while it is the screen: a few steps, a few milliseconds.
    static constexpr int32_t OnScreenSteps = 5;
    static constexpr double OnScreenSeconds = 0.006;
    // Off screen: one step a frame, and none while paused or after a slow frame.
    static constexpr int32_t OffScreenSteps = 1;
    static constexpr double SlowFrameSeconds = 0.032;
    // Behind the opening the collection runs steps for this long each frame.
    static constexpr double LoginCollectionSeconds = 0.003;
    // Devices with this much memory or less prebuild no pages but the collection and friends at sign-in.
    static constexpr int32_t LowMemoryMegabytes = 2048;

    static bool LowMemory(int32_t systemMegabytes) {
        return systemMegabytes >= 1 && systemMegabytes <= LowMemoryMegabytes;
    }
    // Whether an off-screen build sits this frame out.
    static bool Waits(bool onScreen, bool paused, double lastFrameSeconds) {
        return !onScreen && (paused || lastFrameSeconds > SlowFrameSeconds);
    }
};

} // namespace Pelloran::Shell
