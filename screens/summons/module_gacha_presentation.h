#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/module_presentation.h"

namespace Pelloran::Screens::Summons {

// The module draw reveal: the chest, the S-grade acquisition, then one card per module.
class ModuleGachaPresentation final : public Platform::Canvas::Component {
public:
    // None, after running `completed`, without a parent or items.
    static ModuleGachaPresentation* Play(Platform::Canvas::Node* parent, const std::string& title,
                                         const std::vector<MetaArt::OverclockPresentationItem>& items,
                                         std::function<void()> completed, bool replayAnimation,
                                         std::function<void()> repeatPull, int32_t repeatCount);
    void Finish();
    void FinishChoice(bool again);
    bool IsReady() const { return ready_; }

    // The tap on "全部顯示".
    void RequestSkip() { skipRequested_ = true; }

    // How long each card takes to appear.
    static constexpr float CardSeconds = 0.12f;
    // Content height of a lone card, and per card of a list.
    static constexpr float SingleContentHeight = 420;
    static constexpr float ListCardHeight = 310;

    // One frame of the reveal, on unscaled time.
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    // An overlay taken down from outside stops and never calls back.
    void OnDisable() override;

private:
    void Build(const std::string& title, bool replayAnimation, int32_t repeatCount);
    void ChestOpened();
    void StartReveal();
    void BecomeReady();
    void ShowCard(size_t index, float alpha, float scale);

    std::vector<MetaArt::OverclockPresentationItem> items_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> results_;
    Platform::Canvas::Ref<Platform::Canvas::Button> close_;
    Platform::Canvas::Ref<Platform::Canvas::Button> skip_;
    Platform::Canvas::Ref<Platform::Canvas::Button> repeatButton_;
    Platform::Canvas::Ref<Platform::Canvas::Node> safeContent_;
    Platform::Canvas::Ref<Platform::Canvas::Text> title_;
    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> cards_;
    bool revealing_ = false;
    size_t revealIndex_ = 0;
    float revealElapsed_ = 0;

    std::function<void()> completed_;
    std::function<void()> repeat_;
    bool ready_ = false;
    bool finished_ = false;
    bool skipRequested_ = false;
};

} // namespace Pelloran::Screens::Summons
