#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/recommendations/team_recommendation_service.h"
#include "core/units/unit_definition.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::Screens::Collection {

// One team preset offered as a copy target.
class RecommendedTargetPreset {
public:
    // Both trimmed; a blank name shows the id.
    RecommendedTargetPreset(std::string_view presetId, std::string_view displayName);
    const std::string& PresetId() const { return presetId_; }
    const std::string& DisplayName() const { return displayName_; }

private:
    std::string presetId_;
    std::string displayName_;
};

// What the recommended teams page shows and may do.
struct RecommendedTeamsContext {
    Core::Recommendations::TeamRecommendationService* Service = nullptr;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> Units;
    std::vector<std::string> OwnedUnitIds;
    std::vector<RecommendedTargetPreset> TargetPresets;
    std::function<void(const std::string& unitId)> OpenJourney;
    std::function<void()> OpenChart;
    std::string InitialMode;
    std::string InitialTag;
    std::string InitialTargetPresetId;
    // Absent: the kit's palette and the default spacing and sizes.
    const UI::UIThemeDefinition* Theme = nullptr;
    std::function<std::string()> CreateRequestId;
    std::function<void(const Core::Recommendations::RecommendationCopyPreview&, std::function<void()> commit)>
        ConfirmCopy;
    std::function<void(const Core::Recommendations::RecommendationCopyCommitResult&)> CopyCompleted;
};

struct UnitManagementThemeExtensions {
    // The surface of the hero-management panels, whatever the palette.
    static Platform::Color PanelSurface(const UI::UIPaletteTokens&) { return {0.075f, 0.13f, 0.28f, 0.99f}; }
};

// The recommended teams filtered by mode and role, the heroes each still lacks, and the copy of a
// line-up into a team preset: previewed on the card, confirmed by the host, committed under its id.
class RecommendedTeamsView final : public Platform::Canvas::Component {
public:
    // ArgumentNullError naming "root" without one; ArgumentError "Recommendation service is
    // required." naming "viewContext" without a service.
    static RecommendedTeamsView& Build(Platform::Canvas::Node* root, const RecommendedTeamsContext* viewContext);

    // The display text of a preset name: numbered team names through the translated template.
    static std::string Team(std::string_view name);
    // The display text of a mode or role tag.
    static std::string Title(std::string_view tag);
    // The first position whose text equals the wanted one ignoring case; 0 when blank or not found.
    static int32_t FindIndex(const std::vector<std::string>& values, std::string_view wanted);
    // The first preset whose id equals the wanted one exactly; 0 when blank or not found.
    static int32_t FindPresetIndex(const std::vector<RecommendedTargetPreset>& presets, std::string_view wanted);

    std::optional<std::string> SelectedMode() const;
    std::optional<std::string> SelectedTag() const;
    std::optional<std::string> SelectedTargetPresetId() const;
    const std::vector<std::string>& Modes() const { return modes_; }
    const std::vector<std::string>& Tags() const { return tags_; }

    void CycleMode();
    void CycleTag();
    void CycleTarget();
    // The copy of a recommendation as its card's button asks for it.
    void RequestCopy(const std::string& recommendationId);
    Platform::Canvas::Text* Status() const { return status_.Get(); }

private:
    friend class Platform::Canvas::Node;
    RecommendedTeamsView() = default;

    void PrepareFilters();
    void BuildLayout(Platform::Canvas::Node& root);
    void UpdateControlLabels();
    void Refresh();
    void BuildCard(const Core::Records::RecommendationDefinition& recommendation);
    void BuildUnitChip(Platform::Canvas::Node& parent, const std::string& unitId, bool owned);
    void Commit(const Core::Recommendations::RecommendationCopyPreview& preview);
    Core::Recommendations::RecommendationCopyPreview PreviewFor(const std::string& recommendationId) const;
    std::string Missing(const Core::Recommendations::RecommendationCopyPreview& preview) const;
    const Core::Units::UnitDefinition* UnitOf(std::string_view unitId) const;
    bool Owned(std::string_view unitId) const;
    void SetStatus(std::string_view sourceText);
    const UI::UIPaletteTokens& Palette() const;

    RecommendedTeamsContext context_;
    Platform::Canvas::Ref<Platform::Canvas::Node> list_;
    Platform::Canvas::Ref<Platform::Canvas::Text> modeLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> tagLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> targetLabel_;
    Platform::Canvas::Ref<Platform::Canvas::Text> status_;
    std::vector<std::string> modes_;
    std::vector<std::string> tags_;
    int32_t modeIndex_ = 0;
    int32_t tagIndex_ = 0;
    int32_t targetIndex_ = 0;
};

} // namespace Pelloran::Screens::Collection
