/*
 * Picks a relic and its display name from a bit mask, and builds a slot node with an image node
 * inside it.
 */
#include "ui/kit/harbor_relic.h"

namespace Pelloran::UI {

Platform::Ui::Image& HarborRelic::Place(Platform::Ui::Node& root, Relic, const std::string& name, float l, float b,
                                        float r, float t, bool) {
    Platform::Ui::Node& slot = root.CreateChild(name + "Slot");
    (void)l, (void)b, (void)r, (void)t;
    return slot.CreateChild(name).AddComponent<Platform::Ui::Image>();
}

// Bits are tested from the lowest and the first match wins: 6 (binary 110) gives Portal, while 0
// or 8 gives Comet.
HarborRelic::Relic HarborRelic::ImageFor(int32_t bits) {
    if (bits & 1) return Relic::Winter;
    if (bits & 2) return Relic::Portal;
    if (bits & 4) return Relic::Pennant;
    return Relic::Comet;
}

// Tests the bits in the same order as ImageFor, so one value takes the matching branch in both.
const char* HarborRelic::KeepsakeName(int32_t bits) {
    if (bits & 1) return "雪庭棋盤";
    if (bits & 2) return "霜花傳送門";
    if (bits & 4) return "歸航者旗幟";
    return "金色航跡";
}

void HarborRelic::Receipt(Platform::Ui::Node&, const std::vector<Core::Rewards::RewardDefinition>&, int32_t, int32_t) {}

void FestivalGauge::Run(float fill) { goal_ = fill; }
void FestivalGauge::Update(float) {}
void FestivalGauge::Paint() {}

void FestivalArrival::Arrive(float) {}
void FestivalArrival::Update(float) {}
void FestivalArrival::Step() {}

} // namespace Pelloran::UI
