/*
 * Cuts relic pictures out of one 3 by 3 sheet, builds the list of what a festival claim gave, and
 * runs two small animations. The list is built from the top down: an entry first gets its row with
 * medal and picture, then its label, and the row counter moves on with the label. The animations
 * store a start time from the engine's unscaled clock, work out their pose from the time passed,
 * and disable themselves once at rest. Under reduced effects or the economy cadence they go
 * straight to the final pose.
 */
#include "screens/meta_art/harbor_relic.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/texture.h"
#include "screens/meta_art/festival_paintings.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/star_court_motion.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::MetaArt {

using Platform::Color;
using Platform::Canvas::Node;
using Platform::Canvas::TextAnchor;

namespace {

// Asked again on every animation step, so a switch to reduced effects in mid-run ends the motion
// at the next step.
bool Quiet() { return UI::UiMotionPolicy::ReducedEffects() || UI::UiMotionPolicy::EconomyCadence(); }

// Kept as a double so that short differences stay exact after a long session; callers narrow to
// float after subtracting.
double Now(const Platform::Canvas::Component& component) {
    return component.GetScene().GetEngine().UnscaledTimeAsDouble();
}

} // namespace

Platform::Canvas::Image& HarborRelic::Place(Node& root, Relic what, const std::string& name, float l, float b, float r,
                                            float t, bool drift) {
    Node& slot = UI::StarCourtArt::Box(root, name + "Slot", l, b, r, t);
    // A value outside the enum is clamped to a cell of the sheet. Crystal is 4, so it lands in
    // column 1, row 1.
    const auto index = static_cast<size_t>(std::clamp(static_cast<int32_t>(what), 0, 8));
    const size_t c = index % 3, q = index / 3;
    // Two pixels are trimmed from each side of the cell, which keeps the neighbours' edges out.
    // Crystal becomes 817 - 419 - 4 = 394 wide and 794 - 398 - 4 = 392 high.
    const float width = static_cast<float>(Cols[c + 1] - Cols[c] - 4);
    const float height = static_cast<float>(Rows[q + 1] - Rows[q] - 4);
    Node& box = UI::StarCourtArt::Fit(UI::StarCourtArt::Box(slot, name, 0, 0, 1, 1), width / height);
    auto& image = box.AddComponent<Platform::Canvas::Image>();
    image.SetRaycastTarget(false);
    if (const auto sheet = FestivalPaintings::Sheet("HarborRelics")) {
        // Cut in the sheet's own pixels, so a sheet painted smaller than the authored one cuts the same cell.
        const float scale = static_cast<float>(sheet->Width()) / static_cast<float>(SheetPixels);
        const float x = static_cast<float>(Cols[c] + 2) * scale;
        // Rows count from the top but the sprite's rectangle starts at the bottom, hence the flip:
        // Crystal's lower edge is 1254 - (794 - 2) = 462 at full size.
        const float y = static_cast<float>(SheetPixels - (Rows[q + 1] - 2)) * scale;
        image.SetSprite(Platform::Render::CreateSprite(*sheet, {x, y, width * scale, height * scale}));
    } else {
        // With no sheet the image stays in place but invisible, so the returned reference is still
        // usable.
        image.SetColor(Color::Clear());
    }
    if (drift) slot.AddComponent<UI::StarCourtMotion>().Configure(0.37f * static_cast<float>(index), 0, 0.027f, 6);
    return image;
}

// The lowest set bit wins: 6 gives Portal, while 0 or 8 gives Comet. KeepsakeName tests the bits
// in the same order, and the two must stay alike or a picture gets another relic's name.
HarborRelic::Relic HarborRelic::ImageFor(int32_t bits) {
    if (bits & 1) return Relic::Winter;
    if (bits & 2) return Relic::Portal;
    if (bits & 4) return Relic::Pennant;
    return Relic::Comet;
}

const char* HarborRelic::KeepsakeName(int32_t bits) {
    if (bits & 1) return "雪庭棋盤";
    if (bits & 2) return "霜花傳送門";
    if (bits & 4) return "歸航者旗幟";
    return "金色航跡";
}

