#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/team_preset_service.h"
#include "core/recommendations/crew_draft.h"
#include "core/recommendations/harbor_crew.h"
#include "core/units/ball_visual_definition.h"
#include "core/units/unit_definition.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Collection {

// The crew plan page "航線編隊": per mode, the active team, a suggested five from the player's heroes
// with a duty each, a tip and an opening advice; applies the suggestion to the active preset in one
// tap and can undo that while the page stays open. Lives on its screen's root.
class ChartedCrewView final : public Platform::Canvas::Component {
public:
    using Definitions = std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>;
    // The look of a hero's portrait; null for the hero's own.
    using VisualOf = std::function<const Core::Units::BallVisualDefinition*(const Core::Units::UnitDefinition&)>;

    static constexpr std::array<Core::Records::MatchMode, 3> Modes{
        Core::Records::MatchMode::Challenge, Core::Records::MatchMode::Versus, Core::Records::MatchMode::Coop};
    static constexpr std::array<std::string_view, 3> Names{"試煉模式", "對戰模式", "合作模式"};

    // The duty's label; Strike and anything unknown read "主攻".
    static std::string_view TextFor(Core::Recommendations::Duty duty);

    // Builds the page on a fresh screen root and shows the first suggestion. The profile and the presets
    // are required (ArgumentNullError naming "owner" or "teams"); live answers whether the page may
    // still act (none: always), changed runs after every successful write, back leaves the page.
    static ChartedCrewView& Open(Platform::Canvas::Node& root, Core::Records::MatchMode first,
                                 Core::Profile::PlayerProfile* owner, Core::Profile::TeamPresetService* teams,
                                 const Definitions& definitions, VisualOf visual, std::function<bool()> live,
                                 std::function<void()> changed, std::function<void()> back);

    // Switches to a mode (or starts over in the same one): a fresh bench and, when stale or applied, a
    // fresh draft.
    void Choose(Core::Records::MatchMode next);
    // A new suggestion without the benched heroes, then a redraw.
    void Preview();
    void Show();
    // Applies the suggestion, or with restore puts the original five back.
    void Save(bool restore);

    Core::Records::MatchMode Mode() const { return mode_; }
    const Core::Recommendations::CrewPlan& Plan() const { return plan_; }
    const Core::Recommendations::CrewDraft& Draft() const { return *draft_; }
    const std::set<std::string, std::less<>>& Bench() const { return bench_; }
    const std::optional<std::string>& Notice() const { return notice_; }
    int32_t Revision() const { return revision_; }
    Platform::Canvas::Node* Page() const { return page_.Get(); }

private:
    friend class Platform::Canvas::Node;
    ChartedCrewView() = default;

    bool Live() const { return !live_ || live_(); }
    bool Current(int32_t here) const { return revision_ == here; }
    const Core::Units::UnitDefinition* Hero(std::string_view id) const;
    std::string LookOf(const Core::Units::UnitDefinition& hero) const;
    int32_t TeamNumber() const;
    void Tap(int32_t here, const std::string& id);
    void DrawBefore(Platform::Canvas::Node& page, bool saved);
    void DrawProposal(Platform::Canvas::Node& page, bool saved, int32_t here);
    void DrawTactics(Platform::Canvas::Node& page);
    void DrawButtons(Platform::Canvas::Node& page, bool saved, int32_t here);

    std::set<std::string, std::less<>> bench_;
    Platform::Canvas::Ref<Platform::Canvas::Node> page_;
    std::unique_ptr<Core::Recommendations::CrewDraft> draft_;
    Core::Recommendations::CrewPlan plan_{Core::Records::MatchMode::Challenge, {}, {}, 0};
    Core::Records::MatchMode mode_ = Core::Records::MatchMode::Challenge;
    Core::Profile::PlayerProfile* owner_ = nullptr;
    Core::Profile::TeamPresetService* teams_ = nullptr;
    // The catalogue, one definition per id in the order given, and its index.
    Definitions roster_;
    std::map<std::string, const Core::Units::UnitDefinition*, std::less<>> book_;
    VisualOf visual_;
    std::function<bool()> live_;
    std::function<void()> changed_;
    std::function<void()> backToTeams_;
    std::optional<std::string> notice_;
    bool writing_ = false;
    int32_t revision_ = 0;
};

} // namespace Pelloran::Screens::Collection
