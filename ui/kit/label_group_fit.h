#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/rect.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::UI {

// Labels that stand side by side (a row of tabs, a row of headings) shown at one size: the largest size
// at which every one of them fits its box on one line, but never below the group's floor. A label that
// needs less than the floor wraps to a second line at the floor instead of shrinking on its own, so the
// row never mixes a large label with a tiny one. Kept fitted as texts, languages and boxes change.
class LabelGroupFit final : public Platform::Canvas::Component {
public:
    // The group kept on the owner (made on first use), with the labels added. A floor of 0 takes the
    // largest of the labels' own floors (a best-fit label's minimum, else Text::ShrinkFloor).
    static LabelGroupFit& Bind(Platform::Canvas::Node& owner, const std::vector<Platform::Canvas::Text*>& labels,
                               float floor = 0);

    // The label joins at its present font size, which becomes the largest it is shown at.
    void Add(Platform::Canvas::Text& label);
    void SetFloor(float floor);
    // Fits now (otherwise at the end of the frame in which anything changed).
    void Fit();

    float SharedSize() const { return shared_; }
    float Floor() const;
    // The largest whole size from the label's own down to `lowest` at which its text fits its box on
    // one line; lowest - 1 when it fits at none of them.
    static float OneLineSize(const Platform::Canvas::Text& label, float largest, float lowest);

    void LateUpdate(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(false, true); }

private:
    struct Member {
        Platform::Canvas::Ref<Platform::Canvas::Text> label;
        float size = 0;
        float floor = 0;
        std::string text;
        uint32_t font = 0;
        Platform::Canvas::FontStyle style = Platform::Canvas::FontStyle::Normal;
        Platform::Vector2 box;
    };
    bool Changed() const;
    std::vector<Member> members_;
    float floor_ = 0;
    float shared_ = 0;
};

} // namespace Pelloran::UI
