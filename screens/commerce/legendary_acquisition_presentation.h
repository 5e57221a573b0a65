#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/meta_art/module_presentation.h"

namespace Pelloran::Screens::Commerce {

// The short full-screen presentation of each newly gained legendary hero, or S-grade module, one after
// another, before the usual result.
class LegendaryAcquisitionPresentation final : public Platform::Canvas::Component {
public:
    static constexpr float DurationSeconds = 1.35f;
    static constexpr float EarliestSkipSeconds = 0.25f;
    static constexpr float FadeOutSeconds = 0.2f;

    static constexpr float FadeInSeconds = 0.12f;
    static constexpr float RiseSeconds = 0.3f;
    static constexpr float BurstSeconds = 0.2f;
    static constexpr float RiseDistance = 24.0f;
    // Reward overlays draw above the modal blockers of the screens they cover.
    static constexpr int32_t LeastSortingOrder = 510;
    static constexpr Platform::Color LayerColor{0.8f, 0.89f, 0.98f, 1};
    static constexpr Platform::Color HaloColor{1, 0.92f, 0.65f, 0.36f};
    static constexpr Platform::Color BurstColor{1, 0.81f, 0.35f, 1};

    // Keeps the legendary heroes; with none (or no parent) runs completed at once and answers none.
    static LegendaryAcquisitionPresentation*
    Play(Platform::Canvas::Node* parent, const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& units,
         std::function<void()> completed);
    // The same for the S-grade modules.
    static LegendaryAcquisitionPresentation* PlayModules(Platform::Canvas::Node* parent,
                                                         const std::vector<MetaArt::OverclockPresentationItem>& modules,
                                                         std::function<void()> completed);
    // The tap on the presentation.
    void RequestSkip();

    // The shown item, counted from 0.
    size_t CurrentIndex() const { return index_; }
    // The modules when there are any, else the heroes.
    size_t Count() const { return modules_.empty() ? units_.size() : modules_.size(); }
    // The shown module's id, else the shown hero's.
    std::string CurrentRewardId() const;
    // Seconds into the shown item.
    float Elapsed() const { return elapsed_; }
    bool Finished() const { return finished_; }

    // One frame of unscaled time.
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override { ReceiveUpdates(true, false); }
    // A presentation taken down from outside never calls back.
    void OnDisable() override { completed_ = nullptr; }

private:
    static LegendaryAcquisitionPresentation& Create(Platform::Canvas::Node& parent, std::string name);
    void Build(std::function<void()> completed);
    void ShowCurrent();
    void ShowModule(const MetaArt::OverclockPresentationItem& item);
    void ShowHero(const Core::Units::UnitDefinition& hero);
    void Finish();

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> portraitGroup_;
    Platform::Canvas::Ref<Platform::Canvas::Node> portraits_;
    Platform::Canvas::Ref<Platform::Canvas::Node> content_;
    Platform::Canvas::Ref<Platform::Canvas::Node> plate_;
    Platform::Canvas::Ref<Platform::Canvas::Text> title_;
    Platform::Canvas::Ref<Platform::Canvas::Text> nameLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> counter_;
    std::function<void()> completed_;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> units_;
    std::vector<MetaArt::OverclockPresentationItem> modules_;
    size_t index_ = 0;
    float elapsed_ = 0.0f;
    bool finished_ = false;
    bool burstShown_ = false;
};

} // namespace Pelloran::Screens::Commerce
