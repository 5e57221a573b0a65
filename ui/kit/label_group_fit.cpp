/*
 * Finds one font size for a group of labels and writes it to them, refitting when a label's text,
 * font, style or box changes. Adding a label records its size and floor as a member; a fit then
 * takes the largest size that suits the counted members, applies it, and stores what each label
 * showed. The end-of-frame update compares the labels with those stored values and fits again on a
 * difference. A member's recorded size is not updated by a fit, so a shorter text can bring the
 * row back up.
 */
#include "ui/kit/label_group_fit.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"

namespace Pelloran::UI {

namespace Ui = Platform::Canvas;

namespace {

// Half a unit of slack: boxes and advances are fractional, and a rounding must not wrap a label.
constexpr float Slack = 0.5f;

// Hidden labels have no say in the shared size or the floor, though Fit still writes the result to
// them.
bool Counts(const Ui::Text* label) { return label && label->GetNode().ActiveInHierarchy(); }

} // namespace

LabelGroupFit& LabelGroupFit::Bind(Ui::Node& owner, const std::vector<Ui::Text*>& labels, float floor) {
    LabelGroupFit& group = owner.GetOrAddComponent<LabelGroupFit>();
    for (Ui::Text* label : labels)
        if (label) group.Add(*label);
    // The floor is set before fitting because Fit reads it. Binding again on the same owner keeps
    // the earlier members but replaces their floor, with 0 returning to the members' own floors.
    group.SetFloor(floor);
    group.Fit();
    return group;
}

void LabelGroupFit::Add(Ui::Text& label) {
    // A label already in the group keeps its first recorded size. Fit overwrites the label's font
    // size, so reading it again here would take the shrunken size as the new maximum.
    for (const Member& m : members_)
        if (m.label.Get() == &label) return;
    Member m;
    m.label = Ui::Ref<Ui::Text>(&label);
    m.size =
        label.BestFit() ? std::min(label.FontSize(), static_cast<float>(label.Settings().maxSize)) : label.FontSize();
    // The minimum is capped by the size, so a best-fit label with a minimum of 30 and a size of 24
    // gets a floor of 24.
    m.floor = label.BestFit() ? static_cast<float>(std::min(label.Settings().minSize, static_cast<int32_t>(m.size)))
                              : Ui::Text::ShrinkFloor(m.size);
    members_.push_back(std::move(m));
}

void LabelGroupFit::SetFloor(float floor) { floor_ = std::max(floor, 0.0f); }

float LabelGroupFit::Floor() const {
    if (floor_ > 0) return floor_;
    float floor = 0;
    for (const Member& m : members_)
        if (Counts(m.label.Get())) floor = std::max(floor, m.floor);
    return floor;
}

float LabelGroupFit::OneLineSize(const Ui::Text& label, float largest, float lowest) {
    const Platform::Rect box = label.GetPixelAdjustedRect();
    Ui::ITextLayout& engine = label.GetScene().TextLayout();
    // The trial runs on a copy of the settings, so measuring leaves the label untouched. Best fit
    // is off and overflow is on so that the engine reports the width of the unwrapped text at
    // exactly the size tried.
    Ui::TextSettings settings = label.Settings();
    settings.bestFit = false;
    settings.horizontalOverflow = Ui::HorizontalWrapMode::Overflow;
    const float top = std::floor(largest);
    const float bottom = std::max(std::floor(lowest), 1.0f);
    for (float size = top; size >= bottom; size -= 1.0f) {
        settings.fontSize = size;
        if (engine.PreferredWidth(label.GetText(), settings) <= box.width + Slack &&
            engine.PreferredHeight(label.GetText(), settings, box.width) <= box.height + Slack)
            return size;
    }
    // One below the range marks "no size fits". With a floor of 14 this answers 13, which Fit
    // raises back to 14.
    return bottom - 1.0f;
}

void LabelGroupFit::Fit() {
    const float floor = Floor();
    float shared = 0;
    for (const Member& m : members_)
        if (Counts(m.label.Get())) shared = std::max(shared, m.size);
    for (const Member& m : members_) {
        const Ui::Text* label = m.label.Get();
        if (!Counts(label) || label->GetText().empty()) continue;
        // Each search starts at the lowest size found so far, since a larger one could not win. If
        // three labels of size 24 fit at 24, 18 and 20, the third is tried from 18 and fits at
        // once, leaving 18.
        shared = std::min(shared, OneLineSize(*label, std::min(m.size, shared), floor));
    }
    shared_ = std::max(shared, floor);
    for (Member& m : members_) {
        Ui::Text* label = m.label.Get();
        if (!label) continue;
        // Best fit must go off, or the label would choose its own size again and leave the row.
        label->SetBestFit(false, label->Settings().minSize, label->Settings().maxSize);
        // Wrapping lets a label too long for one line at the floor take a second line at the row's size.
        label->SetHorizontalOverflow(Ui::HorizontalWrapMode::Wrap);
        label->SetVerticalOverflow(Ui::VerticalWrapMode::Truncate);
        label->SetFontSize(std::min(m.size, shared_));
        m.text = label->GetText();
        m.font = label->Font().id;
        m.style = label->Style();
        const Platform::Rect box = label->GetPixelAdjustedRect();
        m.box = {box.width, box.height};
    }
}

bool LabelGroupFit::Changed() const {
    for (const Member& m : members_) {
        const Ui::Text* label = m.label.Get();
        if (!label) continue;
        const Platform::Rect box = label->GetPixelAdjustedRect();
        // A language change can swap the font after the text is shown.
        if (label->GetText() != m.text || label->Font().id != m.font || label->Style() != m.style ||
            box.width != m.box.x || box.height != m.box.y)
            return true;
    }
    return false;
}

void LabelGroupFit::LateUpdate(float) {
    if (Changed()) Fit();
}

} // namespace Pelloran::UI
