#pragma once

#include <cstdint>

#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// A number label that rolls to each new value on unscaled time instead of jumping; the reduced-effects
// switch and `immediate` show the value at once.
class AnimatedNumberText final : public Platform::Canvas::Component {
public:
    static constexpr float RollSeconds = 0.35f;

    // Adds the roller to the label's node on first use.
    static void BindLive(Platform::Canvas::Text& target, int64_t value, bool immediate);

    int64_t Target() const { return target_; }
    int64_t Shown() const { return shown_; }

    void Update(float unscaledDeltaTime) override;
    // The value a roll from `from` to `to` shows at `eased` (0..1) of its way.
    static int64_t Between(int64_t from, int64_t to, double eased);

protected:
    void Awake() override;

private:
    friend class Platform::Canvas::Node;
    AnimatedNumberText() = default;

    void Show(int64_t value);

    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    int64_t from_ = 0;
    int64_t target_ = 0;
    int64_t shown_ = 0;
    float elapsed_ = 0.0f;
    bool rolling_ = false;
    bool bound_ = false;
};

} // namespace Pelloran::UI
