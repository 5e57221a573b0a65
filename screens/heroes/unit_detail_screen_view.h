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

namespace Pelloran::Platform::Canvas {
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
    std::shared_ptr<const Core::Units::BallVisualDefinition> VisualDefinition;
};

// One hero full screen: the folio frame, the compact header with its shard track, the tabbed pages and
// the close button.
class UnitDetailScreenView final : public Platform::Canvas::Component {
public:
    static constexpr Platform::Color Muted{0.75f, 0.84f, 0.96f, 1.0f};

    // ArgumentNullError naming "screen" without a root.
    static UnitDetailScreenView& Build(Platform::Canvas::Node* screen, UnitDetailScreenContext context);

    void OnDetailTabSelected(const std::string& tabId);
    void RefreshDetailChrome();
    // Shows or hides the header, frame, tab dock and exit button (hidden while the chart page brings its
    // own); the paper stays whenever there is no sky behind it.
    void ShowDetailChrome(bool shown);
    bool HasSky() const;
    UnitDetailTabsView* DetailTabs() const { return detailTabs_.Get(); }
    const UnitDetailScreenContext& Context() const { return context_; }

    // The fallback layout's sections, each added to the parent.
    void BuildHero(Platform::Canvas::Node& parent);
    void BuildStats(Platform::Canvas::Node& parent);
    void BuildAbility(Platform::Canvas::Node& parent);
    void BuildConstellations(Platform::Canvas::Node& parent);
    void BuildConstellationNode(Platform::Canvas::Node& parent, const ConstellationNodeViewModel& node, int32_t row,
                                int32_t shards);
    void BuildProgression(Platform::Canvas::Node& parent);
    void BuildUltimate(Platform::Canvas::Node& parent);
    static std::string HeroDescription(const Core::Units::UnitDefinition* unit);
    static std::string CombatStyleLabel(Core::Units::UnitCombatStyle style);
    // A kit text in exactly that colour, fitted from min(18, size) up to size.
    static Platform::Canvas::Text& HeroLabel(std::string name, Platform::Canvas::Node& parent, std::string_view text,
                                             float size, Platform::Color color, Platform::Vector2 min,
                                             Platform::Vector2 max, Platform::Canvas::TextAnchor alignment,
                                             bool heading);
    // An ink in the face's own hue that stands out of it: darkened on a light face, lightened on a dark one.
    static Platform::Color InkOn(Platform::Color face);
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

    friend class Platform::Canvas::Node;
    UnitDetailScreenView() = default;
    static ShardTrack ResolveShardTrack(const UnitDetailViewModel& model);
    void OnDestroy() override;
    void BuildLayout();
    void BuildExitButton();
    void BuildCompactHero();
    void BuildShardTrack(Platform::Canvas::Node& identity);
    void BuildFallback();

    UnitDetailScreenContext context_;
    Platform::Canvas::Ref<Platform::Canvas::Node> safeAreaRoot_;
    Platform::Canvas::Ref<Platform::Canvas::Image> paper_;
    Platform::Canvas::Ref<Platform::Canvas::RawImage> sky_;
    Platform::Canvas::Ref<UnitDetailTabsView> detailTabs_;
    Platform::Subscription tabSelected_;
};

// Fades and grows a screen in over its first 0.24 s; it takes no input until then.
class UnitDetailEntranceTween final : public Platform::Canvas::Component {
public:
    static constexpr float Duration = 0.24f;
    // Nothing without a rect.
    static UnitDetailEntranceTween* Play(Platform::Canvas::Node* rect);
    void Step(float unscaledDeltaTime);
    float Elapsed() const { return elapsed_; }

private:
    friend class Platform::Canvas::Node;
    UnitDetailEntranceTween() = default;
    void Update(float unscaledDeltaTime) override { Step(unscaledDeltaTime); }

    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    float elapsed_ = 0;
};

// The level-up message after an upgrade.
struct UnitUpgradeReceipt {
    static std::string Format(std::string_view heroName, int32_t levelBefore, int32_t levelAfter,
                              const std::vector<Core::Units::UnitStatPresentedValue>& values);
};

} // namespace Pelloran::Screens::Heroes
