#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/gacha/gacha_service.h"
#include "platform/canvas/node.h"
#include "screens/summons/gacha_presentation_controller.h"
#include "shell/context/area_context.h"

namespace Pelloran::Shell {

// Owns the summon hub: its pools, the hero pull road and the reveal.
class SummonController final : public ISummonArea {
public:
    explicit SummonController(IAreaContext& context) : context_(context) {}
    SummonController(const SummonController&) = delete;
    SummonController& operator=(const SummonController&) = delete;

    // The summon hub: the hero summon (pool 0) and the two module pools, each built once on demand.
    void ShowGacha() override;
    bool PullInProgress() const override { return pullInProgress_; }
    void SetPullInProgress(bool pulling) override { pullInProgress_ = pulling; }
    int32_t SelectedPool() const override { return selectedPool_; }
    void SelectPool(int32_t pool) override { selectedPool_ = pool; }
    PoolViews BuildGachaContent(Platform::Canvas::Node& root) override;
    PoolViews BuildOverclockGachaHub(Platform::Canvas::Node& root);
    void BuildModulePool(Platform::Canvas::Node& root, bool amplifier);
    void PullGacha(int32_t count) override {
        PullGacha(count, [this] { context_.Areas().Store().ShowStore(); });
    }
    void PullGacha(int32_t count, std::function<void()> returnAction) override;
    void CommitGachaPull(const Core::Gacha::GachaQuote& quote, std::function<void()> returnAction);
    Screens::Summons::GachaPresentationController* GachaPresentation();
    void ShowModuleCatalogue(bool amplifier);
    static std::string DrawReceipt(int32_t count, int32_t diamondCost, bool tickets,
                                   std::optional<std::string_view> category);
    std::string DrawReceiptText(int32_t count, int32_t diamondCost, bool tickets,
                                std::optional<std::string_view> category) const override {
        return DrawReceipt(count, diamondCost, tickets, category);
    }

    // Another screen begins: a pull or reveal still running is abandoned, so that its late report
    // finds a newer generation and does nothing; the reveal goes with the screen.
    void OnBeginScreen();
    // Raised each time a pull starts or is abandoned.
    int64_t PresentationGeneration() const { return presentationGeneration_; }

private:
    IAreaContext& context_;
    bool pullInProgress_ = false;
    int64_t presentationGeneration_ = 0;
    int32_t selectedPool_ = 0;
    Platform::Canvas::Ref<Platform::Canvas::Node> gachaPresentationHost_;
};

} // namespace Pelloran::Shell
