#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/unit_progression_service.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_enums.h"
#include "core/units/unit_stat_presented_value.h"
#include "platform/base/color.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_presenter.h"
#include "screens/heroes/unit_detail_tabs_context.h"

namespace Pelloran::Platform::Ui {
class CanvasGroup;
}

namespace Pelloran::Screens::Heroes {

class UnitDetailTabsView;

struct UnitDetailScreenContext {
    std::optional<UnitDetailViewModel> Model;
    // Closes the screen; also the retry of the error card.
    std::function<void()> Back;
    // The fallback layout's upgrade button.
    std::function<void(const std::string& unitId, const Core::Profile::UnitUpgradePreview& preview)>
        RequestUpgradeConfirmation;
    // The fallback layout's module button.
    std::function<void(const std::string& unitId)> OpenCosmetics;
    // Present: the tabbed pages; absent: one scrolling column.
    std::optional<UnitDetailTabsContext> Tabs;
    // Absent: the hero's default look.
    std::shared_ptr<const Visuals::BallVisualDefinition> VisualDefinition;
};

// One hero full screen: the folio frame, the compact header with its shard track, the tabbed pages and
// the close button.
class UnitDetailScreenView final : public Platform::Ui::Component {
public:
    static constexpr Platform::Color Muted{0.75f, 0.84f, 0.96f, 1.0f};

    // ArgumentNullError naming "screen" without a root.
    static UnitDetailScreenView& Build(Platform::Ui::Node* screen, UnitDetailScreenContext context);

    void OnDetailTabSelected(const std::string& tabId);
    void RefreshDetailChrome();
    // Shows or hides the header, frame, tab dock and exit button (hidden while the chart page brings its
    // own); the paper stays whenever there is no sky behind it.
    void ShowDetailChrome(bool shown);
    bool HasSky() const;
    UnitDetailTabsView* DetailTabs() const { return detailTabs_.Get(); }
    const UnitDetailScreenContext& Context() const { return context_; }

    // The fallback layout's sections, each added to the parent.
    void BuildHero(Platform::Ui::Node& parent);
    void BuildStats(Platform::Ui::Node& parent);
    void BuildAbility(Platform::Ui::Node& parent);
    void BuildConstellations(Platform::Ui::Node& parent);
    void BuildConstellationNode(Platform::Ui::Node& parent, const ConstellationNodeViewModel& node, int32_t row,
                                int32_t shards);
    void BuildProgression(Platform::Ui::Node& parent);
    void BuildUltimate(Platform::Ui::Node& parent);
    static std::string HeroDescription(const Core::Units::UnitDefinition* unit);
    static std::string CombatStyleLabel(Core::Units::UnitCombatStyle style);
    // A kit text in exactly that colour, fitted from min(18, size) up to size.
    static Platform::Ui::Text& HeroLabel(std::string name, Platform::Ui::Node& parent, std::string_view text,
                                         float size, Platform::Color color, Platform::Vector2 min,
                                         Platform::Vector2 max, Platform::Ui::TextAnchor alignment, bool heading);
    // The letter of a rarity's grade: "S", "A", "B", "C", else "D".
    static std::string_view GradeLetter(Core::Units::UnitRarity rarity);

private:
    // The header's shard track: its text (before translation), accent and fill, and the next rank's cost.
    struct ShardTrack {
        std::string Text;
        Platform::Color Accent;
        float Fill = 0;
        bool Complete = false;
        std::optional<int32_t> Cost;
    };

    friend class Platform::Ui::Node;
    UnitDetailScreenView() = default;
    static ShardTrack ResolveShardTrack(const UnitDetailViewModel& model);
    void OnDestroy() override;
    void BuildLayout();
    void BuildExitButton();
    void BuildCompactHero();
    void BuildShardTrack(Platform::Ui::Node& identity);
    void BuildFallback();

    UnitDetailScreenContext context_;
    Platform::Ui::Ref<Platform::Ui::Node> safeAreaRoot_;
    Platform::Ui::Ref<Platform::Ui::Image> paper_;
    Platform::Ui::Ref<Platform::Ui::RawImage> sky_;
    Platform::Ui::Ref<UnitDetailTabsView> detailTabs_;
    Platform::Subscription tabSelected_;
};

// Fades and grows a screen in over its first 0.24 s; it takes no input until then.
class UnitDetailEntranceTween final : public Platform::Ui::Component {
public:
    static constexpr float Duration = 0.24f;
    // Nothing without a rect.
    static UnitDetailEntranceTween* Play(Platform::Ui::Node* rect);
    void Step(float unscaledDeltaTime);
    float Elapsed() const { return elapsed_; }

private:
    friend class Platform::Ui::Node;
    UnitDetailEntranceTween() = default;
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

    Platform::Ui::Ref<Platform::Ui::CanvasGroup> group_;
    float elapsed_ = 0;
};

// The level-up message after an upgrade.
struct UnitUpgradeReceipt {
    static std::string Format(std::string_view heroName, int32_t levelBefore, int32_t levelAfter,
                              const std::vector<Core::Units::UnitStatPresentedValue>& values);
};

} // namespace Pelloran::Screens::Heroes
