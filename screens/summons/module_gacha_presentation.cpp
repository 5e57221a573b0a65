/*
 * Plays the reveal that follows a module draw, as an overlay whose buttons hand control back
 * through one of two callbacks. Play creates the overlay and Build lays out the results, hidden at
 * first when the animation is to run. The chest's callback leads through ChestOpened, with an
 * extra scene if an S grade was drawn, to StartReveal; Update then fades the cards in one by one
 * until BecomeReady unlocks the buttons. Without the animation Build goes straight to BecomeReady.
 * FinishChoice takes the chosen callback and closes the overlay, while OnDisable drops both
 * callbacks unrun.
 */
#include "screens/summons/module_gacha_presentation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/canvas/graphic.h"
#include "screens/commerce/legendary_acquisition_presentation.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/kit/ui_transition.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Summons {

namespace {

using Platform::Canvas::Node;

constexpr std::string_view DefaultTitle = "模組補給";
constexpr std::string_view OpenedTitle = "獲得模組";
constexpr std::string_view TapPrompt = "點擊開啟";
constexpr float DecelerationRate = 0.08f;

// One S among the items is enough to put the acquisition scene before the cards.
bool HasSGrade(const std::vector<MetaArt::OverclockPresentationItem>& items) {
    return std::any_of(items.begin(), items.end(), [](const auto& item) { return item.Grade == "S"; });
}

// Alive and shown: an overlay whose destroy is queued counts as gone.
bool Live(const ModuleGachaPresentation* p) { return p && p->IsActiveAndEnabled() && !p->GetNode().IsDestroyed(); }

// Tolerates an empty handle, so callers can treat the repeat button like the others even when
// Build made none.
void SetInteractable(const Platform::Canvas::Ref<Platform::Canvas::Button>& button, bool value) {
    if (auto* b = button.Get()) b->SetInteractable(value);
}

} // namespace

ModuleGachaPresentation* ModuleGachaPresentation::Play(Node* parent, const std::string& title,
                                                       const std::vector<MetaArt::OverclockPresentationItem>& items,
                                                       std::function<void()> completed, bool replayAnimation,
                                                       std::function<void()> repeatPull, int32_t repeatCount) {
    // `completed` runs inside this call, so the caller must be ready for it before Play returns;
    // `repeatPull` is dropped unused.
    if (!parent || items.empty()) {
        if (completed) completed();
        return nullptr;
    }
    Node& overlay = MetaArt::CartoonRewardStyle::Overlay("ModuleGachaReveal", *parent);
    auto& presentation = overlay.AddComponent<ModuleGachaPresentation>();
    // The members must be filled before Build, which reads repeat_ to place the buttons and items_
    // to make the cards.
    presentation.completed_ = std::move(completed);
    presentation.repeat_ = std::move(repeatPull);
    presentation.items_ = items;
    presentation.Build(title, replayAnimation, repeatCount);
    return &presentation;
}

