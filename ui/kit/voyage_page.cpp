/*
 * Builds the common frame of book-like pages and the small parts that go on them, all placed by
 * anchors given as fractions of the parent. Decorate makes the frame and returns the content box;
 * Paper, Note, Meter and Pages then add to the node they are given. No state is kept here, so a
 * page that changes is updated by its caller, for example with Clear and a new build.
 */
#include "ui/kit/voyage_page.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {

using namespace Platform::Canvas;
using Platform::Color;

Node& VoyagePage::Decorate(Node& host, std::string_view title, std::function<void()> back,
                           std::optional<std::string_view> option, std::function<void()> action) {
    // The backdrop hangs on the host, not on the safe area, so the safe area's fitting doesn't
    // shrink it.
    CrystalUi::Background(host, "Observatory", BackdropResource);
    Node& safe = UiFactory::Rect("SafeArea", host, {0, 0}, {1, 1});
    safe.AddComponent<SafeAreaFitter>();
    CrystalUi::Button("Back", safe, "返回", {0.03f, 0.925f}, {0.235f, 0.978f}, std::move(back), 0, 30);
    Text& heading = UiFactory::DisplayText("PageTitle", safe, title, 46, OrluneUi::Gold(), TextAnchor::MiddleCenter,
                                           {0.25f, 0.922f}, {0.75f, 0.98f});
    heading.SetBestFit(true, 24, 46);
    Shadow& shadow = heading.GetNode().AddComponent<Shadow>();
    shadow.SetEffectColor({0.05f, 0.02f, 0.14f, 0.75f});
    shadow.SetEffectDistance({2, -3});
    // Without an option there is no second button, and the action passed in is dropped.
    if (option)
        CrystalUi::Button("Secondary", safe, *option, {0.765f, 0.925f}, {0.97f, 0.978f}, std::move(action), 1, 28);
    return UiFactory::Rect("Content", safe, {0.03f, 0.025f}, {0.97f, 0.91f});
}

Node& VoyagePage::Paper(Node& parent, std::string id, float l, float b, float r, float t) {
    Image& card = CrystalUi::Card(std::move(id), parent, {l, b}, {r, t}, 0);
    card.SetRaycastTarget(false);
    return UiFactory::Rect("Inside", card.GetNode(), {0.046f, 0.035f}, {0.954f, 0.963f});
}

Text& VoyagePage::Note(Node& box, std::string id, std::string_view text, float size, float x, float y, float r, float t,
                       TextAnchor alignment, bool wrap) {
    Text& label = UiFactory::Text(std::move(id), box, text, size, CrystalUi::Ink(), alignment, {x, y}, {r, t});
    label.SetRaycastTarget(false);
    label.SetVerticalOverflow(VerticalWrapMode::Truncate);
    // The lower limit must not exceed the size itself: size 30 may shrink to 18, while size 14
    // keeps 14 as its limit.
    if (!wrap) GameLanguage::FitLine(label, std::min(18, static_cast<int32_t>(size)));
    return label;
}

Node& VoyagePage::Meter(Node& root, std::string id, float amount, float x, float y, float end, float top, Color color) {
    Image& track = UiFactory::Panel(std::move(id), root, {0.03f, 0.04f, 0.12f, 0.85f}, {x, y}, {end, top});
    track.SetSprite(OrluneUi::PillSprite());
    track.SetType(ImageType::Sliced);
    track.SetRaycastTarget(false);
    // A NaN amount shows empty rather than reaching past the bar.
    const float share = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
    // The fill is a child of the track with its right anchor at the share, so 0.25 covers the left
    // quarter at any track width.
    Image& fill = UiFactory::Panel("MeterFill", track.GetNode(), color, {0, 0}, {share, 1});
    fill.SetSprite(OrluneUi::PillSprite());
    fill.SetType(ImageType::Sliced);
    fill.SetRaycastTarget(false);
    // An empty meter hides its fill instead of leaving a pill of zero width.
    fill.GetNode().SetActive(share > 0);
    return track.GetNode();
}

Node& VoyagePage::Pages(Node& root, int page, int count, std::function<void(int)> jump, float height) {
    Node& bar = UiFactory::Rect("Browse", root, {0, 0}, {1, std::clamp(height, 0.0f, 1.0f)});
    const int pages = std::max(count, 1);
    // Out-of-range input is pulled to a real page: page 7 of 3 becomes index 2 and reads "3 / 3",
    // with only "Prev" enabled. A count of 0 is treated as one page, "1 / 1", with both buttons
    // disabled.
    const int at = std::clamp(page, 0, pages - 1);
    auto pager = [&](std::string name, std::string_view title, float l, float r, int to) {
        Button& button = CrystalUi::Button(
            std::move(name), bar, title, {l, 0.1f}, {r, 0.9f},
            [jump, to] {
                if (jump) jump(to);
            },
            1, 28);
        button.SetInteractable(to >= 0 && to < pages && to != at);
        if (!button.Interactable()) CrystalUi::Label(button).SetColor(CrystalUi::MutedInk());
    };
    pager("Prev", "上一頁", 0.02f, 0.3f, at - 1);
    Text& position = UiFactory::Text("Position", bar, std::to_string(at + 1) + " / " + std::to_string(pages), 30,
                                     CrystalUi::Ink(), TextAnchor::MiddleCenter, {0.32f, 0}, {0.68f, 1});
    VexmoorText::Literal(position);
    pager("Next", "下一頁", 0.7f, 0.98f, at + 1);
    return bar;
}

void VoyagePage::Clear(Node& root) {
    // Counting down keeps the remaining indexes valid if a destroyed child leaves the list at
    // once. Hiding each child first keeps it from showing if destruction comes later.
    for (size_t i = root.ChildCount(); i-- > 0;) {
        Node& child = root.Child(i);
        child.SetActive(false);
        child.Destroy();
    }
}

} // namespace Pelloran::UI
