#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_result.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"
#include "screens/collection/team_slot_view.h"
#include "screens/collection/unit_collection_presenter.h"

namespace Pelloran::Core::Profile {
class TeamPresetService;
struct TeamPreset;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Platform::Canvas {
class Image;
class Outline;
class ScrollRect;
class Text;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Lobby {
class LobbySwipeNavigator;
}

namespace Pelloran::Screens::Collection {

class OwnedUnitGridView;
class TeamFormationDragController;
class TeamPresetTabView;

struct TeamFormationScreenContext {
    const Core::Profile::PlayerProfile* Profile = nullptr;
    Core::Profile::TeamPresetService* Teams = nullptr;
    const UnitCollectionPresenter* Collection = nullptr;
    Core::Profile::UnitDefinitionList Units;
    // The stand-alone form's top bar; the embedded form has none.
    std::function<void(Platform::Canvas::Node& topBarRoot)> BuildTopBar;
    std::function<void(std::string_view unitId)> OpenUnitDetail;
    std::function<void()> TeamChanged;
    UnitVisualResolver ResolveVisual;
    // Supplied for a preset copy, which this screen does not offer.
    std::function<std::string()> CreateRequestId;
    std::function<void(std::string_view source, std::string_view target, std::function<void()> confirm,
                       std::function<void()> cancel)>
        ConfirmCopy;
    std::function<void(const Core::Profile::TransactionResult&)> CopyCompleted;
    bool Embedded = false;
};

class TeamFormationScreenView;

// The formation screen's layout a step at a time: four steps (preset card and tabs, slots, hint, grid
// shell), then one per grid card. While the grid prepares its cards, Current() is the grid.
class TeamFormationBuildSteps {
public:
    TeamFormationBuildSteps();
    bool MoveNext();
    OwnedUnitGridView* Current() const;
    TeamFormationScreenView* View() const;

private:
    friend class TeamFormationScreenView;
    struct State;
    std::shared_ptr<State> state_;
};

// The horizontal preset strip; with SnapSteps above 0 a release settles on the nearest step. It sits
// beside the toolkit's scroll view on the same node (added when missing), which takes the drag and the
// wheel itself; this adds the settling and holds the lobby's page swipe off while it drags.
class TeamPresetScrollRect final : public Platform::Canvas::Component,
                                   public Platform::Canvas::IBeginDragHandler,
                                   public Platform::Canvas::IEndDragHandler,
                                   public Platform::Canvas::IScrollHandler {
public:
    int32_t SnapSteps() const { return snapSteps_; }
    void SetSnapSteps(int32_t steps) { snapSteps_ = steps; }
    Platform::Canvas::ScrollRect* Scroll() const { return scroll_.Get(); }
    // Where a release at normalised position `from` with horizontal velocity settles, on `steps` steps
    // (halves to even).
    static float SnapTarget(float from, float velocity, float contentWidth, float viewportWidth, int32_t steps);
    void OnFocusLost();

    bool Aligning() const { return alignment_ != nullptr; }
    Screens::Lobby::LobbySwipeNavigator* Blocking() const { return blocking_.Get(); }

    void OnBeginDrag(Platform::Canvas::PointerEventData& e) override;
    void OnEndDrag(Platform::Canvas::PointerEventData& e) override;
    void OnScroll(Platform::Canvas::PointerEventData& e) override;
    void Update(float unscaledDeltaTime) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    TeamPresetScrollRect() = default;
    void Settle();
    void StopAlignment();
    void ReleasePageSwipe();

    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    int32_t snapSteps_ = 0;
    Platform::Canvas::Ref<Screens::Lobby::LobbySwipeNavigator> blocking_;
    struct Alignment;
    std::shared_ptr<Alignment> alignment_;
};

// One preset tab ("1", "2", ...) of the formation card.
class TeamPresetTabView final : public Platform::Canvas::Component {
public:
    static TeamPresetTabView& Create(Platform::Canvas::Node& parent, const Core::Profile::TeamPreset& preset,
                                     std::string_view displayIndex, std::function<void()> select);
    void SetSelected(bool selected, bool animate);
    const std::string& PresetId() const { return presetId_; }
    bool Selected() const { return selected_; }
    void Update(float unscaledDeltaTime) override;

private:
    friend class Platform::Canvas::Node;
    TeamPresetTabView() = default;
    void Apply(float strength);

    Platform::Canvas::Ref<Platform::Canvas::Image> image_;
    Platform::Canvas::Ref<Platform::Canvas::Outline> outline_;
    Platform::Canvas::Ref<Platform::Canvas::Text> label_;
    bool selected_ = false;
    float progress_ = 1;
    std::string presetId_;
};

// Where the player picks the active preset and fills its five slots over the owned-hero grid.
class TeamFormationScreenView final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view FormationHint = "點球球看詳情　·　點數值編隊";
    static constexpr std::string_view TapSelectionHint = "點選上方隊伍位置";

    static TeamFormationScreenView& Build(Platform::Canvas::Node& screen, const TeamFormationScreenContext& context);
    static TeamFormationBuildSteps BuildProgressively(Platform::Canvas::Node& screen,
                                                      TeamFormationScreenContext context);

    void SelectPreset(std::string_view presetId);
    void RefreshTeam(bool animate, bool animateTabs);
    bool AssignUnit(int32_t slotIndex, std::string_view unitId);

    const std::vector<Platform::Canvas::Ref<TeamSlotView>>& Slots() const { return slots_; }
    const std::vector<Platform::Canvas::Ref<TeamPresetTabView>>& Tabs() const { return tabs_; }
    OwnedUnitGridView* Grid() const { return grid_.Get(); }
    TeamFormationDragController* Drag() const { return drag_.Get(); }
    Platform::Canvas::Text* Hint() const { return hint_.Get(); }
    TeamPresetScrollRect* PresetStrip() const { return presets_.Get(); }
    // How many times the team was refreshed since the build.
    int32_t RefreshCount() const { return refreshCount_; }
    // The shell forwards the application's focus loss: the preset strip and every card let go of
    // their gestures, a drag ends without a flight and a tap selection ends.
    void OnFocusLost();

protected:
    void OnDestroy() override;

private:
    friend class Platform::Canvas::Node;
    friend class TeamFormationBuildSteps;
    TeamFormationScreenView() = default;
    static TeamFormationScreenView& Attach(Platform::Canvas::Node& screen, TeamFormationScreenContext context);
    void BuildCard(bool stepByStep);
    void BuildSlots(bool stepByStep);
    void BuildHint(bool stepByStep);
    void BuildGrid(bool stepByStep);
    void OnTapSelectionChanged(const std::optional<std::string>& unitId);

    TeamFormationScreenContext context_;
    std::vector<Platform::Canvas::Ref<TeamSlotView>> slots_;
    std::vector<Platform::Canvas::Ref<TeamPresetTabView>> tabs_;
    Platform::Canvas::Ref<OwnedUnitGridView> grid_;
    Platform::Canvas::Ref<TeamFormationDragController> drag_;
    Platform::Canvas::Ref<Platform::Canvas::Text> hint_;
    Platform::Canvas::Ref<Platform::Canvas::Node> root_;
    Platform::Canvas::Ref<Platform::Canvas::Node> card_;
    Platform::Canvas::Ref<TeamPresetScrollRect> presets_;
    int32_t refreshCount_ = 0;
    Platform::Subscription tapSubscription_;
};

} // namespace Pelloran::Screens::Collection
