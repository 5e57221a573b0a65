/*
 * Builds a progress card over a screen and keeps it in step with a content updater by polling.
 * Attach finds or creates the host, chooses the updater, builds the card once and refreshes it
 * straight away; after that Update repeats the refresh. The last activity and percentage are
 * remembered, so texts and bar are touched only when those change.
 */
#include "ui/content/workshop_update_strip.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/ui_factory.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;

namespace {

constexpr Platform::Color Fill{0.04f, 0.09f, 0.2f, 0.92f};
constexpr Platform::Color Border{0.42f, 0.91f, 1.0f, 0.85f};
constexpr Platform::Color Track{0.03f, 0.06f, 0.14f, 1.0f};
constexpr Platform::Color Bar{0.16f, 0.91f, 1.0f, 1.0f};
constexpr Platform::Color Caption{0.85f, 0.94f, 1.0f, 1.0f};

} // namespace

WorkshopUpdateStrip& WorkshopUpdateStrip::Attach(Node& screen,
                                                 std::shared_ptr<Core::Online::WorkshopContentUpdates> updates) {
    // The host is looked up by name, which makes repeated calls for one screen return the same
    // strip.
    Node* host = screen.FindChild(ObjectName);
    if (!host) host = &UiFactory::Rect(std::string(ObjectName), screen, AnchorMin, AnchorMax);
    auto& strip = host->GetOrAddComponent<WorkshopUpdateStrip>();
    // Set on every call, so attaching again without an updater switches the strip back to the
    // process-wide one.
    strip.updates_ = updates ? std::move(updates) : Core::Online::WorkshopContentUpdates::Instance();
    if (!strip.body_) {
        auto& body = UiFactory::FramedPanel("UpdateCard", *host, Fill, Border, {0, 0}, {1, 1}, {}, {},
                                            UiSurfaceStyle::CommercialRounded);
        // The card and its bar take no raycasts, so they do not catch input meant for the screen
        // beneath.
        body.SetRaycastTarget(false);
        strip.body_ = &body.GetNode();
        auto& label = UiFactory::Text("UpdateActivity", body.GetNode(), "", 28, Caption, TextAnchor::MiddleLeft,
                                      {0.04f, 0.42f}, {0.8f, 0.96f});
        label.SetBestFit(true, 18, 28);
        strip.label_ = &VexmoorText::Literal(label);
        auto& percent = UiFactory::Text("UpdatePercent", body.GetNode(), "", 28, Caption, TextAnchor::MiddleRight,
                                        {0.8f, 0.42f}, {0.96f, 0.96f});
        strip.percentLabel_ = &VexmoorText::Literal(percent);
        auto& track = UiFactory::Panel("UpdateTrack", body.GetNode(), Track, {0.04f, 0.14f}, {0.96f, 0.34f});
        track.SetRaycastTarget(false);
        // The fill starts with zero width; Refresh widens it by moving its right anchor within the
        // track.
        auto& fill = UiFactory::Panel("UpdateFill", track.GetNode(), Bar, {0, 0}, {0, 1});
        fill.SetRaycastTarget(false);
        strip.fill_ = &fill.GetNode();
    }
    // Moved to the end of the siblings on each call, so the strip draws over content added since.
    host->SetAsLastSibling();
    strip.ReceiveUpdates(true, false);
    strip.Refresh();
    return strip;
}

bool WorkshopUpdateStrip::Shown() const {
    const Node* body = body_.Get();
    return body && body->ActiveSelf();
}

void WorkshopUpdateStrip::Update(float) { Refresh(); }

void WorkshopUpdateStrip::Refresh() {
    Node* body = body_.Get();
    if (!body || !updates_) return;
    const bool running = updates_->IsBusy();
    // Only the card is switched off, not the host carrying this component, so polling can go on
    // and show the card when the next update starts.
    if (body->ActiveSelf() != running) body->SetActive(running);
    if (!running) return;
    std::string activity = updates_->LocalizedActivity();
    if (activity != activity_) {
        activity_ = std::move(activity);
        if (auto* label = label_.Get()) label->SetText(activity_);
    }
    const float progress = std::clamp(updates_->Progress(), 0.0f, 1.0f);
    // Rounded down, so 100% appears only at full progress: 0.999 still reads 99%.
    const auto percent = static_cast<int32_t>(std::floor(progress * 100.0f));
    // The bar moves together with the text, in whole percents: at 0.427 it is set to 0.427 and
    // stays there until 43% is reached. The initial -1 makes even a first 0% get written.
    if (percent != percent_) {
        percent_ = percent;
        if (auto* label = percentLabel_.Get()) label->SetText(std::to_string(percent_) + "%");
        if (Node* fill = fill_.Get()) fill->Transform().SetAnchorMax({progress, 1.0f});
    }
}

} // namespace Pelloran::UI