void ModuleGachaPresentation::Build(const std::string& title, bool replayAnimation, int32_t repeatCount) {
    Node& safe = MetaArt::CartoonRewardStyle::SafeContent(GetNode());
    safeContent_ = &safe;
    title_ =
        &MetaArt::CartoonRewardStyle::Heading(safe, "Title", title.empty() ? DefaultTitle : std::string_view(title));

    Node& results = UI::UiFactory::Rect("Results", safe, {0, 0}, {1, 1});
    auto& group = results.AddComponent<Platform::Canvas::CanvasGroup>();
    // Stays invisible and lets taps through until StartReveal, or the end of this method without
    // the animation, turns both on.
    group.SetAlpha(0);
    group.SetBlocksRaycasts(false);
    results_ = &group;

    Node& scroll =
        UI::UiFactory::Panel("ModuleReceiptScroll", results, {1, 1, 1, 0}, {0.04f, 0.2f}, {0.96f, 0.81f}).GetNode();
    Node& viewport = UI::UiFactory::Rect("Viewport", scroll, {0, 0}, {1, 1});
    viewport.AddComponent<Platform::Canvas::RectMask>();
    Node& content = UI::UiFactory::Rect("Content", viewport, {0, 1}, {1, 1});
    const size_t n = items_.size();
    content.Transform().SetPivot({0.5f, 1});
    content.Transform().SetAnchoredPosition({0, 0});
    // A lone card gets 420 units and a list 310 per card, so three cards make 930. Play has
    // refused an empty list, so the division by the count below never meets zero.
    content.Transform().SetSizeDelta({0, n == 1 ? SingleContentHeight : ListCardHeight * static_cast<float>(n)});
    auto& scrollRect = scroll.AddComponent<Platform::Canvas::ScrollRect>();
    scrollRect.SetViewport(&viewport);
    scrollRect.SetContent(&content);
    scrollRect.SetAxes(false, true);
    scrollRect.SetMovementType(Platform::Canvas::ScrollRect::MovementType::Clamped);
    scrollRect.SetDecelerationRate(DecelerationRate);

    const float count = static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        // The cards share the content's height equally from the top down: of four, the second
        // spans 0.75 to 0.5.
        const float top = 1 - static_cast<float>(i) / count, bottom = 1 - static_cast<float>(i + 1) / count;
        Node& card = MetaArt::CartoonRewardStyle::Card(content, items_[i], {0.025f, bottom}, {0.975f, top}, false);
        card.Transform().SetOffsets({0, 10}, {0, -12});
        // Update fades the cards in only after a chest animation; without one it never touches
        // them, so they must start opaque.
        card.AddComponent<Platform::Canvas::CanvasGroup>().SetAlpha(replayAnimation ? 0.0f : 1.0f);
        cards_.emplace_back(&card);
    }

    // With a repeat the two buttons share the row, at 0.055 to 0.49 and 0.51 to 0.945; without one
    // the close button takes the middle, 0.17 to 0.83.
    const bool repeats = static_cast<bool>(repeat_);
    close_ = &UI::CrystalUi::Button(
        "ReceiveModules", results, "收下模組", {repeats ? 0.055f : 0.17f, 0.055f}, {repeats ? 0.49f : 0.83f, 0.14f},
        [this] { Finish(); }, 2, 32);
    SetInteractable(close_, false);
    if (repeats) {
        repeatButton_ = &UI::CrystalUi::Button(
            "RepeatModules", results, repeatCount == 10 ? "再抽十次" : "再抽一次", {0.51f, 0.055f}, {0.945f, 0.14f},
            [this] { FinishChoice(true); }, 2, 30);
        SetInteractable(repeatButton_, false);
    }
    skip_ = &UI::CrystalUi::Button(
        "ShowAllModules", results, "全部顯示", {0.6f, 0.145f}, {0.94f, 0.195f}, [this] { RequestSkip(); }, 0, 24);
    SetInteractable(skip_, false);

    if (replayAnimation) {
        // The chest may answer after the overlay is gone, so the callback holds a Ref instead of
        // `this`. Returning here leaves every button locked until the reveal has run.
        Platform::Canvas::Ref<ModuleGachaPresentation> self(this);
        DorovoriSummonAnimation::Play(
            &safe,
            [self] {
                if (auto* p = self.Get(); Live(p)) p->ChestOpened();
            },
            std::string(TapPrompt));
        return;
    }
    group.SetAlpha(1);
    group.SetBlocksRaycasts(true);
    BecomeReady();
}

void ModuleGachaPresentation::ChestOpened() {
    if (Node* safe = safeContent_.Get())
        if (Node* chest = safe->FindChild("DorovoriChestSequence")) chest->SetActive(false);
    if (auto* title = title_.Get()) {
        // Shown in the player's language this frame, not the next.
        if (auto* localised = title->GetNode().GetComponent<UI::VexmoorText>())
            localised->SetSource(OpenedTitle);
        else
            title->SetText(OpenedTitle);
    }
    // Without an S grade the cards start at once; otherwise they wait for the acquisition scene to
    // call back.
    if (!HasSGrade(items_)) {
        StartReveal();
        return;
    }
    Platform::Canvas::Ref<ModuleGachaPresentation> self(this);
    Commerce::LegendaryAcquisitionPresentation::PlayModules(&GetNode(), items_, [self] {
        if (auto* p = self.Get(); Live(p)) p->StartReveal();
    });
}