void HarborRelic::Receipt(Node& page, const std::vector<Core::Rewards::RewardDefinition>& rewards, int32_t keepsake,
                          int32_t crystals) {
    // This count must match the rows added below, because it sets their height. A keepsake, two
    // rewards and some crystals make four rows of 0.96 / 4 = 0.24.
    const int32_t n = static_cast<int32_t>(rewards.size()) + (keepsake != 0 ? 1 : 0) + (crystals > 0 ? 1 : 0);
    if (n == 0) return;
    Node& receipt = UI::StarCourtArt::Box(page, "StarportReceipt", 0.095f, 0.272f, 0.905f, 0.802f);
    const bool single = n == 1;
    const float height = single ? 0.93f : 0.96f / static_cast<float>(n);
    const bool pop = !Quiet();

    int32_t i = 0;
    // Reads i without advancing it; the name step does that. Each row therefore needs one name
    // call before the next row, or two rows would share a place.
    const auto row = [&](Color enamel) -> Node& {
        const float top = 0.98f - height * static_cast<float>(i);
        Node& treasure =
            UI::StarCourtArt::Box(receipt, "Treasure" + std::to_string(i), 0.02f, top - height + 0.01f, 0.98f, top);
        if (!single && i > 0) {
            auto& hairline = UI::UiFactory::Panel("Hairline", treasure, Color::FromBytes(159, 106, 53, 93),
                                                  {0.033f, 0.992f}, {0.967f, 0.992f}, {0, -1}, {0, 1});
            hairline.SetRaycastTarget(false);
        }
        Node& setting = single ? UI::StarCourtArt::Square(treasure, "Setting", 0.167f, 0.285f, 0.833f, 0.94f)
                               : UI::StarCourtArt::Square(treasure, "Setting", 0.008f, 0.045f, 0.319f, 0.955f);
        UI::StarCourtArt::Medal(setting, "Halo", UI::StarCourtMedal::Cut::Horizon, enamel, -0.12f, -0.12f, 1.12f, 1.12f,
                                0);
        // Rows arrive one after another: the fourth starts at 0.228 s and rests at about 0.577 s.
        if (pop) setting.AddComponent<FestivalArrival>().Arrive(0.076f * static_cast<float>(i));
        return setting;
    };
    const auto name = [&](Node& setting, const std::string& text) {
        // Two steps up from the setting lead back to its row, which relies on Square placing one
        // holder between them.
        Node& treasure = *setting.Parent()->Parent();
        Platform::Canvas::Text& label =
            single ? UI::StarCourtArt::Label(treasure, "TreasureName", text, 42, 0.01f, 0.033f, 0.99f, 0.273f,
                                             TextAnchor::MiddleCenter, UI::StarCourtArt::Ink, true)
                   : UI::StarCourtArt::Label(treasure, "TreasureName", text, 35, 0.349f, 0.111f, 0.99f, 0.889f,
                                             TextAnchor::MiddleLeft, UI::StarCourtArt::Ink, true);
        UI::VexmoorText::PrintOnPaper(label);
        ++i;
    };

    if (keepsake != 0) {
        Node& setting = row(UI::StarCourtArt::Gilt);
        Place(setting, ImageFor(keepsake), "NewRelic", 0.063f, 0.063f, 0.937f, 0.937f, true);
        name(setting, UI::GameLanguage::Translate(KeepsakeName(keepsake)));
    }
    for (const auto& reward : rewards) {
        Node& setting = row(UI::StarCourtArt::Gilt);
        PassRewardVisuals::Icon(UI::StarCourtArt::Box(setting, "Loot", 0.075f, 0.075f, 0.925f, 0.925f), reward);
        name(setting, PassRewardVisuals::Name(reward));
    }
    if (crystals > 0) {
        Node& setting = row(UI::StarCourtArt::Aqua);
        Place(setting, Relic::Crystal, "SnowPrize", 0.097f, 0.097f, 0.903f, 0.903f, true);
        name(setting, UI::GameLanguage::Format("雪晶 ×{0}", crystals));
    }
    UI::EnamelGlint::Appear(receipt);
}

// Starts again from an empty bar even after an earlier run has finished, which is why the
// component is enabled again here. Painting at once keeps the old width from showing for a frame.
void FestivalGauge::Run(float fill) {
    goal_ = fill;
    start_ = Now(*this);
    SetEnabled(true);
    ReceiveUpdates(true, false);
    Paint();
}

void FestivalGauge::Update(float) { Paint(); }

void FestivalGauge::Paint() {
    const float a =
        Quiet() ? 1.0f
                : std::clamp(static_cast<float>((Now(*this) - start_) / static_cast<double>(Seconds)), 0.0f, 1.0f);
    // Smoothstep, slow at both ends: a quarter of the way through, eased is 0.156, so a goal of
    // 0.8 shows 0.125.
    const float eased = a * a * (3 - 2 * a);
    Transform().SetAnchorMax({goal_ * eased, 1});
    if (a >= 1) SetEnabled(false);
}

// The delay puts the start in the future. Until then the clamped progress is 0, so the element
// waits small and turned.
void FestivalArrival::Arrive(float delay) {
    start_ = Now(*this) + static_cast<double>(delay);
    SetEnabled(true);
    ReceiveUpdates(true, false);
    Step();
}

void FestivalArrival::Update(float) { Step(); }

void FestivalArrival::Step() {
    const float a =
        Quiet() ? 1.0f
                : std::clamp(static_cast<float>((Now(*this) - start_) / static_cast<double>(Seconds)), 0.0f, 1.0f);
    // b runs from -1 to 0. The scale starts at 0.12, peaks near 1.076 at about 59% of the time and
    // ends at exactly 1, while the turn of -14 fades to 0.
    const float b = a - 1;
    const float scale = 1 + 0.88f * (2.56f * b * b * b + 1.56f * b * b);
    Transform().SetLocalScale({scale, scale, 1});
    Transform().SetRotation(-14 * b * b);
    if (a >= 1) SetEnabled(false);
}

} // namespace Pelloran::Screens::MetaArt
