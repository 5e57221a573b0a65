#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"
#include "platform/base/vector2.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"
#include "platform/canvas/text.h"

namespace Pelloran::Core::Match {
class MatchSession;
}

namespace Pelloran::Screens::Onboarding {

// The relay lesson ("雙星共守"): answer the partner's help request, announce a merge, then merge inside
// the shared window to link the two promotions, on a real local co-op match. The partner's moves are
// scripted; the player's go in as match commands, so the co-op rules decide every answer.
class RelayLesson final : public Platform::Canvas::Component {
public:
    static constexpr std::string_view Me = "trainee";
    static constexpr std::string_view Mate = "mentor";
    static constexpr int32_t Seed = 831;
    // The match runs in fixed steps; a long frame feeds it at most MaxFrame.
    static constexpr float StepSeconds = 0.05f;
    static constexpr float MaxFrame = 0.1f;

    // `finish` saves the completed lesson and answers whether it was saved.
    static RelayLesson& Build(Platform::Canvas::Node& root,
                              std::shared_ptr<const Core::Battle::BattleRulesDefinition> rules,
                              std::vector<std::shared_ptr<const Core::Battle::EnemyDefinition>> enemies,
                              std::shared_ptr<const Core::Units::UnitDefinition> first,
                              std::shared_ptr<const Core::Units::UnitDefinition> second, std::function<void()> leave,
                              std::function<bool()> finish);

    RelayLesson() = default;
    ~RelayLesson() override;

    // -1 before the start and after a missed window; 0 help, 1 call, 2 merge window, 3 done.
    int32_t CurrentStep() const { return step_; }
    // The attempt's match; a retry replaces it.
    Core::Match::MatchSession* Game() const { return game_.get(); }
    // The shown remaining tenths of the merge window, -1 when none is shown.
    int32_t Deciseconds() const { return deciseconds_; }
    bool IsPaused() const { return paused_; }
    Platform::Canvas::Node* Panel() const { return panel_.Get(); }
    // The player's two balls while the merge window runs.
    Platform::Canvas::Node* Source() const { return source_.Get(); }
    Platform::Canvas::Node* Target() const { return target_.Get(); }

    void Update(float unscaledDeltaTime) override;

    // The drag of the source ball, from RelayLessonDrag.
    void BeginCarry();
    void Carry(Platform::Vector2 screen);
    void Drop(Platform::Vector2 screen);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FreshStart();
    void Help();
    void Call();
    void Complete();
    void Save();
    void Missed();
    void UpdateClock();
    void Draw(Platform::Canvas::Node& row, std::string_view who, bool dragging);
    void Action(std::string id, std::string_view caption, std::function<void()> onTap);
    void Texts(std::string_view title, std::string_view status, std::string_view prompt);
    bool Send(std::string_view who, std::string_view word);
    bool MergePair(std::string_view who);

    std::shared_ptr<const Core::Units::UnitDefinition> first_;
    std::shared_ptr<const Core::Units::UnitDefinition> second_;
    std::unique_ptr<Core::Match::MatchSession> game_;
    std::function<std::unique_ptr<Core::Match::MatchSession>()> create_;
    std::function<bool()> finish_;
    std::function<void()> close_;
    Platform::Canvas::Ref<Platform::Canvas::Node> panel_;
    Platform::Canvas::Ref<Platform::Canvas::Node> actionArea_;
    Platform::Canvas::Ref<Platform::Canvas::Node> myRow_;
    Platform::Canvas::Ref<Platform::Canvas::Node> otherRow_;
    Platform::Canvas::Ref<Platform::Canvas::Text> prompt_;
    Platform::Canvas::Ref<Platform::Canvas::Text> progress_;
    Platform::Canvas::Ref<Platform::Canvas::Text> timing_;
    Platform::Canvas::Ref<Platform::Canvas::Node> target_;
    Platform::Canvas::Ref<Platform::Canvas::Node> source_;
    Platform::Vector2 home_{};
    int64_t seq_ = 0;
    int32_t step_ = -1;
    int32_t deciseconds_ = -1;
    float accumulated_ = 0.0f;
    bool paused_ = false;
    Platform::Subscription pausing_;
};

// The drag receiver on the player's source ball: a drag carries the ball, its end drops it.
class RelayLessonDrag final : public Platform::Canvas::Component,
                              public Platform::Canvas::IBeginDragHandler,
                              public Platform::Canvas::IDragHandler,
                              public Platform::Canvas::IEndDragHandler {
public:
    Platform::Canvas::Ref<RelayLesson> Owner;

    void OnBeginDrag(Platform::Canvas::PointerEventData& e) override;
    void OnDrag(Platform::Canvas::PointerEventData& e) override;
    void OnEndDrag(Platform::Canvas::PointerEventData& e) override;
};

} // namespace Pelloran::Screens::Onboarding