void ModuleGachaPresentation::StartReveal() {
    // A repeated callback must not send the reveal back to the first card or restart one that has
    // ended.
    if (revealing_ || ready_) return;
    if (auto* group = results_.Get()) {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
    SetInteractable(skip_, true);
    revealing_ = true;
    revealIndex_ = 0;
    revealElapsed_ = 0;
}

void ModuleGachaPresentation::ShowCard(size_t index, float alpha, float scale) {
    Node* card = index < cards_.size() ? cards_[index].Get() : nullptr;
    if (!card) return;
    if (auto* group = card->GetComponent<Platform::Canvas::CanvasGroup>()) group->SetAlpha(alpha);
    card->Transform().SetLocalScale({scale, scale, 1});
}

void ModuleGachaPresentation::Update(float unscaledDeltaTime) {
    if (!revealing_) return;
    // A negative or non-finite frame time counts as zero, so the elapsed time can neither run
    // backwards nor turn into NaN.
    const float dt = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f;
    const bool reduced = UI::UiMotionPolicy::ReducedEffects();
    // Each frame's time goes to the card appearing; a card whose time is up yields the frame to the next.
    while (revealIndex_ < cards_.size()) {
        // A skip shows the current card and all that remain at full size, then falls through to
        // BecomeReady in the same frame.
        if (skipRequested_) {
            for (; revealIndex_ < cards_.size(); ++revealIndex_) ShowCard(revealIndex_, 1, 1);
            break;
        }
        // With frames of 0.05 s a card reaches 0.05, 0.10 and 0.15, giving alpha 0.42, 0.83 and 1;
        // the fourth frame settles it and goes whole to the next card. The overshoot is discarded,
        // so even a very long frame starts only one card.
        if (revealElapsed_ < CardSeconds) {
            revealElapsed_ += dt;
            const float a = std::clamp(revealElapsed_ / CardSeconds, 0.0f, 1.0f);
            ShowCard(revealIndex_, a, reduced ? 1.0f : 0.86f + 0.14f * MetaArt::CartoonRewardStyle::Ease(a));
            return;
        }
        ShowCard(revealIndex_, 1, 1);
        ++revealIndex_;
        revealElapsed_ = 0;
    }
    revealing_ = false;
    BecomeReady();
}

void ModuleGachaPresentation::BecomeReady() {
    ready_ = true;
    SetInteractable(close_, true);
    SetInteractable(repeatButton_, true);
    if (auto* skip = skip_.Get()) skip->GetNode().SetActive(false);
}

void ModuleGachaPresentation::Finish() { FinishChoice(false); }

void ModuleGachaPresentation::FinishChoice(bool again) {
    // An overlay already hidden or being destroyed drops its callbacks instead of running them.
    if (!Live(this)) {
        OnDisable();
        return;
    }
    // Calls before the reveal has ended, and second calls, are ignored, so at most one callback is
    // taken.
    if (!ready_ || finished_) return;
    finished_ = true;
    SetInteractable(close_, false);
    SetInteractable(repeatButton_, false);
    // The chosen callback is moved out before the exit starts, because OnDisable clears the
    // members and would otherwise lose it. The other one is dropped here.
    std::function<void()> taken = again ? std::move(repeat_) : std::move(completed_);
    completed_ = nullptr;
    repeat_ = nullptr;
    UI::UiTransition::ExitAndDestroy(&GetNode(), std::move(taken));
}

void ModuleGachaPresentation::OnDisable() {
    revealing_ = false;
    completed_ = nullptr;
    repeat_ = nullptr;
}

} // namespace Pelloran::Screens::Summons
